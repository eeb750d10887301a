#pragma once
// The pictures of the battery screens, drawn at run time: the four cage
// pictures of the map and the pictures of the buttons that carry no words.

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

class BotonImagen;

namespace pinturas {

enum class Jaula { Macho, Hembra, Indefinido, Madre };

// A cage picture, 84 x 51 pixels: the animal with the sign of its sex, or a
// mother with her young.
const QPixmap& jaula(Jaula tipo);

enum class Figura { Mas, Cruz, Reciclar, FlechaIzquierda, FlechaDerecha, Tilde };

QIcon figura(Figura f, int lado = 32);

// A button showing a code: a code wider than the button is cut in its
// middle, as the map's cage cells cut theirs, never at both ends (its text
// stays the whole code).
class BotonCodigo : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A button that shows only a picture; the accessible name says what it does.
QPushButton* botonFigura(Figura f, const QString& nombre, QWidget* padre);

// Gives a picture button its object name and its place, in twips.
BotonImagen* colocar(BotonImagen* b, const QString& nombreObjeto, int izquierda, int arriba, int ancho, int alto);

}  // namespace pinturas
