/*
 * Builds farm data for the record's tests and writes it straight through animales::agregar or SQL,
 * without the record's save rules. animal() only fills a struct, so lugar() and any other field
 * changes must come before guardarAnimal stores it. bateria and actividad insert catalogue rows
 * with bound parameters. contar returns the first value of a query as an int.
 */
#pragma once
// Small builders shared by the record's tests: animals, batteries and
// catalogue rows written straight into a temporary farm database.

#include "animals/Animales.h"
#include "common/Modulo.h"

#include <QDate>
#include <QString>

namespace prueba {

// Every animal made here has father P0 and category 1, and its last movement date umov equals its
// birth date; tests needing other values set them on the returned copy.
inline animales::Animal animal(const QString& codigo, const QString& sexo = animales::kHembra,
                               const QString& estado = animales::kCria, const QString& madre = QStringLiteral("M0"),
                               const QDate& fnac = QDate(2009, 3, 1)) {
    animales::Animal a;
    a.codigo = codigo;
    a.sexo = sexo;
    a.estado = estado;
    a.madre = madre;
    a.padre = QStringLiteral("P0");
    a.fnac = fnac;
    a.categoria = 1;
    a.umov = fnac;
    return a;
}

inline void guardarAnimal(const animales::Animal& a) { animales::agregar(a); }

inline void lugar(animales::Animal& a, const QString& bateria, int fila, int columna) {
    a.lugar = {bateria, fila, columna};
}

inline void bateria(const QString& nombre, int filas, int columnas) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, ?, ?)"),
                          {nombre, filas, columnas});
}

// The interval is a QVariant so that tests can store text, null, empty or fractional intervals;
// every row is of type 'Individual' with empty details.
inline void actividad(const QString& nombre, const QVariant& intervalo, bool activa, bool standar,
                      bool unicavez = false) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar,"
                                         " detalles, unicavez) VALUES (?, 'Individual', ?, ?, ?, '', ?)"),
                          {nombre, intervalo, activa, standar, unicavez});
}

inline int contar(const QString& sql, const Parametros& p = {}) { return Modulo::Bd().valor(sql, p).toInt(); }

}  // namespace prueba
