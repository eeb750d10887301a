#include "app/Respaldo.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace respaldo {
namespace {

[[noreturn]] void fallar(const QString& motivo) { throw ErrorBase(ErrorBase::Tipo::Otro, 0, motivo); }

QString claveOFallo() {
    const auto clave = instalacion::claveBase();
    if (!clave) fallar(QStringLiteral("la instalación no tiene la clave de la base de datos"));
    return *clave;
}

bool existe(const QString& ruta) {
    const QFileInfo info(ruta);
    return info.exists() || info.isSymLink();
}

// Two paths name one file (the same path, a link to it, or another letter
// case on a file system that ignores it).
bool mismoArchivo(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool mismaCarpeta(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void sincronizar(const QString& ruta, int banderas) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), banderas);
    if (fd < 0) fallar(QStringLiteral("no se pudo abrir ") + ruta);
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) fallar(QStringLiteral("no se pudo llevar al disco ") + ruta);
}

void sincronizarArchivo(const QString& ruta) { sincronizar(ruta, O_RDONLY); }
void sincronizarCarpeta(const QString& ruta) { sincronizar(QFileInfo(ruta).absolutePath(), O_RDONLY | O_DIRECTORY); }

void eliminar(const QString& ruta) {
    if (existe(ruta) && !QFile::remove(ruta)) fallar(QStringLiteral("no se pudo borrar ") + ruta);
}

// A journal or WAL left beside a database would be played back into the
// file that takes the database's name, and corrupt it.
void borrarDiarios(const QString& base) {
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) eliminar(base + QLatin1String(sufijo));
}

// The complete file nuevo takes the name destino in one step (same folder):
// at every moment destino is either the old file or the new one.
void ponerEnLugar(const QString& nuevo, const QString& destino) {
    sincronizarArchivo(nuevo);
    borrarDiarios(destino);
    if (::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(destino).constData()) != 0)
        fallar(QStringLiteral("no se pudo reemplazar ") + destino);
    sincronizarCarpeta(destino);
}

// A copy of origen in a new file beside destino, flushed to disk; the file is
// removed when the object goes unless it was put in destino's place.
std::unique_ptr<QTemporaryFile> copiarJuntoA(const QString& origen, const QString& destino) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) fallar(QStringLiteral("no se pudo leer ") + origen);
    auto copia = std::make_unique<QTemporaryFile>(destino + QStringLiteral(".XXXXXX"));
    if (!copia->open()) fallar(QStringLiteral("no se pudo crear la copia junto a ") + destino);
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 20);
        if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError)
            fallar(QStringLiteral("no se pudo leer ") + origen);
        if (copia->write(bloque) != bloque.size()) fallar(QStringLiteral("no se pudo escribir la copia"));
    }
    if (!copia->flush() || ::fsync(copia->handle()) != 0) fallar(QStringLiteral("no se pudo escribir la copia"));
    copia->close();
    return copia;
}

void ponerCopiaEnLugar(QTemporaryFile& copia, const QString& destino) {
    ponerEnLugar(copia.fileName(), destino);
    copia.setAutoRemove(false);
}

// Every table of a new Db.mdb with its columns in order, read from the schema
// the installer uses.
using Disposicion = std::vector<std::pair<QString, QStringList>>;

const Disposicion& disposicionEsperada() {
    static const Disposicion disposicion = [] {
        QTemporaryDir dir;
        if (!dir.isValid()) fallar(QStringLiteral("no hay carpeta temporal"));
        auto con = Conexion::crear(dir.filePath(QStringLiteral("esquema.mdb")), std::nullopt);
        con->ejecutarScript(instalacion::esquemaDb());
        QStringList tablas;
        {
            Consulta c(*con, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                            "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
            while (c.siguiente()) tablas << c.texto(0);
        }
        Disposicion r;
        for (const QString& t : tablas) r.emplace_back(t, con->columnasDe(t));
        return r;
    }();
    return disposicion;
}

bool mismasColumnas(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

// The export writes into an empty file of its own: it never merges into
// anything that was there.
void compactar(const QString& viva, const QString& destino, const QString& clave) {
    {
        QFile vacio(destino);
        if (!vacio.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            fallar(QStringLiteral("no se pudo crear ") + destino);
    }
    auto con = Conexion::abrir(viva, clave);
    con->ejecutar(QStringLiteral("ATTACH DATABASE ? AS copia KEY ?"), {destino, clave});
    con->valor(QStringLiteral("SELECT sqlcipher_export('copia')"));
    con->ejecutar(QStringLiteral("DETACH DATABASE copia"));
}

// Back on the live farm database; false when it does not open.
bool volverALaBase() {
    Modulo::CerrarBase();
    try {
        Modulo::AbrirBase(QStringLiteral("Db"));
        return true;
    } catch (const ErrorBase&) {
        return false;
    }
}

}  // namespace

bool esBaseDelSistema(const QString& ruta) {
    try {
        auto con = Conexion::abrir(ruta, claveOFallo());
        {
            Consulta c(*con, QStringLiteral("SELECT * FROM confirma"));
            c.siguiente();
        }
        if (con->valor(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok")) return false;
        for (const auto& [tabla, columnas] : disposicionEsperada())
            if (!con->tieneTabla(tabla) || !mismasColumnas(con->columnasDe(tabla), columnas)) return false;
        return true;
    } catch (const ErrorBase&) {
        return false;
    }
}

ResultadoBackUp generarBackUp(const QString& carpeta) {
    ResultadoBackUp r;
    const QString viva = Modulo::RutaDeBase(QStringLiteral("Db"));
    const QString compactado = instalacion::rutaEnAplicacion(QString::fromLatin1(kCompactado));
    bool compactadoPropio = false;
    Modulo::CerrarBase();
    try {
        const QString clave = claveOFallo();
        // A db2.mdb left by an interrupted run goes only when the live
        // database is sound; otherwise it may be the only copy.
        const bool hayResto = existe(compactado);
        if (!esBaseDelSistema(viva)) {
            r.compactadoConservado = hayResto;
            fallar(QStringLiteral("la base de datos no abre"));
        }
        eliminar(compactado);
        compactadoPropio = true;
        compactar(viva, compactado, clave);
        if (!esBaseDelSistema(compactado)) fallar(QStringLiteral("la copia compactada no es válida"));
        QFile::setPermissions(compactado, QFile::permissions(viva));
        ponerEnLugar(compactado, viva);
        compactadoPropio = false;

        // A backup into the application folder is the live file itself.
        if (!mismaCarpeta(carpeta, instalacion::carpetaAplicacion())) {
            const QString destino = QDir(carpeta).filePath(QStringLiteral("Db.mdb"));
            if (!mismoArchivo(viva, destino)) {
                auto copia = copiarJuntoA(viva, destino);
                ponerCopiaEnLugar(*copia, destino);
            }
        }
        r.hecho = true;
    } catch (const ErrorBase&) {
    }
    if (compactadoPropio) QFile::remove(compactado);
    if (!volverALaBase()) r.hecho = false;
    return r;
}

bool restaurar(const QString& ruta) {
    const QString viva = Modulo::RutaDeBase(QStringLiteral("Db"));
    bool hecho = true;
    // Restoring the live file onto itself changes nothing.
    if (!mismoArchivo(ruta, viva)) {
        try {
            auto copia = copiarJuntoA(ruta, viva);
            // The copy, not the chosen file, is what takes the live name:
            // it is checked as it is.
            if (!esBaseDelSistema(copia->fileName())) fallar(QStringLiteral("la copia no es válida"));
            copia->setPermissions(QFile::permissions(viva));
            Modulo::CerrarBase();
            ponerCopiaEnLugar(*copia, viva);
        } catch (const ErrorBase&) {
            hecho = false;
        }
    }
    if (!volverALaBase()) hecho = false;
    return hecho;
}

void BorrarRestos() {
    // The copy is made beside the live file under its name and six more
    // letters (copiarJuntoA); the engine may have left its journal beside it.
    static const QRegularExpression resto(QStringLiteral("^db\\.mdb\\.[A-Za-z0-9]{6}(-journal)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QDir carpeta(instalacion::carpetaAplicacion());
    for (const QString& nombre : carpeta.entryList(QDir::Files | QDir::Hidden))
        if (resto.match(nombre).hasMatch()) QFile::remove(carpeta.filePath(nombre));
}

QString rutaDeCarpeta(const QString& carpeta) {
    // cleanPath drops a trailing separator, except the root's.
    return QDir::toNativeSeparators(QDir::cleanPath(carpeta));
}

}  // namespace respaldo
