// The departure registers on the benchmark farm: each register's search over
// one year (the rows the list shows), beside its bare statement walked
// through the connection, and the search button pressed on the screen (the
// search, the list refilled and painted). The search should stay under
// 200 ms and within twice the bare statement. The clinical history, which
// lists every episode, should open under 200 ms.

#include "GranjaGrande.h"

#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/EnferMain.h"
#include "departures/RegistrosSalida.h"
#include "departures/Salidas.h"

#include <QCoreApplication>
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
    for (auto _ : estado) {
        r->botonBuscar()->click();
        QCoreApplication::processEvents();
    }
    estado.counters["filas"] = r->lista()->modelo()->cantidad();
    if (r->lista()->modelo()->cantidad() == 0) estado.SkipWithError("the year holds no departure");
}

void buscar(benchmark::State& estado, Clase clase) {
    bench::Granja granja;
    size_t filas = 0;
    for (auto _ : estado) filas = salidas::buscar(clase, kDesde, kHasta, {}).size();
    estado.counters["filas"] = static_cast<double>(filas);
}

void consultaDesnuda(benchmark::State& estado, Clase clase) {
    bench::Granja granja;
    const QString sql = salidas::consultaDeBusqueda(clase);
    int filas = 0;
    for (auto _ : estado) {
        filas = 0;
        Consulta c(Modulo::Bd(), sql, {kDesde.toString(Qt::ISODate), kHasta.toString(Qt::ISODate), QStringLiteral("***")});
        while (c.siguiente()) {
            for (int i = 0; i < c.columnas(); ++i) benchmark::DoNotOptimize(c.valor(i));
            ++filas;
        }
    }
    estado.counters["filas"] = filas;
}

void BM_BuscarPieles(benchmark::State& e) { buscar(e, Clase::Piel); }
void BM_BuscarMuertes(benchmark::State& e) { buscar(e, Clase::Muerte); }
void BM_BuscarVentas(benchmark::State& e) { buscar(e, Clase::Venta); }
void BM_BotonBuscarPieles(benchmark::State& e) { buscarEnPantalla(e, Clase::Piel); }
void BM_BotonBuscarMuertes(benchmark::State& e) { buscarEnPantalla(e, Clase::Muerte); }
void BM_BotonBuscarVentas(benchmark::State& e) { buscarEnPantalla(e, Clase::Venta); }
void BM_ConsultaDesnudaPieles(benchmark::State& e) { consultaDesnuda(e, Clase::Piel); }
void BM_ConsultaDesnudaMuertes(benchmark::State& e) { consultaDesnuda(e, Clase::Muerte); }
void BM_ConsultaDesnudaVentas(benchmark::State& e) { consultaDesnuda(e, Clase::Venta); }
BENCHMARK(BM_BuscarPieles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaDesnudaPieles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarMuertes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaDesnudaMuertes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarVentas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaDesnudaVentas)->Unit(benchmark::kMillisecond);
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
        QCoreApplication::processEvents();
        filas = historia.lista()->modelo()->cantidad();
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(BM_AbrirHistoriaClinica)->Unit(benchmark::kMillisecond);

}  // namespace
