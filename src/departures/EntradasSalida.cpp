/*
 * Implements the shared entry dialog for an animal's departure and its three kinds: pelt, natural
 * death and sale. construir lays out the animal header, a frame that each subclass fills in
 * crearControles, and the accept/cancel footer, with the frame and accept disabled at first.
 * Command4_Click checks the typed code through salidas::ControlaSalida and records it in
 * codigoPermitido_ only when the departure is allowed. actualizarAceptar keeps accept on only
 * while the header still shows that code. Aceptar_Click collects datos(), saves with GrabaSalida,
 * and rebuilds the register's row from columnasLista. Whether a dialog is new or modifies a row is
 * read from Modulo's mode globals through modoDe.
 */
#include "departures/EntradasSalida.h"

#include "common/Abridor.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "departures/CabeceraAnimal.h"
#include "departures/MuerteTipos.h"
#include "departures/PantallasSalud.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

using salidas::Clase;

namespace {

// Returns a reference to the kind's mode global. Venta leaves the switch and gets ModoVentasNew,
// as would any value outside the three cases.
int& modoDe(Clase clase) {
    switch (clase) {
    case Clase::Piel: return Modulo::ModoPielNew;
    case Clase::Muerte: return Modulo::ModoMuerteNew;
    case Clase::Venta: break;
    }
    return Modulo::ModoVentasNew;
}

// The starting text of the price and hide boxes.
const QString kCero = QStringLiteral("0");

QString fechaCorta(const QDate& f) { return valores::fechaCorta(f); }

}  // namespace

EntradaSalida::EntradaSalida(Clase clase, ListaIconos& lista, QWidget* padre)
    : QDialog(padre), clase_(clase), lista_(lista) {}

// The global is read on every call, so any non-zero mode counts as new. A change to the global
// while the dialog is open changes how it checks and saves.
bool EntradaSalida::nuevo() const { return modoDe(clase_) != 0; }

void EntradaSalida::construir(const char* nombre, const QString& titulo, const char* nombreMarco,
                              const char* nombreAceptar) {
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(titulo);
    setAccessibleName(titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Cabecera = new CabeceraAnimal(this);
    // The header's lookup button runs Command4_Click. Every edit of the code re-evaluates accept,
    // so changing the code after an allowed lookup turns accept off until the text matches again.
    connect(Cabecera->Command4(), &QPushButton::clicked, this, &EntradaSalida::Command4_Click);
    connect(Cabecera->TxtCodigo(), &QLineEdit::textChanged, this, &EntradaSalida::actualizarAceptar);

    marco_ = new QGroupBox(this);
    marco_->setObjectName(QString::fromLatin1(nombreMarco));
    auto* rejilla = new QGridLayout(marco_);
    // Called from construir, which each subclass constructor runs, so the subclass's override is
    // used. A virtual call from EntradaSalida's own constructor would not reach it.
    crearControles(*rejilla);

    auto* pie = new QHBoxLayout;
    aceptar_ = pantallasSalud::pieAceptarCancelar(*this, *pie, [this] { Aceptar_Click(); });
    aceptar_->setObjectName(QString::fromLatin1(nombreAceptar));
    // The cancel button is looked up by its name among direct children. findChild leaves cancelar_
    // null when no child has that name.
    cancelar_ = findChild<BotonImagen*>(QStringLiteral("Command2"), Qt::FindDirectChildrenOnly);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Cabecera);
    todo->addWidget(marco_, 1);
    todo->addLayout(pie);

    marco_->setEnabled(false);
    aceptar_->setEnabled(false);
    // The dialog's size is fixed at the layout's hint, widened to at least tw(8400).
    setFixedSize(sizeHint().expandedTo(QSize(tw(8400), 0)));
}

QLineEdit* EntradaSalida::caja(const QString& rotulo, const char* nombre) {
    auto* c = nombrar(new QLineEdit(marco_), rotulo);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

SelectorFecha* EntradaSalida::fecha(const QString& rotulo, const char* nombre) {
    auto* f = nombrar(new SelectorFecha(marco_), rotulo);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setDate(QDate::currentDate());
    return f;
}

void EntradaSalida::poner(QGridLayout& rejilla, int fila, int columna, const QString& rotulo, QWidget* control) {
    auto* etiqueta = pantallasSalud::rotulo(rotulo, marco_);
    etiqueta->setBuddy(control);
    // A multi-line text box gets its label aligned to the top and spans three grid columns. Other
    // controls take one column with a vertically centred label.
    const bool varias = qobject_cast<QTextEdit*>(control) != nullptr;
    rejilla.addWidget(etiqueta, fila, columna, Qt::AlignLeft | (varias ? Qt::AlignTop : Qt::AlignVCenter));
    rejilla.addWidget(control, fila, columna + 1, 1, varias ? 3 : 1);
}

void EntradaSalida::preciosEn(QGridLayout& rejilla, int fila, CajaImporte*& pp, QLineEdit*& pd) {
    pp = nombrar(new CajaImporte(marco_), QStringLiteral("Precio de Venta:"));
    pp->setObjectName(QStringLiteral("Pp2"));
    pd = nombrar(new QLineEdit(marco_), QStringLiteral("u$s"));
    pd->setObjectName(QStringLiteral("Pd2"));
    pd->setReadOnly(true);
    // The dollar figure is only written by the program: it is never cut.
    pp->limitarTecleo(15);
    // Both boxes start at "0", right-aligned. This happens before the textChanged connection
    // below, so the starting zero is never converted.
    for (QLineEdit* c : {static_cast<QLineEdit*>(pp), pd}) {
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setText(kCero);
    }
    auto* precios = new QHBoxLayout;
    precios->addWidget(new QLabel(QStringLiteral("$"), marco_));
    precios->addWidget(pp);
    auto* dolares = new QLabel(QStringLiteral("u$s"), marco_);
    dolares->setBuddy(pd);
    precios->addWidget(dolares);
    precios->addWidget(pd);
    auto* etiqueta = pantallasSalud::rotulo(QStringLiteral("Precio de Venta:"), marco_);
    etiqueta->setBuddy(pp);
    rejilla.addWidget(etiqueta, fila, 0);
    rejilla.addLayout(precios, fila, 1, 1, 3);
    // Every change of the pesos shows their dollar figure.
    QLineEdit* dolar = pd;
    QLineEdit* pesos = pp;
    connect(pp, &QLineEdit::textChanged, this,
            [pesos, dolar] { dolar->setText(valores::cifraEnDolares(pesos->text(), Modulo::ValorDolar, dolar->text())); });
}

QLineEdit* EntradaSalida::nombreConSelector(QGridLayout& rejilla, int fila, const QString& rotulo, const char* nombre,
                                            const char* nombreBoton, BotonImagen*& boton) {
    QLineEdit* c = caja(rotulo, nombre);
    // Read-only: the box is filled through its picker button, not by typing.
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignCenter);
    boton = new BotonImagen(QStringLiteral("Elegir"), marco_, QColor(120, 90, 160));
    boton->setObjectName(QString::fromLatin1(nombreBoton));
    // The accessible name drops the label's last character, so "Vendido a:" gives "Elegir Vendido
    // a".
    boton->setAccessibleName(QStringLiteral("Elegir ") + rotulo.chopped(1));
    boton->fijarTamano(tw(1200), tw(375));
    auto* etiqueta = pantallasSalud::rotulo(rotulo, marco_);
    etiqueta->setBuddy(c);
    auto* linea = new QHBoxLayout;
    linea->addWidget(c, 1);
    linea->addWidget(boton);
    rejilla.addWidget(etiqueta, fila, 0);
    rejilla.addLayout(linea, fila, 1, 1, 3);
    return c;
}

QTextEdit* EntradaSalida::observaciones(QGridLayout& rejilla, int fila, const QString& rotulo, const char* nombre) {
    QTextEdit* t = nombrar(cajaMultilinea(marco_), rotulo);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMinimumHeight(tw(900));
    poner(rejilla, fila, 0, rotulo, t);
    // The remarks row takes any extra height of the frame.
    rejilla.setRowStretch(fila, 1);
    return t;
}

// An empty stored value leaves the control's default in place, such as "0" in the number boxes.
void EntradaSalida::siHay(QLineEdit* caja, const Registro& r, int ordinal) {
    const QString t = r.texto(ordinal);
    if (!t.isEmpty()) caja->setText(t);
}

// An invalid stored date keeps the date the picker started with, which fecha sets to today.
void EntradaSalida::siHay(SelectorFecha* f, const Registro& r, int ordinal) {
    const QDate d = valores::fecha(r[ordinal]);
    if (d.isValid()) f->setDate(d);
}

void EntradaSalida::actualizarAceptar() {
    // Requires both an allowed lookup and the header's code still equal to the code that lookup
    // allowed.
    aceptar_->setEnabled(codigoPermitido_ && *codigoPermitido_ == Cabecera->TxtCodigo()->text());
}

// With no selected row, nothing is loaded. Otherwise the code comes from column 1 and its box is
// disabled so it cannot drift from the looked-up code. The lookup runs first and enables the
// frame, then the stored record, read by the row's key as text, fills the controls.
void EntradaSalida::cargarDesdeLista() {
    filaModificada_ = lista_.filaActual();
    if (filaModificada_ < 0) return;
    Cabecera->TxtCodigo()->setText(lista_.modelo()->texto(filaModificada_, 1));
    Cabecera->TxtCodigo()->setEnabled(false);
    Command4_Click();
    if (const auto r = salidas::leer(clase_, lista_.modelo()->fila(filaModificada_).clave.toString()))
        mostrarFila(*r);
}

void EntradaSalida::Command4_Click() {
    const QString codigo = Cabecera->TxtCodigo()->text();
    const salidas::Control control = salidas::ControlaSalida(codigo, clase_, nuevo());
    // Cleared before anything else, so every failed path below leaves accept off.
    codigoPermitido_.reset();
    actualizarAceptar();
    const QString mensaje = salidas::mensajeDeRechazo(control, clase_);
    // No animal found: the refusal is shown and the frame is disabled.
    if (!control.animal) {
        pantallasSalud::avisar(mensaje, this);
        marco_->setEnabled(false);
        return;
    }
    Cabecera->mostrar(*control.animal);
    // An animal already gone ends the lookup: the frame stays as the last
    // lookup left it, and accepting stays off.
    if (control.rechazo == salidas::Rechazo::YaSalio) {
        pantallasSalud::avisar(mensaje, this);
        return;
    }
    // A new departure may be filled in once the state lets the animal leave.
    marco_->setEnabled(nuevo() || control.permitida());
    // On a refusal the message is shown and codigoPermitido_ stays empty, so accept stays off even
    // when the frame is open.
    if (!control.permitida()) {
        pantallasSalud::avisar(mensaje, this);
        return;
    }
    codigoPermitido_ = codigo;
    actualizarAceptar();
}

void EntradaSalida::Aceptar_Click() {
    if (!codigoPermitido_) return;
    const salidas::Datos d = datos();
    // Kinds that bring income need a price that precioDeIngreso accepts. The focus then goes to
    // the box named "Pp2"; in a kind without price boxes, findChild gives null and nothing is
    // focused.
    if (salidas::llevaIngreso(clase_) && !salidas::precioDeIngreso(d.pp)) {
        pantallasSalud::avisar(valores::rechazoDeMonto(QStringLiteral("INGRESE UN PRECIO CORRECTO"), d.pp), this);
        if (auto* pp = findChild<QLineEdit*>(QStringLiteral("Pp2"))) pp->setFocus();
        return;
    }
    std::optional<qint64> id;
    try {
        // The departure is saved under the recorded code, not the header's current text.
        id = salidas::GrabaSalida(clase_, nuevo(), *codigoPermitido_, d);
    } catch (const ErrorBase& e) {
        pantallasSalud::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR EL REGISTRO"), e, this);
        return;
    }
    // IdCaja changes only when the save returns an id. Otherwise it keeps its previous value, 0
    // when nothing was saved before.
    if (id) IdCaja = *id;
    FilaLista fila;
    fila.icono = salidas::iconoDeSexo(Cabecera->Sexo()->text());
    // The first text is empty for the icon column, followed by the kind's columns from the code
    // on. The key is the code, which cargarDesdeLista later passes as text to salidas::leer.
    fila.textos << QString() << columnasLista(*codigoPermitido_, d);
    fila.clave = *codigoPermitido_;
    // New departures pass -1; a modification passes the row that was loaded.
    pantallasSalud::ponerAlFinal(lista_, nuevo() ? -1 : filaModificada_, std::move(fila));
    accept();
}

// ---- PielNew ----

PielNew::PielNew(ListaIconos& lista, QWidget* padre) : EntradaSalida(Clase::Piel, lista, padre) {
    construir("PielNew", QStringLiteral("Piel..."), "Pieles", "Command3");
    // construir comes first so the controls exist before a modification loads into them.
    if (!nuevo()) cargarDesdeLista();
}

void PielNew::crearControles(QGridLayout& rejilla) {
    Pfecha = fecha(QStringLiteral("Fecha de Sacrificio:"), "Pfecha");
    FechaCurtido = fecha(QStringLiteral("Fecha de Curtido:"), "FechaCurtido");
    poner(rejilla, 0, 0, QStringLiteral("Fecha de Sacrificio:"), Pfecha);
    poner(rejilla, 0, 2, QStringLiteral("Fecha de Curtido:"), FechaCurtido);
    TxtTag = caja(QStringLiteral("Tag:"), "TxtTag");
    TxtTag->setAlignment(Qt::AlignCenter);
    poner(rejilla, 1, 0, QStringLiteral("Tag:"), TxtTag);
    preciosEn(rejilla, 2, Pp2, Pd2);
    Ccr = caja(QStringLiteral("Cuero Crudo:"), "Ccr");
    Ces = caja(QStringLiteral("Cuero Estirado:"), "Ces");
    Ccu = caja(QStringLiteral("Cuero Curtido:"), "Ccu");
    for (QLineEdit* c : {Ccr, Ces, Ccu}) {
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setText(kCero);
        elegirTodoAlEntrar(c);
    }
    poner(rejilla, 3, 0, QStringLiteral("Cuero Crudo:"), Ccr);
    poner(rejilla, 3, 2, QStringLiteral("Cuero Estirado:"), Ces);
    poner(rejilla, 4, 0, QStringLiteral("Cuero Curtido:"), Ccu);
    // The tanner and buyer boxes are read-only and filled through their buttons, which open the
    // persons listing.
    CurtidoPor = nombreConSelector(rejilla, 5, QStringLiteral("Curtido por:"), "CurtidoPor", "Command5", Command5);
    Cliente = nombreConSelector(rejilla, 6, QStringLiteral("Vendido a:"), "Cliente", "Command1", Command1);
    Observaciones = observaciones(rejilla, 7, QStringLiteral("Observaciones:"), "Observaciones");
    connect(Command1, &QPushButton::clicked, this, &PielNew::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &PielNew::Command5_Click);
}

// Sets FormOrigen and the client flags to -1 before opening the listing titled for clients.
// Command5_Click sets the same flags to 0 for the suppliers' listing.
void PielNew::Command1_Click() {
    Modulo::FormOrigen = QStringLiteral("PielNew");
    Modulo::PielParaCliente = -1;
    Modulo::VerClientes = -1;
    abridor::aperturas().personas(this, QStringLiteral("Listado de Clientes..."));
}

void PielNew::Command5_Click() {
    Modulo::FormOrigen = QStringLiteral("PielNew");
    Modulo::PielParaCliente = 0;
    Modulo::VerClientes = 0;
    abridor::aperturas().personas(this, QStringLiteral("Listado de Proveedores..."));
}

salidas::Datos PielNew::datos() const {
    salidas::Datos d;
    d.fecha = Pfecha->date();
    d.tag = TxtTag->text();
    d.pp = Pp2->text();
    d.pd = Pd2->text();
    d.cc = Ccr->text();
    d.ce = Ces->text();
    d.ccu = Ccu->text();
    d.cliente = Cliente->text();
    d.detalles = Observaciones->toPlainText();
    d.curtidopor = CurtidoPor->text();
    d.fechacurtido = FechaCurtido->date();
    return d;
}

// Record ordinals 1 to 9, then 11 and 12; ordinal 10 is not read.
void PielNew::mostrarFila(const Registro& r) {
    siHay(Pfecha, r, 1);
    siHay(TxtTag, r, 2);
    // The price before its dollar figure: the stored figure stands.
    siHay(Pp2, r, 3);
    siHay(Pd2, r, 4);
    siHay(Ccr, r, 5);
    siHay(Ces, r, 6);
    siHay(Ccu, r, 7);
    siHay(Cliente, r, 8);
    // The remarks are set even when empty, unlike the siHay boxes, so an empty stored value clears
    // them.
    Observaciones->setPlainText(r.texto(9));
    siHay(CurtidoPor, r, 11);
    siHay(FechaCurtido, r, 12);
}

// The list puts the tanning date before the tanner, the reverse of their order in the stored
// record.
QStringList PielNew::columnasLista(const QString& codigo, const salidas::Datos& d) const {
    return {codigo,  fechaCorta(d.fecha), d.tag,     d.pp,       d.pd,
            d.cc,    d.ce,                d.ccu,     d.cliente,  d.detalles,
            fechaCorta(d.fechacurtido),   d.curtidopor};
}

// ---- MuerteNew ----

MuerteNew::MuerteNew(ListaIconos& lista, QWidget* padre) : EntradaSalida(Clase::Muerte, lista, padre) {
    construir("MuerteNew", QStringLiteral("Muerte Natural..."), "Frame1", "Command1");
    if (!nuevo()) cargarDesdeLista();
}

void MuerteNew::crearControles(QGridLayout& rejilla) {
    FDeceso = fecha(QStringLiteral("Fecha del Deceso:"), "FDeceso");
    poner(rejilla, 0, 0, QStringLiteral("Fecha del Deceso:"), FDeceso);
    // Column 3 absorbs spare width, so the date column stays narrow.
    rejilla.setColumnStretch(3, 1);
    Tipo = nombreConSelector(rejilla, 1, QStringLiteral("Motivo:"), "Tipo", "Command3", Command3);
    Tipo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Detalles = observaciones(rejilla, 2, QStringLiteral("Detalles:"), "Detalles");
    connect(Command3, &QPushButton::clicked, this, &MuerteNew::Command3_Click);
}

void MuerteNew::Command3_Click() {
    // Sets ElegirMotivoMuerte to -1, then runs the causes catalogue modally with the Tipo box
    // passed in to be filled.
    Modulo::ElegirMotivoMuerte = -1;
    MuerteTipos causas(Tipo, this);
    dialogos::ejecutar(causas);
}

// Only the date, cause and details are set. The other fields of Datos keep their defaults.
salidas::Datos MuerteNew::datos() const {
    salidas::Datos d;
    d.fecha = FDeceso->date();
    d.motivo = Tipo->text();
    d.detalles = Detalles->toPlainText();
    return d;
}

void MuerteNew::mostrarFila(const Registro& r) {
    siHay(FDeceso, r, 1);
    siHay(Tipo, r, 2);
    Detalles->setPlainText(r.texto(3));
}

QStringList MuerteNew::columnasLista(const QString& codigo, const salidas::Datos& d) const {
    return {codigo, fechaCorta(d.fecha), d.motivo, d.detalles};
}

// ---- VentasNew ----

VentasNew::VentasNew(ListaIconos& lista, QWidget* padre) : EntradaSalida(Clase::Venta, lista, padre) {
    // Uses the same frame and accept names as PielNew.
    construir("VentasNew", QStringLiteral("..."), "Pieles", "Command3");
    if (!nuevo()) cargarDesdeLista();
}

void VentasNew::crearControles(QGridLayout& rejilla) {
    Pfecha = fecha(QStringLiteral("Fecha de Venta:"), "Pfecha");
    poner(rejilla, 0, 0, QStringLiteral("Fecha de Venta:"), Pfecha);
    rejilla.setColumnStretch(3, 1);
    preciosEn(rejilla, 1, Pp2, Pd2);
    Cliente = nombreConSelector(rejilla, 2, QStringLiteral("Vendido a:"), "Cliente", "Command1", Command1);
    Cliente->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Observaciones = observaciones(rejilla, 3, QStringLiteral("Observaciones:"), "Observaciones");
    connect(Command1, &QPushButton::clicked, this, &VentasNew::Command1_Click);
}

void VentasNew::Command1_Click() {
    Modulo::FormOrigen = QStringLiteral("VentasNew");
    Modulo::VentaParaCliente = -1;
    Modulo::VerClientes = -1;
    abridor::aperturas().personas(this, QStringLiteral("Listado de Clientes..."));
}

salidas::Datos VentasNew::datos() const {
    salidas::Datos d;
    d.fecha = Pfecha->date();
    d.pp = Pp2->text();
    d.pd = Pd2->text();
    d.cliente = Cliente->text();
    d.detalles = Observaciones->toPlainText();
    return d;
}

void VentasNew::mostrarFila(const Registro& r) {
    siHay(Pfecha, r, 1);
    siHay(Pp2, r, 2);
    siHay(Pd2, r, 3);
    siHay(Cliente, r, 4);
    Observaciones->setPlainText(r.texto(5));
}

QStringList VentasNew::columnasLista(const QString& codigo, const salidas::Datos& d) const {
    return {codigo, fechaCorta(d.fecha), d.pp, d.pd, d.cliente, d.detalles};
}
