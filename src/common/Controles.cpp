#include "common/Controles.h"

#include "common/Iconos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPalette>
#include <QTextEdit>

QColor colorDeNumero(qint64 numero) {
    return QColor(static_cast<int>(numero & 0xFF), static_cast<int>((numero >> 8) & 0xFF),
                  static_cast<int>((numero >> 16) & 0xFF));
}

qint64 numeroDeColor(const QColor& color) {
    return color.red() + 256LL * color.green() + 65536LL * color.blue();
}

QColor colorCaraBoton() { return QApplication::palette().color(QPalette::Button); }

QColor colorDeTexto(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? colorDeNumero(n) : colorCaraBoton();
}

CajaImporte::CajaImporte(QWidget* padre) : QLineEdit(padre) {}

void CajaImporte::focusOutEvent(QFocusEvent* e) {
    comaDecimal(this);
    QLineEdit::focusOutEvent(e);
}

void comaDecimal(QLineEdit* caja) {
    if (caja->text().contains(QLatin1Char('.'))) caja->setText(caja->text().replace(QLatin1Char('.'), QLatin1Char(',')));
}

QTextEdit* cajaMultilinea(QWidget* padre) {
    auto* t = new QTextEdit(padre);
    t->setAcceptRichText(false);
    t->setTabChangesFocus(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

SelectorFecha::SelectorFecha(QWidget* padre) : QDateEdit(padre) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(QDate(1753, 1, 1));
    setDate(QDate::currentDate());
}

void SelectorFecha::fijarLimites(const QDate& minimo, const QDate& maximo) {
    if (minimo.isValid()) setMinimumDate(minimo);
    if (maximo.isValid()) setMaximumDate(maximo);
}

BotonImagen::BotonImagen(const QString& etiqueta, QWidget* padre, QColor marca)
    : QPushButton(padre), etiqueta_(etiqueta), marca_(marca) {
    setAccessibleName(etiqueta);
    setToolTip(etiqueta);
    setFocusPolicy(Qt::StrongFocus);
    fijarTamano(tw(1215), tw(495));
}

void BotonImagen::fijarTamano(int anchoPx, int altoPx) {
    setFixedSize(anchoPx, altoPx);
    redibujar();
}

void BotonImagen::fijarPictograma(const QPixmap& pictograma) {
    pictograma_ = pictograma;
    redibujar();
}

void BotonImagen::fijarEtiqueta(const QString& etiqueta) {
    etiqueta_ = etiqueta;
    setAccessibleName(etiqueta);
    setToolTip(etiqueta);
    redibujar();
}

void BotonImagen::redibujar() {
    const QSize interior(width() - 4, height() - 4);
    setIcon(QIcon(iconos::etiqueta(etiqueta_, interior, QColor(236, 233, 216), marca_, pictograma_)));
    setIconSize(interior);
}

BotonImagen* botonAceptar(QWidget* padre) {
    auto* b = new BotonImagen(QStringLiteral("Aceptar"), padre, QColor(60, 160, 60));
    b->setObjectName(QStringLiteral("Aceptar"));
    return b;
}

BotonImagen* botonCancelar(QWidget* padre) {
    auto* b = new BotonImagen(QStringLiteral("Cancelar"), padre, QColor(200, 50, 50));
    b->setObjectName(QStringLiteral("Cancelar"));
    return b;
}
