/*
 * Builds the agenda window and drives it. The constructor lays out the top band and five stacked
 * panels, then Form_Load fills the activity filter, selects the default view and runs the first
 * search. Estados_Click sets the date pickers' bounds for the chosen view and raises its panel.
 * Command1_Click copies the pickers and the filter into FechaDesde, FechaHasta and
 * FiltroActividad, which ventana() packs for the loaders; these query the store and hand the rows
 * to a list through llenar. Activating a row records the view and sublist in Modulo, which AcObser
 * reads back through ListaOrigen, and printing reads the rows the lists already hold.
 */
#include "activities/AcMain.h"

#include "activities/AcObser.h"
#include "activities/Avisos.h"
#include "activities/CActMAin.h"
#include "activities/ImpresionAgenda.h"
#include "activities/IconosActividades.h"
#include "common/Inicio.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Dibujos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "reports/Impresion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

// The view names are Estados' entries and also the text that Estados_Click, Command1_Click,
// Imprimir_Click and ListaOrigen compare against, so renaming one changes the dispatch too.
const QString AcMain::kPredeterminada = QStringLiteral("Predeterminada");
const QString AcMain::kRealizadas = QStringLiteral("Realizadas");
const QString AcMain::kNoRealizadas = QStringLiteral("No Realizadas");
const QString AcMain::kParaHoy = QStringLiteral("Para Hoy");
const QString AcMain::kARealizar = QStringLiteral("A Realizar");

namespace {

// The widest bounds the pickers get: ReinicioFechas restores them, and the default view keeps the
// first as its lower bound.
const QDate kPrimerDia(1601, 1, 1);
const QDate kUltimoDia(2100, 12, 31);
// Earliest day that No Realizadas and Realizadas allow; kHastaFuturo caps A Realizar.
const QDate kDesdeHistorial(1900, 10, 1);
const QDate kHastaFuturo(2100, 1, 1);
// The start date the program holds while the farm has none stored.
const QDate kSinFechaInicio(1899, 12, 30);

// First entry of the activity filter; Command1_Click treats index 0 as no filter, whatever its
// text.
const QString kTodas = QStringLiteral("Todas");
// Values stored in Modulo::SubListaActividades to say which list of a view was touched;
// ListaOrigen compares only kMarcaParaHoy, so any other mark in the default view means the upper
// list.
const QString kMarcaNoRea = QStringLiteral("norea");
const QString kMarcaParaHoy = QStringLiteral("parahoy");
const QString kMarcaARea = QStringLiteral("area");

// Starts from the widget's own font, so the family stays the widget's and only the weight and
// point size change.
QFont negrita(const QWidget* w, qreal puntos) {
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(puntos);
    return f;
}

// Without autoFillBackground the palette's Window colour is not painted for a plain widget, so
// both steps are needed.
void pintarFondo(QWidget* w, QColor color) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// A place in twips; a size the window is too small for is skipped.
void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto) {
    // The widget then keeps its previous geometry, e.g. ListPreParaHoy once alto is 2500 twips or
    // less.
    if (ancho <= 0 || alto <= 0) return;
    w->setGeometry(rectTw(izquierda, arriba, ancho, alto));
}

// Pixels to twips at 15 per pixel, so Form_Resize works in the same units as colocar; an 850-pixel
// width is 12750 twips.
int enTwips(int px) { return px * 15; }

// The farm's start date, when one is stored; otherwise the upper list of
// the default view has no lower bound.
QDate inicioDeActividades() {
    // An invalid date or kSinFechaInicio counts as none; the invalid QDate returned then becomes
    // the window's from-date as it stands.
    const QDate f = Modulo::FechaInicio;
    return f.isValid() && f != kSinFechaInicio ? f : QDate();
}

}  // namespace

// Icons are registered before Form_Load's first search fills lists with them, and Form_Load runs
// last because it fills and reads the controls that armarBanda and armarPaneles create.
AcMain::AcMain(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("AcMain"));
    setWindowTitle(QStringLiteral("Actividades"));
    iconosActividades::registrar();
    armarBanda();
    armarPaneles();
    resize(tw(12700), tw(8000));
    Form_Load();
}

void AcMain::armarBanda() {
    auto etiqueta = [this](const QString& texto, int x, int y, int ancho) {
        auto* l = new QLabel(texto, this);
        l->setFont(negrita(l, 12));
        l->setGeometry(rectTw(x, y, ancho, 330));
        return l;
    };
    etiqueta(QStringLiteral("Actividad:"), 120, 90, 3495);
    Actividades = nombrar(new QComboBox(this), QStringLiteral("Actividad:"));
    Actividades->setObjectName(QStringLiteral("Actividades"));
    Actividades->setGeometry(rectTw(120, 450, 3495, 330));

    etiqueta(QStringLiteral("Vista de Actividades:"), 120, 900, 3495);
    Estados = nombrar(new QComboBox(this), QStringLiteral("Vista de Actividades:"));
    Estados->setObjectName(QStringLiteral("Estados"));
    Estados->setGeometry(rectTw(120, 1290, 3495, 330));
    Estados->addItems({kPredeterminada, kRealizadas, kNoRealizadas, kParaHoy, kARealizar});
    // activated fires only on a user's choice, not on setCurrentIndex, so Form_Load calls
    // Estados_Click itself after selecting the default view.
    connect(Estados, &QComboBox::activated, this, [this] { Estados_Click(); });

    etiqueta(QStringLiteral("Desde:"), 4320, 90, 1000);
    Check1 = new QCheckBox(QStringLiteral("Inicio de Actividades"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rectTw(5370, 90, 2400, 330));
    // toggled also fires when code changes the tick, as Estados_Click does when it unticks the box
    // for views without a start option.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    Dt1 = nombrar(new SelectorFecha(this), QStringLiteral("Desde:"));
    Dt1->setObjectName(QStringLiteral("Dt1"));
    Dt1->setGeometry(rectTw(4320, 450, 2055, 375));

    etiqueta(QStringLiteral("Hasta:"), 4320, 930, 1000);
    Dt2 = nombrar(new SelectorFecha(this), QStringLiteral("Hasta:"));
    Dt2->setObjectName(QStringLiteral("Dt2"));
    Dt2->setGeometry(rectTw(4320, 1260, 2055, 375));

    // Each picture shows what its button does, beside the words it reads.
    auto boton = [this](const QString& etiquetaBoton, dibujos::Pictograma dibujo, const QString& nombre, int x, int y,
                        int ancho, int alto) {
        auto* b = new BotonImagen(etiquetaBoton, this);
        b->setObjectName(nombre);
        b->move(tw(x), tw(y));
        b->fijarTamano(tw(ancho), tw(alto));
        b->fijarPictograma(dibujos::pictograma(dibujo));
        return b;
    };
    Command1 = boton(QStringLiteral("Ejecutar Búsqueda"), dibujos::Pictograma::Consultas, QStringLiteral("Command1"),
                     7320, 360, 2415, 1215);
    Imprimir = boton(QStringLiteral("Imprimir"), dibujos::Pictograma::Imprimir, QStringLiteral("Imprimir"), 10020, 360,
                     2445, 585);
    Command3 = boton(QStringLiteral("Configurar Actividades"), dibujos::Pictograma::Configurar,
                     QStringLiteral("Command3"), 10020, 960, 2445, 615);
    connect(Command1, &QPushButton::clicked, this, &AcMain::Command1_Click);
    connect(Imprimir, &QPushButton::clicked, this, &AcMain::Imprimir_Click);
    connect(Command3, &QPushButton::clicked, this, &AcMain::Command3_Click);

    // Shows the window last searched; Command1_Click rewrites it, and until then it holds a bare
    // caption.
    LbFecha = etiquetaDeValor(this, QStringLiteral("Fechas mostradas"));
    LbFecha->setText(QStringLiteral("Actividades para:"));
    LbFecha->setObjectName(QStringLiteral("LbFecha"));
    LbFecha->setAlignment(Qt::AlignCenter);
    QFont f = LbFecha->font();
    f.setPointSizeF(13.5);
    LbFecha->setFont(f);
    pintarFondo(LbFecha, QColor(128, 128, 128));
    LbFecha->setGeometry(rectTw(60, 1800, 12405, 375));
}

// A boxed, coloured panel with the view name as its accessible name; Form_Resize places all five
// on the same rectangle.
QFrame* AcMain::crearPanel(const QString& nombre, const QString& nombreAccesible, QColor color) {
    auto* p = new QFrame(this);
    p->setObjectName(nombre);
    p->setAccessibleName(nombreAccesible);
    p->setFrameShape(QFrame::Box);
    pintarFondo(p, color);
    return p;
}

QLabel* AcMain::crearTitulo(QWidget* panel, const QString& texto) {
    auto* t = new QLabel(texto, panel);
    t->setFont(negrita(t, 9.75));
    pintarFondo(t, QColor(192, 192, 192));
    return t;
}

ListaIconos* AcMain::crearLista(QWidget* panel, const QString& nombre, const QString& nombreAccesible,
                                int anchoFecha, const QString& encabezadoFecha, int anchoBateria) {
    auto* l = nombrar(new ListaIconos(panel), nombreAccesible);
    l->setObjectName(nombre);
    // Eight columns with widths in twips: column 0 holds only the icon, 1 the date, and 2 to 7 the
    // texts FilasTareas gives; AcObser's Columna and textosDe rely on this order.
    l->fijarColumnas({QString(), encabezadoFecha, QStringLiteral("Asignado a..."), QStringLiteral("Actividad"),
                      QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("Observaciones")},
                     {tw(1764), tw(anchoFecha), tw(2540), tw(5292), tw(anchoBateria), tw(882), tw(882), tw(4410)});
    l->fijarOrdenable(false);
    return l;
}

void AcMain::armarPaneles() {
    const QString fecha = QStringLiteral("Fecha");
    const QString tNoRea = QStringLiteral("Tareas No Realizadas");
    const QString tParaHoy = QStringLiteral("Tareas Para Hoy");

    // The default panel holds two lists, the overdue tasks above today's, on a red and a yellow
    // band; Form_Resize lays it out by hand, so it stays out of paneles_.
    PicPrede = crearPanel(QStringLiteral("PicPrede"), kPredeterminada, QColor(255, 255, 255));
    Shape1 = new QFrame(PicPrede);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    pintarFondo(Shape1, QColor(255, 0, 0));
    Shape2 = new QFrame(PicPrede);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    pintarFondo(Shape2, QColor(255, 255, 0));
    tituloPreNoRea_ = crearTitulo(PicPrede, tNoRea);
    tituloPreParaHoy_ = crearTitulo(PicPrede, tParaHoy);
    ListPreNoRea = crearLista(PicPrede, QStringLiteral("ListPreNoRea"), tNoRea, 2646, fecha, 1764);
    ListPreParaHoy = crearLista(PicPrede, QStringLiteral("ListPreParaHoy"), tParaHoy, 2646, fecha, 882);

    // Builds a one-list panel and records it in paneles_, which Form_Resize walks to size each
    // title and list.
    auto unaLista = [&](QFrame*& panel, const QString& nombrePanel, const QString& vista, QColor color,
                        const QString& titulo, ListaIconos*& lista, const QString& nombreLista, int anchoFecha,
                        const QString& encabezado, int anchoBateria) {
        panel = crearPanel(nombrePanel, vista, color);
        QLabel* t = crearTitulo(panel, titulo);
        lista = crearLista(panel, nombreLista, titulo, anchoFecha, encabezado, anchoBateria);
        paneles_.push_back({panel, t, lista});
    };
    unaLista(PicRea, QStringLiteral("PicRea"), kRealizadas, QColor(128, 255, 128),
             QStringLiteral("Tareas Realizadas"), ListRea, QStringLiteral("ListRea"), 3528,
             QStringLiteral("Realizada el..."), 1764);
    unaLista(PicNoRea, QStringLiteral("PicNoRea"), kNoRealizadas, QColor(255, 0, 0), tNoRea, ListNoRea,
             QStringLiteral("ListNoRea"), 2646, fecha, 1764);
    unaLista(PicParaHoy, QStringLiteral("PicParaHoy"), kParaHoy, QColor(255, 255, 0), tParaHoy, ListParaHoy,
             QStringLiteral("ListParaHoy"), 2646, fecha, 882);
    unaLista(PicARea, QStringLiteral("PicARea"), kARealizar, QColor(0, 255, 255), QStringLiteral("Tareas A Realizar"),
             ListARea, QStringLiteral("ListARea"), 3528, fecha, 1764);

    // A click on a row marks its list; an activation (double-click or Enter)
    // marks it too, so the dialog never reads another list's row.
    const std::pair<ListaIconos*, QString> listas[] = {
        {ListPreNoRea, kMarcaNoRea}, {ListPreParaHoy, kMarcaParaHoy}, {ListARea, kMarcaARea},
        {ListNoRea, QString()},      {ListParaHoy, QString()},
    };
    // ListRea is left out, so done tasks never open the closing dialog; ListNoRea and ListParaHoy
    // carry no mark because ListaOrigen picks them by view alone.
    for (const auto& [lista, marca] : listas) {
        // The mark lives in Modulo so that AcObser, built later, can find the list through
        // ListaOrigen.
        if (!marca.isEmpty())
            connect(lista, &QAbstractItemView::clicked, this, [marca] { Modulo::SubListaActividades = marca; });
        // lista and marca are captured by value, so each connection opens its own list.
        connect(lista, &ListaIconos::filaActivada, this,
                [this, lista, marca] { ListaActivada(lista, marca); });
    }
}

void AcMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void AcMain::Form_Resize() {
    // The panels take the window less 300 twips in width and 2800 in height, below the band that
    // ends at 2175; a 12750 by 8000 twips window gives 12450 by 5200, and one-list panels get
    // lists of 12250 by 4700.
    const int ancho = enTwips(width()) - 300;
    const int alto = enTwips(height()) - 2800;
    // All five panels share one rectangle; only the raised one is seen.
    for (QFrame* p : {PicPrede, PicRea, PicNoRea, PicParaHoy, PicARea}) colocar(p, 30, 2220, ancho, alto);
    const int anchoLista = ancho - 200;
    for (const Panel& p : paneles_) {
        colocar(p.titulo, 30, 30, anchoLista, 285);
        colocar(p.lista, 30, 400, anchoLista, alto - 500);
    }
    // Shape1 and Shape2 are the red and yellow backdrops of the two default lists; ListPreNoRea
    // gets a fixed 1635 twips and ListPreParaHoy takes the rest, alto less 2500.
    colocar(Shape1, 0, 0, ancho, 2025);
    colocar(Shape2, 0, 2010, ancho, alto - 200);
    colocar(tituloPreNoRea_, 60, 30, anchoLista, 255);
    colocar(tituloPreParaHoy_, 60, 2040, anchoLista, 255);
    colocar(ListPreNoRea, 60, 300, anchoLista, 1635);
    colocar(ListPreParaHoy, 60, 2340, anchoLista, alto - 2500);
}

// Index 0 selects the unfiltered entry; Estados_Click must run before Command1_Click, because the
// search reads the pickers it sets.
void AcMain::Form_Load() {
    CargarActividades();
    Actividades->setCurrentIndex(0);
    Estados->setCurrentIndex(Estados->findText(kPredeterminada));
    Estados_Click();
    Command1_Click();
}

void AcMain::ReinicioFechas() {
    for (SelectorFecha* dt : {Dt1, Dt2}) dt->setDateRange(kPrimerDia, kUltimoDia);
}

void AcMain::Estados_Click() {
    // A mark from the previous view is dropped, so ListaOrigen falls back to the upper default
    // list until a row there is clicked.
    Modulo::SubListaActividades.clear();
    // Widening first lets the from-date restored by the untick below land whole, instead of being
    // clipped by the previous view's bounds.
    ReinicioFechas();
    const QDate hoy = QDate::currentDate();
    const QString vista = Estados->currentText();
    auto limites = [this](const QDate& desde, const QDate& hasta) {
        for (SelectorFecha* dt : {Dt1, Dt2}) dt->setDateRange(desde, hasta);
    };
    // Unticking gives back the from-date held before the tick; the view's
    // bounds apply after it.
    const bool conInicio = vista != kParaHoy && vista != kARealizar;
    // Only the views that reach back in time offer the start date; for Para Hoy and A Realizar the
    // tick is cleared, which runs Check1_Click through toggled.
    Check1->setEnabled(conInicio);
    if (!conInicio) Check1->setChecked(false);
    // A view name matching no branch keeps the default panel and the widest bounds.
    QFrame* panel = PicPrede;
    if (vista == kPredeterminada) {
        // The default view's pickers show today; Predeterminada sets them again when it searches.
        limites(kPrimerDia, hoy);
        Dt1->setDate(hoy);
        Dt2->setDate(hoy);
    } else if (vista == kNoRealizadas) {
        // If today is the 10th, No Realizadas spans kDesdeHistorial to the 9th, Para Hoy only the
        // 10th, and A Realizar starts on the 11th.
        limites(kDesdeHistorial, hoy.addDays(-1));
        panel = PicNoRea;
    } else if (vista == kParaHoy) {
        limites(hoy, hoy);
        panel = PicParaHoy;
    } else if (vista == kRealizadas) {
        limites(kDesdeHistorial, hoy);
        panel = PicRea;
    } else if (vista == kARealizar) {
        limites(hoy.addDays(1), kHastaFuturo);
        panel = PicARea;
    }
    // Brings the chosen panel in front of the four others on the shared rectangle.
    panel->raise();
}

void AcMain::Check1_Click() {
    if (!Check1->isChecked()) {
        Dt1->setDate(FechaDesdeGuardada);
        return;
    }
    // Saved before the picker moves, so an untick can go back to it.
    FechaDesdeGuardada = Dt1->date();
    QDate inicio;
    try {
        inicio = inicio::FinicioGuardada();
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
    }
    // No start date stored stands for the earliest day; a date outside the
    // picker's bounds goes to the nearer one.
    if (!inicio.isValid()) inicio = Dt1->minimumDate();
    // Relies on QDate's ordering; in No Realizadas a stored start before kDesdeHistorial becomes
    // kDesdeHistorial.
    Dt1->setDate(std::clamp(inicio, Dt1->minimumDate(), Dt1->maximumDate()));
}

void AcMain::Command1_Click() {
    // The loaders read these fields through ventana(), not the pickers.
    FechaDesde = Dt1->date();
    FechaHasta = Dt2->date();
    // Written before the dispatch, so for the default view it shows the dates the pickers held
    // before Predeterminada moves them.
    LbFecha->setText(QStringLiteral("Actividades para... ") + valores::fechaCorta(Dt1->date()) +
                     QStringLiteral(" al ") + valores::fechaCorta(Dt2->date()));
    // Index 0 (kTodas) or no selection gives an empty filter, meaning every activity.
    FiltroActividad = Actividades->currentIndex() <= 0 ? QString() : Actividades->currentText();
    const QString vista = Estados->currentText();
    if (vista == kParaHoy)
        ParaHoy(ListParaHoy);
    else if (vista == kRealizadas)
        Realizadas();
    else if (vista == kNoRealizadas)
        NoRealizadas(ListNoRea);
    else if (vista == kARealizar)
        ARealizar();
    else if (vista == kPredeterminada)
        Predeterminada();
}

// Packs the search fields rather than the pickers, which lets Predeterminada pass a from-date the
// pickers cannot hold, including an invalid one.
actividades::Ventana AcMain::ventana() const { return {FechaDesde, FechaHasta, FiltroActividad}; }

namespace {

// A view's tasks as the list reads them, a cell at a time: a long view
// makes the texts of the rows it shows, not of all. Column 1 is the due
// date, or the done date in the list of done tasks; the key is the task's id.
class FilasTareas : public FilasCompactas {
public:
    // Takes the query's rows by move; one icon serves every row.
    FilasTareas(std::vector<actividades::Tarea> tareas, QString icono, bool realizadas)
        : tareas_(std::move(tareas)), icono_(std::move(icono)), realizadas_(realizadas) {}
    int cantidad() const override { return static_cast<int>(tareas_.size()); }
    QString icono(int) const override { return icono_; }
    // The task id is the row key, which AcObser reads and QuitarFila searches for.
    QVariant clave(int fila) const override { return tarea(fila).id; }
    // Column 0 has no text, only the icon; columns 1 to 7 match crearLista's headers and AcObser's
    // Columna values.
    QString texto(int fila, int columna) const override {
        const actividades::Tarea& t = tarea(fila);
        switch (columna) {
        case 1: return valores::fechaCorta(realizadas_ ? t.fecharea : t.fechatar);
        case 2: return t.asignado;
        case 3: return t.tarea;
        case 4: return t.bateria;
        case 5: return t.fila;
        case 6: return t.columna;
        case 7: return t.obser;
        default: return {};
        }
    }

private:
    // fila must lie in [0, cantidad()).
    const actividades::Tarea& tarea(int fila) const { return tareas_[static_cast<size_t>(fila)]; }
    std::vector<actividades::Tarea> tareas_;
    QString icono_;
    bool realizadas_;
};

}  // namespace

void AcMain::llenar(ListaIconos* lista, const QString& icono, bool realizadas,
                    const std::function<std::vector<actividades::Tarea>()>& consulta) {
    // The query runs inside the try, so a store error raised while fetching empties the list and
    // shows the message instead of leaving the old rows.
    std::shared_ptr<FilasTareas> filas;
    try {
        filas = std::make_shared<FilasTareas>(consulta(), icono, realizadas);
    } catch (const ErrorBase& e) {
        lista->cargar({});
        avisosActividades::errorDeBase(e, this);
        return;
    }
    lista->cargarCompactas(std::move(filas));
}

void AcMain::NoRealizadas(ListaIconos* lista) {
    // The lambda copies the window, so the query sees the fields as they stood when the loader was
    // called.
    const auto v = ventana();
    llenar(lista, iconosActividades::kVencida, false, [v] { return actividades::pendientes(v); });
}

void AcMain::ParaHoy(ListaIconos* lista) {
    const auto v = ventana();
    llenar(lista, iconosActividades::kParaHoy, false, [v] { return actividades::pendientes(v, false); });
}

void AcMain::ARealizar() {
    const auto v = ventana();
    llenar(ListARea, iconosActividades::kARealizar, false, [v] { return actividades::pendientes(v); });
}

void AcMain::Realizadas() {
    const auto v = ventana();
    // true makes column 1 show the done date instead of the due date.
    llenar(ListRea, iconosActividades::kRealizada, true, [v] { return actividades::realizadas(v); });
}

void AcMain::Predeterminada() {
    const QDate hoy = QDate::currentDate();
    // The pickers show the upper list's window, farm start to yesterday, within their bounds; the
    // search itself uses the fields set next.
    Dt1->setDate(Modulo::FechaInicio);
    Dt2->setDate(hoy.addDays(-1));
    // The farm's own start date, also one the picker cannot show (a start
    // after today leaves the upper list empty).
    FechaDesde = inicioDeActividades();
    FechaHasta = hoy.addDays(-1);
    // Upper list first; then the fields and pickers move to today for the lower list, so both end
    // at today, as Estados_Click left them.
    NoRealizadas(ListPreNoRea);
    Dt1->setDate(hoy);
    Dt2->setDate(hoy);
    FechaDesde = hoy;
    FechaHasta = hoy;
    const auto v = ventana();
    llenar(ListPreParaHoy, iconosActividades::kParaHoy, false, [v] { return actividades::pendientes(v); });
}

void AcMain::Command3_Click() {
    // The catalogue runs modally to its end before the filter is reloaded.
    CActMAin catalogo(this);
    dialogos::ejecutar(catalogo);
    // The filter offers the catalogue as it now stands; the activity picked
    // stays picked while it exists. The lists wait for "Mostrar".
    const QString elegida = Actividades->currentText();
    CargarActividades();
    // findText gives -1 for an activity removed from the catalogue, and qMax turns that into 0,
    // the kTodas entry.
    Actividades->setCurrentIndex(qMax(0, Actividades->findText(elegida)));
}

void AcMain::CargarActividades() {
    // On a store error the filter keeps only kTodas and the message is shown.
    Actividades->clear();
    Actividades->addItem(kTodas);
    try {
        Actividades->addItems(actividades::nombresActividades());
    } catch (const ErrorBase& e) {
        avisosActividades::errorDeBase(e, this);
    }
}

namespace {

// Cells 1 to 7 of every row, first to last.
std::vector<QStringList> textosDe(const ListaIconos* lista) {
    std::vector<QStringList> r;
    const ModeloLista* m = lista->modelo();
    r.reserve(static_cast<size_t>(m->cantidad()));
    // mid(1, 7) drops the icon-only column 0; the rows come from the list's model, so rows the
    // closing dialog removed are not printed.
    for (int i = 0; i < m->cantidad(); ++i) r.push_back(m->fila(i).textos.mid(1, 7));
    return r;
}

}  // namespace

void AcMain::Imprimir_Click() {
    const QString vista = Estados->currentText();
    // The default view prints both its lists, overdue first; other views print their single list
    // with an empty second part.
    const bool predeterminada = vista == kPredeterminada;
    ListaIconos* lista = predeterminada ? ListPreNoRea : nullptr;
    if (vista == kRealizadas) lista = ListRea;
    if (vista == kNoRealizadas) lista = ListNoRea;
    if (vista == kParaHoy) lista = ListParaHoy;
    if (vista == kARealizar) lista = ListARea;
    // A view name matching none leaves nothing to print.
    if (!lista) return;
    const auto impresion = impresionAgenda::preparar(
        vista, textosDe(lista), predeterminada ? textosDe(ListPreParaHoy) : std::vector<QStringList>{});
    // When preparar gives nothing, no print runs.
    if (!impresion) return;
    reportes::imprimir(
        impresionAgenda::kClave, [&impresion](Conexion& rep) { impresionAgenda::escribir(rep, *impresion); }, this);
}

ListaIconos* AcMain::ListaOrigen() const {
    // AbrirCierre sets VistaActividades just before building AcObser, so it names the view whose
    // row was activated.
    const QString& vista = Modulo::VistaActividades;
    if (vista == kARealizar) return ListARea;
    if (vista == kParaHoy) return ListParaHoy;
    if (vista == kNoRealizadas) return ListNoRea;
    // In the default view only the parahoy mark selects the lower list; no mark, or any other,
    // means the upper one.
    if (vista == kPredeterminada)
        return Modulo::SubListaActividades == kMarcaParaHoy ? ListPreParaHoy : ListPreNoRea;
    // Realizadas and unknown names give nullptr, which leaves AcObser with no row to load.
    return nullptr;
}

void AcMain::ListaActivada(ListaIconos* lista, const QString& marca) {
    // Activation records the mark as a click would, so Enter without a prior click still points
    // ListaOrigen at this list.
    if (!marca.isEmpty()) Modulo::SubListaActividades = marca;
    AbrirCierre(lista);
}

void AcMain::AbrirCierre(ListaIconos* lista) {
    // An empty list has no row to close.
    if (lista->modelo()->cantidad() == 0) return;
    Modulo::VistaActividades = Estados->currentText();
    // The dialog is shown only when it loaded a pending task; otherwise it is destroyed without
    // being shown.
    AcObser dialogo(*this);
    if (dialogo.cargada()) dialogos::ejecutar(dialogo);
}
