#pragma once
// Small farms for the tests of the animal list: animals written straight
// into the register, with only what the list reads.

#include "common/Modulo.h"

#include <QString>
#include <QVariant>

namespace pruebaLista {

struct Animal {
    QString codigo;
    QString sexo = QStringLiteral("Hembra");
    QString estado = QStringLiteral("Cria");
    QVariant fnac = QStringLiteral("2009-01-01");
    QVariant bateria = QStringLiteral("-1");
    QVariant fila = -1;
    QVariant columna = -1;
    QVariant madre = QStringLiteral("M0");
    QVariant padre = QStringLiteral("P0");
};

inline void agregar(const Animal& a) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, "
                       "preciop, preciod, estado, categoria, calidad, umov) "
                       "VALUES (?,?,?,?,?,?,?,?,0,0,?,1,'No Definido','2009-01-01')"),
        {a.codigo, a.sexo, a.madre, a.padre, a.fnac, a.bateria, a.fila, a.columna, a.estado});
}

// An animal on the farm born on a day, with nothing else to say about it.
inline void agregar(const QString& codigo, const QString& fnac, const QString& estado = QStringLiteral("Cria")) {
    Animal a;
    a.codigo = codigo;
    a.fnac = fnac;
    a.estado = estado;
    agregar(a);
}

}  // namespace pruebaLista
