/*
 * Builds and runs the general search dialog over the queries screen. The constructor lays out rows
 * of label, control and optional check box in twips. It widens the dialog when the check boxes
 * need room, fills the fixed choices and calls Form_Load to load categories and batteries from the
 * database. The check boxes and the state list adjust other controls as the user changes them.
 * Command1 collects filtros(), runs consultas::busquedaGeneral through COMain::Consultar into the
 * screen's Lista, and refreshes the count. The dialog stays open between searches.
 */
#include "queries/COGral.h"

#include "animals/Animales.h"
#include "common/Cabana.h"
#include "common/DialogoFijo.h"
#include "common/Dibujos.h"
#include "batteries/Baterias.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "queries/COMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <algorithm>

namespace {

// Both date pickers start at this date.
const QDate kFechaInicial(2007, 3, 1);

// Rows of the form, top to bottom: a label, its control, and at times a
// check box to its right.
constexpr int kIzquierdaTw = 180;
constexpr int kControlTw = 1950;
constexpr int kAnchoControlTw = 2400;
constexpr int kCasillaTw = 4500;
constexpr int kFilaTw = 450;
// The top of a row in twips. For example, row 2 sits at 90 + 2 * 450 = 990.
int arribaTw(int fila) { return 90 + fila * kFilaTw; }

template <typename W>
W* enFila(QWidget* padre, int fila, const QString& etiqueta, W* control, const QString& nombre) {
    auto* l = new QLabel(etiqueta, padre);
    // The label sits 45 twips lower than its control and fills the space from the left margin up
    // to the control column.
    l->setGeometry(rectTw(kIzquierdaTw, arribaTw(fila) + 45, kControlTw - kIzquierdaTw, 300));
    // The buddy makes the label's mnemonic move focus to the control.
    l->setBuddy(control);
    control->setObjectName(nombre);
    nombrar(control, etiqueta);
    control->setGeometry(rectTw(kControlTw, arribaTw(fila), kAnchoControlTw, 345));
    return control;
}

QCheckBox* casilla(QWidget* padre, int fila, const QString& texto, const QString& nombre) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setAccessibleName(texto);
    c->move(tw(kCasillaTw), tw(arribaTw(fila)));
    // The width follows the text, and the height is the same 345 twips as the row's other
    // controls.
    c->resize(c->sizeHint().width(), tw(345));
    return c;
}

QComboBox* lista(QWidget* padre) {
    auto* c = new QComboBox(padre);
    c->setEditable(false);
    return c;
}

// "Indistinto" stands among the names in the order of the text.
void llenarOrdenado(QComboBox* combo, std::vector<std::pair<QString, QVariant>> items) {
    // "Indistinto" is appended and then sorted case-insensitively with the names, so it lands in
    // alphabetical place. Its data is an empty QVariant. stable_sort keeps equal names in the
    // order given.
    items.emplace_back(consultas::kIndistinto, QVariant());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [texto, dato] : items) combo->addItem(texto, dato);
}

// If "Indistinto" is missing, findText gives -1 and the combo shows no choice.
void elegirIndistinto(QComboBox* combo) { combo->setCurrentIndex(combo->findText(consultas::kIndistinto)); }

std::optional<QString> elegido(const QComboBox* combo) {
    // Both "Indistinto" and no selection mean the filter is not applied.
    if (combo->currentText() == consultas::kIndistinto || combo->currentIndex() < 0) return std::nullopt;
    return combo->currentText();
}

}  // namespace

COGral::COGral(COMain& consultas) : QDialog(&consultas), consultas_(consultas) {
    prepararDialogoFijo(*this, "COGral", QStringLiteral("Busqueda General"), 8040, 3930);

    Dt1 = enFila(this, 0, QStringLiteral("Desde:"), new SelectorFecha(this), QStringLiteral("Dt1"));
    Check1 = casilla(this, 0, QStringLiteral("Inicio de Actividades"), QStringLiteral("Check1"));
    Dt2 = enFila(this, 1, QStringLiteral("Hasta:"), new SelectorFecha(this), QStringLiteral("Dt2"));
    CmbSexo = enFila(this, 2, QStringLiteral("Sexo:"), lista(this), QStringLiteral("CmbSexo"));
    CmbCategoria = enFila(this, 3, QStringLiteral("Categoria de Piel:"), lista(this), QStringLiteral("CmbCategoria"));
    CmbCalidad = enFila(this, 4, QStringLiteral("Calidad Genetica:"), lista(this), QStringLiteral("CmbCalidad"));
    CmbEstado = enFila(this, 5, QStringLiteral("Estado:"), lista(this), QStringLiteral("CmbEstado"));
    Check3 = casilla(this, 5, QStringLiteral("Incluir animales en estado \"Muerte Natural\""), QStringLiteral("Check3"));
    CmbBateria = enFila(this, 6, QStringLiteral("En Bateria:"), lista(this), QStringLiteral("CmbBateria"));
    Check2 = casilla(this, 6, QStringLiteral("Mostrar animales sin ubicacion Asignada"), QStringLiteral("Check2"));

    Command1 = colocar(new BotonImagen(QStringLiteral("Buscar"), this), "Command1", 5310, 3270, 1215, 555);
    Command1->fijarPictograma(dibujos::pictograma(dibujos::Pictograma::Consultas, 32));
    Command2 = colocar(new BotonImagen(QStringLiteral("Cerrar"), this), "Command2", 6645, 3270, 1215, 555);
    // This system's fonts run wider than the ones the dialog was drawn with:
    // it widens so that every check box reads whole, the buttons staying at
    // its right.
    int ancho = width();
    // The needed width is the widest check box's right edge plus a 120-twip margin.
    for (QCheckBox* c : {Check1, Check3, Check2}) ancho = qMax(ancho, c->geometry().right() + tw(120));
    if (ancho > width()) {
        // Both buttons shift right by exactly the growth, so their distance from the right edge
        // stays the same.
        for (BotonImagen* b : {Command1, Command2}) b->move(b->x() + ancho - width(), b->y());
        setFixedSize(ancho, height());
    }

    Dt1->setDate(kFechaInicial);
    Dt2->setDate(kFechaInicial);
    CmbSexo->addItems(consultas::itemsSexoBusqueda());
    CmbCalidad->addItems(consultas::itemsCalidadBusqueda());
    CmbEstado->addItems(consultas::itemsEstadoBusqueda());

    connect(Check1, &QCheckBox::toggled, this, &COGral::Check1_Click);
    connect(Check2, &QCheckBox::toggled, this, &COGral::Check2_Click);
    // activated fires only on a user's choice. The setCurrentIndex calls in Form_Load therefore do
    // not run CmbEstado_Click.
    connect(CmbEstado, qOverload<int>(&QComboBox::activated), this, &COGral::CmbEstado_Click);
    connect(Command1, &QPushButton::clicked, this, &COGral::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &COGral::Command2_Click);
    // Form_Load runs after the connections, but nothing it sets programmatically triggers the
    // handlers connected to activated.
    Form_Load();
}

void COGral::Form_Load() {
    consultas::reescribirCategorias();
    std::vector<std::pair<QString, QVariant>> categorias;
    // Each category keeps its id as item data, which filtros reads instead of the name.
    for (const auto& c : animales::categorias()) categorias.emplace_back(c.nombre, c.id);
    llenarOrdenado(CmbCategoria, std::move(categorias));
    std::vector<std::pair<QString, QVariant>> baterias;
    // Batteries carry no data. The filter uses the chosen name.
    for (const QString& b : baterias::nombres()) baterias.emplace_back(b, QVariant());
    llenarOrdenado(CmbBateria, std::move(baterias));
    for (QComboBox* c : {CmbBateria, CmbCategoria, CmbSexo, CmbCalidad, CmbEstado}) elegirIndistinto(c);
    // Death by natural causes starts excluded whatever the state list shows.
    Check3->setChecked(false);
}

void COGral::Check1_Click() {
    if (!Check1->isChecked()) {
        // Unchecking sets the start of the range to today.
        Dt1->setDate(QDate::currentDate());
        return;
    }
    // The farm's start date as stored now, not the copy read at start-up.
    const QDate inicio = cabana::leer().inicio;
    // An invalid stored start date leaves Dt1 as it was.
    if (inicio.isValid()) Dt1->setDate(inicio);
}

void COGral::Check2_Click() {
    // Both checking and unchecking reset the battery to "Indistinto". Checking also disables the
    // list, because "no place" replaces any battery choice.
    elegirIndistinto(CmbBateria);
    CmbBateria->setEnabled(!Check2->isChecked());
}

// Check3 follows the chosen state: it is checked only for "Muerte Natural" and cleared for any
// other. The user can still change it afterwards.
void COGral::CmbEstado_Click() { Check3->setChecked(CmbEstado->currentText() == consultas::kMuerteNatural); }

consultas::Filtros COGral::filtros() const {
    consultas::Filtros f;
    f.desde = Dt1->date();
    f.hasta = Dt2->date();
    f.sexo = elegido(CmbSexo);
    // A category is filtered by its stored id, and only when one is chosen.
    if (elegido(CmbCategoria)) f.categoria = CmbCategoria->currentData().toLongLong();
    f.calidad = elegido(CmbCalidad);
    f.estado = elegido(CmbEstado);
    f.incluirMuertes = Check3->isChecked();
    // "No place" is passed as the battery value "-1". Otherwise the chosen battery name is used,
    // or no battery filter.
    f.bateria = Check2->isChecked() ? std::optional<QString>(QStringLiteral("-1")) : elegido(CmbBateria);
    return f;
}

void COGral::Command1_Click() {
    const consultas::Filtros f = filtros();
    ListaIconos& lista = *consultas_.Lista;
    // On an ErrorBase, Consultar empties the list and shows the message. The count below is
    // refreshed in either case.
    consultas_.Consultar(lista, [&] { lista.modelo()->cargar(consultas::busquedaGeneral(f)); });
    consultas_.Cantidad();
}

void COGral::Command2_Click() { reject(); }
