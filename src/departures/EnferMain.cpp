/*
 * Builds the clinical-history dialog and routes its commands. The constructor makes the register
 * toolbar, the episode list and the two footer buttons, then fills the list a single time from
 * episodios::cargar. Toolbar clicks arrive by position in Toolbar1_ButtonClick. Adding and
 * modifying both open EnferNew on the same list and are told apart only by Modulo::ModoEnferNew,
 * which must be set before that dialog is built because its constructor reads it.
 */
#include "departures/EnferMain.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/BarraSalidas.h"
#include "departures/EnferNew.h"
#include "departures/EnferTipos.h"
#include "departures/Episodios.h"
#include "departures/PantallasSalud.h"

#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

EnferMain::EnferMain(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("EnferMain"));
    setWindowTitle(QStringLiteral("Historia Clinica..."));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    // botones_ is refilled by crear with index = position - 1, which is what boton(posicion)
    // relies on.
    Toolbar1 = barraSalidas::crearDeRegistro(this, [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Historia Clinica"));
    Lista->setObjectName(QStringLiteral("Lista"));
    // Six widths, in the order of the columns in episodios::encabezados.
    Lista->fijarColumnas(episodios::encabezados(), {tw(500), tw(1400), tw(2200), tw(1300), tw(1300), tw(3000)});

    Command2 = new BotonImagen(QStringLiteral("Tipos de Enfermedad"), this, QColor(120, 90, 160));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->fijarTamano(tw(2700), tw(495));
    Command1 = new BotonImagen(QStringLiteral("Cerrar"), this, QColor(200, 50, 50));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->fijarTamano(tw(2250), tw(495));
    // With auto-default off, Enter does not press whichever button holds the focus.
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &EnferMain::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* pie = new QHBoxLayout;
    pie->addWidget(Command2);
    pie->addStretch();
    pie->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 0, 4, 4);
    todo->setMenuBar(Toolbar1);
    todo->addWidget(Lista, 1);
    todo->addLayout(pie);
    resize(tw(11000), tw(6500));

    // The only full load; EnferNew afterwards patches single rows.
    Lista->cargar(episodios::cargar());
}

void EnferMain::abrirEpisodio() {
    EnferNew dialogo(*Lista, this);
    dialogos::ejecutar(dialogo);
}

void EnferMain::Toolbar1_ButtonClick(int posicion) {
    switch (posicion) {
    case 2:
        // -1 opens EnferNew empty for a new episode; 0 (position 4) makes it load the selected
        // row.
        Modulo::ModoEnferNew = -1;
        abrirEpisodio();
        break;
    case 3:
        EliminarEpisodio();
        break;
    case 4:
        // Modifying goes on only when puedeModificar allows it; the text passed to it is its
        // refusal message.
        if (!pantallasSalud::puedeModificar(*Lista, QStringLiteral("NO HAY REGISTROS PARA MODIFICAR"), this)) return;
        Modulo::ModoEnferNew = 0;
        abrirEpisodio();
        break;
    case 6:
        episodios::imprimir(*Lista->modelo(), this);
        break;
    default:
        break;
    }
}

void EnferMain::EliminarEpisodio() {
    const ModeloLista* modelo = Lista->modelo();
    pantallasSalud::eliminarSeleccionada(
        *Lista,
        {QStringLiteral("NO HAY REGISTROS PARA ELIMINAR"),
         [modelo](int fila) {
             // The question gives the row's code and disease after a "\r" line break.
             return QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE REGISTRO?\r") +
                    modelo->texto(fila, episodios::ColCodigo) + QStringLiteral(" - ") +
                    modelo->texto(fila, episodios::ColEnfermedad);
         },
         [](const QVariant& clave) { episodios::eliminar(clave.toLongLong()); },
         QStringLiteral("NO SE PUDO ELIMINAR EL REGISTRO")},
        this);
}

void EnferMain::Command2_Click() {
    // 0 here, where EnferNew uses -1; it is set before EnferTipos is built, and no episode dialog
    // is passed, only the parent.
    Modulo::ElegirEnfermedad = 0;
    EnferTipos tipos(nullptr, this);
    dialogos::ejecutar(tipos);
}
