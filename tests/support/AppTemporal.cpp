#include "AppTemporal.h"
#include "DerivacionBreve.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QDir>
#include <QFile>
#include <map>
#include <utility>
#include <memory>
#include <stdexcept>

namespace {

// Installing encrypts a new database, which takes most of a case's time: one
// installation a password (and the key's rounds in force) is made the first
// time a test program asks for it, and every case gets a copy of its files.
QString instalacionModelo(const QString& clave) {
    static std::map<std::pair<QString, int>, std::unique_ptr<QTemporaryDir>> modelos;
    std::unique_ptr<QTemporaryDir>& modelo = modelos[{clave, rondasDeDerivacion()}];
    if (!modelo) {
        auto nuevo = std::make_unique<QTemporaryDir>();
        instalacion::instalar(nuevo->path(), clave, AppTemporal::carpetaLayouts());
        modelo = std::move(nuevo);
    }
    return modelo->path();
}

void copiarArchivos(const QString& origen, const QString& destino) {
    const QDir desde(origen), hacia(destino);
    for (const QString& archivo : desde.entryList(QDir::Files | QDir::Hidden)) {
        const QString copia = hacia.filePath(archivo);
        if (!QFile::copy(desde.filePath(archivo), copia))
            throw std::runtime_error("no se pudo copiar " + archivo.toStdString() + " a " + destino.toStdString());
        // The settings file stays readable by its owner alone, as installed.
        QFile::setPermissions(copia, QFile::permissions(desde.filePath(archivo)));
    }
}

}  // namespace

AppTemporal::AppTemporal(bool abrirDb, const std::optional<QString>& clave) {
    // The tests' installations have a password of their own.
    copiarArchivos(instalacionModelo(clave.value_or(QStringLiteral("clave-de-prueba"))), dir_.path());
    instalacion::fijarCarpetaAplicacion(dir_.path());
    if (abrirDb) Modulo::AbrirBase(QStringLiteral("db"));
}

AppTemporal::~AppTemporal() {
    Modulo::CerrarBase();
    instalacion::fijarCarpetaAplicacion({});
}

QString AppTemporal::ruta(const QString& archivo) const { return QDir(dir_.path()).filePath(archivo); }

QString AppTemporal::carpetaLayouts() {
    if (qEnvironmentVariableIsSet("MORVANE_FUENTES"))
        return QDir(qEnvironmentVariable("MORVANE_FUENTES")).filePath(QStringLiteral("layouts"));
    return QStringLiteral(MORVANE_LAYOUTS);
}
