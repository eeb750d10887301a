#pragma once
// The pictures of the activity screens, drawn at run time. The agenda's four
// row icons: a calendar page with a red arrow pointing down (overdue), a
// plain page (due today), a page with a green arrow pointing up (due later)
// and a page with a blue tick (done). The catalogue's two: a green arrow (a
// custom activity) and a blue one (a standard activity), and its toolbar's
// pictures.

#include <QIcon>
#include <QString>

namespace iconosActividades {

inline const QString kVencida = QStringLiteral("Actividad.Vencida");
inline const QString kParaHoy = QStringLiteral("Actividad.ParaHoy");
inline const QString kARealizar = QStringLiteral("Actividad.ARealizar");
inline const QString kRealizada = QStringLiteral("Actividad.Realizada");
inline const QString kPersonalizada = QStringLiteral("Actividad.Personalizada");
inline const QString kStandard = QStringLiteral("Actividad.Standard");
// A green tick: a task the animal has done.
inline const QString kHecha = QStringLiteral("Actividad.Hecha");

// Registers the row icons with the kit; harmless when called again.
void registrar();

// A 32 x 32 toolbar picture: a list with a green plus, a red cross, or a gear.
enum class Herramienta { Nuevo, Eliminar, Modificar };
QIcon herramienta(Herramienta h);

}  // namespace iconosActividades
