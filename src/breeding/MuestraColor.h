#pragma once
// The filled rectangle in which the breeding screens show a male's colour,
// a colour the tables keep as decimal digits (red + 256 * green + 65536 * blue).

#include <QFrame>

class MuestraColor : public QFrame {
    Q_OBJECT
public:
    MuestraColor(const QString& nombreAccesible, QWidget* padre = nullptr);
    // Shows the colour of a stored text; a text that holds no number
    // changes nothing, and the answer is false.
    bool mostrar(const QString& decimal);
    QColor color() const;
};
