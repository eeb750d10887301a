/*
 * Draws the animal list's icons with QPainter at run time. Row icons are 16-pixel squares and
 * toolbar pictures 48-pixel ones, all made through dibujar, which paints on a transparent pixmap
 * with antialiasing. registrar hands the four row icon makers to iconos::registrar once;
 * herramienta paints the animal, then one sign over it in a 20-pixel box at the lower right.
 */
#include "animals/IconosAnimales.h"

#include "common/Iconos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace iconosAnimales {
namespace {

QPixmap lienzo(int lado) {
    // A new pixmap's contents are undefined, so it is cleared to transparent before anything is
    // drawn.
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    return p;
}

QPen trazo(QColor color, qreal ancho) {
    // Round caps and joins soften the ends and corners of the thick strokes the signs use.
    QPen p(color, ancho);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A small icon drawn by the given strokes on a transparent square.
template <typename Dibujo>
QIcon dibujar(int lado, Dibujo dibujo) {
    QPixmap p = lienzo(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    dibujo(g);
    return QIcon(p);
}

QIcon cruzRoja() {
    // A vertical bar 3 wide and 14 tall, crossed near its top by a bar 11 wide, giving a red cross
    // on a 16-pixel square.
    return dibujar(16, [](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(200, 20, 20));
        g.drawRect(QRectF(6.5, 1, 3, 14));
        g.drawRect(QRectF(2.5, 4.5, 11, 3));
    });
}

QIcon signo(const QString& sexo) {
    return dibujar(16, [sexo](QPainter& g) { iconos::pintarSexo(g, sexo, QRectF(0, 0, 16, 16)); });
}

// The farm animal, sitting, seen from the side: a round grey body, head,
// big ears and a bushy tail.
void animal(QPainter& g) {
    const QColor pelo(150, 150, 158), oscuro(95, 95, 105);
    // Drawn back to front: the tail first, so the body ellipse covers its base, then body, head
    // and ears, the pink inner ears without an outline, then the eye, and the feet last.
    g.setPen(trazo(oscuro, 1));
    g.setBrush(pelo.lighter(110));
    QPainterPath cola;
    cola.moveTo(8, 34);
    cola.cubicTo(0, 30, 2, 18, 9, 20);
    cola.cubicTo(8, 26, 12, 30, 14, 31);
    g.drawPath(cola);
    g.setBrush(pelo);
    g.drawEllipse(QRectF(8, 18, 24, 20));   // body
    g.drawEllipse(QRectF(22, 10, 15, 14));  // head
    g.drawEllipse(QRectF(23, 2, 6, 11));    // ears
    g.drawEllipse(QRectF(29, 3, 6, 10));
    g.setBrush(QColor(240, 190, 200));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(24.5, 4, 3, 7));
    g.drawEllipse(QRectF(30.5, 5, 3, 6));
    g.setBrush(Qt::black);
    g.drawEllipse(QRectF(31, 14, 3, 3));  // eye
    g.setPen(trazo(oscuro, 1));
    g.setBrush(pelo.darker(105));
    g.drawEllipse(QRectF(13, 34, 8, 5));  // feet
    g.drawEllipse(QRectF(22, 34, 8, 5));
}

}  // namespace

void pintarSigno(QPainter& g, Signo s) {
    // The sign's box spans 27 to 47 on both axes, the lower right corner of a 48-pixel picture;
    // every case draws relative to it.
    const QRectF r(27, 27, 20, 20);
    const QPointF c = r.center();
    switch (s) {
    case Signo::Mas:
        g.setPen(trazo(QColor(0, 110, 0), 1));
        g.setBrush(QColor(40, 170, 40));
        // Twelve corners trace a plus whose arms are 6 wide, 3 on either side of the centre line.
        g.drawPolygon(QPolygonF({{c.x() - 3, r.top()}, {c.x() + 3, r.top()}, {c.x() + 3, c.y() - 3},
                                 {r.right(), c.y() - 3}, {r.right(), c.y() + 3}, {c.x() + 3, c.y() + 3},
                                 {c.x() + 3, r.bottom()}, {c.x() - 3, r.bottom()}, {c.x() - 3, c.y() + 3},
                                 {r.left(), c.y() + 3}, {r.left(), c.y() - 3}, {c.x() - 3, c.y() - 3}}));
        break;
    case Signo::Cruz:
        g.setPen(trazo(QColor(200, 20, 20), 5));
        g.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
        g.drawLine(r.topRight() + QPointF(-3, 3), r.bottomLeft() + QPointF(3, -3));
        break;
    case Signo::Flechas: {
        g.setPen(trazo(QColor(200, 160, 0), 3));
        const QRectF a = r.adjusted(3, 3, -3, -3);
        // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock. Two
        // 150-degree arcs, from 30 and from 210 degrees, leave gaps at right and left, where the
        // two triangles add arrowheads.
        g.drawArc(a, 30 * 16, 150 * 16);
        g.drawArc(a, 210 * 16, 150 * 16);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(230, 185, 0));
        g.drawPolygon(QPolygonF({{a.right() + 3, c.y() - 5}, {a.right() - 5, c.y() - 5}, {a.right() - 1, c.y() + 1}}));
        g.drawPolygon(QPolygonF({{a.left() - 3, c.y() + 5}, {a.left() + 5, c.y() + 5}, {a.left() + 1, c.y() - 1}}));
        break;
    }
    case Signo::Prohibido:
        g.setPen(trazo(QColor(200, 20, 20), 3));
        g.setBrush(QColor(255, 255, 255, 200));
        g.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
        g.drawLine(QPointF(r.left() + 5, r.top() + 5), QPointF(r.right() - 5, r.bottom() - 5));
        break;
    case Signo::Emblema: {
        const QColor colores[] = {QColor(220, 40, 40), QColor(40, 140, 220), QColor(240, 200, 0), QColor(60, 170, 60)};
        g.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            g.setBrush(colores[i]);
            // Four 90-degree slices starting at 0, 90, 180 and 270 degrees, one per colour, under
            // a white dot at the centre.
            g.drawPie(r.adjusted(1, 1, -1, -1), i * 90 * 16, 90 * 16);
        }
        g.setBrush(Qt::white);
        g.drawEllipse(c, 3.5, 3.5);
        break;
    }
    case Signo::Estandarte:
        g.setPen(trazo(QColor(90, 60, 30), 2));
        g.drawLine(QPointF(r.left() + 3, r.top()), QPointF(r.left() + 3, r.bottom()));
        g.setPen(trazo(QColor(150, 10, 10), 1));
        g.setBrush(QColor(210, 25, 25));
        g.drawPolygon(QPolygonF({{r.left() + 4, r.top() + 1}, {r.right(), r.top() + 4},
                                 {r.left() + 4, r.top() + 12}}));
        break;
    case Signo::Jeringa:
        // Drawn along the x axis about the centre, then turned by -45 degrees; restore undoes the
        // turn and shift so nothing painted later is rotated.
        g.save();
        g.translate(c);
        g.rotate(-45);
        g.setPen(trazo(QColor(60, 60, 70), 1));
        g.setBrush(QColor(200, 230, 250));
        g.drawRect(QRectF(-7, -3, 12, 6));
        g.setBrush(QColor(60, 130, 200));
        g.drawRect(QRectF(-4, -2, 6, 4));
        g.drawLine(QPointF(-7, 0), QPointF(-10, 0));
        g.drawLine(QPointF(-10, -3), QPointF(-10, 3));
        g.setPen(trazo(QColor(90, 90, 90), 1));
        g.drawLine(QPointF(5, 0), QPointF(11, 0));
        g.restore();
        break;
    case Signo::Dolar: {
        g.setPen(trazo(QColor(0, 100, 0), 1));
        g.setBrush(QColor(230, 245, 220));
        g.drawEllipse(r.adjusted(1, 1, -1, -1));
        // The bold 15-pixel font stays set on the painter after this call.
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(15);
        g.setFont(f);
        g.setPen(QColor(0, 110, 0));
        g.drawText(r, Qt::AlignCenter, QStringLiteral("$"));
        break;
    }
    }
}

void registrar() {
    // The static flag makes every call after the first return at once, so the keys are registered
    // a single time.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    iconos::registrar(kMuerto, cruzRoja);
    iconos::registrar(kHembra, [] { return signo(QStringLiteral("Hembra")); });
    iconos::registrar(kMacho, [] { return signo(QStringLiteral("Macho")); });
    iconos::registrar(kIndefinido, [] { return signo(QStringLiteral("Indefinido")); });
}

QIcon herramienta(Signo s) {
    return dibujar(48, [s](QPainter& g) {
        // The animal comes first so the sign is painted over it.
        animal(g);
        pintarSigno(g, s);
    });
}

}  // namespace iconosAnimales
