/*
 * Draws the battery screens' pictures at run time with QPainter. Cage pixmaps are made from a
 * side-view animal plus a sex sign, and icons are drawn in a 32-unit square scaled to any size.
 * jaula builds its four pixmaps once, on the first call, and hands out references indexed by the
 * Jaula value, so the array order must follow the enum's declaration order. BotonCodigo shortens
 * its text in the middle only when painting it. botonFigura and colocar set up the picture
 * buttons.
 */
#include "batteries/Pinturas.h"

#include "common/Controles.h"
#include "common/Iconos.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <array>

namespace pinturas {
namespace {

// The farm's animal seen from the side: a round grey body, a big ear, a long
// tail. Drawn at (x, y) with the given scale (1 = adult).
void animal(QPainter& g, QPointF base, double escala) {
    // save and restore bracket the transform, pen and brush changes, so the caller's painter comes
    // back unchanged and several animals can be drawn in turn.
    g.save();
    g.translate(base);
    g.scale(escala, escala);
    const QColor pelo(150, 150, 160);
    g.setPen(QPen(pelo.darker(160), 1.2));
    // tail
    QPainterPath cola;
    cola.moveTo(-16, 2);
    cola.cubicTo(-30, -2, -32, -14, -24, -18);
    g.setBrush(Qt::NoBrush);
    // The tail is drawn first as a thick stroke with no brush, so the body drawn afterwards covers
    // its root.
    g.setPen(QPen(pelo.darker(130), 4, Qt::SolidLine, Qt::RoundCap));
    g.drawPath(cola);
    g.setPen(QPen(pelo.darker(160), 1.2));
    g.setBrush(pelo);
    g.drawEllipse(QRectF(-20, -12, 32, 22));  // body
    g.drawEllipse(QRectF(4, -16, 18, 16));    // head
    g.setBrush(pelo.lighter(120));
    g.drawEllipse(QRectF(8, -26, 8, 12));  // ear
    g.setBrush(Qt::black);
    g.drawEllipse(QRectF(15, -11, 3, 3));  // eye
    g.setBrush(pelo.darker(120));
    g.drawEllipse(QRectF(-12, 6, 7, 5));  // feet
    g.drawEllipse(QRectF(2, 6, 7, 5));
    g.restore();
}

void signo(QPainter& g, Jaula tipo) {
    // Indexed by the enum value: Macho 0, Hembra 1, Indefinido 2. Madre would be index 3, past the
    // end, which is why it returns early.
    static const QString sexos[] = {QStringLiteral("Macho"), QStringLiteral("Hembra"), QStringLiteral("Indefinido")};
    if (tipo == Jaula::Madre) return;
    iconos::pintarSexo(g, sexos[static_cast<int>(tipo)], QRectF(1, 1, 21, 21));
}

QPixmap dibujarJaula(Jaula tipo) {
    // The transparent fill lets the cell's background colour show around the animal.
    QPixmap p(84, 51);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (tipo == Jaula::Madre) {
        // A mother is drawn as an adult plus a young at 0.55 scale to its lower right, with no sex
        // sign.
        animal(g, QPointF(40, 32), 1.0);
        animal(g, QPointF(66, 40), 0.55);
    } else {
        animal(g, QPointF(48, 32), 1.0);
        signo(g, tipo);
    }
    return p;
}

}  // namespace

const QPixmap& jaula(Jaula tipo) {
    // Built once, on the first call, as a function-local static, so the references returned stay
    // valid for the rest of the run.
    static const std::array<QPixmap, 4> pinturas{dibujarJaula(Jaula::Macho), dibujarJaula(Jaula::Hembra),
                                                 dibujarJaula(Jaula::Indefinido), dibujarJaula(Jaula::Madre)};
    return pinturas[static_cast<size_t>(tipo)];
}

QIcon figura(Figura f, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Every figure uses 32x32 coordinates. For example, lado 64 doubles each coordinate.
    g.scale(lado / 32.0, lado / 32.0);
    switch (f) {
    case Figura::Mas:
        g.setPen(QPen(QColor(20, 110, 20), 1));
        g.setBrush(QColor(40, 170, 40));
        g.drawRoundedRect(QRectF(12, 3, 8, 26), 2, 2);
        g.drawRoundedRect(QRectF(3, 12, 26, 8), 2, 2);
        break;
    case Figura::Cruz:
        g.setPen(QPen(QColor(200, 30, 30), 6, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(7, 7), QPointF(25, 25));
        g.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    case Figura::Reciclar: {
        g.setPen(QPen(QColor(30, 130, 60), 3.5, Qt::SolidLine, Qt::RoundCap));
        g.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree. The two 150-degree arcs start at 30 and 210
        // degrees, leaving two 30-degree gaps where the arrowheads sit.
        g.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16);
        g.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16);
        g.setBrush(QColor(30, 130, 60));
        g.setPen(Qt::NoPen);
        g.drawPolygon(QPolygonF({QPointF(24, 4), QPointF(29, 13), QPointF(19, 13)}));
        g.drawPolygon(QPolygonF({QPointF(8, 28), QPointF(3, 19), QPointF(13, 19)}));
        break;
    }
    case Figura::FlechaIzquierda:
    case Figura::FlechaDerecha: {
        if (f == Figura::FlechaDerecha) {
            // The right arrow is the left one mirrored about x = 16. The point (3, 16) lands at
            // (29, 16).
            g.translate(32, 0);
            g.scale(-1, 1);
        }
        g.setPen(QPen(QColor(20, 60, 140), 1));
        g.setBrush(QColor(50, 110, 210));
        g.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(16, 4), QPointF(16, 11), QPointF(29, 11), QPointF(29, 21),
                                 QPointF(16, 21), QPointF(16, 28)}));
        break;
    }
    case Figura::Tilde:
        g.setPen(QPen(QColor(30, 150, 40), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(13, 25), QPointF(27, 7)}));
        break;
    }
    return QIcon(p);
}

void BotonCodigo::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // Eliding to the style's contents width leaves room for the padding. Only the drawn copy is
    // cut; text() keeps the whole code.
    const int ancho = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this).width();
    o.text = fontMetrics().elidedText(text(), Qt::ElideMiddle, ancho);
    p.drawControl(QStyle::CE_PushButton, o);
}

QPushButton* botonFigura(Figura f, const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(padre);
    // Drawn at 32 pixels and shown at 28, so the icon is scaled down rather than up.
    b->setIcon(figura(f, 32));
    b->setIconSize(QSize(28, 28));
    b->setAccessibleName(nombre);
    b->setToolTip(nombre);
    return b;
}

BotonImagen* colocar(BotonImagen* b, const QString& nombreObjeto, int izquierda, int arriba, int ancho, int alto) {
    b->setObjectName(nombreObjeto);
    // The arguments are in twips and tw converts them before sizing and placing the button.
    b->fijarTamano(tw(ancho), tw(alto));
    b->move(tw(izquierda), tw(arriba));
    return b;
}

}  // namespace pinturas
