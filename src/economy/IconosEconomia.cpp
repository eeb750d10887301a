/*
 * Draws the economy screens' icons with QPainter at run time. Each figure function paints in a 48
 * by 48 coordinate space, and dibujar scales that to the requested pixel size, so one drawing
 * gives both 16-pixel row icons and 48-pixel toolbar pictures. registrar hands the three row icons
 * to iconos::registrar as factories. deStock, dePersonas and deCaja build toolbar pictures by
 * passing their base figure to figura, which adds a sign for the edit buttons.
 */
#include "economy/IconosEconomia.h"

#include "animals/IconosAnimales.h"
#include "common/Iconos.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <QPixmap>

namespace iconosEconomia {
namespace {

using iconosAnimales::Signo;

// Example: lado 16 scales by 16 / 48 = 1/3, so the sack's bottom at y 42 lands near pixel 14. The
// pixmap starts transparent so only the figure shows.
template <typename Dibujo>
QIcon dibujar(int lado, Dibujo dibujo) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(lado / 48.0, lado / 48.0);
    dibujo(g);
    return QIcon(p);
}

// A tied sack of feed, standing.
void bolsa(QPainter& g) {
    g.setPen(QPen(QColor(120, 85, 40), 1.5));
    g.setBrush(QColor(215, 180, 120));
    QPainterPath p;
    p.moveTo(12, 14);
    p.cubicTo(4, 22, 4, 40, 10, 42);
    p.lineTo(32, 42);
    p.cubicTo(38, 40, 38, 22, 30, 14);
    p.closeSubpath();
    g.drawPath(p);
    g.drawEllipse(QRectF(14, 5, 14, 9));  // the tied mouth
    g.setPen(QPen(QColor(150, 40, 30), 2.5));
    // The red band is drawn last so it lies over the join of the mouth and the body at y 14.
    g.drawLine(QPointF(13, 14), QPointF(29, 14));
}

// A person: head and shoulders, in the given colour.
void persona(QPainter& g, QColor color) {
    g.setPen(QPen(color.darker(150), 1.5));
    g.setBrush(QColor(240, 205, 170));
    g.drawEllipse(QRectF(13, 4, 16, 17));
    g.setBrush(color);
    QPainterPath p;
    p.moveTo(4, 44);
    p.cubicTo(4, 26, 38, 26, 38, 44);
    p.closeSubpath();
    g.drawPath(p);
}

// A delivery truck (the suppliers).
void camion(QPainter& g) {
    g.setPen(QPen(QColor(40, 60, 110), 1.5));
    g.setBrush(QColor(90, 130, 210));
    g.drawRect(QRectF(3, 12, 26, 20));
    g.setBrush(QColor(200, 60, 50));
    g.drawPolygon(QPolygonF({{29, 18}, {38, 18}, {44, 25}, {44, 32}, {29, 32}}));
    g.setBrush(QColor(200, 230, 250));
    g.drawRect(QRectF(32, 20, 6, 5));
    g.setBrush(QColor(50, 50, 50));
    g.drawEllipse(QRectF(7, 29, 9, 9));
    g.drawEllipse(QRectF(31, 29, 9, 9));
}

// A printer with a sheet.
void impresora(QPainter& g) {
    g.setPen(QPen(QColor(70, 70, 80), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(13, 5, 22, 16));
    g.setBrush(QColor(170, 170, 180));
    g.drawRoundedRect(QRectF(5, 18, 38, 16), 3, 3);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(13, 30, 22, 13));
    g.setPen(QPen(QColor(120, 120, 130), 1));
    for (int y : {34, 37, 40}) g.drawLine(QPointF(16, y), QPointF(32, y));
}

// A coin (a movement of the cash book).
void moneda(QPainter& g) {
    g.setPen(QPen(QColor(150, 110, 0), 2));
    g.setBrush(QColor(240, 200, 60));
    g.drawEllipse(QRectF(6, 6, 36, 36));
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(26);
    g.setFont(f);
    g.drawText(QRectF(6, 6, 36, 36), Qt::AlignCenter, QStringLiteral("$"));
}

// The cash box.
void caja(QPainter& g) {
    g.setPen(QPen(QColor(60, 60, 70), 1.5));
    g.setBrush(QColor(110, 110, 125));
    g.drawRect(QRectF(3, 14, 34, 22));
    g.setBrush(QColor(60, 60, 70));
    g.drawRect(QRectF(3, 14, 34, 5));
}

// kProveedor colours the supplier figures, the row icon included; kCliente colours the client
// figures.
const QColor kProveedor(70, 110, 190), kCliente(60, 150, 80);

// Nuevo, Eliminar and Modificar paint the caller's base figure with a sign over it. Imprimir,
// Proveedores, Clientes and Caja ignore base and draw their own figure, and Caja adds a dollar
// sign.
void figura(QPainter& g, Herramienta h, const std::function<void(QPainter&)>& base) {
    switch (h) {
    case Herramienta::Nuevo:
        base(g);
        iconosAnimales::pintarSigno(g, Signo::Mas);
        break;
    case Herramienta::Eliminar:
        base(g);
        iconosAnimales::pintarSigno(g, Signo::Cruz);
        break;
    case Herramienta::Modificar:
        base(g);
        iconosAnimales::pintarSigno(g, Signo::Flechas);
        break;
    case Herramienta::Imprimir: impresora(g); break;
    case Herramienta::Proveedores: camion(g); break;
    case Herramienta::Clientes: persona(g, kCliente); break;
    case Herramienta::Caja:
        caja(g);
        iconosAnimales::pintarSigno(g, Signo::Dolar);
        break;
    }
}

}  // namespace

void registrar() {
    // The flag makes repeat calls return at once, so each key is registered a single time.
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    iconos::registrar(kInsumo, [] { return dibujar(16, bolsa); });
    iconos::registrar(kPersona, [] { return dibujar(16, [](QPainter& g) { persona(g, kProveedor); }); });
    iconos::registrar(kMovimiento, [] { return dibujar(16, moneda); });
}

QIcon deStock(Herramienta h) {
    // The base figure is the sack, so Nuevo gives a sack with a plus sign.
    return dibujar(48, [h](QPainter& g) { figura(g, h, bolsa); });
}

QIcon dePersonas(Herramienta h, bool clientes) {
    const QColor color = clientes ? kCliente : kProveedor;
    // The inner lambda captures the colour so figura can call the base with only the painter.
    return dibujar(48, [h, color](QPainter& g) { figura(g, h, [color](QPainter& p) { persona(p, color); }); });
}

}  // namespace iconosEconomia

namespace iconosEconomia {

QIcon deCaja(Herramienta h) {
    // The base figure is the cash box, so Eliminar gives the box with a cross.
    return dibujar(48, [h](QPainter& g) { figura(g, h, caja); });
}

}  // namespace iconosEconomia
