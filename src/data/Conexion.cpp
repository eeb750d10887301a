#include "data/Conexion.h"

#include "data/Texto.h"
#include "data/Valores.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QSet>
#include <QThread>
#include <mutex>
#include <algorithm>
#include <sqlite3.h>
#include <string>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace {

ErrorBase::Tipo tipoDe(int codigo, const QString& mensaje) {
    switch (codigo & 0xFF) {
    case SQLITE_CONSTRAINT:
        if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY ||
            mensaje.contains(QLatin1String("UNIQUE")))
            return ErrorBase::Tipo::ClaveDuplicada;
        return ErrorBase::Tipo::Otro;
    case SQLITE_NOTADB:
        return ErrorBase::Tipo::NoEsBase;
    case SQLITE_CANTOPEN:
        return ErrorBase::Tipo::ArchivoFaltante;
    default:
        if (mensaje.contains(QLatin1String("no such table"))) return ErrorBase::Tipo::TablaFaltante;
        return ErrorBase::Tipo::Otro;
    }
}

FalloDelAlmacen ultimoFallo;
// 64 MB of pages (a negative size counts kibibytes).
constexpr const char* kTamanoCache = "PRAGMA cache_size = -65536";
int esperaPorBloqueo = 5000;

// The files, by absolute path, that some connection met damaged.
// Damage is noted by whichever thread meets it.
std::mutex& mutexDanados() {
    static std::mutex m;
    return m;
}

QSet<QString>& archivosDanados() {
    static QSet<QString> r;
    return r;
}

void anotarDanoSiLoEs(int codigo, const QString& ruta) {
    if ((codigo & 0xFF) == SQLITE_CORRUPT || (codigo & 0xFF) == SQLITE_NOTADB) anotarDano(ruta);
}

// A check that runs on a thread of its own (the start's) tells what it met
// to its caller; only what the program's own thread meets is kept for the
// program to tell, which it reads between events.
bool enElHiloDelPrograma() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void anotarFallo(int codigo, const QString& detalle) {
    if (!esFalloDelAlmacen(codigo) || !enElHiloDelPrograma()) return;
    ultimoFallo.numero += 1;
    ultimoFallo.codigo = codigo;
    ultimoFallo.detalle = detalle;
}

int colacionEs(void*, int la, const void* a, int lb, const void* b) {
    return texto::comparar({static_cast<const char*>(a), static_cast<size_t>(la)},
                           {static_cast<const char*>(b), static_cast<size_t>(lb)});
}

std::string_view vista(sqlite3_value* v) {
    return {reinterpret_cast<const char*>(sqlite3_value_text(v)), static_cast<size_t>(sqlite3_value_bytes(v))};
}

// like(pattern, value): "value LIKE pattern" follows the users' pattern syntax.
void funcionComo(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A number is matched as the farmer types it, with a decimal comma.
    const bool real = sqlite3_value_type(argv[1]) == SQLITE_FLOAT;
    std::string valor(vista(argv[1]));
    if (real) std::replace(valor.begin(), valor.end(), '.', ',');
    // The pattern is read once a statement, not once a row.
    auto* patron = static_cast<texto::Patron*>(sqlite3_get_auxdata(ctx, 0));
    if (patron) {
        sqlite3_result_int(ctx, patron->coincide(valor) ? 1 : 0);
        return;
    }
    patron = new texto::Patron(vista(argv[0]));
    sqlite3_result_int(ctx, patron->coincide(valor) ? 1 : 0);
    sqlite3_set_auxdata(ctx, 0, patron, [](void* p) { delete static_cast<texto::Patron*>(p); });
}

// Every index on a text column holds its keys in the collation's order. A
// file that records another order (or none: files made before it was
// recorded) has its indexes rebuilt once, in one transaction, and records the
// current one. A read-only file is left as it is.
void reindexar(Conexion& con) {
    if (sqlite3_db_readonly(con.handle(), "main") == 1) return;
    if (con.tieneElOrdenDeHoy()) return;
    const QByteArray sql =
        QStringLiteral("BEGIN IMMEDIATE; REINDEX; PRAGMA user_version = %1; COMMIT;").arg(texto::kVersionOrden).toUtf8();
    const int rc = sqlite3_exec(con.handle(), sql.constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    const int extendido = sqlite3_extended_errcode(con.handle());
    const QString mensaje = QString::fromUtf8(sqlite3_errmsg(con.handle()));
    if (!sqlite3_get_autocommit(con.handle())) sqlite3_exec(con.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw ErrorBase(tipoDe(extendido, mensaje), extendido, mensaje);
}

void enlazar(Conexion& con, sqlite3_stmt* stmt, const Parametros& parametros) {
    int i = 1;
    for (const QVariant& v : parametros) {
        int rc;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(stmt, i);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                rc = sqlite3_bind_int64(stmt, i, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i, v.toDouble());
                break;
            case QMetaType::QDate: {
                // iso refuses a date the file cannot hold.
                const QByteArray t = valores::iso(v.toDate()).toUtf8();
                rc = sqlite3_bind_text(stmt, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray t = v.toByteArray();
                rc = sqlite3_bind_blob(stmt, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) con.fallar(rc, QStringLiteral("parámetro %1").arg(i));
        ++i;
    }
}

}  // namespace

ErrorBase::ErrorBase(Tipo tipo, int codigo, const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), tipo_(tipo), codigo_(codigo) {}

QString nombreEnSql(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

const FalloDelAlmacen& ultimoFalloDelAlmacen() { return ultimoFallo; }

void anotarDano(const QString& ruta) {
    const std::lock_guard<std::mutex> cerrado(mutexDanados());
    archivosDanados().insert(QFileInfo(ruta).absoluteFilePath());
}

bool seVioDano(const QString& ruta) {
    const std::lock_guard<std::mutex> cerrado(mutexDanados());
    return archivosDanados().contains(QFileInfo(ruta).absoluteFilePath());
}

bool esFalloDelAlmacen(int codigo) {
    switch (codigo & 0xFF) {
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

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

int codigoDeLaCausa(sqlite3* db, int codigo, const QString& texto, bool alAbrirla) {
    if ((codigo & 0xFF) == SQLITE_CANTOPEN && db) {
        const int error = sqlite3_system_errno(db);
        if (error == EIO || error == ENOSPC || error == EDQUOT || error == EFBIG) return codigoDeErrno(error);
        // A file the engine makes beside a database it holds open (its
        // journal, a file it attaches) that the system refuses to let it
        // make: the right to write is what is missing. The database's own
        // open refused so is a file that cannot be read, and stays so.
        if (!alAbrirla && (error == EACCES || error == EPERM || error == EROFS)) return codigoDeErrno(error);
    }
    if ((codigo & 0xFF) == SQLITE_ERROR && texto.contains(QLatin1String("malformed database schema")))
        return SQLITE_CORRUPT;
    return codigo;
}

namespace {

// The engine's code of a page the page check's answer says it could not
// get, when the cause was not the page's content; 0 otherwise.
// (After the first such page the engine may tell the others it skipped
// with a generic error: the first disk error found is the cause.) A page of
// a chain (a long value's, the free list's) it could not get is told
// without a code: a damaged one is read and told by what it holds, so only
// the disk fails it thus, and it is the disk's failure to read.
int falloDeLecturaEn(std::string_view respuesta) {
    constexpr std::string_view kSinPagina = "unable to get the page. error code=";
    const size_t sinPaginaDeCadena = respuesta.find("failed to get page ");
    for (size_t en = respuesta.find(kSinPagina); en < sinPaginaDeCadena && en != std::string_view::npos;
         en = respuesta.find(kSinPagina, en + 1)) {
        const int codigo = std::atoi(std::string(respuesta.substr(en + kSinPagina.size(), 12)).c_str());
        switch (codigo & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:
            continue;
        default:
            return codigo;
        }
    }
    return sinPaginaDeCadena == std::string_view::npos ? 0 : SQLITE_IOERR_READ;
}

}  // namespace

RevisionDePaginas revisarPaginas(sqlite3* db, bool entera) {
    RevisionDePaginas r;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, entera ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1, &s, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(s);
        if (rc != SQLITE_ROW) break;
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const std::string_view linea = t ? t : "";
        if (linea == "ok") continue;
        r.sanas = false;
        if (!r.fallo) r.fallo = falloDeLecturaEn(linea);
    }
    // The statement's own end comes after the page it could not read, and
    // may be only what followed from it: that page is the cause.
    if (rc != SQLITE_DONE && !r.fallo) r.fallo = sqlite3_extended_errcode(db);
    sqlite3_finalize(s);
    return r;
}

QString motivoDelFallo(int codigo) {
    // Only a file opened to be read alone meets it: one the user chose.
    if (codigo == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("JUNTO AL ARCHIVO ELEGIDO HAY UN Db.mdb-journal, QUE DEJA UN GUARDADO INTERRUMPIDO: EL "
                              "ARCHIVO NO SE TOCO. ELIJA UNA COPIA QUE NO TENGA ESE ARCHIVO A SU LADO");
    // A full disk fails writes, never a read.
    if (codigo == SQLITE_IOERR_READ || codigo == SQLITE_IOERR_SHORT_READ)
        return QStringLiteral("EL DISCO DIO UN ERROR AL LEER");
    switch (codigo & 0xFF) {
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return QStringLiteral("EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA");
    case SQLITE_FULL:
        return QStringLiteral("EL DISCO ESTA LLENO");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS");
    case SQLITE_IOERR:
        return QStringLiteral("NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        // The next start checks the whole file and says how to put the
        // backup's copy in its place.
        return QStringLiteral("LA BASE DE DATOS ESTA DAÑADA: CIERRE EL PROGRAMA Y RESTAURE SU ULTIMO BACKUP");
    default:
        return QStringLiteral("ERROR DE LA BASE DE DATOS");
    }
}

// ---- Consulta ----

Consulta::Consulta(Conexion& con, const QString& sql, const Parametros& parametros) : con_(&con) {
    if (!con.handle())
        throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_MISUSE, con.ruta() + QStringLiteral(": la base de datos quedó cerrada"));
    con.exigirTransaccionViva();
    const QByteArray texto = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(con.handle(), texto.constData(), static_cast<int>(texto.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) con.fallar(rc, sql);
    try {
        enlazar(con, stmt_, parametros);
    } catch (...) {
        sqlite3_finalize(stmt_);
        throw;
    }
}

Consulta::Consulta(Consulta&& otra) noexcept : con_(otra.con_), stmt_(otra.stmt_) { otra.stmt_ = nullptr; }

Consulta::~Consulta() { sqlite3_finalize(stmt_); }

bool Consulta::siguiente() {
    con_->exigirTransaccionViva();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    con_->fallar(rc);
}

int Consulta::columnas() const { return sqlite3_column_count(stmt_); }

QString Consulta::nombreColumna(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

int Consulta::indice(const QString& nombre) const {
    for (int i = 0, n = columnas(); i < n; ++i)
        if (nombreColumna(i).compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Consulta::indiceOError(const QString& nombre) const {
    const int i = indice(nombre);
    if (i < 0) throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_ERROR, QStringLiteral("no hay columna ") + nombre);
    return i;
}

QVariant Consulta::valor(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return QVariant(texto(i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default:
        return {};
    }
}

QVariant Consulta::valor(const QString& nombre) const { return valor(indiceOError(nombre)); }

QString Consulta::texto(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    if (!p) return {};
    const auto tipo = sqlite3_column_type(stmt_, i);
    if (tipo == SQLITE_FLOAT) return QString::number(sqlite3_column_double(stmt_, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i));
}

qint64 Consulta::entero(int i) const { return sqlite3_column_int64(stmt_, i); }

double Consulta::real(int i) const { return sqlite3_column_double(stmt_, i); }

bool Consulta::esNulo(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

QByteArrayView Consulta::utf8(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, i)) : QByteArrayView();
}

int Consulta::tipoSql(int i) const { return sqlite3_column_type(stmt_, i); }

// ---- Registro ----

Registro::Registro(QString tabla, QStringList columnas, std::vector<QVariant> valores, qint64 rowid)
    : tabla_(std::move(tabla)), columnas_(std::move(columnas)), valores_(std::move(valores)), rowid_(rowid) {}

int Registro::indice(const QString& nombre) const {
    for (int i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_ERROR, QStringLiteral("no hay columna ") + nombre);
}

QVariant& Registro::operator[](const QString& nombre) { return valores_.at(static_cast<size_t>(indice(nombre))); }

const QVariant& Registro::operator[](const QString& nombre) const {
    return valores_.at(static_cast<size_t>(indice(nombre)));
}

// ---- Conexion ----

Conexion::Conexion(sqlite3* db, QString ruta, std::optional<QByteArray> clave, int flags)
    : db_(db),
      ruta_(std::move(ruta)),
      clave_(std::move(clave)),
      flags_(flags),
      escribia_(sqlite3_db_readonly(db, "main") == 0) {}

Conexion::~Conexion() {
    sqlite3_close_v2(db_);
    if (clave_) clave_->fill('\0');
}

void Conexion::alAvanzar(std::function<void()> aviso) {
    avance_ = std::move(aviso);
    if (!db_) return;
    if (!avance_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        db_, 20000,
        [](void* yo) {
            static_cast<Conexion*>(yo)->avance_();
            return 0;
        },
        this);
}

void Conexion::fijarEsperaPorBloqueo(int milisegundos) { esperaPorBloqueo = milisegundos; }

namespace {

// When the engine cannot create a file (a journal, a new database) it tries
// the same file once more, only for reading; that open finds no file
// (ENOENT), and the system's error the engine keeps is that one, whatever
// refused the create (a full disk, a disk error). The engine's open goes
// through this one, which gives that second failure the create's own error,
// so that a failed create is told by its cause, never as a permission.
using AperturaDelSistema = int (*)(const char*, int, int);
AperturaDelSistema aperturaDelMotor = nullptr;

struct CreacionFallida {
    std::string ruta;
    int error = 0;
};
// The open just before this one on the same thread, when it failed to create.
thread_local CreacionFallida creacionFallida;
// The last open for writing on this thread that failed (after which the
// engine opens the file only for reading, keeping no trace of why).
thread_local CreacionFallida aperturaParaEscribirFallida;

int abrirConLaCausaDeLaCreacion(const char* ruta, int banderas, int modo) {
    const CreacionFallida anterior = std::exchange(creacionFallida, {});
    const bool paraEscribir = (banderas & O_ACCMODE) != O_RDONLY;
    const int fd = aperturaDelMotor(ruta, banderas, modo);
    if (fd >= 0) {
        if (paraEscribir && aperturaParaEscribirFallida.ruta == ruta) aperturaParaEscribirFallida = {};
        return fd;
    }
    int error = errno;
    if (paraEscribir) aperturaParaEscribirFallida = {ruta, error};
    if (banderas & O_CREAT)
        creacionFallida = {ruta, error};
    else if (error == ENOENT && anterior.error != 0 && anterior.ruta == ruta)
        error = anterior.error;
    errno = error;
    return -1;
}

// Once, before the first file is opened.
void tomarLaAperturaDelMotor() {
    static std::once_flag una;
    std::call_once(una, [] {
        sqlite3_vfs* capa = sqlite3_vfs_find("unix");
        if (!capa || capa->iVersion < 3 || !capa->xGetSystemCall || !capa->xSetSystemCall) return;
        aperturaDelMotor = reinterpret_cast<AperturaDelSistema>(capa->xGetSystemCall(capa, "open"));
        if (aperturaDelMotor)
            capa->xSetSystemCall(capa, "open", reinterpret_cast<sqlite3_syscall_ptr>(abrirConLaCausaDeLaCreacion));
    });
}

// The system's error of the last open for writing of ruta on this thread,
// when it failed; 0 otherwise.
int errorAlAbrirParaEscribir(const QString& ruta) {
    const QByteArray r = QFile::encodeName(QFileInfo(ruta).absoluteFilePath());
    return aperturaParaEscribirFallida.ruta == r.constData() ? aperturaParaEscribirFallida.error : 0;
}

// Whether the first bytes of the file (where the key's salt lies) can be read.
bool comienzoLegible(sqlite3* db) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods) return true;
    char sal[16];
    return f->pMethods->xRead(f, sal, sizeof sal, 0) == SQLITE_OK;
}

}  // namespace

int codigoDeLaAperturaSoloParaLeer(const QString& ruta) {
    const int error = errorAlAbrirParaEscribir(ruta);
    return error != 0 ? codigoDeErrno(error) : SQLITE_IOERR;
}

sqlite3* Conexion::abrirConFlags(const QString& ruta, const std::optional<QByteArray>& clave, int flags) {
    // The engine reads the key's salt from the file's first bytes, and when
    // that read fails it makes one up: a read the disk failed there looks
    // like another key. Once more; a read that fails again is the disk's.
    for (int intento = 1;; ++intento) {
        try {
            return abrirUnaVez(ruta, clave, flags);
        } catch (const ErrorBase& e) {
            if (intento == 1 && clave && (e.codigo() & 0xFF) == SQLITE_NOTADB) continue;
            anotarDanoSiLoEs(e.codigo(), ruta);
            throw;
        }
    }
}

sqlite3* Conexion::abrirUnaVez(const QString& ruta, const std::optional<QByteArray>& clave, int flags) {
    tomarLaAperturaDelMotor();
    sqlite3* db = nullptr;
    const QByteArray r = QFileInfo(ruta).absoluteFilePath().toUtf8();
    // Each connection is used by one thread only: the engine's lock around
    // every call would only cost time.
    int rc = sqlite3_open_v2(r.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // The open answers with the failure's primary code; a read the disk
    // failed is told apart from a write by the whole one.
    if (rc != SQLITE_OK && db && (sqlite3_extended_errcode(db) & 0xFF) == rc) rc = sqlite3_extended_errcode(db);
    auto fracaso = [&](int rc) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no se pudo abrir");
        const int codigo = codigoDeLaCausa(db, rc, msg, true);
        sqlite3_close_v2(db);
        throw ErrorBase(tipoDe(codigo, msg), codigo, ruta + QStringLiteral(": ") + msg);
    };
    if (rc != SQLITE_OK) fracaso(rc);
    sqlite3_extended_result_codes(db, 1);
    // Another program's lock is waited for a while before a statement fails.
    sqlite3_busy_timeout(db, esperaPorBloqueo);
    if (clave) {
        rc = sqlite3_key(db, clave->constData(), static_cast<int>(clave->size()));
        if (rc != SQLITE_OK) fracaso(rc);
    }
    // Proves the key (and that the file is a database) at once.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int codigo = sqlite3_extended_errcode(db);
        fracaso((codigo & 0xFF) == SQLITE_NOTADB && clave && !comienzoLegible(db) ? SQLITE_IOERR_READ : codigo);
    }
    rc = registrarFunciones(db);
    if (rc != SQLITE_OK) fracaso(rc);
    // A cache that holds the farm's working set: every page read from the
    // file is decrypted again when it falls out of a small one.
    rc = sqlite3_exec(db, kTamanoCache, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fracaso(sqlite3_extended_errcode(db));
    return db;
}

void Conexion::reindexarSiCambioElOrden() { reindexar(*this); }

void Conexion::usarColacionEspanola() {
    const int rc = sqlite3_create_collation(db_, "ES", SQLITE_UTF8, nullptr, colacionEs);
    if (rc != SQLITE_OK) fallar(rc, QStringLiteral("ES"));
}

bool Conexion::tieneElOrdenDeHoy() {
    return valor(QStringLiteral("PRAGMA user_version")).toInt() == texto::kVersionOrden;
}

namespace {

// Whether the program may not write the file, or the folder that holds it:
// asked of the system for this process's own user, without opening the
// file (closing a descriptor of it would drop the engine's locks on it).
bool esDeSoloLectura(const QString& ruta) {
    const QFileInfo info(ruta);
    for (const QString& r : {info.absoluteFilePath(), info.absolutePath()}) {
        if (::faccessat(AT_FDCWD, QFile::encodeName(r).constData(), W_OK, AT_EACCESS) == 0) continue;
        if (errno == EACCES || errno == EPERM || errno == EROFS) return true;
    }
    return false;
}

}  // namespace

sqlite3* Conexion::abrirParaEscribir(const QString& ruta, const std::optional<QByteArray>& clave, int flags) {
    sqlite3* db = abrirConFlags(ruta, clave, flags);
    // The engine opens a file only for reading when its open for writing
    // fails for any reason, a disk error included: that is a failure to
    // tell, not a mode to work in, unless the file or its folder really is
    // read-only. Once more, then told.
    for (int intento = 1; sqlite3_db_readonly(db, "main") == 1 && !esDeSoloLectura(ruta); ++intento) {
        sqlite3_close_v2(db);
        if (intento > 1) {
            const int codigo = codigoDeLaAperturaSoloParaLeer(ruta);
            const QString msg = ruta + QStringLiteral(": no se pudo abrir para escribir");
            anotarFallo(codigo, msg);
            throw ErrorBase(ErrorBase::Tipo::Otro, codigo, msg);
        }
        db = abrirConFlags(ruta, clave, flags);
    }
    return db;
}

std::unique_ptr<Conexion> Conexion::abrir(const QString& ruta, const std::optional<QString>& clave, Acceso acceso) {
    if (!QFileInfo(ruta).isFile())
        throw ErrorBase(ErrorBase::Tipo::ArchivoFaltante, SQLITE_CANTOPEN, ruta + QStringLiteral(": no existe"));
    std::optional<QByteArray> k;
    if (clave) k = clave->toUtf8();
    if (acceso == Acceso::SoloLectura) {
        const int flags = SQLITE_OPEN_READONLY;
        sqlite3* db = abrirConFlags(ruta, k, flags);
        return std::unique_ptr<Conexion>(new Conexion(db, ruta, std::move(k), flags));
    }
    const int flags = SQLITE_OPEN_READWRITE;
    sqlite3* db = abrirParaEscribir(ruta, k, flags);
    if (acceso == Acceso::EscrituraExigida) exigirEscritura(db, ruta);
    return std::unique_ptr<Conexion>(new Conexion(db, ruta, std::move(k), flags));
}

std::unique_ptr<Conexion> Conexion::otraParaLeer() const {
    const int flags = SQLITE_OPEN_READONLY;
    sqlite3* db = abrirConFlags(ruta_, clave_, flags);
    return std::unique_ptr<Conexion>(new Conexion(db, ruta_, clave_, flags));
}

void Conexion::exigirEscritura(sqlite3* db, const QString& ruta) {
    if (sqlite3_db_readonly(db, "main") != 1) return;
    sqlite3_close_v2(db);
    const QString msg = ruta + QStringLiteral(": el archivo solo se puede leer");
    anotarFallo(SQLITE_READONLY, msg);
    throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_READONLY, msg);
}

void Conexion::copiarDesde(Conexion& origen) {
    if (!db_ || !origen.db_)
        throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_MISUSE, ruta_ + QStringLiteral(": la base de datos quedó cerrada"));
    sqlite3_backup* copia = sqlite3_backup_init(db_, "main", origen.db_, "main");
    if (!copia) fallar(sqlite3_errcode(db_), origen.ruta());
    // Steps of a few thousand pages keep the window painted; the write
    // transaction on this file stays open from the first step to the last.
    int rc;
    do {
        rc = sqlite3_backup_step(copia, 4096);
        if (avance_) avance_();
    } while (rc == SQLITE_OK);
    // Undoes whatever a failed step wrote; keeps the step's error.
    const int fin = sqlite3_backup_finish(copia);
    if (rc != SQLITE_DONE) fallar(rc, origen.ruta());
    if (fin != SQLITE_OK) fallar(fin, origen.ruta());
}

std::unique_ptr<Conexion> Conexion::crear(const QString& ruta, const std::optional<QString>& clave) {
    std::optional<QByteArray> k;
    if (clave) k = clave->toUtf8();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* db = abrirConFlags(ruta, k, flags);
    std::unique_ptr<Conexion> con(new Conexion(db, ruta, std::move(k), flags));
    // A new file's indexes are built in today's order from the start.
    con->ejecutar(QStringLiteral("PRAGMA user_version = %1").arg(texto::kVersionOrden));
    return con;
}

int Conexion::registrarFunciones(sqlite3* db) {
    // Without them every key and every search would compare wrongly: the
    // connection is refused rather than used without them.
    int rc = sqlite3_create_collation(db, "ES", SQLITE_UTF8, nullptr, colacionEs);
    if (rc != SQLITE_OK) return rc;
    return sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcionComo, nullptr,
                                   nullptr);
}

void Conexion::reabrir() noexcept {
    sqlite3_close_v2(db_);  // rolls back whatever transaction was open
    db_ = nullptr;
    try {
        sqlite3* db = abrirParaEscribir(ruta_, clave_, flags_ & ~SQLITE_OPEN_CREATE);
        if (escribia_) exigirEscritura(db, ruta_);
        db_ = db;
        if (avance_) alAvanzar(avance_);
    } catch (const ErrorBase& e) {
        anotarFallo(e.codigo(), QString::fromUtf8(e.what()));
    }
}

void Conexion::fallar(int codigo, const QString& contexto) {
    const int extendido = sqlite3_extended_errcode(db_);
    const bool delMotor = (extendido & 0xFF) == (codigo & 0xFF);
    // A failure the engine did not end a call with (a page its check could
    // not read) has its own text.
    const QString msg = QString::fromUtf8(delMotor ? sqlite3_errmsg(db_) : sqlite3_errstr(codigo));
    const int c = codigoDeLaCausa(db_, delMotor ? extendido : codigo, msg);
    anotarFallo(c, msg);
    anotarDanoSiLoEs(c, ruta_);
    ErrorBase error(tipoDe(c, msg), c, contexto.isEmpty() ? msg : msg + QStringLiteral(" [") + contexto + QLatin1Char(']'));
    notarSiSeDeshizo(error);
    throw error;
}

int Conexion::ejecutar(const QString& sql, const Parametros& parametros) {
    Consulta c(*this, sql, parametros);
    while (c.siguiente()) {
    }
    return sqlite3_changes(db_);
}

void Conexion::ejecutarScript(const QString& sql) {
    if (!db_) throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_MISUSE, ruta_ + QStringLiteral(": la base de datos quedó cerrada"));
    exigirTransaccionViva();
    const QByteArray t = sql.toUtf8();
    const int rc = sqlite3_exec(db_, t.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fallar(rc);
}

QVariant Conexion::valor(const QString& sql, const Parametros& parametros) {
    Consulta c(*this, sql, parametros);
    return c.siguiente() ? c.valor(0) : QVariant();
}

bool Conexion::existe(const QString& sql, const Parametros& parametros) {
    Consulta c(*this, sql, parametros);
    return c.siguiente();
}

qint64 Conexion::ultimoId() const { return sqlite3_last_insert_rowid(db_); }

QStringList Conexion::columnasDe(const QString& tabla) {
    QStringList r;
    Consulta c(*this, QStringLiteral("PRAGMA table_info(%1)").arg(nombreEnSql(tabla)));
    while (c.siguiente()) r << c.texto(1);
    if (r.isEmpty())
        throw ErrorBase(ErrorBase::Tipo::TablaFaltante, SQLITE_ERROR, QStringLiteral("no such table: ") + tabla);
    return r;
}

bool Conexion::tieneTabla(const QString& tabla) {
    return existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {tabla});
}

std::vector<Registro> Conexion::registros(const QString& tabla, const QString& condicion,
                                          const Parametros& parametros, const QString& orden, int limite) {
    const QStringList cols = columnasDe(tabla);
    QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(nombreEnSql(tabla));
    if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
    sql += QStringLiteral(" ORDER BY ") + (orden.isEmpty() ? QStringLiteral("rowid") : orden);
    if (limite > 0) sql += QStringLiteral(" LIMIT %1").arg(limite);
    std::vector<Registro> r;
    Consulta c(*this, sql, parametros);
    while (c.siguiente()) {
        std::vector<QVariant> vals;
        vals.reserve(static_cast<size_t>(cols.size()));
        for (int i = 0; i < cols.size(); ++i) vals.push_back(c.valor(i + 1));
        r.emplace_back(tabla, cols, std::move(vals), c.entero(0));
    }
    return r;
}

std::optional<Registro> Conexion::registro(const QString& tabla, const QString& condicion,
                                           const Parametros& parametros) {
    auto r = registros(tabla, condicion, parametros, {}, 1);
    if (r.empty()) return std::nullopt;
    return std::move(r.front());
}

Registro Conexion::nuevo(const QString& tabla) {
    const QStringList cols = columnasDe(tabla);
    return Registro(tabla, cols, std::vector<QVariant>(static_cast<size_t>(cols.size())), -1);
}

void Conexion::agregar(Registro& registro) {
    QStringList nombres, marcas;
    Parametros valores;
    for (int i = 0; i < registro.cantidad(); ++i) {
        // An unset value is left to the table (counters, defaults).
        if (!registro[i].isValid()) continue;
        nombres << nombreEnSql(registro.columnas()[i]);
        marcas << QStringLiteral("?");
        valores.push_back(registro[i]);
    }
    const QString sql = nombres.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nombreEnSql(registro.tabla()))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(nombreEnSql(registro.tabla()), nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    ejecutar(sql, valores);
    registro.fijarRowid(ultimoId());
    // Read back what the table filled in (counters, defaults).
    if (auto leido = this->registro(registro.tabla(), QStringLiteral("rowid=?"), {registro.rowid()}))
        registro = *leido;
}

void Conexion::actualizar(const Registro& registro) {
    if (registro.esNuevo())
        throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_MISUSE, QStringLiteral("registro sin guardar"));
    QStringList asignaciones;
    Parametros valores;
    for (int i = 0; i < registro.cantidad(); ++i) {
        asignaciones << nombreEnSql(registro.columnas()[i]) + QStringLiteral("=?");
        valores.push_back(registro[i]);
    }
    valores.push_back(registro.rowid());
    ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                 .arg(nombreEnSql(registro.tabla()), asignaciones.join(QLatin1Char(','))),
             valores);
}

void Conexion::eliminar(const Registro& registro) {
    ejecutar(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(nombreEnSql(registro.tabla())), {registro.rowid()});
}

// ---- Transaccion ----

namespace {
int contadorTransacciones = 0;
}

void Conexion::exigirTransaccionViva() {
    if (transacciones_ == 0) return;
    // Whatever ended the engine's transaction without a word here.
    if (!deshecha_ && db_ && sqlite3_get_autocommit(db_) != 0)
        deshecha_ = ErrorBase(ErrorBase::Tipo::Otro, SQLITE_ABORT_ROLLBACK,
                              ruta_ + QStringLiteral(": la transacción se deshizo"));
    if (deshecha_) throw *deshecha_;
}

void Conexion::notarSiSeDeshizo(const ErrorBase& error) {
    if (transacciones_ > 0 && !deshecha_ && db_ && sqlite3_get_autocommit(db_) != 0) deshecha_ = error;
}

Transaccion::Transaccion(Conexion& con) : con_(con), exterior_(con.transacciones_ == 0) {
    if (exterior_) {
        con_.ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        nombre_ = QStringLiteral("t%1").arg(++contadorTransacciones);
        con_.ejecutar(QStringLiteral("SAVEPOINT ") + nombre_);
    }
    ++con_.transacciones_;
}

Transaccion::~Transaccion() {
    if (!terminada_) deshacer();
}

void Transaccion::terminar() noexcept {
    terminada_ = true;
    --con_.transacciones_;
    // The next transaction starts clean.
    if (exterior_) con_.deshecha_.reset();
}

void Transaccion::deshacer() noexcept {
    sqlite3* db = con_.handle();
    if (db && !exterior_ && !con_.deshecha_) {
        // The outer transaction decides; this one only undoes its own steps.
        const QByteArray sql = (QStringLiteral("ROLLBACK TO ") + nombre_ + QStringLiteral("; RELEASE ") + nombre_).toUtf8();
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK && sqlite3_get_autocommit(db) != 0)
            con_.deshecha_ = ErrorBase(ErrorBase::Tipo::Otro, sqlite3_extended_errcode(db),
                                       QString::fromUtf8(sqlite3_errmsg(db)));
    } else if (db && exterior_) {
        // The whole transaction goes (an error may have ended it already); if
        // it is still open afterwards, only closing the file ends it.
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (sqlite3_get_autocommit(db) == 0) con_.reabrir();
    }
    terminar();
}

void Transaccion::confirmar() {
    try {
        con_.ejecutar(exterior_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + nombre_);
    } catch (...) {
        deshacer();
        throw;
    }
    terminar();
}
