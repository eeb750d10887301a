#pragma once
// Pictures of the animal list: the four small row icons (a dead animal, a
// female, a male, a sex not defined) and the toolbar pictures, each the farm
// animal with a small sign. All drawn here, at run time.

#include <QIcon>
#include <QString>

class QPainter;

namespace iconosAnimales {

// Icon keys of the list's rows (registered with iconos::registrar).
inline const QString kMuerto = QStringLiteral("Animal.Muerto");
inline const QString kHembra = QStringLiteral("Animal.Hembra");
inline const QString kMacho = QStringLiteral("Animal.Macho");
inline const QString kIndefinido = QStringLiteral("Animal.Indefinido");

// Registers the four row icons; harmless when called again.
void registrar();

enum class Signo { Mas, Cruz, Flechas, Prohibido, Emblema, Estandarte, Jeringa, Dolar };

// A 48 x 48 toolbar picture: the animal with its sign.
QIcon herramienta(Signo signo);
// The sign alone, in the lower right corner of a 48 x 48 picture (other
// toolbars put it on their own figures).
void pintarSigno(QPainter& g, Signo signo);

}  // namespace iconosAnimales
