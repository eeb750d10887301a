// The entry dialogs of a pelt, a natural death and a sale driven as a user
// drives them from their register: the lookup and its refusals, the
// pickers, the dollar figure, accepting, modifying and cancelling.

#include "AppTemporal.h"
#include "Granja.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EntradasSalida.h"
#include "departures/MuerteTipos.h"
#include "departures/RegistrosSalida.h"
#include "economy/PMain.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

using mensajes::Icono;

namespace {

// Captured once when the test binary loads; every date expectation below is relative to it.
const QDate kHoy = QDate::currentDate();
const QString kHoyCorto = kHoy.toString(QStringLiteral("dd/MM/yyyy"));
// Date text in stored form for kHoy shifted by desdeHoy days; for example, dia(-3) is three days
// back.
QString dia(int desdeHoy) { return valores::iso(kHoy.addDays(desdeHoy)); }

// The expected message when the looked-up female has a male assigned. SetUp pairs H1 with M9.
const QString kHembra =
    "ESTA HEMBRA POSEE UN MACHO ASIGNADO, POR FAVOR CIERRE LAS TRONERAS PARA CONTINUAR CON ESTA OPERACION";

// QApplication::focusWidget, which teclear and reescribir rely on, reports focus only inside the
// active window.
void mostrarActivo(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
}

// Clicks the toolbar widget for the button at posicion, as a user would, instead of triggering the
// action directly.
void pulsar(RegistroSalidas& r, int posicion) {
    QTest::mouseClick(r.toolbar()->widgetForAction(r.boton(posicion)), Qt::LeftButton);
}

void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Types into whatever has the focus, key by key.
void teclear(const QString& texto) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // Each character is sent as a key event carrying its text, so handlers that react per
    // keystroke (such as the dollar recalculation) run as they do for a user.
    for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, foco, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks into a box, empties it with the keyboard and types.
void reescribir(QWidget* caja, const QString& texto) {
    QTest::mouseClick(caja, Qt::LeftButton);
    QWidget* foco = QApplication::focusWidget();
    // If the click did not give the box focus, the typing would land elsewhere.
    ASSERT_EQ(foco, caja);
    // Clearing with Ctrl+A and Delete goes through the keyboard, so the box sees the same edits a
    // user would make.
    QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(foco, Qt::Key_Delete);
    teclear(texto);
}

void buscar(EntradaSalida& e, const QString& codigo) {
    // Command4 is the header's lookup button.
    reescribir(e.cabecera()->TxtCodigo(), codigo);
    clic(e.cabecera()->Command4());
}

void dobleClic(ListaIconos* l, int fila) {
    // Column 1 holds the name. The single click selects the row, then the double-click picks it.
    const QPoint centro = l->visualRect(l->modelo()->index(fila, 1)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centro);
}

// The picker opened next: its caption, then the row of that name picked.
void elegirEn(dialogos::DialogosGuionados& g, const QString& titulo, const QString& nombre) {
    // Registers a handler for the next dialog g opens; it runs while that modal dialog is up. An
    // ASSERT inside it ends only the lambda.
    g.alAbrir([titulo, nombre](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), titulo);
        ListaIconos* lista = d.findChild<ListaIconos*>();
        mostrarActivo(d);
        const int fila = lista->modelo()->buscarTexto(1, nombre);
        // buscarTexto gives a negative row when no column-1 text matches the name.
        ASSERT_GE(fila, 0) << nombre.toStdString();
        dobleClic(lista, fila);
    });
}

// The dollar rate is 3.85. A12 and I1 sit in battery B1, H1 has a male assigned, and P1 is already
// a pelt. Norte and Sur are clients, while Curtiembre is a plain supplier used for tanning.
// "Vejez" is the only death reason.
class Entradas : public ::testing::Test {
protected:
    AppTemporal app;
    dialogos::DialogosGuionados g;
    mensajes::MensajesGuionados guion;

    void SetUp() override {
        Modulo::ValorDolar = 3.85;
        granja::bateria("B1", 2, 5);
        granja::animal({.codigo = "A12", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
        granja::animal({.codigo = "I1", .sexo = "Indefinido", .bateria = "B1", .fila = 2, .columna = 3});
        granja::animal({.codigo = "H1"});
        granja::asignacion({.macho = "M9", .hembra = "H1"});
        granja::animal({.codigo = "P1", .estado = "Piel"});
        granja::proveedor({.nombre = "Norte", .cliente = true});
        granja::proveedor({.nombre = "Sur", .cliente = true});
        granja::proveedor({.nombre = "Curtiembre"});
        granja::motivoMuerte("Vejez");
    }

    // Opens the register's dialog with its toolbar button and acts on it.
    template <typename D>
    void enDialogo(RegistroSalidas& r, int boton, std::function<void(D&)> accion) {
        // The handler must be registered before the click, because the dialog opens modally on the
        // click and the action runs inside it. dynamic_cast throws if a dialog of another type
        // opens.
        g.alAbrir([accion](QDialog& d) {
            auto& e = dynamic_cast<D&>(d);
            mostrarActivo(e);
            accion(e);
        });
        pulsar(r, boton);
    }
};

TEST_F(Entradas, UnaPielNuevaSeBuscaSeLlenaYVaAlFinalDelRegistro) {
    PielMain r;
    mostrarActivo(r);
    enDialogo<PielNew>(r, 2, [&](PielNew& e) {
        // Button 2 opens the dialog for a new entry, with ModoPielNew at -1. The modify button (4)
        // is seen below with ModoVentasNew at 0.
        EXPECT_EQ(Modulo::ModoPielNew, -1);
        EXPECT_EQ(e.windowTitle(), "Piel...");
        EXPECT_FALSE(e.marco()->isEnabled());
        EXPECT_FALSE(e.botonAceptar()->isEnabled());
        EXPECT_EQ(e.botonAceptar()->objectName(), "Command3");
        EXPECT_EQ(e.Pfecha->date(), kHoy);
        EXPECT_EQ(e.FechaCurtido->date(), kHoy);
        for (QLineEdit* c : {static_cast<QLineEdit*>(e.Pp2), e.Pd2, e.Ccr, e.Ces, e.Ccu}) EXPECT_EQ(c->text(), "0");
        EXPECT_TRUE(e.Pd2->isReadOnly());
        EXPECT_TRUE(e.Cliente->isReadOnly());
        EXPECT_TRUE(e.CurtidoPor->isReadOnly());

        // The lowercase "a12" finds A12 with no message, and this lookup is what enables both the
        // frame and Aceptar.
        buscar(e, "a12");
        EXPECT_TRUE(guion.vacio());
        EXPECT_EQ(e.cabecera()->Sexo()->text(), "Macho");
        EXPECT_EQ(e.cabecera()->Columna()->text(), "Tronera");
        EXPECT_TRUE(e.marco()->isEnabled());
        EXPECT_TRUE(e.botonAceptar()->isEnabled());

        reescribir(e.TxtTag, "T5");
        reescribir(e.Pp2, "1500.5");
        // 1500.5 / 3.85 = 389.74..., shown with two decimals and a comma.
        EXPECT_EQ(e.Pd2->text(), "389,74");
        reescribir(e.Ccr, "2");
        EXPECT_EQ(e.Pp2->text(), "1500,5");  // the point became a comma when the box was left
        elegirEn(g, "Listado de Clientes...", "Norte");
        // Command1 opens the client picker. The global flags it sets stay at -1 until the supplier
        // picker behind Command5 returns them to 0.
        clic(e.Command1);
        EXPECT_EQ(Modulo::FormOrigen, "PielNew");
        EXPECT_EQ(Modulo::PielParaCliente, -1);
        EXPECT_EQ(Modulo::VerClientes, -1);
        elegirEn(g, "Listado de Proveedores...", "Curtiembre");
        clic(e.Command5);
        EXPECT_EQ(Modulo::PielParaCliente, 0);
        EXPECT_EQ(Modulo::VerClientes, 0);
        EXPECT_EQ(e.Cliente->text(), "Norte");
        EXPECT_EQ(e.CurtidoPor->text(), "Curtiembre");
        clic(e.botonAceptar());
        EXPECT_FALSE(e.isVisible());
        // IdCaja holds the id of the caja row written for this sale.
        EXPECT_EQ(e.IdCaja, granja::contar("SELECT max(id) FROM caja"));
    });
    // The dialogs in the order they opened: the entry dialog, then both pickers as PMain.
    EXPECT_EQ(g.abiertos(), (QStringList{"PielNew", "PMain", "PMain"}));
    EXPECT_TRUE(guion.vacio());
    ASSERT_EQ(r.lista()->modelo()->cantidad(), 1);
    const FilaLista& f = r.lista()->modelo()->fila(0);
    EXPECT_EQ(f.icono, "Macho");
    // The list and the pieles row keep the code as typed ("a12"). caja stores the price with a
    // point (1500.5), while pieles keeps the comma text.
    EXPECT_EQ(f.textos, (QStringList{"", "a12", kHoyCorto, "T5", "1500,5", "389,74", "2", "0", "0", "Norte", "",
                                     kHoyCorto, "Curtiembre"}));
    EXPECT_EQ(f.clave, "a12");
    EXPECT_EQ(granja::filas("SELECT * FROM pieles"),
              QStringList{"a12|" + dia(0) + "|T5|1500,5|389,74|2|0|0|Norte||1|Curtiembre|" + dia(0)});
    EXPECT_EQ(granja::filas("SELECT detalles, ingresos FROM caja"),
              QStringList{"Venta de Piel -> a12 Tag -> T5 Vendido a ->Norte|1500.5"});
    // Becoming a pelt also takes A12 out of its battery position (-1 everywhere).
    EXPECT_EQ(granja::filas("SELECT estado, bateria, fila, columna FROM animales WHERE codigo = 'A12'"),
              QStringList{"Piel|-1|-1|-1"});
}

TEST_F(Entradas, AceptarSoloConElCodigoQueLaUltimaBusquedaPermitio) {
    VentasMain r;
    mostrarActivo(r);
    enDialogo<VentasNew>(r, 2, [&](VentasNew& e) {
        EXPECT_EQ(e.windowTitle(), "...");
        // Aceptar stays enabled only while the code box holds the text the last successful lookup
        // accepted. Adding "X" disables it and the backspace restores it.
        buscar(e, "A12");
        EXPECT_TRUE(e.botonAceptar()->isEnabled());
        QTest::mouseClick(e.cabecera()->TxtCodigo(), Qt::LeftButton);
        teclear("X");
        EXPECT_FALSE(e.botonAceptar()->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_TRUE(e.botonAceptar()->isEnabled());

        // A female with a male assigned: the frame opens, accepting does not.
        buscar(e, "H1");
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, kHembra);
        EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
        EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
        EXPECT_TRUE(e.marco()->isEnabled());
        EXPECT_FALSE(e.botonAceptar()->isEnabled());

        // An animal already gone: the frame stays as the last lookup left it.
        buscar(e, "P1");
        EXPECT_EQ(guion.ultimo().texto,
                  "ESTE ANIMAL YA SE ENCUANTRA EN ESTADO\rPiel\rNO SE PUEDE AGREGAR AL ESTADO -Vendido-");
        EXPECT_TRUE(e.marco()->isEnabled());
        EXPECT_FALSE(e.botonAceptar()->isEnabled());
        buscar(e, "ZZ");
        buscar(e, "P1");
        EXPECT_FALSE(e.marco()->isEnabled());
        EXPECT_FALSE(e.botonAceptar()->isEnabled());

        buscar(e, "A12");
        buscar(e, "ZZ");
        EXPECT_EQ(guion.ultimo().texto, "NO SE ENCONTRO ANIMAL!");
        EXPECT_FALSE(e.marco()->isEnabled());
        EXPECT_FALSE(e.botonAceptar()->isEnabled());
        // A failed lookup does not clear the header.
        EXPECT_EQ(e.cabecera()->Sexo()->text(), "Macho");  // the header keeps the last animal
        clic(e.botonCancelar());
    });
    EXPECT_EQ(granja::contar("SELECT count(*) FROM ventas"), 0);
}

TEST_F(Entradas, UnPrecioIncorrectoOUnaFallaNoGuardanNada) {
    VentasMain r;
    mostrarActivo(r);
    const granja::Foto antes = granja::foto();
    enDialogo<VentasNew>(r, 2, [&](VentasNew& e) {
        buscar(e, "A12");
        // A non-numeric price shows the message, puts focus back on Pp2 and keeps the dialog open.
        reescribir(e.Pp2, "abc");
        clic(e.botonAceptar());
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().texto, "INGRESE UN PRECIO CORRECTO");
        EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
        EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
        EXPECT_EQ(QApplication::focusWidget(), e.Pp2);
        EXPECT_TRUE(e.isVisible());

        reescribir(e.Pp2, "100");
        // Makes the next INSERT into ventas fail, to check that the save reports the error and
        // leaves the dialog open.
        granja::fallaEn("ventas", "INSERT");
        clic(e.botonAceptar());
        granja::quitarFalla();
        EXPECT_TRUE(guion.ultimo().texto.startsWith("NO SE PUDO GUARDAR EL REGISTRO\r"));
        EXPECT_TRUE(e.isVisible());
        clic(e.botonCancelar());
    });
    // The database snapshot equals the one taken before, so neither the bad price nor the failed
    // insert left a change in any table.
    EXPECT_EQ(granja::foto(), antes);
    EXPECT_EQ(r.lista()->modelo()->cantidad(), 0);
}

TEST_F(Entradas, ModificarUnaVentaConservaLaCifraEnDolaresHastaQueCambiaElPrecio) {
    const qint64 id = granja::movimiento({.fecha = dia(0), .detalles = "venta", .ingresos = 1500, .movimiento = "ingreso"});
    Modulo::Bd().ejecutar("UPDATE animales SET estado = 'Vendido' WHERE codigo = 'A12'");
    granja::venta({.codigo = "A12", .fecha = dia(0), .pp = "1500", .pd = "400,00", .cliente = "Norte",
                   .observaciones = "primera", .idcaja = id});
    // A second sale with no caja movement (idcaja 0), which must come through untouched.
    granja::venta({.codigo = "I1", .fecha = dia(0), .pp = "1", .pd = "0", .observaciones = "", .idcaja = 0});
    VentasMain r;
    mostrarActivo(r);
    ASSERT_EQ(r.lista()->modelo()->cantidad(), 2);
    // Selects the first row (A12) so button 4 modifies it.
    r.lista()->setCurrentIndex(r.lista()->modelo()->index(0, 1));
    enDialogo<VentasNew>(r, 4, [&](VentasNew& e) {
        EXPECT_EQ(Modulo::ModoVentasNew, 0);
        EXPECT_FALSE(e.cabecera()->TxtCodigo()->isEnabled());
        EXPECT_EQ(e.cabecera()->TxtCodigo()->text(), "A12");
        EXPECT_EQ(e.cabecera()->Sexo()->text(), "Macho");
        EXPECT_EQ(e.Pp2->text(), "1500");
        // The stored "400,00" is shown, not 1500 / 3.85 = 389,61.
        EXPECT_EQ(e.Pd2->text(), "400,00");  // not the figure at today's rate
        EXPECT_EQ(e.Cliente->text(), "Norte");
        EXPECT_EQ(e.Observaciones->toPlainText(), "primera");
        EXPECT_TRUE(e.marco()->isEnabled());
        EXPECT_TRUE(e.botonAceptar()->isEnabled());
        reescribir(e.Pp2, "1925");
        // Changing the price recomputes the figure: 1925 / 3.85 = 500,00.
        EXPECT_EQ(e.Pd2->text(), "500,00");
        clic(e.botonAceptar());
    });
    EXPECT_TRUE(guion.vacio());
    // The same caja row (same id) is updated, with its amount and detalles rebuilt.
    EXPECT_EQ(granja::filas("SELECT id, ingresos, detalles FROM caja"),
              QStringList{QString("%1|1925|Venta de Animal -> A12 Vendido a ->Norte").arg(id)});
    EXPECT_EQ(granja::filas("SELECT codigo, pp, pd, idcaja FROM ventas ORDER BY rowid"),
              (QStringList{QString("A12|1925|500,00|%1").arg(id), "I1|1|0|0"}));
    ASSERT_EQ(r.lista()->modelo()->cantidad(), 2);
    // After the modification the A12 row is listed second.
    EXPECT_EQ(r.lista()->modelo()->fila(1).textos,
              (QStringList{"", "A12", kHoyCorto, "1925", "500,00", "Norte", "primera"}));
}

TEST_F(Entradas, UnaPielQueNoPuedeModificarseSeMuestraLlenaSinAceptar) {
    granja::piel({.codigo = "H1", .fecha = dia(0), .tag = "T7", .pp = "10", .pd = "1", .detalles = "x"});
    PielMain r;
    mostrarActivo(r);
    r.lista()->setCurrentIndex(r.lista()->modelo()->index(0, 1));
    enDialogo<PielNew>(r, 4, [&](PielNew& e) {
        // Opening an H1 pelt repeats the lookup, so the female-with-male message appears at once.
        // The fields are filled and Aceptar stays disabled.
        EXPECT_EQ(guion.textos(), QStringList{kHembra});
        EXPECT_EQ(e.TxtTag->text(), "T7");
        EXPECT_EQ(e.Pp2->text(), "10");
        EXPECT_EQ(e.Ccr->text(), "0");  // an empty stored value leaves the default
        EXPECT_FALSE(e.botonAceptar()->isEnabled());
        clic(e.botonCancelar());
    });
}

TEST_F(Entradas, UnaMuerteEligeSuCausaYBorraLasTareasQueVienen) {
    granja::tarea("I1", "manana", dia(1));
    // A task dated tomorrow and one dated yesterday. Accepting the death is expected to remove
    // only the future one.
    granja::tarea("I1", "ayer", dia(-1));
    MuerteMain r;
    mostrarActivo(r);
    enDialogo<MuerteNew>(r, 2, [&](MuerteNew& e) {
        EXPECT_EQ(e.windowTitle(), "Muerte Natural...");
        EXPECT_EQ(e.marco()->objectName(), "Frame1");
        EXPECT_EQ(e.botonAceptar()->objectName(), "Command1");
        EXPECT_TRUE(e.Tipo->isReadOnly());
        buscar(e, "I1");
        // I1's column 3 is shown as "3", whereas A12 at column 0 showed "Tronera".
        EXPECT_EQ(e.cabecera()->Columna()->text(), "3");
        g.alAbrir([](QDialog& d) {
            // The flag is -1 while the reason picker is open.
            EXPECT_EQ(Modulo::ElegirMotivoMuerte, -1);
            auto& t = dynamic_cast<MuerteTipos&>(d);
            mostrarActivo(t);
            dobleClic(t.lista(), 0);
        });
        clic(e.Command3);
        EXPECT_EQ(e.Tipo->text(), "Vejez");
        // Set directly rather than typed, to a date three days back.
        e.FDeceso->setDate(kHoy.addDays(-3));
        clic(e.botonAceptar());
    });
    EXPECT_EQ(g.abiertos(), (QStringList{"MuerteNew", "MuerteTipos"}));
    ASSERT_EQ(r.lista()->modelo()->cantidad(), 1);
    EXPECT_EQ(r.lista()->modelo()->fila(0).icono, "Indefinido");
    EXPECT_EQ(r.lista()->modelo()->fila(0).textos,
              (QStringList{"", "I1", kHoy.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")), "Vejez", ""}));
    // The death row stores the picked reason. The animal becomes "Muerte Natural" and leaves its
    // battery (-1).
    EXPECT_EQ(granja::filas("SELECT * FROM muertes"), QStringList{"I1|" + dia(-3) + "|Vejez|"});
    EXPECT_EQ(granja::filas("SELECT tarea FROM tareas"), QStringList{"ayer"});
    EXPECT_EQ(granja::filas("SELECT estado, bateria FROM animales WHERE codigo = 'I1'"),
              QStringList{"Muerte Natural|-1"});
}

// Choosing a client only fills the Cliente box; cancelling afterwards must leave every table as it
// was and the list empty.
TEST_F(Entradas, CancelarDespuesDeElegirUnClienteNoEscribeNada) {
    const granja::Foto antes = granja::foto();
    VentasMain r;
    mostrarActivo(r);
    enDialogo<VentasNew>(r, 2, [&](VentasNew& e) {
        buscar(e, "A12");
        elegirEn(g, "Listado de Clientes...", "Sur");
        clic(e.Command1);
        EXPECT_EQ(Modulo::FormOrigen, "VentasNew");
        EXPECT_EQ(Modulo::VentaParaCliente, -1);
        EXPECT_EQ(Modulo::VerClientes, -1);
        EXPECT_EQ(e.Cliente->text(), "Sur");
        clic(e.botonCancelar());
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(granja::foto(), antes);
    EXPECT_EQ(r.lista()->modelo()->cantidad(), 0);
}

}  // namespace
