/*
 * Paints the program's pictures with QPainter: the pictograms, the cover, the work-area backdrop,
 * the window icon, a portrait and the frames of a small animation. Most drawings use a 100 x 100
 * grid; Lienzo saves the painter, maps the grid onto a box and restores the painter when it leaves
 * scope. The emblem, the animal on a green badge, is shared by the cover, backdrop, icon, portrait
 * and animation, each at its own size. Every public function except fondoAreaTrabajo returns a new
 * pixmap or icon; fondoAreaTrabajo paints through the caller's painter.
 */
#include "common/Dibujos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

namespace dibujos {
namespace {

// Default fur, inner ear and badge green; the cover, backdrop and portrait shade the green further
// with lighter() and darker().
const QColor kPelaje(128, 132, 140);
const QColor kOreja(236, 170, 175);
const QColor kVerde(46, 104, 62);

// Draws on a 100 x 100 grid scaled onto the given box.
class Lienzo {
public:
    // Grid point (x, y) lands at caja.topLeft() + (x * width / 100, y * height / 100); in a
    // 32-pixel box, (50, 50) falls at (16, 16). A box that is not square stretches the drawing.
    Lienzo(QPainter& g, const QRectF& caja) : g_(g) {
        g_.save();
        g_.setRenderHint(QPainter::Antialiasing);
        g_.translate(caja.topLeft());
        g_.scale(caja.width() / 100.0, caja.height() / 100.0);
    }
    // Undoes the translate, scale, antialiasing, pen and brush set since the save, so the next
    // drawing starts from the caller's painter state.
    ~Lienzo() { g_.restore(); }
    Lienzo(const Lienzo&) = delete;
    Lienzo& operator=(const Lienzo&) = delete;

private:
    QPainter& g_;
};

QPen trazo(QColor c, double ancho) { return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void poligono(QPainter& g, std::initializer_list<QPointF> puntos, QColor borde, double ancho, QColor relleno) {
    g.setPen(trazo(borde, ancho));
    g.setBrush(relleno);
    g.drawPolygon(QPolygonF(QList<QPointF>(puntos)));
}

// The farm's animal, sitting, facing right.
void lanvero(QPainter& g, const QRectF& caja, QColor pelaje = kPelaje) {
    // The animal sets up its own Lienzo, so callers pass a box in the target's coordinates, not
    // grid units.
    Lienzo l(g, caja);
    // Outline and shadings all derive from the fur colour, so passing another pelaje recolours the
    // whole animal.
    const QColor borde = pelaje.darker(170);
    g.setPen(trazo(borde, 1.6));
    // bushy tail
    g.setBrush(pelaje.lighter(118));
    g.drawEllipse(QRectF(4, 50, 34, 22));
    // body
    QRadialGradient cuerpo(QPointF(46, 56), 36);
    cuerpo.setColorAt(0, pelaje.lighter(140));
    cuerpo.setColorAt(1, pelaje);
    g.setBrush(cuerpo);
    g.drawEllipse(QRectF(22, 38, 56, 52));
    // feet
    g.setBrush(pelaje.darker(110));
    g.drawEllipse(QRectF(36, 83, 16, 9));
    g.drawEllipse(QRectF(58, 83, 16, 9));
    // ears
    for (const QRectF& oreja : {QRectF(52, 4, 16, 26), QRectF(68, 2, 16, 26)}) {
        g.setBrush(pelaje);
        g.drawEllipse(oreja);
        g.setPen(Qt::NoPen);
        g.setBrush(kOreja);
        g.drawEllipse(oreja.adjusted(4, 4, -4, -6));
        g.setPen(trazo(borde, 1.6));
    }
    // head
    QRadialGradient cabeza(QPointF(70, 34), 24);
    cabeza.setColorAt(0, pelaje.lighter(150));
    cabeza.setColorAt(1, pelaje.lighter(105));
    g.setBrush(cabeza);
    g.drawEllipse(QRectF(50, 20, 42, 36));
    // eye, nose, whiskers
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(20, 20, 20));
    g.drawEllipse(QRectF(74, 30, 8, 8));
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(78, 31, 2.5, 2.5));
    g.setBrush(QColor(200, 90, 110));
    g.drawEllipse(QRectF(88, 40, 5, 4));
    g.setPen(trazo(borde, 0.9));
    g.drawLine(QPointF(86, 44), QPointF(99, 40));
    g.drawLine(QPointF(86, 45), QPointF(99, 47));
    g.drawLine(QPointF(86, 46), QPointF(97, 52));
}

// Red header band over the top of the white page, two rings crossing its edge, then a 3 x 4 grid
// of day cells with the third cell of the second row in green.
void calendario(QPainter& g) {
    g.setPen(trazo(QColor(70, 70, 70), 3));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(12, 18, 76, 72), 6, 6);
    g.setBrush(QColor(200, 50, 50));
    g.drawRoundedRect(QRectF(12, 18, 76, 20), 6, 6);
    g.setPen(trazo(QColor(60, 60, 60), 5));
    g.drawLine(QPointF(32, 10), QPointF(32, 26));
    g.drawLine(QPointF(68, 10), QPointF(68, 26));
    g.setPen(Qt::NoPen);
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 4; ++c) {
            g.setBrush(f == 1 && c == 2 ? QColor(46, 130, 70) : QColor(170, 170, 170));
            g.drawRect(QRectF(19 + c * 17, 45 + f * 14, 11, 9));
        }
}

void engranaje(QPainter& g) {
    QPainterPath dientes;
    const QPointF centro(50, 50);
    const int n = 8;
    // Sixteen steps of 22.5 degrees, each a chord spanning 18 degrees: even steps at radius 44
    // make teeth, odd ones at 33 make the gaps. For i = 0 the points are at -9 and +9 degrees on
    // radius 44; i = 1 drops to radius 33 at 13.5 and 31.5 degrees, giving the tooth's flank.
    for (int i = 0; i < n * 2; ++i) {
        const double a0 = (i * 180.0 / n - 9) * M_PI / 180.0;
        const double a1 = (i * 180.0 / n + 9) * M_PI / 180.0;
        const double r = (i % 2 == 0) ? 44 : 33;
        const QPointF p0 = centro + QPointF(qCos(a0) * r, qSin(a0) * r);
        const QPointF p1 = centro + QPointF(qCos(a1) * r, qSin(a1) * r);
        if (i == 0) dientes.moveTo(p0); else dientes.lineTo(p0);
        dientes.lineTo(p1);
    }
    dientes.closeSubpath();
    // The hole is a second subpath; with odd-even filling the area inside both it and the outline
    // stays unpainted.
    dientes.addEllipse(centro, 13, 13);
    dientes.setFillRule(Qt::OddEvenFill);
    QLinearGradient metal(0, 0, 100, 100);
    metal.setColorAt(0, QColor(170, 180, 195));
    metal.setColorAt(1, QColor(85, 95, 115));
    g.setPen(trazo(QColor(50, 55, 70), 2.5));
    g.setBrush(metal);
    g.drawPath(dientes);
}

// The handle is drawn before the lens so the lens rim covers its upper end; the lens brush has
// alpha 190, so the sheet's lines show through.
void lupa(QPainter& g) {
    g.setPen(trazo(QColor(120, 120, 120), 2));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8, 8, 54, 66));
    g.setPen(trazo(QColor(150, 150, 150), 3));
    for (int i = 0; i < 5; ++i) g.drawLine(QPointF(16, 20 + i * 11), QPointF(54, 20 + i * 11));
    g.setPen(trazo(QColor(90, 60, 30), 11));
    g.drawLine(QPointF(68, 68), QPointF(90, 90));
    g.setPen(trazo(QColor(40, 60, 110), 6));
    g.setBrush(QColor(180, 215, 245, 190));
    g.drawEllipse(QPointF(56, 56), 20, 20);
}

void granero(QPainter& g) {
    poligono(g, {{10, 46}, {50, 12}, {90, 46}, {90, 90}, {10, 90}}, QColor(90, 25, 20), 3, QColor(185, 45, 35));
    g.setPen(trazo(Qt::white, 3));
    g.setBrush(QColor(120, 30, 25));
    const QRectF puerta(34, 56, 32, 34);
    g.drawRect(puerta);
    g.drawLine(puerta.topLeft(), puerta.bottomRight());
    g.drawLine(puerta.topRight(), puerta.bottomLeft());
    g.setBrush(QColor(250, 230, 150));
    g.drawEllipse(QPointF(50, 38), 7, 7);
}

// The middle cell of the top row and the first of the bottom row are coloured; each 22-unit cell
// gets bars at 5.5, 11 and 16.5 units from its left.
void jaulas(QPainter& g) {
    g.setPen(trazo(QColor(60, 60, 60), 3));
    g.setBrush(QColor(215, 205, 170));
    g.drawRect(QRectF(6, 14, 88, 74));
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 3; ++c) {
            const QRectF celda(12 + c * 28, 20 + f * 34, 22, 28);
            g.setPen(trazo(QColor(90, 90, 90), 2));
            g.setBrush(f == 0 && c == 1 ? QColor(205, 60, 140) : (f == 1 && c == 0 ? QColor(40, 90, 200) : QColor(245, 240, 225)));
            g.drawRect(celda);
            g.setPen(trazo(QColor(70, 70, 70), 1.2));
            for (int b = 1; b < 4; ++b)
                g.drawLine(QPointF(celda.left() + b * 5.5, celda.top()), QPointF(celda.left() + b * 5.5, celda.bottom()));
        }
}

// The arrow, drawn last, lies over the door's right part and points out to the right.
void salida(QPainter& g) {
    g.setPen(trazo(QColor(80, 50, 20), 3));
    g.setBrush(QColor(150, 100, 50));
    g.drawRect(QRectF(14, 10, 44, 82));
    g.setBrush(QColor(250, 215, 90));
    g.drawEllipse(QPointF(50, 54), 4, 4);
    poligono(g, {{48, 44}, {72, 44}, {72, 30}, {96, 54}, {72, 78}, {72, 64}, {48, 64}}, QColor(120, 10, 10), 2.5,
             QColor(215, 40, 40));
}

// A printer with a printed sheet coming out of it.
void impresora(QPainter& g) {
    // Drawn back to front: the paper above, the body over its lower part, a green light, then the
    // printed sheet over the body's lower half.
    poligono(g, {{26, 10}, {74, 10}, {74, 40}, {26, 40}}, QColor(110, 110, 110), 2.5, Qt::white);
    QLinearGradient cuerpo(0, 34, 0, 76);
    cuerpo.setColorAt(0, QColor(150, 158, 172));
    cuerpo.setColorAt(1, QColor(80, 88, 104));
    g.setPen(trazo(QColor(45, 50, 62), 3));
    g.setBrush(cuerpo);
    g.drawRoundedRect(QRectF(8, 34, 84, 42), 7, 7);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(90, 220, 110));
    g.drawEllipse(QPointF(80, 46), 4, 4);
    poligono(g, {{24, 60}, {76, 60}, {80, 94}, {20, 94}}, QColor(110, 110, 110), 2.5, Qt::white);
    g.setPen(trazo(QColor(150, 150, 150), 3));
    for (int i = 0; i < 3; ++i) g.drawLine(QPointF(30, 70 + i * 8), QPointF(70, 70 + i * 8));
}

// The emblem: the animal on a round green badge.
void emblema(QPainter& g, const QRectF& caja) {
    {
        // The inner block ends the badge's Lienzo before the animal is drawn, because lanvero
        // installs its own grid on a box in the caller's coordinates and would otherwise be scaled
        // twice.
        Lienzo l(g, caja);
        QRadialGradient insignia(QPointF(40, 35), 70);
        insignia.setColorAt(0, kVerde.lighter(170));
        insignia.setColorAt(1, kVerde);
        g.setPen(trazo(kVerde.darker(160), 4));
        g.setBrush(insignia);
        g.drawEllipse(QRectF(3, 3, 94, 94));
    }
    // The badge box trimmed 16% at the left, 12% at the right and 14% above and below: for a
    // 100-pixel badge at (0, 0) the animal spans x 16 to 88 and y 14 to 86.
    lanvero(g, caja.adjusted(caja.width() * 0.16, caja.height() * 0.14, -caja.width() * 0.12, -caja.height() * 0.14));
}

}  // namespace

// The square starts transparent; the animal is drawn before the shared Lienzo for the same reason
// as in emblema, and every other choice is drawn on the grid, released as l goes out of scope
// before g.
QPixmap pictograma(Pictograma cual, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    if (cual == Pictograma::Animales) {
        lanvero(g, QRectF(0, 0, lado, lado));
        return p;
    }
    Lienzo l(g, QRectF(0, 0, lado, lado));
    switch (cual) {
    case Pictograma::Actividades: calendario(g); break;
    case Pictograma::Configurar: engranaje(g); break;
    case Pictograma::Consultas: lupa(g); break;
    case Pictograma::Criadero: granero(g); break;
    case Pictograma::Bateria: jaulas(g); break;
    case Pictograma::Salir: salida(g); break;
    case Pictograma::Imprimir: impresora(g); break;
    case Pictograma::Animales: break;
    }
    return p;
}

// The gradient covers the whole pixmap, so it needs no clearing before the field, emblem, texts
// and frame go on top.
QPixmap portada(QSize tamano) {
    QPixmap p(tamano);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    const QRectF todo(0, 0, tamano.width(), tamano.height());
    QLinearGradient cielo(0, 0, 0, tamano.height());
    cielo.setColorAt(0, QColor(236, 244, 230));
    cielo.setColorAt(0.62, QColor(196, 222, 186));
    cielo.setColorAt(1, kVerde);
    g.fillRect(todo, cielo);
    // rolling field at the foot
    QPainterPath campo;
    campo.moveTo(0, tamano.height() * 0.78);
    // The field's top edge starts at 78% of the height on the left and ends at 74% on the right;
    // the control points lift it at a third of the width and lower it at two thirds.
    campo.cubicTo(tamano.width() * 0.3, tamano.height() * 0.68, tamano.width() * 0.6, tamano.height() * 0.88,
                  tamano.width(), tamano.height() * 0.74);
    campo.lineTo(tamano.width(), tamano.height());
    campo.lineTo(0, tamano.height());
    campo.closeSubpath();
    g.setPen(Qt::NoPen);
    g.setBrush(kVerde.darker(115));
    g.drawPath(campo);

    // For a 600 x 400 cover, lado is 200, the emblem spans x 30 to 230 and the texts start at x
    // 254 (30 + 200 + 24).
    const double lado = tamano.height() * 0.5;
    emblema(g, QRectF(tamano.width() * 0.05, tamano.height() * 0.2, lado, lado));

    const double x = tamano.width() * 0.05 + lado + tamano.width() * 0.04;
    const QRectF textos(x, tamano.height() * 0.14, tamano.width() - x - 10, tamano.height() * 0.6);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setBold(true);
    titulo.setPixelSize(qRound(tamano.height() * 0.15));
    g.setFont(titulo);
    g.setPen(kVerde.darker(150));
    // The name sits at the bottom of the block's upper 38% and the tagline at the top of its lower
    // 58%, so both scale with the height and stay apart.
    g.drawText(textos.adjusted(0, 0, 0, -textos.height() * 0.62), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Morvane"));
    QFont lema(QStringLiteral("Arial"));
    lema.setPixelSize(qRound(tamano.height() * 0.058));
    g.setFont(lema);
    g.setPen(QColor(40, 50, 40));
    g.drawText(textos.adjusted(0, textos.height() * 0.42, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Sistema Administrador para\nCriadero de Lanveros"));

    QFont version(QStringLiteral("Arial"));
    version.setBold(true);
    version.setPixelSize(qRound(tamano.height() * 0.05));
    g.setFont(version);
    g.setPen(Qt::white);
    g.drawText(todo.adjusted(12, 0, -14, -10), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Versión 2.4"));

    g.setPen(trazo(kVerde.darker(170), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(todo.adjusted(1, 1, -1, -1));
    return p;
}

QColor colorAreaTrabajo() { return QColor(171, 171, 171); }

void fondoAreaTrabajo(QPainter& g, const QRect& area) {
    g.fillRect(area, colorAreaTrabajo());
    // The emblem's side is 45% of the area's shorter side, capped at 320; under 40 only the grey
    // is painted. For 1000 x 600, lado is 270 and the emblem's top sits 167.4 above the centre,
    // leaving room for the name below it.
    const double lado = qMin(qMin(area.width(), area.height()) * 0.45, 320.0);
    if (lado < 40) return;
    const QRectF caja(area.center().x() - lado / 2, area.center().y() - lado * 0.62, lado, lado);
    // Save and restore bracket the 0.35 opacity, pen and font, so the caller's painter comes back
    // unchanged.
    g.save();
    g.setOpacity(0.35);
    emblema(g, caja);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(qRound(lado * 0.2));
    g.setFont(f);
    g.setPen(QColor(60, 80, 60));
    g.drawText(QRectF(area.left(), caja.bottom() + lado * 0.04, area.width(), lado * 0.28), Qt::AlignCenter,
               QStringLiteral("Morvane"));
    g.restore();
}

QIcon iconoVentana() {
    QIcon icono;
    for (int lado : {16, 32, 48, 64}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        emblema(g, QRectF(0, 0, lado, lado));
        // Painting must end before the pixmap is copied into the icon.
        g.end();
        icono.addPixmap(p);
    }
    return icono;
}

QPixmap retrato(QSize tamano) {
    QPixmap p(tamano);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, tamano.height());
    fondo.setColorAt(0, QColor(236, 244, 230));
    fondo.setColorAt(1, kVerde.lighter(130));
    g.fillRect(p.rect(), fondo);
    // For 200 x 300, lado is min(168, 186) = 168, and the name is centred in what is left below
    // the emblem.
    const double lado = qMin(tamano.width() * 0.84, tamano.height() * 0.62);
    const double arriba = tamano.height() * 0.08;
    emblema(g, QRectF((tamano.width() - lado) / 2, arriba, lado, lado));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(qRound(tamano.height() * 0.12));
    g.setFont(f);
    g.setPen(kVerde.darker(150));
    g.drawText(QRectF(0, arriba + lado, tamano.width(), tamano.height() - arriba - lado), Qt::AlignCenter,
               QStringLiteral("Morvane"));
    g.setPen(trazo(kVerde.darker(160), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRectF(1, 1, tamano.width() - 2, tamano.height() - 2));
    return p;
}

QIcon cuadroAnimacion(int numero) {
    const int lado = 32;
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    emblema(g, QRectF(3, 3, lado - 6, lado - 6));
    if (numero >= 1 && numero <= kCuadrosAnimacion) {
        // Frame 1 puts the dot straight above the centre at (16, 3); each following frame moves it
        // clockwise by one kCuadrosAnimacion-th of a turn. Other numbers leave the emblem alone.
        const double angulo = (numero - 1) * 2 * M_PI / kCuadrosAnimacion - M_PI / 2;
        const QPointF centro(lado / 2.0 + qCos(angulo) * 13, lado / 2.0 + qSin(angulo) * 13);
        g.setPen(QPen(QColor(120, 80, 0), 1));
        g.setBrush(QColor(250, 200, 40));
        g.drawEllipse(centro, 3.2, 3.2);
    }
    return QIcon(p);
}

}  // namespace dibujos
