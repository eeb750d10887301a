#pragma once
// Animals with their parents, quality and remarks, and ended services, for
// the tests of the genetics screen and the manual history.

#include "Granja.h"

namespace linaje {

inline void animal(const QString& codigo, const QString& padre, const QString& madre,
                   const QString& calidad = QStringLiteral("No Definido"), const QString& sexo = QStringLiteral("Hembra"),
                   const QString& fnac = QStringLiteral("2009-03-01")) {
    granja::Animal a;
    a.codigo = codigo;
    a.padre = padre;
    a.madre = madre;
    a.sexo = sexo;
    a.fnac = fnac;
    granja::animal(a);
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET calidad = ?, observaciones = ? WHERE codigo = ?"),
                          {calidad.isEmpty() ? QStringLiteral("No Definido") : calidad, QStringLiteral("obs de ") + codigo,
                           codigo});
}

// An ended assignment of the male to the female, as the tronera writes it.
inline void servicio(const QString& macho, const QString& hembra, const QVariant& apertura, const QVariant& clausura) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO MachosTronerasHist (fecha, codigom, b, f, columna, codigoh, "
                                         "f_apertura, f_clausura, observaciones) VALUES ('2019-01-01', ?, 'B1', '1', "
                                         "'Tronera', ?, ?, ?, '')"),
                          {macho, hembra, apertura, clausura});
}

}  // namespace linaje
