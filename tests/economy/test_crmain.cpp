// The supplies stock screen and its entry dialog, driven as the farmer
// drives them: the bar button, the toolbar, the boxes, the messages.

#include "AppTemporal.h"
#include "Economia.h"
#include "Granja.h"
#include "Pegados.h"

#include "app/MDIMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "economy/CrMain.h"
#include "economy/CrNew.h"
#include "economy/Insumos.h"
#include "economy/PMain.h"
#include "economy/PNew.h"
#include "reports/frmReporte.h"
#include "data/Valores.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

using namespace economia;
using mensajes::Icono;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// Toolbar captions that pulsar finds by text; the entry dialog's window title is also checked
// against kNuevo and kModificar.
const QString kNuevo = QStringLiteral("Nuevo Insumo");
const QString kEliminar = QStringLiteral("Eliminar Insumo");
const QString kModificar = QStringLiteral("Modificar Insumo");

// findChild searches every descendant of w by object name and returns null when no child has that
// name.
QPushButton* botonDe(QWidget& w, const char* nombre) { return w.findChild<QPushButton*>(QString::fromLatin1(nombre)); }

// The stock screen open on a farm with two suppliers and a client.
class PantallaStock : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the other fixture members and destroyed after
    // them.
    AppTemporal app;
    // Ids of the two non-client suppliers, set in SetUp; insumos3 stores them as each row's prove,
    // and later tests compare stored prove values against alfa.
    qint64 zeta = 0, alfa = 0;
    // Seeds three rows in proveedores: two suppliers and one client. "Aaa Cliente" would sort
    // first, so a dialog that offers only alfa and Zeta shows that clients are left out, not just
    // ranked last.
    void SetUp() override {
        zeta = granja::proveedor({.nombre = QStringLiteral("Zeta Forrajes")});
        alfa = granja::proveedor({.nombre = QStringLiteral("alfa Sanidad")});
        granja::proveedor({.nombre = QStringLiteral("Aaa Cliente"), .cliente = true});
    }
    // Inserts Viruta, Alimento and Sal in that order. Viruta and Sal share zeta, so a search for
    // "zeta" keeps two rows. Prices use a decimal comma and no minimum is given, which the print
    // test expects to come out as "0".
    void insumos3() {
        granja::insumo({.detalles = QStringLiteral("Viruta"), .prove = zeta, .cantidad = QStringLiteral("3"),
                        .precio = QStringLiteral("7,00")});
        granja::insumo({.detalles = QStringLiteral("Alimento"), .prove = alfa, .cantidad = QStringLiteral("40"),
                        .precio = QStringLiteral("12,50")});
        granja::insumo({.detalles = QStringLiteral("Sal"), .prove = zeta, .cantidad = QStringLiteral("1"),
                        .precio = QStringLiteral("2,00")});
    }
    // Presses a toolbar button; the dialog it opens, if any, meets `accion`.
    void pulsar(CrMain& s, const QString& boton, std::function<void(QDialog&)> accion = {}) {
        // The script is local, so its hooks cover only the dialogs opened by this one click.
        dialogos::DialogosGuionados guion;
        // The hook is installed only when an action was given, because calling an empty
        // std::function throws bad_function_call.
        if (accion) guion.alAbrir([&](QDialog& d) { accion(d); });
        clic(herramienta(s, boton));
        // Each call overwrites the list of opened dialog class names, so a test checks it right
        // after the pulsar it is about.
        abiertos = guion.abiertos();
    }
    QStringList abiertos;
};

TEST_F(PantallaStock, ElBotonCriaderoDeLaBarraAbreLaPantallaYOtroBotonLaCierra) {
    MDIMain m;
    m.Mostrar();
    ASSERT_TRUE(m.Command5->isEnabled());
    // Command5 opens the stock screen. It is held in a QPointer so that its deletion can be seen
    // later.
    clic(m.Command5);
    QPointer<QWidget> stock = m.PantallaAbierta();
    ASSERT_TRUE(qobject_cast<CrMain*>(stock.data()));
    EXPECT_EQ(stock->windowTitle(), QStringLiteral("Criadero"));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(stock->parentWidget())->isMaximized());
    // Command6 closes the screen with a deferred delete. Posted and DeferredDelete events are
    // flushed before the QPointer is expected to be null.
    clic(m.Command6);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(stock);
}

TEST_F(PantallaStock, LaBarraDeHerramientasPorPosicion) {
    CrMain s;
    // Ten entries counted from 1. Empty strings mark the separators at positions 1, 5 and 9.
    const QStringList esperadas = {"", kNuevo, kEliminar, kModificar, "", "Imprimir Lista", "Proveedores", "Clientes",
                                   "", "Caja"};
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(s.boton(i));
        EXPECT_EQ(s.boton(i)->isSeparator(), esperadas[i - 1].isEmpty());
        if (!s.boton(i)->isSeparator()) {
            EXPECT_EQ(s.boton(i)->text(), esperadas[i - 1]);
        }
    }
    dialogos::DialogosGuionados guion;
    // The Caja button opens a dialog whose class is CajaMain.
    clic(herramienta(s, QStringLiteral("Caja")));
    EXPECT_EQ(guion.abiertos(), QStringList{"CajaMain"});
}

TEST_F(PantallaStock, EnterEnLaBusquedaFiltraYUnClicEnElEncabezadoOrdenaUnaVez) {
    insumos3();
    CrMain s;
    activar(s);
    // Before any search, rows appear in insertion order. Column 1 holds the detail and column 6
    // the supplier name.
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Viruta", "Alimento", "Sal"}));
    EXPECT_EQ(columna(*s.lista(), 6), (QStringList{"Zeta Forrajes", "alfa Sanidad", "Zeta Forrajes"}));
    // Lowercase "zeta" keeps the rows whose supplier is "Zeta Forrajes", so the match ignores
    // case. Return in the box applies the search just as the search button does.
    teclear(s.txtValor(), QStringLiteral("zeta"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Viruta", "Sal"}));
    EXPECT_EQ(s.txtValor()->text(), QStringLiteral("zeta"));  // the text stays

    s.txtValor()->clear();
    // Command1 is the search button. With an empty box, all three rows come back.
    clic(botonDe(s, "Command1"));
    EXPECT_EQ(columna(*s.lista(), 1).size(), 3);
    // The first header click sorts ascending and the second reverses it, so each click sorts
    // exactly once.
    s.lista()->clicEncabezado(1);
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Alimento", "Sal", "Viruta"}));
    s.lista()->clicEncabezado(1);
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Viruta", "Sal", "Alimento"}));
}

TEST_F(PantallaStock, LaBusquedaYLaListaSiguenAlAnchoYAlAltoDeLaVentana) {
    CrMain s;
    s.show();
    s.resize(900, 600);
    auto* barra = s.findChild<QWidget*>(QStringLiteral("Frame1"));
    const QSize exterior = s.frameGeometry().size();
    // Width and height follow frameGeometry, the outer frame, less fixed margins. They do not
    // follow the client area.
    EXPECT_EQ(s.lista()->width(), exterior.width() - tw(500));
    EXPECT_EQ(barra->width(), exterior.width() - tw(500));
    EXPECT_EQ(s.lista()->height(), exterior.height() - tw(2300));
    // The list must start below the search bar, never overlapping it.
    EXPECT_GT(s.lista()->y(), barra->geometry().bottom());
}

// One validation case: the text typed into each box, whether a supplier exists, and the message,
// icon, title and focused widget expected after pressing Command1. An empty string means the box
// is not touched.
struct CasoControl {
    const char* descripcion;
    bool hayProveedores;
    const char* nombre;
    const char* cant;
    const char* cantMin;
    const char* precio;
    QString mensaje;
    Icono icono;
    const char* titulo;
    const char* foco;
};

TEST_F(PantallaStock, LasComprobacionesDelInsumoEnSuOrden) {
    const char* dato = "Error en ingreso de dato";
    const QString precioMalo = "INGRESE UN PRECIO CORRECTO";
    // Cases follow the order of the checks: name, supplier, quantity, minimum, then price. The
    // second case shows that a bad price is not reported while the name is missing. Price errors
    // differ from the rest: they use an information icon, the title "Atencion..." and focus on
    // Command1. The "1.2.3" case adds a hint line after a carriage return.
    const std::vector<CasoControl> casos = {
        {"todo vacío", true, "", "", "", "", "INGRESE EL NOMBRE DEL INSUMO", Icono::Exclamacion, dato, "Nombre"},
        {"sin nombre y con un precio malo: el precio va al final", true, "", "1", "1", "x",
         "INGRESE EL NOMBRE DEL INSUMO", Icono::Exclamacion, dato, "Nombre"},
        {"sin ningún proveedor", false, "Sal fina", "1", "1", "1", "SELECCIONE UN PROVEEDOR PARA EL INMSUMO Sal fina",
         Icono::Exclamacion, dato, "Proveedor"},
        {"cantidad vacía", true, "Sal", "", "1", "1", "INGRESE EN NUMEROS LA CANTIDAD PARA EL INSUMO Sal",
         Icono::Exclamacion, dato, "Cant"},
        {"cantidad con letras", true, "Sal", "12abc", "1", "1", "INGRESE EN NUMEROS LA CANTIDAD PARA EL INSUMO Sal",
         Icono::Exclamacion, dato, "Cant"},
        {"mínima que no es un número", true, "Sal", "1,5", "uno", "1",
         "INGRESE EN NUMEROS LA CANTIDAD MINIMA PARA EL INSUMO Sal", Icono::Exclamacion, dato, "CantMin"},
        {"precio vacío", true, "Sal", "1", "1", "", precioMalo, Icono::Informacion, "Atencion...", "Command1"},
        {"precio con dos comas", true, "Sal", "1", "1", "1.2.3",
         "INGRESE UN PRECIO CORRECTO\rLOS MONTOS SE ESCRIBEN SIN SEPARADOR DE MILES (POR EJEMPLO 1234,56)", Icono::Informacion, "Atencion...",
         "Command1"},
    };
    for (const CasoControl& c : casos) {
        SCOPED_TRACE(c.descripcion);
        // Non-client suppliers are deleted before each case. The client row stays, so the
        // no-supplier case also shows that a client does not count as a supplier.
        Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM proveedores WHERE escliente = 0"));
        if (c.hayProveedores) granja::proveedor({.nombre = QStringLiteral("Zeta Forrajes")});
        CrMain s;
        MensajesGuionados guion;
        pulsar(s, kNuevo, [&](QDialog& d) {
            auto& e = dynamic_cast<CrNew&>(d);
            activar(e);
            // *c.nombre is false for an empty C string, so empty fields are skipped rather than
            // typed.
            if (*c.nombre) teclear(e.nombre(), QString::fromUtf8(c.nombre));
            if (*c.cant) teclear(e.cant(), QString::fromUtf8(c.cant));
            if (*c.cantMin) teclear(e.cantMin(), QString::fromUtf8(c.cantMin));
            if (*c.precio) teclear(e.precio(), QString::fromUtf8(c.precio));
            clic(botonDe(e, "Command1"));
            // Exactly one message appears, so the first failing check stops the others.
            ASSERT_EQ(guion.mostrados().size(), 1u);
            EXPECT_EQ(guion.ultimo().texto, c.mensaje);
            EXPECT_EQ(guion.ultimo().icono, c.icono);
            EXPECT_EQ(guion.ultimo().titulo, QString::fromUtf8(c.titulo));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
            // A failed check leaves the dialog visible and not accepted.
            EXPECT_EQ(d.result(), QDialog::Rejected);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(abiertos, QStringList{"CrNew"});
        // Nothing is written, and the screen's list stays empty.
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM criadero")), 0);
        EXPECT_EQ(s.lista()->modelo()->cantidad(), 0);
    }
}

TEST_F(PantallaStock, UnInsumoNuevoOfreceSoloProveedoresYGuardaElPrecioConDosDecimales) {
    insumos3();
    CrMain s;
    // The list is sorted by detail, yet the new row is still expected last.
    s.lista()->clicEncabezado(1);  // sorted: a new row still goes last
    MensajesGuionados guion;
    pulsar(s, kNuevo, [&](QDialog& d) {
        auto& e = dynamic_cast<CrNew&>(d);
        EXPECT_EQ(e.windowTitle(), kNuevo);
        QStringList ofrecidos;
        for (int i = 0; i < e.proveedor()->count(); ++i) ofrecidos << e.proveedor()->itemText(i);
        // Only suppliers are offered, sorted without regard to case ("alfa" before "Zeta"). The
        // first one is preselected.
        EXPECT_EQ(ofrecidos, (QStringList{"alfa Sanidad", "Zeta Forrajes"}));
        EXPECT_EQ(e.proveedor()->currentText(), QStringLiteral("alfa Sanidad"));
        EXPECT_EQ(e.umedidas()->currentText(), QStringLiteral("Unidades"));
        activar(e);
        // 260 characters are typed, but the name box keeps only 250.
        teclear(e.nombre(), QString(260, QLatin1Char('n')));
        EXPECT_EQ(e.nombre()->toPlainText().size(), 250);
        e.nombre()->clear();
        teclear(e.nombre(), QStringLiteral("Vitaminas"));
        teclear(e.cant(), QStringLiteral("2.5"));
        teclear(e.cantMin(), QStringLiteral("1"));
        e.umedidas()->setCurrentText(QStringLiteral("Litros"));
        teclear(e.precio(), QStringLiteral("2.675"));
        // Leaving the price box turns its point into a comma. The quantity box keeps its point.
        tecla(Qt::Key_Tab);  // leaving the price box: its point becomes a comma
        EXPECT_EQ(e.precio()->text(), QStringLiteral("2,675"));
        EXPECT_EQ(e.cant()->text(), QStringLiteral("2.5"));
        clic(botonDe(e, "Command1"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(guion.vacio());
    const auto filas = insumos::listar();
    ASSERT_EQ(filas.size(), 4u);
    // The price 2,675 is stored rounded to two decimals as 2,68. The first list text is empty.
    EXPECT_EQ(insumos::textosDeLista(filas.back()),
              (QStringList{"", "Vitaminas", "2.5", "1", "Litros", "2,68", "alfa Sanidad"}));
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Alimento", "Sal", "Viruta", "Vitaminas"}));
    // The new list row's key is the stored codigo, and its texts equal those built from the stored
    // record.
    EXPECT_EQ(s.lista()->modelo()->fila(3).clave.toLongLong(), filas.back().codigo);
    EXPECT_EQ(s.lista()->modelo()->fila(3).textos, insumos::textosDeLista(filas.back()));
}

TEST_F(PantallaStock, ModificarYGuardarEnseguidaConservaTodoYPasaLaFilaAlFinal) {
    insumos3();
    granja::insumo({.detalles = QStringLiteral("Heno"), .prove = alfa, .cantidad = QStringLiteral("1.5"),
                    .cantmin = QStringLiteral("2"), .umedida = QStringLiteral("Fardos"),
                    .precio = QStringLiteral("12,50")});
    CrMain s;
    // Heno's texts are captured before any edit. They are compared after it has been saved
    // unchanged.
    s.lista()->seleccionarFila(3);
    const QStringList antes = s.lista()->modelo()->fila(3).textos;
    s.lista()->seleccionarFila(1);
    pulsar(s, kModificar, [&](QDialog& d) {
        auto& e = dynamic_cast<CrNew&>(d);
        EXPECT_EQ(e.windowTitle(), kModificar);
        EXPECT_EQ(e.nombre()->toPlainText(), QStringLiteral("Alimento"));
        // Command2 closes without saving, so the order stays as inserted.
        clic(botonDe(e, "Command2"));  // closing stores nothing
    });
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Viruta", "Alimento", "Sal", "Heno"}));

    s.lista()->seleccionarFila(3);
    pulsar(s, kModificar, [&](QDialog& d) {
        auto& e = dynamic_cast<CrNew&>(d);
        // The dialog shows Heno's stored unit and supplier, not the defaults.
        EXPECT_EQ(e.umedidas()->currentText(), QStringLiteral("Fardos"));
        EXPECT_EQ(e.proveedor()->currentText(), QStringLiteral("alfa Sanidad"));
        clic(botonDe(e, "Command1"));
    });
    s.lista()->seleccionarFila(0);
    pulsar(s, kModificar, [&](QDialog& d) { clic(botonDe(dynamic_cast<CrNew&>(d), "Command1")); });
    // A saved row moves to the end. Heno was already last; Viruta, saved after it, now follows it.
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Alimento", "Sal", "Heno", "Viruta"}));
    EXPECT_EQ(s.lista()->modelo()->fila(2).textos, antes);
    // Modifying updates rows in place, so the count stays 4.
    EXPECT_EQ(insumos::listar().size(), 4u);
}

// A name copied from a sheet's cell, pasted into the name box (a box of
// several lines) by its keys or its menu, is stored and listed without the
// line break and the blanks at its ends.
TEST_F(PantallaStock, UnNombrePegadoConSuSaltoSeGuardaSinEl) {
    insumos3();
    CrMain s;
    // Runs twice, once by keys and once by menu, each time editing row 0. The first run renames
    // Viruta, which then moves last; the second run renames Alimento.
    for (pegados::Camino camino : {pegados::Camino::Teclas, pegados::Camino::MenuContextual}) {
        SCOPED_TRACE(pegados::nombre(camino));
        s.lista()->seleccionarFila(0);
        pulsar(s, kModificar, [&](QDialog& d) {
            auto& e = dynamic_cast<CrNew&>(d);
            e.show();
            // The dialog must be shown and active for the real mouse click to focus the name box.
            QApplication::setActiveWindow(&e);
            QTest::mouseClick(e.nombre()->viewport(), Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), e.nombre());
            // Ctrl+A selects the whole name so the paste replaces it.
            teclas::teclear(Qt::Key_A, Qt::ControlModifier);
            pegados::pegar(camino, QStringLiteral("Maiz partido\r\n"));
            EXPECT_EQ(e.nombre()->toPlainText(), QStringLiteral("Maiz partido"));
            clic(botonDe(e, "Command1"));
        });
        // The saved row moves to the end of the list.
        EXPECT_EQ(s.lista()->modelo()->texto(s.lista()->modelo()->cantidad() - 1, 1), QStringLiteral("Maiz partido"));
    }
    // Ordering by codigo shows that both renamed rows kept their codes, and Sal is untouched.
    EXPECT_EQ(granja::filas(QStringLiteral("SELECT detalles FROM criadero ORDER BY codigo")),
              (QStringList{"Maiz partido", "Maiz partido", "Sal"}));
}

TEST_F(PantallaStock, UnInsumoCuyoProveedorSeBorroSeMuestraSeModificaYSeElimina) {
    insumos3();
    // Deleting zeta leaves Viruta and Sal without a supplier, and their supplier column shows
    // empty.
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM proveedores WHERE id = ?"), {zeta});
    CrMain s;
    EXPECT_EQ(columna(*s.lista(), 6), (QStringList{"", "alfa Sanidad", ""}));
    MensajesGuionados guion;
    pulsar(s, kModificar, [&](QDialog& d) {
        auto& e = dynamic_cast<CrNew&>(d);
        // The dialog opens on row 0 (Viruta) and does not fill in a supplier.
        EXPECT_EQ(e.proveedor()->currentIndex(), -1);  // never the first supplier silently
        activar(e);
        clic(botonDe(e, "Command1"));
        // Saving with no supplier shows the supplier message and moves focus to the supplier box.
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("SELECCIONE UN PROVEEDOR PARA EL INMSUMO Viruta"));
        EXPECT_EQ(QApplication::focusWidget(), e.proveedor());
        // Index 0 is alfa Sanidad, the first supplier in sorted order.
        e.proveedor()->setCurrentIndex(0);
        clic(botonDe(e, "Command1"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // The modified Viruta moves last with alfa. Sal still has no supplier.
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Alimento", "Sal", "Viruta"}));
    EXPECT_EQ(columna(*s.lista(), 6), (QStringList{"alfa Sanidad", "", "alfa Sanidad"}));
    EXPECT_EQ(insumos::leer(s.lista()->modelo()->fila(2).clave.toLongLong())->prove, alfa);

    s.lista()->seleccionarFila(1);
    // The Yes answer is queued before the question is asked. A row without a supplier can still be
    // deleted.
    guion.responder(Respuesta::Si);
    pulsar(s, kEliminar);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE INSUMO?\rSal"));
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Alimento", "Viruta"}));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM criadero")), 2);
}

TEST_F(PantallaStock, EliminarPreguntaYSoloElSiBorra) {
    insumos3();
    CrMain s;
    s.lista()->seleccionarFila(1);
    // Answers are used in order: the first deletion is refused with No, and the second confirmed
    // with Yes.
    MensajesGuionados guion({Respuesta::No, Respuesta::Si});
    pulsar(s, kEliminar);
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE INSUMO?\rAlimento"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(guion.ultimo().botones, mensajes::Botones::SiNo);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
    EXPECT_EQ(columna(*s.lista(), 1).size(), 3);
    pulsar(s, kEliminar);
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Viruta", "Sal"}));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM criadero WHERE detalles = 'Alimento'")), 0);
    // Deleting a stock row leaves all three suppliers in place.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM proveedores")), 3);
}

TEST_F(PantallaStock, SinFilasAvisaYSinFilaElegidaNoPasaNada) {
    CrMain s;
    MensajesGuionados guion;
    // With no rows, each button shows its own notice and opens no dialog.
    pulsar(s, kModificar);
    pulsar(s, kEliminar);
    EXPECT_EQ(guion.textos(), (QStringList{"NO HAY INSUMOS CARGADOS PARA MODIFICAR", "NO HAY INSUMOS CARGADOS PARA ELIMINAR"}));
    for (const auto& m : guion.mostrados()) {
        EXPECT_EQ(m.icono, Icono::Informacion);
        EXPECT_EQ(m.titulo, QStringLiteral("Atencion..."));
    }
    EXPECT_TRUE(abiertos.isEmpty());

    insumos3();
    CrMain conFilas;
    // With rows but no current index, Modificar opens nothing and Eliminar adds no message, so the
    // count stays 2.
    conFilas.lista()->setCurrentIndex(QModelIndex());
    pulsar(conFilas, kModificar);
    EXPECT_TRUE(abiertos.isEmpty());
    pulsar(conFilas, kEliminar);
    EXPECT_EQ(guion.mostrados().size(), 2u);
    EXPECT_EQ(conFilas.lista()->modelo()->cantidad(), 3);
}

TEST_F(PantallaStock, UnaEscrituraFallidaAvisaYDejaElDialogoYLaLista) {
    insumos3();
    // The trigger aborts every UPDATE on criadero, making the modify save fail.
    Modulo::Bd().ejecutar(QStringLiteral(
        "CREATE TRIGGER sin_cambios BEFORE UPDATE ON criadero BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    CrMain s;
    MensajesGuionados guion;
    pulsar(s, kModificar, [&](QDialog& d) {
        auto& e = dynamic_cast<CrNew&>(d);
        e.nombre()->setPlainText(QStringLiteral("Viruta fina"));
        clic(botonDe(e, "Command1"));
        ASSERT_EQ(guion.mostrados().size(), 1u);
        // The fixed text is followed by a carriage return. The dialog stays open with the typed
        // name kept.
        EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("NO SE PUDO GUARDAR EL INSUMO\r")));
        EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(e.nombre()->toPlainText(), QStringLiteral("Viruta fina"));
    });
    // Neither the list nor the stored row changed.
    EXPECT_EQ(columna(*s.lista(), 1), (QStringList{"Viruta", "Alimento", "Sal"}));
    EXPECT_EQ(insumos::listar().front().detalles, QStringLiteral("Viruta"));
}

// What the report host found staged when it opened.
struct Impreso {
    // Report key set in Modulo when the report opened.
    QString clave;
    // Rows staged in paramCriadero, one QStringList per row.
    std::vector<QStringList> filas;
    QString texto;
};

// Everything is read inside the open hook, so the staged state is what the report saw when it
// opened. The function also checks that only frmReporte opened and that no message was shown.
Impreso imprimir(CrMain& s) {
    Impreso r;
    MensajesGuionados mensajes;
    dialogos::DialogosGuionados guion;
    guion.alAbrir([&](QDialog& d) {
        r.clave = Modulo::ClaveReporte;
        r.filas = filasDe(QStringLiteral("paramCriadero"));
        r.texto = dynamic_cast<frmReporte&>(d).reporte().texto();
    });
    clic(herramienta(s, QStringLiteral("Imprimir Lista")));
    EXPECT_EQ(guion.abiertos(), QStringList{"frmReporte"});
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QStringLiteral(" / ")).toStdString();
    return r;
}

TEST_F(PantallaStock, ImprimirPreparaExactamenteLasFilasMostradas) {
    insumos3();
    CrMain s;
    s.txtValor()->setText(QStringLiteral("zeta"));
    // Command1_Click applies the filter typed into the box directly.
    s.Command1_Click();
    const Impreso r = imprimir(s);
    EXPECT_EQ(r.clave, QStringLiteral("crmain"));
    ASSERT_EQ(r.filas.size(), 2u);
    // Staged rows have six columns and no key column; an unset minimum comes out as "0".
    EXPECT_EQ(r.filas[0], (QStringList{"Viruta", "3", "0", "Unidades", "7,00", "Zeta Forrajes"}));
    EXPECT_EQ(r.filas[1][0], QStringLiteral("Sal"));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("Listado de Insumos")));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("Zeta Forrajes")));
    EXPECT_FALSE(r.texto.contains(QStringLiteral("Alimento")));
    EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QStringLiteral("Db.mdb")));

    s.txtValor()->setText(QStringLiteral("nada de esto"));
    s.Command1_Click();
    // A filter that matches nothing still opens the report, with no staged rows.
    EXPECT_TRUE(imprimir(s).filas.empty());  // an empty list empties the table and still shows the report
}

}  // namespace

namespace {

TEST_F(PantallaStock, UnProveedorRenombradoDesdeLaBarraSeVeEnLaProximaBusqueda) {
    insumos3();
    CrMain s;
    dialogos::DialogosGuionados guion;
    // The outer hook handles PMain and installs an inner hook for PNew before clicking Modificar,
    // so the nested entry dialog is scripted too.
    guion.alAbrir([&](QDialog& d) {
        auto& lista = dynamic_cast<PMain&>(d);
        guion.alAbrir([](QDialog& e) {
            auto& entrada = dynamic_cast<PNew&>(e);
            entrada.Nombre->setText(QStringLiteral("Zeta Forrajes SA"));
            clic(botonDe(entrada, "Command1"));
        });
        lista.lista()->seleccionarFila(0);
        clic(herramienta(lista, QStringLiteral("Modificar")));
    });
    clic(herramienta(s, QStringLiteral("Proveedores")));
    EXPECT_EQ(guion.abiertos(), (QStringList{"PMain", "PNew"}));
    // The rename is not visible until the search runs again.
    EXPECT_EQ(columna(*s.lista(), 6), (QStringList{"Zeta Forrajes", "alfa Sanidad", "Zeta Forrajes"}));
    // Rerunning the search reloads the supplier names.
    s.Command1_Click();
    EXPECT_EQ(columna(*s.lista(), 6), (QStringList{"Zeta Forrajes SA", "alfa Sanidad", "Zeta Forrajes SA"}));
}

}  // namespace
