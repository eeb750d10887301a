#pragma once
// What the benchmarks of the lists share.

#include <benchmark/benchmark.h>

class ListaIconos;

namespace bench {

// The events a change leaves: a list lays its rows out on a timer and paints
// them on the update that follows, so two passes.
void procesar();

// Rows spread over the list taken out one by one, each first selected and
// shown as the user selects the row to delete: the time of the removal and
// of the painting after it, a row.
void quitarFilasMidiendo(benchmark::State& estado, ListaIconos& lista);

}  // namespace bench
