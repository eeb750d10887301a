/*
 * Lets this executable run as its own child. Jobs go into a name-to-job table during static
 * initialisation. When argv[1] is "--hijo=<name>", correrHijoSiSePide runs that job and writes its
 * bytes to stdout. lanzarHijo relaunches the program with that flag and returns the child's stdout
 * only after a normal exit with code 0. rondaAlternada runs two such children in a chosen order.
 */
#include "Hijo.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <cstdio>

namespace bench {
namespace {

// A function-local static is built on first use, so registrations from other files' static
// initialisers never find it unconstructed.
QHash<QByteArray, TrabajoDeHijo>& trabajos() {
    static QHash<QByteArray, TrabajoDeHijo> t;
    return t;
}

const QByteArray kPrefijo("--hijo=");

}  // namespace

bool registrarHijo(const char* nombre, TrabajoDeHijo trabajo) {
    // Registering a name again replaces its job.
    trabajos().insert(QByteArray(nombre), std::move(trabajo));
    return true;
}

int correrHijoSiSePide(int argc, char** argv) {
    // -1 tells main this is no child run, so it carries on normally.
    if (argc < 2 || !QByteArray(argv[1]).startsWith(kPrefijo)) return -1;
    const QByteArray nombre = QByteArray(argv[1]).mid(kPrefijo.size());
    const auto it = trabajos().constFind(nombre);
    if (it == trabajos().cend()) {
        std::fprintf(stderr, "no child job named %s\n", nombre.constData());
        return 2;
    }
    QStringList argumentos;
    for (int i = 2; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    const QByteArray salida = (*it)(argumentos);
    std::fwrite(salida.constData(), 1, static_cast<size_t>(salida.size()), stdout);
    std::fflush(stdout);
    return 0;
}

QByteArray lanzarHijo(const char* nombre, const QStringList& argumentos) {
    QProcess hijo;
    // The child's stderr reaches the parent's stderr, so stdout carries only the result.
    hijo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hijo.start(QCoreApplication::applicationFilePath(),
               QStringList{QString::fromLatin1(kPrefijo + nombre)} + argumentos);
    if (!hijo.waitForFinished(-1) || hijo.exitStatus() != QProcess::NormalExit || hijo.exitCode() != 0) return {};
    return hijo.readAllStandardOutput();
}

std::optional<std::array<double, 2>> rondaAlternada(const char* nombre, const std::array<QStringList, 2>& argumentos,
                                                     bool trabajoPrimero) {
    std::array<double, 2> ms{0, 0};
    // With trabajoPrimero true, index 1 runs before 0, yet each result stays at its own index.
    for (const int cual : {trabajoPrimero ? 1 : 0, trabajoPrimero ? 0 : 1}) {
        bool ok = false;
        ms[cual] = lanzarHijo(nombre, argumentos[cual]).trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return ms;
}

}  // namespace bench
