// The benchmark program: Qt offscreen (the screens are built without a
// display) and the Spanish locale the program runs in. --granja=N sets the
// size of the generated farm (100,000 animals by default); --hijo=<name> runs
// one job in a process of its own (Hijo.h).
#include "GranjaGrande.h"
#include "Hijo.h"
#include "app/RegistroPantallas.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    RegistrarPantallas();
    if (const int hijo = bench::correrHijoSiSePide(argc, argv); hijo >= 0) return hijo;
    if (!bench::leerTamanoDeLaLinea(argc, argv)) {
        std::fprintf(stderr, "--granja=N: N animals, a positive number\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
