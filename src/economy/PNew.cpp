/*
 * Builds the modal entry dialog for a supplier or client and saves it. The constructor lays out
 * six labelled rows and calls Form_Load. In modify mode (Modulo::ModoPNew not -1), Form_Load takes
 * the key of the list window's selected row into idModificado_ and loads that row into the boxes.
 * Command1_Click collects the boxes into a proveedores::Proveedor, saves it and patches the list
 * before accepting.
 */
#include "economy/PNew.h"

#include "common/DialogoFijo.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "economy/IconosEconomia.h"
#include "economy/Pantallas.h"
#include "economy/PMain.h"
#include "economy/Proveedores.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A box with its label to its left, one line of the dialog.
template <typename Caja>
Caja* renglon(QDialog* d, Caja* caja, const char* nombre, const QString& rotulo, int arriba, int alto = 315) {
    // The label sits 30 units below its box's top and ends before x 1380, where the box begins.
    // setBuddy lets the label's mnemonic focus the box.
    auto* l = new QLabel(rotulo, d);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(rectTw(180, arriba + 30, 1155, 285));
    caja->setParent(d);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setAccessibleName(rotulo);
    caja->setGeometry(rectTw(1380, arriba, 4935, alto));
    l->setBuddy(caja);
    return caja;
}

}  // namespace

PNew::PNew(PMain& lista, QWidget* padre) : QDialog(padre), lista_(lista) {
    prepararDialogoFijo(*this, "PNew", QStringLiteral("Nuevo..."), 6540, 4680);
    Nombre = renglon(this, new QLineEdit, "Nombre", QStringLiteral("Nombre:"), 180);
    cajaDeNombre(Nombre);
    Telefono = renglon(this, new QLineEdit, "Telefono", QStringLiteral("Telefono:"), 600);
    Celular = renglon(this, new QLineEdit, "Celular", QStringLiteral("Celular:"), 1020);
    Direccion = renglon(this, new QLineEdit, "Direccion", QStringLiteral("Direccion:"), 1440);
    Email = renglon(this, new QLineEdit, "Email", QStringLiteral("Email:"), 1860);
    Detalles = renglon(this, new QPlainTextEdit, "Detalles", QStringLiteral("Detalles:"), 2280, 1155);
    Detalles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Detalles->setTabChangesFocus(true);

    pantallas::botonesGuardarCerrar(*this, 3300, 3900, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // Form_Load comes after every box exists, since it fills them.
    Form_Load();
}

void PNew::Form_Load() {
    // In new mode the boxes stay empty and the title stays "Nuevo...".
    if (Modulo::ModoPNew == -1) return;
    setWindowTitle(QStringLiteral("Modificar..."));
    setAccessibleName(windowTitle());
    const QVariant clave = lista_.lista()->claveActual();
    if (!clave.isValid()) return;
    idModificado_ = clave.toLongLong();
    // A row deleted meanwhile opens empty; saving it then fails.
    const auto p = proveedores::leer(idModificado_);
    if (!p) return;
    Nombre->setText(p->nombre);
    Telefono->setText(p->tel);
    Direccion->setText(p->direccion);
    Detalles->setPlainText(p->observaciones);
    Email->setText(p->email);
    Celular->setText(p->celular);
}

void PNew::Command1_Click() {
    proveedores::Proveedor p;
    // An id of 0 makes guardar add a row; in modify mode the loaded id makes it rewrite that row.
    p.id = Modulo::ModoPNew == -1 ? 0 : idModificado_;
    p.nombre = Nombre->text();
    p.tel = Telefono->text();
    p.direccion = Direccion->text();
    p.observaciones = Detalles->toPlainText();
    // The kind the list shows, read as the list reads it.
    p.escliente = Modulo::VerClientes != 0;
    p.email = Email->text();
    p.celular = Celular->text();
    try {
        // The returned id becomes the list row's key, which a new row needs.
        p.id = proveedores::guardar(p);
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR"), e, QStringLiteral("Atencion..."), this);
        return;
    }
    // The modify flag decides between replacing the selected row and appending a new one.
    pantallas::ponerAlFinal(*lista_.lista(), Modulo::ModoPNew != -1,
                            {iconosEconomia::kPersona, proveedores::textosDeLista(p), p.id});
    accept();
}

void PNew::Command2_Click() { reject(); }
