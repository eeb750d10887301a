// A closing date before the opening date is refused where the user gives
// it: in the tronera's dates dialog and in the rows typed in the manual
// history grid. Nothing of it reaches the list or the tables.

#include "Tronera.h"

#include "breeding/BFechas.h"
#include "breeding/HistManual.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <functional>

namespace {

// Gives the day/month/year text that the list items and the refusal messages use, e.g. 1 April
// 2009 becomes "01/04/2009".
QString corta(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

// Clicks the child push button with this object name, such as "Command1" (accept) or "Command2"
// (close) in the dates dialog.
void pulsar(QWidget& w, const char* boton) { w.findChild<QPushButton*>(QString::fromLatin1(boton))->click(); }

// Each character goes as its own key click to whatever widget has focus at that moment, so a
// keystroke that moves focus sends the rest of the text to the new widget.
void teclas(const QString& texto) {
    for (const QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// The user steps a picker's year with the arrow keys.
void pasarAnio(SelectorFecha* s, int anios) {
    // The expected date is taken before any key press, so the assertion at the end proves the keys
    // moved the date by exactly that many years and nothing else.
    const QDate esperada = s->date().addYears(anios);
    s->setFocus();
    // End puts the cursor in the picker's last section, the one that Up and Down must step for the
    // assertion below to hold.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    // Up for a positive count and Down for a negative one; with anios = -1 there is one Down
    // press, so today becomes the same day a year earlier.
    for (int i = 0; i < std::abs(anios); ++i)
        QTest::keyClick(QApplication::focusWidget(), anios > 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(s->date(), esperada);
}

// The user ticks a box with the space bar.
void tildar(QCheckBox* c) {
    // Focus comes first so the space bar toggles this box rather than whichever widget held focus
    // before.
    c->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

// The closing date fills the first slot and the opening date the second; opening 14/12/2018 and
// closing 10/12/2018 give "...CIERRE (10/12/2018)...APERTURA (14/12/2018)".
QString refusal(const QDate& apertura, const QDate& cierre) {
    return QStringLiteral("LA FECHA DE CIERRE (%1) NO PUEDE SER ANTERIOR A LA FECHA DE APERTURA (%2)")
        .arg(corta(cierre), corta(apertura));
}

// Adds to Tronera a preset list for T1 and a way to act on the dates dialog as the user would find
// it.
class FechasImposibles : public Tronera {
protected:
    // T1's list: H1 stored with 01/04/2009 - 20/04/2009, H4 given by the
    // picker without dates.
    Bmachos& abrirLista() {
        // Stored with the dates named in the comment above, so this is row 0 of the list, and H4,
        // added next, is row 1.
        granja::asignacion({.macho = "T1", .hembra = "H1", .observaciones = "primera"});
        Bmachos& p = abrir();
        p.agregarItem({"H4", "-", "-", "", "4", {}});
        return p;
    }
    // The dates dialog in front, as its modal opening leaves it.
    void enFechasActivo(int fila, const std::function<void(BFechas&)>& accion) {
        enFechas(fila, [&](BFechas& d) {
            // The dialog is activated before the action so that key clicks sent to the focus
            // widget reach its controls.
            activar(d);
            accion(d);
        });
    }
};

TEST_F(FechasImposibles, ElDialogoDeFechasRechazaUnCierreAnteriorALaApertura) {
    const QDate hoy = QDate::currentDate();
    struct Caso {
        const char* nombre;
        int fila;
        std::function<void(BFechas&)> fechas;
        QString mensaje;  // empty: accepted
    };
    // Row 1 is H4, which has no dates: ticking both boxes leaves both pickers on today, so moving
    // the closing back a year gives refusal(today, today minus one year). Row 0 is H1: its opening
    // of 01/04/2009 moves up to 01/04/2010, past its closing of 20/04/2009. Ticking both on H4 and
    // changing nothing else leaves equal dates, which is accepted.
    const std::vector<Caso> casos = {
        {"ambas tildadas, el cierre antes", 1,
         [&](BFechas& d) {
             tildar(d.Check1());
             tildar(d.Check2());
             pasarAnio(d.Cierre(), -1);
         },
         refusal(hoy, hoy.addYears(-1))},
        {"la apertura pasada sin el calendario", 0, [](BFechas& d) { pasarAnio(d.Apertura(), 1); },
         refusal(QDate(2010, 4, 1), QDate(2009, 4, 20))},
        {"el mismo dia se acepta", 1,
         [](BFechas& d) {
             tildar(d.Check1());
             tildar(d.Check2());
         },
         QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Bmachos& p = abrirLista();
        const QStringList antes = items(p);
        mensajes::MensajesGuionados guion;
        bool abierto = false;
        // Command1 tries to accept. If the dialog is still not accepted, it stayed open on the
        // refusal, and Command2 closes it so the test can go on.
        enFechasActivo(c.fila, [&](BFechas& d) {
            c.fechas(d);
            pulsar(d, "Command1");
            abierto = d.result() != QDialog::Accepted;
            if (abierto) pulsar(d, "Command2");
        });
        const QStringList despues = items(p);
        // Applying writes the list to the tables, so the count below checks that no reversed pair
        // reached them in any case.
        clic("Command6");  // "Aplicar Asignacion"
        // Closing dates of 1900-01-01 in machostroneras are left out of the count because that
        // value is stored for an absent date, which the list shows as "-".
        const auto alReves = [] {
            return granja::contar(QStringLiteral("SELECT count(*) FROM machostroneras WHERE f_clausura < f_apertura AND "
                                                 "f_clausura <> '1900-01-01'")) +
                   granja::contar(QStringLiteral("SELECT count(*) FROM HistHembra WHERE cierre < apertura"));
        };
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion.vacio());
            EXPECT_FALSE(abierto);
            // An accepted edit changes the items even when the dates stay the same, since the
            // edited item is placed again in the list.
            EXPECT_NE(despues, antes);
        } else {
            EXPECT_EQ(guion.textos(), QStringList{c.mensaje});
            ASSERT_FALSE(guion.vacio());
            EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
            EXPECT_TRUE(abierto);
            EXPECT_EQ(despues, antes);
        }
        EXPECT_EQ(alReves(), 0);
        // The screen and both tables are cleared, so that each case starts from abrirLista's state
        // and not from the previous case's.
        pantalla.reset();
        Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM machostroneras"));
        Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM HistHembra"));
    }
}

// A day typed by keys that the month does not have is refused with a
// message; the picker keeps its date, and the day typed next is the one kept.
TEST_F(FechasImposibles, UnDiaTecleadoQueNoExisteSeRehusaSinCambiarLaFecha) {
    abrirLista();
    mensajes::MensajesGuionados guion;
    enFechasActivo(1, [&](BFechas& d) {
        tildar(d.Check1());
        const QDate antes = d.Apertura()->date();
        // Check1 has just enabled the opening picker; Tab must land on it, or the typed text below
        // would go elsewhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d.Apertura());
        // February has no day 31, so the message must come out while the picker keeps the date it
        // had before.
        teclas(QStringLiteral("31/02/2026"));
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("LA FECHA 31/02/2026 NO EXISTE")});
        EXPECT_EQ(d.Apertura()->date(), antes);
        // Digits typed without slashes are accepted, and the picker ends on 28/02/2026.
        teclas(QStringLiteral("28022026"));
        EXPECT_EQ(d.Apertura()->date(), QDate(2026, 2, 28));
        pulsar(d, "Command1");
    });
    // H4 came from the picker, so its column is 4 and nothing follows '#'; it now stands last
    // because the accepted dialog placed it again.
    EXPECT_EQ(items(*pantalla).last(), QStringLiteral("H4|28/02/2026|-||4#"));
}

TEST_F(FechasImposibles, TabEnLasObservacionesPasaAlControlSiguiente) {
    abrirLista();
    enFechasActivo(0, [](BFechas& d) {
        QPlainTextEdit* obs = d.Observaciones();
        obs->setFocus();
        // The cursor goes to the end so the '!' is appended, giving "primera!".
        obs->moveCursor(QTextCursor::End);
        teclas(QStringLiteral("!"));
        // Tab must move focus out of the observations box and add nothing to its text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), obs);
        EXPECT_EQ(obs->toPlainText(), QStringLiteral("primera!"));
        pulsar(d, "Command1");
    });
    EXPECT_EQ(items(*pantalla).last(), QStringLiteral("H1|01/04/2009|20/04/2009|primera!|1#1"));
}

TEST_F(FechasImposibles, LaGrillaManualRechazaUnCierreAnteriorALaApertura) {
    // The grid is checked for both sexes; the save is refused the same way for each.
    const char* sexos[] = {"Macho", "Hembra"};
    for (const char* sexo : sexos) {
        SCOPED_TRACE(sexo);
        mensajes::MensajesGuionados guion;
        HistManual h(nullptr, QStringLiteral("T1"), QString::fromLatin1(sexo));
        h.show();
        QApplication::setActiveWindow(&h);
        // Opening 14/12/2018, closing 10/12/2018 (four days earlier), and K7 in the third column.
        const QStringList fila{"14/12/2018", "10/12/2018", "K7"};
        // Each cell is made current and focused, filled key by key, then committed with Return
        // before moving to the next column.
        for (int c = 0; c < fila.size(); ++c) {
            h.grilla()->setCurrentCell(0, c);
            h.grilla()->setFocus();
            teclas(fila[c]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        pulsar(h, "GuardaHist");
        // One message holds the refusal, prefixed with the row number counted from 1, then "\r"
        // and the note that nothing was saved.
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("FILA 1: ") + refusal(QDate(2018, 12, 14), QDate(2018, 12, 10)) +
                                              QStringLiteral("\rNO SE GUARDO NINGUN CAMBIO")});
        // Both history tables are counted for each sex, and both must stay empty.
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM MachosTronerasHist")) +
                      granja::contar(QStringLiteral("SELECT count(*) FROM HistHembra")),
                  0);
        // The refused row stays in the grid as typed, so the user can correct it.
        EXPECT_EQ(h.grilla()->item(0, 1)->text(), QStringLiteral("10/12/2018"));  // the typed row stays
    }
}

}  // namespace
