/*
 * The tronera screen for one battery row. The constructor reads the battery from the open map and
 * the row from Modulo::FilaTronera, and makes a tab per male with his stored move date as the tab
 * data. Each tab change runs Codigos_Click, which reads the male, resets the colour to white and
 * reloads the list from his current set. It then rebuilds listaInvisible_, the females held by any
 * male of the tronera. The buttons open the colour chooser, the female picker and the dates
 * dialog, which change only the list and colour. "Quitar asignacion" and "Aplicar Asignacion"
 * write the tables through asignaciones and keep listaInvisible_ in step.
 */
#include "breeding/Bmachos.h"

#include "breeding/BFechas.h"
#include "breeding/BmachosHembras.h"
#include "breeding/MuestraColor.h"

#include "animals/Animales.h"
#include "animals/IconosAnimales.h"
#include "common/DialogoFijo.h"
#include "batteries/Mapa.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Texto.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using mensajes::Botones;
using mensajes::Icono;
using mensajes::Respuesta;

namespace {

const QString kAtencion = QStringLiteral("Atencion");

// The positions of the list's sub-items.
enum Columna { cIcono = 0, cHembra = 1, cApertura = 2, cCierre = 3, cObservaciones = 4, cColum = 5 };

// A message box with a single Aceptar button; the icon defaults to information and the title to
// "Atencion".
void avisar(const QString& texto, QWidget* padre, Icono icono = Icono::Informacion,
            const QString& titulo = kAtencion) {
    mensajes::mostrar(texto, icono, Botones::Aceptar, titulo, padre);
}

// True only when the user answers "Si".
bool preguntar(const QString& texto, QWidget* padre) {
    return mensajes::mostrar(texto, Icono::Pregunta, Botones::SiNo, kAtencion, padre) == Respuesta::Si;
}

QLabel* rotulo(const QString& texto, QWidget* padre, QRect lugar) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(lugar);
    return l;
}

// An item of the assignment list: the female icon, the texts, the row's id.
FilaLista filaDe(const asignaciones::Item& i) {
    // Column 0 stays empty behind the icon. The key is the stored row's id, or a null QVariant for
    // a row not yet applied, which item() reads back as no id.
    return {iconosAnimales::kHembra,
            {QString(), i.hembra, i.apertura, i.clausura, i.observaciones, i.columna},
            i.id ? QVariant::fromValue(*i.id) : QVariant()};
}

// A size of 0 or less keeps the font's own point size.
QFont negrita(QFont f, int puntos = 0) {
    f.setBold(true);
    if (puntos > 0) f.setPointSize(puntos);
    return f;
}

}  // namespace

Bmachos::Bmachos(QWidget* padre) : QDialog(padre) {
    prepararDialogoFijo(*this, "Bmachos", QStringLiteral("Tronera"), 9630, 7770);
    iconosAnimales::registrar();

    auto* arriba = new QGroupBox(this);
    arriba->setGeometry(rectTw(60, 0, 9510, 780));
    // Puts a title label and, 60 units to its right, a bold value label, and returns the value
    // label.
    auto dato = [&](const QString& titulo, const char* nombre, int x, int anchoTitulo, int ancho) {
        rotulo(titulo, arriba, rectTw(x, 300, anchoTitulo, 285));
        auto* l = etiquetaDeValor(arriba, titulo);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFont(negrita(l->font()));
        l->setGeometry(rectTw(x + anchoTitulo + 60, 300, ancho, 285));
        return l;
    };
    b_ = dato(QStringLiteral("Bateria:"), "B", 120, 720, 1695);
    f_ = dato(QStringLiteral("Fila:"), "F", 2700, 480, 480);
    c_ = dato(QStringLiteral("Columna:"), "C", 3840, 840, 960);
    c_->setText(asignaciones::kTronera);
    lbCodigo_ = etiquetaDeValor(arriba, QStringLiteral("Macho"));
    lbCodigo_->setObjectName(QStringLiteral("LbCodigo"));
    lbCodigo_->setAlignment(Qt::AlignCenter);
    lbCodigo_->setFont(negrita(lbCodigo_->font(), 18));
    lbCodigo_->setGeometry(rectTw(5880, 120, 3510, 600));

    codigos_ = nombrar(new QTabBar(this), QStringLiteral("Machos de la tronera"));
    codigos_->setObjectName(QStringLiteral("Codigos"));
    codigos_->setGeometry(rectTw(60, 870, 9510, 375));
    // Tabs keep their text width, and scroll buttons appear when the males do not fit.
    codigos_->setExpanding(false);
    codigos_->setUsesScrollButtons(true);

    // The pane under the tabs carries the selected male's controls.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(rectTw(60, 1230, 9510, 5790));

    auto* marcoUmov = new QGroupBox(panel);
    marcoUmov->setObjectName(QStringLiteral("Frame1"));
    marcoUmov->setGeometry(rectTw(120, 90, 5940, 555));
    marcoUmov->setEnabled(false);  // the date keys the set: it is shown, never changed
    const QString textoUmov = QStringLiteral("Fecha de Asignacion en la TRONERA:");
    auto* etiquetaUmov = rotulo(textoUmov, marcoUmov, rectTw(120, 180, 3840, 285));
    umovSelector_ = nombrar(new SelectorFecha(marcoUmov), textoUmov);
    umovSelector_->setObjectName(QStringLiteral("Umov"));
    umovSelector_->setGeometry(rectTw(3960, 135, 1860, 345));
    etiquetaUmov->setBuddy(umovSelector_);

    auto* command2 = new QPushButton(QStringLiteral("Asignar Color"), panel);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setGeometry(rectTw(6180, 150, 1680, 435));
    sColor_ = new MuestraColor(QStringLiteral("Color del macho"), panel);
    sColor_->setGeometry(rectTw(7980, 150, 1350, 435));

    rotulo(QStringLiteral("Lista de hembras Seleccionadas:"), panel, rectTw(120, 750, 4200, 285));
    lista_ = nombrar(new ListaIconos(panel), QStringLiteral("Lista de hembras Seleccionadas"));
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(rectTw(120, 1050, 9210, 3930));
    lista_->fijarColumnas({QString(), QStringLiteral("Codigo Hembra"), QStringLiteral("Apertura de Tronera"),
                           QStringLiteral("Cierre de Tronera"), QStringLiteral("Observaciones"),
                           QStringLiteral("Colum")},
                          {tw(420), tw(1500), tw(2040), tw(1980), tw(2460), tw(600)});
    lista_->fijarOrdenable(false);

    auto accion = [&](const QString& texto, const char* nombre, int i) {
        auto* b = new QPushButton(texto, panel);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(rectTw(120 + 2325 * i, 5130, 2220, 495));
        return b;
    };
    auto* command5 = accion(QStringLiteral("Buscar Hembras"), "Command5", 0);
    auto* command4 = accion(QStringLiteral("Asignar fechas"), "Command4", 1);
    auto* command3 = accion(QStringLiteral("Quitar asignacion"), "Command3", 2);
    auto* command6 = accion(QStringLiteral("Aplicar Asignacion"), "Command6", 3);
    auto* command1 = colocar(botonAceptar(this), "Command1", 8115, 7110, 1455, 555);

    connect(command2, &QPushButton::clicked, this, &Bmachos::Command2_Click);
    connect(command5, &QPushButton::clicked, this, &Bmachos::Command5_Click);
    connect(command4, &QPushButton::clicked, this, &Bmachos::Command4_Click);
    connect(command3, &QPushButton::clicked, this, &Bmachos::Command3_Click);
    connect(command6, &QPushButton::clicked, this, &Bmachos::Command6_Click);
    connect(command1, &QPushButton::clicked, this, &Bmachos::Command1_Click);

    // The load. The tabs are the map's tronera buttons, so that the position
    // of the clicked button names the same male here.
    fijarColor(asignaciones::kBlanco);
    b_->setText(mapa::bateriaDelMapaAbierto());
    f_->setText(QString::number(Modulo::FilaTronera));
    for (const QString& codigo : mapa::machosDeTronera(B(), Modulo::FilaTronera)) {
        const auto leido = animales::leer(codigo);
        const int i = codigos_->addTab(codigo);
        // A male that cannot be read gets an invalid date. CargaInvisible looks up each tab with
        // its own date.
        codigos_->setTabData(i, leido ? leido->animal.umov : QDate());
    }
    // addTab on an empty bar makes the first tab current and emits currentChanged. Connecting only
    // now keeps the load from running before all tabs exist. The explicit call then shows the
    // first male, or returns when there is none.
    connect(codigos_, &QTabBar::currentChanged, this, &Bmachos::Codigos_Click);
    Codigos_Click();
}

void Bmachos::seleccionarTab(int posicion) {
    // Positions count from 1: position 2 selects index 1. A position outside 1 to count is
    // ignored.
    if (posicion >= 1 && posicion <= codigos_->count()) codigos_->setCurrentIndex(posicion - 1);
}

QString Bmachos::B() const { return b_->text(); }
QString Bmachos::F() const { return f_->text(); }
QString Bmachos::LbCodigo() const { return lbCodigo_->text(); }

QPushButton* Bmachos::boton(const char* nombreObjeto) const {
    // Looks the button up by object name, such as "Command6"; the result is null when no button
    // has that name.
    return findChild<QPushButton*>(QString::fromLatin1(nombreObjeto));
}

// currentIndex is -1 when the bar has no tabs.
bool Bmachos::hayMacho() const { return codigos_->currentIndex() >= 0; }

void Bmachos::Codigos_Click() {
    if (!hayMacho()) return;
    lbCodigo_->setText(codigos_->tabText(codigos_->currentIndex()));
    const auto leido = animales::leer(LbCodigo());
    // With an invalid date the picker keeps the date it showed before, but the set is still keyed
    // by the invalid umov_.
    umov_ = leido ? leido->animal.umov : QDate();
    if (umov_.isValid()) umovSelector_->setDate(umov_);
    // A male without stored rows has no colour of his own: he never takes
    // the colour of the male shown before him.
    fijarColor(asignaciones::kBlanco);
    lista_->modelo()->vaciar();
    CargaHembras();
    // The hidden list follows the tables: females picked into a list that
    // was dropped unapplied are offered again.
    CargaInvisible();
}

void Bmachos::CargaHembras() {
    std::vector<FilaLista> filas;
    QString color;
    // The colour is that of the last row read. With no rows it stays null, and the white set in
    // Codigos_Click stands.
    for (const auto& a : asignaciones::conjuntoActual(conjunto())) {
        filas.push_back(filaDe(asignaciones::itemDe(a)));
        color = a.color;
    }
    lista_->cargar(std::move(filas));
    // A null colour is skipped. An empty stored colour still goes to fijarColor, which keeps the
    // colour when the text holds no number.
    if (!color.isNull()) fijarColor(color);
}

void Bmachos::CargaInvisible() {
    // Rebuilt from the tables for every tab, each with its own date, not only the male shown.
    // Appending does not drop repeats.
    listaInvisible_.clear();
    for (int t = 0; t < codigos_->count(); ++t)
        listaInvisible_ << asignaciones::hembrasDe(codigos_->tabText(t), codigos_->tabData(t).toDate());
}

int Bmachos::posicionInvisible(const QString& codigo) const {
    // A linear search using texto::comparar, where 0 means equal; the first match wins.
    const std::string buscado = codigo.toStdString();
    for (int i = 0; i < listaInvisible_.size(); ++i)
        if (texto::comparar(listaInvisible_[i].toStdString(), buscado) == 0) return i;
    return -1;
}

bool Bmachos::enListaInvisible(const QString& codigo) const { return posicionInvisible(codigo) >= 0; }

void Bmachos::agregarInvisible(const QString& codigo) {
    // Adds the code only when no held code compares equal, so repeats are not added here.
    if (!enListaInvisible(codigo)) listaInvisible_ << codigo;
}

void Bmachos::fijarColor(const QString& tag) {
    // A stored text that holds no number leaves the colour as it was.
    if (sColor_->mostrar(tag)) tagColor_ = tag.trimmed();
}

void Bmachos::Command2_Click() {
    // Cancelling the chooser keeps the colour. A chosen colour is only stored in tagColor_ here
    // and reaches the tables on "Aplicar Asignacion".
    QColorDialog cd(this);
    cd.setObjectName(QStringLiteral("cd"));
    if (dialogos::ejecutar(cd) != QDialog::Accepted) return;
    // Falls back to the colour shown in the chooser when none was reported as selected.
    const QColor elegido = cd.selectedColor().isValid() ? cd.selectedColor() : cd.currentColor();
    fijarColor(QString::number(numeroDeColor(elegido)));
}

void Bmachos::Command4_Click() {
    if (lista_->modelo()->cantidad() == 0) {
        avisar(QStringLiteral("NO HAY HEMBRAS CARGADAS PARA ASIGNAR FECHAS"), this);
        return;
    }
    // The dates dialog edits the selected item: with none it does not open.
    if (filaSeleccionada() < 0) return;
    // Runs the dates dialog to its end. It reads and replaces the selected item through this
    // screen.
    BFechas fechas(*this);
    dialogos::ejecutar(fechas);
}

void Bmachos::Command5_Click() {
    if (!hayMacho()) return;
    BmachosHembras picker(*this);
    dialogos::ejecutar(picker);
}

// The male shown, his stored move date, battery and row key every lookup and write of his set.
asignaciones::Conjunto Bmachos::conjunto() const { return {LbCodigo(), umov_, B(), F()}; }

asignaciones::Item Bmachos::item(int fila) const {
    const ModeloLista& m = *lista_->modelo();
    // A null key means the row has no stored id yet.
    const QVariant clave = m.fila(fila).clave;
    return {m.texto(fila, cHembra),
            m.texto(fila, cApertura),
            m.texto(fila, cCierre),
            m.texto(fila, cObservaciones),
            m.texto(fila, cColum),
            clave.isNull() ? std::nullopt : std::optional<qint64>(clave.toLongLong())};
}

int Bmachos::filaSeleccionada() const { return lista_->filaActual(); }

void Bmachos::agregarItem(const asignaciones::Item& i) { lista_->modelo()->agregar(filaDe(i)); }

void Bmachos::reemplazarAlFinal(int fila, const asignaciones::Item& i) {
    lista_->modelo()->reemplazarAlFinal(fila, filaDe(i));
}

std::vector<asignaciones::Item> Bmachos::items() const {
    std::vector<asignaciones::Item> r;
    // Items follow the list's row order; Command6_Click pairs them with returned ids by this
    // position.
    for (int i = 0; i < lista_->modelo()->cantidad(); ++i) r.push_back(item(i));
    return r;
}

void Bmachos::Command3_Click() {
    if (lista_->modelo()->cantidad() == 0) {
        avisar(QStringLiteral("NO HAY HEMBRAS CARGADAS PARA QUITAR ASIGNACION"), this);
        return;
    }
    const int fila = lista_->filaActual();
    // Without a selected row or a male, nothing happens and no message is shown.
    if (fila < 0 || !hayMacho()) return;
    if (!preguntar(QStringLiteral("¿ESTA SEGURO DE QUITAR ESTA ASIGNACION?"), this)) return;
    const bool aHistorial =
        preguntar(QStringLiteral("¿DESEA GUARDAR ESTE REGISTRO EN EL HISTORIAL?\r"
                                 "SI PRESIONA -SI- ESTE REGISTRO SE MANTENDRA EN EL HISTORIAL\r"
                                 "SI PRESIONA -NO- ESTE REGISTRO SE ELIMINARA SIN QUEDAR REGISTRO ALGUNO"),
                  this);
    const asignaciones::Item elegido = item(fila);
    // Keeping a row in the history needs both dates complete. Removing without history accepts
    // incomplete dates.
    if (aHistorial && !asignaciones::fechasCompletas(elegido)) {
        avisar(QStringLiteral("POR FAVOR CHEQUEE LAS FECHAS DE CIERRE Y APERTURA DE TRONERA, ESTEN COMPLETAS"), this,
               Icono::Informacion, QStringLiteral("Atencion..."));
        return;
    }
    // The tables change at once. If ErrorBase is thrown the list and listaInvisible_ stay as they
    // were.
    try {
        asignaciones::quitar(conjunto(), elegido, aHistorial);
    } catch (const ErrorBase&) {
        avisar(QStringLiteral("NO SE PUDO QUITAR LA ASIGNACION. NO SE HIZO NINGUN CAMBIO."), this, Icono::Critico);
        return;
    }
    // The female leaves the held list, so the picker offers her again; only the first match is
    // removed.
    if (const int i = posicionInvisible(elegido.hembra); i >= 0) listaInvisible_.removeAt(i);
    lista_->modelo()->quitar(fila);
}

void Bmachos::Command6_Click() {
    if (!hayMacho()) return;
    // The items are taken before the write, so the row positions match the ids returned in the
    // same order.
    const auto lista = items();
    std::vector<qint64> ids;
    try {
        ids = asignaciones::aplicar(conjunto(), tagColor_, lista);
    } catch (const ErrorBase&) {
        avisar(QStringLiteral("NO SE PUDO APLICAR LA ASIGNACION. NO SE HIZO NINGUN CAMBIO."), this, Icono::Critico);
        return;
    }
    // Stored: each item now carries the id of its row.
    for (size_t i = 0; i < lista.size(); ++i) {
        // The loop reads one id per item, so aplicar's result must be at least as long as the
        // list. Each applied female joins the held list.
        agregarInvisible(lista[i].hembra);
        lista_->modelo()->fijarClave(static_cast<int>(i), QVariant::fromValue(ids[i]));
    }
}

// Closing does not write: list changes and a colour never applied are lost.
void Bmachos::Command1_Click() { accept(); }
