#include "EnSubproceso.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char* kVariable = "MORVANE_CASO_EN_SUBPROCESO";

QString casoActual() {
    const ::testing::TestInfo* caso = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(caso->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(caso->name());
}

// The processor time a running process has used so far, in seconds (its
// own and that of the children it has waited for), as the system counts it.
std::optional<double> tiempoDeProcesador(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray linea = stat.readAll();
    // The name, in parentheses, may hold spaces: the fields follow its end.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    // utime, stime, cutime and cstime: fields 14 to 17, counted from the pid.
    constexpr int kUtime = 14 - 3;
    if (campos.size() < kUtime + 4) return std::nullopt;
    double ticks = 0;
    for (int i = kUtime; i < kUtime + 4; ++i) ticks += campos[i].toDouble();
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// What a copy that ran out of time was doing: a case still working (slow on
// a loaded machine, or a loop without end) uses the processor; one waiting
// for what never comes (an event loop nobody closes, a lock nobody lets go)
// hardly does. Watched for a moment before it is stopped.
std::string queHaciaAlAcabarseElTiempo(QProcess& copia) {
    const std::optional<double> antes = tiempoDeProcesador(copia.processId());
    if (copia.waitForFinished(1000)) return "terminó en el segundo siguiente: solo iba lento";
    const std::optional<double> despues = tiempoDeProcesador(copia.processId());
    if (!antes || !despues) return "no se pudo ver qué hacía";
    const double usado = *despues - *antes;
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << "en su último segundo usó " << usado << " s de procesador: ";
    // An idle event loop with a timer of a few milliseconds uses about 1%.
    if (usado >= 0.05)
        s << "seguía trabajando (lento, con la máquina cargada, o en un ciclo sin fin)";
    else
        s << "estaba esperando algo que no llegó (un bucle de eventos que nadie cierra, o un cerrojo)";
    return s.str();
}

}  // namespace

bool enSubproceso(int segundos) {
    const QString caso = casoActual();
    if (qEnvironmentVariable(kVariable) == caso) return true;

    QProcess copia;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariable), caso);
    // The copy runs this one case, whichever shard of the cases this
    // program runs.
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        entorno.remove(QString::fromLatin1(shard));
    copia.setProcessEnvironment(entorno);
    copia.setProcessChannelMode(QProcess::MergedChannels);
    copia.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + caso});
    if (!copia.waitForStarted(10000)) {
        ADD_FAILURE() << "no se pudo empezar una copia del programa de pruebas para " << caso.toStdString();
        return false;
    }
    const bool termino = copia.waitForFinished(segundos * 1000);
    std::string hacia;
    if (!termino) {
        hacia = queHaciaAlAcabarseElTiempo(copia);
        if (copia.state() != QProcess::NotRunning) {
            copia.kill();
            copia.waitForFinished(5000);
        }
    }
    const std::string salida = QString::fromUtf8(copia.readAll()).toStdString();
    if (!termino)
        ADD_FAILURE() << caso.toStdString() << " pasó su límite de " << segundos
                      << " s y se detuvo; " << hacia << "\n"
                      << salida;
    else if (copia.exitStatus() != QProcess::NormalExit || copia.exitCode() != 0 ||
             !QString::fromStdString(salida).contains(QStringLiteral("[       OK ] ") + caso))
        ADD_FAILURE() << caso.toStdString() << " falló en su copia del programa de pruebas\n" << salida;
    return false;
}
