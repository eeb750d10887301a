/*
 * Runs the suppliers or clients list window. The constructor builds the toolbar, the list and the
 * search row, then cargar fills the list with the kind chosen by Modulo::VerClientes, which each
 * handler reads again through clientes(). Toolbar clicks route by button position to the entry
 * dialog, to deletion or to printing, and the entry dialog writes its rows back into this list
 * itself. Agrega is the picker path: the chosen row's name goes into a box found by window and box
 * name, and then the window closes accepted.
 */
#include "economy/PMain.h"

#include "common/DialogoFijo.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "economy/Pantallas.h"
#include "economy/IconosEconomia.h"
#include "economy/PNew.h"
#include "economy/Proveedores.h"
#include "reports/Impresion.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

const QString kAtencion = QStringLiteral("Atencion...");

// Each row carries the person icon key, its texts in column order and the row's id as key, which
// PNew and Eliminar later read back.
std::vector<FilaLista> filasDeLista(const std::vector<proveedores::Proveedor>& filas) {
    std::vector<FilaLista> r;
    r.reserve(filas.size());
    for (const auto& p : filas) r.push_back({iconosEconomia::kPersona, proveedores::textosDeLista(p), p.id});
    return r;
}

void informar(const QString& texto, QWidget* padre) {
    mensajes::mostrar(texto, mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, padre);
}

// The box that receives a picked name: on the opener (the nearest window of
// that name above the list), else on any open window of that name.
QLineEdit* cajaDestino(const proveedores::Destino& d, const QWidget* desde) {
    // The opener's chain is searched first so that, with two windows of the same name open, the
    // one that opened the list gets the name. A match on the chain returns its box, or null,
    // without trying other windows.
    for (const QWidget* w = desde; w; w = w->parentWidget())
        if (w->objectName() == d.formulario) return w->findChild<QLineEdit*>(d.caja);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == d.formulario)
            if (auto* c = w->findChild<QLineEdit*>(d.caja)) return c;
    return nullptr;
}

}  // namespace

PMain::PMain(QWidget* padre) : QDialog(padre) {
    // The icons are registered before the list loads, since its rows name the kPersona icon.
    iconosEconomia::registrar();
    prepararDialogoFijo(*this, "PMain", QString(), 10800, 6525);
    const bool deClientes = clientes();

    using iconosEconomia::Herramienta;
    auto icono = [deClientes](Herramienta h) { return iconosEconomia::dePersonas(h, deClientes); };
    // There are six positions and buttons only at 2, 3, 4 and 6; Toolbar1_ButtonClick receives
    // these position numbers.
    Toolbar1 = pantallas::barra(this, 6,
                            {{2, QStringLiteral("Nuevo"), icono(Herramienta::Nuevo)},
                             {3, QStringLiteral("Eliminar"), icono(Herramienta::Eliminar)},
                             {4, QStringLiteral("Modificar"), icono(Herramienta::Modificar)},
                             {6, QStringLiteral("Imprimir"), icono(Herramienta::Imprimir)}},
                            [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);
    Toolbar1->setGeometry(0, 0, width(), tw(1080));

    Lista = nombrar(new ListaIconos(this), QString());
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->fijarColumnas(proveedores::encabezados(),
                         {tw(500), tw(2200), tw(1300), tw(1300), tw(2200), tw(1800), tw(1300)});
    Lista->fijarOrdenable(false);
    Lista->setGeometry(rectTw(60, 1140, 10680, 4320));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Label1->setGeometry(rectTw(120, 5760, 1900, 285));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(rectTw(2040, 5700, 3495, 345));
    Label1->setBuddy(Text1);
    Condicion = nombrar(new QComboBox(this), QStringLiteral("Buscar por"));
    Condicion->setObjectName(QStringLiteral("Condicion"));
    Condicion->addItems(proveedores::condiciones());
    Condicion->setGeometry(rectTw(5655, 5700, 1800, 345));
    auto* aceptar = colocar(botonAceptar(this), "Aceptar", 9165, 5610, 1455, 555);
    // Not auto-default, so Enter in the search box runs Buscar instead of pressing this button and
    // closing the list.
    aceptar->setAutoDefault(false);

    connect(Text1, &QLineEdit::returnPressed, this, &PMain::Buscar);
    // A double click on a row, or Enter on it, chooses it.
    connect(Lista, &ListaIconos::filaActivada, this, [this] { Agrega(); });
    // The closing button rejects; only Agrega accepts.
    connect(aceptar, &QPushButton::clicked, this, &QDialog::reject);

    cargar();
}

void PMain::Mostrar(QWidget* opener, const QString& titulo) {
    PMain lista(opener);
    lista.setWindowTitle(titulo);
    lista.setAccessibleName(titulo);
    dialogos::ejecutar(lista);
}

// Positions are 1-based. A position outside the list gives null, which is QList::value's default.
QAction* PMain::boton(int posicion) const { return botones_.value(posicion - 1); }

bool PMain::clientes() const { return Modulo::VerClientes != 0; }

void PMain::cargar() {
    Condicion->setCurrentIndex(0);
    const bool deClientes = clientes();
    Label1->setText(deClientes ? QStringLiteral("Buscar Cliente") : QStringLiteral("Buscar Proveedor"));
    Text1->setAccessibleName(Label1->text());
    Lista->setAccessibleName(deClientes ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"));
    Lista->cargar(filasDeLista(proveedores::deUnTipo(deClientes)));
}

void PMain::Buscar() {
    // The search covers only the shown kind, by the column chosen in Condicion, and replaces the
    // whole list.
    Lista->cargar(filasDeLista(proveedores::buscar(clientes(), Condicion->currentText(), Text1->text())));
}

void PMain::Toolbar1_ButtonClick(int posicion) {
    // vacia is read before the switch so the delete and modify messages can report an empty list
    // for the shown kind.
    const bool vacia = Lista->modelo()->cantidad() == 0;
    const bool deClientes = clientes();
    switch (posicion) {
    case 2: abrirEntrada(-1); break;
    case 3:
        if (vacia)
            informar(deClientes ? QStringLiteral("NO HAY CLIENTES PARA ELIMINAR")
                                : QStringLiteral("NO HAY PROVEEDORES PARA ELIMINAR"),
                     this);
        else
            Eliminar();
        break;
    case 4:
        if (vacia)
            informar(deClientes ? QStringLiteral("NO HAY CLIENTES PARA MODIFICAR")
                                : QStringLiteral("NO HAY PROVEEDORES PARA MODIFICAR"),
                     this);
        else if (Lista->filaActual() >= 0)
            abrirEntrada(0);
        break;
    case 6: imprimir(); break;
    default: break;
    }
}

// The dialog stores the row and patches this list itself.
void PMain::abrirEntrada(int modo) {
    // PNew reads ModoPNew while it is being built, so the mode is set before the dialog exists: -1
    // adds, 0 modifies the selected row.
    Modulo::ModoPNew = modo;
    PNew entrada(*this, this);
    dialogos::ejecutar(entrada);
}

void PMain::Eliminar() {
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    const QString pregunta = QStringLiteral("¿") +
                             (clientes() ? QStringLiteral("ESTA SEGURO DE ELIMINAR ESTE CLIENTE")
                                         : QStringLiteral("ESTA SEGURO DE ELIMINAR ESTE PROVEEDOR")) +
                             QStringLiteral("?\r") + Lista->modelo()->texto(fila, 1);
    if (!mensajes::preguntarSiNo(pregunta, kAtencion, this)) return;
    // The deletion goes to quitarSeleccionada together with proveedores::eliminar and the failure
    // text.
    pantallas::quitarSeleccionada(*Lista, proveedores::eliminar, QStringLiteral("NO SE PUDO ELIMINAR"), this);
}

// The rows shown, as shown: after a search only the rows found.
void PMain::imprimir() {
    const std::vector<QStringList> filas = pantallas::filasMostradas(*Lista->modelo());
    // The report key depends on the shown kind, and only the rows prepared here are printed.
    reportes::imprimir(proveedores::claveReporte(clientes()),
                       [&filas](Conexion& rep) { proveedores::prepararImpresion(rep, filas); }, this);
}

void PMain::Agrega() {
    if (Lista->filaActual() < 0) return;
    if (const auto destino =
            proveedores::destinoDelNombre(Modulo::FormOrigen, Modulo::PielParaCliente, Modulo::VentaParaCliente))
        if (QLineEdit* caja = cajaDestino(*destino, parentWidget())) caja->setText(Lista->textoActual(1));
    accept();
}
