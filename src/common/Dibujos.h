#pragma once
// The larger pictures, drawn at run time: the splash, the work area's
// background, the small drawings of the bar's buttons, the window icon and
// the about box's picture and animated icon.

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QPainter;

namespace dibujos {

enum class Pictograma { Animales, Actividades, Configurar, Consultas, Criadero, Bateria, Salir, Imprimir };

// A square drawing for a picture button.
QPixmap pictograma(Pictograma cual, int lado = 64);

// The splash window's picture, whole.
QPixmap portada(QSize tamano);

// The work area: its colour and, centred, the farm's emblem.
void fondoAreaTrabajo(QPainter& g, const QRect& area);
QColor colorAreaTrabajo();

// The program's window icon.
QIcon iconoVentana();

// The about box's picture.
QPixmap retrato(QSize tamano);

// The about box's animated icon: images 1 to 24 turn a mark once around the
// emblem; image 25 is the emblem alone.
inline constexpr int kCuadrosAnimacion = 24;
QIcon cuadroAnimacion(int numero);

}  // namespace dibujos
