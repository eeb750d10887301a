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
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QAbstractScrollArea>
#include <QPalette>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QAction>
#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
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

// A tab or a line break: CR, LF, the Unicode line and paragraph separators, NEL.
bool esSaltoOTabulacion(QChar c) {
    return c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x85) || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

bool esControl(QChar c) { return c.category() == QChar::Other_Control || esSaltoOTabulacion(c); }

// A box of one line holds no control characters: a pasted or dropped text
// loses its NULs, escapes and the like, which would be stored, drawn as
// boxes and cut short what a screen reader reads. A tab or a line break
// (CR, LF, CR LF, the Unicode line and paragraph separators, NEL) stood
// between two words: it becomes one space, so the words stay apart.
QString sinControlesDeUnaLinea(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') continue;  // the LF makes the space
        if (esSaltoOTabulacion(c))
            r += u' ';
        else if (c.category() != QChar::Other_Control)
            r += c;
    }
    return r;
}

// A blank or a line break of any kind: a space, a no-break space, the
// Unicode spaces, a tab, CR, LF, NEL, the line and paragraph separators.
bool esBlancoOSalto(QChar c) { return c.isSpace() || esControl(c); }

// The text without the characters `quitar` tells at its start (when
// `inicio`) and at its end (when `fin`).
QString sinExtremos(const QString& texto, bool (*quitar)(QChar), bool inicio = true, bool fin = true) {
    qsizetype desde = 0;
    qsizetype hasta = texto.size();
    while (inicio && desde < hasta && quitar(texto.at(desde))) ++desde;
    while (fin && hasta > desde && quitar(texto.at(hasta - 1))) --hasta;
    return texto.mid(desde, hasta - desde);
}

const char* const kGuardaUnNombre = "guardaUnNombre";

bool guardaUnNombre(const QWidget* caja) { return caja->property(kGuardaUnNombre).toBool(); }

// What stands around a paste in its box: whether some word stands before
// it, and after it (blanks alone are no word).
struct Alrededor {
    bool antes = false;
    bool despues = false;
};

bool hayPalabra(QStringView texto) { return !std::all_of(texto.begin(), texto.end(), esBlancoOSalto); }

// Around the characters from `desde` to `hasta` (what the paste replaces).
Alrededor alrededorDe(const QString& texto, qsizetype desde, qsizetype hasta) {
    return {hayPalabra(QStringView(texto).left(desde)), hayPalabra(QStringView(texto).mid(hasta))};
}

// A text pasted into a box that holds a name, of one line or several. The
// blanks and line breaks at an end of it are dropped where that end is an
// end of the name (no word stands beyond it in the box): a cell copied from
// a sheet ends with a break, a drag selection starts with a blank. Where a
// word stands beyond it they join two words, and stay: a break becomes one
// blank, as any break or tab inside the name does, so that the name keeps
// to one line.
QString pegadoEnUnNombre(const QString& texto, Alrededor alrededor) {
    return sinControlesDeUnaLinea(sinExtremos(texto, esBlancoOSalto, !alrededor.antes, !alrededor.despues));
}

// A text pasted into a box of one line. A tab or a line break at either end
// of it (a spreadsheet's cell ends with one, so does a copied line) stands
// next to no word: it is dropped, or the value stored would end in a blank
// and never match the same value typed.
QString pegadoEnUnaLinea(const QString& texto) { return sinControlesDeUnaLinea(sinExtremos(texto, esControl)); }

// A remark keeps its line breaks and tabs; any other control character (a
// NUL, an escape) is dropped. A NEL is a line break written the old way: it
// becomes one.
bool esControlDeNotas(QChar c) {
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n';
}

QString sinControlesDeVariasLineas(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QChar(0x85))
            r += u'\n';
        else if (!esControlDeNotas(c))
            r += c;
    }
    return r;
}

class SinControles : public QValidator {
public:
    explicit SinControles(QObject* padre) : QValidator(padre) {}
    State validate(QString& texto, int& cursor) const override {
        if (std::none_of(texto.cbegin(), texto.cend(), esControl)) return Acceptable;
        const QString antes = sinControlesDeUnaLinea(texto.left(cursor));
        texto = antes + sinControlesDeUnaLinea(texto.mid(cursor));
        cursor = static_cast<int>(antes.size());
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

// What reaches a box of remarks other than by a paste of its keys (a drop,
// a text the program sets) is cleaned as it lands: the whole of it at once,
// joined to the edit that brought it, so that one undo takes both back.
void sinControlesEnVariasLineas(QTextDocument* documento, int desde, int agregados) {
    const int hasta = std::min(desde + agregados, documento->characterCount() - 1);
    if (hasta <= desde) return;
    QTextCursor cursor(documento);
    cursor.setPosition(desde);
    cursor.setPosition(hasta, QTextCursor::KeepAnchor);
    // A break between paragraphs reads as U+2029, which the insert makes a break again.
    const QString agregado = cursor.selectedText();
    if (std::none_of(agregado.cbegin(), agregado.cend(), [](QChar c) { return esControlDeNotas(c) || c == QChar(0x85); }))
        return;
    cursor.joinPreviousEditBlock();
    cursor.insertText(sinControlesDeVariasLineas(agregado));
    cursor.endEditBlock();
}

void limpiarCadaAgregado(QTextDocument* documento) {
    sinControlesEnVariasLineas(documento, 0, documento->characterCount());
    QObject::connect(documento, &QTextDocument::contentsChange, documento,
                     [documento](int desde, int, int agregados) { sinControlesEnVariasLineas(documento, desde, agregados); });
}

// The box a paste lands in, from the widget that takes the event: a box of
// one line, the box of an editable drop-down, a date box (from the box of
// its text), a box of remarks (also from its viewport, where the mouse and
// the drops go). Nothing for any other widget; a box inside another box
// with arrows is that box's own.
QWidget* cajaDelPegado(QObject* objeto) {
    auto* control = qobject_cast<QWidget*>(objeto);
    if (!control) return nullptr;
    QWidget* padre = control->parentWidget();
    if (auto* lista = qobject_cast<QComboBox*>(control)) return lista->lineEdit();
    if (qobject_cast<QLineEdit*>(control)) {
        if (qobject_cast<SelectorFecha*>(padre)) return padre;
        return qobject_cast<QAbstractSpinBox*>(padre) ? nullptr : control;
    }
    if (qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)) return control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(padre);
        area && area->viewport() == control && (qobject_cast<QTextEdit*>(area) || qobject_cast<QPlainTextEdit*>(area)))
        return area;
    return nullptr;
}

// A step of the undo history that changes nothing. Put last in the edit of
// a paste, it keeps the typing that follows from joining that edit: a box
// of several lines joins a character typed to the text inserted just
// before it, even when that text came in an edit of its own.
class FinDeEdicion : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

// The pasted text goes into a box of remarks cleaned, in one edit of its
// own, apart from the typing before it and after it: one undo takes the
// whole paste back, and only the paste. A box that holds a name, whatever
// its height, takes it as a box of one line does.
template <typename Notas>
bool pegarEnVariasLineas(Notas* notas, const QString& texto) {
    if (!notas || notas->isReadOnly()) return false;
    QTextCursor cursor = notas->textCursor();
    const QString limpio =
        guardaUnNombre(notas)
            ? pegadoEnUnNombre(texto, alrededorDe(notas->document()->toPlainText(), cursor.selectionStart(),
                                                  cursor.selectionEnd()))
            : sinControlesDeVariasLineas(texto);
    if (limpio.isEmpty() && !cursor.hasSelection()) return true;
    cursor.beginEditBlock();
    cursor.insertText(limpio);
    notas->document()->appendUndoItem(new FinDeEdicion);
    cursor.endEditBlock();
    notas->setTextCursor(cursor);
    notas->ensureCursorVisible();
    return true;
}

// Closes the edit the typing so far makes, so that the next one is undone
// on its own: the box does that when its cursor moves, as its own paste
// does. The cursor and the selection are left as they were.
void cerrarEdicion(QLineEdit* linea) {
    if (linea->text().isEmpty()) {
        linea->clear();
        return;
    }
    const int cursor = linea->cursorPosition();
    const int desde = linea->selectionStart();
    const int largo = static_cast<int>(linea->selectedText().size());
    linea->setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    if (largo == 0)
        linea->setCursorPosition(cursor);
    else if (cursor == desde)
        linea->setSelection(desde + largo, -largo);
    else
        linea->setSelection(desde, largo);
}

// A paste into a box of one line: one edit, apart from the typing before
// it and after it.
void pegarEnUnaLinea(QLineEdit* linea, const QString& texto) {
    const qsizetype desde = linea->hasSelectedText() ? linea->selectionStart() : linea->cursorPosition();
    const qsizetype hasta = desde + linea->selectedText().size();
    const QString limpio = guardaUnNombre(linea) ? pegadoEnUnNombre(texto, alrededorDe(linea->text(), desde, hasta))
                                                 : pegadoEnUnaLinea(texto);
    if (limpio.isEmpty() && !linea->hasSelectedText()) return;
    cerrarEdicion(linea);
    linea->insert(limpio);
    cerrarEdicion(linea);
}

// Every paste into a box, however it comes (its keys, the context menu, a
// middle click, a drop): the text is cleaned once, before it enters the
// box, and goes in at the cursor as one edit. A date box takes it as a
// date typed. False when the box cannot be written in.
bool pegarLimpio(QWidget* caja, const QString& texto) {
    if (auto* fecha = qobject_cast<SelectorFecha*>(caja)) {
        if (fecha->isReadOnly()) return false;
        fecha->pegar(texto);
        return true;
    }
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) {
        if (linea->isReadOnly()) return false;
        pegarEnUnaLinea(linea, texto);
        return true;
    }
    return pegarEnVariasLineas(qobject_cast<QTextEdit*>(caja), texto) ||
           pegarEnVariasLineas(qobject_cast<QPlainTextEdit*>(caja), texto);
}

// A middle click or a drop lands where the pointer is (`donde`, in the
// widget that took the event). A date box takes it after what is typed.
void cursorDondeSeSuelta(QWidget* caja, QPoint donde) {
    if (auto* linea = qobject_cast<QLineEdit*>(caja)) {
        linea->deselect();
        linea->setCursorPosition(linea->cursorPositionAt(donde));
    } else if (auto* texto = qobject_cast<QTextEdit*>(caja)) {
        texto->setTextCursor(texto->cursorForPosition(donde));
    } else if (auto* plano = qobject_cast<QPlainTextEdit*>(caja)) {
        plano->setTextCursor(plano->cursorForPosition(donde));
    }
}

bool esPegado(const QEvent* e) {
    return e->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(e)->matches(QKeySequence::Paste);
}

// A middle click pastes the selection, where the desktop keeps one (X11).
bool esClicCentral(const QEvent* e) {
    return e->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent*>(e)->button() == Qt::MiddleButton &&
           QGuiApplication::clipboard()->supportsSelection();
}

// A text dropped from elsewhere. One moved inside its own box is already
// clean: the box moves it itself.
bool esTextoSoltado(QObject* objeto, const QEvent* e) {
    if (e->type() != QEvent::Drop) return false;
    const auto* soltado = static_cast<const QDropEvent*>(e);
    return soltado->source() != objeto && soltado->mimeData() && soltado->mimeData()->hasText();
}

// The paste of a box's standard context menu, known by its words (the
// shortcut shown after them aside): Qt gives its actions no other name.
bool esPegarDelMenu(const QAction* accion) {
    const QString palabras = accion->text().section(QLatin1Char('\t'), 0, 0);
    return palabras == QCoreApplication::translate("QLineEdit", "&Paste") ||
           palabras == QCoreApplication::translate("QWidgetTextControl", "&Paste");
}

// The paste of a box's context menu goes through the same cleaning as the
// paste by its keys. The menu belongs to the box of text, or to the
// viewport of a box of remarks.
void pegadoDelMenuLimpio(QMenu* menu) {
    QWidget* caja = cajaDelPegado(menu->parentWidget());
    if (!caja) return;
    for (QAction* accion : menu->actions()) {
        if (!esPegarDelMenu(accion)) continue;
        QObject::disconnect(accion, &QAction::triggered, nullptr, nullptr);
        QObject::connect(accion, &QAction::triggered, caja,
                         [caja] { pegarLimpio(caja, QGuiApplication::clipboard()->text()); });
    }
}

// Whether a box is read-only; nothing for a control that is not a box, or
// the box inside a date picker or a drop-down (the control that holds it
// is the one the user reaches).
std::optional<bool> soloLectura(const QObject* objeto) {
    if (auto* caja = qobject_cast<const QLineEdit*>(objeto)) {
        const QObject* padre = caja->parent();
        if (qobject_cast<const QAbstractSpinBox*>(padre) || qobject_cast<const QComboBox*>(padre)) return std::nullopt;
        return caja->isReadOnly();
    }
    if (auto* t = qobject_cast<const QTextEdit*>(objeto)) return t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(objeto)) return t->isReadOnly();
    if (auto* t = qobject_cast<const QAbstractSpinBox*>(objeto)) return t->isReadOnly();
    return std::nullopt;
}

const char* const kFocoSinTab = "focoSinTab";

// A read-only box shows a value nobody types: Tab passes it by, so that
// what is typed after a Tab lands in the next box that takes it. A click
// still gives it the focus (to select and copy what it shows, and so that
// keys never go to the box left behind). A box that turns writable again
// takes back the focus it had.
void tabSoloEnLoEscribible(QWidget* caja) {
    const std::optional<bool> lectura = soloLectura(caja);
    if (!lectura) return;
    const QVariant antes = caja->property(kFocoSinTab);
    if (*lectura && !antes.isValid() && (caja->focusPolicy() & Qt::TabFocus)) {
        caja->setProperty(kFocoSinTab, static_cast<int>(caja->focusPolicy()));
        caja->setFocusPolicy(Qt::ClickFocus);
    } else if (!*lectura && antes.isValid()) {
        caja->setFocusPolicy(static_cast<Qt::FocusPolicy>(antes.toInt()));
        caja->setProperty(kFocoSinTab, QVariant());
    }
}

// A control whose value the mouse wheel changes.
bool cambiaConLaRueda(const QObject* objeto) {
    return qobject_cast<const QAbstractSpinBox*>(objeto) || qobject_cast<const QComboBox*>(objeto);
}

bool tieneElFoco(const QWidget* control) {
    const QWidget* foco = QApplication::focusWidget();
    return control->hasFocus() || (foco && control->isAncestorOf(foco));
}

const char* const kDejaLasFechas = "dejaLasFechas";

bool dejaLasFechas(const QObject* objeto) { return objeto && objeto->property(kDejaLasFechas).toBool(); }

// A press refused for a date left half typed: what the button does comes
// with its click, at once after a press by a key or by the program, a moment
// later after a screen reader's press (the button shows itself pressed
// meanwhile). Till the button is up again its signals, and those of the
// action it stands for, are held: the click does nothing.
class PulsacionRehusada : public QObject {
public:
    explicit PulsacionRehusada(QAbstractButton* boton) : QObject(boton), boton_(boton) {
        callar(true);
        auto* espera = new QTimer(this);
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, this, [this] {
            if (boton_->isDown()) return;
            callar(false);
            deleteLater();
        });
        espera->start();
    }

private:
    void callar(bool si) {
        boton_->blockSignals(si);
        if (auto* herramienta = qobject_cast<QToolButton*>(boton_); herramienta && herramienta->defaultAction())
            herramienta->defaultAction()->blockSignals(si);
    }
    QAbstractButton* boton_;
};

// Every button of the program, however it is pressed (the mouse, a key, a
// shortcut, a screen reader's action, which leaves the focus where it was),
// first asks its window's date boxes: a date left half typed is refused, the
// box takes the focus back, and the button does nothing. A button that
// leaves without the dates ("Cancelar") drops it instead. A tick or another
// checkable button stores no date, and its change cannot be held back
// without hiding it from what reacts to it: it toggles as it tells, and the
// half date stays for the save to refuse.
void usarSoloFechasCompletas(QAbstractButton* boton) {
    QObject::connect(boton, &QAbstractButton::pressed, boton, [boton] {
        if (boton->isCheckable() || dejaLasFechas(boton)) return;
        if (!fechasCompletas(boton->window())) new PulsacionRehusada(boton);
    });
}

// What every box of the program does, whichever screen it is on. Each box,
// as it is first shown, gets the check that keeps control characters out
// (a box of one line with a check of its own, a date picker's or an
// amount's limit, keeps it). A turn of the wheel over a box, a date or a
// drop-down that does not have the focus leaves its value alone and goes
// to what holds it (a list scrolls); nor does the wheel give it the focus.
class ReglasDeEntrada : public QObject {
public:
    explicit ReglasDeEntrada(QObject* padre) : QObject(padre), sinControles_(new SinControles(this)) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            pulir(objeto);
        } else if (e->type() == QEvent::ReadOnlyChange) {
            tabSoloEnLoEscribible(static_cast<QWidget*>(objeto));
        } else if (e->type() == QEvent::Show && qobject_cast<QMenu*>(objeto)) {
            pegadoDelMenuLimpio(static_cast<QMenu*>(objeto));
        } else if (esPegado(e)) {
            QWidget* caja = cajaDelPegado(objeto);
            return caja && pegarLimpio(caja, QGuiApplication::clipboard()->text());
        } else if (esClicCentral(e)) {
            return pegarAlSoltar(objeto, static_cast<QMouseEvent*>(e)->position().toPoint(),
                                 QGuiApplication::clipboard()->text(QClipboard::Selection));
        } else if (esTextoSoltado(objeto, e)) {
            auto* soltado = static_cast<QDropEvent*>(e);
            if (!pegarAlSoltar(objeto, soltado->position().toPoint(), soltado->mimeData()->text())) return false;
            soltado->acceptProposedAction();
            return true;
        } else if (e->type() == QEvent::Wheel && cambiaConLaRueda(objeto) &&
                   !tieneElFoco(static_cast<QWidget*>(objeto))) {
            e->ignore();
            return true;
        }
        return false;
    }

private:
    // A middle click or a drop into a box: the box takes the focus, as
    // after a click, and the text lands where the pointer is. The box is
    // first told the drag is over, so that it stops showing where the drop
    // would land.
    static bool pegarAlSoltar(QObject* objeto, QPoint donde, const QString& texto) {
        QWidget* caja = cajaDelPegado(objeto);
        if (!caja || caja->property("readOnly").toBool()) return false;
        QDragLeaveEvent fin;
        QCoreApplication::sendEvent(objeto, &fin);
        caja->setFocus(Qt::MouseFocusReason);
        cursorDondeSeSuelta(caja, donde);
        return pegarLimpio(caja, texto);
    }

    void pulir(QObject* objeto) {
        if (auto* caja = qobject_cast<QLineEdit*>(objeto); caja && !caja->validator())
            caja->setValidator(sinControles_);
        else if (auto* texto = qobject_cast<QTextEdit*>(objeto))
            limpiarCadaAgregado(texto->document());
        else if (auto* texto = qobject_cast<QPlainTextEdit*>(objeto))
            limpiarCadaAgregado(texto->document());
        else if (auto* control = qobject_cast<QWidget*>(objeto);
                 cambiaConLaRueda(objeto) && control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        else if (auto* boton = qobject_cast<QAbstractButton*>(objeto))
            usarSoloFechasCompletas(boton);
        if (objeto->isWidgetType()) tabSoloEnLoEscribible(static_cast<QWidget*>(objeto));
    }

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

void cajaDeNombre(QWidget* caja) { caja->setProperty(kGuardaUnNombre, true); }

void reglasDeEntrada(QApplication& aplicacion) { aplicacion.installEventFilter(new ReglasDeEntrada(&aplicacion)); }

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

const QString kFechaIncompleta =
    QStringLiteral("INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)");

bool esSeparador(const QString& t) {
    return t == QLatin1String("/") || t == QLatin1String("-") || t == QLatin1String(".");
}

void rehusarFecha(const QString& texto, QWidget* caja) {
    mensajes::mostrar(texto, mensajes::Icono::Informacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion..."),
                      caja->window());
}

bool dentroDe(const QObject* objeto, const QObject* caja) {
    for (; objeto; objeto = objeto->parent())
        if (objeto == caja) return true;
    return false;
}

bool esPresion(const QEvent* e) {
    return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}

// Eats the mouse press that came with a refused leave, and its release, so
// that what was clicked (a button that would store the dates) does not act
// on it. A second press means the release was lost (the refusal's box took
// it): that press is the user's next click and goes through.
class ClicRehusado : public QObject {
public:
    ClicRehusado() : QObject(QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        // The focus left without a click: there is nothing to eat.
        QTimer::singleShot(0, this, [this] {
            if (!presionComida_) terminar();
        });
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (!objeto->isWidgetType()) return false;
        if (esPresion(e)) {
            if (presionComida_) {
                terminar();
                return false;
            }
            presionComida_ = true;
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && presionComida_) {
            terminar();
            return true;
        }
        return false;
    }

private:
    void terminar() {
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
    bool presionComida_ = false;
};

}  // namespace

// While a date is half typed, watches what would act elsewhere without
// taking the focus from the box: a press on a button that takes no focus, a
// shortcut. Either is refused as leaving the box is, and does not act.
class SelectorFecha::VigiaDeFecha : public QObject {
public:
    explicit VigiaDeFecha(SelectorFecha* fecha) : QObject(fecha), fecha_(fecha) {}
    void vigilar(bool si) {
        if (si)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        const bool presion = esPresion(e) && qobject_cast<QAbstractButton*>(objeto);
        if (!presion && e->type() != QEvent::Shortcut) return false;
        if (dentroDe(objeto, fecha_) || dejaLasFechas(objeto) || fecha_->sinFechaAMedias()) return false;
        if (presion) new ClicRehusado;  // for the release
        return true;
    }

private:
    SelectorFecha* fecha_;
};

SelectorFecha::SelectorFecha(QWidget* padre) : QDateEdit(padre) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(QDate(1753, 1, 1));
    setDate(QDate::currentDate());
    // A click on the text reaches the inner line, not the picker.
    lineEdit()->installEventFilter(this);
    vigia_ = new VigiaDeFecha(this);
}

bool SelectorFecha::sinFechaAMedias() {
    if (tecleado_.isEmpty()) return true;
    dejarTecleado();
    setFocus(Qt::OtherFocusReason);
    rehusarFecha(kFechaIncompleta, this);
    return false;
}

bool fechasCompletas(QWidget* ventana) {
    const auto fechas = ventana->findChildren<SelectorFecha*>();
    return std::all_of(fechas.begin(), fechas.end(), [](SelectorFecha* f) { return f->sinFechaAMedias(); });
}

void noUsaLasFechas(QAbstractButton* boton) { boton->setProperty(kDejaLasFechas, true); }

bool SelectorFecha::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool adelante = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            if (sinFechaAMedias()) QAbstractSpinBox::focusNextPrevChild(adelante);
            return true;
        }
    }
    return QDateEdit::event(e);
}

// Tab is taken in event(): what comes here are the separators and the side
// arrows, which move between day, month and year and never out of the box.
bool SelectorFecha::focusNextPrevChild(bool siguiente) {
    const int parte = currentSectionIndex();
    if (siguiente ? parte + 1 >= sectionCount() : parte <= 0) return true;
    return QDateEdit::focusNextPrevChild(siguiente);
}

void SelectorFecha::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        pegar(QGuiApplication::clipboard()->text());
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
        // A separator, or a side arrow, goes to the next or previous part of
        // the date, as in the platform's date pickers (the picker's own
        // arrows would move the cursor a character at a time).
        const bool flecha = (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) &&
                            !(e->modifiers() & ~Qt::KeypadModifier);
        if (esSeparador(letra) || flecha)
            focusNextPrevChild(e->key() != Qt::Key_Left);
        else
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
        rehusarFecha(kFechaIncompleta, this);
        return;
    default:
        // Any other key (a letter, an arrow of any kind, a page key, Alt with
        // a letter, F1) is no part of a date: the half-typed date stays for
        // the user to finish, and the date kept is neither shown nor stepped.
        e->accept();
    }
}

// Leaving the box with a date half typed refuses it, as Enter does, and
// brings the focus back: the date kept is never one the user did not give.
// Going to a button that leaves without the dates ("Cancelar"), another
// window, or the box's own calendar drops it without a word.
void SelectorFecha::focusOutEvent(QFocusEvent* e) {
    const Qt::FocusReason razon = e->reason();
    const bool aMedias = !tecleado_.isEmpty() && razon != Qt::PopupFocusReason;
    if (aMedias) dejarTecleado();
    QDateEdit::focusOutEvent(e);
    if (!aMedias || razon == Qt::ActiveWindowFocusReason || !isVisible() || !isEnabled() ||
        dejaLasFechas(QApplication::focusWidget()))
        return;
    setFocus(Qt::OtherFocusReason);
    rehusarFecha(kFechaIncompleta, this);
    // The click that took the focus away does not act.
    if (razon == Qt::MouseFocusReason) new ClicRehusado;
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

// The wheel over a half-typed date (a scroll meant for the window, a
// touchpad brushed) neither drops it nor steps the date kept: it goes to
// what holds the box.
void SelectorFecha::wheelEvent(QWheelEvent* e) {
    if (!tecleado_.isEmpty()) {
        e->ignore();
        return;
    }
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
        vigia_->vigilar(true);
    }
    const QSignalBlocker bloqueo(lineEdit());
    lineEdit()->setText(tecleado_);
}

// The box shows exactly the date the picker holds.
void SelectorFecha::dejarTecleado() {
    tecleado_.clear();
    const QSignalBlocker bloqueo(lineEdit());
    if (comprobacion_) {
        lineEdit()->setValidator(comprobacion_);
        vigia_->vigilar(false);
    }
    comprobacion_ = nullptr;
    lineEdit()->setText(textFromDateTime(dateTime()));
    lineEdit()->selectAll();
}

// A date pasted is taken as if typed after what is typed so far, the
// blanks and line breaks around it and inside it aside, of whatever kind (a
// page's no-break space, a line separator, the invisible marks a sheet puts
// around a date); one written year first ("2026-12-10") is taken too. A
// text that cannot be a date is refused as an unfinished date is.
void SelectorFecha::pegar(const QString& texto) {
    QString pegado = texto;
    pegado.removeIf([](QChar c) { return esBlancoOSalto(c) || c.category() == QChar::Other_Format; });
    static const QRegularExpression anioPrimero(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    if (const QRegularExpressionMatch m = anioPrimero.match(pegado); m.hasMatch() && tecleado_.isEmpty())
        pegado = m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1);
    const QString tecleado = tecleado_ + pegado;
    if (pegado.isEmpty()) return;
    if (!puedeSerFecha(tecleado)) {
        dejarTecleado();
        rehusarFecha(kFechaIncompleta, this);
        return;
    }
    tecleado_ = tecleado;
    mostrarTecleado();
    tomarTecleado();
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
    // Closing a window leaves what was typed in it.
    if (etiqueta == QLatin1String("Cancelar") || etiqueta == QLatin1String("Cerrar")) noUsaLasFechas(this);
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
