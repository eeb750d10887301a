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
#include <sqlite3.h>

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
// at every moment destino is either the old file or the new one. The
// folder itself is flushed apart (sincronizarCarpeta), so that a failure
// there is told as what it is.
void ponerEnLugar(const QString& nuevo, const QString& destino) {
    sincronizarArchivo(nuevo);
    borrarDiarios(destino);
    if (::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(destino).constData()) != 0)
        fallar(QStringLiteral("no se pudo reemplazar ") + destino);
}

// A copy of origen in a new file beside destino, flushed to disk; the file is
// removed when the object goes unless it was put in destino's place.
// The copy advances the bar from desde to hasta.
std::unique_ptr<QTemporaryFile> copiarJuntoA(const QString& origen, const QString& destino, const Avance& avance,
                                             int desde, int hasta) {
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

// A connection that keeps the window painted while it works.
std::unique_ptr<Conexion> abrirConAvance(const QString& ruta, const QString& clave, const Avance& avance,
                                         Acceso acceso = Acceso::Escritura) {
    auto con = Conexion::abrir(ruta, clave, acceso);
    if (avance) con->alAvanzar([avance] { avance(-1); });
    return con;
}

// The content of the open database written by the engine into a new file
// beside destino: one read of the source, so the copy is whole even while
// other programs write. The file goes with the object unless put in place.
std::unique_ptr<QTemporaryFile> copiaPorElMotor(Conexion& origen, const QString& destino, const QString& clave,
                                                const Avance& avance) {
    auto copia = std::make_unique<QTemporaryFile>(destino + QStringLiteral(".XXXXXX"));
    if (!copia->open()) fallar(QStringLiteral("no se pudo crear la copia junto a ") + destino);
    copia->close();
    abrirConAvance(copia->fileName(), clave, avance, Acceso::EscrituraExigida)->copiarDesde(origen);
    return copia;
}

// The file opens with the password and the engine finds it sound.
bool esSana(Conexion& con) { return con.valor(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"); }

enum class Revision { Sana, Reparada, Danada };

// A copy whose only fault is a damaged index gets its indexes built anew
// from the rows.
Revision revisarCopia(const QString& ruta, const QString& clave, const Avance& avance) {
    auto con = abrirConAvance(ruta, clave, avance);
    if (esSana(*con)) return Revision::Sana;
    con->ejecutar(QStringLiteral("REINDEX"));
    return esSana(*con) ? Revision::Reparada : Revision::Danada;
}

// The operation never closes the shared connection; a program that found it
// closed gets it back on the live file if it opens.
void conLaBaseAbierta() {
    Modulo::RsCompartido.clear();
    if (Modulo::BaseDatos) return;
    try {
        Modulo::AbrirBase(QStringLiteral("Db"));
    } catch (const ErrorBase&) {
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
    avanzar(0);
    try {
        const QString clave = claveOFallo();
        auto origen = abrirConAvance(viva, clave, avance, Acceso::EscrituraExigida);
        // The whole file is rewritten under the engine's exclusive lock, or,
        // when another program holds the file past the usual wait, not at all.
        origen->ejecutar(QStringLiteral("VACUUM"));
        avanzar(50);
        auto copia = copiaPorElMotor(*origen, destino, clave, avance);
        avanzar(75);
        // The one check: the copy is what takes the name in the folder.
        const Revision revision = revisarCopia(copia->fileName(), clave, avance);
        if (revision == Revision::Danada) fallar(QStringLiteral("la copia no es válida"));
        // The compaction carries the indexes over as they were: the live
        // file had the damage the copy's check found, and loses it the same
        // way. The backup does not hang on it: its copy is sound.
        if (revision == Revision::Reparada) {
            try {
                origen->ejecutar(QStringLiteral("REINDEX"));
            } catch (const ErrorBase&) {
            }
        }
        origen.reset();
        avanzar(90);
        ponerEnLugar(copia->fileName(), destino);
        copia->setAutoRemove(false);
        r.hecho = true;
        try {
            sincronizarCarpeta(destino);
        } catch (const ErrorBase&) {
            r.sinConfirmarEnDisco = true;
        }
        avanzar(100);
    } catch (const ErrorBase& e) {
        r.codigo = e.codigo();
    }
    conLaBaseAbierta();
    return r;
}

ResultadoRestauracion restaurar(const QString& ruta, const Avance& avance) {
    ResultadoRestauracion r;
    const QString viva = Modulo::RutaDeBase(QStringLiteral("Db"));
    // Restoring the live file onto itself changes nothing.
    if (mismoArchivo(ruta, viva)) {
        r.hecha = true;
    } else {
        try {
            const QString clave = claveOFallo();
            auto copia = copiarJuntoA(ruta, viva, avance, 0, 40);
            // The copy, not the chosen file, is what is written into the
            // live file: it is checked as it is.
            if (!esBaseDelSistema(copia->fileName(), avance)) fallar(QStringLiteral("la copia no es válida"));
            if (avance) avance(70);
            auto nueva = abrirConAvance(copia->fileName(), clave, avance, Acceso::EscrituraExigida);
            // Brought up to date here, so that the live file never holds the
            // restored rows in another text order or without an index.
            nueva->reindexarSiCambioElOrden();
            instalacion::completarIndices(*nueva);
            if (avance) avance(80);
            abrirConAvance(viva, clave, avance, Acceso::EscrituraExigida)->copiarDesde(*nueva);
            r.hecha = true;
        } catch (const ErrorBase& e) {
            r.codigo = e.codigo();
        }
    }
    conLaBaseAbierta();
    if (avance) avance(100);
    return r;
}

void BorrarRestos() {
    // A restore's copy is made beside the live file under its name and six
    // more letters (copiarJuntoA); the engine may have left its journal
    // beside it.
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
