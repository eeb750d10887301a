// Start-up to the main window: the splash drawn, Db.mdb opened and checked,
// the main window shown, on an empty farm and on the benchmark farm, after a
// normal close (the file as the program let it go) and after a kill (no
// mark: every page is read). The splash's two one-second ticks are fired at
// once: the time measured is the program's work, not that designed wait.

#include "AppTemporal.h"
#include "GranjaGrande.h"
#include "app/MDIMain.h"
#include "app/Splash.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

struct Tiempos {
    double splash = 0;     // ms until the splash is drawn
    double principal = 0;  // ms until the main window is shown
};

void esperarQueSeVea(QWidget& w) {
    QElapsedTimer espera;
    espera.start();
    while (w.windowHandle() && !w.windowHandle()->isExposed() && espera.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// One start of the program on the current application folder; the run ends
// as "Salir" ends it, without the normal close's mark (the next start sets
// it up as it wants).
Tiempos unInicio(bool cerradoNormalmente) {
    const QString marca = instalacion::rutaEnAplicacion(QString::fromLatin1(arranque::kCierre));
    if (cerradoNormalmente)
        arranque::AnotarCierre();
    else
        QFile::remove(marca);
    Tiempos t;
    QElapsedTimer reloj;
    reloj.start();
    bool visto = false;
    // The first moment anything else runs is when the splash has been drawn.
    QTimer::singleShot(0, [&] {
        if (!visto) t.splash = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
        visto = true;
    });
    Splash* splash = arranque::Iniciar();
    if (!splash) return {-1, -1};
    splash->Timer1_Timer();
    splash->Timer1_Timer();
    MDIMain* principal = MDIMain::actual();
    if (!principal) return {-1, -1};
    esperarQueSeVea(*principal);
    t.principal = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    delete principal;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Modulo::CerrarBase();
    arranque::Terminar();
    return t;
}

void medir(benchmark::State& estado, bool cerradoNormalmente, Tiempos vacia) {
    Tiempos suma;
    for (auto _ : estado) {
        const Tiempos t = unInicio(cerradoNormalmente);
        if (t.principal < 0) {
            estado.SkipWithError("el programa no arrancó");
            return;
        }
        suma.splash += t.splash;
        suma.principal += t.principal;
    }
    const double n = static_cast<double>(estado.iterations());
    estado.counters["ms_splash"] = suma.splash / n;
    estado.counters["ms_ventana"] = suma.principal / n;
    estado.counters["ms_ventana_vacia"] = vacia.principal;
    estado.counters["razon_vacia"] = suma.principal / n / vacia.principal;
}

// An empty farm's start after a normal close: the measure the others are
// compared with (the best of a few).
Tiempos inicioVacio() {
    AppTemporal vacia(false);
    Tiempos mejor{1e18, 1e18};
    for (int i = 0; i < 5; ++i) {
        const Tiempos t = unInicio(true);
        if (t.principal >= 0 && t.principal < mejor.principal) mejor = t;
    }
    return mejor;
}

void BM_InicioDeLaGranja(benchmark::State& estado) {
    const bool cerradoNormalmente = estado.range(0) == 1;
    const Tiempos vacia = inicioVacio();
    bench::Granja granja;
    // The program opens the farm itself.
    Modulo::CerrarBase();
    estado.SetLabel(cerradoNormalmente ? "tras un cierre normal" : "tras matar el programa");
    medir(estado, cerradoNormalmente, vacia);
}
BENCHMARK(BM_InicioDeLaGranja)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
