#pragma once
// Small farms for the tests: batteries, animals and assignments written
// straight into the tables, with only what the screens under test read.

#include "common/Modulo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Texts read as texts in the failures of these tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace granja {

inline void bateria(const QString& nombre, int filas, int columnas) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, ?, ?)"),
                          {nombre, filas, columnas});
}

// A place, a date or a parent may be left null (a default-constructed
// QVariant). Both parents are there by default, as the animal record asks
// before it saves an animal.
struct Animal {
    QString codigo;
    QString sexo = QStringLiteral("Hembra");
    QVariant bateria = QStringLiteral("-1");
    QVariant fila = -1;
    QVariant columna = -1;
    QString estado = QStringLiteral("Cria");
    QVariant madre = QStringLiteral("M0");
    QVariant fnac = QStringLiteral("2009-03-01");
    QVariant padre = QStringLiteral("P0");
    QVariant umov = QStringLiteral("2009-03-01");  // the last move; keys a tronera male's assignments
    QVariant categoria = 1;  // a `categorias.id`; 1 is the shipped "No Definido"
    QString calidad = QStringLiteral("No Definido");
};

inline void animal(const Animal& a) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, "
                       "preciop, preciod, estado, categoria, calidad, umov) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?)"),
        {a.codigo, a.sexo, a.madre, a.padre, a.fnac, a.bateria, a.fila, a.columna, a.estado, a.categoria, a.calidad,
         a.umov});
}

// An animal on the farm born on a day, with nothing else to say about it.
inline void animal(const QString& codigo, const QString& fnac, const QString& estado = QStringLiteral("Cria")) {
    Animal a;
    a.codigo = codigo;
    a.fnac = fnac;
    a.estado = estado;
    animal(a);
}

struct Asignacion {
    QString macho;
    QString hembra;
    QString color = QStringLiteral("16777215");
    QString apertura = QStringLiteral("2009-04-01");
    QString clausura = QStringLiteral("2009-04-20");
    QString bateria = QStringLiteral("B1");
    QString fila = QStringLiteral("1");
    QString columna = QStringLiteral("1");
    QString observaciones = {};
    QString fecha = QStringLiteral("2009-03-01");  // the male's last move when it was written
};

inline void asignacion(const Asignacion& a) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, c, reservado, codigoh, f_apertura, "
                       "f_clausura, observaciones, color, columna) "
                       "VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?)"),
        {a.fecha, a.macho, a.bateria, a.fila, a.hembra, a.apertura, a.clausura, a.observaciones, a.color, a.columna});
}

inline void categoria(qint64 id, const QString& nombre) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO categorias (id, categoria) VALUES (?, ?)"), {id, nombre});
}

// A task of an animal: due on one day, done on another (or pending).
inline void tarea(const QString& asignado, const QString& tarea, const QVariant& vence, const QVariant& hecha = {}) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, fecharea, asignado, tarea) VALUES (?, ?, ?, ?)"),
                          {vence, hecha, asignado, tarea});
}

// The pelt of an animal, with its tag and its prices as stored.
inline void piel(const QString& codigo, const QString& tag, const QString& pp, const QString& pd) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio, tag, pp, pd) VALUES (?, '2010-01-01', ?, ?, ?)"),
        {codigo, tag, pp, pd});
}

inline qint64 contar(const QString& sql, const Parametros& p = {}) {
    return Modulo::Bd().valor(sql, p).toLongLong();
}

// The rows of a query as "a|b|c" texts, in the order the query gives them.
inline QStringList filas(const QString& sql) {
    QStringList r;
    Consulta c(Modulo::Bd(), sql);
    while (c.siguiente()) {
        QStringList v;
        for (int i = 0; i < c.columnas(); ++i) v << c.texto(i);
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace granja
