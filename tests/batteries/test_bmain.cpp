/*
 * Tests the battery map window BMain against farms written with granja. Each test fills the tables
 * and draws a battery with fijarBateria followed by Command5_Click. It then checks the cells, the
 * males in the tronera column, the headers, row numbers, scroll limits and print buttons.
 * Positions are compared as pixel values times 15, the units of the design sizes. The layout
 * functions in mapa are checked on their own without a window. Clicks are checked through Modulo's
 * shared variables and through scripted dialogs that stand in for the options window.
 */
#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/BMain.h"
#include "batteries/BOpc.h"
#include "batteries/ElegirAnimal.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using pinturas::Jaula;
using granja::Animal;

namespace {

// The Button palette role is the colour a cell or male button is filled with, so it serves as the
// painted background.
QColor fondo(const QWidget* w) { return w->palette().color(QPalette::Button); }

// A map at its design size, as the main window shows it.
struct Mapa {
    BMain mapa;
    Mapa() {
        // Showing the window and processing events gives it real geometry before anything is
        // drawn. Without this, the y and x checks would read unlaid-out widgets.
        mapa.resize(tw(13560), tw(10500));
        mapa.show();
        QCoreApplication::processEvents();
    }
    // Left edge of the scrolling panel in design units. For example, it is 750 when a battery of 6
    // or more columns is first drawn.
    int izquierda() const { return mapa.panelDesplazable()->x() * 15; }
    // fijarBateria only chooses the battery. Command5_Click is what reads the tables and redraws,
    // as the click test shows by choosing B2 without drawing it.
    void dibujar(const QString& bateria) {
        mapa.fijarBateria(bateria);
        mapa.Command5_Click();
    }
};

class MapaDeBateria : public ::testing::Test {
protected:
    // Built before and destroyed after each test body, so each test starts from its own
    // application state.
    AppTemporal app;
};

TEST_F(MapaDeBateria, DibujaCadaJaulaConSuCodigoDibujoYColor) {
    granja::bateria(QStringLiteral("B1"), 4, 12);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 3});
    // An assignment naming H1 as the female colours her cage. Colour 255 comes back as pure red in
    // the case table below.
    granja::asignacion({.macho = "T1", .hembra = "H1", .color = "255"});
    granja::animal({.codigo = "H2", .bateria = "B1", .fila = 2, .columna = 5});
    // The mother code is written in lower case but H2 is still painted as a mother, so a nursing
    // young is matched to its mother without regard to case.
    granja::animal({.codigo = "L1", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 5, .estado = "Lactante",
                    .madre = "h2"});
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 3, .columna = 1});
    // Only an assignment naming the cage's animal as the female colours the cage. M1 keeps the
    // plain button colour.
    granja::asignacion({.macho = "M1", .hembra = "HX", .color = "255"});  // his colour is not his cage's
    granja::animal({.codigo = "I1", .sexo = "Indefinido", .bateria = "B1", .fila = 4, .columna = 12});
    // A nursing young whose mother is not in the cage makes the cage neither a mother's nor drawn.
    // This is cell 1,7, checked below.
    granja::animal({.codigo = "L2", .bateria = "B1", .fila = 1, .columna = 7, .estado = "Lactante", .madre = "X"});
    // Column 13 is past the battery's 12 columns. No cell exists there, so celda returns nullptr.
    granja::animal({.codigo = "Z1", .bateria = "B1", .fila = 1, .columna = 13});
    // Row 5 is past the 4 rows. Its cell is filled with the code but stays hidden.
    granja::animal({.codigo = "Z2", .bateria = "B1", .fila = 5, .columna = 2});
    // Same place as cell 1,4 but in battery B2, so it must not show in B1's map.
    granja::animal({.codigo = "OTRA", .bateria = "B2", .fila = 1, .columna = 4});

    Mapa m;
    m.dibujar(QStringLiteral("B1"));
    BMain& b = m.mapa;

    struct Caso {
        int fila, columna;
        const char* codigo;
        Jaula pintura;
        QColor color;
    };
    for (const Caso& c : {Caso{1, 3, "H1", Jaula::Hembra, QColor(255, 0, 0)},
                          Caso{2, 5, "H2", Jaula::Madre, colorCaraBoton()},
                          Caso{3, 1, "M1", Jaula::Macho, colorCaraBoton()},
                          Caso{4, 12, "I1", Jaula::Indefinido, colorCaraBoton()}}) {
        SCOPED_TRACE(c.codigo);
        const QToolButton* celda = b.celda(c.fila, c.columna);
        EXPECT_EQ(celda->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(BMain::pinturaDeCelda(celda), c.pintura);
        EXPECT_EQ(fondo(celda), c.color);
        EXPECT_TRUE(celda->isVisible());
        // A screen reader names the place and the animal in it.
        EXPECT_EQ(celda->accessibleName(),
                  QStringLiteral("Fila %1 columna %2: %3").arg(c.fila).arg(c.columna).arg(c.codigo));
    }
    // Nursing young are not drawn; a cage of only young shows empty.
    EXPECT_TRUE(b.celda(1, 7)->text().isEmpty());
    EXPECT_EQ(b.celda(1, 7)->accessibleName(), QStringLiteral("Fila 1 columna 7"));
    // -1 is what pinturaDeCelda gives for a cell that was never painted with a Jaula value.
    EXPECT_EQ(static_cast<int>(BMain::pinturaDeCelda(b.celda(1, 7))), -1);
    EXPECT_TRUE(b.celda(1, 4)->text().isEmpty());  // another battery's animal
    EXPECT_EQ(b.celda(1, 13), nullptr);            // beyond the battery's columns
    EXPECT_EQ(b.celda(5, 2)->text(), QStringLiteral("Z2"));
    EXPECT_FALSE(b.celda(5, 2)->isVisible());  // a row above the battery's rows stays hidden

    // Row 1 at the bottom; headers and row numbers as the battery has them.
    EXPECT_GT(b.celda(1, 1)->y(), b.celda(4, 1)->y());
    // Rows grow upward in steps of 1440. Row 1 sits at 7470 and row 4 at 7470 − 3 × 1440 = 3150.
    EXPECT_EQ(b.celda(1, 1)->y() * 15, 7470);
    EXPECT_EQ(b.celda(4, 1)->y() * 15, 3150);
    EXPECT_EQ(b.encabezado(0)->text(), QStringLiteral("Tronera"));
    EXPECT_EQ(b.encabezado(12)->text(), QStringLiteral("12"));
    EXPECT_TRUE(b.encabezado(12)->isVisible());
    // Six row-number labels exist, but only as many as the battery has rows are visible.
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(b.numeroDeFila(f)->isVisible(), f <= 4) << f;
    EXPECT_EQ(b.numeroDeFila(4)->text(), QStringLiteral("4"));
    EXPECT_EQ(m.izquierda(), 750);
    // 12 columns need two print sheets, by the ten-column rule tested in
    // Impresion.BotonesVisiblesPorColumnas.
    EXPECT_TRUE(b.botonImprimir(2)->isVisible());
    EXPECT_FALSE(b.botonImprimir(3)->isVisible());
}

TEST_F(MapaDeBateria, LosMachosDeLaTroneraVanPorCodigoConSuColorYSuLugar) {
    granja::bateria(QStringLiteral("B1"), 2, 3);
    // Column 0 is the tronera column. The males are inserted out of code order to show they are
    // listed sorted by code.
    granja::animal({.codigo = "T2", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 0});
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 0});
    granja::animal({.codigo = "T3", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 0});
    granja::animal({.codigo = "T6", .sexo = "Macho", .bateria = "B1", .fila = 6, .columna = 0});
    granja::animal({.codigo = "LT", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0, .estado = "Lactante"});
    // His colour is found by his code alone, whatever battery the row names.
    granja::asignacion({.macho = "T1", .hembra = "H9", .color = "16777215", .bateria = "OTRA"});
    // A colour that is not a number falls back to the plain button colour, like T2, who has no
    // assignment at all.
    granja::asignacion({.macho = "T3", .hembra = "H8", .color = "no es numero"});

    Mapa m;
    m.dibujar(QStringLiteral("B1"));
    const auto& machos = m.mapa.machos(2);
    ASSERT_EQ(machos.size(), 3u);
    EXPECT_EQ(machos[0]->text(), QStringLiteral("T1"));
    EXPECT_EQ(machos[1]->text(), QStringLiteral("T2"));
    EXPECT_EQ(machos[1]->accessibleName(), QStringLiteral("Tronera fila 2: T2"));
    EXPECT_EQ(fondo(machos[0]), QColor(255, 255, 255));
    EXPECT_EQ(fondo(machos[1]), colorCaraBoton());
    EXPECT_EQ(fondo(machos[2]), colorCaraBoton());
    // Top of row 2's tronera for a 2-row battery. Three males are spaced and sized as
    // AcomodarTroneras(3) gives: 390 apart and 405 high.
    const int arriba = 6030;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(machos[static_cast<size_t>(k)]->y() * 15, arriba + 390 * k);
        EXPECT_EQ(machos[static_cast<size_t>(k)]->height() * 15, 405);
    }
    // The lower-case battery name gives the same list, so machosDeTronera matches battery names
    // without regard to case.
    EXPECT_EQ(QStringList({machos[0]->text(), machos[1]->text(), machos[2]->text()}),
              mapa::machosDeTronera(QStringLiteral("b1"), 2));
    // A male recorded above the battery's rows shows at his row's place;
    // a nursing young in a tronera is no male.
    ASSERT_EQ(m.mapa.machos(6).size(), 1u);
    EXPECT_TRUE(m.mapa.machos(1).empty());
    // The tronera cell of a row with no males stays clickable. A row that has male buttons has its
    // tronera cell disabled.
    EXPECT_TRUE(m.mapa.celda(1, 0)->isEnabled());
    EXPECT_FALSE(m.mapa.celda(2, 0)->isEnabled());

    // A second redraw must reuse or replace the male buttons rather than add more.
    m.mapa.Command5_Click();  // drawn again: the same buttons, none left over
    EXPECT_EQ(m.mapa.machos(2).size(), 3u);
}

// With n males, each is placed at an offset from the row's top and all share one height. A single
// male gets 1155. From 2 to 4 males, the height is the step plus 15. From 5 males on, the step
// stays at 240, so a 7th male starts at 6 × 240 = 1440.
TEST(Troneras, AcomodarTronerasPorCantidadDeMachos) {
    struct Caso {
        int n;
        std::vector<int> desplazamientos;
        int alto;
    };
    for (const Caso& c : {Caso{0, {}, 0}, Caso{1, {0}, 1155}, Caso{2, {0, 570}, 585}, Caso{3, {0, 390, 780}, 405},
                          Caso{4, {0, 300, 600, 900}, 315}, Caso{5, {0, 240, 480, 720, 960}, 255},
                          Caso{7, {0, 240, 480, 720, 960, 1200, 1440}, 255}}) {
        const auto u = mapa::AcomodarTroneras(c.n);
        ASSERT_EQ(u.size(), c.desplazamientos.size()) << c.n;
        for (size_t i = 0; i < u.size(); ++i) {
            EXPECT_EQ(u[i].desplazamiento, c.desplazamientos[i]) << c.n;
            EXPECT_EQ(u[i].alto, c.alto) << c.n;
        }
    }
}

TEST_F(MapaDeBateria, UnClicAnotaElLugarParaLasOpciones) {
    granja::bateria(QStringLiteral("B1"), 3, 6);
    granja::bateria(QStringLiteral("B2"), 1, 1);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 4});
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 3, .columna = 0});
    granja::animal({.codigo = "T2", .sexo = "Macho", .bateria = "B1", .fila = 3, .columna = 0});
    Mapa m;
    m.dibujar(QStringLiteral("B1"));
    // Preset to a value no row has, to show that a cage click does not write it.
    Modulo::FilaTronera = 9;
    // Without scripted actions each dialog that opens is closed at once, so the click handlers
    // return.
    dialogos::DialogosGuionados opciones;  // each click opens the options: closed at once

    m.mapa.celda(2, 4)->click();
    EXPECT_EQ(Modulo::CodigoActual, QStringLiteral("H1"));
    EXPECT_TRUE(Modulo::MachoTronera.isEmpty());
    EXPECT_EQ(Modulo::ModoTronera, 0);
    EXPECT_EQ(Modulo::ColumnaElegida, 4);
    EXPECT_EQ(Modulo::FilaElegida, 2);
    EXPECT_EQ(Modulo::FilaTronera, 9);  // a cage leaves the tronera row alone
    EXPECT_EQ(m.mapa.ultimoLugar().bateria, QStringLiteral("B1"));

    m.mapa.fijarBateria(QStringLiteral("B2"));  // chosen but not drawn
    // The map still shows B1 because fijarBateria alone does not redraw. The click records B1, and
    // the empty cage leaves CodigoActual empty.
    m.mapa.celda(1, 2)->click();
    EXPECT_TRUE(Modulo::CodigoActual.isEmpty());
    EXPECT_EQ(m.mapa.ultimoLugar().bateria, QStringLiteral("B1"));
    EXPECT_EQ(m.mapa.textoBateria(), QStringLiteral("B1"));
    EXPECT_EQ(m.mapa.ultimoLugar().columna, 2);

    // Males are sorted by code, so index 1 in row 3 is T2.
    m.mapa.machos(3)[1]->click();
    EXPECT_EQ(Modulo::MachoTronera, QStringLiteral("T2"));
    EXPECT_TRUE(Modulo::CodigoActual.isEmpty());
    // A tronera click sets ModoTronera to -1, where a cage click set it to 0.
    EXPECT_EQ(Modulo::ModoTronera, -1);
    EXPECT_EQ(Modulo::FilaTronera, 3);
    EXPECT_EQ(Modulo::ColumnaElegida, 2);  // a male leaves the clicked cage alone
    EXPECT_EQ(m.mapa.ultimoLugar().tag, 2);
    EXPECT_TRUE(m.mapa.ultimoLugar().tronera);
    EXPECT_EQ(m.mapa.ultimoLugar().codigo, QStringLiteral("T2"));

    // The empty tronera is the enabled column-0 cell, since row 1 has no male buttons.
    m.mapa.celda(1, 0)->click();  // the empty tronera of row 1
    EXPECT_TRUE(Modulo::MachoTronera.isEmpty());
    EXPECT_EQ(Modulo::ModoTronera, -1);
    EXPECT_EQ(Modulo::FilaTronera, 1);
    EXPECT_EQ(Modulo::ColumnaElegida, 0);
    EXPECT_EQ(m.mapa.ultimoLugar().tag, 0);
    EXPECT_TRUE(m.mapa.ultimoLugar().codigo.isEmpty());
}

TEST_F(MapaDeBateria, DosAnimalesEnUnaJaulaSeMuestranAmbosYLaJaulaQuedaMarcada) {
    granja::bateria(QStringLiteral("B1"), 1, 2);
    granja::animal({.codigo = "B2", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "A1", .bateria = "B1", .fila = 1, .columna = 1});
    Mapa m;
    m.dibujar(QStringLiteral("B1"));
    const QToolButton* c = m.mapa.celda(1, 1);
    // Both codes are shown, sorted by code even though B2 was inserted first.
    EXPECT_EQ(c->text(), QStringLiteral("A1 / B2"));
    EXPECT_TRUE(c->toolTip().contains(QStringLiteral("A1, B2")));
    EXPECT_NE(c->palette().color(QPalette::ButtonText), QWidget().palette().color(QPalette::ButtonText));
    // A click asks which animal to open; each one can be reached.
    for (const char* codigo : {"A1", "B2"}) {
        dialogos::DialogosGuionados g;
        // The first dialog is the animal chooser. The test picks the code in its list and presses
        // Command1 to accept.
        g.alAbrir([&](QDialog& d) {
            auto& e = dynamic_cast<ElegirAnimal&>(d);
            EXPECT_EQ(e.lista()->count(), 2);
            e.lista()->setCurrentItem(e.lista()->findItems(QString::fromLatin1(codigo), Qt::MatchExactly).front());
            d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        // The chosen animal then opens in the options dialog, and its code box must hold that
        // animal.
        g.alAbrir([&](QDialog& d) { EXPECT_EQ(dynamic_cast<BOpc&>(d).TxtCodigo(), QString::fromLatin1(codigo)); });
        m.mapa.celda(1, 1)->click();
        EXPECT_EQ(g.abiertos(), (QStringList{"ElegirAnimal", "BOpc"}));
        EXPECT_EQ(Modulo::CodigoActual, QString::fromLatin1(codigo));
    }
    // Cancelling the choice opens nothing.
    dialogos::DialogosGuionados g;
    // Command2 closes the chooser without a choice, so no options dialog follows.
    g.alAbrir([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command2"))->click(); });
    m.mapa.celda(1, 1)->click();
    EXPECT_EQ(g.abiertos(), QStringList{"ElegirAnimal"});
}

TEST_F(MapaDeBateria, LosBotonesDeDesplazamientoSeDetienenEnSusLimites) {
    granja::bateria(QStringLiteral("C5"), 1, 5);
    granja::bateria(QStringLiteral("C6"), 1, 6);
    granja::bateria(QStringLiteral("C50"), 6, 50);
    Mapa m;
    m.dibujar(QStringLiteral("C5"));
    // A 5-column battery starts further right than the usual 750. Scrolling in either direction
    // leaves it where it is.
    EXPECT_EQ(m.izquierda(), 2250);
    m.mapa.Command2_Click();
    m.mapa.Command1_Click();
    EXPECT_EQ(m.izquierda(), 2250);

    m.dibujar(QStringLiteral("C6"));
    EXPECT_EQ(m.izquierda(), 750);
    m.mapa.Command2_Click();
    EXPECT_EQ(m.izquierda(), 750);

    m.dibujar(QStringLiteral("C50"));
    // The panel is 50 columns plus two more column widths, at 1500 each.
    EXPECT_EQ(m.mapa.panelDesplazable()->width() * 15, 1500 * 52);
    // Each click of Command2 scrolls one column of 1500. From 750, 44 clicks reach 750 − 44 × 1500
    // = −65250, and a 45th click does nothing.
    for (int i = 0; i < 44; ++i) m.mapa.Command2_Click();
    EXPECT_EQ(m.izquierda(), -65250);
    m.mapa.Command2_Click();
    EXPECT_EQ(m.izquierda(), -65250);
    for (int i = 0; i < 44; ++i) m.mapa.Command1_Click();
    EXPECT_EQ(m.izquierda(), 750);
    m.mapa.Command1_Click();
    EXPECT_EQ(m.izquierda(), 750);
}

TEST_F(MapaDeBateria, UnaVentanaMasAnchaNoDesplazaMasAllaDeLaUltimaColumna) {
    granja::bateria(QStringLiteral("C50"), 1, 50);
    Mapa m;
    m.mapa.resize(tw(30000), tw(10500));
    QCoreApplication::processEvents();
    m.dibujar(QStringLiteral("C50"));
    // The loop ends only because Command2 stops moving at its limit. If it kept scrolling, this
    // test would never finish.
    while (true) {
        const int antes = m.izquierda();
        m.mapa.Command2_Click();
        if (m.izquierda() == antes) break;
    }
    const int derecha = m.izquierda() + m.mapa.panelDesplazable()->width() * 15;
    EXPECT_LT(derecha, m.mapa.width() * 15);
    // The last column ends inside the wider window, at most one column plus 180 short of its right
    // edge.
    EXPECT_GE(derecha, m.mapa.width() * 15 - 1500 - 180);
}

TEST(Impresion, BotonesVisiblesPorColumnas) {
    struct Caso {
        int n;
        std::array<bool, 4> visibles;
    };
    // One print sheet covers 10 columns, and four sheets at most are offered. Even 0 columns keeps
    // the first button visible.
    for (const Caso& c : {Caso{0, {true, false, false, false}}, Caso{10, {true, false, false, false}},
                          Caso{11, {true, true, false, false}}, Caso{20, {true, true, false, false}},
                          Caso{21, {true, true, true, false}}, Caso{30, {true, true, true, false}},
                          Caso{31, {true, true, true, true}}, Caso{40, {true, true, true, true}},
                          Caso{41, {true, true, true, true}}, Caso{50, {true, true, true, true}}})
        EXPECT_EQ(mapa::botonesImprimir(c.n), c.visibles) << c.n;
}

TEST_F(MapaDeBateria, UnaBateriaBorradaSeDibujaSinFilas) {
    granja::bateria(QStringLiteral("B1"), 3, 12);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    Mapa m;
    m.dibujar(QStringLiteral("B1"));
    // With the battery's row gone, a redraw must draw no rows at all. Only the first print button
    // stays, as for 0 columns.
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM baterias"));
    m.mapa.Command5_Click();
    EXPECT_FALSE(m.mapa.celda(1, 0)->isVisible());
    EXPECT_FALSE(m.mapa.numeroDeFila(1)->isVisible());
    EXPECT_FALSE(m.mapa.celda(1, 1)->isVisible());
    EXPECT_TRUE(m.mapa.botonImprimir(1)->isVisible());
    EXPECT_FALSE(m.mapa.botonImprimir(2)->isVisible());
}

TEST_F(MapaDeBateria, UnMapaRecienAbiertoOfreceTodasLasHojasDeUnaBateriaAncha) {
    granja::bateria(QStringLiteral("ANCHA"), 2, 45);
    granja::bateria(QStringLiteral("CHICA"), 2, 12);
    Mapa m;
    m.dibujar(QStringLiteral("ANCHA"));
    for (int h = 1; h <= 4; ++h) EXPECT_TRUE(m.mapa.botonImprimir(h)->isVisible()) << h;
    // Redrawing a narrower battery must hide the sheets the wide one had shown, not only show new
    // ones.
    m.dibujar(QStringLiteral("CHICA"));
    EXPECT_TRUE(m.mapa.botonImprimir(2)->isVisible());
    EXPECT_FALSE(m.mapa.botonImprimir(3)->isVisible());
}

TEST_F(MapaDeBateria, SinBateriasElMapaSeRehusaConSuMensaje) {
    mensajes::MensajesGuionados guion;
    // Shows its information message and returns false when no battery exists. Once one exists it
    // returns true without showing a new message.
    EXPECT_FALSE(BMain::permitido());
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto,
              QStringLiteral("NO HAY BATERIAS CARGADAS, POR FAVOR AGREGUE UNA DESDE EL BOTON -CONFIGURAR-"));
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
    granja::bateria(QStringLiteral("B1"), 1, 1);
    EXPECT_TRUE(BMain::permitido());
    EXPECT_EQ(guion.mostrados().size(), 1u);
}

TEST_F(MapaDeBateria, UnaBateriaLlenaSeDibujaConTodosSusAnimales) {
    granja::bateria(QStringLiteral("LLENA"), 6, 50);
    // The 300 cages and their assignments, young and males are written in one transaction. It is
    // committed before the map reads them.
    Transaccion t(Modulo::Bd());
    for (int f = 1; f <= 6; ++f) {
        for (int c = 1; c <= 50; ++c) {
            const QString codigo = QStringLiteral("H%1-%2").arg(f).arg(c);
            granja::animal({.codigo = codigo, .bateria = "LLENA", .fila = f, .columna = c});
            granja::asignacion({.macho = QStringLiteral("M%1").arg(f), .hembra = codigo,
                                .color = QString::number(c * 1000)});
            // Every fifth column also holds a nursing young of the cage's female, which makes that
            // cage a mother's.
            if (c % 5 == 0)
                granja::animal({.codigo = codigo + "L", .bateria = "LLENA", .fila = f, .columna = c,
                                .estado = "Lactante", .madre = codigo});
        }
        granja::animal({.codigo = QStringLiteral("M%1").arg(f), .sexo = "Macho", .bateria = "LLENA", .fila = f,
                        .columna = 0});
    }
    t.confirmar();
    Mapa m;
    m.dibujar(QStringLiteral("LLENA"));  // the first drawing makes the cells
    // How fast a full battery is drawn is measured by the benchmark program.
    m.mapa.Command5_Click();
    EXPECT_EQ(m.mapa.celda(6, 50)->text(), QStringLiteral("H6-50"));
    EXPECT_EQ(BMain::pinturaDeCelda(m.mapa.celda(6, 50)), Jaula::Madre);
    // Column 50's assignment colour was written as 50 × 1000 = 50000.
    EXPECT_EQ(fondo(m.mapa.celda(6, 50)), colorDeNumero(50000));
}

}  // namespace
