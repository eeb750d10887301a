#pragma once
// One connection to a database file, over the SQLite C API of SQLCipher.
// Values always travel as bound parameters; rows can be read by position
// (the table's column order, which is part of the file format) or by name.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class ErrorBase : public std::runtime_error {
public:
    enum class Tipo { ClaveDuplicada, NoEsBase, ArchivoFaltante, TablaFaltante, Otro };
    ErrorBase(Tipo tipo, int codigo, const QString& mensaje);
    Tipo tipo() const { return tipo_; }
    int codigo() const { return codigo_; }
    bool esClaveDuplicada() const { return tipo_ == Tipo::ClaveDuplicada; }

private:
    Tipo tipo_;
    int codigo_;
};

// A failure of the store itself rather than of one statement: a file or
// folder that cannot be written, a full disk, a lock held by another program,
// a damaged file. The last one any connection met is kept, numbered over the
// run, so that one a screen caught and kept quiet about can still be told.
struct FalloDelAlmacen {
    quint64 numero = 0;  // 0: none yet
    int codigo = 0;
    QString detalle;  // the engine's text
};
const FalloDelAlmacen& ultimoFalloDelAlmacen();
bool esFalloDelAlmacen(int codigo);
// Whether any connection of this run met the file damaged (the engine's
// corrupt or not-a-database errors): then the run cannot vouch for it.
bool seVioDano(const QString& ruta);
// A check of the program's own found the file damaged.
void anotarDano(const QString& ruta);
// What the user reads about such a failure, in Spanish.
QString motivoDelFallo(int codigo);
// A failure of the file system (errno) as the engine's failure of the same
// kind, so that the user reads the same reason (a full disk, a folder that
// cannot be written, a disk error).
int codigoDeErrno(int error);
// The engine's code of a failure told by what failed: its "cannot open" is
// the same whatever the system said, so a disk error or a full disk met
// opening a file (the database, its journal) is told by the system's error
// the engine kept; a schema the engine cannot read ("malformed database
// schema") is damage. texto: the engine's text of the failure. A file the
// engine could not make beside an open database because the system refused
// the right to write (a permission, a read-only medium) is told as such;
// with alAbrirla (the failure is the database's own open) such a refusal
// stays the engine's "cannot open": a file that cannot be read.
int codigoDeLaCausa(sqlite3* db, int codigo, const QString& texto, bool alAbrirla = false);

// A file that the engine opened only for reading because its open for
// writing failed, though neither it nor its folder is read-only: the
// engine's code of what the system said to that open on this thread (a disk
// error, a full disk, a refused right to write), a disk error when nothing
// was said.
int codigoDeLaAperturaSoloParaLeer(const QString& ruta);

// What the engine's check of every page (PRAGMA quick_check) found. It does
// not stop on a page the disk could not read: it tells it as a line of its
// answer ("Page 51: unable to get the page. error code=266", or for a page
// of a long value's chain "failed to get page 4", with no code). Such a page
// is the disk's failure, not damage, and nothing else the check says can be
// trusted then (the pages below it were not read).
struct RevisionDePaginas {
    bool sanas = true;  // "ok"
    // The engine's error that stopped the check, or that a page could not
    // be read with; 0 when none.
    int fallo = 0;
};
// Runs it on db; it never throws (the caller tells fallo where it may).
// With entera, the engine's whole check (PRAGMA integrity_check) instead:
// each index against its table as well, answered in the same lines.
RevisionDePaginas revisarPaginas(sqlite3* db, bool entera = false);

using Parametros = std::vector<QVariant>;

// A table's, column's or index's name as a statement names it, quoted.
QString nombreEnSql(const QString& nombre);

class Conexion;

// A prepared statement walked forward. It lives only for the loop that reads it.
class Consulta {
public:
    Consulta(Conexion& con, const QString& sql, const Parametros& parametros = {});
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;
    Consulta(Consulta&& otra) noexcept;

    bool siguiente();
    int columnas() const;
    QString nombreColumna(int i) const;
    int indice(const QString& nombre) const;  // -1 when absent

    QVariant valor(int i) const;
    QVariant valor(const QString& nombre) const;
    QString texto(int i) const;  // null reads as ""
    QString texto(const QString& nombre) const { return texto(indiceOError(nombre)); }
    qint64 entero(int i) const;  // null reads as 0
    qint64 entero(const QString& nombre) const { return entero(indiceOError(nombre)); }
    double real(int i) const;
    double real(const QString& nombre) const { return real(indiceOError(nombre)); }
    bool esNulo(int i) const;
    // The value as the engine writes it out (UTF-8), read in place: valid
    // until the next row. With tipoSql (SQLITE_INTEGER, SQLITE_FLOAT,
    // SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL) it tells equal values apart
    // without making a text of each.
    QByteArrayView utf8(int i) const;
    int tipoSql(int i) const;

private:
    int indiceOError(const QString& nombre) const;
    Conexion* con_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A row held in memory with its rowid and written back by rowid.
class Registro {
public:
    Registro() = default;
    Registro(QString tabla, QStringList columnas, std::vector<QVariant> valores, qint64 rowid);

    const QString& tabla() const { return tabla_; }
    const QStringList& columnas() const { return columnas_; }
    qint64 rowid() const { return rowid_; }
    bool esNuevo() const { return rowid_ < 0; }
    int cantidad() const { return static_cast<int>(valores_.size()); }

    QVariant& operator[](int i) { return valores_.at(static_cast<size_t>(i)); }
    const QVariant& operator[](int i) const { return valores_.at(static_cast<size_t>(i)); }
    QVariant& operator[](const QString& nombre);
    const QVariant& operator[](const QString& nombre) const;
    QString texto(int i) const { return (*this)[i].toString(); }
    QString texto(const QString& n) const { return (*this)[n].toString(); }

    void fijarRowid(qint64 id) { rowid_ = id; }
    const std::vector<QVariant>& valores() const { return valores_; }

private:
    int indice(const QString& nombre) const;
    QString tabla_;
    QStringList columnas_;
    std::vector<QVariant> valores_;
    qint64 rowid_ = -1;
};

// How a file is opened. Escritura is the engine's way: for reading and
// writing, or only for reading when the file cannot be written. Where the
// program is about to write, or opens again a file it was writing, a file
// that can only be read is a failure to tell, not a quiet change of mode:
// EscrituraExigida refuses it (SQLITE_READONLY). SoloLectura never writes
// the file nor plays a journal left beside it into it: a file the user chose
// is only read (a journal that would have to be played back is refused with
// SQLITE_READONLY_ROLLBACK).
enum class Acceso { Escritura, EscrituraExigida, SoloLectura };

class Conexion {
public:
    // Opens an existing file (never creates one). With a key the file is
    // decrypted with it and a first read proves the key at once.
    static std::unique_ptr<Conexion> abrir(const QString& ruta, const std::optional<QString>& clave,
                                           Acceso acceso = Acceso::Escritura);
    // Rebuilds every index of a file that records another text order than
    // today's (once: the file then records it). Done when a file is opened
    // for use, never on a file only being checked.
    void reindexarSiCambioElOrden();
    // Whether the file records the text order the program sorts by today.
    bool tieneElOrdenDeHoy();
    // Registers the program's text collation ("ES") again, where a variant
    // of it took its place for a while.
    void usarColacionEspanola();
    // Creates a new file; used only by the installer.
    static std::unique_ptr<Conexion> crear(const QString& ruta, const std::optional<QString>& clave);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    const QString& ruta() const { return ruta_; }
    sqlite3* handle() { return db_; }

    // Runs one statement; returns the number of rows it changed.
    int ejecutar(const QString& sql, const Parametros& parametros = {});
    // Runs a script of several statements without parameters (schema only).
    void ejecutarScript(const QString& sql);
    // First column of the first row, or a null value.
    QVariant valor(const QString& sql, const Parametros& parametros = {});
    bool existe(const QString& sql, const Parametros& parametros = {});
    qint64 ultimoId() const;

    QStringList columnasDe(const QString& tabla);
    bool tieneTabla(const QString& tabla);

    // Rows of a table, whole, held with their rowids.
    std::vector<Registro> registros(const QString& tabla, const QString& condicion = {},
                                    const Parametros& parametros = {}, const QString& orden = {},
                                    int limite = 0);
    std::optional<Registro> registro(const QString& tabla, const QString& condicion,
                                     const Parametros& parametros = {});
    Registro nuevo(const QString& tabla);
    void agregar(Registro& registro);
    void actualizar(const Registro& registro);
    void eliminar(const Registro& registro);

    [[noreturn]] void fallar(int codigo, const QString& contexto = {});

    // Another connection to the same file with the same key, only for
    // reading: for a long read on another thread while this one works.
    std::unique_ptr<Conexion> otraParaLeer() const;

    // Called now and then while a long statement runs (a window kept painted
    // meanwhile); an empty function stops it.
    void alAvanzar(std::function<void()> aviso);

    // How long a statement waits for a lock held by another connection before
    // it fails, for every connection opened from then on.
    static void fijarEsperaPorBloqueo(int milisegundos);

    // Replaces the whole content of this connection's file with origen's, as
    // one write transaction of the engine: it takes the locks every other
    // connection respects (waiting the usual time for them), other
    // connections see the new content, and on any failure the file is left
    // as it was. Nothing is renamed under a program that holds the file.
    void copiarDesde(Conexion& origen);

private:
    friend class Transaccion;
    Conexion(sqlite3* db, QString ruta, std::optional<QByteArray> clave, int flags);
    static sqlite3* abrirConFlags(const QString& ruta, const std::optional<QByteArray>& clave, int flags);
    static sqlite3* abrirUnaVez(const QString& ruta, const std::optional<QByteArray>& clave, int flags);
    static int registrarFunciones(sqlite3* db);
    // abrirConFlags for reading and writing, where reading only is taken
    // only from a file or folder that cannot be written; an ErrorBase
    // (SQLITE_IOERR, noted) when the open for writing fails twice.
    static sqlite3* abrirParaEscribir(const QString& ruta, const std::optional<QByteArray>& clave, int flags);
    // Closes db and throws SQLITE_READONLY (noted) when it opened only for
    // reading.
    static void exigirEscritura(sqlite3* db, const QString& ruta);
    // Closes the file and opens it again: whatever transaction was open is
    // gone. When the file no longer opens, or a file this connection was
    // writing now opens only for reading, the connection is left closed, the
    // failure is noted, and every later statement fails.
    void reabrir() noexcept;
    sqlite3* db_;
    QString ruta_;
    std::optional<QByteArray> clave_;
    int flags_;
    // It could write when opened: it must be able to write again after a
    // reopen.
    bool escribia_;
    std::function<void()> avance_;
    // Open Transaccion objects on this connection; the outermost one holds
    // the engine's transaction, the others are savepoints inside it.
    int transacciones_ = 0;
    // The engine took the open transaction back (an I/O error, a full disk):
    // the error that did it, kept until the outermost Transaccion ends.
    std::optional<ErrorBase> deshecha_;
    // Inside a Transaccion that the engine already took back nothing more
    // runs: whatever ran now would commit on its own.
    void exigirTransaccionViva();
    void notarSiSeDeshizo(const ErrorBase& error);
    friend class Consulta;
};

// A scoped transaction, rolled back unless confirmed. They nest: the
// connection counts its open ones, the outermost begins the engine's
// transaction and takes the write lock at once (so another program's short
// lock is waited out, never met half-way through a save), the inner ones are
// savepoints inside it. Once the engine has taken the transaction back, every
// later statement fails and nothing of it commits, until the outermost ends.
// However the outermost one ends, confirmed, failed to confirm or rolled
// back, the connection is left outside any transaction: a failed commit is
// rolled back whole (and the file reopened if even that fails) before the
// error reaches the caller.
class Transaccion {
public:
    explicit Transaccion(Conexion& con);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    void confirmar();

private:
    void deshacer() noexcept;
    void terminar() noexcept;
    Conexion& con_;
    QString nombre_;  // of the savepoint; empty for the outermost
    bool exterior_;
    bool terminada_ = false;
};
