// The backup of the benchmark farm: the live file compacted in place, its
// copy into the chosen folder through the engine, and the copy's one check.

#include "GranjaGrande.h"
#include "app/Respaldo.h"
#include "common/Modulo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_BackUpDeLaGranja(benchmark::State& estado) {
    bench::Granja granja;
    QTemporaryDir destino;
    for (auto _ : estado) {
        const respaldo::ResultadoBackUp r = respaldo::generarBackUp(destino.path());
        if (!r.hecho) estado.SkipWithError("el backup falló");
    }
}
BENCHMARK(BM_BackUpDeLaGranja)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
