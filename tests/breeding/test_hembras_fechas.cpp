/*
 * Tests for the tronera screen's female picker and its dates dialog, each run through scripted
 * dialogs and messages that record what opened and what was said. The Picker fixture opens
 * BmachosHembras with Command5 and checks which females it offers, and what ticking rows adds to
 * the list and to ListaInvisible. The Fechas fixture opens the dates dialog on a list row and
 * checks the ticks, pickers and observations it opens with. It also checks how accepting, refusing
 * or cancelling changes the items. Items compare as text
 * "code|opening|closing|observations|column#key", with "-" for an absent date and nothing after
 * '#' for an item the picker added.
 */
#include "Tronera.h"

#include "breeding/BFechas.h"
#include "breeding/BmachosHembras.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

namespace {

// Each offered female becomes "code|column", from columns 1 and 2 of the picker's list.
QStringList ofrecidas(const BmachosHembras& d) {
    QStringList r;
    const ModeloLista& m = *d.Lista()->modelo();
    for (int i = 0; i < m.cantidad(); ++i) r << m.texto(i, 1) + QLatin1Char('|') + m.texto(i, 2);
    return r;
}

// The user ticks rows of the picker: a click on each, then the space bar.
void marcar(BmachosHembras& d, std::initializer_list<int> filas) {
    activar(d);
    ListaIconos* l = d.Lista();
    for (int f : filas) {
        // A click on the row's code cell makes it current, and Space then toggles its tick.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->modelo()->index(f, 1)).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
}

void pulsar(QDialog& d, const char* boton) { d.findChild<QPushButton*>(QString::fromLatin1(boton))->click(); }

class Picker : public Tronera {
protected:
    // Opens the picker from the screen and acts on it.
    void enPicker(const std::function<void(BmachosHembras&)>& accion) {
        // The scripted dialogs run the action when BmachosHembras opens; the check after the click
        // shows it was the only dialog opened.
        dialogos::DialogosGuionados g;
        g.alAbrir([&](QDialog& d) { accion(dynamic_cast<BmachosHembras&>(d)); });
        clic("Command5");
        ASSERT_EQ(g.abiertos(), QStringList{"BmachosHembras"});
    }
};

TEST_F(Picker, OfreceLasHembrasLibresDeLaFilaPorColumna) {
    // Row 1 holds H1 to H4 in cages 1 to 4 (the fixture).
    struct Caso {
        granja::Animal animal;
        bool ofrecida;
    };
    // Excluded, in order: another row, another battery, a Lactante, a male, an Indefinido, and a
    // female in column 0.
    const Caso casos[] = {
        {{.codigo = "H6", .bateria = "B1", .fila = 1, .columna = 6}, true},
        {{.codigo = "H5", .bateria = "B1", .fila = 1, .columna = 5}, true},
        {{.codigo = "OtraFila", .bateria = "B1", .fila = 2, .columna = 1}, false},
        {{.codigo = "OtraBat", .bateria = "B2", .fila = 1, .columna = 1}, false},
        {{.codigo = "Lact", .bateria = "B1", .fila = 1, .columna = 5, .estado = "Lactante"}, false},
        {{.codigo = "Mac", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 5}, false},
        {{.codigo = "Ind", .sexo = "Indefinido", .bateria = "B1", .fila = 1, .columna = 5}, false},
        {{.codigo = "EnTronera", .bateria = "B1", .fila = 1, .columna = 0}, false},
    };
    for (const Caso& c : casos) granja::animal(c.animal);
    // H2 is held by the other male of the tronera; H3 by T1 under another
    // spelling of her code; H4 by T1 under an older placement (not held).
    granja::asignacion({.macho = "T2", .hembra = "H2", .fecha = "2009-05-01"});
    granja::asignacion({.macho = "T1", .hembra = "h3"});
    granja::asignacion({.macho = "T1", .hembra = "H4", .fecha = "2008-01-01"});

    abrir();
    enPicker([](BmachosHembras& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hembras"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("Seleccione las hembras que asignara al macho."));
        // H2 (held by T2) and H3 (held by T1 as "h3") are left out, while H4's older placement
        // does not hold her. The list goes by column, so H5 comes before H6 even though H6 was
        // added first.
        EXPECT_EQ(ofrecidas(d), (QStringList{"H1|1", "H4|4", "H5|5", "H6|6"}));
    });
}

TEST_F(Picker, LasMarcadasSeAgreganEnOrdenYNoSeOfrecenOtraVez) {
    // H2 is already in T1's list in column 2, so the picker does not offer her.
    granja::asignacion({.macho = "T1", .hembra = "H2", .columna = "2"});
    Bmachos& p = abrir();
    enPicker([](BmachosHembras& d) {
        ASSERT_EQ(ofrecidas(d), (QStringList{"H1|1", "H3|3", "H4|4"}));
        // Rows 2 (H4) and 0 (H1) are ticked in that order, yet H1 is added before H4: the picker's
        // order is kept, not the order of the ticks.
        marcar(d, {2, 0});
        pulsar(d, "Command1");
    });
    EXPECT_EQ(items(p), (QStringList{"H2|01/04/2009|20/04/2009||2#1", "H1|-|-||1#", "H4|-|-||4#"}));
    EXPECT_EQ(p.ListaInvisible(), (QStringList{"H2", "H1", "H4"}));

    // Reopened: only H3 is left; once applied, for the other male too.
    enPicker([](BmachosHembras& d) { EXPECT_EQ(ofrecidas(d), QStringList{"H3|3"}); });
    clic("Command6");
    clicPestana(2);
    enPicker([](BmachosHembras& d) { EXPECT_EQ(ofrecidas(d), QStringList{"H3|3"}); });
}

TEST_F(Picker, CancelarOAceptarSinMarcasNoCambiaNada) {
    Bmachos& p = abrir();
    enPicker([](BmachosHembras& d) {
        marcar(d, {1});
        pulsar(d, "Command2");
    });
    enPicker([](BmachosHembras& d) { pulsar(d, "Command1"); });
    EXPECT_TRUE(items(p).isEmpty());
    EXPECT_TRUE(p.ListaInvisible().isEmpty());
}

// ---- the dates dialog -----------------------------------------------------------

class Fechas : public Tronera {
protected:
    // T1's list: H1 stored with both dates, H2 stored with none, H4 given by
    // the picker.
    Bmachos& abrirLista() {
        granja::asignacion({.macho = "T1", .hembra = "H1", .observaciones = "primera"});
        // 1900-01-01 is stored for no date, so H2 shows "-" for both dates; the rows then are H1
        // (0), H2 (1) and H4 (2).
        granja::asignacion(
            {.macho = "T1", .hembra = "H2", .apertura = "1900-01-01", .clausura = "1900-01-01", .columna = "2"});
        Bmachos& p = abrir();
        p.agregarItem({"H4", "-", "-", "", "4", {}});
        return p;
    }
};

TEST_F(Fechas, SinFechasAbreSinMarcasYVuelveAlFinalIgual) {
    Bmachos& p = abrirLista();
    enFechas(1, [](BFechas& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Asignacion de Fechas"));
        EXPECT_EQ(d.LbCodigo()->text(), QStringLiteral("H2"));
        EXPECT_FALSE(d.Check1()->isChecked());
        EXPECT_FALSE(d.Check2()->isChecked());
        EXPECT_FALSE(d.Apertura()->isEnabled());
        EXPECT_FALSE(d.Cierre()->isEnabled());
        pulsar(d, "Command1");
    });
    // Accepting puts the item at the end even with nothing changed, so H2 moves behind H4.
    EXPECT_EQ(items(p), (QStringList{"H1|01/04/2009|20/04/2009|primera|1#1", "H4|-|-||4#", "H2|-|-||2#2"}));
}

TEST_F(Fechas, ConAmbasFechasAbreMarcadoYElCierreNoAceptaAntesDeLaApertura) {
    Bmachos& p = abrirLista();
    enFechas(0, [](BFechas& d) {
        EXPECT_TRUE(d.Check1()->isChecked() && d.Apertura()->isEnabled());
        EXPECT_TRUE(d.Check2()->isChecked() && d.Cierre()->isEnabled());
        EXPECT_EQ(d.Apertura()->date(), QDate(2009, 4, 1));
        EXPECT_EQ(d.Cierre()->date(), QDate(2009, 4, 20));
        // The closing picker cannot go before the opening date.
        EXPECT_EQ(d.Cierre()->minimumDate(), QDate(2009, 4, 1));
        EXPECT_EQ(d.Observaciones()->toPlainText(), QStringLiteral("primera"));
        pulsar(d, "Command1");
    });
    EXPECT_EQ(items(p), (QStringList{"H2|-|-||2#2", "H4|-|-||4#", "H1|01/04/2009|20/04/2009|primera|1#1"}));
}

TEST_F(Fechas, SoloElCierreSeRechazaYSeDesmarca) {
    Bmachos& p = abrirLista();
    const QStringList antes = items(p);
    mensajes::MensajesGuionados guion;
    enFechas(2, [](BFechas& d) {
        activar(d);
        d.Check2()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // Only the closing date is ticked, which the dialog must refuse on Command1.
        ASSERT_TRUE(d.Check2()->isChecked() && d.Cierre()->isEnabled());
        pulsar(d, "Command1");
        // After the refusal, the closing box is unticked and its picker disabled, and the dialog
        // stays open until Command2.
        EXPECT_FALSE(d.Check2()->isChecked());
        EXPECT_FALSE(d.Cierre()->isEnabled());
        EXPECT_NE(d.result(), QDialog::Accepted);
        pulsar(d, "Command2");
    });
    EXPECT_EQ(guion.textos(), QStringList{"NO SE PUEDE CERRAR TRONERA SIN ANTES HABER ABIERTO LA TRONERA"});
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Informacion);
    EXPECT_EQ(items(p), antes);
}

TEST_F(Fechas, FechasNuevasYDesmarcadasConservanClaveYColumna) {
    Bmachos& p = abrirLista();
    enFechas(2, [](BFechas& d) {  // H4, from the picker
        d.Check1()->click();
        d.Apertura()->setDate(QDate(2009, 6, 2));
        // The calendar's click signal is sent by hand, as a real pick would; it is what moves the
        // closing picker's minimum to the new opening date.
        Q_EMIT d.Apertura()->calendarWidget()->clicked(QDate(2009, 6, 2));  // the calendar closes on it
        EXPECT_EQ(d.Cierre()->minimumDate(), QDate(2009, 6, 2));
        d.Check2()->click();
        d.Cierre()->setDate(QDate(2009, 6, 20));
        d.Observaciones()->setPlainText(QStringLiteral("nueva"));
        pulsar(d, "Command1");
    });
    enFechas(0, [](BFechas& d) {  // H1: her closing date taken off
        d.Check2()->click();
        pulsar(d, "Command1");
    });
    // H4 keeps column 4 and its empty key, and H1 keeps key 1 with its closing date now "-". Each
    // accepted item went last, H4 first and then H1.
    EXPECT_EQ(items(p), (QStringList{"H2|-|-||2#2", "H4|02/06/2009|20/06/2009|nueva|4#",
                                     "H1|01/04/2009|-|primera|1#1"}));
}

TEST_F(Fechas, CancelarDejaElItemEnSuLugar) {
    Bmachos& p = abrirLista();
    const QStringList antes = items(p);
    enFechas(0, [](BFechas& d) {
        d.Check1()->click();
        pulsar(d, "Command2");
    });
    EXPECT_EQ(items(p), antes);
}

TEST_F(Fechas, UnCierreAnteriorALaAperturaAbreLlevadoAElla) {
    // The closing date is stored nine days before the opening, and the picker opens on the opening
    // date instead.
    granja::asignacion({.macho = "T1", .hembra = "H1", .apertura = "2009-04-10", .clausura = "2009-04-01"});
    abrir();
    enFechas(0, [](BFechas& d) { EXPECT_EQ(d.Cierre()->date(), QDate(2009, 4, 10)); });
}

TEST_F(Fechas, SinFilaElegidaNoAbre) {
    Bmachos& p = abrirLista();
    // With no current row, Command4 has no item to date and opens no dialog.
    p.Lista()->setCurrentIndex({});
    dialogos::DialogosGuionados g;
    clic("Command4");
    EXPECT_TRUE(g.abiertos().isEmpty());
}

}  // namespace
