// The animal list screen: what it shows, the search box with its
// completion, the searches, sorting, deleting and the rows the animal
// record hands it.

#include "AppTemporal.h"
#include "animals/AMain.h"
#include "animals/AvisosAnimales.h"
#include "animals/IconosAnimales.h"
#include "animals/ListaAnimales.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "Granja.h"
#include "Teclas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using Modulo::Bd;
using mensajes::Icono;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;
using granja::Animal;
using teclas::escribir;
using teclas::teclear;

namespace {

// Reads column c of every row in the list's model in display order, so one comparison checks both
// which rows are shown and their order.
QStringList columna(const AMain& p, int c) {
    QStringList r;
    const ModeloLista* m = p.lista()->modelo();
    for (int i = 0; i < m->cantidad(); ++i) r << m->texto(i, c);
    return r;
}

// Collects the search combo's drop-down entries in their order, so a test can compare the whole
// list before and after an action.
QStringList entradas(const AMain& p) {
    QStringList r;
    for (int i = 0; i < p.comboLanv()->count(); ++i) r << p.comboLanv()->itemText(i);
    return r;
}

// The combo's line edit, where typed text, completion and the selected tail appear.
QLineEdit* caja(const AMain& p) { return p.comboLanv()->lineEdit(); }

// The screen as the user finds it: shown, active, the search box focused.
void mostrar(AMain& p) {
    // Focus is only assigned once the window is active and the pending events are delivered, so
    // the assertion shows that the screen puts the focus in the search box on its own.
    p.show();
    QApplication::setActiveWindow(&p);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), p.comboLanv());
}

// Escape closes the open drop-down list and leaves the focus in the box.
void cerrarDropDown(AMain& p) {
    // The list must already be open, so that the check after Escape shows it was the key that
    // closed it.
    ASSERT_TRUE(p.comboLanv()->view()->isVisible());
    teclear(Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(p.comboLanv()->view()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), p.comboLanv());
}

// Erases the whole text as the user does: select it all, then Backspace.
void borrarTodo() {
    // End followed by Shift+Home selects from the end back to the start, so a single Backspace
    // clears everything through the same key handling a user triggers, unlike setText.
    teclear(Qt::Key_End);
    teclear(Qt::Key_Home, Qt::ShiftModifier);
    teclear(Qt::Key_Backspace);
}

// AppTemporal lives as long as the fixture. The two Modulo flags are globals that another test may
// leave set, and a value of -1 makes the list ignore saved records, so each fixture starts them at
// 0.
struct Granja {
    AppTemporal app;
    Granja() {
        Modulo::AnewDesdeBopc = 0;
        Modulo::AnewDesdeCrias = 0;
    }
};

// Three animals on the farm, A10 the newest and 1 the oldest, and two gone.
struct GranjaChica : Granja {
    // By birth date, A10 is the newest, then 12, then 1. 112 and 120 have departure states, so
    // they are missing from the opening list but appear in a blank search.
    GranjaChica() {
        granja::animal(QStringLiteral("A10"), QStringLiteral("2009-03-01"));
        granja::animal(QStringLiteral("12"), QStringLiteral("2009-02-01"), QStringLiteral("Gazapo"));
        granja::animal(QStringLiteral("1"), QStringLiteral("2009-01-01"), QStringLiteral("Lactante"));
        // Built field by field because this animal also needs the Macho sex, which a later test
        // uses to show that death outranks the sex icon.
        Animal muerto;
        muerto.codigo = QStringLiteral("112");
        muerto.sexo = QStringLiteral("Macho");
        muerto.estado = QStringLiteral("Muerte Natural");
        muerto.fnac = QStringLiteral("2008-06-01");
        granja::animal(muerto);
        granja::animal(QStringLiteral("120"), QStringLiteral("2008-05-01"), QStringLiteral("Vendido"));
    }
};

}  // namespace

TEST(AMainPantalla, AlAbrirMuestraLosAnimalesEnLaGranjaYSuTotal) {
    GranjaChica g;
    AMain p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Animales"));
    // Only the three animals still on the farm appear, newest birth first: A10 (March 2009), 12
    // (February), 1 (January).
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1"}));
    EXPECT_EQ(p.total()->text(), QStringLiteral("3"));
    EXPECT_TRUE(p.total()->isReadOnly());
    // The entries are the three listed codes in list order, then every code in the register in
    // text order, so 1, 12 and A10 each appear twice.
    EXPECT_EQ(entradas(p), (QStringList{"A10", "12", "1", "1", "112", "12", "120", "A10"}));
    EXPECT_TRUE(p.comboLanv()->currentText().isEmpty());
    // The optional screenshot only runs when the variable is set and does not affect any
    // expectation.
    if (qEnvironmentVariableIsSet("MORVANE_VER_PANTALLAS")) {
        p.show();
        p.grab().save(QStringLiteral("/tmp/amain.png"));
    }
    EXPECT_EQ(p.lista()->modelo()->encabezados(), listaAnimales::encabezados());
    // A10 was created without a sex argument, and its row carries the female icon.
    EXPECT_EQ(p.lista()->modelo()->fila(0).icono, iconosAnimales::kHembra);
    // The model gives the row's icon as the DecorationRole of column 0.
    EXPECT_FALSE(p.lista()->modelo()->data(p.lista()->modelo()->index(0, 0), Qt::DecorationRole).isNull());

    // Shown again to check that the line edit inside the combo holds the focus once the window is
    // active.
    p.show();
    QApplication::setActiveWindow(&p);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caja(p)->hasFocus());
}

TEST(AMainPantalla, UnRegistroVacioSeAbreSinFilasNiMensaje) {
    Granja g;
    // The script is created before the screen, so any message raised while the list loads would be
    // caught and make vacio() fail.
    MensajesGuionados guion;
    AMain p;
    EXPECT_EQ(p.lista()->modelo()->cantidad(), 0);
    EXPECT_EQ(p.total()->text(), QStringLiteral("0"));
    EXPECT_EQ(p.comboLanv()->count(), 0);
    EXPECT_TRUE(guion.vacio());
}

TEST(AMainPantalla, LosControlesLlevanSusNombres) {
    Granja g;
    AMain p;
    // The object names are checked because other code may look the controls up by these names.
    for (const char* nombre : {"Toolbar1", "Picture1", "ComboLanv", "Total", "Lista"})
        EXPECT_NE(p.findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;
    EXPECT_EQ(p.comboLanv()->accessibleName(), QStringLiteral("Buscar"));
    EXPECT_EQ(p.total()->accessibleName(), QStringLiteral("Total de Animales:"));
    // Index i-1 holds the caption of button i; the empty captions at buttons 1 and 5 mark
    // separators.
    const QStringList leyendas{"", "Nuevo", "Eliminar", "Modificar", "", "Ver Genetica", "Pieles", "Efermedades",
                               "Muerte Nat.", "Venta Animales"};
    for (int i = 1; i <= 10; ++i) {
        QAction* a = p.boton(i);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isSeparator(), leyendas[i - 1].isEmpty()) << i;
        if (a->isSeparator()) continue;
        EXPECT_EQ(a->text(), leyendas[i - 1]);
        // The toolbar's widget for each action carries the same accessible name as the action's
        // text.
        EXPECT_EQ(p.toolbar()->widgetForAction(a)->accessibleName(), leyendas[i - 1]);
    }
    // Adding, deleting, modifying, the genetics, the clinical history and the
    // departure registers are all there.
    for (int i : {2, 3, 4, 6, 7, 8, 9, 10}) EXPECT_TRUE(p.boton(i)->isEnabled()) << i;
}

// ---- Completion ----

TEST(AMainCompletar, ElPrimerCodigoQueEmpiezaConLoEscritoQuedaConLaColaSeleccionada) {
    GranjaChica g;
    AMain p;
    mostrar(p);
    escribir("1");
    // The entries start with A10, 12, 1, so the first entry beginning with "1" is "12". The typed
    // "1" stays and the tail "2" is selected from position 1.
    EXPECT_EQ(caja(p)->text(), QStringLiteral("12"));
    EXPECT_EQ(caja(p)->selectionStart(), 1);
    EXPECT_EQ(caja(p)->selectedText(), QStringLiteral("2"));

    cerrarDropDown(p);
    borrarTodo();
    EXPECT_EQ(caja(p)->text(), QString());
    // The lowercase "a" matches A10, and the box takes the entry's own casing.
    escribir("a");  // completed letter for letter as the entry holds it
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A10"));
    EXPECT_EQ(caja(p)->selectionStart(), 1);
    EXPECT_EQ(caja(p)->selectedText(), QStringLiteral("10"));

    // The next character replaces the selected tail and completes again.
    escribir("1");
    // The typed "1" replaces the selected "10", giving "A1", which completes to A10 with only "0"
    // selected.
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A10"));
    EXPECT_EQ(caja(p)->selectedText(), QStringLiteral("0"));
    escribir("x");
    // "A1x" matches no entry, so it stays as typed with nothing selected.
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A1x"));
    EXPECT_TRUE(caja(p)->selectedText().isEmpty());
}

TEST(AMainCompletar, BorrarNoCompletaHastaLaSiguienteLetra) {
    GranjaChica g;
    AMain p;
    mostrar(p);
    escribir("1");
    ASSERT_EQ(caja(p)->text(), QStringLiteral("12"));
    // Backspace removes only the selected "2". Although "1" is still a prefix of 12, no completion
    // follows.
    teclear(Qt::Key_Backspace);
    EXPECT_EQ(caja(p)->text(), QStringLiteral("1"));
    EXPECT_TRUE(caja(p)->selectedText().isEmpty());
    teclear(Qt::Key_Backspace);
    EXPECT_EQ(caja(p)->text(), QString());
    escribir("a");
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A10"));
    // Delete removes the selected "10" and leaves "A" without completing it.
    teclear(Qt::Key_Delete);
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A"));
    escribir("1");
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A10"));
    EXPECT_EQ(caja(p)->selectedText(), QStringLiteral("0"));
}

TEST(AMainCompletar, SinCoincidenciaElTextoQuedaComoEsta) {
    GranjaChica g;
    AMain p;
    mostrar(p);
    // "9" starts no entry, so the box keeps the character with the cursor right after it.
    escribir("9");
    EXPECT_EQ(caja(p)->text(), QStringLiteral("9"));
    EXPECT_EQ(caja(p)->cursorPosition(), 1);
}

TEST(AMainCompletar, SirveParaCualquierComboConSuPropiaLista) {
    Granja g;
    AMain p;
    QComboBox otro;
    otro.setEditable(true);
    otro.addItems({QStringLiteral("Zeta"), QStringLiteral("zorro")});
    otro.lineEdit()->setText(QStringLiteral("zo"));
    // Only "zorro" starts with "zo", not "Zeta". The two typed characters are kept and the
    // remaining "rro" is selected.
    p.Autocompletar_Combo(otro);
    EXPECT_EQ(otro.lineEdit()->text(), QStringLiteral("zorro"));
    EXPECT_EQ(otro.lineEdit()->selectedText(), QStringLiteral("rro"));
}

TEST(AMainCompletar, EscribirAbreLaListaDesplegableYSeSigueEscribiendoEnLaCaja) {
    GranjaChica g;
    AMain p;
    mostrar(p);
    EXPECT_FALSE(p.comboLanv()->view()->isVisible());
    escribir("a");
    EXPECT_TRUE(p.comboLanv()->view()->isVisible());
    // The open list shows the entry the text was completed to.
    EXPECT_EQ(p.comboLanv()->view()->currentIndex().row(), 0);
    escribir("1");
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A10"));
    EXPECT_EQ(caja(p)->selectedText(), QStringLiteral("0"));
    EXPECT_TRUE(p.comboLanv()->view()->isVisible());

    // Enter closes it and searches for the text of the box, not for the
    // entry the list showed last.
    teclear(Qt::Key_Backspace);
    // The first Backspace removes the selected "0" and the second removes the "1", leaving "A".
    teclear(Qt::Key_Backspace);
    ASSERT_EQ(caja(p)->text(), QStringLiteral("A"));
    teclear(Qt::Key_Return);
    EXPECT_FALSE(p.comboLanv()->view()->isVisible());
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A"));
    // The search uses "A", and only A10 contains it.
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10"}));

    escribir("1");
    ASSERT_EQ(caja(p)->text(), QStringLiteral("A10"));
    // This clears the selected "0" so the "x" is appended to "A1" rather than replacing it.
    teclear(Qt::Key_Backspace);
    escribir("x");
    ASSERT_EQ(caja(p)->text(), QStringLiteral("A1x"));
    // The script is created only now, so it catches just the message this Enter raises.
    MensajesGuionados guion;
    teclear(Qt::Key_Return);
    EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("Debe seleccionar un código válido de animal")});
    EXPECT_EQ(caja(p)->text(), QStringLiteral("A1x"));
}

// ---- Searching ----

TEST(AMainBuscar, EnterListaLosCodigosQueContienenElTexto) {
    GranjaChica g;
    // Birth dates place 15 (May 2009) before 5 (April 2009), and 150, which has left as a pelt, in
    // 2007.
    granja::animal(QStringLiteral("5"), QStringLiteral("2009-04-01"));
    granja::animal(QStringLiteral("15"), QStringLiteral("2009-05-01"));
    granja::animal(QStringLiteral("150"), QStringLiteral("2007-01-01"), QStringLiteral("Piel"));
    AMain p;
    mostrar(p);
    const QStringList antes = entradas(p);
    caja(p)->setText(QStringLiteral("5"));
    teclear(Qt::Key_Return);
    // The search matches codes that contain the text, not just codes that start with it, and
    // includes animals that have left. Rows run newest birth first: 15, 5, 150.
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"15", "5", "150"}));
    EXPECT_EQ(p.total()->text(), QStringLiteral("3"));
    // Rows from a non-blank search carry two spaces in column 0, while rows from a blank search
    // carry an empty text (see the dead male below).
    EXPECT_EQ(columna(p, 0), (QStringList{"  ", "  ", "  "}));  // the search's row texts
    EXPECT_EQ(entradas(p), antes);                              // the drop-down list is not touched
}

TEST(AMainBuscar, SinCoincidenciaAvisaYDejaLaListaComoEstaba) {
    GranjaChica g;
    MensajesGuionados guion;
    AMain p;
    mostrar(p);
    // "zz" starts no entry, so the box holds exactly "zz" when Enter is pressed.
    escribir("zz");
    teclear(Qt::Key_Return);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("Debe seleccionar un código válido de animal"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Exclamacion);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atención"));
    // A failed search leaves the rows and the total as they were and hands the focus back to the
    // box.
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1"}));
    EXPECT_EQ(p.total()->text(), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), p.comboLanv());
}

TEST(AMainBuscar, BorrarLaBusquedaYPresionarEnterVuelveAListarTodo) {
    GranjaChica g;
    MensajesGuionados guion;
    AMain p;
    mostrar(p);
    escribir("12");
    teclear(Qt::Key_Return);
    // Containment again: 12, 112 and 120 all contain "12", ordered by birth date, newest first.
    ASSERT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"12", "112", "120"}));
    borrarTodo();
    EXPECT_EQ(caja(p)->text(), QString());
    teclear(Qt::Key_Return);
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1", "112", "120"}));
    EXPECT_EQ(p.total()->text(), QStringLiteral("5"));
    // A blank search raises no message, even though the one before it was filtered.
    EXPECT_TRUE(guion.vacio());
}

TEST(AMainBuscar, EnterEnBlancoListaTodosConLosQueSeFueron) {
    GranjaChica g;
    AMain p;
    mostrar(p);
    teclear(Qt::Key_Return);
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1", "112", "120"}));
    EXPECT_EQ(p.total()->text(), QStringLiteral("5"));
    // The dead male shows the cross, not the male sign.
    EXPECT_EQ(p.lista()->modelo()->fila(3).icono, iconosAnimales::kMuerto);
    EXPECT_EQ(p.lista()->modelo()->fila(3).textos[0], QString());
}

TEST(AMainBuscar, ElegirUnaEntradaBuscaPorContencionYCallaSiNoHayNada) {
    GranjaChica g;
    MensajesGuionados guion;
    AMain p;
    mostrar(p);
    // "1" completes to "12"; the entry after it in the drop-down is "1".
    escribir("1");  // "12", the list open on it
    ASSERT_TRUE(p.comboLanv()->view()->isVisible());
    teclear(Qt::Key_Down);  // to the next entry, "1"
    teclear(Qt::Key_Return);
    EXPECT_FALSE(p.comboLanv()->view()->isVisible());
    EXPECT_EQ(caja(p)->text(), QStringLiteral("1"));
    // All five codes contain "1", so picking that entry lists the whole register.
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1", "112", "120"}));

    // A10 is removed behind the screen's back, so a search for it finds nothing.
    Bd().ejecutar(QStringLiteral("DELETE FROM animales WHERE codigo = 'A10'"));
    const int a10 = p.comboLanv()->findText(QStringLiteral("A10"));
    p.comboLanv()->setCurrentIndex(a10);
    // The activated signal is emitted by hand after setting the current index, as a pick from the
    // list does. Unlike Enter, a pick that finds nothing raises no message and leaves the rows and
    // the total untouched.
    Q_EMIT p.comboLanv()->activated(a10);
    EXPECT_TRUE(guion.vacio());
    EXPECT_EQ(p.total()->text(), QStringLiteral("5"));
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1", "112", "120"}));
}

// ---- Sorting ----

TEST(AMainOrdenar, UnClicEnElEncabezadoOrdenaYElSiguienteInvierte) {
    Granja g;
    granja::animal(QStringLiteral("X"), QStringLiteral("2008-01-15"));
    granja::animal(QStringLiteral("Y"), QStringLiteral("2009-02-01"));
    granja::animal(QStringLiteral("Z"), QStringLiteral("2010-12-02"));
    AMain p;
    // Sized so every header section is wide enough for the clicks to land inside it.
    p.resize(1000, 600);
    p.show();
    QHeaderView* h = p.lista()->header();
    // Clicks 5 pixels into section c, at half the header's height.
    auto clic = [&](int c) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    };
    // The user's animal stays selected wherever a sort takes its row.
    const int filaY = p.lista()->modelo()->buscarTexto(listaAnimales::ColCodigo, QStringLiteral("Y"));
    // Clicks Y's cell so that Y becomes the selected animal before any sort.
    QTest::mouseClick(p.lista()->viewport(), Qt::LeftButton, {},
                      p.lista()->visualRect(p.lista()->modelo()->index(filaY, listaAnimales::ColCodigo)).center());
    auto elegido = [&] { return p.lista()->textoActual(listaAnimales::ColCodigo); };
    ASSERT_EQ(elegido(), QStringLiteral("Y"));
    clic(listaAnimales::ColNacimiento);  // dates sort as dates
    // Sorting as dates puts 15/01/2008 first; a text sort of the dd/mm/yyyy strings would put
    // 01/02/2009 first.
    EXPECT_EQ(columna(p, listaAnimales::ColNacimiento), (QStringList{"15/01/2008", "01/02/2009", "02/12/2010"}));
    EXPECT_EQ(elegido(), QStringLiteral("Y"));
    clic(listaAnimales::ColNacimiento);
    EXPECT_EQ(columna(p, listaAnimales::ColNacimiento), (QStringList{"02/12/2010", "01/02/2009", "15/01/2008"}));
    EXPECT_EQ(elegido(), QStringLiteral("Y"));
    clic(listaAnimales::ColCodigo);  // the order flips whichever column
    // The last sort was descending, so the first click on the code column sorts ascending.
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"X", "Y", "Z"}));
    EXPECT_EQ(elegido(), QStringLiteral("Y"));

    // A row the record adds afterwards goes to the end.
    granja::animal(QStringLiteral("A"), QStringLiteral("2011-01-01"));
    // The notice carries no old code, the new code and true. The row is appended after the sorted
    // rows, even though "A" would sort first.
    avisos::avisarGuardado({QString(), QStringLiteral("A"), true});
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"X", "Y", "Z", "A"}));
}

// ---- Deleting ----

TEST(AMainEliminar, ConUnaListaVaciaSoloAvisa) {
    Granja g;
    MensajesGuionados guion;
    AMain p;
    // Button 3 is Eliminar. Eliminar through the button and Modificar called directly each raise
    // the same message.
    p.boton(3)->trigger();
    p.Modificar();
    ASSERT_EQ(guion.mostrados().size(), 2u);
    for (const auto& m : guion.mostrados()) {
        EXPECT_EQ(m.texto, QStringLiteral("No hay animales cargados en la Base de Datos"));
        EXPECT_EQ(m.icono, Icono::Informacion);
        EXPECT_EQ(m.titulo, QStringLiteral("Atención..."));
    }
}

TEST(AMainEliminar, PreguntaConElCodigoYConNoNoCambiaNada) {
    GranjaChica g;
    // The scripted No answers the confirmation question.
    MensajesGuionados guion({Respuesta::No});
    AMain p;
    // Row 1 is animal 12.
    p.lista()->seleccionarFila(1);
    p.boton(3)->trigger();
    ASSERT_EQ(guion.mostrados().size(), 1u);
    // The code is appended after a \r inside the question text.
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE ANIMAL?\rCODIGO: 12"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(guion.ultimo().botones, mensajes::Botones::SiNo);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atención..."));
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1"}));
    EXPECT_TRUE(Bd().existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo='12'")));
}

TEST(AMainEliminar, ConSiSeVaElAnimalYSuFilaYLoDemasQuedaComoEstaba) {
    GranjaChica g;
    // 12 also gets a pelt record, to show that deleting the animal removes it as well.
    Bd().ejecutar(QStringLiteral("INSERT INTO pieles (codigo) VALUES ('12')"));
    MensajesGuionados guion({Respuesta::Si});
    AMain p;
    // Clicking a row sets Modulo::CodigoActual to that row's code.
    p.lista()->clicked(p.lista()->modelo()->index(0, 0));
    ASSERT_EQ(Modulo::CodigoActual, QStringLiteral("A10"));
    p.lista()->seleccionarFila(1);
    // Set to a marker so the last check shows the delete leaves this global alone.
    Modulo::CodigoActual = QStringLiteral("otro");
    p.boton(3)->trigger();
    EXPECT_EQ(guion.mostrados().size(), 1u);  // no message at the end
    EXPECT_FALSE(Bd().existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo='12'")));
    EXPECT_FALSE(Bd().existe(QStringLiteral("SELECT 1 FROM pieles WHERE codigo='12'")));
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "1"}));
    // The current row stays at index 1, which now holds animal 1.
    EXPECT_EQ(p.lista()->filaActual(), 1);
    EXPECT_EQ(p.total()->text(), QStringLiteral("2"));                // the rows shown
    // The drop-down entries are not rebuilt after a delete.
    EXPECT_TRUE(entradas(p).contains(QStringLiteral("12")));         // still offered
    EXPECT_EQ(Modulo::CodigoActual, QStringLiteral("otro"));
}

TEST(AMainEliminar, UnaFallaAvisaYNoQuitaNada) {
    GranjaChica g;
    Bd().ejecutar(QStringLiteral("INSERT INTO pieles (codigo) VALUES ('12')"));
    // The trigger aborts every delete on animales. The pelt row still survives, even though
    // nothing blocks deletes on pieles.
    Bd().ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON animales BEGIN SELECT RAISE(ABORT, 'x'); END"));
    MensajesGuionados guion({Respuesta::Si});
    AMain p;
    p.lista()->seleccionarFila(1);
    p.Eliminar();
    // Two messages: the question first, then the critical failure notice.
    ASSERT_EQ(guion.mostrados().size(), 2u);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("NO SE PUDO ELIMINAR EL ANIMAL\rCODIGO: 12"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1"}));
    EXPECT_TRUE(Bd().existe(QStringLiteral("SELECT 1 FROM pieles WHERE codigo='12'")));
}

// ---- Rows the animal record hands over ----

TEST(AMainRegistro, UnaModificacionQuitaLaFilaYAgregaLaNuevaAlFinal) {
    GranjaChica g;
    AMain p;
    p.lista()->seleccionarFila(0);
    // The code and sex are changed directly in the database, and the notice below reports the old
    // and new codes.
    Bd().ejecutar(QStringLiteral("UPDATE animales SET codigo='A11', sexo='Macho' WHERE codigo='A10'"));
    avisos::avisarGuardado({QStringLiteral("A10"), QStringLiteral("A11"), false});
    // The row with the old code is removed and the updated animal is appended at the end, not put
    // back in date order.
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"12", "1", "A11"}));
    EXPECT_EQ(p.lista()->modelo()->fila(2).icono, iconosAnimales::kMacho);
    EXPECT_EQ(p.lista()->modelo()->fila(2).textos[0], QString());  // the load's row text
    // The appended row becomes the selected one.
    EXPECT_EQ(p.lista()->textoActual(listaAnimales::ColCodigo), QStringLiteral("A11"));
    EXPECT_EQ(p.total()->text(), QStringLiteral("3"));

    // A new animal is added at the end even when it does not match the last search.
    mostrar(p);
    caja(p)->setText(QStringLiteral("12"));
    teclear(Qt::Key_Return);
    granja::animal(QStringLiteral("N"), QStringLiteral("2009-09-09"), QStringLiteral("Piel"));
    // N does not contain "12", yet the saved animal is still appended, and the total counts the
    // four rows shown.
    avisos::avisarGuardado({QString(), QStringLiteral("N"), true});
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"12", "112", "120", "N"}));
    EXPECT_EQ(p.total()->text(), QStringLiteral("4"));
}

TEST(AMainRegistro, LoGuardadoDesdeLasCriasOUnaJaulaNoTocaLaLista) {
    GranjaChica g;
    AMain p;
    granja::animal(QStringLiteral("L1"), QStringLiteral("2009-09-09"), QStringLiteral("Lactante"));
    // Each flag is set to -1 for a single notice and reset afterwards, so one call tests each flag
    // on its own.
    Modulo::AnewDesdeCrias = -1;
    avisos::avisarGuardado({QString(), QStringLiteral("L1"), true});
    Modulo::AnewDesdeCrias = 0;
    Modulo::AnewDesdeBopc = -1;
    avisos::avisarGuardado({QString(), QStringLiteral("L1"), true});
    Modulo::AnewDesdeBopc = 0;
    EXPECT_EQ(columna(p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1"}));
}

TEST(AMainRegistro, UnaPantallaCerradaDejaDeEscuchar) {
    GranjaChica g;
    // The next screen opens where the closed one lay: were the closed one
    // still listening, each saved animal would reach the new screen twice.
    alignas(AMain) unsigned char lugar[sizeof(AMain)];
    // Builds and destroys the first screen in place.
    std::destroy_at(std::construct_at(reinterpret_cast<AMain*>(lugar)));
    AMain* p = std::construct_at(reinterpret_cast<AMain*>(lugar));
    granja::animal(QStringLiteral("N"), QStringLiteral("2009-09-09"));
    avisos::avisarGuardado({QString(), QStringLiteral("N"), true});
    EXPECT_EQ(columna(*p, listaAnimales::ColCodigo), (QStringList{"A10", "12", "1", "N"}));
    // An object built with construct_at must be destroyed by hand; nothing else runs its
    // destructor.
    std::destroy_at(p);
}

// ---- Layout ----

TEST(AMainDisposicion, LaListaYLaFranjaSiguenElTamanoDeLaVentana) {
    Granja g;
    AMain p;
    p.show();
    // Resized after being shown; processEvents lets the new size reach the children before they
    // are measured.
    p.resize(900, 700);
    QCoreApplication::processEvents();
    const QSize exterior = p.frameGeometry().size();
    // The list and the strip are compared with the outer frame size, which includes the window
    // decorations.
    EXPECT_EQ(p.lista()->width(), exterior.width() - tw(500));
    EXPECT_EQ(p.lista()->height(), exterior.height() - tw(2100));
    EXPECT_EQ(p.findChild<QWidget*>(QStringLiteral("Picture1"))->width(), exterior.width() - tw(500));
    const QSize antes = p.lista()->size();
    // A window this small would leave negative sizes, so the list and its position stay as they
    // were.
    p.resize(20, 100);  // too small: the sizes stay
    QCoreApplication::processEvents();
    EXPECT_EQ(p.lista()->size(), antes);
    EXPECT_EQ(p.lista()->pos(), QPoint(tw(30), tw(1620)));
}
