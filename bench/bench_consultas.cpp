// The queries screen's lists on a farm of 100,000 animals: the offspring and
// the siblings of one animal, and each births-per-parent class of each sex.
// Each is measured next to its own statements walked bare through the
// connection; the counter "veces_SQL" is how many times slower the list is
// than those statements alone.

#include "GranjaGrande.h"
#include "common/Modulo.h"
#include "queries/Consultas.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using consultas::Sentencia;

void recorrer(const Sentencia& s) {
    Consulta c(Modulo::Bd(), s.sql, s.parametros);
    while (c.siguiente()) {
    }
}

// Runs the list in the benchmark's loop, then its bare statements as many
// times, and reports the ratio.
void contraSql(benchmark::State& estado, const std::function<size_t()>& lista,
               const std::function<void()>& desnudo) {
    GranjaGrande granja;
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

}  // namespace
