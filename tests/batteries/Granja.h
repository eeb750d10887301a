/*
 * Test helpers that put batteries, animals and assignment rows straight into the database through
 * Modulo::Bd(), plus a one-value query for counts. Animal and Asignacion give every field but the
 * codes a default, so a test names only what it checks with designated initializers, for example
 * {.codigo = "H1", .fila = 1}. Each helper runs one parameterised INSERT and binds its values in
 * the order of the placeholders.
 */
#pragma once
// Small farms for the battery tests: batteries, animals and assignments
// written straight into the tables.

#include "common/Modulo.h"

#include <QString>
#include <ostream>

// Texts read as texts in the failures of these tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace granja {

// Writes one battery row with the given size. The battery tests use 1 to 6 rows and 1 to 50
// columns.
inline void bateria(const QString& nombre, int filas, int columnas) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, ?, ?)"),
                          {nombre, filas, columnas});
}

struct Animal {
    QString codigo;
    QString sexo = QStringLiteral("Hembra");
    // Battery "-1" with row and column -1 is how the tests write an animal placed nowhere. This is
    // the default, so an animal with no battery given stands in no cage.
    QString bateria = QStringLiteral("-1");
    int fila = -1;
    int columna = -1;
    QString estado = QStringLiteral("Cria");
    QString madre = {};
    QString fnac = QStringLiteral("2009-03-01");
    QString padre = {};
};

// The purchase and sale prices, category, quality and last-move date are fixed in the SQL. The
// nine placeholders take the struct's fields in the column order listed, so madre comes before
// padre here even though the struct declares them apart.
inline void animal(const Animal& a) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, "
                       "preciop, preciod, estado, categoria, calidad, umov) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 1, 'No Definido', '2009-03-01')"),
        {a.codigo, a.sexo, a.madre, a.padre, a.fnac, a.bateria, a.fila, a.columna, a.estado});
}

struct Asignacion {
    QString macho;
    QString hembra;
    // Kept as decimal text, as the table stores it. The map tests turn it into a cell colour, and
    // a value that is not a number leaves the plain button colour.
    QString color = QStringLiteral("16777215");
    QString apertura = QStringLiteral("2009-04-01");
    QString clausura = QStringLiteral("2009-04-20");
    QString bateria = QStringLiteral("B1");
    QString fila = QStringLiteral("1");
    QString columna = QStringLiteral("1");
    QString observaciones = {};
};

// The assignment date and reservado are fixed in the SQL. The row's c column is always 0, while
// the cage column goes to columna, bound last after color.
inline void asignacion(const Asignacion& a) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, c, reservado, codigoh, f_apertura, "
                       "f_clausura, observaciones, color, columna) "
                       "VALUES ('2009-03-01', ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?)"),
        {a.macho, a.bateria, a.fila, a.hembra, a.apertura, a.clausura, a.observaciones, a.color, a.columna});
}

// Returns the first value of the query as a 64-bit integer, for SELECT COUNT(...) checks.
inline qint64 contar(const QString& sql, const Parametros& p = {}) {
    return Modulo::Bd().valor(sql, p).toLongLong();
}

}  // namespace granja
