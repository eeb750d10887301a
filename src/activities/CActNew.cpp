/*
 * Builds the activity entry dialog, prefills it, and on Aceptar validates the fields, writes the
 * activity and patches the catalogue's list. The constructor runs armar and then Form_Load, which
 * reads Modulo::ModoCActNew, so the caller must set the mode before building the dialog.
 * Command1_Click reads the mode again to choose between insert and update. In modify mode, id_
 * takes the catalogue's current key; it drives the update and the search for the row to replace.
 * Check1 and Check2 are tied together so that a predetermined activity always starts active.
 */
#include "activities/CActNew.h"

#include "activities/Avisos.h"
#include "activities/CActMAin.h"
#include "activities/Tareas.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

const QString kUnicaVez = QStringLiteral("Unica Vez");
const QString kPeriodo = QStringLiteral("Periodo de Tiempo");

// A whole number of days from 0 to the longest interval; nothing otherwise.
std::optional<int> diasDe(const QString& texto) {
    bool ok = false;
    // Surrounding spaces are allowed: " 30 " gives 30, while "-1", "abc", or anything above
    // kIntervaloMaximo gives nothing.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > actividades::kIntervaloMaximo) return std::nullopt;
    return n;
}

}  // namespace

CActNew::CActNew(CActMAin& catalogo) : QDialog(&catalogo), catalogo_(catalogo) {
    setObjectName(QStringLiteral("CActNew"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(5400), tw(4860));
    armar();
    Form_Load();
}

void CActNew::armar() {
    // Every label is 285 twips high and is placed at twip coordinates.
    auto etiqueta = [this](const QString& texto, int x, int y, int ancho) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(rectTw(x, y, ancho, 285));
        return l;
    };
    etiqueta(QStringLiteral("Actividad:"), 120, 180, 1620);
    Nombre = nombrar(new QLineEdit(this), QStringLiteral("Actividad:"));
    Nombre->setObjectName(QStringLiteral("Nombre"));
    cajaDeNombre(Nombre);
    Nombre->setGeometry(rectTw(1800, 150, 3360, 330));

    etiqueta(QStringLiteral("Tipo de Actividad:"), 120, 600, 1620);
    Tipo = nombrar(new QComboBox(this), QStringLiteral("Tipo de Actividad:"));
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->addItems({actividades::kIndividual, actividades::kDeCriadero});
    Tipo->setGeometry(rectTw(1800, 570, 2100, 330));
    // Each change of type rewrites the help text under the combo.
    connect(Tipo, &QComboBox::currentIndexChanged, this, &CActNew::Tipo_Click);

    Ayuda = new QLabel(this);
    Ayuda->setObjectName(QStringLiteral("Ayuda"));
    // The yellow background shows only because the label fills its own background.
    Ayuda->setAutoFillBackground(true);
    QPalette amarillo = Ayuda->palette();
    amarillo.setColor(QPalette::Window, QColor(255, 255, 192));
    Ayuda->setPalette(amarillo);
    Ayuda->setAlignment(Qt::AlignCenter);
    Ayuda->setGeometry(rectTw(120, 960, 5160, 285));

    etiqueta(QStringLiteral("Intervalo:"), 120, 1410, 1620);
    Combo1 = nombrar(new QComboBox(this), QStringLiteral("Intervalo:"));
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({kUnicaVez, kPeriodo});
    Combo1->setGeometry(rectTw(1800, 1380, 2100, 330));
    Intervalo = nombrar(new QLineEdit(this), QStringLiteral("Intervalo en dias"));
    Intervalo->setObjectName(QStringLiteral("Intervalo"));
    Intervalo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    elegirTodoAlEntrar(Intervalo);
    Intervalo->setGeometry(rectTw(3990, 1380, 570, 330));
    auto* dias = etiqueta(QStringLiteral("En dias"), 4620, 1410, 720);
    dias->setObjectName(QStringLiteral("LbDias"));

    Check1 = new QCheckBox(QStringLiteral("Iniciar Activa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rectTw(1800, 1860, 2400, 285));
    // Both boxes react to every toggle, whether the user or code caused it; see Check1_Click and
    // Check2_Click.
    connect(Check1, &QCheckBox::toggled, this, &CActNew::Check1_Click);
    Check2 = new QCheckBox(QStringLiteral("Predeterminada"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(rectTw(1800, 2190, 2400, 285));
    connect(Check2, &QCheckBox::toggled, this, &CActNew::Check2_Click);

    etiqueta(QStringLiteral("Detalles:"), 120, 2580, 1620);
    Detalles = nombrar(cajaMultilinea(this), QStringLiteral("Detalles:"));
    Detalles->setObjectName(QStringLiteral("Detalles"));
    Detalles->setGeometry(rectTw(120, 2850, 5160, 1140));

    Command1 = botonAceptar(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->move(tw(1260), tw(4170));
    Command2 = botonCancelar(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->move(tw(2940), tw(4170));
    for (auto* b : {Command1, Command2}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &CActNew::Command1_Click);
    // Cancel only closes the dialog; nothing is stored and the list is not touched.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void CActNew::Tipo_Click() {
    // Only an exact match with kDeCriadero gives the batch text; any other type gets the
    // per-animal text.
    Ayuda->setText(Tipo->currentText() == actividades::kDeCriadero
                       ? QStringLiteral("Esta Actividad afectara a toda la bateria o criadero")
                       : QStringLiteral("Esta Actividad afectara a cada Lanvero"));
}

void CActNew::Check1_Click() {
    // A predetermined activity cannot be left inactive. Clearing the box while Check2 is set
    // checks it again, which re-enters this slot once and finds nothing more to do.
    if (Check2->isChecked() && !Check1->isChecked()) Check1->setChecked(true);
}

void CActNew::Check2_Click() {
    // Setting Predeterminada checks Iniciar Activa; clearing it leaves Check1 as it is.
    if (Check2->isChecked()) Check1->setChecked(true);
}

void CActNew::Form_Load() {
    // Defaults for both modes; modify mode overwrites them below.
    Combo1->setCurrentText(kPeriodo);
    Tipo->setCurrentText(actividades::kIndividual);
    // Called directly because kIndividual is already item 0 after addItems, so setCurrentText
    // emits no index change and the help text would stay empty.
    Tipo_Click();
    Intervalo->setText(QStringLiteral("0"));
    // New mode stops here with the defaults shown and id_ still 0.
    if (Modulo::ModoCActNew != 0) return;
    const ListaIconos* lista = catalogo_.Lista;
    const int fila = lista->filaActual();
    if (fila < 0) return;
    const FilaLista& f = lista->modelo()->fila(fila);
    // Kept so Command1_Click can update this key and find its row in the list.
    id_ = f.clave.toLongLong();
    std::optional<actividades::Actividad> a;
    try {
        a = actividades::actividad(id_);
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
    }
    // A failed read or a missing activity leaves the defaults on screen.
    if (!a) return;
    Nombre->setText(a->actividad);
    // The name cannot change on modify, because tasks find their activity by name.
    Nombre->setReadOnly(true);
    Tipo->setCurrentText(a->tipo);
    Combo1->setCurrentText(a->unicavez ? kUnicaVez : kPeriodo);
    Intervalo->setText(a->intervalo.toString());
    Detalles->setPlainText(a->detalles);
    // The list row's box and look, which may differ from the stored flags.
    Check1->setChecked(f.marcada.value_or(false));
    Check2->setChecked(CActMAin::EsStandard(f));
}

void CActNew::rechazar(const QString& texto, QWidget* foco) {
    mensajes::mostrar(texto, mensajes::Icono::Exclamacion, mensajes::Botones::Aceptar,
                      QStringLiteral("Error en ingreso de dato"), this);
    // The focus moves only after the message box has closed.
    foco->setFocus();
}

void CActNew::Command1_Click() {
    const QString nombre = Nombre->text();
    const bool nueva = Modulo::ModoCActNew != 0;
    // Checks run in this order: name, duplicate, interval, details. The first failure stops the
    // save and puts the focus on its box.
    if (nombre.isEmpty()) return rechazar(QStringLiteral("INGRESE UN NOMBRE PARA LA ACTIVIDAD"), Nombre);
    try {
        // Tasks find their activity by its name alone.
        if (nueva && actividades::existeActividad(nombre))
            return rechazar(QStringLiteral("YA EXISTE UNA ACTIVIDAD CON ESE NOMBRE \r") + nombre, Nombre);
    } catch (const ErrorBase& e) {
        return avisosActividades::errorDeBase(e, this);
    }
    const auto dias = diasDe(Intervalo->text());
    if (!dias)
        return rechazar(QStringLiteral("INGRESE EL INTERVALO EN DIAS PARA LA ACTIVIDAD \r") + nombre, Intervalo);
    if (Detalles->toPlainText().isEmpty())
        return rechazar(QStringLiteral("INGRESE EL DETALLE DE LA ACTIVIDAD \r") + nombre, Detalles);

    actividades::Actividad a;
    a.id = id_;
    a.actividad = nombre;
    a.tipo = Tipo->currentText();
    // True only for "Unica Vez"; the interval is stored in both cases.
    a.unicavez = Combo1->currentText() == kUnicaVez;
    a.intervalo = *dias;
    a.activa = Check1->isChecked();
    a.standar = Check2->isChecked();
    a.detalles = Detalles->toPlainText();
    try {
        if (nueva)
            a.id = actividades::agregarActividad(a);
        else
            actividades::modificarActividad(a);
    } catch (const ErrorBase& e) {
        return avisosActividades::errorDeBase(e, this);
    }
    ModeloLista* m = catalogo_.Lista->modelo();
    // A modified row is removed by its key and the stored one is appended at the end, so its
    // position in the list changes; a new row is just appended.
    if (!nueva) m->quitar(m->buscarClave(a.id));
    m->agregar(CActMAin::FilaDe(a));
    // Closes only after both the store write and the list patch.
    accept();
}
