#pragma once
// Two rows that the program's collation takes as one key ("A1" and "a1"),
// as a file whose code index was out of order let them in: on this
// connection texts equal but for letter case are told apart, so the
// engine's check of a new key finds none equal to it.

#include "data/Conexion.h"
#include "data/Texto.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string_view>
#include <utility>

inline int porBytesEntreIguales(void*, int n1, const void* a, int n2, const void* b) {
    const std::string_view x(static_cast<const char*>(a), static_cast<size_t>(n1)),
        y(static_cast<const char*>(b), static_cast<size_t>(n2));
    const int r = texto::comparar(x, y);
    return r != 0 ? r : x.compare(y);
}

inline void distinguirMayusculas(Conexion& con) {
    ASSERT_EQ(sqlite3_create_collation(con.handle(), "ES", SQLITE_UTF8, nullptr, porBytesEntreIguales), SQLITE_OK);
}

// Every index on a text built in the reverse of that order: the rows that
// share a key stay apart, and a search in the program's order misses rows.
inline void reindexarAlRevesSinIgualar(Conexion& con) {
    const auto alReves = [](void* p, int n1, const void* a, int n2, const void* b) {
        return porBytesEntreIguales(p, n2, b, n1, a);
    };
    ASSERT_EQ(sqlite3_create_collation(con.handle(), "ES", SQLITE_UTF8, nullptr, alReves), SQLITE_OK);
    con.ejecutar(QStringLiteral("REINDEX ES"));
}

// On this connection no two keys are equal, not even texts of the very same
// bytes: a unique index lets in a key it already holds.
inline void ningunaClaveIgual(Conexion& con) {
    const auto nuncaIguales = [](void*, int n1, const void* a, int n2, const void* b) {
        const std::string_view x(static_cast<const char*>(a), static_cast<size_t>(n1)),
            y(static_cast<const char*>(b), static_cast<size_t>(n2));
        const int r = texto::comparar(x, y);
        if (r != 0) return r;
        const int bytes = x.compare(y);
        return bytes != 0 ? bytes : 1;
    };
    ASSERT_EQ(sqlite3_create_collation(con.handle(), "ES", SQLITE_UTF8, nullptr, nuncaIguales), SQLITE_OK);
}

// Records that share a key, each with rows of its own that name it by its
// key's bytes; each such row carries its owner's mark ("a:" or "b:" and the
// owner's row), so that after a separation each is told its own or not.
namespace repetidos {

inline qint64 ultimaFila(Conexion& con) { return con.valor(QStringLiteral("SELECT last_insert_rowid()")).toLongLong(); }

// An animal with a task, an offspring (her mother's code), a fur sheet and
// a pelt of its own; its row.
inline qint64 animalConDatos(Conexion& con, const QString& codigo) {
    con.ejecutar(QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, "
                                "columna, preciop, preciod, estado, categoria, calidad, umov) VALUES (?, 'Hembra', "
                                "'M0', 'P0', '2009-03-01', '-1', -1, -1, 0, 0, 'Cria', 1, 'No Definido', '2009-03-01')"),
                 {codigo});
    const qint64 fila = ultimaFila(con);
    const QString marca = QStringLiteral("a:%1").arg(fila);
    con.ejecutar(QStringLiteral("INSERT INTO tareas (realizada, fechatar, asignado, tarea, obser) "
                                "VALUES (0, '2009-04-01', ?, 'Vacunar', ?)"),
                 {codigo, marca});
    con.ejecutar(QStringLiteral("INSERT INTO animales (codigo, codigomadre, estado, observaciones) VALUES (?, ?, 'Cria', ?)"),
                 {QStringLiteral("cria de %1").arg(fila), codigo, marca});
    con.ejecutar(QStringLiteral("INSERT INTO FiClas (codigo, fecha, color, observaciones) VALUES (?, '2009-05-01', 2, ?)"),
                 {codigo, marca});
    con.ejecutar(QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio, detalles) VALUES (?, '2009-06-01', ?)"),
                 {codigo, marca});
    return fila;
}

// A battery with an animal in one of its cages and a task of its own; its
// row.
inline qint64 bateriaConDatos(Conexion& con, const QString& nombre) {
    con.ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, 2, 3)"), {nombre});
    const qint64 fila = ultimaFila(con);
    const QString marca = QStringLiteral("b:%1").arg(fila);
    con.ejecutar(QStringLiteral("INSERT INTO animales (codigo, bateria, fila, columna, estado, observaciones) "
                                "VALUES (?, ?, 1, 1, 'Cria', ?)"),
                 {QStringLiteral("en %1").arg(fila), nombre, marca});
    con.ejecutar(QStringLiteral("INSERT INTO tareas (realizada, fechatar, asignado, tarea, obser) "
                                "VALUES (0, '2009-04-01', ?, 'Limpiar', ?)"),
                 {QStringLiteral("Bateria: ") + nombre, marca});
    return fila;
}

// The rows that do not name their owner by its key as it is now, told as
// "table: what it names / its owner's key"; empty when each names its own.
inline QStringList datosAjenos(Conexion& con) {
    struct Nombra {
        const char* tabla;
        const char* columna;
        const char* marca;
        const char* prefijo;
    };
    const Nombra nombran[] = {
        {"tareas", "asignado", "obser", ""},       {"animales", "codigomadre", "observaciones", ""},
        {"FiClas", "codigo", "observaciones", ""}, {"pieles", "codigo", "detalles", ""},
        {"animales", "bateria", "observaciones", ""}, {"tareas", "asignado", "obser", "Bateria: "},
    };
    QStringList r;
    for (const Nombra& n : nombran) {
        const bool deBateria = std::string_view(n.columna) == "bateria" || *n.prefijo;
        Consulta c(con, QStringLiteral("SELECT t.%1, (SELECT %2 FROM %3 WHERE rowid = CAST(substr(t.%4, 3) AS INTEGER)) "
                                       "FROM %5 t WHERE substr(t.%4, 1, 2) = ?")
                            .arg(QLatin1String(n.columna), deBateria ? QStringLiteral("nombre") : QStringLiteral("codigo"),
                                 deBateria ? QStringLiteral("baterias") : QStringLiteral("animales"),
                                 QLatin1String(n.marca), QLatin1String(n.tabla)),
                    {deBateria ? QStringLiteral("b:") : QStringLiteral("a:")});
        while (c.siguiente()) {
            const QString esperado = QLatin1String(n.prefijo) + c.texto(1);
            if (c.texto(0) != esperado) r << QStringLiteral("%1: %2 / %3").arg(QLatin1String(n.tabla), c.texto(0), esperado);
        }
    }
    return r;
}

// The animals and batteries that a search by their key (through its index)
// does not find, or not alone.
inline QStringList noEncontrados(Conexion& con) {
    QStringList r;
    for (const auto& [tabla, columna] : {std::pair{"animales", "codigo"}, std::pair{"baterias", "nombre"}}) {
        QStringList claves;
        {
            Consulta c(con, QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(QLatin1String(columna), QLatin1String(tabla)));
            while (c.siguiente()) claves << c.texto(0);
        }
        for (const QString& clave : claves)
            if (con.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(tabla), QLatin1String(columna)),
                          {clave})
                    .toInt() != 1)
                r << clave;
    }
    return r;
}

}  // namespace repetidos
