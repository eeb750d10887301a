#pragma once
// Small farms for the tests: batteries, animals and assignments written
// straight into the tables, with only what the screens under test read.

#include "common/Modulo.h"

#include <QString>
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
};

inline void animal(const Animal& a) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, "
                       "preciop, preciod, estado, categoria, calidad, umov) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 1, 'No Definido', '2009-03-01')"),
        {a.codigo, a.sexo, a.madre, a.padre, a.fnac, a.bateria, a.fila, a.columna, a.estado});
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
};

inline void asignacion(const Asignacion& a) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, c, reservado, codigoh, f_apertura, "
                       "f_clausura, observaciones, color, columna) "
                       "VALUES ('2009-03-01', ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?)"),
        {a.macho, a.bateria, a.fila, a.hembra, a.apertura, a.clausura, a.observaciones, a.color, a.columna});
}

// A supplier or client with a name and little else; returns its id.
struct Proveedor {
    QString nombre;
    bool cliente = false;
    QString tel = {};
    QString direccion = {};
    QString email = {};
    QString celular = {};
    QString observaciones = {};
};

inline qint64 proveedor(const Proveedor& p) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO proveedores (nombre, tel, direccion, observaciones, escliente, email, celular) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {p.nombre, p.tel, p.direccion, p.observaciones, p.cliente ? -1 : 0, p.email, p.celular});
    return Modulo::Bd().ultimoId();
}

// A supply of a supplier (by id); returns its code.
struct Insumo {
    QString detalles;
    qint64 prove = 0;
    QString cantidad = QStringLiteral("1");
    QString cantmin = QStringLiteral("0");
    QString umedida = QStringLiteral("Unidades");
    QString precio = QStringLiteral("1,00");
};

inline qint64 insumo(const Insumo& i) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO criadero (detalles, Prove, cantidad, cantmin, umedida, precio) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {i.detalles, i.prove, i.cantidad, i.cantmin, i.umedida, i.precio});
    return Modulo::Bd().ultimoId();
}

// A cash-book row written as it stands (an amount left null stays null);
// returns its id.
struct Movimiento {
    QString fecha;
    QString detalles;
    QVariant ingresos = 0;
    QVariant egresos = 0;
    QString movimiento = QStringLiteral("egreso");
};

inline qint64 movimiento(const Movimiento& m) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles, ingresos, egresos, movimiento) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {m.fecha, m.detalles, m.ingresos, m.egresos, m.movimiento});
    return Modulo::Bd().ultimoId();
}

inline qint64 contar(const QString& sql, const Parametros& p = {}) {
    return Modulo::Bd().valor(sql, p).toLongLong();
}

}  // namespace granja
