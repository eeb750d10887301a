#include "app/Respaldo.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <memory>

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
// The copy advances the bar from desde to hasta.
std::unique_ptr<QTemporaryFile> copiarJuntoA(const QString& origen, const QString& destino, const Avance& avance = {},
                                             int desde = 0, int hasta = 0) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) fallar(QStringLiteral("no se pudo leer ") + origen);
    auto copia = std::make_unique<QTemporaryFile>(destino + QStringLiteral(".XXXXXX"));
    if (!copia->open()) fallar(QStringLiteral("no se pudo crear la copia junto a ") + destino);
    const qint64 total = qMax<qint64>(1, entrada.size());
    while (!entrada.atEnd()) {
        if (avance) avance(desde + static_cast<int>((hasta - desde) * entrada.pos() / total));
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

// A connection that keeps the window painted while it works.
std::unique_ptr<Conexion> abrirConAvance(const QString& ruta, const QString& clave, const Avance& avance) {
    auto con = Conexion::abrir(ruta, clave);
    if (avance) con->alAvanzar([avance] { avance(-1); });
    return con;
}

// The file opens with the password and the engine finds it sound.
bool esSana(Conexion& con) { return con.valor(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"); }

// The export copies an index as it finds it, damage included: a copy whose
// only fault is there gets its indexes built anew from the rows.
bool esCopiaSana(const QString& ruta, const QString& clave, const Avance& avance) {
    auto con = abrirConAvance(ruta, clave, avance);
    if (esSana(*con)) return true;
    con->ejecutar(QStringLiteral("REINDEX"));
    return esSana(*con);
}

// The export writes into an empty file of its own: it never merges into
// anything that was there.
void compactar(Conexion& con, const QString& destino, const QString& clave) {
    {
        QFile vacio(destino);
        if (!vacio.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            fallar(QStringLiteral("no se pudo crear ") + destino);
    }
    con.ejecutar(QStringLiteral("ATTACH DATABASE ? AS copia KEY ?"), {destino, clave});
    con.valor(QStringLiteral("SELECT sqlcipher_export('copia')"));
    con.ejecutar(QStringLiteral("DETACH DATABASE copia"));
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

bool esBaseDelSistema(const QString& ruta, const Avance& avance) {
    try {
        auto con = abrirConAvance(ruta, claveOFallo(), avance);
        {
            Consulta c(*con, QStringLiteral("SELECT * FROM confirma"));
            c.siguiente();
        }
        return esSana(*con) && instalacion::esEsquemaDelSistema(instalacion::esquemaDe(*con));
    } catch (const ErrorBase&) {
        return false;
    }
}

ResultadoBackUp generarBackUp(const QString& carpeta, const Avance& avance) {
    ResultadoBackUp r;
    const QString viva = Modulo::RutaDeBase(QStringLiteral("Db"));
    const QString destino = QDir(carpeta).filePath(QStringLiteral("Db.mdb"));
    // A backup into the application folder would be the live file itself.
    if (mismaCarpeta(carpeta, instalacion::carpetaAplicacion()) || mismoArchivo(viva, destino)) {
        r.carpetaDelPrograma = true;
        return r;
    }
    const auto avanzar = [&](int porcentaje) {
        if (avance) avance(porcentaje);
    };
    const QString compactado = instalacion::rutaEnAplicacion(QString::fromLatin1(kCompactado));
    bool compactadoPropio = false;
    avanzar(0);
    Modulo::CerrarBase();
    try {
        const QString clave = claveOFallo();
        // A db2.mdb left by an interrupted run goes only when the live
        // database opens; otherwise it may be the only copy.
        const bool hayResto = existe(compactado);
        std::unique_ptr<Conexion> origen;
        try {
            origen = abrirConAvance(viva, clave, avance);
        } catch (const ErrorBase&) {
            r.compactadoConservado = hayResto;
            throw;
        }
        eliminar(compactado);
        compactadoPropio = true;
        avanzar(5);
        compactar(*origen, compactado, clave);
        origen.reset();
        avanzar(50);
        // The one check: the compacted copy is what takes the live name.
        if (!esCopiaSana(compactado, clave, avance)) fallar(QStringLiteral("la copia compactada no es válida"));
        avanzar(70);
        QFile::setPermissions(compactado, QFile::permissions(viva));
        ponerEnLugar(compactado, viva);
        compactadoPropio = false;
        auto copia = copiarJuntoA(viva, destino, avance, 75, 100);
        ponerCopiaEnLugar(*copia, destino);
        avanzar(100);
        r.hecho = true;
    } catch (const ErrorBase&) {
    }
    if (compactadoPropio) QFile::remove(compactado);
    if (!volverALaBase()) r.hecho = false;
    return r;
}

bool restaurar(const QString& ruta, const Avance& avance) {
    const QString viva = Modulo::RutaDeBase(QStringLiteral("Db"));
    bool hecho = true;
    // Restoring the live file onto itself changes nothing.
    if (!mismoArchivo(ruta, viva)) {
        try {
            auto copia = copiarJuntoA(ruta, viva, avance, 0, 50);
            // The copy, not the chosen file, is what takes the live name:
            // it is checked as it is.
            if (!esBaseDelSistema(copia->fileName(), avance)) fallar(QStringLiteral("la copia no es válida"));
            if (avance) avance(90);
            copia->setPermissions(QFile::permissions(viva));
            Modulo::CerrarBase();
            ponerCopiaEnLugar(*copia, viva);
        } catch (const ErrorBase&) {
            hecho = false;
        }
    }
    if (!volverALaBase()) hecho = false;
    if (avance) avance(100);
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
