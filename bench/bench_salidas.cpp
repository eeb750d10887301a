// The departure registers on the benchmark farm: each register's search over
// one year (the rows the list shows), and the search button pressed on the
// screen (the search, the list refilled, laid out and painted), each next to
// its statement stepped bare with the engine's own calls. The search should stay
// under 200 ms and within twice the bare statement. The clinical history,
// which lists every episode, should open under 200 ms.

#include "GranjaGrande.h"
#include "Listas.h"

#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/EnferMain.h"
#include "departures/RegistrosSalida.h"
#include "departures/SalidaAnimal.h"
#include "departures/Salidas.h"
#include "data/Valores.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using salidas::Clase;

const QDate kDesde(2005, 1, 1);
const QDate kHasta(2005, 12, 31);

std::unique_ptr<RegistroSalidas> registro(Clase clase) {
    switch (clase) {
    case Clase::Piel: return std::make_unique<PielMain>();
    case Clase::Muerte: return std::make_unique<MuerteMain>();
    case Clase::Venta: break;
    }
    return std::make_unique<VentasMain>();
}

void buscarEnPantalla(benchmark::State& estado, Clase clase) {
    bench::Granja granja;
    auto r = registro(clase);
    r->show();
    r->desde()->setDate(kDesde);
    r->hasta()->setDate(kHasta);
    bench::procesar();
    const QString sql = salidas::consultaDeBusqueda(clase);
    const Parametros parametros{valores::iso(kDesde), valores::iso(kHasta), QStringLiteral("***")};
    bench::ContraSql comparacion(estado);
    const auto pulsar = [&] {
        r->botonBuscar()->click();
        bench::procesar();
    };
    const auto desnuda = [&] { bench::msDeSql(sql, parametros); };
    if (!comparacion.mismasSentencias(pulsar, desnuda)) return;
    for (auto _ : estado) comparacion.ronda(pulsar, desnuda);
    estado.counters["filas"] = r->lista()->modelo()->cantidad();
    comparacion.informar();
    if (r->lista()->modelo()->cantidad() == 0) estado.SkipWithError("the year holds no departure");
}

// The register's search alone, next to its statement run bare.
void buscar(benchmark::State& estado, Clase clase) {
    bench::Granja granja;
    size_t filas = 0;
    const QString sql = salidas::consultaDeBusqueda(clase);
    const Parametros parametros{valores::iso(kDesde), valores::iso(kHasta), QStringLiteral("***")};
    bench::ContraSql comparacion(estado);
    const auto buscarFilas = [&] { filas = salidas::buscar(clase, kDesde, kHasta, {}).size(); };
    const auto desnuda = [&] { bench::msDeSql(sql, parametros); };
    if (!comparacion.mismasSentencias(buscarFilas, desnuda)) return;
    for (auto _ : estado) comparacion.ronda(buscarFilas, desnuda);
    estado.counters["filas"] = static_cast<double>(filas);
    comparacion.informar();
}

void BM_BuscarPieles(benchmark::State& e) { buscar(e, Clase::Piel); }
void BM_BuscarMuertes(benchmark::State& e) { buscar(e, Clase::Muerte); }
void BM_BuscarVentas(benchmark::State& e) { buscar(e, Clase::Venta); }
void BM_BotonBuscarPieles(benchmark::State& e) { buscarEnPantalla(e, Clase::Piel); }
void BM_BotonBuscarMuertes(benchmark::State& e) { buscarEnPantalla(e, Clase::Muerte); }
void BM_BotonBuscarVentas(benchmark::State& e) { buscarEnPantalla(e, Clase::Venta); }
BENCHMARK(BM_BuscarPieles)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuscarMuertes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuscarVentas)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BotonBuscarPieles)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BotonBuscarMuertes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BotonBuscarVentas)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

namespace {

// The clinical history opened and painted over the farm's episodes, next to
// the statements its opening ran (traced at a first opening) stepped bare.
void BM_AbrirHistoriaClinica(benchmark::State& estado) {
    bench::Granja granja;
    int filas = 0;
    std::unique_ptr<EnferMain> historia;
    bench::contraSusSentencias(
        estado,
        [&] {
            historia = std::make_unique<EnferMain>();
            historia->show();
            bench::procesar();
        },
        [&] {
            filas = historia->lista()->modelo()->cantidad();
            historia.reset();
            bench::procesar();
        });
    estado.counters["filas"] = filas;
}
BENCHMARK(BM_AbrirHistoriaClinica)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

namespace {

// Saving a departure on the farm: a new natural death of an animal with
// tasks still to come (they are deleted), and a new sale with its income;
// next to the statements of a first save (traced) run again bare. Each
// should stay under 50 ms. Before each of the two, untimed, the farm is put
// back as it was (the tasks, the animal, the rows a save added).
void grabar(benchmark::State& estado, Clase clase) {
    bench::Granja granja;
    Conexion& bd = Modulo::Bd();
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    const QString codigo =
        bd.valor(QStringLiteral("SELECT asignado FROM tareas WHERE fechatar >= ? GROUP BY asignado "
                                "ORDER BY count(*) DESC LIMIT 1"),
                 {hoy})
            .toString();
    bd.ejecutar(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tareasGuardadas AS SELECT * FROM tareas WHERE 0"));
    bd.ejecutar(QStringLiteral("DELETE FROM tareasGuardadas"));
    bd.ejecutar(QStringLiteral("INSERT INTO tareasGuardadas SELECT * FROM tareas WHERE asignado = ?"), {codigo});
    const auto animal = bd.registro(QStringLiteral("animales"), QStringLiteral("codigo = ?"), {codigo});
    salidas::Datos d;
    d.fecha = QDate::currentDate();
    d.motivo = QStringLiteral("Vejez");
    d.pp = QStringLiteral("1500");
    d.pd = QStringLiteral("389,61");
    d.cliente = QStringLiteral("Norte");
    const QString tabla = salidas::descripcion(clase).tabla;
    const auto ultima = [&](const QString& t) {
        return bd.valor(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(t)).toLongLong();
    };
    const qint64 ultimaSalida = ultima(tabla), ultimoMovimiento = ultima(QStringLiteral("caja"));
    const auto restaurar = [&] {
        bd.ejecutar(QStringLiteral("INSERT OR REPLACE INTO tareas SELECT * FROM tareasGuardadas"));
        bd.ejecutar(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(tabla), {ultimaSalida});
        bd.ejecutar(QStringLiteral("DELETE FROM caja WHERE rowid > ?"), {ultimoMovimiento});
        bd.actualizar(*animal);
    };
    const auto guardar = [&] { salidas::GrabaSalida(clase, true, codigo, d); };
    const std::vector<bench::Desnuda> desnudas = bench::sentenciasDe(guardar);
    const qint64 borradas =
        bd.valor(QStringLiteral("SELECT count(*) FROM tareasGuardadas")).toLongLong() -
        bd.valor(QStringLiteral("SELECT count(*) FROM tareas WHERE asignado = ?"), {codigo}).toLongLong();
    bench::ContraSql comparacion(estado);
    for (auto _ : estado) comparacion.ronda(guardar, [&] { bench::repetirDesnudas(desnudas); }, restaurar);
    restaurar();
    estado.counters["tareasBorradas"] = static_cast<double>(borradas);
    estado.counters["sentencias"] = static_cast<double>(desnudas.size());
    comparacion.informar();
}
void BM_GrabarMuerteNatural(benchmark::State& e) { grabar(e, Clase::Muerte); }
void BM_GrabarVenta(benchmark::State& e) { grabar(e, Clase::Venta); }
BENCHMARK(BM_GrabarMuerteNatural)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GrabarVenta)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
