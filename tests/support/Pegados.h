#pragma once
// A paste as the user makes it into the box that has the focus, by each of
// the ways a desktop offers: its keys (Ctrl+V, Shift+Insert), the box's
// context menu, a middle click (the selection) and a drop. The mouse ones are aimed where the
// box's cursor stands, so that every way leaves the same text.

#include "Teclas.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace pegados {

enum class Camino { Teclas, MayusInsert, MenuContextual, ClicCentral, Soltar };

inline std::string nombre(Camino camino) {
    switch (camino) {
    case Camino::Teclas: return "Teclas";
    case Camino::MayusInsert: return "MayusInsert";
    case Camino::MenuContextual: return "MenuContextual";
    case Camino::ClicCentral: return "ClicCentral";
    case Camino::Soltar: return "Soltar";
    }
    return {};
}

inline void PrintTo(Camino camino, std::ostream* os) { *os << nombre(camino); }

inline const auto kCaminos = ::testing::Values(Camino::Teclas, Camino::MayusInsert, Camino::MenuContextual,
                                               Camino::ClicCentral, Camino::Soltar);

// A middle click pastes the selection, which only a desktop's clipboard
// holds (X11): elsewhere that way does not exist.
inline bool hayCamino(Camino camino) {
    return camino != Camino::ClicCentral || QGuiApplication::clipboard()->supportsSelection();
}

// Where the cursor of the box with the focus stands, and the widget a
// click there reaches (the box of text of a drop-down or a date, the
// viewport of a box of remarks).
inline std::pair<QWidget*, QPoint> dondeEstaElCursor() {
    QWidget* foco = QApplication::focusWidget();
    QLineEdit* linea = qobject_cast<QLineEdit*>(foco);
    if (auto* lista = qobject_cast<QComboBox*>(foco)) linea = lista->lineEdit();
    if (auto* flechas = qobject_cast<QAbstractSpinBox*>(foco)) linea = flechas->findChild<QLineEdit*>();
    if (linea) {
        const int y = linea->height() / 2;
        for (int x = 0; x < linea->width(); ++x)
            if (linea->cursorPositionAt(QPoint(x, y)) == linea->cursorPosition()) return {linea, QPoint(x, y)};
        return {linea, linea->rect().center()};
    }
    if (auto* texto = qobject_cast<QTextEdit*>(foco)) return {texto->viewport(), texto->cursorRect().center()};
    if (auto* plano = qobject_cast<QPlainTextEdit*>(foco)) return {plano->viewport(), plano->cursorRect().center()};
    return {foco, foco ? foco->rect().center() : QPoint()};
}

// Opens the box's context menu as a right click there does and chooses
// "Pegar" in it with the mouse, whether the menu waits for the choice (a
// date box's) or not.
inline void pegarConElMenu() {
    const auto [debajo, donde] = dondeEstaElCursor();
    bool elegido = false;
    QTimer::singleShot(0, [&elegido] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* pegar = nullptr;
        if (menu)
            for (QAction* a : menu->actions())
                if (a->text().section(QLatin1Char('\t'), 0, 0) == QLatin1String("&Pegar")) pegar = a;
        elegido = true;
        if (!pegar || !pegar->isEnabled()) {
            ADD_FAILURE() << "el menu contextual no ofrece pegar";
            if (menu) menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pegar).center());
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, donde, debajo->mapToGlobal(donde));
    QCoreApplication::sendEvent(debajo, &e);
    for (int i = 0; i < 100 && !elegido; ++i) QTest::qWait(10);
    ASSERT_TRUE(elegido) << "no se abrio el menu contextual";
    QCoreApplication::processEvents();
    // The menu gone, the window system gives its window the keys again
    // (the offscreen platform has none that does).
    QWidget* ventana = debajo->window();
    if (!QApplication::activeWindow()) QApplication::setActiveWindow(ventana);
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
}

// Where the cursor stands, the cursor itself then taken to the end of the
// box: a paste by the mouse that lands at the cursor instead of the pointer
// shows.
inline std::pair<QWidget*, QPoint> dondeApuntar() {
    const auto donde = dondeEstaElCursor();
    if (auto* linea = qobject_cast<QLineEdit*>(donde.first)) linea->end(false);
    if (auto* texto = qobject_cast<QTextEdit*>(donde.first->parentWidget())) texto->moveCursor(QTextCursor::End);
    if (auto* plano = qobject_cast<QPlainTextEdit*>(donde.first->parentWidget())) plano->moveCursor(QTextCursor::End);
    return donde;
}

// Drags the text from another program and drops it where the cursor stood.
inline void soltar(const QString& texto) {
    const auto [debajo, donde] = dondeApuntar();
    QMimeData datos;
    datos.setText(texto);
    const Qt::DropActions acciones = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent entra(donde, acciones, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(debajo, &entra);
    QDragMoveEvent mueve(donde, acciones, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(debajo, &mueve);
    QDropEvent suelta(donde, acciones, &datos, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(debajo, &suelta);
    QCoreApplication::processEvents();
}

// Pastes the text into the box with the focus by that way.
inline void pegar(Camino camino, const QString& texto) {
    switch (camino) {
    case Camino::Teclas:
        QGuiApplication::clipboard()->setText(texto);
        teclas::teclear(Qt::Key_V, Qt::ControlModifier);
        return;
    case Camino::MayusInsert:
        QGuiApplication::clipboard()->setText(texto);
        teclas::teclear(Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case Camino::MenuContextual:
        QGuiApplication::clipboard()->setText(texto);
        pegarConElMenu();
        return;
    case Camino::ClicCentral: {
        QGuiApplication::clipboard()->setText(texto, QClipboard::Selection);
        const auto [debajo, donde] = dondeApuntar();
        QTest::mouseClick(debajo, Qt::MiddleButton, {}, donde);
        QCoreApplication::processEvents();
        return;
    }
    case Camino::Soltar:
        soltar(texto);
        return;
    }
}

// A paste into a read-only box, whose menu offers none: that way is taken
// by the other key that pastes, Shift+Insert.
inline void pegarEnSoloLectura(Camino camino, const QString& texto) {
    pegar(camino == Camino::MenuContextual ? Camino::MayusInsert : camino, texto);
}

}  // namespace pegados
