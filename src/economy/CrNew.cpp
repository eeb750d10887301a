/*
 * Builds the modal supply entry dialog and saves what it holds. The constructor lays out the boxes
 * and then calls Form_Load. Form_Load fills the supplier and unit lists and, in modify mode
 * (Modulo::ModoCrNew not -1), loads the supply whose key the stock list has selected.
 * Command1_Click runs insumos::controlar on the boxes, writes an Insumo through insumos::guardar
 * and puts the saved row into the stock list before accepting, while Command2_Click only rejects.
 * codigoModificado_ carries the loaded key from Form_Load to the save.
 */
#include "economy/CrNew.h"

#include "common/DialogoFijo.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "economy/CrMain.h"
#include "economy/IconosEconomia.h"
#include "economy/Pantallas.h"
#include "economy/Proveedores.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Gives a new box its accessible label, object name and place, and returns it with its own type so
// the caller can keep configuring it.
template <typename Caja>
Caja* caja(Caja* c, const char* nombre, const QString& rotulo, const QRect& lugar) {
    nombrar(c, rotulo);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(lugar);
    return c;
}

// The name box takes no more than its limit, typed or pasted.
void limitar(QPlainTextEdit* caja, int largo) {
    // Setting the cut text fires textChanged again, but that pass finds the text within the limit
    // and returns, so there is no loop. Example with a limit of 250: pasting up to 260 characters
    // with the cursor at 260 keeps the first 250 and puts the cursor at 250; a cursor at 10 stays
    // at 10.
    QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, largo] {
        const QString t = caja->toPlainText();
        if (t.size() <= largo) return;
        QTextCursor c = caja->textCursor();
        const int posicion = qMin(c.position(), largo);
        caja->setPlainText(t.left(largo));
        c = caja->textCursor();
        c.setPosition(posicion);
        caja->setTextCursor(c);
    });
}

}  // namespace

CrNew::CrNew(CrMain& stock, QWidget* padre) : QDialog(padre), stock_(stock) {
    prepararDialogoFijo(*this, "CrNew", QStringLiteral("Nuevo Insumo"), 5415, 4995);
    setWindowIcon(iconosEconomia::deStock(iconosEconomia::Herramienta::Nuevo));

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(rectTw(120, 60, 5175, 3945));
    auto* general = pantallas::etiqueta(QStringLiteral("General:"), marco, 120, 120);
    auto* linea = new QFrame(marco);
    linea->setObjectName(QStringLiteral("Line1"));
    linea->setFrameShape(QFrame::HLine);
    linea->setGeometry(tw(120), general->geometry().bottom() + 2, tw(4935), 3);

    const QString rNombre = QStringLiteral("Nombre Detalles"), rProveedor = QStringLiteral("Proveedor:"),
                  rCant = QStringLiteral("Cantidad:"), rCantMin = QStringLiteral("Cant Min:"),
                  rPrecio = QStringLiteral("Precio:");
    auto* lNombre = pantallas::etiqueta(rNombre, marco, 240, 480);
    Nombre = caja(new QPlainTextEdit(marco), "Nombre", rNombre, rectTw(240, 720, 4695, 915));
    Nombre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Nombre->setTabChangesFocus(true);
    // The name is held to kLargoNombre characters on every change, not only when saved.
    limitar(Nombre, kLargoNombre);
    cajaDeNombre(Nombre);

    auto* lProveedor = pantallas::etiqueta(rProveedor, marco, 240, 1800);
    Proveedor = caja(new QComboBox(marco), "Proveedor", rProveedor, rectTw(240, 2040, 4695, 315));

    auto* lCant = pantallas::etiqueta(rCant, marco, 240, 2595);
    Cant = caja(new QLineEdit(marco), "Cant", rCant, rectTw(1320, 2550, 1215, 315));
    auto* lCantMin = pantallas::etiqueta(rCantMin, marco, 240, 3060);
    CantMin = caja(new QLineEdit(marco), "CantMin", rCantMin, rectTw(1320, 3015, 1215, 315));
    Umedidas = caja(new QComboBox(marco), "Umedidas", QStringLiteral("Unidad de medida"), rectTw(2640, 3015, 1575, 315));
    // The units are added in insumos::unidades order, so index 0, which Form_Load selects, is
    // "Unidades".
    Umedidas->addItems(insumos::unidades());
    auto* lPrecio = pantallas::etiqueta(rPrecio, marco, 240, 3525);
    Precio = caja(new CajaImporte(marco), "Precio", rPrecio, rectTw(1320, 3480, 1215, 315));

    elegirTodoAlEntrar(Cant);
    elegirTodoAlEntrar(CantMin);

    lNombre->setBuddy(Nombre);
    lProveedor->setBuddy(Proveedor);
    lCant->setBuddy(Cant);
    lCantMin->setBuddy(CantMin);
    lPrecio->setBuddy(Precio);

    pantallas::botonesGuardarCerrar(*this, 2280, 4200, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // Form_Load runs last because it fills and reads boxes that must already exist.
    Form_Load();
}

void CrNew::Form_Load() {
    Umedidas->setCurrentIndex(0);
    Proveedor->clear();
    for (const auto& o : proveedores::paraInsumo()) Proveedor->addItem(o.nombre, o.id);
    // A new supply starts on the first supplier offered. With no suppliers nothing is selected,
    // and the check on saving asks for one.
    Proveedor->setCurrentIndex(Proveedor->count() > 0 ? 0 : -1);

    // The opener sets Modulo::ModoCrNew before building the dialog; -1 means a new supply and
    // keeps the boxes empty.
    if (Modulo::ModoCrNew == -1) {
        setWindowTitle(QStringLiteral("Nuevo Insumo"));
        return;
    }
    setWindowTitle(QStringLiteral("Modificar Insumo"));
    setAccessibleName(windowTitle());
    // The key comes from the stock list's selected row. Without a valid key the dialog stays empty
    // and codigoModificado_ keeps -1.
    const QVariant clave = stock_.lista()->claveActual();
    if (!clave.isValid()) return;
    codigoModificado_ = clave.toLongLong();
    // A supply deleted meanwhile opens empty; saving it then fails.
    const auto leido = insumos::leer(codigoModificado_);
    if (!leido) return;
    Nombre->setPlainText(leido->detalles);
    // A supply whose supplier is gone selects none: the check asks for one.
    Proveedor->setCurrentIndex(leido->prove ? Proveedor->findData(*leido->prove) : -1);
    Cant->setText(leido->cantidad);
    CantMin->setText(leido->cantmin);
    // A stored unit that is not among the offered ones leaves the unit list on its first entry.
    if (const int u = Umedidas->findText(leido->umedida); u >= 0) Umedidas->setCurrentIndex(u);
    Precio->setText(leido->precio);
}

void CrNew::enfocar(insumos::Campo campo) {
    switch (campo) {
    case insumos::Campo::Nombre: Nombre->setFocus(); break;
    case insumos::Campo::Proveedor: Proveedor->setFocus(); break;
    case insumos::Campo::Cant: Cant->setFocus(); break;
    case insumos::Campo::CantMin: CantMin->setFocus(); break;
    case insumos::Campo::Ninguno: break;
    }
}

void CrNew::Command1_Click() {
    const QString nombre = Nombre->toPlainText();
    // The supplier is checked by its shown name, so an empty selection (index -1) gives an empty
    // name and the check rejects it.
    if (const auto r = insumos::controlar({nombre, Proveedor->currentText(), Cant->text(), CantMin->text(),
                                           Precio->text()})) {
        mensajes::mostrar(r->texto, r->icono, mensajes::Botones::Aceptar, r->titulo, this);
        // The rejected field gets focus. The price rejection names Ninguno, which leaves focus
        // where it is.
        enfocar(r->foco);
        return;
    }
    insumos::Insumo i;
    // In modify mode the loaded code is kept so guardar rewrites that row; otherwise codigo stays
    // 0 and guardar adds a row.
    if (Modulo::ModoCrNew != -1) i.codigo = codigoModificado_;
    i.detalles = nombre;
    i.prove = Proveedor->currentData().toLongLong();
    i.cantidad = Cant->text();
    i.cantmin = CantMin->text();
    i.umedida = Umedidas->currentText();
    // The price is stored as two-decimal text of the number that controlar has already accepted.
    i.precio = valores::precioConDosDecimales(Precio->text()).value_or(QString());
    try {
        // The returned code replaces the one sent, so a new supply's engine-given code reaches the
        // list row below.
        i.codigo = insumos::guardar(i);
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR EL INSUMO"), e, QStringLiteral("Atencion..."), this);
        return;
    }
    // The second argument tells the list whether this is modify mode, where the selected row is
    // replaced, or new mode, where the row is appended. The supplier column shows the chosen
    // supplier's name.
    pantallas::ponerAlFinal(*stock_.lista(), Modulo::ModoCrNew != -1,
                            {iconosEconomia::kInsumo,
                             insumos::textosDeLista({i.codigo, i.detalles, i.cantidad, i.cantmin, i.umedida, i.precio,
                                                     Proveedor->currentText()}),
                             i.codigo});
    accept();
}

void CrNew::Command2_Click() { reject(); }
