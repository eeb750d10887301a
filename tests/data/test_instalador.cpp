// The installer: it never makes a second database beside one whose name
// differs only in letter case, and the default password stays in it, out of
// the program.

#include "data/Conexion.h"
#include "data/Instalacion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lists plain files only, sorted by name, so two listings are equal only when no file was added or
// removed.
QStringList archivos(const QString& carpeta) { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }

}  // namespace

TEST(Instalador, UnaBaseConOtrasMayusculasCuentaComoLaExistente) {
    QTemporaryDir dir;
    instalacion::instalar(dir.path(), QStringLiteral("clave"));
    // Both files are renamed to other letter case, so a second install has to match the existing
    // names regardless of case.
    ASSERT_TRUE(QFile::rename(dir.filePath("Db.mdb"), dir.filePath("db.mdb")));
    ASSERT_TRUE(QFile::rename(dir.filePath("Rep.mdb"), dir.filePath("REP.MDB")));
    {
        auto con = Conexion::abrir(dir.filePath("db.mdb"), QStringLiteral("clave"));
        // This row only survives if the second install keeps the existing file instead of making a
        // new one.
        con->ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('Norte', 1, 1)"));
    }
    const QStringList antes = archivos(dir.path());
    const auto r = instalacion::instalar(dir.path(), QStringLiteral("clave"));
    EXPECT_EQ(archivos(dir.path()), antes);
    EXPECT_TRUE(r.creados.isEmpty());
    EXPECT_TRUE(r.conservados.contains(dir.filePath("db.mdb")));
    EXPECT_TRUE(r.conservados.contains(dir.filePath("REP.MDB")));
    auto con = Conexion::abrir(dir.filePath("db.mdb"), QStringLiteral("clave"));
    EXPECT_EQ(con->valor(QStringLiteral("SELECT nombre FROM baterias")).toString(), QStringLiteral("Norte"));
}

// MORVANE_INSTALAR and MORVANE_PROGRAMA are set at build time to the paths of the built programs;
// as literals, they join the failure text.
TEST(Instalador, LaClavePorOmisionEstaEnElInstaladorYNoEnElPrograma) {
    const QString instalar = QStringLiteral(MORVANE_INSTALAR);
    const QString programa = QStringLiteral(MORVANE_PROGRAMA);
    ASSERT_TRUE(QFile::exists(instalar)) << "falta el instalador construido: " MORVANE_INSTALAR;
    ASSERT_TRUE(QFile::exists(programa)) << "falta el programa construido: " MORVANE_PROGRAMA;
    QTemporaryDir dir;
    QProcess p;
    p.start(instalar, {dir.path()});
    // Waits up to 60 seconds; a nonzero exit code then fails with the installer's stderr.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The password is read back from the settings file the installer wrote, under the key
    // base/clave.
    const QByteArray clave =
        QSettings(dir.filePath(QString::fromLatin1(instalacion::kArchivoAjustes)), QSettings::IniFormat)
            .value(QStringLiteral("base/clave"))
            .toString()
            .toUtf8();
    ASSERT_FALSE(clave.isEmpty());
    // Opening Db.mdb with that text shows that it is the key the database was made with.
    EXPECT_NO_THROW(Conexion::abrir(dir.filePath("Db.mdb"), QString::fromUtf8(clave)));
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The program's whole binary is searched for the password's UTF-8 bytes.
    EXPECT_FALSE(f.readAll().contains(clave));
}
