#pragma once
// The disease types (`EnfermedadTipos`), without a window: a name, a
// treatment period in days and a description. The row "Sin Asignar" is
// reserved: never listed, never given to a type, and the type of every
// episode whose type was deleted.

#include <QString>
#include <optional>
#include <vector>

namespace tiposEnfermedad {

inline const QString kSinAsignar = QStringLiteral("Sin Asignar");

struct Tipo {
    qint64 id = 0;
    QString tipo;
    QString dias;  // as stored, as text
    QString descripcion;
};

// Every type but the reserved one, in the order the table keeps them.
std::vector<Tipo> listar();

// Why a type cannot be stored as typed, or nothing when it can: a name and a
// period are required, the period is a whole number of days (0 or more),
// and the reserved name is not given to another type.
std::optional<QString> rechazo(const QString& tipo, const QString& periodo);

// The period as a number of days; nullopt when it is not a whole number of
// days, 0 or more (surrounding blanks aside).
std::optional<int> dias(const QString& periodo);

// Stores a type: a new row when id is empty, else the row of that id.
// Returns the row's id. The period must have passed rechazo().
qint64 guardar(std::optional<qint64> id, const QString& tipo, const QString& periodo, const QString& descripcion);

// Deletes a type: every episode of its name (of every animal) passes to
// "Sin Asignar", then the type goes. Both or neither: a failure rolls back
// and reaches the caller as an ErrorBase.
void eliminar(qint64 id);

}  // namespace tiposEnfermedad
