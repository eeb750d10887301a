/*
 * Lets the user give one catalogue activity to the battery the map shows. The constructor builds
 * the widgets, then Form_Load picks the first type, and Tipo_Click reshapes the window and refills
 * Tareas for it. For Individual, Command3_Click lists the battery's animals with a due date each
 * and records the activity's standar and unicavez values, which Command1_Click saves with the
 * ticked rows; for de Criadero, Command1_Click saves one battery task. Any change of type or
 * activity empties the list, so the rows on screen belong to the activity in Tareas.
 */
#include "batteries/BActi.h"

#include "activities/Avisos.h"
#include "activities/Tareas.h"
#include "animals/Animales.h"
#include "batteries/BMain.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

const QString kAtencion = QStringLiteral("Atencion...");
// Prefix of the due-date text of an animal that already has the activity pending; Command1_Click
// recognises those rows by their leading '-' and leaves them out of the save.
const QString kPendiente = QStringLiteral("- a Realizar el dia ");

// The window's width, and its height for each type.
constexpr int kAncho = 9120;
// The Individual height is larger because that type also shows Lista, Check1 and the search
// buttons, all hidden for de Criadero.
constexpr int kAltoIndividual = 7620;
constexpr int kAltoCriadero = 3360;
// Where the bar at the foot stands for each type.
constexpr int kBarraIndividual = 6900;
// Top of the Aceptar and Cancelar buttons, passed to colocarBarra; each lies inside its own type's
// height, 6900 below 7620 and 2640 below 3360.
constexpr int kBarraCriadero = 2640;

// The activity of that name, or a message that it left the catalogue.
std::optional<actividades::Actividad> delCatalogo(const QString& actividad, QWidget* padre) {
    // An empty optional means the name left the catalogue: the message is shown and the empty
    // value returned, so callers stop on it. The name comes from Tareas, filled when the type was
    // last chosen.
    auto a = actividades::actividadPorNombre(actividad);
    if (!a)
        mensajes::mostrar(QStringLiteral("La actividad ") + actividad +
                              QStringLiteral(" ya no figura en el catálogo de actividades."),
                          mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, padre);
    return a;
}

}  // namespace

BActi::BActi(BMain& mapa) : QDialog(&mapa), mapa_(mapa) {
    setObjectName(QStringLiteral("BActi"));
    setWindowTitle(QStringLiteral("Actividades de Bateria..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    armar();
    Form_Load();
}

void BActi::armar() {
    Cod = new QLabel(this);
    Cod->setObjectName(QStringLiteral("Cod"));
    Cod->setAlignment(Qt::AlignCenter);
    QFont negrita = Cod->font();
    negrita.setBold(true);
    Cod->setFont(negrita);
    Cod->setGeometry(rectTw(60, 60, kAncho - 120, 375));

    auto etiqueta = [this](const QString& texto, int y) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(rectTw(120, y + 30, 2640, 285));
        return l;
    };
    etiqueta(QStringLiteral("Seleccione el Tipo de Tarea:"), 540);
    Tipo = nombrar(new QComboBox(this), QStringLiteral("Seleccione el Tipo de Tarea:"));
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->addItems({actividades::kIndividual, actividades::kDeCriadero});
    Tipo->setGeometry(rectTw(2820, 540, 2400, 330));
    etiqueta(QStringLiteral("Tareas:"), 960);
    Tareas = nombrar(new QComboBox(this), QStringLiteral("Tareas:"));
    Tareas->setObjectName(QStringLiteral("Tareas"));
    Tareas->setGeometry(rectTw(2820, 960, 4560, 330));

    Check1 = new QCheckBox(QStringLiteral("Incluir Lactantes:"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setLayoutDirection(Qt::RightToLeft);
    Check1->setGeometry(rectTw(120, 1380, 2640, 330));
    Check2 = new QCheckBox(QStringLiteral("Establecer una Fecha:"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setLayoutDirection(Qt::RightToLeft);
    Check2->setGeometry(rectTw(120, 1800, 2640, 330));
    Fecha = nombrar(new SelectorFecha(this), QStringLiteral("Fecha a Realizar"));
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setGeometry(rectTw(2820, 1800, 1800, 330));

    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(rectTw(120, 2280, kAncho - 240, 600));
    // The search buttons are children of Frame3, so hiding the frame for de Criadero hides all
    // three together.
    auto boton = [this](const QString& nombre, const QString& cara, int x) {
        auto* b = new BotonImagen(cara, Frame3);
        b->setObjectName(nombre);
        b->fijarTamano(tw(2280), tw(495));
        b->move(tw(x), tw(45));
        b->setAutoDefault(false);
        return b;
    };
    Command3 = boton(QStringLiteral("Command3"), QStringLiteral("Buscar"), 0);
    Command4 = boton(QStringLiteral("Command4"), QStringLiteral("Seleccionar Todos"), 2400);
    Command5 = boton(QStringLiteral("Command5"), QStringLiteral("Seleccionar Ninguno"), 4800);

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Animales de la bateria"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setGeometry(rectTw(120, 2940, kAncho - 240, 3840));
    // One column per Columna value in the same order, cSexo first with an empty title;
    // Command1_Click reads the cells back by these indices.
    Lista->fijarColumnas({QString(), QStringLiteral("Codigo"), QStringLiteral("Estado"), QStringLiteral("F. Nac"),
                          QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("F a Realizar")},
                         {tw(660), tw(1200), tw(1100), tw(1300), tw(900), tw(420), tw(420), tw(2700)});
    Lista->fijarMarcable(true);

    Command1 = botonAceptar(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = botonCancelar(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (auto* b : {Command1, Command2}) b->setAutoDefault(false);

    // The combo was filled before this connection and Form_Load's setCurrentIndex(0) changes
    // nothing, so no signal comes at start and Form_Load calls Tipo_Click itself.
    connect(Tipo, &QComboBox::currentIndexChanged, this, &BActi::Tipo_Click);
    // A list belongs to the activity it was made for.
    connect(Tareas, &QComboBox::currentIndexChanged, this, &BActi::vaciarLista);
    connect(Check2, &QCheckBox::toggled, Fecha, &QWidget::setEnabled);
    connect(Command3, &QPushButton::clicked, this, &BActi::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &BActi::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &BActi::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &BActi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Centres the pair on the window's middle: with kAncho / 2 = 4560, Aceptar starts at 2760 and
// Cancelar at 4860.
void BActi::colocarBarra(int arriba) {
    Command1->move(tw(kAncho / 2 - 1800), tw(arriba));
    Command2->move(tw(kAncho / 2 + 300), tw(arriba));
}

void BActi::Form_Load() {
    Fecha->setDate(QDate::currentDate());
    Tipo->setCurrentIndex(0);
    Tipo_Click();
    // Enabled at opening, whatever the box says, until the box first changes.
    Fecha->setEnabled(true);
}

bool BActi::esIndividual() const { return Tipo->currentText() == actividades::kIndividual; }

void BActi::Tipo_Click() {
    const bool individual = esIndividual();
    // For de Criadero the list, the nursing-young box and the search buttons are hidden, as that
    // type saves one task for the whole battery.
    for (QWidget* w : std::initializer_list<QWidget*>{Lista, Check1, Frame3}) w->setVisible(individual);
    // Switching to de Criadero ticks the date box, which through its toggled signal enables Fecha;
    // back to Individual unticks it and disables Fecha. A box already in that state emits nothing.
    Check2->setChecked(!individual);
    setFixedSize(tw(kAncho), tw(individual ? kAltoIndividual : kAltoCriadero));
    colocarBarra(individual ? kBarraIndividual : kBarraCriadero);
    QStringList nombres;
    // On a database error the notice is shown and nombres stays empty, so Tareas ends empty and
    // hayActividad reports no activity.
    try {
        nombres = actividades::actividadesDeTipo(Tipo->currentText());
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
    }
    Tareas->clear();
    Tareas->addItems(nombres);
    if (Tareas->count() > 0) Tareas->setCurrentIndex(0);
    vaciarLista();
}

void BActi::vaciarLista() { Lista->cargar({}); }

bool BActi::hayActividad() {
    if (Tareas->count() > 0) return true;
    mensajes::mostrar(QStringLiteral("No hay ninguna actividad del tipo ") + Tipo->currentText() +
                          QStringLiteral(" en el catálogo de actividades."),
                      mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, this);
    return false;
}

void BActi::Command3_Click() {
    if (!hayActividad()) return;
    const QString actividad = Tareas->currentText();
    std::vector<FilaLista> filas;
    try {
        const auto a = delCatalogo(actividad, this);
        if (!a) return;
        // Kept for Command1_Click, which saves the ticked rows with these values without reading
        // the catalogue again.
        standar_ = a->standar;
        unicavez_ = a->unicavez;
        actividades::PedidoFecha pedido;
        pedido.actividad = a->actividad;
        pedido.unicavez = a->unicavez;
        // One request serves every animal: the activity fields are set once, and asignado and
        // nacimiento are overwritten for each animal before a date is proposed.
        pedido.intervalo = actividades::diasDeIntervalo(a->intervalo);
        if (Check2->isChecked()) pedido.fija = Fecha->date();
        // The battery is the one the map's list shows now; Check1 decides whether nursing young
        // are listed too.
        for (const auto& animal : animales::animalesDeBateria(mapa_.textoBateria(), Check1->isChecked())) {
            const bool macho = animal.sexo == animales::kMacho;
            FilaLista f;
            f.icono = macho ? animales::kMacho : animales::kHembra;
            f.marcada = false;
            f.clave = animal.codigo;
            QString aRealizar;
            // An animal with the activity already pending shows that date behind kPendiente; the
            // others get a proposed date.
            if (const auto pendiente = actividades::pendienteDe(animal.codigo, a->actividad)) {
                aRealizar = kPendiente + valores::fechaCorta(*pendiente);
            } else {
                pedido.asignado = animal.codigo;
                pedido.nacimiento = animal.fnac;
                aRealizar = valores::fechaCorta(actividades::proponerFecha(pedido));
            }
            // The cSexo cell holds one space for a male and nothing otherwise; the icon shows the
            // sex.
            f.textos = {macho ? QStringLiteral(" ") : QString(), animal.codigo, animal.estado,
                        valores::fechaCorta(animal.fnac), animal.bateria, animal.fila, animal.columna, aRealizar};
            filas.push_back(std::move(f));
        }
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    Lista->cargar(std::move(filas));
}

// Each row is copied, its mark changed and put back through the model; pending rows are ticked
// too, but the save skips them.
void BActi::marcarTodas(bool marcada) {
    ModeloLista* m = Lista->modelo();
    for (int i = 0; i < m->cantidad(); ++i) {
        FilaLista f = m->fila(i);
        f.marcada = marcada;
        m->reemplazar(i, std::move(f));
    }
}

void BActi::Command4_Click() { marcarTodas(true); }
void BActi::Command5_Click() { marcarTodas(false); }

void BActi::Command1_Click() {
    if (!hayActividad()) return;
    const QString actividad = Tareas->currentText();
    try {
        // de Criadero rereads the catalogue and adds one task for the battery the map shows, on
        // Fecha's date whether or not the date box is ticked.
        if (!esIndividual()) {
            const auto a = delCatalogo(actividad, this);
            if (!a) return;
            actividades::agregarTareaDeBateria(mapa_.textoBateria(), *a, Fecha->date());
        } else {
            std::vector<actividades::TareaDeAnimal> tareas;
            const ModeloLista* m = Lista->modelo();
            for (int i = 0; i < m->cantidad(); ++i) {
                const FilaLista& f = m->fila(i);
                // Skips unticked rows, where an unset marcada counts as unticked, and rows whose
                // date text starts with '-', those with the activity already pending.
                if (!f.marcada.value_or(false) || f.textos[cFecha].startsWith(QLatin1Char('-'))) continue;
                // The due date is parsed back from the short text shown; the place comes from the
                // B, F and C cells.
                tareas.push_back({f.textos[cCodigo], valores::leerFechaCorta(f.textos[cFecha]), f.textos[cB],
                                  f.textos[cF], f.textos[cC]});
            }
            // With no row to save the message is shown and the dialog stays open.
            if (tareas.empty()) {
                mensajes::mostrar(QStringLiteral("No se cargó ninguna tarea: marque en la lista los animales que no "
                                                 "tienen la actividad pendiente."),
                                  mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, this);
                return;
            }
            // Uses the standar and unicavez values recorded when the list was made; since changing
            // type or activity empties the list, they belong to this activity.
            actividades::agregarTareasDeAnimales(actividad, unicavez_, standar_, tareas);
        }
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    mensajes::mostrar(QStringLiteral("LA ACTIVIDAD ") + actividad + QStringLiteral(" FUE CARGADA CON EXITO!"),
                      mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, this);
    accept();
}
