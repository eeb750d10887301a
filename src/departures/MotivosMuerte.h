#pragma once
// The causes of natural death (`muertestipo`), without a window. A cause has
// only a name, which need not be unique and may be empty; a recorded death
// keeps its cause as text, so changing or deleting a cause touches no death.

#include "data/Conexion.h"

#include <QString>
#include <optional>
#include <vector>

namespace motivosMuerte {

struct Motivo {
    qint64 id = 0;
    QString motivo;  // a null name reads as empty
};

// Every cause, ordered by name.
std::vector<Motivo> listar();

// The row of a cause, kept by the dialog that rewrites it.
std::optional<Registro> leer(qint64 id);
// A new, unstored cause row.
Registro nuevo();
// Stores the row with this name (adds a new row, rewrites a read one) and
// returns its id.
qint64 guardar(Registro& fila, const QString& motivo);

void eliminar(qint64 id);

}  // namespace motivosMuerte
