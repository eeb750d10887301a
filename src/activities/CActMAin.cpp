/*
 * Builds the activity catalogue dialog, fills its list with one row per stored activity, and keeps
 * each row's look in step with what the store reports. The constructor registers the icons before
 * armar and Form_Load, because rows and legends ask for icons by name. FilaDe turns an activity
 * into a row, and EsStandard reads the standard mark back from the row's icon; fijarAspecto
 * rewrites that icon together with the bold text and the mark. The standard toggle and deletion
 * write to the store at once, but the active boxes are stored only by Aceptar_Click. Nuevo and
 * Modificar open CActNew, which reads the list's current row and patches its model.
 */
#include "activities/CActMAin.h"

#include "activities/Avisos.h"
#include "activities/CActNew.h"
#include "activities/IconosActividades.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

namespace {

const QString kAtencion = QStringLiteral("Atencion...");

// The first column's text groups the standard rows when it is sorted.
const QString kMarcaStandard = QStringLiteral(" ");

}  // namespace

CActMAin::CActMAin(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("CActMAin"));
    setWindowTitle(QStringLiteral("Actividades"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(8400), tw(5940));
    // Must run before armar and Form_Load ask for icons by name; after the first call it returns
    // at once.
    iconosActividades::registrar();
    armar();
    Form_Load();
}

void CActMAin::armar() {
    using iconosActividades::Herramienta;
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Herramientas"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setGeometry(rectTw(0, 0, 5100, 960));
    Toolbar1->addSeparator();  // the toolbar's first place carries no action
    Nuevo = Toolbar1->addAction(iconosActividades::herramienta(Herramienta::Nuevo), QStringLiteral("Nuevo"));
    BotonEliminar =
        Toolbar1->addAction(iconosActividades::herramienta(Herramienta::Eliminar), QStringLiteral("Eliminar"));
    Modificar = Toolbar1->addAction(iconosActividades::herramienta(Herramienta::Modificar), QStringLiteral("Modificar"));
    connect(Nuevo, &QAction::triggered, this, &CActMAin::Nuevo_Click);
    connect(BotonEliminar, &QAction::triggered, this, &CActMAin::Eliminar);
    connect(Modificar, &QAction::triggered, this, &CActMAin::Modificar_Click);

    Command1 = new BotonImagen(QStringLiteral("Marcar Como Actividad Standard"), this, QColor(40, 90, 210));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->move(tw(5160), tw(150));
    Command1->fijarTamano(tw(3180), tw(660));
    connect(Command1, &QPushButton::clicked, this, &CActMAin::CambiarPredeterminada);

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Actividades"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setGeometry(rectTw(60, 1020, 8280, 3900));
    Lista->fijarColumnas({QStringLiteral("Activa"), QStringLiteral("Nombre de Actividad"), QStringLiteral("Intervalo"),
                          QStringLiteral("Dias"), QStringLiteral("Tipo")},
                         {tw(1080), tw(2700), tw(2040), tw(780), tw(1500)});
    // Only box changes coming from the model reach Lista_ItemCheck; they stay on screen until
    // Aceptar_Click stores them.
    connect(Lista->modelo(), &ModeloLista::marcaCambiada, this, &CActMAin::Lista_ItemCheck);
    // Double-clicking or activating a row toggles its standard mark, exactly like Command1.
    connect(Lista, &ListaIconos::filaActivada, this, &CActMAin::CambiarPredeterminada);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(rectTw(60, 4980, 5700, 855));
    // Each legend is an icon with its caption placed 360 twips to its right, both inside Frame2; x
    // counts twips from the frame's left edge.
    auto leyenda = [this](const QString& icono, const QString& nombreImagen, const QString& texto,
                          const QString& nombreTexto, int x) {
        auto* imagen = new QLabel(Frame2);
        imagen->setObjectName(nombreImagen);
        imagen->setPixmap(iconos::icono(icono).pixmap(16, 16));
        imagen->setGeometry(rectTw(x, 330, 300, 285));
        auto* etiqueta = new QLabel(texto, Frame2);
        etiqueta->setObjectName(nombreTexto);
        etiqueta->setGeometry(rectTw(x + 360, 330, 2400, 285));
    };
    leyenda(iconosActividades::kStandard, QStringLiteral("Image1"), QStringLiteral("Actividades Standar"),
            QStringLiteral("Label1"), 120);
    leyenda(iconosActividades::kPersonalizada, QStringLiteral("Image2"), QStringLiteral("Actividades Personalizadas"),
            QStringLiteral("Label2"), 2880);

    Aceptar = botonAceptar(this);
    Aceptar->move(tw(6960), tw(5220));
    // Not auto-default, so giving it focus does not make it the button that Enter presses.
    Aceptar->setAutoDefault(false);
    connect(Aceptar, &QPushButton::clicked, this, &CActMAin::Aceptar_Click);
}

// Column texts follow the header order: mark, name, repetition, interval, type. For example, a
// standard, active, repeating activity with interval 30 gives {" ", name, "Periodo de Tiempo",
// "30", tipo}, checked, bold, with the blue arrow.
FilaLista CActMAin::FilaDe(const actividades::Actividad& a) {
    FilaLista f;
    f.icono = a.standar ? iconosActividades::kStandard : iconosActividades::kPersonalizada;
    f.textos = {a.standar ? kMarcaStandard : QString(), a.actividad,
                a.unicavez ? QStringLiteral("Unica Vez") : QStringLiteral("Periodo de Tiempo"), a.intervalo.toString(),
                a.tipo};
    f.clave = a.id;
    f.marcada = a.activa;
    f.negrita = a.standar;
    return f;
}

// Reads the mark from the icon alone, so the row's look, not the stored flag, is what CActNew
// shows as Predeterminada.
bool CActMAin::EsStandard(const FilaLista& f) { return f.icono == iconosActividades::kStandard; }

// Copies the row, changes icon, first-column mark and bold together, and puts it back; the box and
// the other texts stay as they were.
void CActMAin::fijarAspecto(int fila, bool standard) {
    FilaLista f = Lista->modelo()->fila(fila);
    f.icono = standard ? iconosActividades::kStandard : iconosActividades::kPersonalizada;
    f.textos[0] = standard ? kMarcaStandard : QString();
    f.negrita = standard;
    Lista->modelo()->reemplazar(fila, std::move(f));
}

// If reading the catalogue fails, the warning is shown and the list is still loaded, with no rows.
void CActMAin::Form_Load() {
    std::vector<FilaLista> filas;
    try {
        for (const auto& a : actividades::catalogo()) filas.push_back(FilaDe(a));
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
    }
    Lista->cargar(std::move(filas));
}

void CActMAin::Lista_ItemCheck(int fila, bool marcada) {
    // Only clearing a standard row's box changes its look, to custom, and the store is not touched
    // here. Checking a box never brings the standard look back.
    if (!marcada && EsStandard(Lista->modelo()->fila(fila))) fijarAspecto(fila, false);
}

void CActMAin::CambiarPredeterminada() {
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    std::optional<bool> standar;
    try {
        // Returns the mark the activity now has, or nothing; with nothing, the row is left
        // untouched.
        standar = actividades::cambiarStandar(Lista->claveActual().toLongLong());
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    if (!standar) return;
    fijarAspecto(fila, *standar);
    // A row that becomes standard also gets its box checked; that box reaches the store only
    // through Aceptar.
    if (*standar) {
        FilaLista f = Lista->modelo()->fila(fila);
        f.marcada = true;
        Lista->modelo()->reemplazar(fila, std::move(f));
    }
}

void CActMAin::Eliminar() {
    // An empty list gets a message before the selection check, so the user is told why nothing
    // happens.
    if (Lista->modelo()->cantidad() == 0) {
        mensajes::mostrar(QStringLiteral("No hay actividades cargadas"), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, kAtencion, this);
        return;
    }
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    // The confirmation shows the activity's name (column 1) on a new line.
    if (!mensajes::preguntarSiNo(QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTA ACTIVIDAD?\r") + Lista->textoActual(1),
                                 kAtencion, this))
        return;
    try {
        actividades::eliminarActividad(Lista->claveActual().toLongLong());
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    // The row leaves the list only after the store has deleted it, so a failure keeps list and
    // store in step.
    Lista->modelo()->quitar(fila);
}

void CActMAin::Nuevo_Click() {
    // Set before the dialog is built, because its constructor runs Form_Load, which reads the
    // mode; any nonzero value means a new activity.
    Modulo::ModoCActNew = -1;
    CActNew dialogo(*this);
    dialogo.setWindowTitle(QStringLiteral("Nueva Actividad"));
    dialogos::ejecutar(dialogo);
}

void CActMAin::Modificar_Click() {
    // Modify needs a selection, since CActNew loads the current row's key.
    if (Lista->filaActual() < 0) return;
    Modulo::ModoCActNew = 0;
    CActNew dialogo(*this);
    dialogo.setWindowTitle(QStringLiteral("Modificar Actividad"));
    dialogos::ejecutar(dialogo);
}

// Gathers every row's key and box, with an unset box counted as cleared, and stores them in one
// call. The dialog closes only if that call succeeds, so on an error the edited boxes stay on
// screen.
void CActMAin::Aceptar_Click() {
    std::vector<std::pair<qint64, bool>> activas;
    const ModeloLista* m = Lista->modelo();
    for (int i = 0; i < m->cantidad(); ++i)
        activas.emplace_back(m->fila(i).clave.toLongLong(), m->fila(i).marcada.value_or(false));
    try {
        actividades::guardarActivas(activas);
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
        return;
    }
    accept();
}
