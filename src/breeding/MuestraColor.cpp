/*
 * A framed swatch that fills its background with a colour given as a decimal number.
 */
#include "breeding/MuestraColor.h"

#include "common/Controles.h"

MuestraColor::MuestraColor(const QString& nombreAccesible, QWidget* padre) : QFrame(padre) {
    setObjectName(QStringLiteral("SColor"));
    setAccessibleName(nombreAccesible);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Starts white: numeroDeColor gives 16777215, which mostrar turns back into white.
    mostrar(QString::number(numeroDeColor(Qt::white)));
}

bool MuestraColor::mostrar(const QString& decimal) {
    bool numero = false;
    const qint64 valor = decimal.trimmed().toLongLong(&numero);
    if (!numero) return false;
    QPalette p = palette();
    // For example, "65280" is 255 times 256, so it shows pure green.
    p.setColor(QPalette::Window, colorDeNumero(valor));
    setPalette(p);
    return true;
}

QColor MuestraColor::color() const { return palette().color(QPalette::Window); }
