#include "data/Revision.h"

#include "data/Conexion.h"
#include "data/Instalacion.h"

#include <QStringList>
#include <vector>
#include <sqlite3.h>

namespace revision {
namespace {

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

// The key of the index entry read last: guardar(antes, ...) keeps the
// values of one entry after them and gives back antes, which the engine
// worked out before the call with previo(i), the i-th value kept before
// (NULL before the first entry). The comparison itself is the engine's, in
// the statement, under each column's collation.
class Anterior {
public:
    explicit Anterior(Conexion& con) : con_(con) {
        if (sqlite3_create_function(con.handle(), "guardar", -1, SQLITE_UTF8, this, guardar, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_create_function(con.handle(), "previo", 1, SQLITE_UTF8, this, previo, nullptr, nullptr) != SQLITE_OK)
            con.fallar(sqlite3_errcode(con.handle()));
    }
    ~Anterior() {
        olvidar();
        sqlite3_create_function(con_.handle(), "guardar", -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
        sqlite3_create_function(con_.handle(), "previo", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
    }
    Anterior(const Anterior&) = delete;
    Anterior& operator=(const Anterior&) = delete;

    void olvidar() {
        for (sqlite3_value* v : valores_) sqlite3_value_free(v);
        valores_.clear();
    }

private:
    static void guardar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
        auto* yo = static_cast<Anterior*>(sqlite3_user_data(ctx));
        yo->olvidar();
        for (int i = 1; i < argc; ++i) {
            sqlite3_value* v = sqlite3_value_dup(argv[i]);
            if (!v) {
                sqlite3_result_error_nomem(ctx);
                return;
            }
            yo->valores_.push_back(v);
        }
        sqlite3_result_value(ctx, argv[0]);
    }
    static void previo(sqlite3_context* ctx, int, sqlite3_value** argv) {
        const auto* yo = static_cast<Anterior*>(sqlite3_user_data(ctx));
        const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
        if (i < 0 || i >= static_cast<sqlite3_int64>(yo->valores_.size()))
            sqlite3_result_null(ctx);
        else
            sqlite3_result_value(ctx, yo->valores_[static_cast<size_t>(i)]);
    }

    Conexion& con_;
    std::vector<sqlite3_value*> valores_;
};

// One key column of an index as it sorts: its name quoted, its collation, its
// direction.
struct Columna {
    QString nombre;
    QString colacion;
    bool descendente = false;
};

// Whether the entry's value of column i sorts before the previous entry's.
QString vaAntes(const Columna& c, int i) {
    const QString previo = QStringLiteral("previo(%1)").arg(i);
    const QString nulo = c.descendente ? QStringLiteral("(%2 IS NULL AND %1 IS NOT NULL)")
                                       : QStringLiteral("(%1 IS NULL AND %2 IS NOT NULL)");
    return QStringLiteral("(%1 OR %2 COLLATE %3 %4 %5)")
        .arg(nulo.arg(c.nombre, previo), c.nombre, c.colacion, c.descendente ? QStringLiteral(">") : QStringLiteral("<"),
             previo);
}

// Whether the entry's key (its columns, then its rowid) sorts before the
// previous entry's: at the first column where the two differ, it is the
// smaller one.
QString claveVaAntes(const std::vector<Columna>& columnas) {
    QStringList casos, iguales;
    for (int i = 0; i < static_cast<int>(columnas.size()); ++i) {
        const Columna& c = columnas[static_cast<size_t>(i)];
        casos << QStringList(iguales + QStringList{vaAntes(c, i)}).join(QStringLiteral(" AND "));
        iguales << QStringLiteral("%1 COLLATE %2 IS previo(%3)").arg(c.nombre, c.colacion).arg(i);
    }
    return QStringLiteral("(previo(%1) IS NOT NULL AND (%2))")
        .arg(columnas.size() - 1)
        .arg(casos.join(QStringLiteral(" OR ")));
}

std::vector<Columna> columnasDeIndice(Conexion& con, const QString& indice) {
    std::vector<Columna> r;
    Consulta c(con, QStringLiteral("PRAGMA index_xinfo(%1)").arg(nombreEnSql(indice)));
    while (c.siguiente()) {
        if (c.entero(QStringLiteral("key")) == 0) continue;
        r.push_back({nombreEnSql(c.texto(QStringLiteral("name"))), nombreEnSql(c.texto(QStringLiteral("coll"))),
                     c.entero(QStringLiteral("desc")) != 0});
    }
    return r;
}

QString unidas(const QStringList& partes) { return partes.join(QLatin1Char(',')); }

// Each index of each table holds exactly its table's rows (an order-free
// fingerprint of the index read against one of the table read), and reading
// it in its own order each key sorts after the one before: each index is
// read once in its own order and each table once, whatever the size of the
// file, where the engine's full check looks every row up in every index at
// random and slows down far faster than the file grows once its indexes
// outgrow the cache.
Estado compararIndices(Conexion& con) {
    if (sqlite3_create_function(con.handle(), "huella", -1, SQLITE_UTF8, nullptr, nullptr, sumarHuella, darHuella) !=
        SQLITE_OK)
        con.fallar(sqlite3_errcode(con.handle()));
    Anterior anterior(con);
    QStringList tablas;
    {
        Consulta c(con, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (c.siguiente()) tablas << c.texto(0);
    }
    bool desordenados = false;
    for (const QString& tabla : tablas) {
        QStringList indices;
        {
            Consulta c(con, QStringLiteral("PRAGMA index_list(%1)").arg(nombreEnSql(tabla)));
            while (c.siguiente()) indices << c.texto(QStringLiteral("name"));
        }
        if (indices.isEmpty()) continue;
        QStringList huellas, lecturas;
        for (const QString& indice : indices) {
            std::vector<Columna> columnas = columnasDeIndice(con, indice);
            QStringList nombres, alias, orden;
            for (const Columna& c : columnas) {
                alias << QStringLiteral("k%1").arg(alias.size());
                nombres << c.nombre + QStringLiteral(" AS ") + alias.last();
                orden << c.nombre + QStringLiteral(" COLLATE ") + c.colacion +
                             (c.descendente ? QStringLiteral(" DESC") : QString());
            }
            QStringList claves;
            for (const Columna& c : columnas) claves << c.nombre;
            huellas << QStringLiteral("huella(%1, rowid)").arg(unidas(claves));
            // Equal keys are kept in the order of their rows.
            columnas.push_back({QStringLiteral("rowid"), QStringLiteral("BINARY"), false});
            claves << QStringLiteral("rowid");
            // Walking the index in its own order is what makes the engine
            // read it rather than the table. Each entry is compared with the
            // one before, then kept for the next.
            lecturas << QStringLiteral(
                            "SELECT huella(%1, r), max(antes) FROM (SELECT %2, rowid AS r, guardar(%3, %4) AS antes "
                            "FROM %5 INDEXED BY %6 ORDER BY %7)")
                            .arg(unidas(alias), unidas(nombres), claveVaAntes(columnas), unidas(claves),
                                 nombreEnSql(tabla), nombreEnSql(indice), unidas(orden));
        }
        // The table, read once, fingerprinted as each of its indexes sees it.
        std::vector<QString> esperadas;
        {
            Consulta c(con, QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(unidas(huellas), nombreEnSql(tabla)));
            if (!c.siguiente()) return Estado::IndicesDistintos;
            for (int i = 0; i < indices.size(); ++i) esperadas.push_back(c.texto(i));
        }
        for (int i = 0; i < indices.size(); ++i) {
            anterior.olvidar();
            Consulta c(con, lecturas[i]);
            if (!c.siguiente() || c.texto(0) != esperadas[static_cast<size_t>(i)]) return Estado::IndicesDistintos;
            if (c.entero(1) != 0) desordenados = true;
        }
    }
    return desordenados ? Estado::IndicesDesordenados : Estado::Sana;
}

}  // namespace

Estado revisar(Conexion& con, bool completa) {
    if (!instalacion::esEsquemaDelSistema(instalacion::esquemaDe(con))) return Estado::Ajena;
    if (!completa) return Estado::Sana;
    if (con.valor(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) return Estado::Danada;
    return revisarIndices(con);
}

Estado revisarIndices(Conexion& con) {
    // Its indexes hold another order's keys, which today's comparison
    // would take for damage: they are rebuilt before the file is used.
    if (!con.tieneElOrdenDeHoy()) return Estado::Sana;
    return compararIndices(con);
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
