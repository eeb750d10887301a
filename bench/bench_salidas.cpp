// The departure registers on the benchmark farm: each register's search over
// one year (the rows the list shows), and the search button pressed on the
// screen (the search, the list refilled, laid out and painted) next to its
// bare statement walked through the connection. The search should stay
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
    for (auto _ : estado)
        comparacion.ronda(
            [&] {
                r->botonBuscar()->click();
                bench::procesar();
            },
            [&] { bench::msDeSql(sql, parametros); });
    estado.counters["filas"] = r->lista()->modelo()->cantidad();
    comparacion.informar();
    if (r->lista()->modelo()->cantidad() == 0) estado.SkipWithError("the year holds no departure");
}

void buscar(benchmark::State& estado, Clase clase) {
    bench::Granja granja;
    size_t filas = 0;
    for (auto _ : estado) filas = salidas::buscar(clase, kDesde, kHasta, {}).size();
    estado.counters["filas"] = static_cast<double>(filas);
}

void BM_BuscarPieles(benchmark::State& e) { buscar(e, Clase::Piel); }
void BM_BuscarMuertes(benchmark::State& e) { buscar(e, Clase::Muerte); }
void BM_BuscarVentas(benchmark::State& e) { buscar(e, Clase::Venta); }
void BM_BotonBuscarPieles(benchmark::State& e) { buscarEnPantalla(e, Clase::Piel); }
void BM_BotonBuscarMuertes(benchmark::State& e) { buscarEnPantalla(e, Clase::Muerte); }
void BM_BotonBuscarVentas(benchmark::State& e) { buscarEnPantalla(e, Clase::Venta); }
BENCHMARK(BM_BuscarPieles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarMuertes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarVentas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotonBuscarPieles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotonBuscarMuertes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotonBuscarVentas)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The clinical history opened and painted over the farm's episodes.
void BM_AbrirHistoriaClinica(benchmark::State& estado) {
    bench::Granja granja;
    int filas = 0;
    for (auto _ : estado) {
        EnferMain historia;
        historia.show();
        bench::procesar();
        filas = historia.lista()->modelo()->cantidad();
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(BM_AbrirHistoriaClinica)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Saving a departure on the farm: a new natural death of an animal with
// tasks still to come (they are deleted), and a new sale with its income.
// Each should stay under 50 ms. Between two saves, untimed, the farm is put
// back as it was (the tasks, the animal, the rows the save added).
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
    qint64 borradas = 0;
    for (auto _ : estado) {
        const auto idCaja = salidas::GrabaSalida(clase, true, codigo, d);
        estado.PauseTiming();
        borradas = bd.valor(QStringLiteral("SELECT count(*) FROM tareasGuardadas")).toLongLong() -
                   bd.valor(QStringLiteral("SELECT count(*) FROM tareas WHERE asignado = ?"), {codigo}).toLongLong();
        bd.ejecutar(QStringLiteral("INSERT OR REPLACE INTO tareas SELECT * FROM tareasGuardadas"));
        bd.ejecutar(QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT max(rowid) FROM %1)").arg(tabla));
        if (idCaja) bd.ejecutar(QStringLiteral("DELETE FROM caja WHERE id = ?"), {*idCaja});
        bd.actualizar(*animal);
        estado.ResumeTiming();
    }
    estado.counters["tareasBorradas"] = static_cast<double>(borradas);
}
void BM_GrabarMuerteNatural(benchmark::State& e) { grabar(e, Clase::Muerte); }
void BM_GrabarVenta(benchmark::State& e) { grabar(e, Clase::Venta); }
BENCHMARK(BM_GrabarMuerteNatural)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrabarVenta)->Unit(benchmark::kMillisecond);

}  // namespace
