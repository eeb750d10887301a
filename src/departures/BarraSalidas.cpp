/*
 * Builds the toolbars of the departure screens and paints their button pictures at run time. crear
 * walks the button list in order: an entry with an empty caption becomes a separator, and any
 * other entry becomes an action whose picture comes from pintar and whose click passes the entry's
 * position, counted from 1, to the caller's callback. The caller's action list is cleared and
 * refilled so that index i holds position i+1, separators included. crearDeRegistro is crear
 * called with the register's fixed six entries.
 */
#include "departures/BarraSalidas.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

namespace barraSalidas {
namespace {

// Side in pixels of every painted picture, and also the toolbar's icon size, so the pictures are
// shown at the size they were drawn.
constexpr int kLado = 32;

// Round caps and joins give the thick strokes of the plus and the cross rounded ends.
QPen trazo(QColor color, qreal ancho) {
    QPen p(color, ancho);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A sheet of the register with a sign on it.
void hoja(QPainter& g) {
    g.setPen(trazo(QColor(110, 110, 110), 1.5));
    g.setBrush(QColor(250, 250, 245));
    g.drawRect(QRectF(4, 3, 18, 24));
    g.setPen(trazo(QColor(170, 170, 170), 1.2));
    for (int y = 9; y <= 21; y += 4) g.drawLine(QPointF(8, y), QPointF(18, y));
}

// The pixmap starts transparent so only the drawing shows over the toolbar; Dibujo::Ninguno leaves
// it fully transparent. Every coordinate below is a pixel inside the kLado square.
QIcon pintar(Dibujo d) {
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (d) {
    // The sheet covers x 4 to 22, so the plus, centred at (24, 22), sits on its lower right corner
    // and partly outside it.
    case Dibujo::Agregar:
        hoja(g);
        g.setPen(trazo(QColor(30, 140, 50), 4));
        g.drawLine(QPointF(24, 16), QPointF(24, 28));
        g.drawLine(QPointF(18, 22), QPointF(30, 22));
        break;
    case Dibujo::Eliminar:
        hoja(g);
        g.setPen(trazo(QColor(200, 30, 30), 4));
        g.drawLine(QPointF(19, 17), QPointF(29, 27));
        g.drawLine(QPointF(29, 17), QPointF(19, 27));
        break;
    // The pencil is one closed path filled yellow, its tip at (15, 28) and its end at the upper
    // right.
    case Dibujo::Modificar: {
        hoja(g);
        g.setPen(trazo(QColor(40, 60, 150), 1.2));
        g.setBrush(QColor(240, 200, 60));
        QPainterPath lapiz;
        lapiz.moveTo(15, 28);
        lapiz.lineTo(16.5, 22.5);
        lapiz.lineTo(27, 12);
        lapiz.lineTo(31, 16);
        lapiz.lineTo(20.5, 26.5);
        lapiz.closeSubpath();
        g.drawPath(lapiz);
        break;
    }
    // Printer picture without a sheet behind it: paper coming in on top, a rounded body, and an
    // output sheet with two printed lines.
    case Dibujo::Imprimir:
        g.setPen(trazo(QColor(90, 90, 90), 1.5));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(9, 3, 14, 10));
        g.setBrush(QColor(150, 155, 165));
        g.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(9, 19, 14, 10));
        g.setPen(trazo(QColor(150, 150, 150), 1));
        g.drawLine(QPointF(12, 23), QPointF(20, 23));
        g.drawLine(QPointF(12, 26), QPointF(20, 26));
        break;
    case Dibujo::Ninguno:
        break;
    }
    return QIcon(p);
}

}  // namespace

QToolBar* crear(QWidget* padre, const std::vector<Boton>& botones, const std::function<void(int)>& alPulsar,
                QList<QAction*>& acciones) {
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setAccessibleName(QStringLiteral("Barra de herramientas"));
    barra->setIconSize(QSize(kLado, kLado));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setMovable(false);
    // Cleared first, so that a reused list still has index = position - 1.
    acciones.clear();
    for (size_t i = 0; i < botones.size(); ++i) {
        const Boton& b = botones[i];
        if (b.texto.isEmpty()) {
            acciones << barra->addSeparator();
            continue;
        }
        QAction* a = barra->addAction(pintar(b.dibujo), b.texto);
        a->setObjectName(b.texto);
        // widgetForAction can return null, so the widget only gets the caption as its object and
        // accessible name when it exists.
        if (QWidget* w = barra->widgetForAction(a)) {
            w->setObjectName(b.texto);
            w->setAccessibleName(b.texto);
        }
        // Separators count too: in the register bar the leading empty entry makes "Agregar", at
        // index 1, position 2.
        const int posicion = static_cast<int>(i) + 1;
        // The callback is captured by copy, so the lambda keeps working after the caller's
        // std::function is gone; giving barra as the context ends the connection with the toolbar.
        QObject::connect(a, &QAction::triggered, barra, [alPulsar, posicion] { alPulsar(posicion); });
        acciones << a;
    }
    return barra;
}

QToolBar* crearDeRegistro(QWidget* padre, const std::function<void(int)>& alPulsar, QList<QAction*>& acciones) {
    return crear(padre,
                 {{},
                  {QStringLiteral("Agregar"), Dibujo::Agregar},
                  {QStringLiteral("Eliminar"), Dibujo::Eliminar},
                  {QStringLiteral("Modificar"), Dibujo::Modificar},
                  {},
                  {QStringLiteral("Imprimir"), Dibujo::Imprimir}},
                 alPulsar, acciones);
}

}  // namespace barraSalidas
