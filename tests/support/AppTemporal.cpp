#include "AppTemporal.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QDir>

AppTemporal::AppTemporal(bool abrirDb, const std::optional<QString>& clave) {
    const QString layouts = qEnvironmentVariableIsSet("MORVANE_FUENTES")
        ? QDir(qEnvironmentVariable("MORVANE_FUENTES")).filePath(QStringLiteral("layouts"))
        : QString();
    // The tests' installations have a password of their own.
    instalacion::instalar(dir_.path(), clave.value_or(QStringLiteral("clave-de-prueba")), layouts);
    instalacion::fijarCarpetaAplicacion(dir_.path());
    if (abrirDb) Modulo::AbrirBase(QStringLiteral("db"));
}

AppTemporal::~AppTemporal() {
    Modulo::CerrarBase();
    instalacion::fijarCarpetaAplicacion({});
}

QString AppTemporal::ruta(const QString& archivo) const { return QDir(dir_.path()).filePath(archivo); }
