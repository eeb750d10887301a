// A departure or a catalogue entry the store refuses is told in Spanish: what
// was not saved, then why (another program's lock, a read-only file, a full
// disk), the engine's own words only in parentheses after it. The dialog
// stays open and nothing is written.

#include "AlmacenQueRechaza.h"
#include "AppTemporal.h"
#include "Granja.h"
#include "Teclas.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EntradasSalida.h"
#include "departures/MuerteTipos.h"
#include "departures/RegistrosSalida.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Shows the widget and makes it the active window, so the clicks and keys sent after this reach a
// window that is shown and active.
void mostrarActivo(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
}

// A QAction has no widget of its own, so the click goes to the button that the toolbar made for
// it.
void clicEnBarra(QToolBar* barra, QAction* boton) { QTest::mouseClick(barra->widgetForAction(boton), Qt::LeftButton); }

// The code typed into the dialog's code box and looked up with its button.
void buscar(EntradaSalida& e, const QString& codigo) {
    // Clicking the code box first gives it the focus, so the typed code lands there and not in
    // whatever had the focus before.
    QTest::mouseClick(e.cabecera()->TxtCodigo(), Qt::LeftButton);
    teclas::escribir(codigo);
    QTest::mouseClick(e.cabecera()->Command4(), Qt::LeftButton);
}

// One screen under test. It holds the heading its failure message must carry, a count query run
// before and after the save to show that nothing was written, and the script that drives that
// screen up to the refused save.
struct Pantalla {
    // The part of the message that names what was not saved; diceElMotivo checks it together with
    // the case's reason.
    const char* textoDelFallo;
    const char* filas;  // what a save would add
    // Opens the dialog from its list with a click; the store refuses while
    // it saves.
    std::function<void(AppTemporal&, Rechazo, dialogos::DialogosGuionados&)> guardar;
};

// The death register: toolbar button 2 opens the new-death dialog, which looks up I1 and then
// accepts with the store refusing.
const Pantalla kMuerteNatural{
    "NO SE PUDO GUARDAR EL REGISTRO", "SELECT count(*) FROM muertes",
    [](AppTemporal& app, Rechazo rechazo, dialogos::DialogosGuionados& g) {
        MuerteMain registro;
        mostrarActivo(registro);
        // The hook is registered before the toolbar click that opens the dialog, so it runs while
        // the dialog is open and its checks see it still on screen.
        g.alAbrir([&](QDialog& d) {
            auto& e = dynamic_cast<MuerteNew&>(d);
            mostrarActivo(e);
            buscar(e, QStringLiteral("I1"));
            // I1 exists (the test creates it) and has a place, so after the lookup the accept
            // button must be enabled. The ASSERT leaves only this lambda.
            ASSERT_TRUE(e.botonAceptar()->isEnabled());
            // The refusing store is built only after the lookup, so the lookup's own reads are
            // untouched; its scope covers just the accept click.
            AlmacenQueRechaza almacen(app, rechazo);
            QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
            EXPECT_TRUE(e.isVisible());
        });
        clicEnBarra(registro.toolbar(), registro.boton(2));
    }};

const Pantalla kTipoDeMuerte{
    "NO SE PUDO GUARDAR EL TIPO DE MUERTE", "SELECT count(*) FROM muertestipo",
    [](AppTemporal& app, Rechazo rechazo, dialogos::DialogosGuionados& g) {
        // A module-wide value, set before the catalogue window is built so every case starts from
        // the same value.
        Modulo::ElegirMotivoMuerte = 0;
        MuerteTipos tipos;
        mostrarActivo(tipos);
        g.alAbrir([&](QDialog& d) {
            mostrarActivo(d);
            // The type name is typed into whatever holds the focus once the dialog is active; no
            // field is clicked first.
            teclas::escribir(QStringLiteral("Asfixia"));
            AlmacenQueRechaza almacen(app, rechazo);
            // The dialog's save button is found by its object name.
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
        });
        // Toolbar button 1 of the death-type catalogue opens the dialog that the hook above
        // drives.
        clicEnBarra(tipos.toolbar(), tipos.boton(1));
    }};

}  // namespace

TEST(FallosEnEspanol, UnaSalidaOUnTipoQueLaBaseRechazaDiceElMotivoEnEspanol) {
    struct Caso {
        const char* nombre;
        const Pantalla& pantalla;
        Rechazo rechazo;
        const char* motivo;
    };
    // Two cases per screen, each with its own refusal and the Spanish reason that must follow the
    // screen's heading in the message.
    const Caso casos[] = {
        {"muerte natural, bloqueada", kMuerteNatural, Rechazo::Bloqueada, "OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS"},
        {"muerte natural, solo lectura", kMuerteNatural, Rechazo::SoloLectura,
         "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA"},
        {"tipo de muerte, bloqueada", kTipoDeMuerte, Rechazo::Bloqueada, "OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS"},
        {"tipo de muerte, disco lleno", kTipoDeMuerte, Rechazo::DiscoLleno,
         "NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh AppTemporal for each case, so the rows and the refusal of one case never reach
        // the next.
        AppTemporal app;
        granja::bateria(QStringLiteral("B1"), 2, 5);
        // I1 is the animal the death screen looks up.
        granja::animal({.codigo = "I1", .sexo = "Indefinido", .bateria = "B1", .fila = 2, .columna = 3});
        // Rows counted before the save; the same query must give the same count at the end.
        const qint64 antes = granja::contar(QString::fromLatin1(c.pantalla.filas));
        // The message and dialog scripts are made before the screen runs, so every message shown
        // during the save is caught; exactly one is expected.
        mensajes::MensajesGuionados guion;
        dialogos::DialogosGuionados g;
        c.pantalla.guardar(app, c.rechazo, g);
        // On failure, every caught text is printed joined by " | ", to show what was shown
        // instead.
        ASSERT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(" | ").toStdString();
        EXPECT_TRUE(diceElMotivo(guion.ultimo().texto, c.pantalla.textoDelFallo, c.motivo));
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
        EXPECT_EQ(granja::contar(QString::fromLatin1(c.pantalla.filas)), antes);
    }
}
