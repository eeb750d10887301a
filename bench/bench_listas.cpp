// A list of the program's kind alone, without a farm: its size given by the
// benchmark's argument (10,000, 100,000 and 1,000,000 rows), so that what a
// row removed costs can be compared across the list's sizes.

#include "Listas.h"
#include "common/ListaIconos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Rows of ten columns made from their number, as an animal list's read.
class FilasNumeradas : public FilasCompactas {
public:
    explicit FilasNumeradas(int cantidad) : cantidad_(cantidad) {}
    int cantidad() const override { return cantidad_; }
    // Text is derived from the row number alone: column 1 is the number, column 2 alternates by
    // parity (odd rows "Hembra"), columns 5 and 9 are fixed, and the rest are the number mod 97,
    // so row 150 gives "53".
    QString texto(int fila, int columna) const override {
        switch (columna) {
        case 0: return {};
        case 1: return QString::number(fila);
        case 2: return fila % 2 ? QStringLiteral("Hembra") : QStringLiteral("Macho");
        case 5: return QStringLiteral("01/01/2009");
        case 9: return QStringLiteral("Cria");
        default: return QString::number(fila % 97);
        }
    }
    QString icono(int) const override { return {}; }

private:
    int cantidad_;
};

void BM_QuitarFilaDeUnaLista(benchmark::State& estado) {
    const int filas = static_cast<int>(estado.range(0));
    ListaIconos lista;
    lista.fijarColumnas({QString(), QStringLiteral("Codigo"), QStringLiteral("Sexo"), QStringLiteral("Madre"),
                         QStringLiteral("Padre"), QStringLiteral("Nacimiento"), QStringLiteral("B "),
                         QStringLiteral("F "), QStringLiteral("C "), QStringLiteral("Estado")});
    // The list's size is the benchmark's argument.
    lista.cargarCompactas(std::make_shared<FilasNumeradas>(filas));
    lista.resize(1200, 760);
    lista.show();
    // Show and paint the full list before measuring, so the first paint is not counted as a
    // removal's cost.
    bench::procesar();
    bench::quitarFilasMidiendo(estado, lista);
}
BENCHMARK(BM_QuitarFilaDeUnaLista)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

namespace bench {

// Run the event loop twice, so events posted while the first pass runs are handled by the second.
void procesar() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void quitarFilasMidiendo(benchmark::State& estado, ListaIconos& lista) {
    // Spread the removals over the list: 100,000 rows gives a step of 666, while lists under 150
    // rows step by 1.
    const int paso = qMax(1, lista.modelo()->cantidad() / 150);
    int fila = 0;
    double quitar = 0, pintar = 0;
    auto msDesde = [](const QElapsedTimer& reloj) { return static_cast<double>(reloj.nsecsElapsed()) / 1e6; };
    for (auto _ : estado) {
        estado.PauseTiming();
        // Wrap modulo the current count, which shrinks by one each round; the list must not be
        // empty here.
        fila = (fila + paso) % lista.modelo()->cantidad();
        lista.seleccionarFila(fila);
        procesar();
        estado.ResumeTiming();
        QElapsedTimer reloj;
        reloj.start();
        // The removal is timed alone; the repaint it causes is timed next, on its own clock.
        lista.modelo()->quitar(fila);
        quitar += msDesde(reloj);
        reloj.restart();
        procesar();
        pintar += msDesde(reloj);
    }
    // The count after the removals: the starting size less one per iteration.
    estado.counters["filas"] = lista.modelo()->cantidad();
    estado.counters["ms_quitar"] = quitar / static_cast<double>(estado.iterations());
    estado.counters["ms_pintar"] = pintar / static_cast<double>(estado.iterations());
}

}  // namespace bench
