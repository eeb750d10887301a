#pragma once
// The tronera of the breeding screens' tests: row 1 of a battery on the open
// cage map, its males and females, and the tronera screen opened on it.

#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/BMain.h"
#include "breeding/BFechas.h"
#include "breeding/Bmachos.h"
#include "breeding/MuestraColor.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The list as the user reads it, with each row's key: "H1|01/04/2009|-|obs|1#7".
inline QStringList items(const Bmachos& p) {
    QStringList r;
    const ModeloLista& m = *p.Lista()->modelo();
    for (int i = 0; i < m.cantidad(); ++i) {
        QStringList t = m.fila(i).textos.mid(1);
        r << t.join(QLatin1Char('|')) + QLatin1Char('#') + m.fila(i).clave.toString();
    }
    return r;
}
inline QStringList claves(const Bmachos& p) {
    QStringList r;
    for (int i = 0; i < p.Lista()->modelo()->cantidad(); ++i) r << p.Lista()->modelo()->fila(i).clave.toString();
    return r;
}
// A dialog on screen and in front, as its modal opening leaves it, so that
// the keys reach the control that has the focus.
inline void activar(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
}

inline QColor colorMostrado(const Bmachos& p) { return p.SColor()->palette().color(QPalette::Window); }

// Row 1 of battery B1 (3 rows, 6 columns) on the open cage map: the males T1
// (last move 01/03/2009) and T2 (01/05/2009) in its tronera, females in
// cages 1 to 4.
class Tronera : public ::testing::Test {
protected:
    AppTemporal app;
    std::unique_ptr<BMain> mapa;
    std::unique_ptr<Bmachos> pantalla;

    void SetUp() override {
        granja::bateria(QStringLiteral("B1"), 3, 6);
        granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
        granja::animal(
            {.codigo = "T2", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0, .umov = "2009-05-01"});
        for (int c = 1; c <= 4; ++c)
            granja::animal({.codigo = QStringLiteral("H%1").arg(c), .bateria = "B1", .fila = 1, .columna = c});
        mapa = std::make_unique<BMain>();
        mapa->fijarBateria(QStringLiteral("B1"));
        mapa->Command5_Click();
        Modulo::FilaTronera = 1;
    }
    void TearDown() override {
        pantalla.reset();
        mapa.reset();
    }
    Bmachos& abrir(int tab = 1) {
        pantalla = std::make_unique<Bmachos>(mapa.get());
        pantalla->seleccionarTab(tab);
        pantalla->show();
        QCoreApplication::processEvents();
        return *pantalla;
    }
    void clicPestana(int posicion) {
        QTabBar* t = pantalla->Codigos();
        QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(posicion - 1).center());
    }
    void clic(const char* boton) { pantalla->boton(boton)->click(); }
    // The user clicks a row of the assignment list.
    void seleccionar(int fila) {
        ListaIconos* l = pantalla->Lista();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->modelo()->index(fila, 1)).center());
    }
    // "Asignar fechas" on a row of the list; `accion` acts on the dialog.
    void enFechas(int fila, const std::function<void(BFechas&)>& accion) {
        seleccionar(fila);
        dialogos::DialogosGuionados g;
        g.alAbrir([&](QDialog& d) { accion(dynamic_cast<BFechas&>(d)); });
        clic("Command4");
        ASSERT_EQ(g.abiertos(), QStringList{"BFechas"});
    }
};

