/*
 * Exercises the options dialog that a battery map opens for a cage or a tronera male, and the
 * dialogs it leads to: adding a record, deleting an animal with its assignments, moving it, and
 * listing nursing young. Each test seeds a temporary farm with granja helpers, scripts modal
 * dialogs with DialogosGuionados and message boxes with MensajesGuionados, then clicks a button of
 * a freshly drawn BMain. Dialog handlers and message answers are used in the order the dialogs and
 * questions appear. The tests then check the texts shown, the enabled buttons and the counts left
 * in the database. Two parameterized suites list every answer path for deleting and for moving a
 * female, with the history and live assignment counts each path must leave.
 */
#include "AppTemporal.h"
#include "Granja.h"

#include "animals/Anew.h"
#include "animals/IconosAnimales.h"
#include "batteries/BCrias.h"
#include "batteries/BMain.h"
#include "batteries/BMove.h"
#include "batteries/BOpc.h"
#include "batteries/Jaulas.h"
#include "breeding/Bmachos.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"

#include "common/Controles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using granja::Animal;
using granja::Asignacion;
using mensajes::Respuesta;

namespace {

// Expected first question of each deletion here: the animal's code is appended after the carriage
// return that splits the two lines.
const QString kConfirmar = QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE ANIMAL?\rCODIGO: ");
// Shown last, and only in the cases where the animal really is deleted (see esperados below).
const QString kEliminado = QStringLiteral("ANIMAL ELIMINADO. PRESIONE ACEPTAR PARA CONTINUAR");
// Asked after confirming deletion of a male that has assignments. In the cases below, Si moves all
// three assignments to history, No drops them, and Cancelar keeps the male and all three live
// rows.
const QString kPreguntaMacho = QStringLiteral(
    "ESTE MACHO POSEE HEMBRAS ASIGNADAS. SI LO ELIMINA SE PERDERAN LAS ASIGNACIONES ¿DESEA GUARDAR LAS ASIGNACIONES "
    "EN EL HISTORIAL?");
// Asked only after kPreguntaMacho is answered Si while some assignment has an incomplete date. Si
// deletes without writing history. No or Cancelar keep the animal and its three live assignments.
const QString kIncompletas = QStringLiteral(
    "PARA GUARDAR EN EL HISTORIAL DEBE TENER LAS FECHAS DE APERTURA Y CLAUSURA DE TRONERA COMPLETAS, ¿ELIMINAR DE "
    "TODAS MANERAS (NO SE GUARDARAN LOS DATOS EN EL HISTORIAL)?");
// Wording for a female with a single male, whose code sits in parentheses. The two-male case
// further down expects a plural text that joins the codes with " Y ".
QString preguntaHembra(const QString& macho) {
    return QStringLiteral("ESTA HEMBRA POSEE UN MACHO ASIGNADO (") + macho +
           QStringLiteral("). SI LA ELIMINA SE PERDERA LA ASIGNACION ¿DESEA GUARDAR LA ASIGNACION EN EL HISTORIAL?");
}
// Question a move raises for an assigned female. The MoverHembra cases expect Si to move her
// without history, No to move her and write one history row, and Cancelar to leave everything as
// it was.
QString preguntaMover(const QString& macho) {
    return QStringLiteral("ESTA HEMBRA POSEE UN MACHO ASIGNADO -") + macho +
           QStringLiteral("- . SI LA MUEVE DE SU ACTUAL UBICACION PERDERA LA ASIGNACION.\r"
                          "PRECIONE -SI- PARA MOVER EL ANIMAL SIN GRABAR EN EL HISTORIAL\r"
                          "PRECIONE -NO- PARA MOVER EL ANIMAL Y GRABAR EN EL HISTORIAL\r"
                          "PRECIONE -CANCELAR- PARA ANULAR EL MOVIMIENTO");
}

// A null QString (the default) binds no parameter. An empty but non-null string would still be
// bound as one parameter. Some tests also use this to read a single value, such as a column,
// rather than a count.
qint64 contar(const char* sql, const QString& p = {}) {
    return granja::contar(QString::fromUtf8(sql), p.isNull() ? Parametros{} : Parametros{p});
}
// Live assignments still open in machostroneras. historia counts the rows that deletions and moves
// copy into MachosTronerasHist.
qint64 vivas() { return contar("SELECT count(*) FROM machostroneras"); }
qint64 historia() { return contar("SELECT count(*) FROM MachosTronerasHist"); }
bool existe(const QString& codigo) { return contar("SELECT count(*) FROM animales WHERE codigo = ?", codigo) > 0; }

// The farm of these tests: battery B1 of 3 rows and 6 columns.
class Opciones : public ::testing::Test {
protected:
    // Declared before mapa, so it is built before and destroyed after any map the fixture makes.
    AppTemporal app;
    // Owned by the fixture: replaced by each dibujar and freed in TearDown, so a test may redraw
    // as often as it likes.
    BMain* mapa = nullptr;

    // Each Opciones test starts from battery B1 with rows 1 to 3 and cage columns 1 to 6. The
    // tests treat column 0 of a row as its tronera.
    void SetUp() override { granja::bateria(QStringLiteral("B1"), 3, 6); }
    void TearDown() override { delete mapa; }

    // Builds a new map rather than reusing the old one, so cells and tronera buttons reflect the
    // database as it is at the moment of the click.
    void dibujar() {
        delete mapa;
        mapa = new BMain;
        mapa->fijarBateria(QStringLiteral("B1"));
        mapa->Command5_Click();
    }
    // Clicks a place of the map and acts on the options that open.
    void enOpciones(QAbstractButton* lugar, const std::function<void(BOpc&)>& accion) {
        // Lives only for this one click. Any dialog the action itself opens must be scripted by a
        // nested DialogosGuionados inside the action.
        dialogos::DialogosGuionados g;
        g.alAbrir([&](QDialog& d) { accion(dynamic_cast<BOpc&>(d)); });
        lugar->click();
        // An ASSERT inside a void helper only returns from the helper, so the calling test goes on
        // after a failure here.
        ASSERT_EQ(g.abiertos(), QStringList{"BOpc"});
    }
    void enJaula(int fila, int columna, const std::function<void(BOpc&)>& accion) {
        dibujar();
        enOpciones(mapa->celda(fila, columna), accion);
    }
    void enMacho(int fila, int k, const std::function<void(BOpc&)>& accion) {
        dibujar();
        // k is 1-based: k = 3 takes machos(fila)[2], the third male of the row's tronera, which is
        // T3 in the test below.
        enOpciones(mapa->machos(fila)[static_cast<size_t>(k - 1)], accion);
    }
};

// Order matches the comment in the table test: Command4 adds, Command5 deletes, Command1 moves,
// Command3 opens the young, and Command6 opens the assigned females.
std::array<bool, 5> habilitados(const BOpc& o) {
    std::array<bool, 5> r{};
    const char* nombres[] = {"Command4", "Command5", "Command1", "Command3", "Command6"};
    for (size_t i = 0; i < 5; ++i) r[i] = o.boton(nombres[i])->isEnabled();
    return r;
}

// A cage with a code may delete, move and list young. A tronera male may add, delete, move and
// list his females, but not list young. An empty place of either kind may only add.
TEST(TablaDeBotones, CadaClaseDeLugarHabilitaLosSuyos) {
    // "Agregar", "Eliminar", "Mover", "Ver Lactantes", "Ver Hembras Asignadas"
    struct Caso {
        bool tronera, conCodigo;
        std::array<bool, 5> botones;
    };
    // For example, {false, false} is an empty cage and expects only index 0 (Agregar) to be true.
    for (const Caso& c : {Caso{false, true, {false, true, true, true, false}},
                          Caso{false, false, {true, false, false, false, false}},
                          Caso{true, true, {true, true, true, false, true}},
                          Caso{true, false, {true, false, false, false, false}}})
        EXPECT_EQ(jaulas::botonesDeOpciones(c.tronera, c.conCodigo), c.botones) << c.tronera << c.conCodigo;
}

// No birth date is given here, so the Fnac text comes from granja::animal's default. Madre and
// Padre are shown as given.
TEST_F(Opciones, UnaJaulaOcupadaMuestraSuAnimalYSusBotones) {
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 3, .madre = "MA", .padre = "PA"});
    enJaula(2, 3, [](BOpc& o) {
        EXPECT_EQ(o.TxtCodigo(), QStringLiteral("H1"));
        EXPECT_EQ(o.Sexo(), QStringLiteral("Hembra"));
        EXPECT_EQ(o.findChild<QLineEdit*>(QStringLiteral("Fnac"))->text(), QStringLiteral("01/03/2009"));
        EXPECT_EQ(o.findChild<QLineEdit*>(QStringLiteral("Madre"))->text(), QStringLiteral("MA"));
        EXPECT_EQ(o.findChild<QLineEdit*>(QStringLiteral("Padre"))->text(), QStringLiteral("PA"));
        EXPECT_EQ(o.TxtB(), QStringLiteral("B1"));
        EXPECT_EQ(o.TxtF(), QStringLiteral("2"));
        EXPECT_EQ(o.TxtC(), QStringLiteral("3"));
        EXPECT_EQ(habilitados(o), (std::array<bool, 5>{false, true, true, true, false}));
    });
}

TEST_F(Opciones, UnaJaulaVaciaYUnaTroneraVaciaSoloAgregan) {
    enJaula(1, 2, [](BOpc& o) {
        EXPECT_TRUE(o.TxtCodigo().isEmpty());
        EXPECT_EQ(o.TxtC(), QStringLiteral("2"));
        EXPECT_EQ(habilitados(o), (std::array<bool, 5>{true, false, false, false, false}));
    });
    // Column 0 is the tronera: TxtC reads "Tronera" instead of a number, and with no male picked
    // the tag is "0".
    enJaula(3, 0, [](BOpc& o) {
        EXPECT_TRUE(o.TxtCodigo().isEmpty());
        EXPECT_EQ(o.TxtC(), QStringLiteral("Tronera"));
        EXPECT_EQ(o.TxtF(), QStringLiteral("3"));
        EXPECT_EQ(o.tag(), QStringLiteral("0"));
        EXPECT_EQ(habilitados(o), (std::array<bool, 5>{true, false, false, false, false}));
    });
}

// Three males share the row 2 tronera. The Lactante A0 also sits in column 0 but gets no button,
// so clicking the third button opens T3 with tag "3".
TEST_F(Opciones, UnMachoDeTroneraLlevaSuPosicionComoTagYAbreSusHembras) {
    for (const char* c : {"T1", "T2", "T3"})
        granja::animal({.codigo = c, .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 0});
    // A nursing young in the tronera has no button of its own, nor a tab.
    granja::animal({.codigo = "A0", .bateria = "B1", .fila = 2, .columna = 0, .estado = "Lactante"});
    enMacho(2, 3, [](BOpc& o) {
        EXPECT_EQ(o.TxtCodigo(), QStringLiteral("T3"));
        EXPECT_EQ(o.Sexo(), QStringLiteral("Macho"));
        EXPECT_EQ(o.TxtC(), QStringLiteral("Tronera"));
        EXPECT_EQ(o.tag(), QStringLiteral("3"));
        // The click records the tronera's row in Modulo::FilaTronera, and the Bmachos title below
        // shows that same row.
        EXPECT_EQ(Modulo::FilaTronera, 2);
        const auto b = habilitados(o);
        EXPECT_TRUE(b[0] && b[1] && b[2] && b[4]);
        EXPECT_FALSE(b[3]);

        // Command6 opens Bmachos from within BOpc, so it needs its own script. Its combo lists the
        // three males, with zero-based index 2 (T3) selected.
        dialogos::DialogosGuionados g;
        g.alAbrir([](QDialog& d) {
            auto& p = dynamic_cast<Bmachos&>(d);
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Tronera: 2"));
            EXPECT_EQ(p.B(), QStringLiteral("B1"));
            EXPECT_EQ(p.Codigos()->count(), 3);
            EXPECT_EQ(p.Codigos()->currentIndex(), 2);
            EXPECT_EQ(p.LbCodigo(), QStringLiteral("T3"));
        });
        o.boton("Command6")->click();
        EXPECT_EQ(g.abiertos(), QStringList{"Bmachos"});
    });
}

// The database changes while the options dialog is open. Closing with Command2 must redraw, or
// cell (1,1) would still show H1.
TEST_F(Opciones, CerrarConAceptarRedibujaElMapa) {
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    enJaula(1, 1, [](BOpc& o) {
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET columna = 4"));
        o.Command2_Click();
    });
    EXPECT_TRUE(mapa->celda(1, 1)->text().isEmpty());
    EXPECT_EQ(mapa->celda(1, 4)->text(), QStringLiteral("H1"));
}

// ---- adding through the record -----------------------------------------------

// Fills the record as the user does and saves it.
void completarYGuardar(QDialog& d, const QString& codigo) {
    // Command1 of the record saves it. Madre and Padre are filled in so the record can be saved.
    auto& r = dynamic_cast<Anew&>(d);
    r.TxtCodigo()->setText(codigo);
    r.Madre()->setText(QStringLiteral("MAMA"));
    r.Padre()->setText(QStringLiteral("PAPA"));
    r.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

// The single No answers the one message the save raises. The code is typed as "n1" but appears as
// "N1" on the map and in the table, and umov is set to today's date in ISO form.
TEST_F(Opciones, UnaJaulaVaciaRecibeUnAnimalNuevoYElMapaLoMuestra) {
    mensajes::MensajesGuionados guion({Respuesta::No});  // no default tasks offered, none wanted
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        auto& o = dynamic_cast<BOpc&>(d);
        o.Command4_Click();
        // After a successful add this is -1. After an abandoned add it is 0, as the repeated-code
        // test shows.
        EXPECT_EQ(Modulo::AgregadoDesdeBopc, -1);
        // Once the record has saved, all five buttons are off until the dialog closes.
        EXPECT_EQ(habilitados(o), (std::array<bool, 5>{false, false, false, false, false}));
        o.Command2_Click();
    });
    g.alAbrir([](QDialog& d) {
        auto& r = dynamic_cast<Anew&>(d);
        EXPECT_EQ(r.Bateria()->text(), QStringLiteral("B1"));
        EXPECT_EQ(r.Fila()->text(), QStringLiteral("2"));
        EXPECT_EQ(r.Columna()->text(), QStringLiteral("4"));
        completarYGuardar(d, QStringLiteral("n1"));
    });
    dibujar();
    mapa->celda(2, 4)->click();
    EXPECT_EQ(g.abiertos(), (QStringList{"BOpc", "Anew"}));
    EXPECT_EQ(mapa->celda(2, 4)->text(), QStringLiteral("N1"));
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigo = 'N1' AND bateria = 'B1' AND fila = 2 "
                     "AND columna = 4 AND umov = ?",
                     QDate::currentDate().toString(Qt::ISODate)),
              1);
}

// Clicking the tronera (3,0) and saving a male stores him with columna 0 in the clicked row.
TEST_F(Opciones, UnMachoAgregadoEnLaTroneraQuedaEnLaColumnaCero) {
    mensajes::MensajesGuionados guion({Respuesta::No});
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) { dynamic_cast<BOpc&>(d).Command4_Click(); });
    g.alAbrir([](QDialog& d) {
        dynamic_cast<Anew&>(d).Sexo()->setCurrentText(QStringLiteral("Macho"));
        completarYGuardar(d, QStringLiteral("T9"));
    });
    dibujar();
    mapa->celda(3, 0)->click();
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigo = 'T9' AND fila = 3 AND columna = 0"), 1);
}

// Three handlers: one for the options, an empty one that leaves the first record unsaved, and one
// that saves "ya". That code clashes with the existing "YA" once upper-cased, so only the exists
// message appears and the table keeps its single animal.
TEST_F(Opciones, UnRegistroCanceladoOConCodigoRepetidoDejaAgregarHabilitado) {
    granja::animal({.codigo = "YA"});
    mensajes::MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        auto& o = dynamic_cast<BOpc&>(d);
        o.Command4_Click();  // cancelled
        EXPECT_TRUE(o.boton("Command4")->isEnabled());
        o.Command4_Click();  // a code that exists, then closed
        EXPECT_EQ(Modulo::AgregadoDesdeBopc, 0);
        EXPECT_TRUE(o.boton("Command4")->isEnabled());
    });
    g.alAbrir([](QDialog&) {});
    g.alAbrir([](QDialog& d) { completarYGuardar(d, QStringLiteral("ya")); });
    dibujar();
    mapa->celda(1, 1)->click();
    EXPECT_EQ(guion.textos(), QStringList{"ESTA LANVERO YA EXISTE!!!"});
    EXPECT_EQ(contar("SELECT count(*) FROM animales"), 1);
}

// The cage is filled after the map was drawn. Command4 must check the cage again rather than trust
// the drawn state, and it refuses with a message instead of opening Anew.
TEST_F(Opciones, UnaJaulaOcupadaDesdeQueSeDibujoNoRecibeOtroAnimal) {
    mensajes::MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        granja::animal({.codigo = "OTRO", .bateria = "B1", .fila = 1, .columna = 5});
        dynamic_cast<BOpc&>(d).Command4_Click();
    });
    dibujar();
    mapa->celda(1, 5)->click();
    EXPECT_EQ(g.abiertos(), QStringList{"BOpc"});  // the record did not open
    EXPECT_EQ(guion.textos(), QStringList{"LA JAULA ELEGIDA ESTA OCUPADA POR EL ANIMAL OTRO"});
}

// ---- deleting from a place ------------------------------------------------

struct CasoEliminar {
    // Also the suffix of the generated test name.
    const char* nombre;
    bool tronera;  // the tronera male T1 of row 1, else the female H1 in cage (1,1)
    // Chooses the 1900-01-01 closing date for H3's assignment, which is the setup of the cases
    // that get kIncompletas.
    bool incompleta;
    std::deque<Respuesta> respuestas;
    QStringList preguntas;  // shown before the final message (if any)
    // historia and vivas are the expected counts of history rows and of live assignments
    // afterwards.
    bool eliminado;
    qint64 historia, vivas;
};

class Eliminar : public Opciones, public ::testing::WithParamInterface<CasoEliminar> {};

// T1 in the row 1 tronera holds three assignments (H1, H2, H3), so counts show at a glance whether
// the male's rows, or only H1's single row, were moved or dropped.
TEST_P(Eliminar, PreguntaYGuardaLoQueElUsuarioElige) {
    const CasoEliminar& c = GetParam();
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "H2", .bateria = "B1", .fila = 1, .columna = 2});
    granja::animal({.codigo = "H3", .bateria = "B1", .fila = 1, .columna = 3});
    granja::asignacion({.macho = "T1", .hembra = "H1", .columna = "1", .observaciones = "primera"});
    granja::asignacion({.macho = "T1", .hembra = "H2", .columna = "2"});
    granja::asignacion({.macho = "T1", .hembra = "H3", .clausura = c.incompleta ? "1900-01-01" : "2009-04-20",
                        .columna = "3"});
    mensajes::MensajesGuionados guion(c.respuestas);
    auto accion = [](BOpc& o) { o.Command5_Click(); };
    if (c.tronera)
        enMacho(1, 1, accion);
    else
        enJaula(1, 1, accion);

    const QString codigo = c.tronera ? QStringLiteral("T1") : QStringLiteral("H1");
    // Every case starts with the confirmation. Its listed questions follow, and then the final
    // message if the animal went away.
    QStringList esperados = QStringList{kConfirmar + codigo} + c.preguntas;
    if (c.eliminado) esperados << kEliminado;
    EXPECT_EQ(guion.textos(), esperados);
    EXPECT_EQ(existe(codigo), !c.eliminado);
    EXPECT_EQ(historia(), c.historia);
    EXPECT_EQ(vivas(), c.vivas);
}

// Worked cases: HembraSi deletes H1, writing her one T1 row to history (1) and leaving the H2 and
// H3 rows live (2). NoAlConfirmar stops at the first question and keeps all three rows live.
INSTANTIATE_TEST_SUITE_P(
    Casos, Eliminar,
    ::testing::Values(
        CasoEliminar{"MachoSiCompletas", true, false, {Respuesta::Si, Respuesta::Si}, {kPreguntaMacho}, true, 3, 0},
        CasoEliminar{"MachoNo", true, false, {Respuesta::Si, Respuesta::No}, {kPreguntaMacho}, true, 0, 0},
        CasoEliminar{"MachoCancelar", true, false, {Respuesta::Si, Respuesta::Cancelar}, {kPreguntaMacho}, false, 0, 3},
        CasoEliminar{"MachoIncompletasSi",
                     true,
                     true,
                     {Respuesta::Si, Respuesta::Si, Respuesta::Si},
                     {kPreguntaMacho, kIncompletas},
                     true,
                     0,
                     0},
        CasoEliminar{"MachoIncompletasNo",
                     true,
                     true,
                     {Respuesta::Si, Respuesta::Si, Respuesta::No},
                     {kPreguntaMacho, kIncompletas},
                     false,
                     0,
                     3},
        CasoEliminar{"MachoIncompletasCancelar",
                     true,
                     true,
                     {Respuesta::Si, Respuesta::Si, Respuesta::Cancelar},
                     {kPreguntaMacho, kIncompletas},
                     false,
                     0,
                     3},
        CasoEliminar{"NoAlConfirmar", true, false, {Respuesta::No}, {}, false, 0, 3},
        CasoEliminar{"HembraSi", false, false, {Respuesta::Si, Respuesta::Si}, {preguntaHembra("T1")}, true, 1, 2},
        CasoEliminar{"HembraNo", false, false, {Respuesta::Si, Respuesta::No}, {preguntaHembra("T1")}, true, 0, 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Each history row keeps the female's own row and column from her assignment: "1|1" for H1 and
// "2|3" for H3. The observation is left empty where none was given.
TEST_F(Opciones, LaHistoriaDeUnMachoLlevaLaColumnaDeCadaHembra) {
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::asignacion({.macho = "T1", .hembra = "H1", .columna = "1", .observaciones = "primera"});
    granja::asignacion({.macho = "T1", .hembra = "H3", .fila = "2", .columna = "3"});
    mensajes::MensajesGuionados guion({Respuesta::Si, Respuesta::Si});
    enMacho(1, 1, [](BOpc& o) {
        o.Command5_Click();
        // The tronera place is now empty, so only Agregar stays enabled.
        EXPECT_EQ(habilitados(o), (std::array<bool, 5>{true, false, false, false, false}));
    });
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT fecha, codigom, b, f, columna, codigoh, f_apertura, f_clausura, "
                                            "observaciones FROM MachosTronerasHist ORDER BY id"));
    QStringList filas;
    while (c.siguiente()) {
        QStringList v;
        for (int i = 0; i < 9; ++i) v << c.texto(i);
        filas << v.join(QLatin1Char('|'));
    }
    EXPECT_EQ(filas, (QStringList{"2009-03-01|T1|B1|1|1|H1|2009-04-01|2009-04-20|primera",
                                  "2009-03-01|T1|B1|2|3|H3|2009-04-01|2009-04-20|"}));
}

// Neither male exists as an animal; the assignments alone drive the plural question. Both of H1's
// rows go to history (2), while T8 with H2 stays live (1).
TEST_F(Opciones, UnaHembraConDosMachosLosNombraATodosYTerminaAmbas) {
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::asignacion({.macho = "T7", .hembra = "H1"});
    granja::asignacion({.macho = "T8", .hembra = "H1"});
    granja::asignacion({.macho = "T8", .hembra = "H2"});
    mensajes::MensajesGuionados guion({Respuesta::Si, Respuesta::Si});
    enJaula(1, 1, [](BOpc& o) { o.Command5_Click(); });
    // Guards the [1] index below from running past the end of the list.
    ASSERT_GT(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.textos()[1], QStringLiteral("ESTA HEMBRA POSEE MACHOS ASIGNADOS (T7 Y T8). SI LA ELIMINA SE "
                                                "PERDERAN LAS ASIGNACIONES ¿DESEA GUARDAR LAS ASIGNACIONES EN EL "
                                                "HISTORIAL?"));
    EXPECT_EQ(historia(), 2);
    EXPECT_EQ(vivas(), 1);
}

// The male question depends on the animal being a male with assignments, not on where he sits: a
// male in cage (1,1) gets kPreguntaMacho too. No then drops his only row.
TEST_F(Opciones, UnMachoEnUnaJaulaTambienTerminaSusAsignaciones) {
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 1});
    granja::asignacion({.macho = "M1", .hembra = "H1"});
    mensajes::MensajesGuionados guion({Respuesta::Si, Respuesta::No});
    enJaula(1, 1, [](BOpc& o) { o.Command5_Click(); });
    EXPECT_EQ(guion.textos(), (QStringList{kConfirmar + "M1", kPreguntaMacho, kEliminado}));
    EXPECT_FALSE(existe(QStringLiteral("M1")));
    EXPECT_EQ(vivas(), 0);
}

// H1 and H2 each get one row in every related table. After deleting H1, each table must hold only
// H2's row, while tareas keeps both rows.
TEST_F(Opciones, LaCascadaBorraSalidasEnfermedadesYFichasYDejaLoDemas) {
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "L1", .bateria = "B1", .fila = 1, .columna = 1, .estado = "Lactante", .madre = "H1"});
    granja::animal({.codigo = "H2", .bateria = "B1", .fila = 1, .columna = 2});
    auto& bd = Modulo::Bd();
    for (const char* c : {"H1", "H2"}) {
        const QString codigo = QString::fromLatin1(c);
        bd.ejecutar(QStringLiteral("INSERT INTO pieles (codigo) VALUES (?)"), {codigo});
        bd.ejecutar(QStringLiteral("INSERT INTO muertes (codigo) VALUES (?)"), {codigo});
        bd.ejecutar(QStringLiteral("INSERT INTO ventas (codigo) VALUES (?)"), {codigo});
        bd.ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo) VALUES (?, 'Sin Asignar')"), {codigo});
        bd.ejecutar(QStringLiteral("INSERT INTO FiClas (codigo, fecha) VALUES (?, '2009-06-01')"), {codigo});
        bd.ejecutar(QStringLiteral("INSERT INTO tareas (asignado, tarea, realizada) VALUES (?, 'destetar', 0)"), {codigo});
    }
    mensajes::MensajesGuionados guion({Respuesta::Si});
    enJaula(1, 1, [](BOpc& o) { o.Command5_Click(); });
    for (const char* tabla : {"pieles", "muertes", "ventas", "enfermedad", "FiClas"}) {
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))), 1) << tabla;
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo = 'H2'").arg(QLatin1String(tabla))),
                  1)
            << tabla;
    }
    EXPECT_EQ(contar("SELECT count(*) FROM tareas"), 2);
    // Her young stay in the register with their mother's code, out of the
    // battery with her.
    EXPECT_TRUE(existe(QStringLiteral("L1")));
    // The young L1 survives the deletion but is taken out of the battery: bateria '-1' and columna
    // -1, still with codigomadre H1.
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigomadre = 'H1' AND bateria = '-1' AND columna = -1"), 1);
}

// The trigger makes any delete on animales fail. The test expects a critical message, Eliminar
// still enabled, and no history row, no dropped assignment and no removed pieles row left behind.
TEST_F(Opciones, UnFalloAMitadDelBorradoDejaLaGranjaComoEstaba) {
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO pieles (codigo) VALUES ('T1')"));
    Modulo::Bd().ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE DELETE ON animales BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    mensajes::MensajesGuionados guion({Respuesta::Si, Respuesta::Si});
    enMacho(1, 1, [](BOpc& o) {
        o.Command5_Click();
        EXPECT_TRUE(o.boton("Command5")->isEnabled());
    });
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
    EXPECT_TRUE(existe(QStringLiteral("T1")));
    EXPECT_EQ(historia(), 0);
    EXPECT_EQ(vivas(), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM pieles"), 1);
}

// ---- moving ----------------------------------------------------------------

TEST_F(Opciones, ElMovimientoAbreEnLaFilaDelAnimalConSusColumnasLibres) {
    // Offered columns skip the cages taken by H1 (3) and H2 (5). Column 1 is still offered
    // although the young L1 is there, and the tronera is offered although M1 is in it.
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 3});
    granja::animal({.codigo = "H2", .bateria = "B1", .fila = 2, .columna = 5});
    granja::animal({.codigo = "L1", .bateria = "B1", .fila = 2, .columna = 1, .estado = "Lactante", .madre = "X"});
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 0});
    // Arguments are code, sex, battery, row and column of the animal to move. The dialog opens on
    // its row with no column chosen (index -1).
    BMove d({"H1", "Hembra", "B1", "2", "3"});
    EXPECT_EQ(d.Bateria()->currentText(), QStringLiteral("B1"));
    EXPECT_EQ(d.Bateria()->itemText(0), QStringLiteral("Sin Asignar"));
    EXPECT_EQ(d.Fila()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d.Fila()->count(), 3);
    QStringList columnas;
    for (int i = 0; i < d.Columna()->count(); ++i) columnas << d.Columna()->itemText(i);
    EXPECT_EQ(columnas, (QStringList{"Tronera", "1", "2", "4", "6"}));
    EXPECT_EQ(d.Columna()->currentIndex(), -1);
    EXPECT_EQ(d.Umov()->date(), QDate::currentDate());

    mensajes::MensajesGuionados guion;
    // With no column chosen, Accept stops at "COMPLETE LOS DATOS" and does not close.
    d.Command1_Click();
    EXPECT_EQ(guion.textos(), QStringList{"COMPLETE LOS DATOS"});
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));

    // Choosing "Sin Asignar" as battery sets row and column to "Sin Asignar" too. These are stored
    // as bateria '-1', fila -1 and columna -1.
    d.elegirBateria(QStringLiteral("Sin Asignar"));
    EXPECT_EQ(d.Fila()->currentText(), QStringLiteral("Sin Asignar"));
    EXPECT_EQ(d.Columna()->currentText(), QStringLiteral("Sin Asignar"));
    d.Umov()->setDate(QDate(2010, 5, 6));
    d.Command1_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT bateria, fila, columna, umov FROM animales WHERE codigo = 'H1'"));
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(c.texto(0), QStringLiteral("-1"));
    EXPECT_EQ(c.entero(1), -1);
    EXPECT_EQ(c.entero(2), -1);
    EXPECT_EQ(c.texto(3), QStringLiteral("2010-05-06"));
}

// The tronera is refused only for a female: the Indefinido I1 moves to the row 3 tronera and is
// stored with columna 0.
TEST_F(Opciones, UnaHembraNoVaALaTroneraPeroUnIndefinidoSi) {
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "I1", .sexo = "Indefinido", .bateria = "B1", .fila = 1, .columna = 2});
    mensajes::MensajesGuionados guion;
    BMove hembra({"H1", "Hembra", "B1", "1", "1"});
    hembra.elegirColumna(QStringLiteral("Tronera"));
    hembra.Command1_Click();
    EXPECT_EQ(guion.textos(), QStringList{"NO SE PUEDE MOVER UNA HEMBRA A LA TRONERA"});
    EXPECT_NE(hembra.result(), QDialog::Accepted);

    BMove indefinido({"I1", "Indefinido", "B1", "1", "2"});
    indefinido.elegirFila(QStringLiteral("3"));
    indefinido.elegirColumna(QStringLiteral("Tronera"));
    indefinido.Command1_Click();
    EXPECT_EQ(indefinido.result(), QDialog::Accepted);
    // contar returns the selected value here, so 0 is I1's column and 3 his row.
    EXPECT_EQ(contar("SELECT columna FROM animales WHERE codigo = 'I1'"), 0);
    EXPECT_EQ(contar("SELECT fila FROM animales WHERE codigo = 'I1'"), 3);
}

struct CasoMover {
    const char* nombre;
    const char* apertura;
    Respuesta respuesta;
    bool movida;
    qint64 historia, vivas;
    // QDialog::Accepted or Rejected, compared against result() after Accept.
    int resultado;  // of the dialog
};

class MoverHembra : public Opciones, public ::testing::WithParamInterface<CasoMover> {};

// H1's assignment to T1 sits at her cage (2,3). The test moves her to (1,4) with move date
// 2010-01-02 and answers the one question with c.respuesta.
TEST_P(MoverHembra, LaAsignacionTerminaComoElUsuarioElige) {
    const CasoMover& c = GetParam();
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 3});
    granja::asignacion({.macho = "T1", .hembra = "H1", .apertura = c.apertura, .fila = "2", .columna = "3",
                        .observaciones = "buena"});
    mensajes::MensajesGuionados guion({c.respuesta});
    BMove d({"H1", "Hembra", "B1", "2", "3"});
    d.elegirFila(QStringLiteral("1"));
    d.elegirColumna(QStringLiteral("4"));
    d.Umov()->setDate(QDate(2010, 1, 2));
    d.Command1_Click();

    EXPECT_EQ(d.result(), c.resultado);
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigo = 'H1' AND fila = 1 AND columna = 4 "
                     "AND umov = '2010-01-02'"),
              c.movida ? 1 : 0);
    EXPECT_EQ(historia(), c.historia);
    EXPECT_EQ(vivas(), c.vivas);
    // The one history row takes the move date as its fecha, and the assignment's place, dates and
    // observation.
    if (c.historia == 1) {
        Consulta h(Modulo::Bd(), QStringLiteral("SELECT fecha, codigom, b, f, columna, codigoh, f_apertura, f_clausura, "
                                                "observaciones FROM MachosTronerasHist"));
        ASSERT_TRUE(h.siguiente());
        QStringList v;
        for (int i = 0; i < 9; ++i) v << h.texto(i);
        EXPECT_EQ(v.join(QLatin1Char('|')), QStringLiteral("2010-01-02|T1|B1|2|3|H1|2009-04-01|2009-04-20|buena"));
    }
    // With 1900-01-01 as the opening date, the move question is never asked: the dates message
    // appears instead and the scripted Si goes unused. The dialog is rejected with nothing
    // changed.
    if (QString::fromLatin1(c.apertura) == QStringLiteral("1900-01-01"))
        EXPECT_EQ(guion.textos(),
                  QStringList{"POR FAVOR CHEQUEE LAS FECHAS DE CIERRE Y APERTURA DE TRONERA, ESTEN COMPLETAS"});
    else
        EXPECT_EQ(guion.textos(), QStringList{preguntaMover("T1")});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MoverHembra,
    ::testing::Values(CasoMover{"SiSinHistoria", "2009-04-01", Respuesta::Si, true, 0, 0, QDialog::Accepted},
                      CasoMover{"NoConHistoria", "2009-04-01", Respuesta::No, true, 1, 0, QDialog::Accepted},
                      CasoMover{"Cancelar", "2009-04-01", Respuesta::Cancelar, false, 0, 1, QDialog::Rejected},
                      CasoMover{"FechasIncompletas", "1900-01-01", Respuesta::Si, false, 0, 1, QDialog::Rejected}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Opciones, UnMachoConAsignacionesNoSeMueve) {
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::animal({.codigo = "M2", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 1});
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    granja::asignacion({.macho = "M2", .hembra = "H2"});
    // lugar.first 0 clicks the first tronera button of row 1 (T1); otherwise it clicks cage (1,
    // lugar.second), where M2 is. Both males have assignments and must be refused the same way.
    for (auto lugar : {std::pair{0, 1}, std::pair{1, 1}}) {
        mensajes::MensajesGuionados guion;
        dialogos::DialogosGuionados g;
        g.alAbrir([](QDialog& d) { dynamic_cast<BOpc&>(d).Command1_Click(); });
        dibujar();
        QAbstractButton* b = lugar.first == 0 ? static_cast<QAbstractButton*>(mapa->machos(1)[0])
                                              : static_cast<QAbstractButton*>(mapa->celda(1, lugar.second));
        b->click();
        const QString codigo = lugar.first == 0 ? QStringLiteral("T1") : QStringLiteral("M2");
        // The message names the male. In both places BMove never opens, as abiertos shows.
        EXPECT_EQ(guion.textos(), QStringList{"QUITE TODAS LAS ASIGNACIONES PARA PODER MOVER AL MACHO " + codigo +
                                              " DE LA TRONERA"});
        EXPECT_EQ(g.abiertos(), QStringList{"BOpc"});  // the move did not open
    }
}

// With no assignment there is no question at all: guion stays empty and T1 goes straight from the
// tronera to cage (3,6).
TEST_F(Opciones, UnMachoSinAsignacionesSeMueveSinPreguntas) {
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    mensajes::MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) { dynamic_cast<BOpc&>(d).Command1_Click(); });
    g.alAbrir([](QDialog& d) {
        auto& m = dynamic_cast<BMove&>(d);
        EXPECT_EQ(m.Columna()->itemText(0), QStringLiteral("Tronera"));
        m.elegirFila(QStringLiteral("3"));
        m.elegirColumna(QStringLiteral("6"));
        m.Command1_Click();
    });
    dibujar();
    mapa->machos(1)[0]->click();
    EXPECT_EQ(g.abiertos(), (QStringList{"BOpc", "BMove"}));
    EXPECT_TRUE(guion.vacio());
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigo = 'T1' AND fila = 3 AND columna = 6"), 1);
}

// In the full 1x2 battery CHICA only the tronera is offered. The lower-case "chica" is still
// expected to select it.
TEST_F(Opciones, UnaFilaLlenaSoloOfreceLaTroneraYNadieEntraEnUnaJaulaOcupada) {
    granja::bateria(QStringLiteral("CHICA"), 1, 2);
    granja::animal({.codigo = "A", .bateria = "CHICA", .fila = 1, .columna = 1});
    granja::animal({.codigo = "B", .bateria = "CHICA", .fila = 1, .columna = 2});
    granja::animal({.codigo = "I1", .sexo = "Indefinido", .bateria = "B1", .fila = 1, .columna = 1});
    BMove d({"I1", "Indefinido", "B1", "1", "1"});
    d.elegirBateria(QStringLiteral("chica"));
    d.elegirFila(QStringLiteral("1"));
    EXPECT_EQ(d.Columna()->count(), 1);
    EXPECT_EQ(d.Columna()->itemText(0), QStringLiteral("Tronera"));

    // A cage taken since the list was made is refused all the same.
    d.elegirBateria(QStringLiteral("B1"));
    d.elegirFila(QStringLiteral("2"));
    d.elegirColumna(QStringLiteral("5"));
    // I1 is placed after the column list was built. Accept must check again and refuse, so I1
    // keeps row 1.
    granja::animal({.codigo = "NUEVO", .bateria = "B1", .fila = 2, .columna = 5});
    mensajes::MensajesGuionados guion;
    d.Command1_Click();
    EXPECT_EQ(guion.textos(), QStringList{"LA JAULA ELEGIDA ESTA OCUPADA POR EL ANIMAL NUEVO"});
    EXPECT_EQ(contar("SELECT fila FROM animales WHERE codigo = 'I1'"), 1);
}

// The trigger makes the update of animales fail after No asked for history. The test expects no
// history row, the assignment still live, column 3 kept, and the dialog not accepted.
TEST_F(Opciones, UnFalloAMitadDelMovimientoDejaLaGranjaComoEstaba) {
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 3});
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    Modulo::Bd().ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE UPDATE ON animales BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    mensajes::MensajesGuionados guion({Respuesta::No});
    BMove d({"H1", "Hembra", "B1", "2", "3"});
    d.elegirColumna(QStringLiteral("4"));
    d.Command1_Click();
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(historia(), 0);
    EXPECT_EQ(vivas(), 1);
    EXPECT_EQ(contar("SELECT columna FROM animales WHERE codigo = 'H1'"), 3);
}

// ---- nursing young ----------------------------------------------------------

TEST_F(Opciones, LasCriasDeUnaHembraSeListanYSeHabilitaAgregar) {
    // Only young with estado Lactante and mother H1 are listed, wherever they are: L2 in battery
    // OTRA is listed, and the Cria C1 is not.
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 2});
    granja::animal({.codigo = "L1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 2, .estado = "Lactante",
                    .madre = "H1", .padre = "P1"});
    granja::animal({.codigo = "L2", .bateria = "OTRA", .fila = 3, .columna = 3, .estado = "Lactante", .madre = "H1"});
    granja::animal({.codigo = "C1", .estado = "Cria", .madre = "H1"});  // grown up: not listed
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) { dynamic_cast<BOpc&>(d).Command3_Click(); });
    g.alAbrir([](QDialog& d) {
        auto& c = dynamic_cast<BCrias&>(d);
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Crias de: H1"));
        EXPECT_EQ(c.findChild<QLabel*>(QStringLiteral("B"))->text(), QStringLiteral("B1"));
        EXPECT_EQ(c.findChild<QLabel*>(QStringLiteral("F"))->text(), QStringLiteral("1"));
        EXPECT_EQ(c.findChild<QLabel*>(QStringLiteral("C"))->text(), QStringLiteral("2"));
        EXPECT_EQ(c.findChild<QLabel*>(QStringLiteral("LbCodigo"))->text(), QStringLiteral("H1"));
        // Model columns used here: 1 code, 2 birth date, 4 mother, 5 father. The row icon follows
        // sex: L1 is Macho, and L2, given no sex, gets the Hembra icon.
        const ModeloLista& m = *c.lista()->modelo();
        ASSERT_EQ(m.cantidad(), 2);
        EXPECT_EQ(m.texto(0, 1), QStringLiteral("L1"));
        EXPECT_EQ(m.texto(0, 2), QStringLiteral("01/03/2009"));
        EXPECT_EQ(m.texto(0, 4), QStringLiteral("H1"));
        EXPECT_EQ(m.texto(0, 5), QStringLiteral("P1"));
        EXPECT_EQ(m.fila(0).icono, iconosAnimales::kMacho);
        EXPECT_EQ(m.fila(1).icono, iconosAnimales::kHembra);
        EXPECT_TRUE(c.botonAgregar()->isEnabled());
    });
    dibujar();
    mapa->celda(1, 2)->click();
    EXPECT_EQ(g.abiertos(), (QStringList{"BOpc", "BCrias"}));
}

// BCrias is built directly, with Modulo::CodigoActual set to the mother. The record it opens fixes
// estado to Lactante, fills the mother, and saves the young in her cage (2,5).
TEST_F(Opciones, UnaCriaAgregadaQuedaLactanteEnLaJaulaDeSuMadre) {
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 5});
    mensajes::MensajesGuionados guion({Respuesta::No});
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        auto& r = dynamic_cast<Anew&>(d);
        EXPECT_EQ(r.Estado()->currentText(), QStringLiteral("Lactante"));
        EXPECT_FALSE(r.Estado()->isEnabled());
        EXPECT_EQ(r.Madre()->text(), QStringLiteral("H1"));
        r.TxtCodigo()->setText(QStringLiteral("L9"));
        r.Padre()->setText(QStringLiteral("P1"));
        r.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    Modulo::CodigoActual = QStringLiteral("H1");
    BCrias c(QStringLiteral("H1"), {"B1", "2", "5"});
    c.fijarEtiquetas(QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("H1"));
    c.Command3_Click();
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigo = 'L9' AND estado = 'Lactante' AND "
                     "codigomadre = 'H1' AND bateria = 'B1' AND fila = 2 AND columna = 5"),
              1);
    // The list is not reloaded after the add; the new young is expected only when BCrias opens
    // again.
    EXPECT_EQ(c.lista()->modelo()->cantidad(), 0);  // listed at the next opening
    EXPECT_TRUE(c.botonAgregar()->isEnabled());
    dibujar();
    // A cage holding a mother with young is painted as Jaula::Madre.
    EXPECT_EQ(BMain::pinturaDeCelda(mapa->celda(2, 5)), pinturas::Jaula::Madre);
}

// Agregar is off for a male and on for an Indefinido. Once I1 is deleted, Form_Activate turns it
// off. Recreating I1 outside any battery and activating again does not turn it back on.
TEST_F(Opciones, AgregarCriasSeApagaParaUnMachoYNoVuelve) {
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "I1", .sexo = "Indefinido", .bateria = "B1", .fila = 1, .columna = 2});
    BCrias macho(QStringLiteral("M1"), {"B1", "1", "1"});
    macho.fijarEtiquetas(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("M1"));
    EXPECT_FALSE(macho.botonAgregar()->isEnabled());
    BCrias indefinido(QStringLiteral("I1"), {"B1", "1", "2"});
    indefinido.fijarEtiquetas(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("I1"));
    EXPECT_TRUE(indefinido.botonAgregar()->isEnabled());
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM animales WHERE codigo = 'I1'"));
    indefinido.Form_Activate();
    EXPECT_FALSE(indefinido.botonAgregar()->isEnabled());
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM animales"));
    granja::animal({.codigo = "I1", .sexo = "Indefinido"});
    indefinido.Form_Activate();
    EXPECT_FALSE(indefinido.botonAgregar()->isEnabled());
}

}  // namespace
