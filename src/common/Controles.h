#pragma once
// Small controls and measures every screen uses.

#include <QColor>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

class QValidator;

// Layout measures come in twips: 15 twips to a pixel.
constexpr int tw(int twips) { return (twips + 7) / 15; }
inline QRect rectTw(int izquierda, int arriba, int ancho, int alto) {
    return QRect(tw(izquierda), tw(arriba), tw(ancho), tw(alto));
}

// Colours are stored as the decimal of red + 256 * green + 65536 * blue.
QColor colorDeNumero(qint64 numero);
qint64 numeroDeColor(const QColor& color);
// The stored text of a colour ("255" red), read as a whole number; the
// button-face colour when the text holds no number.
QColor colorDeTexto(const QString& texto);
QColor colorCaraBoton();

// A box for an amount: a "." typed becomes "," when the box is left; a
// figure the program put there is selected when the box takes the focus,
// so that typing replaces it (elegirTodoAlEntrar).
class CajaImporte : public QLineEdit {
    Q_OBJECT
public:
    explicit CajaImporte(QWidget* padre = nullptr);
    // At most this many characters are typed or pasted in; a figure the
    // program writes is shown whole, however long.
    void limitarTecleo(int caracteres);

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// A box that opens holding a figure the user replaces: taking the focus,
// by the mouse or by a key, selects all of it, and so does the first click
// into it, whether or not it had the focus already (the click does not drop
// the cursor in front of the figure); a second click places the cursor.
// A figure the user typed into the box is never selected by a click: the
// click places the cursor.
void elegirTodoAlEntrar(QLineEdit* caja);

// What every box and button of the program does, installed once on the
// application:
// - a box of one line takes no control characters (NUL, escape...): what is
//   pasted, dropped or written into it loses them, and a tab or a line
//   break in it becomes one space, so that two words never join; a tab or a
//   line break at either end of a paste is dropped;
// - a box of several lines keeps its line breaks and tabs and loses every
//   other control character;
// - a paste, however it comes, is cleaned once, before it enters the box,
//   and goes in as one edit of its own, in a box of one line or several:
//   one undo takes back what was typed after it, the next one the paste,
//   and leaves what was typed before it;
// - a box that holds a name (cajaDeNombre), whatever its height, takes a
//   paste as a box of one line does (a tab or a line break inside it
//   becomes one space), and drops the blanks and line breaks of any kind
//   at an end of it only where no word stands beyond that end: the blank
//   that joins the paste to a word typed stays;
// - a read-only box is left out of the Tab order; a click gives it the focus;
// - the mouse wheel changes a date, a drop-down or a box with arrows only
//   while it has the focus; over another it goes to what holds it;
// - a button pressed in a window whose date box holds a date left half
//   typed, however it is pressed, refuses it (fechasCompletas) and does
//   nothing; a button that leaves without the dates (noUsaLasFechas) drops it.
class QApplication;
void reglasDeEntrada(QApplication& aplicacion);

// Marks a box (of one line or several) that holds a name: a paste into it
// keeps to one line and loses the blanks and line breaks at the ends of the
// name.
void cajaDeNombre(QWidget* caja);

// Turns every "." of an amount box into "," (what leaving the box does).
void comaDecimal(QLineEdit* caja);

// A date picker: short date with a four-digit year and a calendar. Tab and
// Shift+Tab leave it in one press; the side arrows and the separators move
// between day, month and year. Digits typed into it make a whole new date,
// whatever part of the shown one was selected: day, month and year, with
// separators ("31/12/2011", "1/2/2011") or without ("31122011"); a date
// pasted is taken as typed, blanks and line breaks of any kind around and
// inside it aside, also written year first ("2026-12-10"); a pasted text
// that cannot be a date is refused as an unfinished one is. The date
// changes once the year has four digits; a date that does not exist, or
// lies outside the picker's limits, is refused with a message and the box
// shows the date it holds. Backspace takes back a typed character; Escape,
// or a click anywhere on it (its text, its frame, its arrow), drops an
// unfinished date; any other key that is no part of a date (the side arrows
// included) and the wheel are ignored, the unfinished date kept for the
// user to finish. Enter on an unfinished date asks for the whole date, and
// so does leaving the box with it (Tab, a click or a shortcut elsewhere) or
// pressing a button of its window: the focus stays in the box and what was
// clicked does not act. Only a button that leaves without the dates
// (noUsaLasFechas) drops it without a word.
class SelectorFecha : public QDateEdit {
    Q_OBJECT
public:
    explicit SelectorFecha(QWidget* padre = nullptr);
    void fijarLimites(const QDate& minimo, const QDate& maximo);
    // True when no date is half typed in it; otherwise the half-typed date
    // is refused as Enter refuses it and the box takes the focus.
    bool sinFechaAMedias();
    // A text pasted into it (by its keys, its menu, a middle click): taken
    // as typed after what is typed so far, or refused.
    void pegar(const QString& texto);

protected:
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool siguiente) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    class VigiaDeFecha;
    void mostrarTecleado();
    void dejarTecleado();
    void tomarTecleado();
    QString tecleado_;
    const QValidator* comprobacion_ = nullptr;  // the picker's own, set aside while a date is typed
    VigiaDeFecha* vigia_ = nullptr;
};

// What every button checks first as it is pressed (reglasDeEntrada): true
// when no date box of the window holds a date left half typed; otherwise
// that box refuses it as Enter does and takes the focus.
bool fechasCompletas(QWidget* ventana);

// A button that leaves without using what was typed ("Cancelar"): going to
// it drops a half-typed date without a word.
class QAbstractButton;
void noUsaLasFechas(QAbstractButton* boton);

// A box for remarks: plain text over several lines with a vertical scroll
// bar; Tab leaves it.
class QTextEdit;
QTextEdit* cajaMultilinea(QWidget* padre);

// A picture button: its label is painted in its picture, and is also its
// accessible name.
class BotonImagen : public QPushButton {
    Q_OBJECT
public:
    BotonImagen(const QString& etiqueta, QWidget* padre = nullptr, QColor marca = {});
    void fijarTamano(int anchoPx, int altoPx);
    // A small drawing shown left of the label instead of the round mark.
    void fijarPictograma(const QPixmap& pictograma);
    // A button whose picture changes with what it does next.
    void fijarEtiqueta(const QString& etiqueta);
    const QString& etiqueta() const { return etiqueta_; }

private:
    void redibujar();
    QString etiqueta_;
    QColor marca_;
    QPixmap pictograma_;
};

// The two picture buttons of a dialog.
BotonImagen* botonAceptar(QWidget* padre);
BotonImagen* botonCancelar(QWidget* padre);

// A label that shows a value (a code, a date, a place): a screen reader
// reads the value it shows, and the caption beside it as its description.
class QLabel;
QLabel* etiquetaDeValor(QWidget* padre, const QString& rotulo);

// Gives a control its accessible name (the caption of its label). A
// drop-down carries the caption as its description too: some screen readers
// take a drop-down's value for its name, and would never say its caption.
void darNombreAccesible(QWidget* control, const QString& nombre);
template <typename W>
W* nombrar(W* control, const QString& nombre) {
    darNombreAccesible(control, nombre);
    return control;
}
