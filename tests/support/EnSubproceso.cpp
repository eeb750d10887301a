#include "EnSubproceso.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

constexpr const char* kVariable = "MORVANE_CASO_EN_SUBPROCESO";

QString casoActual() {
    const ::testing::TestInfo* caso = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(caso->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(caso->name());
}

}  // namespace

bool enSubproceso(int segundos) {
    const QString caso = casoActual();
    if (qEnvironmentVariable(kVariable) == caso) return true;

    QProcess copia;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariable), caso);
    copia.setProcessEnvironment(entorno);
    copia.setProcessChannelMode(QProcess::MergedChannels);
    copia.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + caso});
    if (!copia.waitForStarted(10000)) {
        ADD_FAILURE() << "no se pudo empezar una copia del programa de pruebas para " << caso.toStdString();
        return false;
    }
    const bool termino = copia.waitForFinished(segundos * 1000);
    if (!termino) {
        copia.kill();
        copia.waitForFinished(5000);
    }
    const std::string salida = QString::fromUtf8(copia.readAll()).toStdString();
    if (!termino)
        ADD_FAILURE() << caso.toStdString() << " no terminó en " << segundos
                      << " s (quedó en un bucle de eventos que nadie cierra)\n"
                      << salida;
    else if (copia.exitStatus() != QProcess::NormalExit || copia.exitCode() != 0 ||
             !QString::fromStdString(salida).contains(QStringLiteral("[       OK ] ") + caso))
        ADD_FAILURE() << caso.toStdString() << " falló en su copia del programa de pruebas\n" << salida;
    return false;
}
