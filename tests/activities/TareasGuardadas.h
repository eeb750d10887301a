#pragma once
// The stored tasks as the screens that schedule them are expected to write
// them: the columns those screens write, read back in the order of their ids.

#include "common/Modulo.h"

#include <QString>
#include <ostream>
#include <vector>

namespace guardadas {

struct Guardada {
    QString fechatar, asignado, tarea, bateria, fila, columna;
    bool unicavez, standar;
    bool operator==(const Guardada&) const = default;
};
inline void PrintTo(const Guardada& g, std::ostream* os) {
    *os << g.fechatar.toStdString() << ' ' << g.asignado.toStdString() << ' ' << g.tarea.toStdString() << ' '
        << g.bateria.toStdString() << '/' << g.fila.toStdString() << '/' << g.columna.toStdString() << " u"
        << g.unicavez << " s" << g.standar;
}

// The tasks that satisfy a condition on `tareas`, by id.
inline std::vector<Guardada> leer(const QString& condicion, const Parametros& parametros = {}) {
    std::vector<Guardada> r;
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT fechatar, asignado, tarea, bateria, fila, columna, unicavez, standar FROM tareas "
                              "WHERE ") + condicion + QStringLiteral(" ORDER BY id"),
               parametros);
    while (c.siguiente())
        r.push_back({c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), c.entero(6) != 0,
                     c.entero(7) != 0});
    return r;
}

}  // namespace guardadas
