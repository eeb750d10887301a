#include "data/Revision.h"

#include "data/Conexion.h"
#include "data/Instalacion.h"
#include "data/Texto.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <initializer_list>
#include <utility>
#include <vector>
#include <sqlite3.h>

namespace revision {
namespace {

// ---- The values of an index's key, compared as the engine sorts them ----

// A value read from a row: its type and what it holds. The bytes of a text
// or a blob point into the row just read (valid until the next) or into a
// copy kept for the next comparison.
struct Valor {
    int tipo = SQLITE_NULL;
    qint64 entero = 0;
    double real = 0;
    std::string_view bytes;
};

// How the texts of a file are read: a file that stores them in UTF-8 gives
// their bytes in place; another (UTF-16, written by other tools) gives them
// turned into UTF-8, as the program's collation and its searches take them.
enum class Textos { EnSuLugar, Convertidos };

Valor leerValor(sqlite3_stmt* s, int i, Textos textos) {
    Valor v;
    v.tipo = sqlite3_column_type(s, i);
    if (v.tipo == SQLITE_INTEGER) {
        v.entero = sqlite3_column_int64(s, i);
    } else if (v.tipo == SQLITE_FLOAT) {
        v.real = sqlite3_column_double(s, i);
    } else if (v.tipo != SQLITE_NULL) {
        // The bytes in place: a text's without the terminating zero that
        // the engine would copy it to add. An empty text or blob comes as
        // no pointer at all, and is still the empty value, never a NULL.
        const void* p = v.tipo == SQLITE_TEXT && textos == Textos::Convertidos ? sqlite3_column_text(s, i)
                                                                               : sqlite3_column_blob(s, i);
        const auto largo = static_cast<size_t>(sqlite3_column_bytes(s, i));
        v.bytes = p && largo ? std::string_view(static_cast<const char*>(p), largo) : std::string_view("", 0);
    }
    return v;
}

Textos textosDe(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    Textos r = Textos::EnSuLugar;
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (t && std::string_view(t) != "UTF-8") r = Textos::Convertidos;
    }
    sqlite3_finalize(s);
    return r;
}

template <typename T>
int signo(T a, T b) {
    return (a > b) - (a < b);
}

// A text comparison, <0, 0 or >0, as a collation of the engine's gives it.
using Colacion = int (*)(std::string_view, std::string_view);

int binaria(std::string_view a, std::string_view b) { return signo(a.compare(b), 0); }

// NOCASE: ASCII letters without regard to case, then the shorter first.
int sinMayusculas(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    if (const int r = n ? sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(n)) : 0) return signo(r, 0);
    return signo(a.size(), b.size());
}

std::string_view sinBlancosAlFinal(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// RTRIM: BINARY without the spaces at the end.
int sinEspaciosFinales(std::string_view a, std::string_view b) {
    return binaria(sinBlancosAlFinal(a), sinBlancosAlFinal(b));
}

// The program's own collation, registered by every connection as "ES".
int espanola(std::string_view a, std::string_view b) { return signo(texto::comparar(a, b), 0); }

Colacion colacionLlamada(const QString& nombre) {
    static const std::pair<const char*, Colacion> kColaciones[] = {
        {"BINARY", binaria}, {"NOCASE", sinMayusculas}, {"RTRIM", sinEspaciosFinales}, {"ES", espanola}};
    for (const auto& [n, f] : kColaciones)
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return f;
    throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_ERROR, QStringLiteral("colación desconocida: ") + nombre);
}

// An integer against a real, exactly (neither turned into the other, where
// the two could round to the same).
int enteroContraReal(qint64 i, double r) {
    if (std::isnan(r)) return 1;
    if (r < -9223372036854775808.0) return 1;
    if (r >= 9223372036854775808.0) return -1;
    const auto y = static_cast<qint64>(r);
    if (i != y) return signo(i, y);
    return signo(static_cast<double>(i), r);
}

int compararNumeros(const Valor& a, const Valor& b) {
    if (a.tipo == SQLITE_INTEGER && b.tipo == SQLITE_INTEGER) return signo(a.entero, b.entero);
    if (a.tipo == SQLITE_FLOAT && b.tipo == SQLITE_FLOAT) return signo(a.real, b.real);
    if (a.tipo == SQLITE_INTEGER) return enteroContraReal(a.entero, b.real);
    return -enteroContraReal(b.entero, a.real);
}

// The engine's order of types: NULL, then numbers, then texts, then blobs.
int claseDeTipo(int tipo) {
    switch (tipo) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

int compararValores(const Valor& a, const Valor& b, Colacion colacion) {
    const int ca = claseDeTipo(a.tipo), cb = claseDeTipo(b.tipo);
    if (ca != cb) return signo(ca, cb);
    switch (ca) {
    case 0:
        return 0;
    case 1:
        return compararNumeros(a, b);
    case 2:
        // Equal bytes are equal under any collation.
        return a.bytes == b.bytes ? 0 : colacion(a.bytes, b.bytes);
    default:
        return binaria(a.bytes, b.bytes);
    }
}

// ---- Order-free fingerprints of rows ----

// A bijection of 64 bits that spreads every bit over all of them: applied
// once to each row's hash, so that sums of nearby hashes do not cancel.
quint64 mezclar(quint64 x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// One step of a hash: the state and eight more bytes, one multiplication.
quint64 paso(quint64 h, quint64 ocho) { return std::rotl((h ^ ocho) * 0x9e3779b97f4a7c15ULL, 29); }

// A hash of one value, its type and what it holds; a text or a blob eight
// bytes at a time (most keys are a few bytes long).
quint64 huellaDe(const Valor& v) {
    quint64 h = static_cast<quint64>(v.tipo);
    if (v.tipo == SQLITE_INTEGER) return paso(h, static_cast<quint64>(v.entero));
    if (v.tipo == SQLITE_FLOAT) return paso(h, std::bit_cast<quint64>(v.real));
    std::string_view b = v.bytes;
    h = paso(h, b.size());
    for (; b.size() >= 8; b.remove_prefix(8)) {
        quint64 ocho;
        std::memcpy(&ocho, b.data(), 8);
        h = paso(h, ocho);
    }
    quint64 resto = 0;
    if (!b.empty()) std::memcpy(&resto, b.data(), b.size());
    return paso(h, resto);
}

// The sum, modulo 2^64, of a hash of each row's values in their order, and
// the number of rows: two reads that return the same rows in any order give
// the same fingerprint.
struct Huella {
    quint64 suma = 0;
    qint64 filas = 0;

    template <typename ValorEn>
    void sumar(size_t valores, ValorEn huellaDeValor) {
        quint64 fila = 0x243f6a8885a308d3ULL;
        for (size_t i = 0; i < valores; ++i) fila = paso(fila, huellaDeValor(i));
        suma += mezclar(fila);
        filas += 1;
    }
    bool operator==(const Huella&) const = default;
};

// ---- Each index against its table ----

// One key column of an index as it sorts: its name, its collation (by name
// and as compared here), its direction.
struct Columna {
    QString nombre;
    QString nombreColacion;
    Colacion colacion = binaria;
    bool descendente = false;
};

struct Indice {
    QString nombre;
    bool unico = false;
    std::vector<Columna> columnas;
    // Where each of its columns is in the one read of its table.
    std::vector<size_t> enLaTabla;
};

Indice leerIndice(Conexion& con, const QString& nombre, bool unico) {
    Indice r{nombre, unico, {}, {}};
    Consulta c(con, QStringLiteral("PRAGMA index_xinfo(%1)").arg(nombreEnSql(nombre)));
    while (c.siguiente()) {
        if (c.entero(QStringLiteral("key")) == 0) continue;
        const QString colacion = c.texto(QStringLiteral("coll"));
        r.columnas.push_back(
            {c.texto(QStringLiteral("name")), colacion, colacionLlamada(colacion), c.entero(QStringLiteral("desc")) != 0});
    }
    return r;
}

std::vector<Indice> indicesDe(Conexion& con, const QString& tabla) {
    std::vector<std::pair<QString, bool>> nombres;
    {
        Consulta c(con, QStringLiteral("PRAGMA index_list(%1)").arg(nombreEnSql(tabla)));
        while (c.siguiente()) nombres.emplace_back(c.texto(QStringLiteral("name")), c.entero(QStringLiteral("unique")) != 0);
    }
    std::vector<Indice> r;
    for (const auto& [n, unico] : nombres) r.push_back(leerIndice(con, n, unico));
    return r;
}

QStringList tablasDe(Conexion& con) {
    QStringList r;
    Consulta c(con, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    while (c.siguiente()) r << c.texto(0);
    return r;
}

QString unidas(const QStringList& partes) { return partes.join(QLatin1Char(',')); }

// The key of the entry read before, kept for the comparison with the next.
class ClaveAnterior {
public:
    explicit ClaveAnterior(const Indice& indice)
        : columnas_(indice.columnas), valores_(columnas_.size()), copias_(columnas_.size()) {}

    // How the key (its values in the index's order, then its rowid) sorts
    // against the one kept, which it then replaces.
    struct Comparacion {
        bool antes = false;       // it sorts before: out of order
        bool mismaClave = false;  // its values equal the kept ones'
    };
    Comparacion compararYQuedar(std::span<const Valor> clave, qint64 rowid) {
        const Comparacion r = hay_ ? comparar(clave, rowid) : Comparacion{};
        guardar(clave, rowid);
        return r;
    }

private:
    Comparacion comparar(std::span<const Valor> clave, qint64 rowid) const {
        for (size_t i = 0; i < clave.size(); ++i) {
            const Columna& c = columnas_[i];
            const int r = compararValores(clave[i], valores_[i], c.colacion);
            if (r != 0) return {(c.descendente ? -r : r) < 0, false};
        }
        // Entries of equal keys go in the order of their rows.
        return {rowid < rowid_, true};
    }
    void guardar(std::span<const Valor> clave, qint64 rowid) {
        for (size_t i = 0; i < clave.size(); ++i) {
            valores_[i] = clave[i];
            copias_[i].assign(clave[i].bytes);
            valores_[i].bytes = copias_[i];
        }
        rowid_ = rowid;
        hay_ = true;
    }

    const std::vector<Columna>& columnas_;
    std::vector<Valor> valores_;
    std::vector<std::string> copias_;
    qint64 rowid_ = 0;
    bool hay_ = false;
};

// A statement of the check, walked with the engine's own calls on whichever
// thread reads: a failure is kept, never told there (its connection tells it
// on the caller's thread).
class Sentencia {
public:
    Sentencia(sqlite3* db, const QString& sql) : sql_(sql) {
        const QByteArray t = sql.toUtf8();
        rc_ = sqlite3_prepare_v2(db, t.constData(), static_cast<int>(t.size()), &s_, nullptr);
    }
    ~Sentencia() { sqlite3_finalize(s_); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    bool siguiente() {
        if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) return false;
        rc_ = sqlite3_step(s_);
        return rc_ == SQLITE_ROW;
    }
    sqlite3_stmt* fila() const { return s_; }
    // SQLITE_OK, or the engine's error that stopped it.
    int fallo() const { return rc_ == SQLITE_ROW || rc_ == SQLITE_DONE ? SQLITE_OK : rc_; }
    const QString& sql() const { return sql_; }

private:
    QString sql_;
    sqlite3_stmt* s_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The index read in its own order (the engine walks it, never sorts its
// entries): its fingerprint, whether some key sorts before the one before
// it, and, for a unique index, whether two entries hold one key (none of it
// NULL: NULLs are never equal to one another in a unique index).
struct LecturaDeIndice {
    Huella huella;
    bool desordenado = false;
    bool repetida = false;
    // An entry read was not found again by its whole key (its values, then
    // its row): it carries a field more than the index's definition.
    bool noSeEncuentra = false;
};

// The engine reads an entry's row from its last field, so a read of the
// index in its order cannot tell an entry that carries a field more than
// its definition; a search by the whole key (values, then row) can, as the
// engine's own check does for every entry. Searching every entry costs
// several times the check of every page, so in an index of more than
// kBuscarTodasHasta entries one in kCadaCuantas is searched (an index built
// whole under another definition is always found). Each check
// searches another share of them (entries whose place, plus the check's
// share, is a multiple of kCadaCuantas): the share after the last check's
// (Turnos), so that an odd entry among sound ones of a large table is found
// by one of the next kCadaCuantas checks if not by this one.
// A smaller index's entries are all searched, as the engine's check does.
constexpr qint64 kBuscarTodasHasta = 20000;
constexpr qint64 kCadaCuantas = kPartes;

// A value kept beyond the read of its row.
struct ValorGuardado {
    int tipo = SQLITE_NULL;
    qint64 entero = 0;
    double real = 0;
    std::string bytes;

    explicit ValorGuardado(const Valor& v) : tipo(v.tipo), entero(v.entero), real(v.real), bytes(v.bytes) {}
    Valor valor() const { return {tipo, entero, real, bytes}; }
};

// The entries of an index to be searched once it has been read: every one
// while it holds no more than kBuscarTodasHasta, then only the check's
// share of them. Its entries are counted as they are read, not guessed from
// its table's row numbers.
class EntradasPorBuscar {
public:
    explicit EntradasPorBuscar(qint64 parte) : parte_(parte) {}

    void anotar(std::span<const Valor> entrada) {
        if (leidas_ == kBuscarTodasHasta) quedarseConLaParte();
        if (leidas_ < kBuscarTodasHasta || enLaParte(leidas_)) guardar(entrada);
        ++leidas_;
    }
    template <typename Buscar>
    void buscar(Buscar buscarUna) const {
        std::vector<Valor> entrada;
        for (const auto& [lugar, valores] : guardadas_) {
            entrada.clear();
            for (const ValorGuardado& v : valores) entrada.push_back(v.valor());
            buscarUna(std::span<const Valor>(entrada));
        }
    }

private:
    bool enLaParte(qint64 lugar) const { return (lugar + parte_) % kCadaCuantas == 0; }
    void guardar(std::span<const Valor> entrada) {
        std::vector<ValorGuardado> valores;
        valores.reserve(entrada.size());
        for (const Valor& v : entrada) valores.emplace_back(v);
        guardadas_.emplace_back(leidas_, std::move(valores));
    }
    void quedarseConLaParte() {
        std::erase_if(guardadas_, [this](const auto& g) { return !enLaParte(g.first); });
    }

    qint64 parte_;
    qint64 leidas_ = 0;
    std::vector<std::pair<qint64, std::vector<ValorGuardado>>> guardadas_;
};

QString busquedaPorClaveEntera(const QString& tabla, const Indice& indice) {
    QStringList condiciones;
    for (const Columna& c : indice.columnas) condiciones << nombreEnSql(c.nombre) + QStringLiteral(" IS ?");
    condiciones << QStringLiteral("rowid = ?");
    return QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3")
        .arg(nombreEnSql(tabla), nombreEnSql(indice.nombre), condiciones.join(QStringLiteral(" AND ")));
}

void enlazar(sqlite3_stmt* s, int i, const Valor& v) {
    switch (v.tipo) {
    case SQLITE_INTEGER: sqlite3_bind_int64(s, i, v.entero); break;
    case SQLITE_FLOAT: sqlite3_bind_double(s, i, v.real); break;
    case SQLITE_TEXT: sqlite3_bind_text(s, i, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC); break;
    case SQLITE_BLOB: sqlite3_bind_blob(s, i, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC); break;
    default: sqlite3_bind_null(s, i);
    }
}

// Whether the entry (its key, then its row) is found by a search of the
// index by all of it; SQLITE_OK or the engine's error in fallo.
bool seEncuentra(sqlite3_stmt* busqueda, std::span<const Valor> entrada, int& fallo) {
    sqlite3_reset(busqueda);
    for (size_t i = 0; i < entrada.size(); ++i) enlazar(busqueda, static_cast<int>(i) + 1, entrada[i]);
    const int rc = sqlite3_step(busqueda);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fallo = rc;
    sqlite3_reset(busqueda);
    return rc != SQLITE_DONE;
}

bool sinNulos(std::span<const Valor> clave) {
    return std::none_of(clave.begin(), clave.end(), [](const Valor& v) { return v.tipo == SQLITE_NULL; });
}

QString lecturaEnSuOrden(const QString& tabla, const Indice& indice) {
    QStringList claves, orden;
    for (const Columna& c : indice.columnas) {
        claves << nombreEnSql(c.nombre);
        orden << nombreEnSql(c.nombre) + QStringLiteral(" COLLATE ") + nombreEnSql(c.nombreColacion) +
                     (c.descendente ? QStringLiteral(" DESC") : QString());
    }
    return QStringLiteral("SELECT %1, rowid FROM %2 INDEXED BY %3 ORDER BY %4")
        .arg(unidas(claves), nombreEnSql(tabla), nombreEnSql(indice.nombre), unidas(orden));
}

int leerEnSuOrden(Sentencia& s, const QString& tabla, const Indice& indice, Textos textos, qint64 parte,
                  LecturaDeIndice& r) {
    const size_t n = indice.columnas.size();
    std::vector<Valor> entrada(n + 1);  // its key, then its rowid
    ClaveAnterior anterior(indice);
    EntradasPorBuscar porBuscar(parte);
    while (s.siguiente()) {
        for (size_t i = 0; i <= n; ++i) entrada[i] = leerValor(s.fila(), static_cast<int>(i), textos);
        r.huella.sumar(n + 1, [&entrada](size_t i) { return huellaDe(entrada[i]); });
        const std::span<const Valor> clave = std::span(entrada).first(n);
        const auto c = anterior.compararYQuedar(clave, entrada[n].entero);
        if (c.antes) r.desordenado = true;
        if (indice.unico && c.mismaClave && sinNulos(clave)) r.repetida = true;
        porBuscar.anotar(entrada);
    }
    if (s.fallo() != SQLITE_OK) return SQLITE_OK;  // the read's own failure is told
    Sentencia busqueda(sqlite3_db_handle(s.fila()), busquedaPorClaveEntera(tabla, indice));
    if (busqueda.fallo() != SQLITE_OK) return busqueda.fallo();
    int fallo = SQLITE_OK;
    const auto buscar = [&](std::span<const Valor> e) {
        if (fallo == SQLITE_OK && !seEncuentra(busqueda.fila(), e, fallo)) r.noSeEncuentra = true;
    };
    porBuscar.buscar(buscar);
    return fallo;
}

// Where a column is in the one read of a table, added to it the first time.
size_t posicionEn(QStringList& columnas, const QString& nombre) {
    qsizetype k = 0;
    while (k < columnas.size() && columnas[k].compare(nombre, Qt::CaseInsensitive) != 0) ++k;
    if (k == columnas.size()) columnas << nombre;
    return static_cast<size_t>(k);
}

// The columns of a table that must hold a value (NOT NULL).
QStringList obligatoriasDe(Conexion& con, const QString& tabla) {
    QStringList r;
    Consulta c(con, QStringLiteral("PRAGMA table_info(%1)").arg(nombreEnSql(tabla)));
    while (c.siguiente())
        if (c.entero(QStringLiteral("notnull")) != 0) r << c.texto(QStringLiteral("name"));
    return r;
}

QString lecturaDeLaTabla(const QString& tabla, const QStringList& columnas) {
    QStringList leidas;
    for (const QString& c : columnas) leidas << nombreEnSql(c);
    return QStringLiteral("SELECT %1, rowid FROM %2 NOT INDEXED").arg(unidas(leidas), nombreEnSql(tabla));
}

// What the reads of one table found: the fingerprint of its rows as each
// of its indexes should hold them, what each index holds, and whether a row
// lacks a value its table requires.
struct TablaLeida {
    std::vector<Indice> indices;
    std::vector<size_t> obligatorias;  // where they are in the table's read
    std::vector<Huella> esperadas;     // from the table, one for each index
    std::vector<LecturaDeIndice> leidas;
    bool faltaUnValor = false;
};

// The table read once: the fingerprint of its rows as each of its indexes
// should hold them (their key columns, then the rowid), and a NULL where a
// value is required.
void leerLaTabla(Sentencia& s, TablaLeida& t, Textos textos) {
    const auto rowid = static_cast<size_t>(sqlite3_column_count(s.fila()) - 1);
    std::vector<quint64> valores(rowid + 1);
    while (s.siguiente()) {
        for (size_t j = 0; j <= rowid; ++j) valores[j] = huellaDe(leerValor(s.fila(), static_cast<int>(j), textos));
        for (size_t i = 0; i < t.indices.size(); ++i) {
            const std::vector<size_t>& en = t.indices[i].enLaTabla;
            t.esperadas[i].sumar(en.size() + 1, [&](size_t k) { return valores[k < en.size() ? en[k] : rowid]; });
        }
        for (const size_t j : t.obligatorias)
            if (sqlite3_column_type(s.fila(), static_cast<int>(j)) == SQLITE_NULL) t.faltaUnValor = true;
    }
}

// One read of the check (a table, an index, the engine's check of every
// page), on the connection of whichever thread takes it.
struct Lectura {
    qint64 peso;  // the rows it reads, about: the biggest are taken first
    QString sql;
    // SQLITE_OK, or the engine's error of a statement of its own.
    std::function<int(Sentencia&)> leer;
};

// The reads of the check shared by two threads, each on a connection of its
// own, each taking the biggest read left: the pages cost the most to read
// (each is decrypted), and two threads read them at once. The first failure
// stops both and is told on the caller's thread; damage the engine's check
// of the pages found stops them too.
class Reparto {
public:
    explicit Reparto(std::vector<Lectura> lecturas) : lecturas_(std::move(lecturas)) {
        std::stable_sort(lecturas_.begin(), lecturas_.end(),
                         [](const Lectura& a, const Lectura& b) { return a.peso > b.peso; });
    }

    void trabajar(Conexion& con) {
        while (const Lectura* l = siguiente()) {
            Sentencia s(con.handle(), l->sql);
            const int propio = l->leer(s);
            if (s.fallo() != SQLITE_OK) fallar(con, s.fallo(), s.sql());
            else if (propio != SQLITE_OK) fallar(con, propio, s.sql());
        }
    }
    void parar() {
        const std::lock_guard<std::mutex> cerrado(cerrojo_);
        quedan_ = false;
    }
    void contarElFallo() {
        if (fallo_.con) fallo_.con->fallar(fallo_.codigo, fallo_.sql);
    }

private:
    const Lectura* siguiente() {
        const std::lock_guard<std::mutex> cerrado(cerrojo_);
        if (!quedan_ || proxima_ == lecturas_.size()) return nullptr;
        return &lecturas_[proxima_++];
    }
    void fallar(Conexion& con, int codigo, const QString& sql) {
        const std::lock_guard<std::mutex> cerrado(cerrojo_);
        quedan_ = false;
        if (!fallo_.con) fallo_ = {&con, codigo, sql};
    }

    struct Fallo {
        Conexion* con = nullptr;
        int codigo = SQLITE_OK;
        QString sql;
    };
    std::vector<Lectura> lecturas_;
    std::mutex cerrojo_;
    size_t proxima_ = 0;
    bool quedan_ = true;
    Fallo fallo_;
};

// About how many rows a table holds (its greatest rowid), to take the
// biggest reads first; 0 where that cannot be read (the reads will tell why).
qint64 filasDe(Conexion& con, const QString& tabla) {
    Sentencia s(con.handle(), QStringLiteral("SELECT max(rowid) FROM %1").arg(nombreEnSql(tabla)));
    return s.siguiente() ? sqlite3_column_int64(s.fila(), 0) : 0;
}

// The reads that compare each index of each table with its table, and
// look for a required value missing.
std::vector<Lectura> lecturasDeIndices(Conexion& con, std::vector<TablaLeida>& tablas, qint64 parte) {
    const QStringList nombres = tablasDe(con);
    const Textos textos = textosDe(con.handle());
    tablas.reserve(static_cast<size_t>(nombres.size()));
    std::vector<Lectura> r;
    for (const QString& tabla : nombres) {
        std::vector<Indice> indices = indicesDe(con, tabla);
        const QStringList obligatorias = obligatoriasDe(con, tabla);
        if (indices.empty() && obligatorias.isEmpty()) continue;
        TablaLeida& t = tablas.emplace_back();
        t.indices = std::move(indices);
        t.esperadas.resize(t.indices.size());
        t.leidas.resize(t.indices.size());
        QStringList columnas;
        for (Indice& indice : t.indices)
            for (const Columna& c : indice.columnas) indice.enLaTabla.push_back(posicionEn(columnas, c.nombre));
        for (const QString& c : obligatorias) t.obligatorias.push_back(posicionEn(columnas, c));
        const qint64 filas = filasDe(con, tabla);
        r.push_back({filas, lecturaDeLaTabla(tabla, columnas), [&t, textos](Sentencia& s) {
                         leerLaTabla(s, t, textos);
                         return SQLITE_OK;
                     }});
        for (size_t i = 0; i < t.indices.size(); ++i)
            r.push_back({filas, lecturaEnSuOrden(tabla, t.indices[i]),
                         [&t, i, tabla, textos, parte](Sentencia& s) {
                             return leerEnSuOrden(s, tabla, t.indices[i], textos, parte, t.leidas[i]);
                         }});
    }
    return r;
}

Estado comparar(const std::vector<TablaLeida>& tablas) {
    if (std::any_of(tablas.begin(), tablas.end(), [](const TablaLeida& t) { return t.faltaUnValor; }))
        return Estado::Danada;
    bool distintos = false, desordenados = false, repetidas = false;
    for (const TablaLeida& t : tablas)
        for (size_t i = 0; i < t.indices.size(); ++i) {
            // In an index out of order a search misses entries that are there.
            const bool noSeEncuentra = t.leidas[i].noSeEncuentra && !t.leidas[i].desordenado;
            distintos = distintos || t.leidas[i].huella != t.esperadas[i] || noSeEncuentra;
            desordenados = desordenados || t.leidas[i].desordenado;
            repetidas = repetidas || t.leidas[i].repetida;
        }
    if (distintos) return Estado::IndicesDistintos;
    if (desordenados) return Estado::IndicesDesordenados;
    return repetidas ? Estado::ClavesRepetidas : Estado::Sana;
}

// A read of the whole file, page after page, gains nothing from a large page
// cache (each page is read once) and pays for filling one: while it lasts,
// the connection keeps a small one.
constexpr const char* kCacheDeLectura = "PRAGMA cache_size = -2048";

class CacheDeLectura {
public:
    explicit CacheDeLectura(Conexion& con)
        : con_(con), antes_(con.valor(QStringLiteral("PRAGMA cache_size")).toLongLong()) {
        con.ejecutar(QString::fromLatin1(kCacheDeLectura));
    }
    ~CacheDeLectura() {
        try {
            con_.ejecutar(QStringLiteral("PRAGMA cache_size = %1").arg(antes_));
        } catch (const ErrorBase&) {
            // The connection keeps the small one.
        }
    }
    CacheDeLectura(const CacheDeLectura&) = delete;
    CacheDeLectura& operator=(const CacheDeLectura&) = delete;

private:
    Conexion& con_;
    qint64 antes_;
};

// One read transaction held on a connection for as long as the object
// lives, its shared lock taken at once: every read on it sees the file as it
// was then, and no other program's commit lands meanwhile (in the engine's
// rollback journal a writer waits for every reader to let go before it
// commits). A connection already inside a transaction (the caller's) is
// left in it.
class UnEstado {
public:
    explicit UnEstado(Conexion& con) : con_(con) {
        if (!sqlite3_get_autocommit(con.handle())) return;
        con.ejecutar(QStringLiteral("BEGIN"));
        propio_ = true;
        try {
            con.valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (...) {
            terminar();
            throw;
        }
    }
    ~UnEstado() {
        if (propio_) terminar();
    }
    UnEstado(const UnEstado&) = delete;
    UnEstado& operator=(const UnEstado&) = delete;
    // Whether the transaction is this object's: the connection holds
    // nothing of its own that another would not see.
    bool propio() const { return propio_; }

private:
    void terminar() noexcept {
        if (!sqlite3_get_autocommit(con_.handle())) sqlite3_exec(con_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Conexion& con_;
    bool propio_ = false;
};

// A second connection for the reads, where one opens and this one has
// nothing it has not written (the other would not see it), holding the
// same state of the file: begun while this one holds its lock.
struct OtraConexion {
    std::unique_ptr<Conexion> con;
    std::unique_ptr<UnEstado> estado;  // declared after con: it ends first
};

OtraConexion otraParaLeer(Conexion& con, const UnEstado& estado) {
    OtraConexion r;
    if (!estado.propio()) return r;
    try {
        r.con = con.otraParaLeer();
        r.con->ejecutar(QString::fromLatin1(kCacheDeLectura));
        r.estado = std::make_unique<UnEstado>(*r.con);
    } catch (const ErrorBase&) {
        // The reads go on this connection alone.
        r.estado.reset();
        r.con.reset();
    }
    return r;
}

// The check of every page (where completa) and the comparison of each index
// with its table, in a file of today's text order, shared by this thread
// and, where a second connection opens, another. The engine's error is told
// here, on the caller's thread.
Estado leerEntero(Conexion& con, const UnEstado& estado, bool completa, Turnos& turnos) {
    const CacheDeLectura cache(con);
    std::vector<TablaLeida> tablas;
    Reparto reparto(lecturasDeIndices(con, tablas, turnos.parte()));
    const OtraConexion otra = otraParaLeer(con, estado);
    Conexion& dePaginas = otra.con ? *otra.con : con;
    RevisionDePaginas paginas;
    // The pages are checked first on the other connection while this one
    // starts on the biggest reads; then both share what is left.
    const auto revisarYLeer = [&] {
        if (completa) paginas = revisarPaginas(dePaginas.handle());
        if (!paginas.sanas || paginas.fallo != SQLITE_OK) reparto.parar();
        reparto.trabajar(dePaginas);
    };
    std::thread hilo;
    try {
        if (otra.con) hilo = std::thread(revisarYLeer);
    } catch (const std::system_error&) {
        // No thread to be had: this one reads alone.
    }
    if (hilo.joinable()) {
        reparto.trabajar(con);
        hilo.join();
    } else {
        revisarYLeer();
    }
    if (paginas.fallo != SQLITE_OK) dePaginas.fallar(paginas.fallo, QStringLiteral("PRAGMA quick_check"));
    if (!paginas.sanas) return Estado::Danada;
    reparto.contarElFallo();
    const Estado encontrado = comparar(tablas);
    // Every index was read and searched to its end: the next check searches
    // the next share. A file refused as damaged is left with nothing changed
    // beside it either.
    if (encontrado != Estado::Danada) turnos.terminada();
    return encontrado;
}

// A share drawn by chance, where no check before is known.
int parteSorteada() {
    return static_cast<int>(static_cast<quint64>(std::chrono::steady_clock::now().time_since_epoch().count()) %
                            kCadaCuantas);
}

// The turns of the checks of a file other than the farm's, within the run:
// the first drawn by chance.
class TurnosDeLaEjecucion : public Turnos {
public:
    int parte() override {
        if (!parte_) parte_ = static_cast<int>(proxima().load() % kCadaCuantas);
        return *parte_;
    }
    void terminada() override { proxima() = static_cast<quint64>(parte()) + 1; }

private:
    static std::atomic<quint64>& proxima() {
        static std::atomic<quint64> p{static_cast<quint64>(parteSorteada())};
        return p;
    }
    std::optional<int> parte_;
};

std::unique_ptr<Turnos> propiosSiFaltan(Conexion& con, Turnos*& turnos) {
    if (turnos) return {};
    std::unique_ptr<Turnos> propios = turnosDe(con);
    turnos = propios.get();
    return propios;
}

// A file that records another text order holds its text indexes in that
// order: whatever its indexes were found to be, they are all rebuilt.
Estado segunSuOrden(Conexion& con, Estado estado) {
    if (con.tieneElOrdenDeHoy()) return estado;
    switch (estado) {
    case Estado::Sana:
    case Estado::ClavesRepetidas:
        return Estado::IndicesDesordenados;
    default:
        return estado;
    }
}

// Rows that share the key of a unique index of one column, read from the
// table in the index's collation, in the order of their rows: each key as it
// is written (a text's or a blob's bytes), with its row.
struct FilaRepetida {
    bool blob = false;
    std::string bytes;
    qint64 fila = 0;
};

struct Repetidas {
    QString tabla;
    Columna columna;
    std::vector<FilaRepetida> filas;
};

// Runs a statement with its values bound; whether it returned a row. The
// engine's error is thrown by the connection.
bool correr(Conexion& con, const QString& sql, std::initializer_list<Valor> valores) {
    Sentencia s(con.handle(), sql);
    int i = 0;
    for (const Valor& v : valores) enlazar(s.fila(), ++i, v);
    const bool fila = s.siguiente();
    if (s.fallo() != SQLITE_OK) con.fallar(s.fallo(), sql);
    return fila;
}

Valor comoClave(bool blob, std::string_view bytes) {
    Valor v;
    v.tipo = blob ? SQLITE_BLOB : SQLITE_TEXT;
    v.bytes = bytes;
    return v;
}

Valor comoEntero(qint64 n) {
    Valor v;
    v.tipo = SQLITE_INTEGER;
    v.entero = n;
    return v;
}

// Equal keys are told as the engine tells them: by type first (a blob is
// never one key with a text), a text by the index's collation. Each group
// is in the order of its rows: the first keeps its key.
std::vector<Repetidas> gruposRepetidos(Conexion& con) {
    std::vector<Repetidas> r;
    const Textos textos = textosDe(con.handle());
    for (const QString& tabla : tablasDe(con))
        for (const Indice& indice : indicesDe(con, tabla)) {
            if (!indice.unico || indice.columnas.size() != 1) continue;
            const Columna& c = indice.columnas.front();
            Sentencia filas(con.handle(), QStringLiteral("SELECT %1, rowid FROM %2 NOT INDEXED WHERE %1 IS NOT NULL "
                                                         "ORDER BY %1 COLLATE %3, rowid")
                                              .arg(nombreEnSql(c.nombre), nombreEnSql(tabla),
                                                   nombreEnSql(c.nombreColacion)));
            ClaveAnterior anterior(indice);
            Repetidas grupo{tabla, c, {}};
            const auto cerrarGrupo = [&] {
                if (grupo.filas.size() > 1) r.push_back(grupo);
                grupo.filas.clear();
            };
            while (filas.siguiente()) {
                const Valor v = leerValor(filas.fila(), 0, textos);
                const qint64 fila = sqlite3_column_int64(filas.fila(), 1);
                if (!anterior.compararYQuedar(std::span(&v, 1), fila).mismaClave) cerrarGrupo();
                grupo.filas.push_back({v.tipo == SQLITE_BLOB, std::string(v.bytes), fila});
            }
            if (filas.fallo() != SQLITE_OK) con.fallar(filas.fallo(), filas.sql());
            cerrarGrupo();
        }
    return r;
}

// A column that names a record of a unique key by its bytes, after a
// prefix of its own ("Bateria: " and the battery's name, a battery's task).
struct Referencia {
    const char* tablaDeLaClave;
    const char* tabla;
    const char* columna;
    const char* prefijo;
};

constexpr Referencia kReferencias[] = {
    {"animales", "animales", "codigomadre", ""},
    {"animales", "animales", "codigopadre", ""},
    {"animales", "FiClas", "codigo", ""},
    {"animales", "machostroneras", "codigom", ""},
    {"animales", "machostroneras", "codigoh", ""},
    {"animales", "MachosTronerasHist", "codigom", ""},
    {"animales", "MachosTronerasHist", "codigoh", ""},
    {"animales", "HistHembra", "codH", ""},
    {"animales", "HistHembra", "codM", ""},
    {"animales", "tareas", "asignado", ""},
    {"animales", "pieles", "codigo", ""},
    {"animales", "muertes", "codigo", ""},
    {"animales", "ventas", "codigo", ""},
    {"animales", "enfermedad", "codigo", ""},
    {"baterias", "animales", "bateria", ""},
    {"baterias", "machostroneras", "b", ""},
    {"baterias", "MachosTronerasHist", "b", ""},
    {"baterias", "tareas", "bateria", ""},
    {"baterias", "tareas", "asignado", "Bateria: "},
};

bool nombraA(const Referencia& r, const QString& tabla) {
    return tabla.compare(QLatin1String(r.tablaDeLaClave), Qt::CaseInsensitive) == 0;
}

// A key with its type: a blob is never one key with a text.
std::string conTipo(bool blob, std::string_view bytes) {
    std::string r(1, blob ? 'b' : 't');
    r += bytes;
    return r;
}

// What a key is as a unique index of that collation tells keys equal: two
// keys are one exactly when these are equal.
std::string comoIgual(const Columna& c, bool blob, std::string_view bytes) {
    if (blob) return conTipo(true, bytes);
    if (c.colacion == espanola) {
        const std::u32string plegado = texto::plegado(bytes);
        return conTipo(false, std::string_view(reinterpret_cast<const char*>(plegado.data()),
                                               plegado.size() * sizeof(char32_t)));
    }
    if (c.colacion == sinEspaciosFinales) return conTipo(false, sinBlancosAlFinal(bytes));
    std::string r = conTipo(false, bytes);
    if (c.colacion == sinMayusculas)
        for (char& ch : r)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return r;
}

// Where the text goes on after the prefix, as the collation tells a prefix
// equal (a task "BATERIA: Sur" names the battery "Sur"); npos when it does
// not begin with it.
size_t trasElPrefijo(const Columna& c, std::string_view valor, std::string_view prefijo) {
    if (prefijo.empty()) return 0;
    // The prefix is plain ASCII: a character of the value each.
    size_t fin = 0;
    for (size_t k = 0; k < prefijo.size(); ++k) {
        if (fin >= valor.size()) return std::string_view::npos;
        size_t largo = 1;
        while (fin + largo < valor.size() && (static_cast<unsigned char>(valor[fin + largo]) & 0xC0) == 0x80) ++largo;
        if (comoIgual(c, false, valor.substr(fin, largo)) != comoIgual(c, false, prefijo.substr(k, 1)))
            return std::string_view::npos;
        fin += largo;
    }
    return fin;
}

// A row of a referencing column that names a separated record by its exact
// bytes: it goes with the record.
struct FilaQueNombra {
    const Referencia* referencia;
    qint64 fila;
    std::string clave;  // the record's key as it was, with its type
};

// What the separation of one table's records reads once, before it
// decides anything: every key taken (by its records, and by every row of
// a column that names that kind of record, as the collation compares), and
// the rows that name by its exact bytes a record that may get a new key.
struct Tomadas {
    std::unordered_set<std::string> claves;
    std::vector<FilaQueNombra> nombran;
};

// Every value of a column, read from its table's rows (a plain scan, never
// through an index), with its row.
template <typename Cada>
void leerColumna(Conexion& con, const QString& tabla, const QString& columna, Textos textos, Cada cada) {
    Sentencia s(con.handle(), QStringLiteral("SELECT %1, rowid FROM %2 NOT INDEXED WHERE %1 IS NOT NULL")
                                  .arg(nombreEnSql(columna), nombreEnSql(tabla)));
    while (s.siguiente()) {
        const Valor v = leerValor(s.fila(), 0, textos);
        if (v.tipo == SQLITE_TEXT || v.tipo == SQLITE_BLOB) cada(v, sqlite3_column_int64(s.fila(), 1));
    }
    if (s.fallo() != SQLITE_OK) con.fallar(s.fallo(), s.sql());
}

// The rows of a group that may take the rows naming their bytes along: all
// but the first, and but one whose bytes an earlier row of its group holds.
std::unordered_set<std::string> quePuedenLlevarse(const std::vector<Repetidas>& grupos, const QString& tabla) {
    std::unordered_set<std::string> r;
    for (const Repetidas& g : grupos) {
        if (g.tabla != tabla) continue;
        std::unordered_set<std::string> vistas{conTipo(g.filas.front().blob, g.filas.front().bytes)};
        for (size_t i = 1; i < g.filas.size(); ++i) {
            std::string clave = conTipo(g.filas[i].blob, g.filas[i].bytes);
            if (vistas.insert(clave).second) r.insert(std::move(clave));
        }
    }
    return r;
}

Tomadas leerTomadas(Conexion& con, const std::vector<Repetidas>& grupos, const Repetidas& primero) {
    const Textos textos = textosDe(con.handle());
    const Columna& c = primero.columna;
    const std::unordered_set<std::string> llevables = quePuedenLlevarse(grupos, primero.tabla);
    Tomadas r;
    leerColumna(con, primero.tabla, c.nombre, textos,
                [&](const Valor& v, qint64) { r.claves.insert(comoIgual(c, v.tipo == SQLITE_BLOB, v.bytes)); });
    for (const Referencia& ref : kReferencias) {
        if (!nombraA(ref, primero.tabla)) continue;
        const std::string_view prefijo(ref.prefijo);
        leerColumna(con, QLatin1String(ref.tabla), QLatin1String(ref.columna), textos, [&](const Valor& v, qint64 fila) {
            const bool blob = v.tipo == SQLITE_BLOB;
            const size_t desde = trasElPrefijo(c, v.bytes, prefijo);
            if (desde == std::string_view::npos) return;
            r.claves.insert(comoIgual(c, blob, v.bytes.substr(desde)));
            // Its exact bytes, prefix included.
            if (!v.bytes.starts_with(prefijo)) return;
            std::string clave = conTipo(blob, v.bytes.substr(prefijo.size()));
            if (llevables.count(clave)) r.nombran.push_back({&ref, fila, std::move(clave)});
        });
    }
    return r;
}

QString comoTexto(std::string_view bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// A battery's name is typed in a box of 15 characters: a name made longer
// would not fit it, and the screen would save it cut.
constexpr qsizetype kLargoDelNombreDeBateria = 15;

// The key with its suffix; a battery's name cut at its end where both
// would not fit its box.
std::string conSufijo(const QString& tabla, std::string_view clave, int sufijo) {
    const std::string fin = '-' + std::to_string(sufijo);
    const QString texto = comoTexto(clave);
    const auto lugar = kLargoDelNombreDeBateria - static_cast<qsizetype>(fin.size());
    if (tabla.compare(QLatin1String("baterias"), Qt::CaseInsensitive) != 0 || texto.size() <= lugar)
        return std::string(clave) + fin;
    return texto.left(lugar).toStdString() + fin;
}

// The rows that named each separated record by its bytes now name its new
// key: one statement for each, by its row, found in the one read before.
void moverReferencias(Conexion& con, const std::vector<FilaQueNombra>& nombran,
                      const std::unordered_map<std::string, std::string>& nuevas) {
    for (const FilaQueNombra& n : nombran) {
        const auto nueva = nuevas.find(n.clave);
        if (nueva == nuevas.end()) continue;
        const bool blob = n.clave.front() == 'b';
        const std::string valor = n.referencia->prefijo + nueva->second;
        correr(con,
               QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                   .arg(nombreEnSql(QLatin1String(n.referencia->tabla)), nombreEnSql(QLatin1String(n.referencia->columna))),
               {comoClave(blob, valor), comoEntero(n.fila)});
    }
}

// The records of one table: the first row of each group keeps its key; each
// other one gets its own key with "-2", "-3"... added, the first that no
// record and no row naming that kind of record holds, and takes the rows
// that name its bytes along, unless an earlier row of the group held the
// very same bytes (those rows cannot tell the two apart: they stay).
void separarDeUnaTabla(Conexion& con, const std::vector<Repetidas>& grupos, const QString& tabla,
                       std::vector<ClaveSeparada>& r) {
    const auto primero = std::find_if(grupos.begin(), grupos.end(), [&](const Repetidas& g) { return g.tabla == tabla; });
    Tomadas tomadas = leerTomadas(con, grupos, *primero);
    std::unordered_map<std::string, std::string> nuevas;  // by the old key with its type
    for (const Repetidas& g : grupos) {
        if (g.tabla != tabla) continue;
        std::vector<std::string> claves{g.filas.front().bytes};
        int sufijo = 1;
        for (size_t i = 1; i < g.filas.size(); ++i) {
            const FilaRepetida& f = g.filas[i];
            std::string nueva;
            do {
                nueva = conSufijo(g.tabla, f.bytes, ++sufijo);
            } while (!tomadas.claves.insert(comoIgual(g.columna, f.blob, nueva)).second);
            correr(con,
                   QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                       .arg(nombreEnSql(g.tabla), nombreEnSql(g.columna.nombre)),
                   {comoClave(f.blob, nueva), comoEntero(f.fila)});
            const auto mismosBytes = std::find_if(g.filas.begin(), g.filas.begin() + static_cast<std::ptrdiff_t>(i),
                                                  [&f](const FilaRepetida& o) { return o.blob == f.blob && o.bytes == f.bytes; });
            const auto antes = static_cast<size_t>(mismosBytes - g.filas.begin());
            if (antes == i) nuevas.emplace(conTipo(f.blob, f.bytes), nueva);
            r.push_back({g.tabla, comoTexto(claves.front()), comoTexto(f.bytes), comoTexto(nueva),
                         antes == i ? QString() : comoTexto(claves[antes]), g.columna.nombre});
            claves.push_back(std::move(nueva));
        }
    }
    moverReferencias(con, tomadas.nombran, nuevas);
}

std::vector<ClaveSeparada> separar(Conexion& con, const std::vector<Repetidas>& grupos) {
    std::vector<ClaveSeparada> r;
    QStringList tablas;
    for (const Repetidas& g : grupos)
        if (!tablas.contains(g.tabla)) tablas << g.tabla;
    for (const QString& tabla : tablas) separarDeUnaTabla(con, grupos, tabla, r);
    return r;
}

// A writable file that records another text order: the check of its
// schema alone rebuilds it, where the rebuild separates what only that
// order told apart.
bool deOtroOrden(Conexion& con) {
    return sqlite3_db_readonly(con.handle(), "main") != 1 && !con.tieneElOrdenDeHoy();
}

// The program's reading of the indexes re-states the engine's order and
// search. Where it still finds an index wrong after the rebuild, the
// engine's own whole check judges its file: whole for it, the file is
// sound; a fault it reports too is damage that no rebuild mends.
Estado segunElMotor(Conexion& con, Estado estado) {
    if (estado != Estado::IndicesDesordenados && estado != Estado::IndicesDistintos &&
        estado != Estado::ClavesRepetidas)
        return estado;
    const RevisionDePaginas motor = revisarPaginas(con.handle(), true);
    if (motor.fallo != SQLITE_OK) con.fallar(motor.fallo, QStringLiteral("PRAGMA integrity_check"));
    return motor.sanas ? Estado::Sana : Estado::Danada;
}

}  // namespace

int TurnosEnArchivo::parte() {
    if (parte_) return *parte_;
    QFile f(ruta_);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray leido = f.read(8);
        bool numero = false;
        const int n = leido.endsWith('\n') ? leido.chopped(1).toInt(&numero) : -1;
        // Only what this program writes: the share's number and a line end.
        if (numero && n >= 0 && n < kCadaCuantas && QByteArray::number(n) + '\n' == leido) parte_ = n;
    }
    if (!parte_) parte_ = parteSorteada();
    return *parte_;
}

void TurnosEnArchivo::terminada() {
    const QByteArray proxima = QByteArray::number((parte() + 1) % kCadaCuantas) + '\n';
    // Written whole under another name and then given this one, or not at
    // all: where it cannot be written, the next check takes this share again
    // (or one by chance).
    // Unbuffered: a write the disk refuses fails here, and the file is
    // never given its name (a buffered one would fail only inside commit,
    // which would still rename what it holds).
    QSaveFile f(ruta_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write(proxima) == proxima.size()) f.commit();
}

std::unique_ptr<Turnos> turnosDe(Conexion& con) {
    const QFileInfo archivo(con.ruta());
    const QFileInfo db(instalacion::rutaEnAplicacion(QStringLiteral("Db.mdb")));
    // A file opened only to be read (the farm's own, chosen for a restore)
    // changes nothing beside it either.
    if (archivo.exists() && archivo.canonicalFilePath() == db.canonicalFilePath() &&
        sqlite3_db_readonly(con.handle(), "main") == 0)
        return std::make_unique<TurnosEnArchivo>(instalacion::rutaEnAplicacion(QString::fromLatin1(kArchivoDeTurnos)));
    return std::make_unique<TurnosDeLaEjecucion>();
}

Estado revisar(Conexion& con, bool completa, Turnos* turnos) {
    const UnEstado estado(con);
    if (!instalacion::esEsquemaDelSistema(instalacion::esquemaDe(con))) return Estado::Ajena;
    if (!completa) return Estado::Sana;
    const std::unique_ptr<Turnos> propios = propiosSiFaltan(con, turnos);
    return segunSuOrden(con, leerEntero(con, estado, true, *turnos));
}

Estado revisarIndices(Conexion& con, Turnos* turnos) {
    const UnEstado estado(con);
    const std::unique_ptr<Turnos> propios = propiosSiFaltan(con, turnos);
    return segunSuOrden(con, leerEntero(con, estado, false, *turnos));
}

Estado rehacerIndices(Conexion& con, std::vector<ClaveSeparada>* separadas, AnotadorDeSeparadas* anotador) {
    std::vector<ClaveSeparada> hechas;
    bool anotadas = false;
    try {
        // The write lock first: the rows read are the ones rebuilt.
        Transaccion t(con);
        QStringList unicos, otros;
        for (const QString& tabla : tablasDe(con))
            for (const Indice& indice : indicesDe(con, tabla)) (indice.unico ? unicos : otros) << indice.nombre;
        // A unique index is never rebuilt with two equal keys (the engine
        // refuses it): their rows are separated first, and the rows that
        // name them found through the other indexes, rebuilt before.
        for (const QString& indice : otros) con.ejecutar(QStringLiteral("REINDEX ") + nombreEnSql(indice));
        hechas = separar(con, gruposRepetidos(con));
        for (const QString& indice : unicos) con.ejecutar(QStringLiteral("REINDEX ") + nombreEnSql(indice));
        con.ejecutar(QStringLiteral("PRAGMA user_version = %1").arg(texto::kVersionOrden));
        // Written down before they are committed: told whatever follows.
        if (anotador && !hechas.empty()) {
            anotador->anotar(hechas);
            anotadas = true;
        }
        t.confirmar();
    } catch (...) {
        if (anotadas) anotador->olvidar();
        throw;
    }
    if (separadas) *separadas = std::move(hechas);
    return segunElMotor(con, revisar(con, true));
}

std::vector<ClaveRepetida> clavesRepetidas(Conexion& con) {
    std::vector<ClaveRepetida> r;
    for (const Repetidas& g : gruposRepetidos(con)) {
        ClaveRepetida c{g.tabla, {}};
        for (const FilaRepetida& f : g.filas) c.claves << comoTexto(f.bytes);
        r.push_back(std::move(c));
    }
    return r;
}

Resultado causaDe(const ErrorBase& error) {
    const int codigo = error.codigo() & 0xFF;
    if (codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB) return {Causa::Danada, error.codigo()};
    return {Causa::NoSeLeyo, error.codigo()};
}

Resultado revisarParaUsar(Conexion& con, bool completa, AnotadorDeSeparadas* anotador) {
    try {
        Estado estado = revisar(con, completa);
        const bool rehacer = estado == Estado::IndicesDesordenados || estado == Estado::IndicesDistintos ||
                             estado == Estado::ClavesRepetidas || (estado == Estado::Sana && deOtroOrden(con));
        Resultado r;
        if (rehacer) estado = rehacerIndices(con, &r.separadas, anotador);
        switch (estado) {
        case Estado::Sana:
            r.causa = rehacer ? Causa::IndicesRehechos : Causa::Sana;
            return r;
        case Estado::Ajena: return {Causa::Ajena};
        case Estado::ClavesRepetidas:
        case Estado::Danada:
        case Estado::IndicesDesordenados:
        case Estado::IndicesDistintos: break;
        }
        return {Causa::Danada};
    } catch (const ErrorBase& e) {
        return causaDe(e);
    }
}

}  // namespace revision
