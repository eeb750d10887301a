// The queries screen's lists on a farm of 100,000 animals: the offspring and
// the siblings of one animal, each births-per-parent class of each sex, the
// births book of a year, each top-breeders statistic and a general search
// over a year.
// Each is measured next to its own statements walked bare through the
// connection (every value read as text); the counter "veces_SQL" is how many
// times slower the list is than those statements alone.

#include "GranjaGrande.h"
#include "common/Modulo.h"
#include "queries/Consultas.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using consultas::Sentencia;

// The statement walked bare: every row stepped through and each of its
// values read as text, as any reader of the rows must.
void recorrer(const Sentencia& s) {
    Consulta c(Modulo::Bd(), s.sql, s.parametros);
    const int columnas = c.columnas();
    while (c.siguiente())
        for (int i = 0; i < columnas; ++i) benchmark::DoNotOptimize(c.texto(i));
}

// Runs the list in the benchmark's loop, then its bare statements as many
// times, and reports the ratio.
void contraSql(benchmark::State& estado, const std::function<size_t()>& lista,
               const std::function<void()>& desnudo) {
    bench::Granja granja;
    QElapsedTimer reloj;
    qint64 nsLista = 0;
    size_t filas = 0;
    for (auto _ : estado) {
        reloj.start();
        filas = lista();
        nsLista += reloj.nsecsElapsed();
    }
    qint64 nsSql = 0;
    for (benchmark::IterationCount i = 0; i < estado.iterations(); ++i) {
        reloj.start();
        desnudo();
        nsSql += reloj.nsecsElapsed();
    }
    const double veces = nsSql > 0 ? static_cast<double>(nsLista) / static_cast<double>(nsSql) : 0.0;
    estado.counters["filas"] = static_cast<double>(filas);
    estado.counters["veces_SQL"] = veces;
}

// An animal of the early years: many offspring, and siblings by both parents.
const QString kAnimal = QStringLiteral("120");

void BM_HijosDeUnAnimal(benchmark::State& estado) {
    contraSql(
        estado, [] { return consultas::hijos(kAnimal).size(); },
        [] { recorrer(*consultas::sentenciaHijos(kAnimal)); });
}
BENCHMARK(BM_HijosDeUnAnimal)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_HermanosDeUnAnimal(benchmark::State& estado) {
    contraSql(
        estado, [] { return consultas::hermanos(QStringLiteral("5000")).size(); },
        [] {
            const auto grupos = consultas::gruposHermanos(QStringLiteral("5000"));
            for (const auto& g : *grupos) recorrer(g.sentencia);
        });
}
BENCHMARK(BM_HermanosDeUnAnimal)->Unit(benchmark::kMillisecond)->Iterations(50);

// Argument 0: the sex (1 males); argument 1: the class.
void BM_NacimientosPorPadre(benchmark::State& estado) {
    const bool machos = estado.range(0) != 0;
    const int clase = static_cast<int>(estado.range(1));
    contraSql(
        estado, [&] { return consultas::nacimientosPorPadre(machos, clase).size(); },
        [&] { recorrer(consultas::sentenciaNacimientos(machos, clase)); });
}
BENCHMARK(BM_NacimientosPorPadre)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->ArgNames({"machos", "clase"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_LibroDeUnAnio(benchmark::State& estado) {
    const QString anio = QStringLiteral("2005");
    contraSql(
        estado, [&] { return consultas::libroNacimientos(anio).size(); },
        [&] { recorrer(consultas::sentenciaLibro(anio)); });
}
BENCHMARK(BM_LibroDeUnAnio)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument: the sex (1 males).
void BM_MayoresCriadores(benchmark::State& estado) {
    const bool machos = estado.range(0) != 0;
    const QString estadistica = machos ? consultas::kEstMachos : consultas::kEstHembras;
    contraSql(
        estado, [&] { return consultas::mayoresCriadores(estadistica)->size(); },
        [&] { recorrer(consultas::sentenciaMayoresCriadores(machos)); });
}
BENCHMARK(BM_MayoresCriadores)->Arg(0)->Arg(1)->ArgName("machos")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BusquedaDeUnAnio(benchmark::State& estado) {
    consultas::Filtros f;
    f.desde = QDate(2005, 1, 1);
    f.hasta = QDate(2005, 12, 31);
    contraSql(
        estado, [&] { return consultas::busquedaGeneral(f).size(); },
        [&] { recorrer(consultas::sentenciaBusqueda(f)); });
}
BENCHMARK(BM_BusquedaDeUnAnio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
