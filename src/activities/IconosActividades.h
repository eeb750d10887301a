#pragma once
// The four row icons of the agenda's lists, drawn at run time: a calendar
// page with a red arrow pointing down (overdue), a plain page (due today), a
// page with a green arrow pointing up (due later) and a page with a blue
// tick (done).

#include <QString>

namespace iconosActividades {

inline const QString kVencida = QStringLiteral("Actividad.Vencida");
inline const QString kParaHoy = QStringLiteral("Actividad.ParaHoy");
inline const QString kARealizar = QStringLiteral("Actividad.ARealizar");
inline const QString kRealizada = QStringLiteral("Actividad.Realizada");

// Registers the four icons with the kit; harmless when called again.
void registrar();

}  // namespace iconosActividades
