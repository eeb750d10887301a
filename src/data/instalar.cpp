// Makes the application folder: the program, Db.mdb, Rep.mdb, the settings
// file and the report layouts. Existing database files are never replaced.
//
//   instalar CARPETA [--clave-nueva]
//
// With --clave-nueva the database password is read from standard input
// (one line) instead of taking the installation's default.

#include "data/Conexion.h"
#include "data/Instalacion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

// The password of every installation that does not choose its own, so that a
// backup restores on any of them. It lives here, in the installer, and
// nowhere in the program: the program reads the password from the settings
// file the installer writes.
const char* const kClavePorOmision = "Morvane-Criadero-2009";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // An option in the folder's place (--help, -h) is not a folder to make.
    if (args.size() < 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "uso: instalar CARPETA [--clave-nueva]\n");
        return 2;
    }
    const QString carpeta = QDir(args[1]).absolutePath();
    QString clave = QString::fromLatin1(kClavePorOmision);
    if (args.contains(QStringLiteral("--clave-nueva"))) {
        QTextStream entrada(stdin);
        const QString linea = entrada.readLine().trimmed();
        if (linea.isEmpty()) {
            std::fprintf(stderr, "la clave no puede estar vacía\n");
            return 2;
        }
        clave = linea;
    }
    try {
        const auto r = instalacion::instalar(carpeta, clave, QStringLiteral(MORVANE_LAYOUTS));
        const QString programa = QDir(app.applicationDirPath()).filePath(QStringLiteral("morvane"));
        const QString destino = QDir(carpeta).filePath(QStringLiteral("morvane"));
        if (QFile::exists(programa) && QDir(app.applicationDirPath()) != QDir(carpeta)) {
            QFile::remove(destino);
            QFile::copy(programa, destino);
        }
        for (const QString& c : r.creados) std::printf("creado: %s\n", qPrintable(c));
        for (const QString& c : r.conservados) std::printf("conservado: %s\n", qPrintable(c));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
