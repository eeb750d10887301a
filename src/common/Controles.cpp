#include "common/Controles.h"

#include "common/Iconos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLabel>
#include <QPalette>
#include <QTextEdit>
#include <QValidator>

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

namespace {

// Lets no edit lengthen a text past a number of characters. A text the
// program sets is not cut (it is only not "acceptable" to the box, which
// none of its users asks).
class LimiteDeTecleo : public QValidator {
public:
    LimiteDeTecleo(int caracteres, QObject* padre) : QValidator(padre), caracteres_(caracteres) {}
    State validate(QString& texto, int&) const override {
        return texto.size() <= caracteres_ ? Acceptable : Invalid;
    }

private:
    int caracteres_;
};

// Selects the whole text of a box when it takes the focus. A click that
// gives the focus would place the cursor where it lands: that press (and
// the drag and release that follow it) only selects.
class ElegirAlEntrar : public QObject {
public:
    explicit ElegirAlEntrar(QLineEdit* caja) : QObject(caja), caja_(caja) { caja->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
            if (razon == Qt::MouseFocusReason)
                porClic_ = true;
            else if (razon != Qt::PopupFocusReason)
                caja_->selectAll();
            return false;
        }
        case QEvent::FocusOut:
            porClic_ = pulsado_ = false;
            return false;
        case QEvent::MouseButtonPress:
            if (!porClic_) return false;
            porClic_ = false;
            pulsado_ = true;
            caja_->selectAll();
            return true;
        case QEvent::MouseMove:
            return pulsado_;
        case QEvent::MouseButtonRelease:
            if (!pulsado_) return false;
            pulsado_ = false;
            return true;
        default:
            return false;
        }
    }

private:
    QLineEdit* caja_;
    bool porClic_ = false;
    bool pulsado_ = false;
};

}  // namespace

CajaImporte::CajaImporte(QWidget* padre) : QLineEdit(padre) { elegirTodoAlEntrar(this); }

void CajaImporte::limitarTecleo(int caracteres) { setValidator(new LimiteDeTecleo(caracteres, this)); }

void elegirTodoAlEntrar(QLineEdit* caja) { new ElegirAlEntrar(caja); }

QLabel* etiquetaDeValor(QWidget* padre, const QString& rotulo) {
    auto* l = new QLabel(padre);
    l->setAccessibleDescription(rotulo);
    return l;
}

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
