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

// Departures, written by column position as the registers read them. A
// value left unset is stored as null.
struct Piel {
    QString codigo;
    QVariant fecha = {}, tag = {}, pp = {}, pd = {}, cc = {}, ce = {}, ccu = {}, cliente = {}, detalles = {},
             idcaja = {}, curtidopor = {}, fechacurtido = {};
};

inline void piel(const Piel& p) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO pieles VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {p.codigo, p.fecha, p.tag, p.pp, p.pd, p.cc, p.ce, p.ccu, p.cliente, p.detalles, p.idcaja,
                           p.curtidopor, p.fechacurtido});
}

struct Muerte {
    QString codigo;
    QVariant fecha = {}, motivo = {}, detalles = {};
};

inline void muerte(const Muerte& m) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO muertes VALUES (?, ?, ?, ?)"),
                          {m.codigo, m.fecha, m.motivo, m.detalles});
}

struct Venta {
    QString codigo;
    QVariant fecha = {}, pp = {}, pd = {}, cliente = {}, observaciones = {}, idcaja = {};
};

inline void venta(const Venta& v) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO ventas VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {v.codigo, v.fecha, v.pp, v.pd, v.cliente, v.observaciones, v.idcaja});
}

// A cause of natural death; its id.
inline qint64 motivoMuerte(const QVariant& motivo) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO muertestipo (motivo) VALUES (?)"), {motivo});
    return Modulo::Bd().ultimoId();
}

// A disease episode; its id.
struct Episodio {
    QString codigo;
    QString tipo;
    QVariant finicio = {}, ffin = {}, observaciones = {};
    bool termino = false;
};

inline qint64 episodio(const Episodio& e) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo, finicio, ffin, observaciones, termino) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {e.codigo, e.tipo, e.finicio, e.ffin, e.observaciones, e.termino ? 1 : 0});
    return Modulo::Bd().ultimoId();
}

// A disease type; its id.
inline qint64 tipoEnfermedad(const QString& tipo, const QVariant& dias, const QVariant& descripcion = {}) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO EnfermedadTipos (tipo, dias, descripcion) VALUES (?, ?, ?)"),
                          {tipo, dias, descripcion});
    return Modulo::Bd().ultimoId();
}

inline qint64 contar(const QString& sql, const Parametros& p = {}) {
    return Modulo::Bd().valor(sql, p).toLongLong();
}

}  // namespace granja
