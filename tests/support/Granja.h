#pragma once
// Small farms for the tests: batteries, animals and assignments written
// straight into the tables, with only what the screens under test read.

#include "common/Modulo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <ostream>
#include <vector>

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

// Only the shipped "No Definido" is left, for tests that name every category
// they use.
inline void soloCategoriasPropias() { Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM categorias WHERE id > 1")); }

// A pelt category of the test's own naming, whatever the shipped row of that id says.
inline void categoria(qint64 id, const QString& nombre) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT OR REPLACE INTO categorias (id, categoria) VALUES (?, ?)"), {id, nombre});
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

// Every row of a table (a staging table of Rep.mdb while a print-out shows,
// say), each its texts by position, in the order the rows were written.
inline std::vector<QStringList> filasDe(const QString& tabla) {
    std::vector<QStringList> r;
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
    while (c.siguiente()) {
        QStringList f;
        for (int i = 0; i < c.columnas(); ++i) f << c.texto(i);
        r.push_back(f);
    }
    return r;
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

// A task of an animal (asignado its code) or of a battery ("Bateria: " and
// its name), with the place texts it was scheduled at.
struct Tarea {
    QString asignado;
    QString tarea = QStringLiteral("destetar");
    bool realizada = false;
    QString bateria = QStringLiteral("-");
};

inline void tarea(const Tarea& t) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (realizada, fechatar, asignado, tarea, bateria, fila, "
                                         "columna) VALUES (?, '2009-06-01', ?, ?, ?, '1', '1')"),
                          {t.realizada ? 1 : 0, t.asignado, t.tarea, t.bateria});
}

// One row in every other table that names an animal by its code: a task, a
// departure of each kind, a disease episode, a fur sheet, and the history of
// its services as male and as female (the live assignments are the test's).
inline void filasQueLoNombran(const QString& codigo) {
    auto& bd = Modulo::Bd();
    tarea({codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio) VALUES (?, '2009-05-01')"), {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO muertes (codigo, fdeceso) VALUES (?, '2009-05-01')"), {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO ventas (codigo, fventa) VALUES (?, '2009-05-01')"), {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo) VALUES (?, 'Sin Asignar')"), {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO FiClas (codigo, fecha, color) VALUES (?, '2009-06-01', 2)"), {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO MachosTronerasHist (fecha, codigom, codigoh) VALUES ('2008-01-01', ?, 'HX')"),
                {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO MachosTronerasHist (fecha, codigom, codigoh) VALUES ('2008-01-01', 'MX', ?)"),
                {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO HistHembra (codH, apertura, codM) VALUES ('HX', '2008-02-01', ?)"), {codigo});
    bd.ejecutar(QStringLiteral("INSERT INTO HistHembra (codH, apertura, codM) VALUES (?, '2008-02-01', 'MX')"), {codigo});
}

// Every row of every table, by rowid, as text.
using Foto = std::map<QString, std::map<qint64, QString>>;

inline Foto foto() {
    Foto f;
    QStringList tablas;
    Consulta t(Modulo::Bd(),
               QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite*'"));
    while (t.siguiente()) tablas << t.texto(0);
    for (const QString& tabla : tablas) {
        auto& filas = f[tabla];
        Consulta c(Modulo::Bd(), QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(tabla));
        while (c.siguiente()) {
            QStringList valores;
            for (int i = 1; i < c.columnas(); ++i) valores << (c.esNulo(i) ? QStringLiteral("<null>") : c.texto(i));
            filas[c.entero(0)] = valores.join(QLatin1Char('|'));
        }
    }
    return f;
}

// The engine refuses every `evento` ("INSERT", "UPDATE", "DELETE") on the
// table until quitarFalla(): a write that fails half-way.
inline void fallaEn(const QString& tabla, const QString& evento) {
    Modulo::Bd().ejecutar(
        QStringLiteral("CREATE TRIGGER falla BEFORE %1 ON \"%2\" BEGIN SELECT RAISE(ABORT, 'falla'); END")
            .arg(evento, tabla));
}
inline void quitarFalla() { Modulo::Bd().ejecutar(QStringLiteral("DROP TRIGGER falla")); }

}  // namespace granja
