#pragma once
// A run of the program killed part-way: a part of the running case runs in
// a fresh copy of the test program, on the case's application folder, and
// ends where the case kills it (_exit, from a box the user would be shown,
// or DiscoQueFalla::armarMuerte at a write) or when the part is done. The
// case goes on here with the files the copy left behind, as the next start
// finds them after a kill: nothing of the copy ran after its end (no
// destructor, no rollback, no close mark).
//
//     TEST(Caso, Nombre) {
//         if (const auto parte = parteEncargada()) {   // in the copy
//             ... the part named *parte, on carpetaEncargada() ...
//             ::_exit(kTermino);
//         }
//         ...
//         EXPECT_EQ(enOtroPrograma("arranque", app.carpeta()), DiscoQueFalla::kMuerto);
//     }

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

inline constexpr int kTermino = 0;

namespace en_otro_programa {
inline constexpr const char* kParte = "MORVANE_PARTE_ENCARGADA";
inline constexpr const char* kCarpeta = "MORVANE_CARPETA_ENCARGADA";
}  // namespace en_otro_programa

// In the copy: the part it was started for; nullopt in the case itself.
inline std::optional<QString> parteEncargada() {
    if (!qEnvironmentVariableIsSet(en_otro_programa::kParte)) return std::nullopt;
    return qEnvironmentVariable(en_otro_programa::kParte);
}

// In the copy: the application folder it works on.
inline QString carpetaEncargada() { return qEnvironmentVariable(en_otro_programa::kCarpeta); }

// Runs the part in a copy of this program on the folder: the copy's exit
// code, or -1 when it did not end by an exit of its own in time.
inline int enOtroPrograma(const QString& parte, const QString& carpeta, int segundos = 120) {
    const ::testing::TestInfo* caso = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess copia;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(en_otro_programa::kParte), parte);
    entorno.insert(QString::fromLatin1(en_otro_programa::kCarpeta), carpeta);
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        entorno.remove(QString::fromLatin1(shard));
    copia.setProcessEnvironment(entorno);
    copia.setProcessChannelMode(QProcess::MergedChannels);
    copia.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(caso->test_suite_name()),
                                                            QString::fromLatin1(caso->name()))});
    if (!copia.waitForStarted(10000)) {
        ADD_FAILURE() << "no se pudo empezar una copia del programa de pruebas";
        return -1;
    }
    if (!copia.waitForFinished(segundos * 1000)) {
        copia.kill();
        copia.waitForFinished(5000);
        ADD_FAILURE() << "la copia no terminó a tiempo:\n" << copia.readAll().toStdString();
        return -1;
    }
    if (copia.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "la copia terminó mal:\n" << copia.readAll().toStdString();
        return -1;
    }
    return copia.exitCode();
}
