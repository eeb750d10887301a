/*
 * Checks how a tronera male, T1, is moved from his Anew record through the AUbiTronera dialog, and
 * when his current assignments end. SetUp stages two batteries, T1's placement and rows of
 * machostroneras. conjuntoActual adds the set the move dialog lists. abrirRegistro must run before
 * mover, since mover clicks Command7 on the stored record and scripts the dialog. The move itself
 * only fills the record. Live rows (vivas), history rows (historial) and the animal's place
 * (lugar) change only when the record's Command1 saves. Scripted answers cover the two questions
 * asked in a move: the notice about missing dates and the history question.
 */
#include "AppTemporal.h"
#include "Granja.h"

#include "animals/Anew.h"
#include "batteries/BMove.h"
#include "breeding/AUbiTronera.h"
#include "breeding/MuestraColor.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using granja::filas;
using mensajes::Respuesta;

namespace {

// First message of a move whose listed set has a row without a closing date. Here that row is H2,
// whose closing date is 1900-01-01. The current date is then written as its closing date.
const QString kFaltanFechas = QStringLiteral(
    "ALGUNAS DE LAS FECHAS DE APERTURA O CIERRE NO ESTAN COMPLETAS\r"
    "POR DEFECTO EL SISTEMA LAS COMPLETARA CON LA FECHA ACTUAL");
// Second message: Si keeps the ended rows in MachosTronerasHist, No deletes them without a trace.
const QString kHistorial = QStringLiteral(
    "¿DESEA GUARDAR LOS REGISTROS EN EL HISTORIAL?\r"
    "SI PRESIONA -SI- LOS REGISTRO SE MANTENDRAN EN EL HISTORIAL\r"
    "SI PRESIONA -NO- LOS REGISTROS SE ELIMINARAN SIN QUEDAR REGISTRO ALGUNO");

// H2's completed closing date is today's, so the expected history rows are built when the test
// runs.
QString hoyIso() { return valores::iso(QDate::currentDate()); }

// Ordered by id so expectations follow the order the rows were staged. Each row reads as
// "codigom|codigoh", e.g. "T2|H5".
QStringList vivas() {
    return filas(QStringLiteral("SELECT codigom, codigoh FROM machostroneras ORDER BY id"));
}
QStringList historial() {
    return filas(QStringLiteral("SELECT fecha, codigom, b, f, columna, codigoh, f_apertura, f_clausura, observaciones "
                                "FROM MachosTronerasHist ORDER BY id"));
}
// Returns an empty string when no animal has that code, since QStringList::value(0) gives a
// default QString on an empty list. An unassigned place reads -1 in the three place columns.
QString lugar(const char* codigo) {
    return filas(QStringLiteral("SELECT bateria, fila, columna, umov FROM animales WHERE codigo = '%1'")
                     .arg(QLatin1String(codigo)))
        .value(0);
}
QStringList textos(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}
// Finds the button by object name anywhere under w and clicks it.
void pulsar(QWidget& w, const char* boton) { w.findChild<QPushButton*>(QString::fromLatin1(boton))->click(); }

// The texts to pick in the dialog's three combo boxes, as the user sees them.
struct Destino {
    const char* bateria;
    const char* fila;
    const char* columna;
};

// The tronera male T1 of B1 row 1 (last move 01/03/2009), open in his record.
class MoverMacho : public ::testing::Test {
protected:
    AppTemporal app;
    std::unique_ptr<Anew> registro;

    void SetUp() override {
        // B2's row 2 has column 1 taken by OCUPA, so the move dialog offers only columns 2 to 4
        // there.
        granja::bateria(QStringLiteral("B1"), 3, 6);
        granja::bateria(QStringLiteral("B2"), 2, 4);
        // T1's last move is 2009-03-01, the date the dialog shows disabled and that history rows
        // carry.
        granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
        granja::animal({.codigo = "OCUPA", .bateria = "B2", .fila = 2, .columna = 1});
        // Rows of his outside his current set: an older placement, another row.
        granja::asignacion({.macho = "T1", .hembra = "H3", .fecha = "2008-01-01"});
        granja::asignacion({.macho = "T1", .hembra = "H4", .fila = "2"});
        granja::asignacion({.macho = "T2", .hembra = "H5"});
    }
    // His current set: H1 with both dates, H2 without a closing date.
    void conjuntoActual() {
        // H1 carries both dates, and its colour 255 shows as (255, 0, 0) in the dialog's swatch.
        granja::asignacion({.macho = "T1", .hembra = "H1", .color = "255", .observaciones = "primera"});
        // A closing date of 1900-01-01 is listed as "-" and counts as missing, which triggers
        // kFaltanFechas.
        granja::asignacion({.macho = "T1", .hembra = "H2", .color = "255", .clausura = "1900-01-01", .columna = "2"});
    }
    Anew& abrirRegistro() {
        // The Anew constructor reads these globals, so they are reset first to give a plain record
        // of T1.
        Modulo::ModoAnew = 0;
        Modulo::AnewDesdeBopc = 0;
        Modulo::AnewDesdeCrias = 0;
        Modulo::CodigoActual = QStringLiteral("T1");
        registro = std::make_unique<Anew>();
        return *registro;
    }
    // "Establecer ubicacion manual" and what the user does in the move.
    void mover(const std::function<void(AUbiTronera&)>& accion) {
        dialogos::DialogosGuionados g;
        g.alAbrir([&](QDialog& d) { accion(dynamic_cast<AUbiTronera&>(d)); });
        pulsar(*registro, "Command7");
        ASSERT_EQ(g.abiertos(), QStringList{"AUbiTronera"});
    }
    // The move to cage 3 of B2's row 2.
    void moverALaJaula() {
        mover([](AUbiTronera& d) {
            elegir(d, {"B2", "2", "3"});
            pulsar(d, "Command1");
        });
    }
    // Setting Bateria first fills Fila's list, and Fila fills Columna's. Reversing the order would
    // set texts the boxes do not yet hold.
    static void elegir(AUbiTronera& d, const Destino& a) {
        d.Bateria()->setCurrentText(QString::fromLatin1(a.bateria));
        d.Fila()->setCurrentText(QString::fromLatin1(a.fila));
        d.Columna()->setCurrentText(QString::fromLatin1(a.columna));
    }
};

TEST_F(MoverMacho, AbreConSuConjuntoYPideUnLugarCompleto) {
    conjuntoActual();
    abrirRegistro();
    // The place boxes start at "Sin Asignar". Confirming with only a battery chosen warns COMPLETE
    // LOS DATOS and keeps the dialog open. Command2 then cancels, so the record's column still
    // reads Tronera.
    mover([](AUbiTronera& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Movimiento de Macho en Tronera"));
        EXPECT_EQ(d.Umov()->date(), QDate::currentDate());
        EXPECT_EQ(d.Umov2()->date(), QDate(2009, 3, 1));
        EXPECT_FALSE(d.Umov2()->isEnabled());
        EXPECT_EQ(d.SColor()->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(d.Lista()->modelo()->encabezados(),
                  (QStringList{"", "Codigo Hembra", "Apertura de Tronera", "Cierre de Tronera", "Observaciones"}));
        QStringList items;
        for (int i = 0; i < d.Lista()->modelo()->cantidad(); ++i)
            items << d.Lista()->modelo()->fila(i).textos.mid(1).join(QLatin1Char('|'));
        EXPECT_EQ(items, (QStringList{"H1|01/04/2009|20/04/2009|primera", "H2|01/04/2009|-|"}));

        EXPECT_EQ(textos(d.Bateria()), (QStringList{"Sin Asignar", "B1", "B2"}));
        EXPECT_EQ(textos(d.Fila()), QStringList{"Sin Asignar"});
        d.Bateria()->setCurrentText(QStringLiteral("B2"));
        EXPECT_EQ(textos(d.Fila()), (QStringList{"1", "2"}));
        mensajes::MensajesGuionados guion;
        pulsar(d, "Command1");
        EXPECT_EQ(guion.textos(), QStringList{"COMPLETE LOS DATOS"});
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.Fila()->setCurrentText(QStringLiteral("2"));
        // B2 has columns 1 to 4, but column 1 of row 2 holds OCUPA, so only Tronera and 2 to 4 are
        // offered.
        EXPECT_EQ(textos(d.Columna()), (QStringList{"Tronera", "2", "3", "4"}));
        pulsar(d, "Command2");
    });
    EXPECT_EQ(registro->Columna()->text(), QStringLiteral("Tronera"));
}

// One move case. An empty destination battery means nothing is chosen and the place stays "Sin
// Asignar".
struct CasoMover {
    const char* nombre;
    bool conConjunto;
    std::deque<Respuesta> respuestas;
    Destino destino;  // "" for the place as the dialog opens ("Sin Asignar")
    QStringList textos;
    QStringList historial;
    QStringList vivasAlGuardar;
};

class Mover : public MoverMacho, public ::testing::WithParamInterface<CasoMover> {};

// The dialog sets the move date to 2009-06-01. Nothing in the database changes until the record is
// saved. After that, the history rows carry the previous move date 2009-03-01 with the chosen
// place texts, while animales keeps the new place and date, or -1 for each place column when
// unassigned.
TEST_P(Mover, ElGuardadoTerminaLasAsignacionesYGuardaElLugarJuntos) {
    const CasoMover& c = GetParam();
    if (c.conConjunto) conjuntoActual();
    const QStringList antes = vivas();
    Anew& r = abrirRegistro();
    mensajes::MensajesGuionados guion(c.respuestas);
    mover([&c](AUbiTronera& d) {
        if (*c.destino.bateria) elegir(d, c.destino);
        d.Umov()->setDate(QDate(2009, 6, 1));
        pulsar(d, "Command1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(guion.textos(), c.textos);
    const QString b = *c.destino.bateria ? QString::fromLatin1(c.destino.bateria) : QStringLiteral("Sin Asignar");
    EXPECT_EQ(r.Bateria()->text(), b);
    EXPECT_EQ(r.Umov()->text(), QStringLiteral("01/06/2009"));
    // Nothing ends before the record is saved.
    EXPECT_EQ(vivas(), antes);
    EXPECT_TRUE(historial().isEmpty());

    pulsar(r, "Command1");
    EXPECT_EQ(r.result(), QDialog::Accepted);
    EXPECT_EQ(historial(), c.historial);
    EXPECT_EQ(vivas(), c.vivasAlGuardar);
    EXPECT_EQ(lugar("T1"), *c.destino.bateria ? QStringLiteral("B2|2|3|2009-06-01") : QStringLiteral("-1|-1|-1|2009-06-01"));
}

// Live rows after T1's set ends: all his rows go, H3 and H4 included.
const QStringList kSoloT2{"T2|H5"};
// Live rows when T1 had no listed set: nothing is asked and nothing ends.
const QStringList kSinConjunto{"T1|H3", "T1|H4", "T2|H5"};

INSTANTIATE_TEST_SUITE_P(
    Casos, Mover,
    ::testing::Values(
        CasoMover{"SinConjuntoNoPreguntaNiTermina", false, {}, {"B2", "2", "3"}, {}, {}, kSinConjunto},
        CasoMover{"AlHistorialSoloLasListadas",
                  true,
                  {Respuesta::Aceptar, Respuesta::Si},
                  {"B2", "2", "3"},
                  {kFaltanFechas, kHistorial},
                  {"2009-03-01|T1|B2|2|3|H1|2009-04-01|2009-04-20|primera",
                   "2009-03-01|T1|B2|2|3|H2|2009-04-01|" + hoyIso() + "|"},
                  kSoloT2},
        CasoMover{"SinHistorial",
                  true,
                  {Respuesta::Aceptar, Respuesta::No},
                  {"B2", "2", "3"},
                  {kFaltanFechas, kHistorial},
                  {},
                  kSoloT2},
        CasoMover{"SinAsignarDeUna",
                  true,
                  {Respuesta::Aceptar, Respuesta::Si},
                  {"", "", ""},
                  {kFaltanFechas, kHistorial},
                  {"2009-03-01|T1|Sin Asignar|Sin Asignar|Sin Asignar|H1|2009-04-01|2009-04-20|primera",
                   "2009-03-01|T1|Sin Asignar|Sin Asignar|Sin Asignar|H2|2009-04-01|" + hoyIso() + "|"},
                  kSoloT2}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The move is answered in full but the record is closed with Command2. No assignment ends and T1
// keeps B1 row 1 column 0 from 2009-03-01.
TEST_F(MoverMacho, UnRegistroCerradoSinGuardarNoTerminaNada) {
    conjuntoActual();
    const QStringList antes = vivas();
    Anew& r = abrirRegistro();
    mensajes::MensajesGuionados guion({Respuesta::Aceptar, Respuesta::Si});
    moverALaJaula();
    pulsar(r, "Command2");
    EXPECT_EQ(vivas(), antes);
    EXPECT_TRUE(historial().isEmpty());
    EXPECT_EQ(lugar("T1"), QStringLiteral("B1|1|0|2009-03-01"));
}

// A trigger makes every delete from machostroneras fail with "disco lleno". The save shows a
// critical message that includes the database's text and leaves the record open. The place is not
// stored either, so ending the set and saving the place succeed or fail together.
TEST_F(MoverMacho, UnFalloAlGuardarNoGuardaNiElLugarNiElFin) {
    conjuntoActual();
    const QStringList antes = vivas();
    Anew& r = abrirRegistro();
    mensajes::MensajesGuionados guion({Respuesta::Aceptar, Respuesta::Si});
    moverALaJaula();
    Modulo::Bd().ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE DELETE ON machostroneras BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    pulsar(r, "Command1");
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto,
              QStringLiteral("NO SE PUDIERON TERMINAR LAS ASIGNACIONES DE T1\rEL LANVERO NO HA SIDO GUARDADO\r"
                             "ERROR DE LA BASE DE DATOS (disco lleno)"));
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
    EXPECT_NE(r.result(), QDialog::Accepted);
    EXPECT_EQ(vivas(), antes);
    EXPECT_TRUE(historial().isEmpty());
    EXPECT_EQ(lugar("T1"), QStringLiteral("B1|1|0|2009-03-01"));
}

// The first move goes to B2 row 2's tronera with the current date, and the second confirms with
// nothing chosen. At that place and date nothing of his is listed, so only the first move asks its
// two questions. Saving ends the set once, with two history rows, and leaves him unassigned.
TEST_F(MoverMacho, UnSegundoMovimientoConservaElFinDelPrimero) {
    conjuntoActual();
    Anew& r = abrirRegistro();
    mensajes::MensajesGuionados guion({Respuesta::Aceptar, Respuesta::Si});
    mover([](AUbiTronera& d) {
        elegir(d, {"B2", "2", "Tronera"});
        pulsar(d, "Command1");
    });
    mover([](AUbiTronera& d) {
        EXPECT_EQ(d.Lista()->modelo()->cantidad(), 0);  // nothing of his at the new place and date
        pulsar(d, "Command1");
    });
    EXPECT_EQ(guion.mostrados().size(), 2u);
    EXPECT_EQ(r.Bateria()->text(), QStringLiteral("Sin Asignar"));
    pulsar(r, "Command1");
    EXPECT_EQ(historial().size(), 2);
    EXPECT_EQ(vivas(), kSoloT2);
    EXPECT_EQ(lugar("T1").left(9), QStringLiteral("-1|-1|-1|"));
}

// ---- The record renamed in the visit of a move, and two moves ----

// The user gives the record's code box a new text with the keys.
void renombrar(Anew& r, const QString& codigo) {
    r.show();
    QApplication::setActiveWindow(&r);
    r.TxtCodigo()->setFocus();
    r.TxtCodigo()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), codigo);
    ASSERT_EQ(r.TxtCodigo()->text(), codigo);
}

struct CasoRenombrar {
    const char* nombre;
    bool renombrarAntes;  // the code changed before the move, else after it
    Respuesta historial;
    QStringList historialAlGuardar;
};

class MoverYRenombrar : public MoverMacho, public ::testing::WithParamInterface<CasoRenombrar> {};

// Whether the code becomes T1X before or after the move, the dialog lists T1's two rows. After
// saving, no live row is left under either code. The history rows, if kept, and the place are
// stored under T1X. The place date is today's because Umov is left as the dialog opens it.
TEST_P(MoverYRenombrar, NadaQuedaBajoElCodigoViejoNiVivoBajoElNuevo) {
    const CasoRenombrar& c = GetParam();
    conjuntoActual();
    Anew& r = abrirRegistro();
    mensajes::MensajesGuionados guion({Respuesta::Aceptar, c.historial});
    if (c.renombrarAntes) renombrar(r, QStringLiteral("T1X"));
    mover([](AUbiTronera& d) {
        EXPECT_EQ(d.Lista()->modelo()->cantidad(), 2);  // his set, whatever the box shows
        elegir(d, {"B2", "2", "3"});
        pulsar(d, "Command1");
    });
    if (!c.renombrarAntes) renombrar(r, QStringLiteral("T1X"));
    pulsar(r, "Command1");
    ASSERT_EQ(r.result(), QDialog::Accepted);
    EXPECT_EQ(guion.textos(), (QStringList{kFaltanFechas, kHistorial}));
    EXPECT_EQ(vivas(), kSoloT2);
    EXPECT_EQ(historial(), c.historialAlGuardar);
    EXPECT_EQ(lugar("T1X"), QStringLiteral("B2|2|3|") + hoyIso());
}

const QStringList kHistorialT1X{"2009-03-01|T1X|B2|2|3|H1|2009-04-01|2009-04-20|primera",
                                "2009-03-01|T1X|B2|2|3|H2|2009-04-01|" + hoyIso() + "|"};

INSTANTIATE_TEST_SUITE_P(Casos, MoverYRenombrar,
                         ::testing::Values(CasoRenombrar{"RenombradoDespues", false, Respuesta::Si, kHistorialT1X},
                                           CasoRenombrar{"RenombradoAntes", true, Respuesta::Si, kHistorialT1X},
                                           CasoRenombrar{"SinHistorial", false, Respuesta::No, {}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Each pass clears both tables and restages T1's row H4, T2's row and the set, so passes do not
// see each other's rows. The first move to B1 row 1's tronera on 2009-03-01 ends the set. The
// second move to the same place and date then lists nothing and asks nothing, so two messages in
// all. registro.reset() drops the record so the next pass builds a fresh one.
TEST_F(MoverMacho, UnSegundoMovimientoNoOfreceLoQueYaTermina) {
    // The first move leaves him in his tronera under the same date: the
    // second one reads the same place as the first.
    struct Caso {
        const char* nombre;
        Respuesta primera;
        int historial;
    };
    const Caso casos[] = {{"ConHistorial", Respuesta::Si, 2}, {"SinHistorial", Respuesta::No, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM machostroneras"));
        Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM MachosTronerasHist"));
        granja::asignacion({.macho = "T1", .hembra = "H4", .fila = "2"});
        granja::asignacion({.macho = "T2", .hembra = "H5"});
        conjuntoActual();
        Anew& r = abrirRegistro();
        mensajes::MensajesGuionados guion({Respuesta::Aceptar, c.primera});
        const auto aLaMismaTronera = [](AUbiTronera& d) {
            elegir(d, {"B1", "1", "Tronera"});
            d.Umov()->setDate(QDate(2009, 3, 1));
            pulsar(d, "Command1");
        };
        mover(aLaMismaTronera);
        mover([&](AUbiTronera& d) {
            EXPECT_EQ(d.Lista()->modelo()->cantidad(), 0);
            aLaMismaTronera(d);
        });
        EXPECT_EQ(guion.mostrados().size(), 2u);
        pulsar(r, "Command1");
        ASSERT_EQ(r.result(), QDialog::Accepted);
        EXPECT_EQ(historial().size(), c.historial);
        EXPECT_EQ(vivas(), kSoloT2);
        registro.reset();
    }
}

// A battery's name longer than the fixed box of the move dialogs is read
// whole in the list the box opens, in the tronera male's move and in the
// cage's move alike.
TEST_F(MoverMacho, ElNombreLargoDeUnaBateriaSeLeeEnteroEnLaListaQueSeAbre) {
    // Its text advance is wider than the fixed battery box, which the check on the box's width
    // confirms.
    const QString larga = QStringLiteral("Galpon Norte del fondo, junto al arroyo de los sauces criollos");
    granja::bateria(larga, 2, 4);
    // The dialog must be shown for the popup to open. The list's viewport must be at least as wide
    // as the name's advance, while the closed box is narrower.
    const auto abreEntero = [&](QDialog& d, QComboBox* bateria) {
        d.show();
        bateria->showPopup();
        QAbstractItemView* lista = bateria->view();
        EXPECT_TRUE(lista->isVisible());
        EXPECT_GE(lista->viewport()->width(), lista->fontMetrics().horizontalAdvance(larga));
        EXPECT_LT(bateria->width(), bateria->fontMetrics().horizontalAdvance(larga));  // the box alone cuts it
        bateria->hidePopup();
    };
    abrirRegistro();
    mover([&](AUbiTronera& d) {
        abreEntero(d, d.Bateria());
        pulsar(d, "Command2");
    });
    // The cage move dialog gets the same check on its own battery box.
    BMove jaula({"T1", "Macho", "B1", "1", "Tronera"});
    abreEntero(jaula, jaula.Bateria());
}

}  // namespace
