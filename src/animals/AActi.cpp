/*
 * A dialog for one animal's tasks: it shows the done and pending lists, assigns catalogue
 * activities, removes tasks, changes due dates and stores the pending list. Form_Load fills both
 * lists from `tareasDe`, then fills the catalogue list `Lista2` with every assignable activity not
 * already in either list. Assigning moves a row from `Lista2` into `Lista` with a proposed date
 * and no key. Removing deletes a stored task at once, but an unsaved row only on screen. A row's
 * `clave` holds the task id for stored tasks and is invalid for rows added on screen. The standard
 * mark travels as the row's icon. Command1_Click turns `Lista` into `TareaEnLista` rows and writes
 * them with `guardarTareasDelAnimal`. `AActiFecha` is the date picker that "Modificar Fecha"
 * opens.
 */
#include "animals/AActi.h"

#include "activities/Avisos.h"
#include "activities/IconosActividades.h"
#include "activities/Tareas.h"
#include "animals/Anew.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Texto.h"
#include "data/Valores.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>

namespace {

// The first column's text groups the standard rows when it is sorted.
const QString kMarcaStandard = QStringLiteral(" ");
// Command5's label switches between this and kOcultar as the catalogue part is shown or hidden.
const QString kMostrar = QStringLiteral("Mostrar Lista Actividades");
const QString kOcultar = QStringLiteral("Ocultar Lista Actividades");

// Widths of the window with the catalogue part hidden and shown, and how
// far it moves to keep the record's side in place.
constexpr int kAnchoAngosto = 6450;
// These sizes are in the units that tw converts; the height is the same in both states.
constexpr int kAnchoAmplio = 13965;
constexpr int kCorrimiento = 3500;
constexpr int kAlto = 6600;

// Columns of the pending list.
enum { cMarca = 0, cNombre = 1, cFecha = 2 };
// Columns of the assignable list.
enum { cTipo = 2, cDias = 3 };

// Both names go to texto::comparar as UTF-8 bytes, and a result of 0 counts as the same name.
bool mismoNombre(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return texto::comparar(std::string_view(x.constData(), static_cast<size_t>(x.size())),
                           std::string_view(y.constData(), static_cast<size_t>(y.size()))) == 0;
}

// Pass an invalid clave for a row not yet stored, so Command8 and Command1 treat it as new.
FilaLista filaPendiente(const QString& tarea, const QDate& fecha, bool standar, const QVariant& clave) {
    FilaLista f;
    f.icono = standar ? iconosActividades::kStandard : iconosActividades::kPersonalizada;
    // Only standard rows get kMarcaStandard in the first column, which groups them when that
    // column is sorted.
    f.textos = {standar ? kMarcaStandard : QString(), tarea, valores::fechaCorta(fecha)};
    f.clave = clave;
    f.negrita = standar;
    return f;
}

// The standard flag is read back from the icon, so the icon must stay the one filaPendiente chose.
bool esStandard(const FilaLista& f) { return f.icono == iconosActividades::kStandard; }

// An arrow pointing left (towards the pending list) or right.
QPixmap flecha(bool izquierda) {
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(30, 70, 160), 1));
    g.setBrush(QColor(60, 120, 220));
    // The polygon points left with its tip at x=2; the mirror maps x to 24-x, so the tip moves to
    // 22.
    QPolygonF punta({{2, 12}, {12, 3}, {12, 8}, {22, 8}, {22, 16}, {12, 16}, {12, 21}});
    if (!izquierda)
        for (QPointF& q : punta) q.setX(24 - q.x());
    g.drawPolygon(punta);
    return p;
}

}  // namespace

// ---- "Fechas..." ----

AActiFecha::AActiFecha(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("AActiFecha"));
    setWindowTitle(QStringLiteral("Fechas..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The dialog has a fixed size.
    setFixedSize(tw(3900), tw(1980));
    Label1 = new QLabel(QStringLiteral("Seleccione una nueva fecha:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rectTw(120, 120, 3600, 285));
    Fecha = nombrar(new SelectorFecha(this), QStringLiteral("Seleccione una nueva fecha:"));
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setGeometry(rectTw(120, 480, 3600, 345));
    Command1 = botonAceptar(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->move(tw(480), tw(1140));
    Command2 = botonCancelar(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->move(tw(2100), tw(1140));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Fecha->setFocus();
}

// ---- "Tareas de la Lanvero" ----

AActi::AActi(Anew& registro) : QDialog(&registro), registro_(registro) {
    setObjectName(QStringLiteral("AActi"));
    setWindowTitle(QStringLiteral("Tareas de la Lanvero"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The icons are registered before the lists are built and filled.
    iconosActividades::registrar();
    armar();
    // armar must run first, since Form_Load fills the widgets it creates.
    Form_Load();
}

void AActi::armar() {
    Cod = new QLabel(this);
    Cod->setObjectName(QStringLiteral("Cod"));
    Cod->setAlignment(Qt::AlignCenter);
    QFont grande = Cod->font();
    grande.setBold(true);
    // The code label is bold and 1.4 times the default size.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    Cod->setFont(grande);
    Cod->setGeometry(rectTw(60, 60, 6330, 420));

    auto boton = [this](const QString& nombre, const QString& cara, int x, int y) {
        auto* b = new BotonImagen(cara, this);
        b->setObjectName(nombre);
        b->fijarTamano(tw(3000), tw(495));
        b->move(tw(x), tw(y));
        b->setAutoDefault(false);
        return b;
    };
    Option2 = boton(QStringLiteral("Option2"), QStringLiteral("Actividades Realizadas"), 120, 600);
    Option1 = boton(QStringLiteral("Option1"), QStringLiteral("Actividades a Realizar"), 120, 1140);
    for (auto* o : {Option1, Option2}) {
        o->setCheckable(true);
        // Checking one option unchecks the other, so exactly one frame is shown.
        o->setAutoExclusive(true);
        // The chosen option stands out from the other by its frame.
        o->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; padding: 1px; }"
                                        "QPushButton:checked { border: 3px solid rgb(16, 96, 192); padding: 0px; }"));
    }
    // The dialog opens on the pending list.
    Option1->setChecked(true);
    Command5 = boton(QStringLiteral("Command5"), kMostrar, 3300, 600);
    Command6 = boton(QStringLiteral("Command6"), QStringLiteral("Modificar Fecha"), 3300, 1140);

    Frame3 = new QGroupBox(QStringLiteral("Actividades a Realizar:"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(rectTw(120, 1740, 6210, 4020));
    Lista = nombrar(new ListaIconos(Frame3), QStringLiteral("Actividades a Realizar"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setGeometry(rectTw(90, 300, 6030, 3630));
    Lista->fijarColumnas({QString(), QStringLiteral("Nombre de Actividad"), QStringLiteral("A Realizar")},
                         {tw(600), tw(3300), tw(1800)});

    Frame4 = new QGroupBox(QStringLiteral("Actividades Realizadas:"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    // Both frames share one place; the option toggles decide which one shows.
    Frame4->setGeometry(Frame3->geometry());
    ListaRealizadas = nombrar(new ListaIconos(Frame4), QStringLiteral("Actividades Realizadas"));
    ListaRealizadas->setObjectName(QStringLiteral("ListaRealizadas"));
    ListaRealizadas->setGeometry(rectTw(90, 300, 6030, 2580));
    ListaRealizadas->fijarColumnas({QString(), QStringLiteral("Nombre de Actividad"), QStringLiteral("Realizada el")},
                                   {tw(600), tw(3300), tw(1800)});
    ListaRealizadas->fijarOrdenable(false);
    Obser = nombrar(cajaMultilinea(Frame4), QStringLiteral("Observaciones"));
    Obser->setObjectName(QStringLiteral("Obser"));
    Obser->setReadOnly(true);
    Obser->setGeometry(rectTw(90, 2940, 6030, 990));
    // Starts hidden to match Option1 being checked.
    Frame4->hide();

    Command1 = botonAceptar(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->move(tw(1500), tw(5880));
    Command2 = botonCancelar(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->move(tw(3600), tw(5880));
    // Without autoDefault, pressing Enter in a list does not trigger Aceptar or Cancelar.
    for (auto* b : {Command1, Command2}) b->setAutoDefault(false);

    // The catalogue part must exist before the connects below, which use Command9 and Command8.
    armarCatalogo();

    // The two options are toggled, not clicked, by a screen reader.
    connect(Option1, &QPushButton::toggled, this, [this](bool elegida) {
        if (!elegida) return;
        Frame3->show();
        Frame4->hide();
    });
    connect(Option2, &QPushButton::toggled, this, [this](bool elegida) {
        if (!elegida) return;
        Frame4->show();
        Frame3->hide();
    });
    connect(Command5, &QPushButton::clicked, this, &AActi::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &AActi::Command6_Click);
    // Activating a pending row opens the same date dialog as the button.
    connect(Lista, &ListaIconos::filaActivada, this, &AActi::Command6_Click);
    connect(ListaRealizadas, &ListaIconos::filaElegida, this, &AActi::ListaRealizadas_Click);
    connect(Command9, &QPushButton::clicked, this, &AActi::Command9_Click);
    connect(Command8, &QPushButton::clicked, this, &AActi::Command8_Click);
    connect(Command1, &QPushButton::clicked, this, &AActi::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void AActi::armarCatalogo() {
    auto flechaBoton = [this](const QString& nombre, const QString& texto, bool izquierda, int y) {
        auto* b = nombrar(new QPushButton(this), texto);
        b->setObjectName(nombre);
        b->setToolTip(texto);
        b->setIcon(QIcon(flecha(izquierda)));
        b->setIconSize(QSize(24, 24));
        b->setGeometry(rectTw(6540, y, 720, 600));
        b->setAutoDefault(false);
        return b;
    };
    Command9 = flechaBoton(QStringLiteral("Command9"), QStringLiteral("Asignar actividad"), true, 2880);
    Command8 = flechaBoton(QStringLiteral("Command8"), QStringLiteral("Quitar actividad"), false, 3600);

    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image3"));
    imagen->setPixmap(flecha(true));
    imagen->setGeometry(rectTw(7560, 600, 480, 480));
    auto* instruccion = new QLabel(
        QStringLiteral("Seleccione una actividad y presione la flecha que apunta hacia donde desea llevarla."), this);
    instruccion->setObjectName(QStringLiteral("Label1"));
    instruccion->setWordWrap(true);
    instruccion->setGeometry(rectTw(8160, 600, 5640, 540));
    auto* unaPorVez = new QLabel(QStringLiteral("Las actividades podrán asignarse o quitarse de una por vez."), this);
    unaPorVez->setObjectName(QStringLiteral("Label2"));
    unaPorVez->setGeometry(rectTw(7560, 1260, 6240, 300));

    Lista2 = nombrar(new ListaIconos(this), QStringLiteral("Actividades para asignar"));
    Lista2->setObjectName(QStringLiteral("Lista2"));
    Lista2->setGeometry(rectTw(7560, 1740, 6240, 3930));
    Lista2->fijarColumnas({QString(), QStringLiteral("Nombre de Actividades"), QStringLiteral("Intervalo"),
                           QStringLiteral("Dias")},
                          {tw(600), tw(2700), tw(1900), tw(800)});
}

QString AActi::codigo() const { return registro_.codigoGuardado(); }

void AActi::Form_Load() {
    std::vector<FilaLista> realizadas, pendientes;
    try {
        // If a read fails, the error is shown and the lists still load with the rows gathered so
        // far.
        for (const auto& t : actividades::tareasDe(codigo(), true)) {
            FilaLista f;
            f.icono = iconosActividades::kHecha;
            f.textos = {QString(), t.tarea, valores::fechaCorta(t.fecharea)};
            f.clave = t.id;
            realizadas.push_back(std::move(f));
        }
        for (const auto& t : actividades::tareasDe(codigo(), false))
            pendientes.push_back(filaPendiente(t.tarea, t.fechatar, t.standar, t.id));
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
    }
    ListaRealizadas->cargar(std::move(realizadas));
    // The window starts narrow, with the catalogue part out of view.
    setFixedSize(tw(kAnchoAngosto), tw(kAlto));
    Lista->cargar(std::move(pendientes));
    // Runs after Lista is loaded, because its exclusion test scans both lists.
    CargarListaDeTareas();
}

bool AActi::estaEnLasListas(const QString& actividad) const {
    for (const ListaIconos* l : {Lista, ListaRealizadas})
        for (int i = 0; i < l->modelo()->cantidad(); ++i)
            if (mismoNombre(l->modelo()->texto(i, cNombre), actividad)) return true;
    return false;
}

void AActi::CargarListaDeTareas() {
    std::vector<FilaLista> filas;
    try {
        for (const auto& a : actividades::actividadesAsignables()) {
            // Activities already pending or done for this animal are not offered again.
            if (estaEnLasListas(a.actividad)) continue;
            FilaLista f;
            f.icono = a.standar ? iconosActividades::kStandard : iconosActividades::kPersonalizada;
            f.textos = {a.standar ? kMarcaStandard : QString(), a.actividad,
                        a.unicavez ? actividades::kUnicaVez : actividades::kPeriodoDeTiempo, a.intervalo.toString()};
            f.clave = a.id;
            f.negrita = a.standar;
            filas.push_back(std::move(f));
        }
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
    }
    Lista2->cargar(std::move(filas));
}

void AActi::Command9_Click() {
    const int fila = Lista2->filaActual();
    if (fila < 0) return;
    const FilaLista elegida = Lista2->modelo()->fila(fila);
    actividades::PedidoFecha pedido;
    pedido.asignado = codigo();
    pedido.actividad = elegida.textos[cNombre];
    // The type text decides whether the date counts from birth or from the last completion.
    pedido.unicavez = elegida.textos[cTipo] == actividades::kUnicaVez;
    // "30" gives 30, "7.6" gives 8, and text that is not a number gives 0.
    pedido.intervalo = actividades::diasDeIntervalo(elegida.textos[cDias]);
    // Uses the birth date as it stands in the record's control.
    pedido.nacimiento = registro_.DtFecha()->date();
    QDate vence;
    try {
        vence = actividades::proponerFecha(pedido);
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    // An empty clave marks the row as new, so saving will insert it.
    Lista->modelo()->agregar(filaPendiente(pedido.actividad, vence, esStandard(elegida), {}));
    // Removing the row from the catalogue list stops the same activity being assigned twice before
    // saving.
    Lista2->modelo()->quitar(fila);
}

void AActi::Command8_Click() {
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    const QVariant clave = Lista->modelo()->fila(fila).clave;
    // A stored task is deleted at once, before Aceptar. If deletion fails, the row stays on
    // screen.
    if (clave.isValid()) {
        try {
            actividades::eliminarTarea(clave.toLongLong());
        } catch (const ErrorBase& e) {
            avisosActividades::errorDeBase(e, this);
            return;
        }
    }
    Lista->modelo()->quitar(fila);
    // Reloading puts the removed activity back into the catalogue list.
    CargarListaDeTareas();
}

void AActi::Command6_Click() {
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    AActiFecha fechas(this);
    // The current date is read back from the row's short-date text.
    fechas.Fecha->setDate(valores::leerFechaCorta(Lista->modelo()->texto(fila, cFecha)));
    if (dialogos::ejecutar(fechas) != QDialog::Accepted) return;
    FilaLista f = Lista->modelo()->fila(fila);
    f.textos[cFecha] = valores::fechaCorta(fechas.Fecha->date());
    // Only the date text changes; the key and icon remain, and nothing is written until Aceptar.
    Lista->modelo()->reemplazar(fila, std::move(f));
}

void AActi::Command1_Click() {
    if (!mensajes::preguntarSiNo(QStringLiteral("¿Esta seguro de AGREGAR las TAREAS para el ") + Cod->text() +
                                     QStringLiteral(" en las fechas ingresadas?"),
                                 QStringLiteral("Atencion..."), this))
        return;
    std::vector<actividades::TareaEnLista> filas;
    const ModeloLista* m = Lista->modelo();
    for (int i = 0; i < m->cantidad(); ++i) {
        const FilaLista& f = m->fila(i);
        actividades::TareaEnLista t;
        // A key makes the save rewrite that stored task in place.
        if (f.clave.isValid()) t.id = f.clave.toLongLong();
        t.tarea = f.textos[cNombre];
        // The due date comes from the displayed text, so it carries only what fechaCorta shows.
        t.fechatar = valores::leerFechaCorta(f.textos[cFecha]);
        t.standar = esStandard(f);
        filas.push_back(std::move(t));
    }
    try {
        // On failure the dialog stays open with the list intact.
        actividades::guardarTareasDelAnimal(codigo(), registro_.textosLugar(), filas);
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    mensajes::mostrar(QStringLiteral("Tareas Cargadas exitosamente"), mensajes::Icono::Informacion,
                      mensajes::Botones::Aceptar, QStringLiteral("Atencion"), this);
    accept();
}

void AActi::Command5_Click() {
    catalogoVisible_ = !catalogoVisible_;
    // Widening moves the window left by kCorrimiento and narrowing moves it right, to keep the
    // record's side in place.
    const int corrimiento = catalogoVisible_ ? -tw(kCorrimiento) : tw(kCorrimiento);
    setFixedSize(tw(catalogoVisible_ ? kAnchoAmplio : kAnchoAngosto), tw(kAlto));
    move(x() + corrimiento, y());
    Command5->fijarEtiqueta(catalogoVisible_ ? kOcultar : kMostrar);
}

void AActi::ListaRealizadas_Click(int fila) {
    if (fila < 0) return;
    std::optional<actividades::Tarea> t;
    try {
        // The remarks are read from the store by the row's task id, not from the list.
        t = actividades::tarea(ListaRealizadas->modelo()->fila(fila).clave.toLongLong());
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    // If the task no longer exists, only the label prefix is shown.
    Obser->setPlainText(QStringLiteral("Observaciones:  ") + (t ? t->obser : QString()));
}
