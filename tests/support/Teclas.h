#pragma once
// Keys as the user types them: each one goes to the widget that has the
// keyboard focus (an open drop-down list when there is one), as the window
// system delivers it, never to a child the test picks. A test that feeds a
// chosen child can pass while the real keys do nothing.

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace teclas {

inline void teclear(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    QWidget* destino = QApplication::focusWidget();
    ASSERT_NE(destino, nullptr) << "ningún control tiene el foco";
    QTest::keyClick(destino, tecla, modificadores);
    // What the key set off (a list shown or hidden) is handled before the
    // next key, as between two key presses of a user.
    QCoreApplication::processEvents();
}

// Types the text one character at a time.
inline void escribir(const QString& texto) {
    for (const QChar c : texto) {
        QWidget* destino = QApplication::focusWidget();
        ASSERT_NE(destino, nullptr) << "ningún control tiene el foco";
        QTest::keyClicks(destino, QString(c));
        QCoreApplication::processEvents();
    }
}

// Tab until the control has the focus, as the user reaches it.
inline void tabularHasta(QWidget* control) {
    for (int i = 0; i < 60 && QApplication::focusWidget() != control; ++i) teclear(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
}

// A turn of the wheel over a control (down one notch), as the window system
// gives it: to the widget under the pointer.
inline void rueda(QWidget* control) {
    QWidget* debajo = control->childAt(control->rect().center());
    QWidget* destino = debajo ? debajo : control;
    const QPointF donde = destino->rect().center();
    QWheelEvent e(donde, destino->mapToGlobal(donde), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(destino, &e);
}

}  // namespace teclas
