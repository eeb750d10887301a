#include "common/Controles.h"

#include "common/Iconos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <optional>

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

// A box of one line holds no control characters: a pasted or dropped text
// loses its NULs, tabs, line breaks and the like, which would be stored,
// drawn as boxes and cut short what a screen reader reads.
class SinControles : public QValidator {
public:
    explicit SinControles(QObject* padre) : QValidator(padre) {}
    State validate(QString& texto, int& cursor) const override {
        const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
        cursor -= static_cast<int>(std::count_if(texto.cbegin(), texto.cbegin() + cursor, control));
        texto.removeIf(control);
        return Acceptable;
    }
};

// Lets no edit lengthen a text past a number of characters. A text the
// program sets is not cut (it is only not "acceptable" to the box, which
// none of its users asks).
class LimiteDeTecleo : public SinControles {
public:
    LimiteDeTecleo(int caracteres, QObject* padre) : SinControles(padre), caracteres_(caracteres) {}
    State validate(QString& texto, int& cursor) const override {
        SinControles::validate(texto, cursor);
        return texto.size() <= caracteres_ ? Acceptable : Invalid;
    }

private:
    int caracteres_;
};

// Gives every box of one line, as it is first shown, the check that keeps
// control characters out; a box with a check of its own (a date picker's,
// an amount's limit) keeps it.
class CajasDeUnaLinea : public QObject {
public:
    explicit CajasDeUnaLinea(QObject* padre) : QObject(padre), sinControles_(new SinControles(this)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Polish)
            if (auto* caja = qobject_cast<QLineEdit*>(objeto); caja && !caja->validator())
                caja->setValidator(sinControles_);
        return false;
    }

private:
    SinControles* sinControles_;
};

// A figure the program put in a box (the one it opens with, or one it wrote
// since) is selected when the box takes the focus, and again at the first
// click into it after that, whether the click gave it the focus or it
// already had it (its window opened with the focus there, or the user came
// with Tab): the press, and the drag and release that follow it, only
// select. A second click, or a click after a key, places the cursor. Once
// the user has typed into the box, the figure is theirs: every click into it
// places the cursor, so that they can go on with it.
class ElegirAlEntrar : public QObject {
public:
    explicit ElegirAlEntrar(QLineEdit* caja) : QObject(caja), caja_(caja) { caja->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
            if (razon == Qt::PopupFocusReason) return false;
            const bool tecleada = caja_->isModified();
            if (!(tecleada && razon == Qt::MouseFocusReason)) caja_->selectAll();
            primerClic_ = !tecleada;
            return false;
        }
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) primerClic_ = pulsado_ = false;
            return false;
        case QEvent::KeyPress:
            primerClic_ = false;
            return false;
        case QEvent::MouseButtonPress:
            if (!primerClic_) return false;
            primerClic_ = false;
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
    bool primerClic_ = false;
    bool pulsado_ = false;
};

}  // namespace

CajaImporte::CajaImporte(QWidget* padre) : QLineEdit(padre) { elegirTodoAlEntrar(this); }

void CajaImporte::limitarTecleo(int caracteres) { setValidator(new LimiteDeTecleo(caracteres, this)); }

void elegirTodoAlEntrar(QLineEdit* caja) { new ElegirAlEntrar(caja); }

void sinControlesEnCajasDeUnaLinea(QApplication& aplicacion) {
    aplicacion.installEventFilter(new CajasDeUnaLinea(&aplicacion));
}

void darNombreAccesible(QWidget* control, const QString& nombre) {
    control->setAccessibleName(nombre);
    if (qobject_cast<QComboBox*>(control)) control->setAccessibleDescription(nombre);
}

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
    if (!caja->text().contains(QLatin1Char('.'))) return;
    // The figure stays the user's when they typed it.
    const bool tecleada = caja->isModified();
    caja->setText(caja->text().replace(QLatin1Char('.'), QLatin1Char(',')));
    caja->setModified(tecleada);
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
    // A click on the text reaches the inner line, not the picker.
    lineEdit()->installEventFilter(this);
}

void SelectorFecha::fijarLimites(const QDate& minimo, const QDate& maximo) {
    if (minimo.isValid()) setMinimumDate(minimo);
    if (maximo.isValid()) setMaximumDate(maximo);
}

namespace {

// What may stand in a date box while a date is typed: up to eight digits,
// or day and month of one or two digits and a year of up to four, each
// followed by a separator.
bool puedeSerFecha(const QString& t) {
    static const QRegularExpression parcial(QStringLiteral(R"(^(\d{0,8}|\d{1,2}[/.-](\d{1,2}([/.-]\d{0,4})?)?)$)"));
    return parcial.match(t).hasMatch();
}

struct FechaTecleada {
    int dia, mes, anio;
};

// The day, month and year of a whole typed date; nothing while the year
// lacks a figure.
std::optional<FechaTecleada> fechaCompleta(const QString& t) {
    static const QRegularExpression conSeparadores(QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$)"));
    static const QRegularExpression sinSeparadores(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4})$)"));
    QRegularExpressionMatch m = conSeparadores.match(t);
    if (!m.hasMatch()) m = sinSeparadores.match(t);
    if (!m.hasMatch()) return std::nullopt;
    return FechaTecleada{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

bool esSeparador(const QString& t) {
    return t == QLatin1String("/") || t == QLatin1String("-") || t == QLatin1String(".");
}

void rehusarFecha(const QString& texto, QWidget* caja) {
    mensajes::mostrar(texto, mensajes::Icono::Informacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion..."),
                      caja->window());
}

}  // namespace

void SelectorFecha::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    const QString letra = e->text();
    const bool cifra = letra.size() == 1 && letra.at(0).isDigit() && letra.at(0).unicode() < 128;
    if (cifra || (esSeparador(letra) && !tecleado_.isEmpty())) {
        if (puedeSerFecha(tecleado_ + letra)) {
            tecleado_ += letra;
            mostrarTecleado();
            tomarTecleado();
        }
        return;
    }
    if (tecleado_.isEmpty()) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
        tecleado_.chop(1);
        tecleado_.isEmpty() ? dejarTecleado() : mostrarTecleado();
        return;
    case Qt::Key_Escape:
        dejarTecleado();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        dejarTecleado();
        rehusarFecha(QStringLiteral("INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)"),
                     this);
        return;
    default:
        dejarTecleado();
        QDateEdit::keyPressEvent(e);
    }
}

void SelectorFecha::focusOutEvent(QFocusEvent* e) {

    if (!tecleado_.isEmpty() && e->reason() != Qt::PopupFocusReason) dejarTecleado();
    QDateEdit::focusOutEvent(e);
}

bool SelectorFecha::eventFilter(QObject* objeto, QEvent* e) {
    const bool clic = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (objeto == lineEdit() && clic && !tecleado_.isEmpty()) dejarTecleado();
    return QDateEdit::eventFilter(objeto, e);
}

// Only the arrow opens the calendar. A press elsewhere on the picker (its
// frame, around the text) would step the date as an arrow of a spin box
// does: it only gives the focus.
void SelectorFecha::mousePressEvent(QMouseEvent* e) {
    if (!tecleado_.isEmpty()) dejarTecleado();
    QStyleOptionComboBox opcion;
    opcion.initFrom(this);
    opcion.editable = true;
    opcion.frame = hasFrame();
    opcion.subControls = QStyle::SC_All;
    const QRect flecha = style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxArrow, this);
    if (calendarPopup() && !flecha.contains(e->position().toPoint())) {
        e->accept();
        return;
    }
    QDateEdit::mousePressEvent(e);
}

void SelectorFecha::wheelEvent(QWheelEvent* e) {
    if (!tecleado_.isEmpty()) dejarTecleado();
    QDateEdit::wheelEvent(e);
}

// The box shows what is typed so far; the picker's own date is untouched
// until the date is whole. The picker's own check of its text is set aside
// meanwhile: fed a part of a date, it would keep pieces of it and later
// write them into the date shown (a day typed, then refused, shown in the
// kept month).
void SelectorFecha::mostrarTecleado() {
    if (!comprobacion_) {
        comprobacion_ = lineEdit()->validator();
        lineEdit()->setValidator(nullptr);
    }
    const QSignalBlocker bloqueo(lineEdit());
    lineEdit()->setText(tecleado_);
}

// The box shows exactly the date the picker holds.
void SelectorFecha::dejarTecleado() {
    tecleado_.clear();
    const QSignalBlocker bloqueo(lineEdit());
    if (comprobacion_) lineEdit()->setValidator(comprobacion_);
    comprobacion_ = nullptr;
    lineEdit()->setText(textFromDateTime(dateTime()));
    lineEdit()->selectAll();
}

void SelectorFecha::tomarTecleado() {
    const auto f = fechaCompleta(tecleado_);
    if (!f) return;
    const QDate fecha(f->anio, f->mes, f->dia);
    const QString escrita = QStringLiteral("%1/%2/%3")
                                .arg(f->dia, 2, 10, QLatin1Char('0'))
                                .arg(f->mes, 2, 10, QLatin1Char('0'))
                                .arg(f->anio, 4, 10, QLatin1Char('0'));
    dejarTecleado();
    if (!fecha.isValid()) {
        rehusarFecha(QStringLiteral("LA FECHA %1 NO EXISTE").arg(escrita), this);
    } else if (fecha < minimumDate() || fecha > maximumDate()) {
        rehusarFecha(QStringLiteral("LA FECHA %1 NO SE PUEDE ELEGIR AQUI:\rDEBE ESTAR ENTRE EL %2 Y EL %3")
                         .arg(escrita, valores::fechaCorta(minimumDate()), valores::fechaCorta(maximumDate())),
                     this);
    } else {
        setDate(fecha);
        lineEdit()->selectAll();
    }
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
