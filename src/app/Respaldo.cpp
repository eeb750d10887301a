#include "app/Respaldo.h"

#include "common/Modulo.h"
#include "data/Archivos.h"
#include "data/Instalacion.h"
#include "data/Revision.h"
#include "data/Separaciones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace respaldo {
namespace {

[[noreturn]] void fallar(const QString& motivo, int codigo = 0) {
    throw ErrorBase(ErrorBase::Tipo::Otro, codigo, motivo);
}

using archivos::fallarPorErrno;
using archivos::sincronizar;
using archivos::sincronizarCarpeta;

// A read the disk failed is told as one, not as a write (a full disk).
[[noreturn]] void fallarAlLeer(int error, const QString& motivo) {
    const int codigo = codigoDeErrno(error);
    fallarPorErrno(error, motivo, codigo == SQLITE_IOERR ? SQLITE_IOERR_READ : codigo);
}

QString claveOFallo() {
    const auto clave = instalacion::claveBase();
    if (!clave) fallar(QStringLiteral("la instalación no tiene la clave de la base de datos"));
    return *clave;
}

QByteArray nativo(const QString& ruta) { return QFile::encodeName(ruta); }

// Two paths name one file (the same path, a link to it, or another letter
// case on a file system that ignores it).
bool mismoArchivo(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    if (::stat(nativo(a).constData(), &sa) != 0) return false;
    if (::stat(nativo(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool mismaCarpeta(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void eliminar(const QString& ruta) {
    if (::unlink(nativo(ruta).constData()) == 0 || errno == ENOENT) return;
    const int error = errno;
    fallarPorErrno(error, QStringLiteral("no se pudo borrar ") + ruta);
}

// A journal or WAL left beside a database would be played back into the
// file that takes the database's name, and corrupt it.
void borrarDiarios(const QString& base) {
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) eliminar(base + QLatin1String(sufijo));
}

// The name of the program's own copies: hidden, with the program's mark and
// a temporary suffix, so that no user's file (a dated copy such as
// Db.mdb.202611 or DB.MDB.COPIA1) is ever taken for one.
const QLatin1String kPrefijoTemporal(".morvane-Db.mdb.");
const QLatin1String kSufijoTemporal(".tmp");

void borrarRestosEn(const QString& carpeta) {
    // Leftovers of an operation killed half-way: a copy of the program's
    // own (Temporal, below) and the journal the engine may have left beside
    // it. Nothing else is touched.
    static const QRegularExpression resto(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(kPrefijoTemporal) + QStringLiteral("[A-Za-z0-9]{6}") +
        QRegularExpression::escape(kSufijoTemporal) + QStringLiteral("(-journal)?")));
    const QDir dir(carpeta);
    for (const QString& nombre : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (resto.match(nombre).hasMatch()) QFile::remove(dir.filePath(nombre));
}

// A new empty file beside destino, under the program's own temporary name
// (borrarRestosEn knows the leftovers of an operation killed half-way by
// it). It goes, with any journal the engine left beside it, with the
// object, unless it was put in destino's place.
class Temporal {
public:
    explicit Temporal(const QString& destino) {
        QByteArray plantilla = nativo(QFileInfo(destino).dir().filePath(kPrefijoTemporal + QStringLiteral("XXXXXX") +
                                                                         kSufijoTemporal));
        fd_ = ::mkstemps(plantilla.data(), static_cast<int>(kSufijoTemporal.size()));
        if (fd_ < 0) {
            const int error = errno;
            fallarPorErrno(error, QStringLiteral("no se pudo crear la copia junto a ") + destino);
        }
        ruta_ = QFile::decodeName(plantilla);
    }
    ~Temporal() {
        cerrar();
        if (conservado_) return;
        ::unlink(nativo(ruta_).constData());
        ::unlink(nativo(ruta_ + QStringLiteral("-journal")).constData());
    }
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;

    const QString& ruta() const { return ruta_; }
    int fd() const { return fd_; }
    void cerrar() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // The file flushed to disk takes the name destino in one step (same
    // folder): at every moment destino is either the old file or the new
    // one. The folder itself is flushed apart (sincronizarCarpeta), so that
    // a failure there is told as what it is.
    void ponerEnLugarDe(const QString& destino) {
        cerrar();
        sincronizar(ruta_, O_RDONLY);
        borrarDiarios(destino);
        if (::rename(nativo(ruta_).constData(), nativo(destino).constData()) != 0) {
            const int error = errno;
            fallarPorErrno(error, QStringLiteral("no se pudo reemplazar ") + destino);
        }
        conservado_ = true;
    }

private:
    QString ruta_;
    int fd_ = -1;
    bool conservado_ = false;
};

// A copy of origen, byte for byte, in a new file beside destino, flushed to
// disk. The copy advances the bar from desde to hasta.
std::unique_ptr<Temporal> copiarJuntoA(const QString& origen, const QString& destino, const Avance& avance, int desde,
                                       int hasta) {
    const int entrada = ::open(nativo(origen).constData(), O_RDONLY);
    if (entrada < 0) {
        const int error = errno;
        fallarAlLeer(error, QStringLiteral("no se pudo leer ") + origen);
    }
    const std::unique_ptr<int, void (*)(int*)> cierre(new int(entrada), [](int* fd) {
        ::close(*fd);
        delete fd;
    });
    struct stat info {};
    const qint64 total = ::fstat(entrada, &info) == 0 ? qMax<qint64>(1, info.st_size) : 1;
    auto copia = std::make_unique<Temporal>(destino);
    std::vector<char> bloque(1 << 20);
    qint64 copiado = 0;
    for (;;) {
        if (avance) avance(desde + static_cast<int>((hasta - desde) * qMin(copiado, total) / total));
        const ssize_t leido = ::read(entrada, bloque.data(), bloque.size());
        if (leido < 0 && errno == EINTR) continue;
        if (leido < 0) {
            const int error = errno;
            fallarAlLeer(error, QStringLiteral("no se pudo leer ") + origen);
        }
        if (leido == 0) break;
        for (ssize_t escrito = 0; escrito < leido;) {
            const ssize_t n = ::write(copia->fd(), bloque.data() + escrito, static_cast<size_t>(leido - escrito));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                const int error = errno;
                fallarPorErrno(error, QStringLiteral("no se pudo escribir la copia"));
            }
            escrito += n;
        }
        copiado += leido;
    }
    if (::fsync(copia->fd()) != 0) {
        const int error = errno;
        fallarPorErrno(error, QStringLiteral("no se pudo escribir la copia"));
    }
    copia->cerrar();
    return copia;
}

// A connection that keeps the window painted while it works.
std::unique_ptr<Conexion> abrirConAvance(const QString& ruta, const QString& clave, const Avance& avance,
                                         Acceso acceso = Acceso::Escritura) {
    auto con = Conexion::abrir(ruta, clave, acceso);
    if (avance) con->alAvanzar([avance] { avance(-1); });
    return con;
}

// The export runs its own statements inside one call of a function, whose
// failure comes back under a generic code with the engine's text of the
// real one: the code is read back from that text (and a file it could not
// open, from the system's error), so that a damaged page, a full disk or a
// disk error is told as what it is.
ErrorBase conSuCodigo(Conexion& con, const ErrorBase& e) {
    if ((e.codigo() & 0xFF) != SQLITE_ERROR) return e;
    const QString texto = QString::fromUtf8(e.what());
    for (const int codigo : {SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_FULL, SQLITE_IOERR, SQLITE_CANTOPEN, SQLITE_READONLY,
                             SQLITE_PERM, SQLITE_BUSY, SQLITE_LOCKED})
        if (texto.contains(QString::fromUtf8(sqlite3_errstr(codigo))))
            return ErrorBase(e.tipo(), codigoDeLaCausa(con.handle(), codigo, texto), texto);
    return e;
}

// The copy, a file of the program's own made a moment before in a folder
// that takes new files, attached to be written. The engine attaches it only
// for reading when its open for writing fails: that is the disk's failure
// (or the system's refusal), told by its cause, never a read-only file.
// Once more, then told.
void adjuntarCopia(Conexion& origen, const QString& ruta, const QString& clave) {
    for (int intento = 1;; ++intento) {
        try {
            origen.ejecutar(QStringLiteral("ATTACH ? AS copia KEY ?"), {ruta, clave});
        } catch (const ErrorBase& e) {
            throw conSuCodigo(origen, e);
        }
        if (sqlite3_db_readonly(origen.handle(), "copia") != 1) return;
        const int codigo = codigoDeLaAperturaSoloParaLeer(ruta);
        origen.ejecutar(QStringLiteral("DETACH copia"));
        if (intento > 1) fallar(QStringLiteral("no se pudo abrir para escribir ") + ruta, codigo);
    }
}

// The content of the open database, compacted, written by the engine into
// the empty file ruta, encrypted with the same key and with the same order
// stamp: one read of the source and one write of the copy, with nothing held
// in memory but the engine's page caches. The source is read in one read
// transaction, so the copy is whole even while other programs write, and
// another program's pending write keeps its own lock and its row. A damaged
// page met on the way is damage seen in the source, remembered as such.
void exportar(Conexion& origen, const QString& ruta, const QString& clave) {
    // The export picks the schema's statements with the engine's own LIKE,
    // which this connection had replaced with the program's patterns; and
    // whatever the engine sorts or journals on the side goes to files, not
    // to memory.
    origen.ejecutar(QStringLiteral("PRAGMA case_sensitive_like = 0"));
    origen.ejecutar(QStringLiteral("PRAGMA temp_store = FILE"));
    adjuntarCopia(origen, ruta, clave);
    try {
        origen.ejecutar(QStringLiteral("BEGIN"));
        const int sello = origen.valor(QStringLiteral("PRAGMA main.user_version")).toInt();
        origen.valor(QStringLiteral("SELECT sqlcipher_export('copia')"));
        origen.ejecutar(QStringLiteral("PRAGMA copia.user_version = %1").arg(sello));
        origen.ejecutar(QStringLiteral("COMMIT"));
        origen.ejecutar(QStringLiteral("DETACH copia"));
    } catch (const ErrorBase& e) {
        try {
            if (!sqlite3_get_autocommit(origen.handle())) origen.ejecutar(QStringLiteral("ROLLBACK"));
            origen.ejecutar(QStringLiteral("DETACH copia"));
        } catch (const ErrorBase&) {
        }
        const ErrorBase error = conSuCodigo(origen, e);
        if ((error.codigo() & 0xFF) == SQLITE_CORRUPT || (error.codigo() & 0xFF) == SQLITE_NOTADB)
            anotarDano(origen.ruta());
        throw error;
    }
}

enum class Revision { Sana, Reparada, Danada };

// Whole: sound, or only rows sharing a unique key, which the user mends.
bool entera(revision::Estado estado) {
    return estado == revision::Estado::Sana || estado == revision::Estado::ClavesRepetidas;
}

// A copy whose only fault is in its indexes (an index that does not hold
// its table's rows, or holds them out of order) gets its indexes built anew
// from the rows, which separates rows that share a unique key (told in
// separadas). Otherwise such rows are left as the live file holds them, and
// named in repetidas.
Revision revisarCopia(const QString& ruta, const QString& clave, const Avance& avance, ResultadoBackUp& r) {
    auto con = abrirConAvance(ruta, clave, avance);
    revision::Estado estado = revision::revisar(*con, true);
    if (estado == revision::Estado::Ajena || estado == revision::Estado::Danada) return Revision::Danada;
    const bool rehecha = !entera(estado);
    if (rehecha) estado = revision::rehacerIndices(*con, &r.separadas);
    if (!entera(estado)) return Revision::Danada;
    if (estado == revision::Estado::ClavesRepetidas) r.repetidas = revision::clavesRepetidas(*con);
    return rehecha ? Revision::Reparada : Revision::Sana;
}

// The whole check of a file offered to take the live one's place, on a
// connection that cannot write it. Faults only of its indexes are mended in
// the restore's own copy.
revision::Resultado revisarArchivo(const QString& ruta, const Avance& avance, Acceso acceso) {
    try {
        auto con = abrirConAvance(ruta, claveOFallo(), avance, acceso);
        {
            Consulta c(*con, QStringLiteral("SELECT * FROM confirma"));
            c.siguiente();
        }
        switch (revision::revisar(*con, true)) {
        case revision::Estado::Sana: return {revision::Causa::Sana};
        case revision::Estado::ClavesRepetidas: return {revision::Causa::Sana, 0, revision::clavesRepetidas(*con)};
        case revision::Estado::Ajena: return {revision::Causa::Ajena};
        case revision::Estado::Danada: return {revision::Causa::Danada};
        case revision::Estado::IndicesDesordenados:
        case revision::Estado::IndicesDistintos: return {revision::Causa::IndicesRehechos};
        }
        return {revision::Causa::Danada};
    } catch (const ErrorBase& e) {
        if (e.tipo() == ErrorBase::Tipo::TablaFaltante) return {revision::Causa::Ajena};
        return revision::causaDe(e);
    }
}

// The live file's indexes, against its rows and in their order, rebuilt
// when they are not (or when its copy needed it). What could not be done is
// told in r by the engine's code of why: the check (vivaSinRevisar) or the
// rebuild (vivaSinReparar). Its rows that share a unique key are separated
// as the copy's are (the same rows, in the same order of rows): told in
// r.separadas.
void repararViva(const QString& viva, const QString& clave, const Avance& avance, bool copiaReparada,
                 ResultadoBackUp& r) {
    bool aRehacer = copiaReparada;
    try {
        auto enUso = abrirConAvance(viva, clave, avance);
        if (!aRehacer && entera(revision::revisarIndices(*enUso))) return;
        aRehacer = true;
        std::vector<revision::ClaveSeparada> enLaViva;
        // Written down before they are committed: whatever fails or dies
        // after, the user reads them.
        separaciones::Anotador anotador;
        if (!entera(revision::rehacerIndices(*enUso, &enLaViva, &anotador))) r.vivaSinReparar = SQLITE_CORRUPT;
        if (!enLaViva.empty()) r.separadas = std::move(enLaViva);
    } catch (const ErrorBase& e) {
        (aRehacer ? r.vivaSinReparar : r.vivaSinRevisar) = e.codigo() != 0 ? e.codigo() : SQLITE_ERROR;
    }
}

// The operation never closes the shared connection; a program that found it
// closed gets it back on the live file, able to write, or the next action
// opens it again.
void conLaBaseAbierta() {
    Modulo::RsCompartido.clear();
    if (Modulo::BaseDatos) return;
    try {
        Modulo::VolverADb();
    } catch (const ErrorBase&) {
    }
}

}  // namespace

revision::Resultado revisarEleccion(const QString& ruta, const Avance& avance) {
    return revisarArchivo(ruta, avance, Acceso::SoloLectura);
}

bool esBaseDelSistema(const QString& ruta, const Avance& avance) { return revisarEleccion(ruta, avance).utilizable(); }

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
        borrarRestosEn(carpeta);
        Temporal copia(destino);
        copia.cerrar();
        // The live file is only read: it is backed up as it is, whoever
        // else writes it, and stays as it was. Its connection (and its page
        // cache) goes before the copy is checked with a cache of its own.
        exportar(*abrirConAvance(viva, clave, avance), copia.ruta(), clave);
        avanzar(60);
        // The one check: the copy is what takes the name in the folder.
        const Revision copiaRevisada = revisarCopia(copia.ruta(), clave, avance, r);
        if (copiaRevisada == Revision::Danada) {
            // The copy holds what the live file holds: the next start checks
            // the live file whole.
            anotarDano(viva);
            fallar(QStringLiteral("la copia no es válida"), SQLITE_CORRUPT);
        }
        // The live file is rebuilt the same way when it has the damage the
        // copy's check found, or when its own indexes do not hold its rows
        // in their order (the export reads its tables, not its indexes, so
        // the copy does not show it). The backup does not hang on it: its
        // copy is sound. What could not be mended (a lock held throughout,
        // a full disk, a damaged page) is told, and remembered as damage:
        // the run does not vouch for the live file, and the next start
        // checks it whole.
        repararViva(viva, clave, avance, copiaRevisada == Revision::Reparada, r);
        // The live file's rebuild separated the rows its copy still holds
        // under one key: the copy's (the same rows, in the same order) are
        // separated the same way, so that the backup holds the farm's codes.
        if (!r.separadas.empty() && !r.repetidas.empty()) {
            if (revision::rehacerIndices(*abrirConAvance(copia.ruta(), clave, avance)) != revision::Estado::Sana)
                fallar(QStringLiteral("la copia no es válida"), SQLITE_CORRUPT);
            r.repetidas.clear();
        }
        // Rows the live file still holds under one key are separated by the
        // next start's whole check, which the run's close mark would skip.
        if (r.vivaSinReparar != 0 || r.vivaSinRevisar != 0 || !r.repetidas.empty()) anotarDano(viva);
        avanzar(90);
        copia.ponerEnLugarDe(destino);
        r.hecho = true;
        try {
            sincronizarCarpeta(destino);
        } catch (const ErrorBase& e) {
            r.sinConfirmarEnDisco = true;
            r.codigo = e.codigo();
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
            // The chosen file is only read, and never without the journal
            // an interrupted save left beside it: that is refused here.
            Conexion::abrir(ruta, clave, Acceso::SoloLectura);
            auto copia = copiarJuntoA(ruta, viva, avance, 0, 40);
            // The copy, not the chosen file, is what is written into the
            // live file: it is checked as it is.
            const revision::Resultado revisada = revisarArchivo(copia->ruta(), avance, Acceso::SoloLectura);
            if (revisada.causa == revision::Causa::NoSeLeyo)
                fallar(QStringLiteral("la copia no se pudo revisar"), revisada.codigo);
            if (!revisada.utilizable()) fallar(QStringLiteral("la copia no es válida"), SQLITE_CORRUPT);
            if (avance) avance(70);
            auto nueva = abrirConAvance(copia->ruta(), clave, avance, Acceso::EscrituraExigida);
            // Brought up to date here, so that the live file never holds the
            // restored rows in another text order, out of order or without
            // an index: indexes that do not hold their rows, or not in
            // today's order, are all rebuilt from the rows, as the start
            // does.
            // Rows that share a unique key are separated by that rebuild.
            const bool rehacer = revisada.causa == revision::Causa::IndicesRehechos || !revisada.repetidas.empty() ||
                                 !nueva->tieneElOrdenDeHoy();
            instalacion::completarIndices(*nueva);
            if (rehacer && revision::rehacerIndices(*nueva, &r.separadas) != revision::Estado::Sana)
                fallar(QStringLiteral("la copia no es válida"), SQLITE_CORRUPT);
            if (avance) avance(80);
            // The backup's separations, written down before the live file
            // takes them: whatever fails or dies after, the user reads them.
            separaciones::Anotador anotador;
            if (!r.separadas.empty()) anotador.anotar(r.separadas);
            try {
                abrirConAvance(viva, clave, avance, Acceso::EscrituraExigida)->copiarDesde(*nueva);
            } catch (const ErrorBase&) {
                anotador.olvidar();
                throw;
            }
            r.hecha = true;
        } catch (const ErrorBase& e) {
            r.codigo = e.codigo();
        }
    }
    conLaBaseAbierta();
    if (avance) avance(100);
    return r;
}

void BorrarRestos() { borrarRestosEn(instalacion::carpetaAplicacion()); }

QString rutaDeCarpeta(const QString& carpeta) {
    // cleanPath drops a trailing separator, except the root's.
    return QDir::toNativeSeparators(QDir::cleanPath(carpeta));
}

}  // namespace respaldo
