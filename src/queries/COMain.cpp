/*
 * Runs the queries screen. Tipos chooses a mode, and Tipos_Click shows that mode's panel and list.
 * It empties both lists when the mode differs from the one that filled them. Each search handler
 * fills Lista or ListNac through Consultar, which turns a database error into an empty list and a
 * message, and then calls Cantidad to recount. codigoConsultado_, anioConsultado_ and
 * modoDeLasListas_ record what the lists hold, so a print-out's heading matches its rows. The
 * Estadisticas toggle swaps the query panel for the statistics panel. A module pointer publishes
 * the open screen's mode to the report viewer until that screen is destroyed.
 */
#include "queries/COMain.h"

#include "animals/IconosAnimales.h"
#include "common/Dibujos.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Dialogos.h"
#include "common/EnterBusca.h"
#include "common/Mensajes.h"
#include "queries/COGral.h"
#include "queries/Consultas.h"
#include "queries/ImpresionConsultas.h"
#include "reports/ClaveReporte.h"
#include "reports/Impresion.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <functional>
#include <memory>

namespace {

// The open queries screen, whose mode the report viewer reads.
COMain* abierta = nullptr;

// A copy of the base font with only the size and weight changed.
QFont fuente(const QFont& base, qreal puntos, bool negrita) {
    QFont f = base;
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QFrame* marco(QWidget* padre, const QString& nombre, const QRect& lugar, bool borde) {
    auto* f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(borde ? QFrame::StyledPanel : QFrame::NoFrame);
    f->setGeometry(lugar);
    return f;
}

QComboBox* lista(QWidget* padre, const QString& nombre, const QString& nombreAccesible, const QStringList& items,
                 const QRect& lugar) {
    auto* c = nombrar(new QComboBox(padre), nombreAccesible);
    c->setObjectName(nombre);
    c->addItems(items);
    // No item is chosen until the code or the user picks one.
    c->setCurrentIndex(-1);
    c->setGeometry(lugar);
    return c;
}

QLineEdit* caja(QWidget* padre, const QString& nombre, const QString& nombreAccesible, const QRect& lugar) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setAccessibleName(nombreAccesible);
    c->setGeometry(lugar);
    return c;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, const QRect& lugar) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAccessibleName(texto);
    b->setGeometry(lugar);
    return b;
}

// The toolbar's pictures: a printer, the magnifier of the main window's
// queries button, and a bar chart.
QIcon dibujo(const std::function<void(QPainter&)>& trazos) {
    // Each picture is drawn on a transparent 48x48 pixmap, and the toolbar scales it to its icon
    // size.
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    trazos(g);
    return QIcon(p);
}

QIcon impresora() {
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(70, 70, 80), 1.5));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(14, 4, 20, 16));  // the sheet going in
        g.setBrush(QColor(160, 160, 170));
        g.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(12, 30, 24, 14));  // the sheet coming out
        g.setPen(QPen(QColor(90, 90, 200), 1.5));
        for (int y : {35, 39}) g.drawLine(QPointF(16, y), QPointF(32, y));
    });
}

QIcon barras() {
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(60, 60, 60), 2));
        g.drawLine(QPointF(6, 42), QPointF(44, 42));
        g.drawLine(QPointF(6, 42), QPointF(6, 6));
        g.setPen(Qt::NoPen);
        const QColor colores[] = {QColor(200, 40, 40), QColor(40, 120, 200), QColor(40, 170, 70)};
        const int altos[] = {18, 32, 24};
        for (int i = 0; i < 3; ++i) {
            g.setBrush(colores[i]);
            // Bars start at x = 11, 22 and 33, each 8 wide, with their bottoms at 41 just above
            // the axis at 42. For example, the second bar's top is 41 - 32 = 9.
            g.drawRect(QRectF(11 + i * 11, 41 - altos[i], 8, altos[i]));
        }
    });
}

}  // namespace

COMain::COMain(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("COMain"));
    setWindowTitle(QStringLiteral("Consultas"));
    iconosAnimales::registrar();
    resize(tw(11400), tw(10995));
    // All panels and lists must exist before seleccionarModo runs, because Tipos_Click touches
    // every one of them.
    ArmarBarra();
    ArmarPanelConsulta();
    ArmarPanelEstadisticas();
    ArmarListas();

    abierta = this;
    // When no screen is open, the hook returns an empty mode.
    reportes::LeerModoConsultas = [] { return abierta ? abierta->modo() : QString(); };

    // Form_Load: the screen opens in the first mode.
    seleccionarModo(consultas::kVerHermanos);
}

COMain::~COMain() {
    if (abierta == this) {
        // The hook is cleared only when this screen still owns it, so a newer screen's
        // registration survives an older one's destruction.
        abierta = nullptr;
        reportes::LeerModoConsultas = nullptr;
    }
}

void COMain::ArmarBarra() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Barra de herramientas"));
    Toolbar1->setIconSize(QSize(36, 36));  // icon and caption fit the bar's height
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setMovable(false);
    // The width is fixed when the bar is built. Form_Resize refits it when the window's size
    // changes.
    Toolbar1->setGeometry(0, 0, width(), tw(1050));
    auto accion = [this](const QIcon& icono, const QString& texto) {
        QAction* a = Toolbar1->addAction(icono, texto);
        a->setObjectName(texto);
        if (QWidget* w = Toolbar1->widgetForAction(a)) {
            w->setObjectName(texto);
            w->setAccessibleName(texto);
        }
        // Clicks are routed by caption, so Toolbar1_ButtonClick compares texts. Renaming a caption
        // changes only what the user sees.
        connect(a, &QAction::triggered, this, [this, texto] { Toolbar1_ButtonClick(texto); });
        return a;
    };
    Toolbar1->addSeparator();
    ImprimirListado = accion(impresora(), QStringLiteral("Imprimir Listado"));
    BusquedaGeneral =
        accion(QIcon(dibujos::pictograma(dibujos::Pictograma::Consultas, 48)), QStringLiteral("Busqueda General"));
    Toolbar1->addSeparator();
    Estadisticas = accion(barras(), QStringLiteral("Estadisticas"));
    // Estadisticas is not routed through Toolbar1_ButtonClick. Its toggled signal drives the
    // statistics panel.
    Estadisticas->setCheckable(true);
    // Pressed or let go by a screen reader or voice control, the button is
    // toggled without a click: its panel follows its state.
    connect(Estadisticas, &QAction::toggled, this, &COMain::Estadisticas_Click);
}

void COMain::ArmarPanelConsulta() {
    Frame4 = marco(this, QStringLiteral("Frame4"), rectTw(0, 1050, 11355, 1365), false);
    Tipos = lista(Frame4, QStringLiteral("Tipos"), QStringLiteral("Consulta"), consultas::modos(),
                  rectTw(90, 270, 2565, 315));
    // This system's fonts run wider than the ones the screen was drawn with:
    // every mode reads whole.
    Tipos->resize(qMax(Tipos->width(), Tipos->sizeHint().width()), Tipos->height());
    // setCurrentIndex does not emit activated, so seleccionarModo calls Tipos_Click itself.
    connect(Tipos, qOverload<int>(&QComboBox::activated), this, [this] { Tipos_Click(); });

    // Hermanos, Hijos, FrHembras and Frame2 share the same spot inside Frame4. Tipos_Click shows
    // only one of them at a time.
    Hermanos = marco(Frame4, QStringLiteral("Hermanos"), rectTw(90, 630, 3495, 645), true);
    Codigo = caja(Hermanos, QStringLiteral("Codigo"), QStringLiteral("Código del animal"), rectTw(120, 180, 1800, 315));
    Command1 = boton(Hermanos, QStringLiteral("Command1"), QStringLiteral("Ver Hrnos"), rectTw(2040, 150, 1335, 375));
    connect(Command1, &QPushButton::clicked, this, &COMain::Command1_Click);
    enterBusca::unir(Codigo, Command1);

    Hijos = marco(Frame4, QStringLiteral("Hijos"), rectTw(90, 630, 3495, 645), true);
    CodigoH = caja(Hijos, QStringLiteral("CodigoH"), QStringLiteral("Código del padre o la madre"),
                   rectTw(120, 180, 1800, 315));
    Command2 = boton(Hijos, QStringLiteral("Command2"), QStringLiteral("Ver Hijos"), rectTw(2040, 150, 1335, 375));
    connect(Command2, &QPushButton::clicked, this, &COMain::Command2_Click);
    enterBusca::unir(CodigoH, Command2);

    FrHembras = marco(Frame4, QStringLiteral("FrHembras"), rectTw(90, 630, 3255, 645), true);
    CHembras = lista(FrHembras, QStringLiteral("CHembras"), QStringLiteral("Nacimientos por hembra"),
                     consultas::itemsHembras(), rectTw(120, 180, 3000, 315));
    // CMachos covers the same rectangle as CHembras. Tipos_Click shows one and hides the other.
    CMachos = lista(FrHembras, QStringLiteral("CMachos"), QStringLiteral("Nacimientos por macho"),
                    consultas::itemsMachos(), rectTw(120, 180, 3000, 315));
    connect(CHembras, qOverload<int>(&QComboBox::activated), this, [this] { CHembras_Click(); });
    connect(CMachos, qOverload<int>(&QComboBox::activated), this, [this] { CMachos_Click(); });

    Frame2 = marco(Frame4, QStringLiteral("Frame2"), rectTw(90, 630, 3255, 645), true);
    auto* anio = new QLabel(QStringLiteral("Año "), Frame2);
    anio->move(tw(120), tw(225));
    anio->adjustSize();
    Anio = caja(Frame2, QStringLiteral("Anio"), QStringLiteral("Año"), rectTw(720, 180, 1215, 315));
    // The filter lets Enter in the year box run the birth register search.
    Anio->installEventFilter(this);

    Frame1 = marco(Frame4, QStringLiteral("Frame1"), rectTw(3600, 630, 7695, 645), true);
    Label1 = new QLabel(QStringLiteral("Cantidad de Animales encontrados:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fuente(Label1->font(), 9.75, true));
    Label1->setGeometry(rectTw(120, 180, 7455, 315));
}

void COMain::ArmarPanelEstadisticas() {
    // The statistics panel covers the query panel's area. It starts hidden, and Estadisticas_Click
    // shows one panel or the other.
    Frame3 = marco(this, QStringLiteral("Frame3"), rectTw(30, 1200, 6975, 1125), true);
    Label3 = new QLabel(QStringLiteral("Elija la estadistica que desea visualizar:"), Frame3);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(tw(120), tw(120));
    Label3->adjustSize();
    TipoEst = lista(Frame3, QStringLiteral("TipoEst"), Label3->text(),
                    {QStringLiteral("Hembras con Mayor Cantidad de Crias"),
                     QStringLiteral("Machos con Mayor Cantidad de Crias")},
                    rectTw(120, 480, 4455, 315));
    Label3->setBuddy(TipoEst);
    Command3 = new BotonImagen(QStringLiteral("Ver"), Frame3);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->fijarTamano(tw(1695), tw(675));
    Command3->move(tw(4800), tw(300));
    connect(Command3, &QPushButton::clicked, this, &COMain::Command3_Click);
    Frame3->hide();
}

void COMain::ArmarListas() {
    auto armar = [this](const QString& nombre, const QString& nombreAccesible,
                        const std::vector<consultas::DefColumna>& columnas) {
        auto* l = new ListaIconos(this);
        l->setObjectName(nombre);
        l->setAccessibleName(nombreAccesible);
        l->setFont(fuente(l->font(), 8.25, true));
        QStringList encabezados;
        std::vector<int> anchos;
        for (const auto& c : columnas) {
            encabezados << c.encabezado;
            anchos.push_back(tw(c.anchoTw));
        }
        l->fijarColumnas(encabezados, anchos);
        // Each column takes the alignment of its definition, by index.
        for (size_t i = 0; i < columnas.size(); ++i) l->modelo()->fijarAlineacion(static_cast<int>(i), columnas[i].alineacion);
        // With no stretching, every column keeps the width given in twips, including the last.
        l->header()->setStretchLastSection(false);
        // Both lists occupy the same rectangle, and only one is visible at a time.
        l->setGeometry(rectTw(30, 2460, 5775, 3015));
        return l;
    };
    Lista = armar(QStringLiteral("Lista"), QStringLiteral("Animales encontrados"), consultas::columnasLista());
    ListNac = armar(QStringLiteral("ListNac"), consultas::kLibroNacimientos, consultas::columnasLibro());
    ListNac->hide();
}

QString COMain::modo() const { return Tipos->currentText(); }

void COMain::seleccionarModo(const QString& m) {
    // An unknown mode gives index -1, which leaves modo() empty.
    Tipos->setCurrentIndex(Tipos->findText(m));
    Tipos_Click();
}

void COMain::Tipos_Click() {
    // The rows on screen belong to the query of the mode that listed them:
    // another mode starts with empty lists, so that nothing is shown nor
    // printed under a heading that is not its own.
    const QString m = modo();
    // Choosing the same mode again keeps the rows and the recorded code and year.
    if (m != modoDeLasListas_) {
        Lista->modelo()->vaciar();
        ListNac->modelo()->vaciar();
        codigoConsultado_.clear();
        anioConsultado_.clear();
        modoDeLasListas_ = m;
    }
    // Every panel is hidden first and the extra birth columns are removed, so each mode starts
    // from the base layout.
    for (QFrame* panel : {Hijos, Hermanos, FrHembras, Frame2}) panel->hide();
    QuitarColumnasNacimientos();
    Lista->show();
    ListNac->hide();
    if (m == consultas::kVerHijos) {
        Hijos->show();
    } else if (m == consultas::kVerHermanos) {
        Hermanos->show();
    } else if (m == consultas::kNacHembras || m == consultas::kNacMachos) {
        const bool machos = m == consultas::kNacMachos;
        QComboBox* mostrada = machos ? CMachos : CHembras;
        FrHembras->show();
        // The first entry is chosen and its query runs at once, so a births mode opens with its
        // list already filled.
        mostrada->setCurrentIndex(0);
        // The conditional expression is used only to call the matching handler.
        machos ? CMachos_Click() : CHembras_Click();
        mostrada->show();
        (machos ? CHembras : CMachos)->hide();
    } else if (m == consultas::kLibroNacimientos) {
        Frame2->show();
        Lista->hide();
        ListNac->show();
    }
    // Once the label has counted a list it goes on counting the list shown.
    if (contado_) Cantidad();
}

void COMain::Cantidad() {
    // Whichever list is visible is counted: ListNac in the register mode, Lista otherwise.
    const ListaIconos* mostrada = ListNac->isHidden() ? Lista : ListNac;
    Label1->setText(QStringLiteral("Cantidad de Animales encontrados: ") +
                    QString::number(mostrada->modelo()->cantidad()));
    // From this point on, mode changes keep the label recounting.
    contado_ = true;
}

bool COMain::Consultar(ListaIconos& lista, const std::function<void()>& llenar) {
    try {
        llenar();
        return true;
    } catch (const ErrorBase& e) {
        lista.modelo()->vaciar();
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO REALIZAR LA CONSULTA"), e, QStringLiteral("Atencion..."), this);
        return false;
    }
}

void COMain::Command1_Click() {
    // The code is recorded before the query and kept even if the query fails, for the print-out's
    // heading.
    codigoConsultado_ = Codigo->text();
    Consultar(*Lista, [this] { Lista->modelo()->cargar(consultas::hermanos(Codigo->text())); });
    Cantidad();
}

void COMain::Command2_Click() {
    codigoConsultado_ = CodigoH->text();
    Consultar(*Lista, [this] { Lista->modelo()->cargar(consultas::hijos(CodigoH->text())); });
    Cantidad();
}

void COMain::CHembras_Click() {
    // The birth columns are put in place before the rows arrive, so each row's texts line up with
    // the headers.
    AgregarColumnasNacimientos(false);
    Lista->modelo()->vaciar();
    // An entry with no class leaves the list empty, and the count then shows 0.
    if (const auto clase = consultas::claseDeHembras(CHembras->currentText()))
        Consultar(*Lista, [this, &clase] { NacxHembras(*clase); });
    Cantidad();
}

void COMain::CMachos_Click() {
    AgregarColumnasNacimientos(true);
    Lista->modelo()->vaciar();
    // Unlike the female handler, claseDeMachos always yields a class, so the query always runs.
    Consultar(*Lista, [this] { NacxMachos(consultas::claseDeMachos(CMachos->currentText())); });
    Cantidad();
}

bool COMain::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Anio && evento->type() == QEvent::KeyPress)
        Anio_KeyPress(static_cast<QKeyEvent*>(evento)->key());
    // The key is not consumed, so Anio still receives it after the search runs.
    return QWidget::eventFilter(objeto, evento);
}

void COMain::Anio_KeyPress(int tecla) {
    // Only Return and the keypad's Enter run the search.
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
    ListNac->modelo()->vaciar();
    anioConsultado_ = Anio->text();
    Consultar(*ListNac, [this] { ListNac->modelo()->cargar(consultas::libroNacimientos(Anio->text())); });
    Cantidad();
}

void COMain::Command3_Click() {
    // The count label sits in the hidden query panel: it is left alone.
    Lista->modelo()->vaciar();
    Consultar(*Lista, [this] {
        // When mayoresCriadores returns nothing, the list stays empty.
        if (auto filas = consultas::mayoresCriadores(TipoEst->currentText())) Lista->modelo()->cargar(std::move(*filas));
    });
}

void COMain::Toolbar1_ButtonClick(const QString& boton) {
    if (boton == ImprimirListado->text())
        ImprimirListado_Click();
    else if (boton == BusquedaGeneral->text())
        BusquedaGeneral_Click();
}

void COMain::ImprimirListado_Click() {
    // The print-out reads the current mode, both lists and the recorded code and year, so its
    // heading describes the rows shown.
    const impresionConsultas::Impresion impresion = impresionConsultas::preparar(
        {modo(), Lista->modelo(), ListNac->modelo(), codigoConsultado_, codigoConsultado_, anioConsultado_});
    // impresion is captured by reference. It stays valid because reportes::imprimir calls the
    // writer before this function returns.
    reportes::imprimir(
        impresion.clave, [&impresion](Conexion& rep) { impresionConsultas::escribir(rep, impresion); }, this);
}

void COMain::BusquedaGeneral_Click() {
    // Switching to the general mode first empties the lists when another mode filled them.
    seleccionarModo(consultas::kBusquedaGeneral);
    std::unique_ptr<COGral> busqueda;
    try {
        // Building the dialog reads the database in Form_Load. A refusal is reported and no dialog
        // opens.
        busqueda = std::make_unique<COGral>(*this);
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO ABRIR LA BUSQUEDA GENERAL"), e, QStringLiteral("Atencion..."), this);
        return;
    }
    dialogos::ejecutar(*busqueda);
}

void COMain::Estadisticas_Click() {
    const bool presionado = Estadisticas->isChecked();
    // Exactly one panel shows: the statistics panel when pressed, the query panel when released.
    Frame3->setVisible(presionado);
    Frame4->setVisible(!presionado);
    // The general search stays unavailable while the statistics panel is shown.
    BusquedaGeneral->setEnabled(!presionado);
    seleccionarModo(presionado ? consultas::kEstadisticas : consultas::kBusquedaGeneral);
    if (!presionado) {
        // Releasing the button drops the statistics rows, so they never remain under the general
        // mode.
        Lista->modelo()->vaciar();
        if (contado_) Cantidad();
    }
}

// agregar appends, so callers empty Lista first.
void COMain::NacxHembras(int clase) { Lista->modelo()->agregar(consultas::nacimientosPorPadre(false, clase)); }

void COMain::NacxMachos(int clase) { Lista->modelo()->agregar(consultas::nacimientosPorPadre(true, clase)); }

void COMain::AgregarColumnasNacimientos(bool machos) {
    ModeloLista* m = Lista->modelo();
    // Columns are inserted only while the list has exactly its base columns, so switching between
    // the female and male lists never inserts them twice.
    if (m->columnCount() != consultas::kColumnasLista) return;
    int posicion = consultas::kPosPartos;
    for (const auto& c : consultas::columnasNacimientos(machos)) {
        m->insertarColumna(posicion, c.encabezado, c.alineacion);
        // Each new column goes in at the next position from kPosPartos, keeping the definitions'
        // order.
        Lista->setColumnWidth(posicion++, tw(c.anchoTw));
    }
}

void COMain::QuitarColumnasNacimientos() {
    ModeloLista* m = Lista->modelo();
    if (m->columnCount() <= consultas::kColumnasLista) return;
    // Each removal at kPosPartos shifts the next inserted column into that place, so three
    // removals at one index clear three columns.
    for (int i = 0; i < 3; ++i) m->quitarColumna(consultas::kPosPartos);
}

void COMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

// The lists follow the window's outer size, frame included; a size they
// cannot take leaves them as they were.
void COMain::Form_Resize() {
    Toolbar1->setGeometry(0, 0, width(), tw(1050));
    // The outer size follows the same rule as pantallas::tamanoExterior: the frame for a window,
    // the subwindow in a work area, the widget otherwise.
    QSize exterior = size();
    if (isWindow())
        exterior = frameGeometry().size();
    else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        exterior = sub->size();
    const int ancho = exterior.width() - tw(500);
    const int alto = exterior.height() - tw(2900);
    for (ListaIconos* l : {Lista, ListNac}) {
        // Width and height are checked separately. An outer width under 500 twips makes ancho
        // negative and leaves the width unchanged, while the height can still change.
        if (ancho >= 0) l->resize(ancho, l->height());
        if (alto >= 0) l->resize(l->width(), alto);
    }
}
