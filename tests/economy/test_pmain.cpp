// The suppliers and clients list, its entry dialog and its use as a name
// picker, driven as the farmer drives them.

#include "AppTemporal.h"
#include "Economia.h"
#include "Granja.h"
#include "Teclas.h"

#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "economy/CrMain.h"
#include "economy/PMain.h"
#include "economy/PNew.h"
#include "economy/Proveedores.h"
#include "reports/frmReporte.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

using namespace economia;
using mensajes::Icono;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// Looks the button up by object name among all the widget's children, so a renamed button yields
// null and the click that uses it has no target.
QPushButton* botonDe(QWidget& w, const char* nombre) { return w.findChild<QPushButton*>(QString::fromLatin1(nombre)); }

// Each test gets a fresh AppTemporal and a scripted dialog runner; SetUp stores two suppliers and
// two clients before any list is opened.
class ListaPersonas : public ::testing::Test {
protected:
    AppTemporal app;
    dialogos::DialogosGuionados dialogos;
    // The object names of the dialogs opened so far, in opening order, as the scripted runner
    // recorded them.
    QStringList abiertos() const { return dialogos.abiertos(); }

    // Insertion order is what the lists show: the checks below expect Zeta before Curtiembre and
    // Peletería before Abrigos, stored order rather than alphabetical.
    void SetUp() override {
        granja::proveedor({.nombre = QStringLiteral("Zeta Forrajes"), .direccion = QStringLiteral("Ruta 5")});
        granja::proveedor({.nombre = QStringLiteral("Peletería Sur"), .cliente = true, .tel = QStringLiteral("4455")});
        granja::proveedor({.nombre = QStringLiteral("Curtiembre Norte"), .direccion = QStringLiteral("Calle 9")});
        granja::proveedor({.nombre = QStringLiteral("Abrigos Ana"), .cliente = true});
    }

    // Opens the list from the stock screen's toolbar; `accion` acts on it.
    void desdeElStock(const QString& boton, const std::function<void(PMain&)>& accion) {
        CrMain stock;
        // The handler is registered before the click because the click is what opens the list; the
        // cast assumes the next dialog to open is a PMain.
        dialogos.alAbrir([&](QDialog& d) { accion(dynamic_cast<PMain&>(d)); });
        clic(herramienta(stock, boton));
    }
    // The next dialog opened (the entry) meets `accion`.
    void luego(const std::function<void(QDialog&)>& accion) { dialogos.alAbrir(accion); }
};

// Opening from the stock shows one type only, and it clears a FormOrigen left over from an earlier
// pick.
TEST_F(ListaPersonas, DesdeElStockCadaListaMuestraSoloSuTipo) {
    Modulo::FormOrigen = QStringLiteral("PielNew");  // left by an earlier pick
    desdeElStock(QStringLiteral("Proveedores"), [](PMain& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Listado de Proveedores..."));
        EXPECT_EQ(p.label1()->text(), QStringLiteral("Buscar Proveedor"));
        EXPECT_EQ(p.condicion()->currentText(), QStringLiteral("Nombre"));
        // Column 1 holds the name and column 4 the address; only the two suppliers appear, in
        // stored order.
        EXPECT_EQ(columna(*p.lista(), 1), (QStringList{"Zeta Forrajes", "Curtiembre Norte"}));
        EXPECT_EQ(columna(*p.lista(), 4), (QStringList{"Ruta 5", "Calle 9"}));
        p.lista()->clicEncabezado(1);  // no sort on a header click
        EXPECT_EQ(columna(*p.lista(), 1), (QStringList{"Zeta Forrajes", "Curtiembre Norte"}));
    });
    // The suppliers button leaves VerClientes at 0 and FormOrigen empty, so a double click in this
    // list is not taken as a pick for the pelt.
    EXPECT_EQ(Modulo::VerClientes, 0);
    EXPECT_TRUE(Modulo::FormOrigen.isEmpty());
    desdeElStock(QStringLiteral("Clientes"), [](PMain& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Listado de Clientes..."));
        EXPECT_EQ(p.label1()->text(), QStringLiteral("Buscar Cliente"));
        EXPECT_EQ(columna(*p.lista(), 1), (QStringList{"Peletería Sur", "Abrigos Ana"}));
        EXPECT_EQ(columna(*p.lista(), 2), (QStringList{"4455", ""}));
    });
    // The clients button sets it to -1, the same value the picker tests below use for a clients
    // list.
    EXPECT_EQ(Modulo::VerClientes, -1);
    EXPECT_EQ(abiertos(), (QStringList{"PMain", "PMain"}));
}

TEST_F(ListaPersonas, EnterBuscaPorLaColumnaElegidaEntreLosDeSuTipo) {
    desdeElStock(QStringLiteral("Proveedores"), [](PMain& p) {
        activar(p);
        // "peleter" matches the start of Peletería Sur's name regardless of case, yet the
        // suppliers list finds nothing because that row is a client.
        teclear(p.text1(), QStringLiteral("peleter"));
        tecla(Qt::Key_Return);
        EXPECT_TRUE(columna(*p.lista(), 1).isEmpty());  // a client's name finds nothing here
        p.condicion()->setCurrentText(QStringLiteral("Direccion"));
        p.text1()->clear();
        // Under Direccion, "calle" matches "Calle 9" without regard to case, so only Curtiembre
        // Norte is listed.
        teclear(p.text1(), QStringLiteral("calle"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(columna(*p.lista(), 1), QStringList{"Curtiembre Norte"});
        EXPECT_EQ(p.text1()->text(), QStringLiteral("calle"));
        EXPECT_TRUE(p.isVisible());  // Enter searches, it closes nothing
    });
}

TEST_F(ListaPersonas, UnaFilaNuevaDeLaListaDeClientesEsUnClienteYVaAlFinal) {
    desdeElStock(QStringLiteral("Clientes"), [this](PMain& p) {
        activar(p);
        // Filtering to no rows first proves that the new row is shown because it was just added,
        // not because it matches the search.
        p.text1()->setText(QStringLiteral("zzz"));
        p.Buscar();
        ASSERT_EQ(p.lista()->modelo()->cantidad(), 0);
        luego([](QDialog& d) {
            auto& e = dynamic_cast<PNew&>(d);
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Nuevo..."));
            activar(e);
            teclear(e.Nombre, QStringLiteral("Pieles del Plata"));
            teclear(e.Celular, QStringLiteral("15-2233"));
            teclear(e.Detalles, QStringLiteral("paga a 30 dias"));
            clic(botonDe(e, "Command1"));
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        // Nuevo opens the entry dialog, which the handler registered by luego just above fills and
        // accepts.
        clic(herramienta(p, QStringLiteral("Nuevo")));
        // shown though it does not match the search
        EXPECT_EQ(p.lista()->modelo()->fila(0).textos,
                  (QStringList{"", "Pieles del Plata", "", "15-2233", "", "", "paga a 30 dias"}));
        // and pickable at once: it is the selected row
        EXPECT_EQ(p.lista()->textoActual(1), QStringLiteral("Pieles del Plata"));
    });
    // The row was stored as a client because it was added from the clients list: three clients
    // now, the new one last, and suppliers still two.
    const auto clientes = proveedores::deUnTipo(true);
    ASSERT_EQ(clientes.size(), 3u);
    EXPECT_EQ(clientes.back().nombre, QStringLiteral("Pieles del Plata"));
    EXPECT_EQ(clientes.back().observaciones, QStringLiteral("paga a 30 dias"));
    EXPECT_EQ(proveedores::deUnTipo(false).size(), 2u);
}

TEST_F(ListaPersonas, SinNadaEscritoSeGuardaUnaFilaVacia) {
    desdeElStock(QStringLiteral("Proveedores"), [this](PMain& p) {
        luego([](QDialog& d) { clic(botonDe(d, "Command1")); });
        clic(herramienta(p, QStringLiteral("Nuevo")));
        // The blank entry is appended after the stored suppliers with an empty name.
        EXPECT_EQ(columna(*p.lista(), 1), (QStringList{"Zeta Forrajes", "Curtiembre Norte", ""}));
    });
    // Each field left blank is stored as an empty string rather than NULL, since the query
    // compares every column with ''; escliente is 0 because the suppliers list added it.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM proveedores WHERE nombre = '' AND tel = '' AND "
                                            "celular = '' AND direccion = '' AND email = '' AND observaciones = '' "
                                            "AND escliente = 0")),
              1);
}

TEST_F(ListaPersonas, ModificarConservaElTipoYElIdYPasaLaFilaAlFinal) {
    desdeElStock(QStringLiteral("Clientes"), [this](PMain& p) {
        // The key of the first client row, Peletería Sur, is kept to show that the edit does not
        // change it.
        const qint64 id = p.lista()->modelo()->fila(0).clave.toLongLong();
        luego([](QDialog& d) {
            auto& e = dynamic_cast<PNew&>(d);
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Modificar..."));
            EXPECT_EQ(e.Nombre->text(), QStringLiteral("Peletería Sur"));
            EXPECT_EQ(e.Telefono->text(), QStringLiteral("4455"));
            e.Nombre->setText(QStringLiteral("Peletería del Sur"));
            e.Email->setText(QStringLiteral("ventas@sur.ar"));
            clic(botonDe(e, "Command1"));
        });
        clic(herramienta(p, QStringLiteral("Modificar")));
        // The edited row moves from first to last while its key stays the same.
        EXPECT_EQ(columna(*p.lista(), 1), (QStringList{"Abrigos Ana", "Peletería del Sur"}));
        EXPECT_EQ(p.lista()->modelo()->fila(1).clave.toLongLong(), id);
        const auto leido = proveedores::leer(id);
        ASSERT_TRUE(leido.has_value());
        EXPECT_TRUE(leido->escliente);
        EXPECT_EQ(leido->email, QStringLiteral("ventas@sur.ar"));
        // A field not touched in the dialog keeps its stored value, and the row stays a client.
        EXPECT_EQ(leido->tel, QStringLiteral("4455"));
    });
}

TEST_F(ListaPersonas, ListasVaciasAvisanConSuTexto) {
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM proveedores"));
    MensajesGuionados guion;
    // On each empty list, Modificar and Eliminar each show one message whose wording names the
    // list's type.
    for (const char* boton : {"Proveedores", "Clientes"})
        desdeElStock(QString::fromLatin1(boton), [](PMain& p) {
            clic(herramienta(p, QStringLiteral("Modificar")));
            clic(herramienta(p, QStringLiteral("Eliminar")));
        });
    EXPECT_EQ(guion.textos(), (QStringList{"NO HAY PROVEEDORES PARA MODIFICAR", "NO HAY PROVEEDORES PARA ELIMINAR",
                                           "NO HAY CLIENTES PARA MODIFICAR", "NO HAY CLIENTES PARA ELIMINAR"}));
    for (const auto& m : guion.mostrados()) {
        EXPECT_EQ(m.icono, Icono::Informacion);
        EXPECT_EQ(m.titulo, QStringLiteral("Atencion..."));
    }
    // Only the two lists open; neither button opens the entry dialog when there is no row.
    EXPECT_EQ(abiertos(), (QStringList{"PMain", "PMain"}));  // no entry dialog
}

TEST_F(ListaPersonas, EliminarPreguntaPorElTipoYDejaLosInsumos) {
    const qint64 zeta = proveedores::deUnTipo(false).front().id;
    granja::insumo({.detalles = QStringLiteral("Heno"), .prove = zeta});
    // Scripted answers are used in order: No to the first delete prompt, Yes to the second.
    MensajesGuionados guion({Respuesta::No, Respuesta::Si});
    desdeElStock(QStringLiteral("Proveedores"), [](PMain& p) {
        clic(herramienta(p, QStringLiteral("Eliminar")));
        // After the No both suppliers remain listed.
        EXPECT_EQ(p.lista()->modelo()->cantidad(), 2);
        clic(herramienta(p, QStringLiteral("Eliminar")));
        EXPECT_EQ(columna(*p.lista(), 1), QStringList{"Curtiembre Norte"});
    });
    ASSERT_FALSE(guion.vacio());
    // The question and the name of the row being deleted, here the first supplier, are joined by a
    // carriage return.
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE PROVEEDOR?\rZeta Forrajes"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
    EXPECT_FALSE(proveedores::leer(zeta).has_value());
    // The supply that named Zeta stays in criadero with its Prove id; deleting the supplier does
    // not delete it.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM criadero WHERE Prove = ?"), {zeta}), 1);

    // On the clients list the same button words the question for a client and names the first
    // client.
    desdeElStock(QStringLiteral("Clientes"), [](PMain& p) { clic(herramienta(p, QStringLiteral("Eliminar"))); });
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE CLIENTE?\rPeletería Sur"));
}

TEST_F(ListaPersonas, ImprimirPreparaLasFilasMostradasConLaClaveDeSuTipo) {
    struct Impreso {
        QString clave;
        std::vector<QStringList> filas;
    };
    std::vector<Impreso> impresos;
    auto imprimir = [&](PMain& p) {
        // At the moment the report window opens, this records the report key and the rows staged
        // under paramProveedores.
        luego([&](QDialog&) { impresos.push_back({Modulo::ClaveReporte, filasDe(QStringLiteral("paramProveedores"))}); });
        clic(herramienta(p, QStringLiteral("Imprimir")));
    };
    desdeElStock(QStringLiteral("Proveedores"), [&](PMain& p) {
        p.condicion()->setCurrentText(QStringLiteral("Direccion"));
        p.text1()->setText(QStringLiteral("ruta"));
        // Searching "ruta" by address narrows the suppliers to Zeta Forrajes before printing.
        p.Buscar();
        imprimir(p);
    });
    desdeElStock(QStringLiteral("Clientes"), [&](PMain& p) {
        imprimir(p);
        p.text1()->setText(QStringLiteral("nadie"));
        p.Buscar();
        imprimir(p);
    });
    ASSERT_EQ(impresos.size(), 3u);
    // Suppliers print under key pmain and clients under pmain2; each print holds only the rows
    // shown, with the name first, the telephone second and the address fourth.
    EXPECT_EQ(impresos[0].clave, QStringLiteral("pmain"));
    ASSERT_EQ(impresos[0].filas.size(), 1u);
    EXPECT_EQ(impresos[0].filas[0], (QStringList{"Zeta Forrajes", "", "", "Ruta 5", "", ""}));
    EXPECT_EQ(impresos[1].clave, QStringLiteral("pmain2"));
    ASSERT_EQ(impresos[1].filas.size(), 2u);
    EXPECT_EQ(impresos[1].filas[0], (QStringList{"Peletería Sur", "4455", "", "", "", ""}));
    // A search that finds no one still prints, with no rows; three report windows open in all.
    EXPECT_TRUE(impresos[2].filas.empty());
    EXPECT_EQ(abiertos().count(QStringLiteral("frmReporte")), 3);
}

// A stand-in for the pelt dialog: the name and boxes the picker writes into.
struct DialogoPiel : QDialog {
    QLineEdit* Cliente = new QLineEdit(this);
    QLineEdit* CurtidoPor = new QLineEdit(this);
    DialogoPiel() {
        setObjectName(QStringLiteral("PielNew"));
        Cliente->setObjectName(QStringLiteral("Cliente"));
        CurtidoPor->setObjectName(QStringLiteral("CurtidoPor"));
        // Read-only, so any text that appears in these boxes was put there by the picker and not
        // typed.
        Cliente->setReadOnly(true);
        CurtidoPor->setReadOnly(true);
    }
};

// Double-clicks the row of that name in the next list that opens.
void elegir(dialogos::DialogosGuionados& g, const QString& nombre) {
    // The name is captured by value because the handler runs later, when the list opens, after
    // elegir has returned.
    g.alAbrir([nombre](QDialog& d) {
        auto& p = dynamic_cast<PMain&>(d);
        activar(p);
        // The row is found by name in column 1; if it is missing the assertion ends only this
        // handler.
        const int fila = columna(*p.lista(), 1).indexOf(nombre);
        ASSERT_GE(fila, 0) << nombre.toStdString();
        dobleClic(*p.lista(), fila);
        EXPECT_EQ(d.result(), QDialog::Accepted);  // the pick closes the list
    });
}

TEST_F(ListaPersonas, ElSelectorLlenaElClienteYElCurtidorDeLaPielYUnaListaSimpleNoDevuelveNada) {
    DialogoPiel piel;
    // With FormOrigen PielNew, VerClientes -1 and PielParaCliente -1 send the picked name to
    // Cliente; with both at 0 it goes to CurtidoPor instead.
    Modulo::VerClientes = -1;
    Modulo::FormOrigen = QStringLiteral("PielNew");
    Modulo::PielParaCliente = -1;
    elegir(dialogos, QStringLiteral("Abrigos Ana"));
    PMain::Mostrar(&piel, QStringLiteral("Listado de Clientes..."));
    EXPECT_EQ(piel.Cliente->text(), QStringLiteral("Abrigos Ana"));

    Modulo::VerClientes = 0;
    Modulo::PielParaCliente = 0;
    elegir(dialogos, QStringLiteral("Curtiembre Norte"));
    PMain::Mostrar(&piel, QStringLiteral("Listado de Proveedores..."));
    EXPECT_EQ(piel.CurtidoPor->text(), QStringLiteral("Curtiembre Norte"));
    // The second pick writes only CurtidoPor, leaving the client chosen before.
    EXPECT_EQ(piel.Cliente->text(), QStringLiteral("Abrigos Ana"));

    // A plain list opened from the stock after that pick: a double-click
    // closes it and writes nowhere.
    piel.show();
    elegir(dialogos, QStringLiteral("Peletería Sur"));
    CrMain stock;
    // Opening from the stock empties FormOrigen, as the first test shows, so this double click
    // only closes the list.
    clic(herramienta(stock, QStringLiteral("Clientes")));
    EXPECT_EQ(piel.Cliente->text(), QStringLiteral("Abrigos Ana"));
    EXPECT_EQ(piel.CurtidoPor->text(), QStringLiteral("Curtiembre Norte"));
}

// The picker opened from the pelt by keys: the arrows reach the row and
// Enter on it chooses it, as a double click does.
TEST_F(ListaPersonas, EnterEnUnaFilaDelSelectorLaElige) {
    DialogoPiel piel;
    Modulo::VerClientes = 0;
    Modulo::FormOrigen = QStringLiteral("PielNew");
    Modulo::PielParaCliente = 0;
    dialogos.alAbrir([](QDialog& d) {
        auto& p = dynamic_cast<PMain&>(d);
        activar(p);
        const int fila = columna(*p.lista(), 1).indexOf(QStringLiteral("Curtiembre Norte"));
        ASSERT_GE(fila, 0);
        p.lista()->setFocus();
        // Selection starts at row 0 and Down is pressed fila times: Curtiembre Norte is the second
        // supplier, so fila is 1 and one Down reaches it.
        p.lista()->seleccionarFila(0);
        for (int i = 0; i < fila; ++i) teclas::teclear(Qt::Key_Down);
        teclas::teclear(Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // With VerClientes at 0 the list holds suppliers, and PielParaCliente 0 sends the choice to
    // CurtidoPor.
    PMain::Mostrar(&piel, QStringLiteral("Elegir Curtido por"));
    EXPECT_EQ(piel.CurtidoPor->text(), QStringLiteral("Curtiembre Norte"));
}

TEST_F(ListaPersonas, LaVentaRecibeSuClienteYSinFilaElegidaNoPasaNada) {
    QDialog venta;
    venta.setObjectName(QStringLiteral("VentasNew"));
    auto* cliente = new QLineEdit(&venta);
    cliente->setObjectName(QStringLiteral("Cliente"));
    Modulo::VerClientes = -1;
    Modulo::FormOrigen = QStringLiteral("VentasNew");
    // With FormOrigen VentasNew, VentaParaCliente -1 sends the picked name to the sale's Cliente
    // box.
    Modulo::VentaParaCliente = -1;
    elegir(dialogos, QStringLiteral("Peletería Sur"));
    PMain::Mostrar(&venta, QStringLiteral("Listado de Clientes..."));
    EXPECT_EQ(cliente->text(), QStringLiteral("Peletería Sur"));

    // The table is emptied so that the second list opens with no rows to pick.
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM proveedores"));
    dialogos.alAbrir([](QDialog& d) {
        auto& p = dynamic_cast<PMain&>(d);
        activar(p);
        // A double click on an empty viewport and a direct Agrega call both choose nothing: the
        // list stays open and its result stays Rejected.
        QTest::mouseDClick(p.lista()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        p.Agrega();
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        clic(botonDe(p, "Aceptar"));  // closes, hands nothing back
        EXPECT_FALSE(p.isVisible());
    });
    PMain::Mostrar(&venta, QStringLiteral("Listado de Clientes..."));
    // The name picked earlier is not overwritten by the list that returned nothing.
    EXPECT_EQ(cliente->text(), QStringLiteral("Peletería Sur"));
}

}  // namespace
