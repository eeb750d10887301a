#include "data/Instalacion.h"

#include "data/Conexion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

// The schema lives in a static library: its resources are registered by hand.
static void registrarRecursos() {
    static const bool hecho = [] {
        Q_INIT_RESOURCE(datos);
        return true;
    }();
    (void)hecho;
}

namespace instalacion {
namespace {

QString& carpetaFijada() {
    static QString carpeta;
    return carpeta;
}

QString leerRecurso(const QString& ruta) {
    registrarRecursos();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorBase(ErrorBase::Tipo::ArchivoFaltante, 0, QStringLiteral("falta el recurso ") + ruta);
    return QString::fromUtf8(f.readAll());
}

std::optional<QString> claveDeAjustes(const QString& archivo) {
    if (!QFileInfo(archivo).isFile()) return std::nullopt;
    QSettings ajustes(archivo, QSettings::IniFormat);
    const QString clave = ajustes.value(QStringLiteral("base/clave")).toString();
    if (clave.isEmpty()) return std::nullopt;
    return clave;
}

// The new file is made under a temporary name and renamed only when complete,
// so that an interrupted install never leaves a half-made database behind.
void crearBase(const QString& destino, const QString& esquema, const std::optional<QString>& clave) {
    const QString temporal = destino + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    {
        auto con = Conexion::crear(temporal, clave);
        con->ejecutarScript(QStringLiteral("BEGIN;") + esquema + QStringLiteral(";COMMIT;"));
    }
    if (!QFile::rename(temporal, destino)) {
        QFile::remove(temporal);
        throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no se pudo crear ") + destino);
    }
}

}  // namespace

QString carpetaAplicacion() {
    if (!carpetaFijada().isEmpty()) return carpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void fijarCarpetaAplicacion(const QString& carpeta) { carpetaFijada() = carpeta; }

QString rutaEnAplicacion(const QString& nombreArchivo) {
    const QDir carpeta(carpetaAplicacion());
    if (carpeta.exists(nombreArchivo)) return carpeta.filePath(nombreArchivo);
    const QStringList entradas = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entradas)
        if (e.compare(nombreArchivo, Qt::CaseInsensitive) == 0) return carpeta.filePath(e);
    return carpeta.filePath(nombreArchivo);
}

std::optional<QString> claveBase() { return claveDeAjustes(rutaEnAplicacion(QString::fromLatin1(kArchivoAjustes))); }

QString esquemaDb() { return leerRecurso(QStringLiteral(":/datos/schema/db.sql")); }
QString esquemaRep() { return leerRecurso(QStringLiteral(":/datos/schema/rep.sql")); }

Resultado instalar(const QString& carpeta, const std::optional<QString>& claveNueva, const QString& carpetaLayouts) {
    Resultado r;
    QDir dir(carpeta);
    if (!dir.exists() && !QDir().mkpath(carpeta))
        throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no se pudo crear la carpeta ") + carpeta);

    const QString ajustes = dir.filePath(QString::fromLatin1(kArchivoAjustes));
    if (QFileInfo::exists(ajustes)) {
        r.conservados << ajustes;
    } else {
        QString texto = leerRecurso(QStringLiteral(":/datos/schema/instalacion.ini"));
        if (claveNueva) {
            QFile f(ajustes);
            if (!f.open(QIODevice::WriteOnly)) throw ErrorBase(ErrorBase::Tipo::Otro, 0, ajustes);
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            f.close();
            QSettings s(ajustes, QSettings::IniFormat);
            s.setValue(QStringLiteral("base/clave"), *claveNueva);
            s.sync();
        } else {
            QFile f(ajustes);
            if (!f.open(QIODevice::WriteOnly)) throw ErrorBase(ErrorBase::Tipo::Otro, 0, ajustes);
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            f.write(texto.toUtf8());
        }
        QFile::setPermissions(ajustes, QFile::ReadOwner | QFile::WriteOwner);
        r.creados << ajustes;
    }
    const auto clave = claveDeAjustes(ajustes);
    if (!clave) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("los ajustes no tienen la clave de la base"));

    const QString db = dir.filePath(QStringLiteral("Db.mdb"));
    if (QFileInfo::exists(db)) {
        r.conservados << db;
    } else {
        crearBase(db, esquemaDb(), clave);
        r.creados << db;
    }
    const QString rep = dir.filePath(QStringLiteral("Rep.mdb"));
    if (QFileInfo::exists(rep)) {
        r.conservados << rep;
    } else {
        crearBase(rep, esquemaRep(), std::nullopt);
        r.creados << rep;
    }

    if (!carpetaLayouts.isEmpty()) {
        const QDir origen(carpetaLayouts);
        for (const QString& nombre : origen.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
            const QString destino = dir.filePath(nombre);
            QFile::remove(destino);  // layouts belong to the program: refreshed on every install
            QFile::copy(origen.filePath(nombre), destino);
            r.creados << destino;
        }
    }
    return r;
}

}  // namespace instalacion
