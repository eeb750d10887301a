// The cash book on ten years of 200,000 movements: the search of one year
// and of the whole history, against the bare query walked through the
// connection, and the screen's rebuild of its list.

#include "GranjaGrande.h"
#include "common/Controles.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "economy/Caja.h"
#include "economy/CajaMain.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using bench::Granja;

const QDate kDesdeAnio(2005, 1, 1), kHastaAnio(2005, 12, 31);

caja::Filtro filtro(const QDate& desde, const QDate& hasta) {
    return {desde, hasta, QStringLiteral("Indistinto"), QString()};
}

void BM_CajaBuscarUnAnio(benchmark::State& estado) {
    Granja granja;
    size_t filas = 0;
    for (auto _ : estado) filas = caja::buscar(filtro(kDesdeAnio, kHastaAnio)).filas.size();
    estado.counters["filas"] = static_cast<double>(filas);
}
BENCHMARK(BM_CajaBuscarUnAnio)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same query, its rows walked and each column read, nothing built.
void BM_CajaConsultaDesnudaUnAnio(benchmark::State& estado) {
    Granja granja;
    for (auto _ : estado) {
        Consulta c(Modulo::Bd(),
                   QStringLiteral("SELECT id, fecha, detalles, ingresos, egresos, movimiento FROM caja "
                                  "WHERE fecha BETWEEN ? AND ? AND movimiento LIKE ? AND detalles LIKE ? "
                                  "ORDER BY fecha, id"),
                   {valores::iso(kDesdeAnio), valores::iso(kHastaAnio), QStringLiteral("*"), QStringLiteral("**")});
        while (c.siguiente())
            for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(c.valor(i));
    }
}
BENCHMARK(BM_CajaConsultaDesnudaUnAnio)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CajaBuscarTodaLaHistoria(benchmark::State& estado) {
    Granja granja;
    for (auto _ : estado)
        benchmark::DoNotOptimize(caja::buscar(filtro(bench::kInicio, bench::kFin)));
}
BENCHMARK(BM_CajaBuscarTodaLaHistoria)->Unit(benchmark::kMillisecond)->Iterations(5);

// The screen's search button on one year: the query, the totals and the list.
void BM_CajaPantallaBuscarUnAnio(benchmark::State& estado) {
    Granja granja;
    CajaMain libro;
    libro.show();
    libro.Dt1->setDate(kDesdeAnio);
    libro.Dt2->setDate(kHastaAnio);
    for (auto _ : estado) {
        libro.Buscar();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CajaPantallaBuscarUnAnio)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
