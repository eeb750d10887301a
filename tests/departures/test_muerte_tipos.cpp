// The causes of natural death: the list in name order, a cause added or
// changed at the end, a delete that leaves recorded deaths alone, and the
// list used to choose a cause against the list kept for maintenance.

#include "AppTemporal.h"
#include "Granja.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/MotivosMuerte.h"
#include "departures/MuerteTipos.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using mensajes::Icono;
using mensajes::Respuesta;

namespace {

// Reads column 1, the name column, of every row in the order the list shows it, so a test can
// check the display order. Column 0 holds only the icon and empty text.
QStringList nombres(const MuerteTipos& t) {
    QStringList r;
    for (int i = 0; i < t.lista()->modelo()->cantidad(); ++i) r << t.lista()->modelo()->texto(i, 1);
    return r;
}

// Reads the causes as motivosMuerte::listar returns them. The tests expect name order regardless
// of case, so comparing this with nombres shows whether the open list has been re-sorted.
QStringList guardados() {
    QStringList r;
    for (const auto& m : motivosMuerte::listar()) r << m.motivo;
    return r;
}

// Clicks the toolbar widget of the action rather than triggering the action, so the click travels
// as a user's would. Here 1 adds, 2 deletes and 3 modifies.
void pulsar(MuerteTipos& t, int posicion) {
    QTest::mouseClick(t.toolbar()->widgetForAction(t.boton(posicion)), Qt::LeftButton);
}

// A double click on a row of the list, as the mouse sends it: a click,
// then the second press.
void dobleClic(MuerteTipos& t, int fila) {
    ListaIconos* l = t.lista();
    // Column 1 is the name cell. Both clicks land on its centre, so the first click selects the
    // row that the double click then acts on.
    const QRect celda = l->visualRect(l->modelo()->index(fila, 1));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, celda.center());
}

// Types a text key by key, accented letters included.
void teclear(QWidget* destino, const QString& texto) {
    // Key_unknown with the character as the event text lets any character, í included, reach the
    // box without needing a key code for it.
    for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, destino, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The cause dialog as the user fills it: the name typed into the box that
// has the focus, then the accept button.
dialogos::DialogosGuionados::Accion escribirYAceptar(const QString& nombre, QString* titulo = nullptr,
                                                     QString* mostrado = nullptr) {
    // Captures by value so the action outlives this call. titulo and mostrado are written only
    // when the caller passed them.
    return [=](QDialog& d) {
        // A dynamic_cast on a reference throws when the dialog is some other class, so the wrong
        // dialog fails the test.
        auto& nuevo = dynamic_cast<MuerteTiposNew&>(d);
        if (titulo) *titulo = d.windowTitle();
        // Read before any typing, so mostrado holds what the dialog opened with; for a modify that
        // is the current name.
        if (mostrado) *mostrado = nuevo.tipo()->text();
        // Showing and activating the dialog makes focusWidget report its focus, so the assertion
        // checks that the name box takes the focus when the dialog opens.
        d.show();
        QApplication::setActiveWindow(&d);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_EQ(foco, nuevo.tipo());
        // Ctrl+A selects any text already there, so the typed name replaces it, as it must when
        // modifying.
        QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
        // An empty name is produced by deleting the selection, since typing nothing would leave a
        // prefilled text in place.
        if (nombre.isEmpty())
            QTest::keyClick(foco, Qt::Key_Delete);
        else
            teclear(foco, nombre);
        // Command1 accepts; Command2 cancels, as the empty-name test shows.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    };
}

class Tipos : public ::testing::Test {
protected:
    AppTemporal app;
    // Each test starts from a fresh AppTemporal. Four causes are stored in mixed case and out of
    // order, so name order on open differs from insertion order and ignores case: accidente sorts
    // before Golpe.
    void SetUp() override {
        for (const char* m : {"Vejez", "accidente", "Golpe", "Neumonía"}) granja::motivoMuerte(QString::fromUtf8(m));
    }
};

TEST_F(Tipos, SeAbreOrdenadaPorNombreYLoNuevoOModificadoVaAlFinal) {
    // Set before construction: 0 opens the list for maintenance and -1 opens it to choose a cause,
    // as the choosing tests show.
    Modulo::ElegirMotivoMuerte = 0;
    MuerteTipos t;
    t.show();
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Tipos de Muerte..."));
    EXPECT_EQ(t.lista()->modelo()->encabezados(), (QStringList{"", "Tipo de Muerte"}));
    const QStringList alAbrir{"accidente", "Golpe", "Neumonía", "Vejez"};
    EXPECT_EQ(nombres(t), alAbrir);
    // All four rows carry the same icon and empty text in column 0.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.lista()->modelo()->fila(i).icono, MuerteTipos::kIcono);
        EXPECT_EQ(t.lista()->modelo()->texto(i, 0), QString());
    }
    // A header click sorts nothing.
    QHeaderView* h = t.lista()->header();
    // Two clicks on the name header, which would sort ascending and then descending if sorting
    // were on; the order must be unchanged after both.
    for (int clic = 0; clic < 2; ++clic)
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(1) + 10, h->height() / 2));
    EXPECT_EQ(nombres(t), alAbrir);

    dialogos::DialogosGuionados g;
    QString titulo;
    g.alAbrir(escribirYAceptar(QStringLiteral("Asfixia"), &titulo));
    pulsar(t, 1);
    // ModoMuerteTiposNew is -1 after Agregar and 0 after Modificar.
    EXPECT_EQ(Modulo::ModoMuerteTiposNew, -1);
    EXPECT_EQ(titulo, QStringLiteral("Nuevo Tipo de Muerte"));
    EXPECT_EQ(nombres(t), alAbrir + QStringList{"Asfixia"});
    // The new row's key is its id in muertestipo, read back to confirm the insert.
    const QVariant clave = t.lista()->modelo()->fila(4).clave;
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT motivo FROM muertestipo WHERE id = ?"), {clave}).toString(),
              QStringLiteral("Asfixia"));

    // "Neumonía" changed: its row leaves its place and goes last.
    t.lista()->seleccionarFila(2);
    const QVariant idNeumonia = t.lista()->claveActual();
    QString mostrado;
    g.alAbrir(escribirYAceptar(QStringLiteral("Neumonía aguda"), &titulo, &mostrado));
    pulsar(t, 3);
    EXPECT_EQ(Modulo::ModoMuerteTiposNew, 0);
    EXPECT_EQ(titulo, QStringLiteral("Modificar Tipo de Muerte"));
    EXPECT_EQ(mostrado, QStringLiteral("Neumonía"));
    // The modified row moves to the end and the list is not re-sorted, while the stored causes
    // stay in name order.
    EXPECT_EQ(nombres(t), (QStringList{"accidente", "Golpe", "Vejez", "Asfixia", "Neumonía aguda"}));
    // The last row keeps Neumonía's old id, so the modify updated the record in place rather than
    // inserting a new one.
    EXPECT_EQ(t.lista()->modelo()->fila(4).clave, idNeumonia);
    EXPECT_EQ(guardados(), (QStringList{"accidente", "Asfixia", "Golpe", "Neumonía aguda", "Vejez"}));

    // The list is sorted again only when it opens again.
    MuerteTipos otra;
    // A second list opened now reads the store again and shows its order.
    EXPECT_EQ(nombres(otra), guardados());
}

TEST_F(Tipos, UnNombreVacioSeGuardaYCancelarNoEscribeNada) {
    Modulo::ElegirMotivoMuerte = 0;
    MuerteTipos t;
    t.show();
    dialogos::DialogosGuionados g;
    g.alAbrir(escribirYAceptar(QString()));
    pulsar(t, 1);
    // An empty name is not rejected: it becomes the new last row and one stored cause with an
    // empty motivo.
    EXPECT_EQ(nombres(t).last(), QString());
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM muertestipo WHERE motivo = ''")), 1);

    // The cancel script fills the box and then presses Command2.
    g.alAbrir([](QDialog& d) {
        dynamic_cast<MuerteTiposNew&>(d).tipo()->setText(QStringLiteral("Otro"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    pulsar(t, 1);
    // Five is the four causes from SetUp plus the empty one, so the cancelled dialog wrote
    // nothing.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM muertestipo")), 5);
    EXPECT_EQ(t.lista()->modelo()->cantidad(), 5);
}

TEST_F(Tipos, EliminarPreguntaYDejaLasMuertesRegistradas) {
    // A recorded death that names Vejez, used to check that deleting the cause leaves it intact.
    granja::animal({.codigo = "H1", .estado = "Muerte Natural"});
    granja::muerte({.codigo = "H1", .fecha = "2024-01-01", .motivo = "Vejez"});
    Modulo::ElegirMotivoMuerte = 0;
    MuerteTipos t;
    t.show();
    // Row 3 is Vejez in name order.
    t.lista()->seleccionarFila(3);
    {
        // The one confirmation is answered No; the row count afterwards shows that nothing was
        // removed.
        mensajes::MensajesGuionados guion({Respuesta::No});
        pulsar(t, 2);
        ASSERT_EQ(guion.mostrados().size(), 1u);
        // The prompt joins the question and the cause name with a carriage return.
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE TIPO DE MUERTE?\rVejez"));
        EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
    }
    EXPECT_EQ(t.lista()->modelo()->cantidad(), 4);
    mensajes::MensajesGuionados guion({Respuesta::Si});
    pulsar(t, 2);
    // With Si the row goes and the stored causes equal the shown ones.
    EXPECT_EQ(nombres(t), (QStringList{"accidente", "Golpe", "Neumonía"}));
    EXPECT_EQ(guardados(), nombres(t));
    // The death still names Vejez, so deleting a cause leaves the muertes table untouched.
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT motivo FROM muertes WHERE codigo = 'H1'")).toString(),
              QStringLiteral("Vejez"));
}

TEST(TiposVacios, EnUnaListaVaciaModificarYEliminarAvisan) {
    // There is no fixture here, so the list opens with no causes.
    AppTemporal app;
    Modulo::ElegirMotivoMuerte = 0;
    MuerteTipos t;
    t.show();
    mensajes::MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    // Modify and delete on an empty list each show one information message and open no dialog.
    pulsar(t, 3);
    pulsar(t, 2);
    EXPECT_EQ(guion.textos(),
              (QStringList{"NO HAY TIPOS DE MUERTE PARA MODIFICAR", "NO HAY TIPOS DE MUERTE PARA ELIMINAR"}));
    for (const auto& m : guion.mostrados()) {
        EXPECT_EQ(m.icono, Icono::Informacion);
        EXPECT_EQ(m.titulo, QStringLiteral("Atencion..."));
    }
    EXPECT_TRUE(g.abiertos().isEmpty());

    // Choosing from the empty list: nothing happens, the list stays open.
    Modulo::ElegirMotivoMuerte = -1;
    QLineEdit causa(QStringLiteral("antes"));
    // Built with a QLineEdit, the list writes the chosen cause into it. With nothing to choose,
    // Accept neither closes the list nor writes.
    MuerteTipos eleccion(&causa);
    eleccion.show();
    QTest::mouseClick(eleccion.botonAceptar(), Qt::LeftButton);
    EXPECT_TRUE(eleccion.isVisible());
    EXPECT_EQ(causa.text(), QStringLiteral("antes"));
}

TEST_F(Tipos, ParaElegirAceptarODobleClicDevuelvenLaCausaYCierran) {
    QLineEdit causa(QStringLiteral("antes"));
    Modulo::ElegirMotivoMuerte = -1;
    {
        MuerteTipos t(&causa);
        t.show();
        // Row 2 is Neumonía. Accept copies its name into causa, hides the list and sets the
        // Accepted result.
        t.lista()->seleccionarFila(2);
        QTest::mouseClick(t.botonAceptar(), Qt::LeftButton);
        EXPECT_EQ(causa.text(), QStringLiteral("Neumonía"));
        EXPECT_FALSE(t.isVisible());
        EXPECT_EQ(t.result(), QDialog::Accepted);
    }
    {
        MuerteTipos t(&causa);
        t.show();
        // Row 0 is accidente, and a double click chooses it just as Accept does.
        dobleClic(t, 0);
        EXPECT_EQ(causa.text(), QStringLiteral("accidente"));
        EXPECT_FALSE(t.isVisible());
    }
    {
        // A cause added while choosing can be chosen at once.
        MuerteTipos t(&causa);
        t.show();
        dialogos::DialogosGuionados g;
        g.alAbrir(escribirYAceptar(QStringLiteral("Frío")));
        pulsar(t, 1);
        // Row 4 is Frío, last because additions go to the end without re-sorting.
        dobleClic(t, 4);
        EXPECT_EQ(causa.text(), QStringLiteral("Frío"));
    }
}

TEST_F(Tipos, ParaMantenerElDobleClicNoHaceNadaYAceptarCierra) {
    QLineEdit causa(QStringLiteral("antes"));
    Modulo::ElegirMotivoMuerte = 0;
    MuerteTipos t(&causa);
    t.show();
    // In maintenance mode a double click neither closes the list nor writes a cause.
    dobleClic(t, 1);
    EXPECT_TRUE(t.isVisible());
    t.Agrega();
    EXPECT_TRUE(t.isVisible());
    // Accept closes the maintenance list, but causa keeps its text because nothing is chosen.
    QTest::mouseClick(t.botonAceptar(), Qt::LeftButton);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(causa.text(), QStringLiteral("antes"));
}

}  // namespace
