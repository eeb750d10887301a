#pragma once
// What the economy's screen tests share: driving a window as its user does
// (the window active, keys to the widget that has the focus, clicks on the
// buttons and toolbar buttons) and reading its list.

#include "Granja.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace economia {

inline void activar(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Clicks into the box (which takes the focus) and types into what has it.
inline void teclear(QWidget* caja, const QString& texto) {
    ASSERT_NE(caja, nullptr);
    caja->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), caja) << caja->objectName().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), texto);
}

inline void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

inline void clic(QWidget* boton) {
    ASSERT_NE(boton, nullptr);
    ASSERT_TRUE(boton->isEnabled()) << boton->objectName().toStdString();
    QTest::mouseClick(boton, Qt::LeftButton);
}

// The toolbar button of that caption.
inline QToolButton* herramienta(QWidget& pantalla, const QString& texto) {
    auto* barra = pantalla.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    return barra ? barra->findChild<QToolButton*>(texto) : nullptr;
}

inline QStringList columna(const ListaIconos& l, int c) {
    QStringList r;
    for (int i = 0; i < l.modelo()->cantidad(); ++i) r << l.modelo()->texto(i, c);
    return r;
}

inline void dobleClic(ListaIconos& l, int fila) {
    const QModelIndex i = l.modelo()->index(fila, 1);
    const QPoint p = l.visualRect(i).center();
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, p);
}

using granja::filasDe;

}  // namespace economia
