// A long paste into a box of remarks as the user meets it: Ctrl+V into the
// box with 20,000 characters in the clipboard, a NUL every few of them (a
// text read with the wrong encoding), next to the same paste without them.
// Each is timed in a process of its own with the program's rules for its
// boxes, the two taking turns at going first; the counter tells how many
// times the paste with NULs costs the clean one.
#include "Hijo.h"
#include "common/Controles.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

QString textoPegado(bool conNul) {
    QString r;
    for (int i = 0; r.size() < 20000; ++i) {
        r += QStringLiteral("linea %1\n").arg(i);
        if (conNul) r += QChar(0);
    }
    return r;
}

// The paste, in a shown box of remarks with the focus, timed from the key.
QByteArray pegarEnObservaciones(const QStringList& argumentos) {
    auto* aplicacion = qobject_cast<QApplication*>(QCoreApplication::instance());
    reglasDeEntrada(*aplicacion);
    QWidget ventana;
    QTextEdit* notas = cajaMultilinea(&ventana);
    ventana.resize(400, 300);
    notas->resize(400, 300);
    ventana.show();
    notas->setFocus();
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText(textoPegado(argumentos.value(0) == QLatin1String("nul")));
    QElapsedTimer reloj;
    reloj.start();
    QKeyEvent pegar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(notas, &pegar);
    QCoreApplication::processEvents();
    const double ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    if (notas->toPlainText().contains(QChar(0)) || notas->toPlainText().size() < 15000) return {};
    return QByteArray::number(ms);
}
const bool kPegado = bench::registrarHijo("pegado-observaciones", pegarEnObservaciones);

void BM_PegadoLargoEnObservaciones(benchmark::State& estado) {
    double ms[2] = {0, 0};  // [0 clean, 1 with NULs]
    int rondas = 0;
    for (auto _ : estado) {
        const auto esta = bench::rondaAlternada(
            "pegado-observaciones", {QStringList{QStringLiteral("limpio")}, QStringList{QStringLiteral("nul")}},
            rondas++ % 2 == 1);
        if (!esta) {
            estado.SkipWithError("the child process failed");
            return;
        }
        estado.SetIterationTime((*esta)[1] / 1e3);
        ms[0] += (*esta)[0];
        ms[1] += (*esta)[1];
    }
    estado.counters["ms_limpio"] = ms[0] / rondas;
    estado.counters["ms_con_nul"] = ms[1] / rondas;
    estado.counters["veces_limpio"] = ms[0] > 0 ? ms[1] / ms[0] : 0.0;
}
BENCHMARK(BM_PegadoLargoEnObservaciones)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

}  // namespace
