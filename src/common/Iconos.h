#pragma once
// The program's own small pictures, drawn at run time: the sex icons of the
// lists, and the labelled pictures of the picture buttons.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;

namespace iconos {

// The icon for a key: "Macho", "Hembra", "Indefinido" (any other sex text
// draws as "Indefinido"), or a key a subsystem registered.
QIcon icono(const QString& clave);
void registrar(const QString& clave, std::function<QIcon()> dibujo);

// A picture with its label painted in it, for a picture button; a small
// drawing (pictograma) or a round mark of colour marca stands on its left.
QPixmap etiqueta(const QString& texto, QSize tamano, QColor fondo = QColor(236, 233, 216), QColor marca = {},
                 const QPixmap& pictograma = {});

// The sign of a sex ("Macho", "Hembra"; any other text a question mark in a
// red circle) drawn to fill the given square.
void pintarSexo(QPainter& g, const QString& sexo, const QRectF& caja);

// A round mark with a letter: used for the sex icons and for kinds of rows.
QIcon marca(QColor color, const QString& letra, int lado = 16);

}  // namespace iconos
