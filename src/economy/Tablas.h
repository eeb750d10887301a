#pragma once
// What the economy's tables share: a row stored by position under its
// counter key, and a list staged for a print-out as shown.

#include "data/Conexion.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace tablas {

// Stores a row of `tabla`: with clave 0 a new row is begun, otherwise the row
// whose counter column `columnaClave` (ordinal 0) holds clave is read;
// `escribir` sets its columns and the row is written. Returns the row's key
// (for a new row, the one the engine gave it). A row that is gone, or any
// refusal of the engine, comes back as ErrorBase.
qint64 guardarFila(const QString& tabla, const QString& columnaClave, qint64 clave,
                   const std::function<void(Registro&)>& escribir);

// Empties the report table, then adds one row per list row, its texts in the
// table's columns from the first.
void volcarFilas(Conexion& rep, const QString& tabla, const std::vector<QStringList>& filas);

}  // namespace tablas
