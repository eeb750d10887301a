/*
 * Paints every activity icon at run time onto transparent pixmaps with antialiasing and returns
 * them as QIcon. registrar gives each name declared in the header a factory lambda with the shared
 * icon kit, and a static flag limits this to one run. herramienta paints a toolbar picture each
 * time it is called. The calendar pages, the type arrows and the green tick are 16 by 16; toolbar
 * pictures are 32 by 32, a list sheet with a sign over its lower right.
 */
#include "activities/IconosActividades.h"

#include "common/Iconos.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace iconosActividades {
namespace {

enum class Signo { Ninguno, FlechaAbajo, FlechaArriba, Tilde };

QPen trazo(QColor color, qreal ancho) {
    QPen p(color, ancho);
    // Round caps and joins keep strokes that are only a few pixels long from ending in hard
    // corners.
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// An upright arrow over the page's right side, its point at punta.
void flecha(QPainter& g, QColor color, qreal cola, qreal punta) {
    g.setPen(trazo(color, 2));
    // The barbs sit on the tail side of the point: pointing down (punta > cola) they rise 3.5,
    // otherwise they drop 3.5. For example, cola 6 and punta 14.5 draw barbs from (9, 11) and (15,
    // 11) to (12, 14.5).
    const qreal lado = punta > cola ? -3.5 : 3.5;
    g.drawLine(QPointF(12, cola), QPointF(12, punta));
    g.drawLine(QPointF(9, punta + lado), QPointF(12, punta));
    g.drawLine(QPointF(15, punta + lado), QPointF(12, punta));
}

// A 16 x 16 calendar page: two rings on a red heading, the grid of days
// below, and the sign over its lower right corner.
QIcon pagina(Signo signo) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(trazo(QColor(90, 90, 100), 1));
    g.setBrush(Qt::white);
    // The half-pixel offset centres the 1-pixel outline on whole pixels.
    g.drawRect(QRectF(1.5, 2.5, 12, 12));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 40, 40));
    // The red heading is drawn without a pen, over the page's top rows.
    g.drawRect(QRectF(2, 3, 11, 3));
    g.setPen(trazo(QColor(60, 60, 70), 1));
    // The rings are two short strokes crossing the page's top edge at y 2.5.
    g.drawLine(QPointF(4.5, 1), QPointF(4.5, 4));
    g.drawLine(QPointF(10.5, 1), QPointF(10.5, 4));
    g.setPen(QPen(QColor(170, 170, 180), 1));
    // Three rows of four dots, x from 3.5 to 11 and y from 8 to 12.4.
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 4; ++c) g.drawPoint(QPointF(3.5 + c * 2.5, 8 + f * 2.2));
    switch (signo) {
    case Signo::Ninguno:
        break;
    case Signo::FlechaAbajo:
        flecha(g, QColor(210, 20, 20), 6, 14.5);
        break;
    case Signo::FlechaArriba:
        flecha(g, QColor(20, 150, 40), 15, 6.5);
        break;
    case Signo::Tilde:
        g.setPen(trazo(QColor(30, 70, 210), 2.2));
        g.drawLine(QPointF(7, 11), QPointF(10, 14));
        g.drawLine(QPointF(10, 14), QPointF(15, 6.5));
        break;
    }
    return QIcon(p);
}

// A fat arrow pointing right, for the catalogue's two kinds of activity.
QIcon flechaDeTipo(QColor color) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(trazo(color.darker(150), 1));
    g.setBrush(color);
    // The shaft runs from x 1.5 to 8.5 between y 5.5 and 10.5; the head widens from y 1.5 to 14.5
    // and ends in the tip at (14.5, 8).
    g.drawPolygon(QPolygonF({{1.5, 5.5}, {8.5, 5.5}, {8.5, 1.5}, {14.5, 8}, {8.5, 14.5}, {8.5, 10.5}, {1.5, 10.5}}));
    return QIcon(p);
}

// A green tick, for the tasks an animal has done.
QIcon tildeVerde() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(trazo(QColor(20, 150, 40), 3));
    g.drawLine(QPointF(2.5, 8.5), QPointF(6.5, 12.5));
    g.drawLine(QPointF(6.5, 12.5), QPointF(13.5, 3.5));
    return QIcon(p);
}

// A sheet with the lines of a list, its sign over the lower right corner.
void hojaDeLista(QPainter& g) {
    g.setPen(trazo(QColor(90, 90, 100), 1));
    g.setBrush(Qt::white);
    // The sheet fills the left of the 32 by 32 picture, leaving the lower right free for the sign;
    // the five lines run from y 8 to 24.
    g.drawRect(QRectF(3.5, 2.5, 20, 26));
    g.setPen(trazo(QColor(120, 140, 170), 1.5));
    for (int i = 0; i < 5; ++i) g.drawLine(QPointF(7, 8 + i * 4), QPointF(20, 8 + i * 4));
}

void engranaje(QPainter& g, QPointF c) {
    g.setPen(trazo(QColor(70, 70, 80), 1));
    g.setBrush(QColor(150, 150, 160));
    QPolygonF dientes;
    // Sixteen points spaced pi/8 apart alternate between radius 10.5 and 7.5, making eight teeth;
    // at centre (21, 21) the outer tips stay within x 31.5.
    for (int i = 0; i < 16; ++i) {
        const qreal angulo = i * 3.14159265 / 8;
        const qreal radio = (i % 2 == 0) ? 10.5 : 7.5;
        dientes << c + QPointF(radio * std::cos(angulo), radio * std::sin(angulo));
    }
    g.drawPolygon(dientes);
    g.setBrush(Qt::white);
    g.drawEllipse(c, 3, 3);
}

}  // namespace

QIcon herramienta(Herramienta h) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    hojaDeLista(g);
    switch (h) {
    case Herramienta::Nuevo:
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(30, 160, 40));
        // Two bars, 5 by 16 and 16 by 5, cross near (23.5, 22) to form the plus.
        g.drawRect(QRectF(21, 14, 5, 16));
        g.drawRect(QRectF(15.5, 19.5, 16, 5));
        break;
    case Herramienta::Eliminar:
        g.setPen(trazo(QColor(200, 20, 20), 4.5));
        g.drawLine(QPointF(17, 16), QPointF(29, 28));
        g.drawLine(QPointF(29, 16), QPointF(17, 28));
        break;
    case Herramienta::Modificar:
        engranaje(g, QPointF(21, 21));
        break;
    }
    return QIcon(p);
}

void registrar() {
    // Only the first call registers; later calls return at once, so every screen can call this
    // before building its widgets.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    // Each name gets a capture-free factory that paints its icon when the kit asks for it.
    iconos::registrar(kVencida, [] { return pagina(Signo::FlechaAbajo); });
    iconos::registrar(kParaHoy, [] { return pagina(Signo::Ninguno); });
    iconos::registrar(kARealizar, [] { return pagina(Signo::FlechaArriba); });
    iconos::registrar(kRealizada, [] { return pagina(Signo::Tilde); });
    iconos::registrar(kPersonalizada, [] { return flechaDeTipo(QColor(40, 170, 40)); });
    iconos::registrar(kStandard, [] { return flechaDeTipo(QColor(40, 90, 210)); });
    iconos::registrar(kHecha, [] { return tildeVerde(); });
}

}  // namespace iconosActividades
