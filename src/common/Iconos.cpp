/*
 * Draws the program's small pictures with QPainter: round lettered marks, sex signs and labelled
 * button pictures. icono looks a key up in a per-process cache of icons. On a miss it runs the
 * drawing registered for that key, or the one for "Indefinido", and keeps the result. registrar
 * replaces a key's drawing and drops its cached icon, so the next icono draws it anew. The
 * registry and the cache are function-local statics, created on first use.
 */
#include "common/Iconos.h"

#include <QFontMetrics>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>

namespace iconos {
namespace {

// Filled on first call with the three sex marks; registrar adds entries or replaces them.
QHash<QString, std::function<QIcon()>>& registro() {
    static QHash<QString, std::function<QIcon()>> r{
        {QStringLiteral("Macho"), [] { return marca(QColor(40, 90, 200), QStringLiteral("M")); }},
        {QStringLiteral("Hembra"), [] { return marca(QColor(205, 60, 140), QStringLiteral("H")); }},
        {QStringLiteral("Indefinido"), [] { return marca(QColor(130, 130, 130), QStringLiteral("?")); }},
    };
    return r;
}

QHash<QString, QIcon>& cache() {
    static QHash<QString, QIcon> c;
    return c;
}

}  // namespace

QIcon marca(QColor color, const QString& letra, int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(color.darker(140));
    // Inset by half a pixel so the antialiased outline falls inside the pixmap instead of being
    // clipped at its edges.
    g.drawEllipse(QRectF(0.5, 0.5, lado - 1.0, lado - 1.0));
    QFont f = g.font();
    f.setBold(true);
    // The letter is two thirds of the side: 10 pixels for the default side of 16.
    f.setPixelSize(lado * 2 / 3);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, letra);
    return QIcon(p);
}

void pintarSexo(QPainter& g, const QString& sexo, const QRectF& caja) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.translate(caja.topLeft());
    // The drawings below are written on a 16 by 16 grid, and the scale maps that grid onto the
    // box. A 32-pixel box doubles every coordinate and also the 2-unit pen.
    g.scale(caja.width() / 16.0, caja.height() / 16.0);
    auto trazo = [](QColor color) {
        QPen p(color, 2);
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
        return p;
    };
    g.setBrush(Qt::NoBrush);
    if (sexo == QLatin1String("Hembra")) {
        g.setPen(trazo(QColor(200, 40, 120)));
        g.drawEllipse(QRectF(3.5, 1, 9, 9));
        g.drawLine(QPointF(8, 10), QPointF(8, 15));
        g.drawLine(QPointF(5.5, 12.8), QPointF(10.5, 12.8));
    } else if (sexo == QLatin1String("Macho")) {
        g.setPen(trazo(QColor(30, 70, 200)));
        g.drawEllipse(QRectF(1.5, 5.5, 9, 9));
        g.drawPolyline(QPolygonF({{9.5, 2}, {14, 2}, {14, 6.5}}));
        g.drawLine(QPointF(9, 7), QPointF(14, 2));
    } else {
        g.setPen(QColor(150, 10, 10));
        g.setBrush(QColor(215, 30, 30));
        g.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(12);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    }
    g.restore();
}

QIcon icono(const QString& clave) {
    auto& c = cache();
    auto it = c.constFind(clave);
    if (it != c.constEnd()) return *it;
    const auto& r = registro();
    // An unknown key draws as Indefinido. The result is cached under the unknown key itself, so
    // the fallback is looked up only once per key.
    auto dibujo = r.value(clave, r.value(QStringLiteral("Indefinido")));
    QIcon i = dibujo();
    c.insert(clave, i);
    return i;
}

void registrar(const QString& clave, std::function<QIcon()> dibujo) {
    registro().insert(clave, std::move(dibujo));
    cache().remove(clave);
}

QPixmap etiqueta(const QString& texto, QSize tamano, QColor fondo, QColor marcaColor, const QPixmap& pictograma) {
    QPixmap p(tamano);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degradado(0, 0, 0, tamano.height());
    degradado.setColorAt(0, fondo.lighter(112));
    degradado.setColorAt(1, fondo.darker(108));
    g.setBrush(degradado);
    g.setPen(fondo.darker(150));
    g.drawRoundedRect(QRectF(0.5, 0.5, tamano.width() - 1.0, tamano.height() - 1.0), 5, 5);
    int izquierda = 0;
    if (!pictograma.isNull()) {
        // The drawing is at most 44 pixels and keeps 4 above and below. On a picture 40 high it is
        // 32 square, and the text starts at 40.
        const int lado = qMin(tamano.height() - 8, 44);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawPixmap(QRect(6, (tamano.height() - lado) / 2, lado, lado), pictograma);
        izquierda = lado + 8;
    } else if (marcaColor.isValid()) {
        const int lado = qMin(tamano.height() - 8, 28);
        g.setBrush(marcaColor);
        g.setPen(marcaColor.darker(130));
        g.drawEllipse(QRect(6, (tamano.height() - lado) / 2, lado, lado));
        izquierda = lado + 8;
    }
    QFont f = g.font();
    f.setBold(true);
    // The text size is two fifths of the height, held between 10 and 18 pixels: a picture 30 high
    // gives 12.
    f.setPixelSize(qBound(10, tamano.height() * 2 / 5, 18));
    const QRect lugar(izquierda, 0, tamano.width() - izquierda, tamano.height());
    // A long label on a narrow button gets a smaller letter, never cut off.
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(texto) > lugar.width() - 8)
        f.setPixelSize(f.pixelSize() - 1);
    g.setFont(f);
    g.setPen(QColor(30, 30, 30));
    g.drawText(lugar, Qt::AlignCenter, texto);
    return p;
}

}  // namespace iconos
