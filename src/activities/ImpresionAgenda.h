#pragma once
// The agenda's print-out: the rows of the view on screen, as they stand in
// its lists, staged in `paramTareas` of Rep.mdb under the view's title, and
// shown through the layout of the key "Apredet". Nothing is read from
// `tareas`.

#include "data/Conexion.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace impresionAgenda {

inline const QString kClave = QStringLiteral("Apredet");
inline const QString kTabla = QStringLiteral("paramTareas");

// What a view prints: its title and one `paramTareas` row per line
// (realizada, the seven texts, vencida; an unset flag keeps the table's
// default).
struct Impresion {
    QString titulo;
    std::vector<Parametros> filas;
};

// The lines of a view from its list rows (each the seven texts of cells 1
// to 7). The default view takes its overdue list and its today list; the
// others their one list. Nothing for a name that is no view.
std::optional<Impresion> preparar(const QString& vista, const std::vector<QStringList>& lista,
                                  const std::vector<QStringList>& listaHoy = {});

// Empties `paramTareas`, adds the lines and writes the title into ParamDato.
void escribir(Conexion& rep, const Impresion& impresion);

}  // namespace impresionAgenda
