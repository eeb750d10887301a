#pragma once
// Driving the queries screen as a farmer does: typing into its boxes, picking
// from its drop-down lists, clicking its buttons.

#include "FamiliaConsultas.h"
#include "common/ListaIconos.h"
#include "queries/COMain.h"
#include "queries/Consultas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace usuario {

inline const QString kEtiqueta = QStringLiteral("Cantidad de Animales encontrados:");

inline QString cuenta(int n) { return kEtiqueta + QStringLiteral(" ") + QString::number(n); }

// The screen on show, so that keys and clicks reach its controls.
struct Pantalla {
    COMain p;
    Pantalla() {
        p.resize(1000, 800);
        p.show();
        QApplication::setActiveWindow(&p);
        QCoreApplication::processEvents();
    }
    const ModeloLista& lista() const { return *p.Lista->modelo(); }
    QStringList codigos() const { return familia::columna(lista(), consultas::ColCodigo); }
};

// Types into a box as the user does: a click in it, then the keys, which
// go to whatever has the focus.
inline void escribir(QLineEdit* caja, const QString& texto) {
    QTest::mouseClick(caja, Qt::LeftButton);
    caja->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), texto);
}

// Picks an entry of a drop-down list as the user does: the list opened,
// the arrows moved to the entry and Enter pressed. The list's handler runs,
// also for the entry already shown, and for no entry passed on the way.
inline void elegir(QComboBox* combo, const QString& texto) {
    const int destino = combo->findText(texto);
    ASSERT_GE(destino, 0) << texto.toStdString();
    QApplication::setActiveWindow(combo->window());
    combo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_F4);
    QCoreApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    for (int paso = 0; paso < 20 && combo->view()->currentIndex().row() != destino; ++paso)
        QTest::keyClick(QApplication::focusWidget(),
                        combo->view()->currentIndex().row() < destino ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(combo->currentIndex(), destino);
}

// A click on a column header.
inline void clicEncabezado(ListaIconos* l, int columna) {
    QHeaderView* h = l->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(columna) + h->sectionSize(columna) / 2, h->height() / 2));
}

// A click on a toolbar button.
inline void pulsar(QToolBar* barra, QAction* boton) {
    QTest::mouseClick(barra->widgetForAction(boton), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Enter in a box.
inline void enter(QLineEdit* caja) {
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace usuario
