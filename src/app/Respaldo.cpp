#include "app/Respaldo.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace respaldo {
namespace {

[[noreturn]] void fallar(const QString& motivo, int codigo = 0) {
    throw ErrorBase(ErrorBase::Tipo::Otro, codigo, motivo);
}

// A failure of the file system told as the engine's failure of the same kind,
// so that the user reads the same reason (a full disk, a folder that cannot
// be written...).
int codigoDeErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return SQLITE_FULL;
    case EROFS:
        return SQLITE_READONLY;
    case EACCES:
    case EPERM:
        return SQLITE_PERM;
    default:
        return SQLITE_IOERR;
    }
}

// The caller reads errno at once, before anything else can change it.
[[noreturn]] void fallarPorErrno(int error, const QString& motivo) {
    fallar(motivo + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)), codigoDeErrno(error));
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

void sincronizar(const QString& ruta, int banderas) {
    const int fd = ::open(nativo(ruta).constData(), banderas);
    if (fd < 0) {
        const int error = errno;
        fallarPorErrno(error, QStringLiteral("no se pudo abrir ") + ruta);
    }
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0) fallarPorErrno(error, QStringLiteral("no se pudo llevar al disco ") + ruta);
}

void sincronizarCarpeta(const QString& ruta) { sincronizar(QFileInfo(ruta).absolutePath(), O_RDONLY | O_DIRECTORY); }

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

void borrarRestosEn(const QString& carpeta) {
    // Leftovers of an operation killed half-way. A copy is made beside its
    // destination under its name and six more letters and digits (Temporal,
    // below); the engine may have left its journal beside it.
    static const QRegularExpression resto(QStringLiteral("^db\\.mdb\\.[A-Za-z0-9]{6}(-journal)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QDir dir(carpeta);
    for (const QString& nombre : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (resto.match(nombre).hasMatch()) QFile::remove(dir.filePath(nombre));
}

// A new empty file beside destino, named as destino and six more letters
// and digits: the name the leftovers of an operation killed half-way are
// known by (borrarRestosEn). It goes, with any journal the engine left
// beside it, with the object, unless it was put in destino's place.
class Temporal {
public:
    explicit Temporal(const QString& destino) {
        QByteArray plantilla = nativo(destino + QStringLiteral(".XXXXXX"));
        fd_ = ::mkstemp(plantilla.data());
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
        fallarPorErrno(error, QStringLiteral("no se pudo leer ") + origen);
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
            fallarPorErrno(error, QStringLiteral("no se pudo leer ") + origen);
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

// The content of the open database, compacted, written by the engine into
// the empty file ruta, encrypted with the same key and with the same order
// stamp: one read of the source and one write of the copy, with nothing held
// in memory but the engine's page caches. The source is read in one read
// transaction, so the copy is whole even while other programs write, and
// another program's pending write keeps its own lock and its row.
void exportar(Conexion& origen, const QString& ruta, const QString& clave) {
    // The export picks the schema's statements with the engine's own LIKE,
    // which this connection had replaced with the program's patterns; and
    // whatever the engine sorts or journals on the side goes to files, not
    // to memory.
    origen.ejecutar(QStringLiteral("PRAGMA case_sensitive_like = 0"));
    origen.ejecutar(QStringLiteral("PRAGMA temp_store = FILE"));
    origen.ejecutar(QStringLiteral("ATTACH ? AS copia KEY ?"), {ruta, clave});
    try {
        origen.ejecutar(QStringLiteral("BEGIN"));
        const int sello = origen.valor(QStringLiteral("PRAGMA main.user_version")).toInt();
        origen.valor(QStringLiteral("SELECT sqlcipher_export('copia')"));
        origen.ejecutar(QStringLiteral("PRAGMA copia.user_version = %1").arg(sello));
        origen.ejecutar(QStringLiteral("COMMIT"));
        origen.ejecutar(QStringLiteral("DETACH copia"));
    } catch (const ErrorBase&) {
        try {
            if (!sqlite3_get_autocommit(origen.handle())) origen.ejecutar(QStringLiteral("ROLLBACK"));
            origen.ejecutar(QStringLiteral("DETACH copia"));
        } catch (const ErrorBase&) {
        }
        throw;
    }
}

// An order-free fingerprint of rows: the sum, modulo 2^64, of a hash of each
// row's values (their type and bytes). Two scans that return the same rows
// in any order give the same sum.
struct Huella {
    quint64 suma = 0;
    qint64 filas = 0;
};

void sumarHuella(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* h = static_cast<Huella*>(sqlite3_aggregate_context(ctx, sizeof(Huella)));
    if (!h) return;
    quint64 fila = 1469598103934665603ULL;  // FNV-1a over every value
    const auto mezclar = [&fila](const unsigned char* p, int n) {
        for (int i = 0; i < n; ++i) fila = (fila ^ p[i]) * 1099511628211ULL;
    };
    for (int i = 0; i < argc; ++i) {
        const unsigned char tipo = static_cast<unsigned char>(sqlite3_value_type(argv[i]));
        mezclar(&tipo, 1);
        if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(argv[i]);
            const sqlite3_int64 e = sqlite3_value_int64(argv[i]);
            mezclar(reinterpret_cast<const unsigned char*>(tipo == SQLITE_INTEGER ? static_cast<const void*>(&e)
                                                                                   : static_cast<const void*>(&d)),
                    8);
        } else if (tipo != SQLITE_NULL) {
            mezclar(static_cast<const unsigned char*>(sqlite3_value_blob(argv[i])), sqlite3_value_bytes(argv[i]));
        }
    }
    // A final mix, so that sums of nearby hashes do not cancel.
    fila ^= fila >> 33;
    fila *= 0xff51afd7ed558ccdULL;
    fila ^= fila >> 33;
    h->suma += fila;
    h->filas += 1;
}

void darHuella(sqlite3_context* ctx) {
    auto* h = static_cast<Huella*>(sqlite3_aggregate_context(ctx, 0));
    const QByteArray t = h ? QByteArray::number(h->suma) + ':' + QByteArray::number(h->filas) : QByteArray("0:0");
    sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// Every index holds exactly its table's rows: each index is read once in its
// own order and each table once, whatever the size of the file, where the
// engine's full check looks every row up in every index at random and slows
// down far faster than the file grows once its indexes outgrow the cache.
bool indicesCoinciden(Conexion& con) {
    if (sqlite3_create_function(con.handle(), "huella", -1, SQLITE_UTF8, nullptr, nullptr, sumarHuella, darHuella) !=
        SQLITE_OK)
        con.fallar(sqlite3_errcode(con.handle()));
    QStringList tablas;
    {
        Consulta c(con, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (c.siguiente()) tablas << c.texto(0);
    }
    for (const QString& tabla : tablas) {
        QStringList indices;
        {
            Consulta c(con, QStringLiteral("PRAGMA index_list(%1)").arg(nombreEnSql(tabla)));
            while (c.siguiente()) indices << c.texto(QStringLiteral("name"));
        }
        if (indices.isEmpty()) continue;
        // Each index as a list of its key columns and the order that walks it.
        QStringList huellas, lecturas;
        for (const QString& indice : indices) {
            QStringList columnas, alias, orden;
            Consulta c(con, QStringLiteral("PRAGMA index_xinfo(%1)").arg(nombreEnSql(indice)));
            while (c.siguiente()) {
                if (c.entero(QStringLiteral("key")) == 0) continue;
                const QString columna = nombreEnSql(c.texto(QStringLiteral("name")));
                columnas << columna;
                alias << QStringLiteral("k%1").arg(alias.size());
                orden << columna + QStringLiteral(" COLLATE ") + nombreEnSql(c.texto(QStringLiteral("coll"))) +
                             (c.entero(QStringLiteral("desc")) ? QStringLiteral(" DESC") : QString());
            }
            huellas << QStringLiteral("huella(%1, rowid)").arg(columnas.join(QLatin1Char(',')));
            // Walking the index in its own order is what makes the engine
            // read it rather than the table.
            QStringList seleccion;
            for (int i = 0; i < columnas.size(); ++i) seleccion << columnas[i] + QStringLiteral(" AS ") + alias[i];
            lecturas << QStringLiteral("SELECT huella(%1, r) FROM (SELECT %2, rowid AS r FROM %3 INDEXED BY %4 ORDER BY %5)")
                            .arg(alias.join(QLatin1Char(',')), seleccion.join(QLatin1Char(',')), nombreEnSql(tabla),
                                 nombreEnSql(indice), orden.join(QLatin1Char(',')));
        }
        // The table, read once, fingerprinted as each of its indexes sees it.
        std::vector<QString> esperadas;
        {
            Consulta c(con, QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(huellas.join(QLatin1Char(',')), nombreEnSql(tabla)));
            if (!c.siguiente()) return false;
            for (int i = 0; i < indices.size(); ++i) esperadas.push_back(c.texto(i));
        }
        for (int i = 0; i < indices.size(); ++i)
            if (con.valor(lecturas[i]).toString() != esperadas[static_cast<size_t>(i)]) return false;
    }
    return true;
}

// The file opens with the password and the engine finds it sound: every
// page read and checked once, and every index holding its table's rows.
bool esSana(Conexion& con) {
    return con.valor(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok") && indicesCoinciden(con);
}

bool ordenDeHoy(Conexion& con) {
    return con.valor(QStringLiteral("PRAGMA user_version")).toInt() == texto::kVersionOrden;
}

// A file that records another text order (a backup made before the order
// changed) holds its indexes in that order, which today's comparison would
// take for damage: its pages and rows are checked, and its indexes once they
// are rebuilt (restaurar).
bool esSanaEnSuOrden(Conexion& con) {
    if (ordenDeHoy(con)) return esSana(con);
    return con.valor(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
}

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

bool esBaseDelSistema(const QString& ruta, const Avance& avance) {
    try {
        auto con = abrirConAvance(ruta, claveOFallo(), avance);
        {
            Consulta c(*con, QStringLiteral("SELECT * FROM confirma"));
            c.siguiente();
        }
        return esSanaEnSuOrden(*con) && instalacion::esEsquemaDelSistema(instalacion::esquemaDe(*con));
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
        borrarRestosEn(carpeta);
        Temporal copia(destino);
        copia.cerrar();
        // The live file is only read: it is backed up as it is, whoever
        // else writes it, and stays as it was. Its connection (and its page
        // cache) goes before the copy is checked with a cache of its own.
        exportar(*abrirConAvance(viva, clave, avance), copia.ruta(), clave);
        avanzar(60);
        // The one check: the copy is what takes the name in the folder.
        const Revision revision = revisarCopia(copia.ruta(), clave, avance);
        if (revision == Revision::Danada) {
            // The copy holds what the live file holds: the next start checks
            // the live file whole.
            anotarDano(viva);
            fallar(QStringLiteral("la copia no es válida"), SQLITE_CORRUPT);
        }
        // The export carries the indexes over as they were: the live file
        // has the damage the copy's check found, and loses it the same way.
        // The backup does not hang on it: its copy is sound.
        if (revision == Revision::Reparada) {
            try {
                abrirConAvance(viva, clave, avance, Acceso::EscrituraExigida)->ejecutar(QStringLiteral("REINDEX"));
            } catch (const ErrorBase&) {
            }
        }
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
            auto copia = copiarJuntoA(ruta, viva, avance, 0, 40);
            // The copy, not the chosen file, is what is written into the
            // live file: it is checked as it is.
            if (!esBaseDelSistema(copia->ruta(), avance)) fallar(QStringLiteral("la copia no es válida"), SQLITE_CORRUPT);
            if (avance) avance(70);
            auto nueva = abrirConAvance(copia->ruta(), clave, avance, Acceso::EscrituraExigida);
            // Brought up to date here, so that the live file never holds the
            // restored rows in another text order or without an index.
            const bool otroOrden = !ordenDeHoy(*nueva);
            nueva->reindexarSiCambioElOrden();
            instalacion::completarIndices(*nueva);
            if (otroOrden && !esSana(*nueva)) fallar(QStringLiteral("la copia no es válida"), SQLITE_CORRUPT);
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

void BorrarRestos() { borrarRestosEn(instalacion::carpetaAplicacion()); }

QString rutaDeCarpeta(const QString& carpeta) {
    // cleanPath drops a trailing separator, except the root's.
    return QDir::toNativeSeparators(QDir::cleanPath(carpeta));
}

}  // namespace respaldo
