/*
 * Drives the tronera screen Bmachos through the Tronera fixture. The screen has one tab per male,
 * his assignment list, a colour, and buttons to apply (Command6), remove (Command3), set dates
 * (Command4), pick a colour (Command2) and close (Command1). MensajesGuionados answers message
 * boxes from a script and records what was shown, and DialogosGuionados acts on each dialog as it
 * opens. `vivas` and `historial` dump the live and ended assignment tables for comparison.
 * Triggers that raise an error check that a failed apply or remove leaves both the database and
 * the screen as they were.
 */
#include "Tronera.h"

#include "common/Dialogos.h"
#include "common/Mensajes.h"

#include <QColorDialog>
#include <QDateEdit>
#include <QLabel>

using mensajes::Icono;
using mensajes::Respuesta;

namespace {

// Second question when removing an assignment; Si keeps the ended row in MachosTronerasHist and No
// drops it.
const QString kHistorial = QStringLiteral(
    "¿DESEA GUARDAR ESTE REGISTRO EN EL HISTORIAL?\r"
    "SI PRESIONA -SI- ESTE REGISTRO SE MANTENDRA EN EL HISTORIAL\r"
    "SI PRESIONA -NO- ESTE REGISTRO SE ELIMINARA SIN QUEDAR REGISTRO ALGUNO");
const QString kSeguro = QStringLiteral("¿ESTA SEGURO DE QUITAR ESTA ASIGNACION?");
// Notice shown instead of removing when the user keeps history for an item that has no closing
// date.
const QString kChequee =
    QStringLiteral("POR FAVOR CHEQUEE LAS FECHAS DE CIERRE Y APERTURA DE TRONERA, ESTEN COMPLETAS");

using granja::filas;
// Ordered by id, so the fresh ids that each apply assigns show up in the comparison.
QStringList vivas() {
    return filas(QStringLiteral("SELECT id, codigom, codigoh, f_apertura, f_clausura, observaciones, color, columna "
                                "FROM machostroneras ORDER BY id"));
}
QStringList historial() {
    return filas(QStringLiteral("SELECT fecha, codigom, b, f, columna, codigoh, f_apertura, f_clausura, observaciones "
                                "FROM MachosTronerasHist ORDER BY id"));
}

// H4 sits at an older date, so it is left out of T1's tab; H2's 1900 dates read as "-"; the key
// after # is the row id. Colour 255 shows as QColor(255, 0, 0), so the stored integer holds red in
// its low byte.
TEST_F(Tronera, CadaMachoEnSuPestanaConSusHembrasFechasYColor) {
    granja::asignacion({.macho = "T1", .hembra = "H1", .color = "255", .observaciones = "primera"});
    granja::asignacion({.macho = "T1",
                        .hembra = "H2",
                        .color = "255",
                        .apertura = "1900-01-01",
                        .clausura = "1900-01-01",
                        .columna = "2"});
    granja::asignacion({.macho = "T1", .hembra = "H4", .columna = "4", .fecha = "2009-01-01"});  // an older place
    granja::asignacion({.macho = "T2", .hembra = "H3", .color = "65280", .columna = "3", .fecha = "2009-05-01"});

    Bmachos& p = abrir();
    EXPECT_EQ(p.B(), QStringLiteral("B1"));
    EXPECT_EQ(p.F(), QStringLiteral("1"));
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("C"))->text(), QStringLiteral("Tronera"));
    ASSERT_EQ(p.Codigos()->count(), 2);
    EXPECT_EQ(p.Codigos()->tabText(0), QStringLiteral("T1"));
    EXPECT_EQ(p.Codigos()->tabText(1), QStringLiteral("T2"));
    EXPECT_EQ(p.LbCodigo(), QStringLiteral("T1"));
    auto* umov = p.findChild<QDateEdit*>(QStringLiteral("Umov"));
    EXPECT_EQ(umov->date(), QDate(2009, 3, 1));
    EXPECT_FALSE(umov->isEnabled());
    EXPECT_EQ(p.Lista()->modelo()->encabezados(),
              (QStringList{"", "Codigo Hembra", "Apertura de Tronera", "Cierre de Tronera", "Observaciones", "Colum"}));
    EXPECT_EQ(items(p), (QStringList{"H1|01/04/2009|20/04/2009|primera|1#1", "H2|-|-||2#2"}));
    EXPECT_EQ(p.tagColor(), QStringLiteral("255"));
    EXPECT_EQ(colorMostrado(p), QColor(255, 0, 0));
    // Every male of the tronera holds his females under his own last move.
    EXPECT_EQ(p.ListaInvisible(), (QStringList{"H1", "H2", "H3"}));

    // Tab 2 shows T2 with his own last move, rows and colour, where 65280 shows as green.
    clicPestana(2);
    EXPECT_EQ(p.LbCodigo(), QStringLiteral("T2"));
    EXPECT_EQ(umov->date(), QDate(2009, 5, 1));
    EXPECT_EQ(items(p), QStringList{"H3|01/04/2009|20/04/2009||3#4"});
    EXPECT_EQ(p.tagColor(), QStringLiteral("65280"));
    EXPECT_EQ(colorMostrado(p), QColor(0, 255, 0));
}

// T2 has no rows, so his tab falls back to 16777215, white, instead of keeping T1's 255.
TEST_F(Tronera, UnMachoSinFilasNoTomaElColorDelAnterior) {
    granja::asignacion({.macho = "T1", .hembra = "H1", .color = "255"});
    Bmachos& p = abrir();
    ASSERT_EQ(p.tagColor(), QStringLiteral("255"));
    clicPestana(2);
    EXPECT_TRUE(items(p).isEmpty());
    EXPECT_EQ(p.tagColor(), QStringLiteral("16777215"));
    EXPECT_EQ(colorMostrado(p), QColor(Qt::white));
}

TEST_F(Tronera, ElColorElegidoSeGuardaAlAplicarYVuelveAlAbrir) {
    granja::asignacion({.macho = "T1", .hembra = "H1", .color = "16711680"});
    Bmachos& p = abrir();
    EXPECT_EQ(colorMostrado(p), QColor(0, 0, 255));

    // Handlers run in the order the dialogs open: the first colour dialog is cancelled and the
    // second accepts (0, 128, 255).
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) { d.reject(); });
    g.alAbrir([](QDialog& d) {
        auto& cd = dynamic_cast<QColorDialog&>(d);
        cd.setCurrentColor(QColor(0, 128, 255));
        cd.accept();
    });
    clic("Command2");  // cancelled: nothing changes
    EXPECT_EQ(p.tagColor(), QStringLiteral("16711680"));
    clic("Command2");
    EXPECT_EQ(g.abiertos(), (QStringList{"QColorDialog", "QColorDialog"}));
    EXPECT_EQ(p.tagColor(), QStringLiteral("16744448"));  // 0 + 128 * 256 + 255 * 65536
    EXPECT_EQ(colorMostrado(p), QColor(0, 128, 255));
    // Picking a colour changes only the screen; the stored colour stays until Command6 applies it.
    EXPECT_EQ(filas(QStringLiteral("SELECT color FROM machostroneras")), QStringList{"16711680"});

    mensajes::MensajesGuionados guion;
    // Applying saves the colour with the rows and shows no message at all.
    clic("Command6");
    EXPECT_TRUE(guion.vacio());
    EXPECT_EQ(filas(QStringLiteral("SELECT color FROM machostroneras")), QStringList{"16744448"});
    clic("Command1");
    EXPECT_FALSE(p.isVisible());

    // A new screen reads the colour back from the table, so the applied colour survives closing.
    Bmachos& otra = abrir();
    EXPECT_EQ(colorMostrado(otra), QColor(0, 128, 255));
}

// A colour picked but never applied is lost on close, and the stored default white remains.
TEST_F(Tronera, CerrarDescartaLoQueNoSeAplico) {
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    abrir();
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        dynamic_cast<QColorDialog&>(d).setCurrentColor(Qt::red);
        d.accept();
    });
    clic("Command2");
    clic("Command1");
    EXPECT_EQ(filas(QStringLiteral("SELECT color FROM machostroneras")), QStringList{"16777215"});
}

// Applying replaces ids 1 and 2 with 3, 4 and 5 in list order. Only H1 has an opening date, so
// only she is noted in HistHembra; the second apply again gives new ids, 6 to 8.
TEST_F(Tronera, AplicarGuardaLaListaConIdsNuevosSinMensajes) {
    granja::asignacion({.macho = "T1", .hembra = "H1", .observaciones = "primera"});
    granja::asignacion({.macho = "T1", .hembra = "H2", .apertura = "1900-01-01", .columna = "2"});
    Bmachos& p = abrir();
    // A female the picker gave him, not applied yet.
    p.agregarItem({"H4", "-", "-", "", "4", {}});

    mensajes::MensajesGuionados guion;
    clic("Command6");
    EXPECT_TRUE(guion.vacio());
    EXPECT_EQ(vivas(), (QStringList{"3|T1|H1|2009-04-01|2009-04-20|primera|16777215|1",
                                    "4|T1|H2|1900-01-01|2009-04-20||16777215|2",
                                    "5|T1|H4|1900-01-01|1900-01-01||16777215|4"}));
    EXPECT_EQ(claves(p), (QStringList{"3", "4", "5"}));
    EXPECT_EQ(p.ListaInvisible(), (QStringList{"H1", "H2", "H4"}));  // H4 joins once
    EXPECT_EQ(filas(QStringLiteral("SELECT codH, apertura, cierre, codM FROM HistHembra")),
              QStringList{"H1|2009-04-01|2009-04-20|T1"});

    clic("Command6");
    EXPECT_EQ(claves(p), (QStringList{"6", "7", "8"}));
    EXPECT_EQ(p.ListaInvisible(), (QStringList{"H1", "H2", "H4"}));
}

// With an empty list, remove and set dates each show only an information notice and ask nothing.
TEST_F(Tronera, ConLaListaVaciaQuitarYFechasSoloAvisan) {
    abrir();
    mensajes::MensajesGuionados guion;
    clic("Command3");
    clic("Command4");
    ASSERT_EQ(guion.mostrados().size(), 2u);
    EXPECT_EQ(guion.textos(), (QStringList{"NO HAY HEMBRAS CARGADAS PARA QUITAR ASIGNACION",
                                           "NO HAY HEMBRAS CARGADAS PARA ASIGNAR FECHAS"}));
    for (const auto& m : guion.mostrados()) {
        EXPECT_EQ(m.icono, Icono::Informacion);
        EXPECT_EQ(m.titulo, QStringLiteral("Atencion"));
    }
}

// ---- "Quitar asignacion" ---------------------------------------------------

struct CasoQuitar {
    const char* nombre;
    bool conClave;       // H1 stored, else H4 given by the picker and never applied
    bool conCierre;      // the item's closing date is set
    // Scripted answers, consumed in order: the "sure" question first, then the history question.
    std::deque<Respuesta> respuestas;
    QStringList textos;  // what was shown
    // Whether the row leaves the list and the hidden female list.
    bool quitada;
    QStringList historial;
};

class Quitar : public Tronera, public ::testing::WithParamInterface<CasoQuitar> {};

// H2 is row 0 and H1 row 1; in the cases without a key, the unapplied H4 is added as row 2, and H1
// keeps or lacks a closing date to match H4.
TEST_P(Quitar, TerminaLaAsignacionComoElUsuarioElige) {
    const CasoQuitar& c = GetParam();
    granja::asignacion({.macho = "T1", .hembra = "H2", .columna = "2"});
    granja::asignacion(
        {.macho = "T1", .hembra = "H1", .clausura = c.conCierre ? "2009-04-20" : "1900-01-01", .observaciones = "obs"});
    Bmachos& p = abrir();
    if (!c.conClave)
        p.agregarItem({"H4", "01/04/2009", c.conCierre ? "20/04/2009" : "-", "obs", "4", {}});
    // The user selects the female's row.
    const int fila = c.conClave ? 1 : 2;
    seleccionar(fila);
    ASSERT_EQ(p.Lista()->filaActual(), fila);
    const QStringList antes = vivas();
    const QString hembra = c.conClave ? QStringLiteral("H1") : QStringLiteral("H4");
    // The picker also adds its female to the hidden list, so the remove is checked against that
    // entry too.
    if (!c.conClave) p.agregarInvisible(hembra);

    mensajes::MensajesGuionados guion(c.respuestas);
    clic("Command3");
    EXPECT_EQ(guion.textos(), c.textos);
    EXPECT_EQ(historial(), c.historial);
    // The table loses a row only when a stored row is removed; the unapplied H4 has none to
    // delete.
    EXPECT_EQ(vivas().size(), antes.size() - (c.quitada && c.conClave ? 1 : 0));
    EXPECT_EQ(p.Lista()->modelo()->cantidad(), fila + 1 - (c.quitada ? 1 : 0));
    EXPECT_EQ(p.enListaInvisible(hembra), !c.quitada);
    EXPECT_TRUE(p.enListaInvisible(QStringLiteral("H2")));
    // The closing-date notice uses the title "Atencion..." and the information icon, while every
    // question uses "Atencion" and the question icon.
    if (c.textos.contains(kChequee)) {
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
        EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
    }
    for (const auto& m : guion.mostrados())
        if (m.texto != kChequee) {
            EXPECT_EQ(m.titulo, QStringLiteral("Atencion"));
            EXPECT_EQ(m.icono, Icono::Pregunta);
        }
}

// An ended row keeps the set's date, male, battery and row, the column text "Tronera", then H1's
// dates and remark.
const QString kH1AlHistorial = QStringLiteral("2009-03-01|T1|B1|1|Tronera|H1|2009-04-01|2009-04-20|obs");

// Choosing history for an item without a closing date shows the notice and removes nothing, while
// choosing No removes it even without one. An unapplied item is still written to history when the
// user asks for it.
INSTANTIATE_TEST_SUITE_P(
    Casos, Quitar,
    ::testing::Values(
        CasoQuitar{"NoEstaSeguro", true, true, {Respuesta::No}, {kSeguro}, false, {}},
        CasoQuitar{"AlHistorial", true, true, {Respuesta::Si, Respuesta::Si}, {kSeguro, kHistorial}, true,
                   {kH1AlHistorial}},
        CasoQuitar{"SinHistorial", true, true, {Respuesta::Si, Respuesta::No}, {kSeguro, kHistorial}, true, {}},
        CasoQuitar{"AlHistorialSinCierreSeRechaza", true, false, {Respuesta::Si, Respuesta::Si},
                   {kSeguro, kHistorial, kChequee}, false, {}},
        CasoQuitar{"SinHistorialNiCierre", true, false, {Respuesta::Si, Respuesta::No}, {kSeguro, kHistorial}, true,
                   {}},
        CasoQuitar{"SinClaveAlHistorial", false, true, {Respuesta::Si, Respuesta::Si}, {kSeguro, kHistorial}, true,
                   {"2009-03-01|T1|B1|1|Tronera|H4|2009-04-01|2009-04-20|obs"}},
        CasoQuitar{"SinClaveSinHistorial", false, false, {Respuesta::Si, Respuesta::No}, {kSeguro, kHistorial}, true,
                   {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- failures ----------------------------------------------------------------

TEST_F(Tronera, UnFalloAMitadDeAplicarDejaTodoComoEstaba) {
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    granja::asignacion({.macho = "T1", .hembra = "H2", .columna = "2"});
    Bmachos& p = abrir();
    p.agregarItem({"H4", "02/04/2009", "-", "", "4", {}});
    // The trigger aborts only the insert of H4, so the apply fails partway through; the database,
    // HistHembra, the list and the hidden list must all remain unchanged.
    Modulo::Bd().ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON machostroneras WHEN NEW.codigoh = 'H4' "
                                         "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    const QStringList antes = vivas();
    const QStringList itemsAntes = items(p);

    mensajes::MensajesGuionados guion;
    clic("Command6");
    // Exactly one message is shown, with the critical icon, telling the user nothing was changed.
    EXPECT_EQ(guion.textos(), QStringList{"NO SE PUDO APLICAR LA ASIGNACION. NO SE HIZO NINGUN CAMBIO."});
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
    EXPECT_EQ(vivas(), antes);
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM HistHembra")).isEmpty());
    EXPECT_EQ(items(p), itemsAntes);
    EXPECT_EQ(p.ListaInvisible(), (QStringList{"H1", "H2"}));
}

TEST_F(Tronera, UnFalloAlQuitarDejaTodoComoEstaba) {
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    Bmachos& p = abrir();
    // Every delete on the table aborts; the two Si answers carry the remove as far as the history
    // step, yet no history row is written and the row stays on screen.
    Modulo::Bd().ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE DELETE ON machostroneras BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    mensajes::MensajesGuionados guion({Respuesta::Si, Respuesta::Si});
    clic("Command3");
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("NO SE PUDO QUITAR LA ASIGNACION. NO SE HIZO NINGUN CAMBIO."));
    EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
    EXPECT_TRUE(historial().isEmpty());
    EXPECT_EQ(vivas().size(), 1);
    EXPECT_EQ(items(p).size(), 1);
    EXPECT_EQ(p.ListaInvisible(), QStringList{"H1"});
}

// Switching tabs reloads the list from the table, so the unapplied H4 leaves both the list and the
// hidden list, and only T2's H3 remains there.
TEST_F(Tronera, CambiarDePestanaVuelveAOfrecerLoQueNoSeAplico) {
    granja::asignacion({.macho = "T2", .hembra = "H3", .fecha = "2009-05-01"});
    Bmachos& p = abrir();
    p.agregarItem({"H4", "-", "-", "", "4", {}});
    p.agregarInvisible(QStringLiteral("H4"));
    clicPestana(2);
    clicPestana(1);
    EXPECT_TRUE(items(p).isEmpty());
    EXPECT_EQ(p.ListaInvisible(), QStringList{"H3"});
}

}  // namespace
