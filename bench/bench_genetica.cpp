// The genetics screen on the farm of 100,000 animals: opening it as the
// animal list does (the pedigree, the marks' rows and the service list with
// the births matched to each service, the window shown with its lists laid
// out and painted) for the busiest tronera male and for the female served
// most often, next to the statements it ran (traced at a first opening)
// stepped bare with the engine's own calls; the counter "veces_SQL" is how
// many times slower the screen is than those statements alone.

#include "GranjaGrande.h"
#include "Listas.h"
#include "breeding/MGene.h"
#include "common/Modulo.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void abrirGenetica(benchmark::State& estado, const QString& codigo) {
    bench::Granja granja;
    Modulo::CodigoActual = codigo;
    std::unique_ptr<MGene> pantalla;
    bench::contraSusSentencias(
        estado,
        [&] {
            pantalla = std::make_unique<MGene>();
            pantalla->show();
            bench::procesar();
        },
        [&] {
            pantalla.reset();
            bench::procesar();
        });
}

void BM_GeneticaDelMachoMasOcupado(benchmark::State& estado) { abrirGenetica(estado, QString::fromLatin1(bench::kMachoOcupado)); }
BENCHMARK(BM_GeneticaDelMachoMasOcupado)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GeneticaDeLaHembraMasServida(benchmark::State& estado) { abrirGenetica(estado, bench::hembraServida()); }
BENCHMARK(BM_GeneticaDeLaHembraMasServida)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
