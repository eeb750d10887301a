/*
 * Implements the helpers shared by the health and departure screens, and the Catalogo base window.
 * The helpers wrap message boxes, build bold labels and Aceptar/Cancelar footers, delete a list's
 * selected row after confirmation, and move a stored row to the list's end. Catalogo builds a
 * toolbar, a list that never sorts and an "Aceptar" button. Its toolbar handler writes the shared
 * dialog mode before calling the subclass's abrirDialogo. Its choice flag, held by reference and
 * read on every click, decides whether "Aceptar" and double-click hand the row to entregar or just
 * close.
 */
#include "departures/PantallasSalud.h"

#include "common/Controles.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"
#include "departures/BarraSalidas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace pantallasSalud {

void avisar(const QString& texto, QWidget* padre, const QString& titulo) {
    mensajes::mostrar(texto, mensajes::Icono::Informacion, mensajes::Botones::Aceptar, titulo, padre);
}

void errorDeBase(const QString& texto, const ErrorBase& e, QWidget* padre) {
    mensajes::errorDeBase(texto, e, kAtencion, padre);
}

QLabel* rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

bool eliminarSeleccionada(ListaIconos& lista, const Eliminacion& e, QWidget* padre) {
    ModeloLista* modelo = lista.modelo();
    // The empty check comes first, so an empty list gets a message while a missing selection on a
    // non-empty list is ignored silently.
    if (modelo->cantidad() == 0) {
        avisar(e.sinFilas, padre);
        return false;
    }
    const int fila = lista.filaActual();
    if (fila < 0) return false;
    // The caller builds the question from the row index; closing the box or answering No both
    // cancel.
    if (mensajes::mostrar(e.pregunta(fila), mensajes::Icono::Pregunta, mensajes::Botones::SiNo, kAtencion, padre) !=
        mensajes::Respuesta::Si)
        return false;
    try {
        // borrar runs before the model changes, so a thrown ErrorBase leaves the row in place.
        e.borrar(modelo->fila(fila).clave);
    } catch (const ErrorBase& error) {
        errorDeBase(e.siFalla, error, padre);
        return false;
    }
    // The row is removed from the model only after the delete succeeded.
    modelo->quitar(fila);
    // The deleted row was the selected one: no other takes its place until
    // the user picks one.
    lista.selectionModel()->clear();
    return true;
}

bool puedeModificar(ListaIconos& lista, const QString& sinFilas, QWidget* padre) {
    if (lista.modelo()->cantidad() == 0) {
        avisar(sinFilas, padre);
        return false;
    }
    // Row 0 counts as selected; only -1 means no selection.
    return lista.filaActual() >= 0;
}

void ponerAlFinal(ListaIconos& lista, int filaModificada, FilaLista fila) {
    // The old row is removed before the new one is appended. Example: with rows 0, 1, 2, modifying
    // row 1 leaves the old rows 0 and 2, and the stored row becomes row 2.
    if (filaModificada >= 0) lista.modelo()->quitar(filaModificada);
    lista.modelo()->agregar(std::move(fila));
}

BotonImagen* pieAceptarCancelar(QDialog& dialogo, QBoxLayout& pie, const std::function<void()>& aceptar) {
    auto* Command1 = botonAceptar(&dialogo);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* Command2 = botonCancelar(&dialogo);
    Command2->setObjectName(QStringLiteral("Command2"));
    // The dialog is the connection's context, so the callback is dropped together with the dialog.
    QObject::connect(Command1, &QPushButton::clicked, &dialogo, aceptar);
    QObject::connect(Command2, &QPushButton::clicked, &dialogo, &QDialog::reject);
    // This clears autoDefault on every push button the dialog has at this moment, including ones
    // built earlier; buttons added later keep their default.
    for (auto* b : dialogo.findChildren<QPushButton*>()) b->setAutoDefault(false);
    pie.addStretch();
    pie.addWidget(Command1);
    pie.addWidget(Command2);
    return Command1;
}

}  // namespace pantallasSalud

// eleccion and modoDialogo are kept as references, so the ints they name must outlive the window.
// Each click sees their current values, and each write reaches whoever else reads them.
Catalogo::Catalogo(const Textos& textos, const int& eleccion, int& modoDialogo, QWidget* padre)
    : QDialog(padre), textos_(textos), eleccion_(eleccion), modoDialogo_(modoDialogo) {
    setObjectName(QString::fromLatin1(textos.nombre));
    setWindowTitle(textos.titulo);
    setAccessibleName(textos.titulo);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    using barraSalidas::Dibujo;
    Toolbar1 = barraSalidas::crear(this,
                                   {{QStringLiteral("Nueva"), Dibujo::Agregar},
                                    {QStringLiteral("Eliminar"), Dibujo::Eliminar},
                                    {QStringLiteral("Modificar"), Dibujo::Modificar}},
                                   [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);

    Lista = nombrar(new ListaIconos(this), textos.nombreLista);
    Lista->setObjectName(QStringLiteral("Lista"));
    std::vector<int> anchos;
    // Widths are given in twips and converted one by one through tw.
    for (int t : textos.anchosTw) anchos.push_back(tw(t));
    Lista->fijarColumnas(textos.encabezados, anchos);
    // With sorting off, rows stay in the order the subclass loaded them, and ponerAlFinal's row
    // stays last.
    Lista->fijarOrdenable(false);
    // A double click or Enter on a row chooses it.
    connect(Lista, &ListaIconos::filaActivada, this, [this] { Agrega(); });

    Aceptar = ::botonAceptar(this);
    connect(Aceptar, &QPushButton::clicked, this, &Catalogo::Aceptar_Click);
    Aceptar->setAutoDefault(false);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Aceptar);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 0, 4, 4);
    todo->setMenuBar(Toolbar1);
    todo->addWidget(Lista, 1);
    todo->addLayout(pie);
}

void Catalogo::Agrega() {
    // In maintenance mode a double-click or Enter does nothing.
    if (eleccion_ == 0) return;
    const int fila = Lista->filaActual();
    // With no row selected the window stays open.
    if (fila < 0) return;
    entregar(fila);
    accept();
}

void Catalogo::Aceptar_Click() {
    // When choosing, "Aceptar" without a selection leaves the window open; in maintenance it
    // always closes.
    if (eleccion_ != 0)
        Agrega();
    else
        accept();
}

void Catalogo::Delete() {
    pantallasSalud::eliminarSeleccionada(*Lista,
                                         {textos_.sinFilasParaEliminar,
                                          [this](int fila) { return preguntaEliminar(fila); },
                                          [this](const QVariant& clave) { eliminar(clave); }, textos_.siFallaEliminar},
                                         this);
}

// Positions start at 1: 1 "Nueva", 2 "Eliminar", 3 "Modificar"; any other position does nothing.
void Catalogo::Toolbar1_ButtonClick(int posicion) {
    switch (posicion) {
    case 1:
        // The mode is written before abrirDialogo so the entry dialog, built inside it, can read
        // it at construction.
        modoDialogo_ = -1;
        abrirDialogo();
        break;
    case 2:
        Delete();
        break;
    case 3:
        // When refused, the mode keeps its old value and no dialog opens.
        if (!pantallasSalud::puedeModificar(*Lista, textos_.sinFilasParaModificar, this)) return;
        modoDialogo_ = 0;
        abrirDialogo();
        break;
    default:
        break;
    }
}
