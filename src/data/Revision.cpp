#include "data/Revision.h"

#include "data/Conexion.h"
#include "data/Instalacion.h"
#include "data/Texto.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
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

Valor leerValor(sqlite3_stmt* s, int i) {
    Valor v;
    v.tipo = sqlite3_column_type(s, i);
    if (v.tipo == SQLITE_INTEGER) {
        v.entero = sqlite3_column_int64(s, i);
    } else if (v.tipo == SQLITE_FLOAT) {
        v.real = sqlite3_column_double(s, i);
    } else if (v.tipo != SQLITE_NULL) {
        // The bytes in place: a text's without the terminating zero that
        // the engine would copy it to add.
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
        v.bytes = {p, p ? static_cast<size_t>(sqlite3_column_bytes(s, i)) : 0};
    }
    return v;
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
    std::vector<Columna> columnas;
    // Where each of its columns is in the one read of its table.
    std::vector<size_t> enLaTabla;
};

Indice leerIndice(Conexion& con, const QString& nombre) {
    Indice r{nombre, {}, {}};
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
    QStringList nombres;
    {
        Consulta c(con, QStringLiteral("PRAGMA index_list(%1)").arg(nombreEnSql(tabla)));
        while (c.siguiente()) nombres << c.texto(QStringLiteral("name"));
    }
    std::vector<Indice> r;
    for (const QString& n : nombres) r.push_back(leerIndice(con, n));
    return r;
}

QString unidas(const QStringList& partes) { return partes.join(QLatin1Char(',')); }

// The key of the entry read before, kept for the comparison with the next.
class ClaveAnterior {
public:
    explicit ClaveAnterior(const Indice& indice)
        : columnas_(indice.columnas), valores_(columnas_.size()), copias_(columnas_.size()) {}

    // Whether the key (its values in the index's order, then its rowid)
    // sorts before the one kept; it is then kept in its place.
    bool vaAntesYQueda(std::span<const Valor> clave, qint64 rowid) {
        const bool antes = hay_ && vaAntes(clave, rowid);
        guardar(clave, rowid);
        return antes;
    }

private:
    bool vaAntes(std::span<const Valor> clave, qint64 rowid) const {
        for (size_t i = 0; i < clave.size(); ++i) {
            const Columna& c = columnas_[i];
            const int r = compararValores(clave[i], valores_[i], c.colacion);
            if (r != 0) return (c.descendente ? -r : r) < 0;
        }
        // Entries of equal keys go in the order of their rows.
        return rowid < rowid_;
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
// entries): its fingerprint, and whether some key sorts before the one
// before it.
struct LecturaDeIndice {
    Huella huella;
    bool desordenado = false;
};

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

void leerEnSuOrden(Sentencia& s, const Indice& indice, LecturaDeIndice& r) {
    const size_t n = indice.columnas.size();
    std::vector<Valor> entrada(n + 1);  // its key, then its rowid
    ClaveAnterior anterior(indice);
    while (s.siguiente()) {
        for (size_t i = 0; i <= n; ++i) entrada[i] = leerValor(s.fila(), static_cast<int>(i));
        r.huella.sumar(n + 1, [&entrada](size_t i) { return huellaDe(entrada[i]); });
        if (anterior.vaAntesYQueda(std::span(entrada).first(n), entrada[n].entero)) r.desordenado = true;
    }
}

// The columns of the one read of a table: those of all its indexes, each
// once; each index learns where its own are.
QStringList columnasDeLaTabla(std::vector<Indice>& indices) {
    QStringList columnas;
    for (Indice& indice : indices)
        for (const Columna& c : indice.columnas) {
            qsizetype k = 0;
            while (k < columnas.size() && columnas[k].compare(c.nombre, Qt::CaseInsensitive) != 0) ++k;
            if (k == columnas.size()) columnas << c.nombre;
            indice.enLaTabla.push_back(static_cast<size_t>(k));
        }
    return columnas;
}

QString lecturaDeLaTabla(const QString& tabla, const QStringList& columnas) {
    QStringList leidas;
    for (const QString& c : columnas) leidas << nombreEnSql(c);
    return QStringLiteral("SELECT %1, rowid FROM %2 NOT INDEXED").arg(unidas(leidas), nombreEnSql(tabla));
}

// The table read once: the fingerprint of its rows as each of its indexes
// should hold them (their key columns, then the rowid).
void huellasDeLaTabla(Sentencia& s, const std::vector<Indice>& indices, std::vector<Huella>& r) {
    const auto rowid = static_cast<size_t>(sqlite3_column_count(s.fila()) - 1);
    std::vector<quint64> valores(rowid + 1);
    while (s.siguiente()) {
        for (size_t j = 0; j <= rowid; ++j) valores[j] = huellaDe(leerValor(s.fila(), static_cast<int>(j)));
        for (size_t i = 0; i < indices.size(); ++i) {
            const std::vector<size_t>& en = indices[i].enLaTabla;
            r[i].sumar(en.size() + 1, [&](size_t k) { return valores[k < en.size() ? en[k] : rowid]; });
        }
    }
}

// One read of the check (a table, an index, the engine's check of every
// page), on the connection of whichever thread takes it.
struct Lectura {
    qint64 peso;  // the rows it reads, about: the biggest are taken first
    QString sql;
    std::function<void(Sentencia&)> leer;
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
            l->leer(s);
            if (s.fallo() != SQLITE_OK) fallar(con, s);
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
    void fallar(Conexion& con, const Sentencia& s) {
        const std::lock_guard<std::mutex> cerrado(cerrojo_);
        quedan_ = false;
        if (!fallo_.con) fallo_ = {&con, s.fallo(), s.sql()};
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

// What the reads of the indexes found, table by table.
struct TablaLeida {
    std::vector<Indice> indices;
    std::vector<Huella> esperadas;  // from the table, one for each index
    std::vector<LecturaDeIndice> leidas;
};

// About how many rows a table holds (its greatest rowid); 0 where that
// cannot be read (the reads will tell why).
qint64 filasDe(Conexion& con, const QString& tabla) {
    Sentencia s(con.handle(), QStringLiteral("SELECT max(rowid) FROM %1").arg(nombreEnSql(tabla)));
    return s.siguiente() ? sqlite3_column_int64(s.fila(), 0) : 0;
}

// The reads that compare each index of each table with its table.
std::vector<Lectura> lecturasDeIndices(Conexion& con, std::vector<TablaLeida>& tablas) {
    QStringList nombres;
    {
        Consulta c(con, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (c.siguiente()) nombres << c.texto(0);
    }
    tablas.reserve(static_cast<size_t>(nombres.size()));
    std::vector<Lectura> r;
    for (const QString& tabla : nombres) {
        std::vector<Indice> indices = indicesDe(con, tabla);
        if (indices.empty()) continue;
        TablaLeida& t = tablas.emplace_back();
        t.indices = std::move(indices);
        t.esperadas.resize(t.indices.size());
        t.leidas.resize(t.indices.size());
        const qint64 filas = filasDe(con, tabla);
        r.push_back({filas, lecturaDeLaTabla(tabla, columnasDeLaTabla(t.indices)),
                     [&t](Sentencia& s) { huellasDeLaTabla(s, t.indices, t.esperadas); }});
        for (size_t i = 0; i < t.indices.size(); ++i)
            r.push_back({filas, lecturaEnSuOrden(tabla, t.indices[i]),
                         [&t, i](Sentencia& s) { leerEnSuOrden(s, t.indices[i], t.leidas[i]); }});
    }
    return r;
}

Estado comparar(const std::vector<TablaLeida>& tablas) {
    bool desordenados = false;
    for (const TablaLeida& t : tablas)
        for (size_t i = 0; i < t.indices.size(); ++i) {
            if (t.leidas[i].huella != t.esperadas[i]) return Estado::IndicesDistintos;
            desordenados = desordenados || t.leidas[i].desordenado;
        }
    return desordenados ? Estado::IndicesDesordenados : Estado::Sana;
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

// A second connection for the reads, where one opens and this one has
// nothing it has not written (the other would not see it).
std::unique_ptr<Conexion> otraParaLeer(Conexion& con) {
    if (!sqlite3_get_autocommit(con.handle())) return nullptr;
    try {
        auto otra = con.otraParaLeer();
        otra->ejecutar(QString::fromLatin1(kCacheDeLectura));
        return otra;
    } catch (const ErrorBase&) {
        return nullptr;
    }
}

// The check of every page (where completa) and the comparison of each index
// with its table, in a file of today's text order, shared by this thread
// and, where a second connection opens, another. The engine's error is told
// here, on the caller's thread.
Estado leerEntero(Conexion& con, bool completa) {
    const CacheDeLectura cache(con);
    std::vector<TablaLeida> tablas;
    Reparto reparto(lecturasDeIndices(con, tablas));
    const std::unique_ptr<Conexion> otra = otraParaLeer(con);
    Conexion& dePaginas = otra ? *otra : con;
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
        if (otra) hilo = std::thread(revisarYLeer);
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
    return comparar(tablas);
}

}  // namespace

Estado revisar(Conexion& con, bool completa) {
    if (!instalacion::esEsquemaDelSistema(instalacion::esquemaDe(con))) return Estado::Ajena;
    if (!completa) return Estado::Sana;
    // Its indexes hold another order's keys, which today's comparison would
    // take for damage: they are rebuilt before the file is used.
    if (!con.tieneElOrdenDeHoy()) {
        const CacheDeLectura cache(con);
        const RevisionDePaginas paginas = revisarPaginas(con.handle());
        if (paginas.fallo != SQLITE_OK) con.fallar(paginas.fallo, QStringLiteral("PRAGMA quick_check"));
        return paginas.sanas ? Estado::Sana : Estado::Danada;
    }
    return leerEntero(con, true);
}

Estado revisarIndices(Conexion& con) {
    if (!con.tieneElOrdenDeHoy()) return Estado::Sana;
    return leerEntero(con, false);
}

Estado rehacerIndices(Conexion& con) {
    con.ejecutar(QStringLiteral("REINDEX"));
    return revisar(con, true);
}

Resultado causaDe(const ErrorBase& error) {
    const int codigo = error.codigo() & 0xFF;
    if (codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB) return {Causa::Danada, error.codigo()};
    return {Causa::NoSeLeyo, error.codigo()};
}

Resultado revisarParaUsar(Conexion& con, bool completa) {
    try {
        switch (revisar(con, completa)) {
        case Estado::Sana: return {Causa::Sana};
        case Estado::Ajena: return {Causa::Ajena};
        case Estado::Danada: return {Causa::Danada};
        case Estado::IndicesDesordenados:
        case Estado::IndicesDistintos: break;
        }
        return {rehacerIndices(con) == Estado::Sana ? Causa::IndicesRehechos : Causa::Danada};
    } catch (const ErrorBase& e) {
        return causaDe(e);
    }
}

}  // namespace revision
