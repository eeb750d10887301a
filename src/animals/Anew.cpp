/*
 * Builds and runs the form that creates or modifies one animal record. The constructor reads the
 * Modulo flags that say whether the record is new, added from Bopc or from Crias. construir lays
 * out five titled frames and the buttons. cargar then fills the defaults and, when modifying,
 * reads the animal named by Modulo::CodigoActual. The location boxes are read-only and filled by
 * code. Saving validates the boxes, gathers them into an Animal and stores it together with any
 * assignment end queued by terminarAsignacionesAlGuardar, then reports the outcome or closes.
 */
#include "animals/Anew.h"

#include "animals/AActi.h"
#include "animals/ACaPi.h"
#include "animals/ACod.h"
#include "animals/AvisosAnimales.h"
#include "common/Abridor.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

using namespace animales;

namespace {

// Title of every message that validar shows when it refuses a box.
const QString kTituloError = QStringLiteral("Error en ingreso de dato");

// A frame headed by a bold label and a rule, its controls in a grid. The
// frame is at least the size the farm's screens have always had, and grows
// when the workstation's font needs more room.
QGridLayout* marcoConTitulo(QWidget* padre, const QString& titulo, int anchoTw, int altoTw) {
    auto* marco = new QFrame(padre);
    marco->setFrameShape(QFrame::StyledPanel);
    marco->setMinimumSize(tw(anchoTw), tw(altoTw));
    marco->setAccessibleName(titulo);
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(6, 3, 6, 4);
    v->setSpacing(2);
    auto* encabezado = new QLabel(titulo, marco);
    QFont f = encabezado->font();
    f.setBold(true);
    encabezado->setFont(f);
    v->addWidget(encabezado);
    auto* regla = new QFrame(marco);
    regla->setFrameShape(QFrame::HLine);
    regla->setFrameShadow(QFrame::Sunken);
    v->addWidget(regla);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // The grid is item 2 of the frame's vertical layout, after the heading and the rule, and the
    // stretch is item 3; the Observaciones frame changes the stretch of those two positions.
    v->addLayout(g);
    v->addStretch(1);
    // Only the grid is returned; callers reach the frame through the grid's parentWidget.
    return g;
}

QLineEdit* caja(QWidget* padre, const QString& nombre, const QString& etiqueta, Qt::Alignment alineacion,
                bool soloLectura) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    // The label text is only the accessible name; the visible label beside the box is made by the
    // caller.
    c->setAccessibleName(etiqueta);
    c->setAlignment(alineacion);
    c->setReadOnly(soloLectura);
    return c;
}

QComboBox* lista(QWidget* padre, const QString& nombre, const QString& etiqueta, const QStringList& items = {}) {
    auto* c = nombrar(new QComboBox(padre), etiqueta);
    c->setObjectName(nombre);
    // With the default empty list the combo starts empty and is filled later, as Categoria and
    // Estado are in cargar.
    c->addItems(items);
    return c;
}

void fondo(QLineEdit* c, const QColor& color) {
    QPalette p = c->palette();
    p.setColor(QPalette::Base, color);
    c->setPalette(p);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
}

// A stored amount shown as typed: a decimal comma, no needless zeros.
QString textoImporte(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

Anew::Anew(QWidget* padre, const CajasOpciones& opciones) : QDialog(padre) {
    setObjectName(QStringLiteral("Anew"));
    nuevo_ = Modulo::ModoAnew != 0;
    // Bopc counts only for a new record, and Crias only when not from Bopc, so desdeBopc_ and
    // desdeCrias_ are never both true.
    desdeBopc_ = nuevo_ && Modulo::AnewDesdeBopc != 0;
    desdeCrias_ = !desdeBopc_ && Modulo::AnewDesdeCrias != 0;
    // cargar writes into the widgets that construir creates, so this order is required.
    construir();
    cargar(opciones);
}

void Anew::construir() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    const auto derecha = Qt::AlignRight | Qt::AlignVCenter;
    auto* marcos = new QGridLayout;
    marcos->setSpacing(tw(45));

    // General
    QGridLayout* g = marcoConTitulo(this, QStringLiteral("General:"), 4065, 2805);
    marcos->addWidget(g->parentWidget(), 0, 0);
    QWidget* w = g->parentWidget();
    txtCodigo_ = caja(w, QStringLiteral("TxtCodigo"), QStringLiteral("Codigo:"), Qt::AlignCenter, false);
    sexo_ = lista(w, QStringLiteral("Sexo"), QStringLiteral("Sexo:"), sexos());
    dtFecha_ = new SelectorFecha(w);
    dtFecha_->setObjectName(QStringLiteral("DtFecha"));
    dtFecha_->setAccessibleName(QStringLiteral("Nacimiento:"));
    madre_ = caja(w, QStringLiteral("Madre"), QStringLiteral("Madre:"), Qt::AlignCenter, false);
    fondo(madre_, QColor(255, 192, 255));
    padre_ = caja(w, QStringLiteral("Padre"), QStringLiteral("Padre:"), Qt::AlignCenter, false);
    fondo(padre_, QColor(192, 255, 255));
    auto* b3 = new BotonImagen(QStringLiteral("..."), w);
    b3->fijarTamano(tw(450), tw(315));
    b3->setAccessibleDescription(QStringLiteral("Elegir la madre"));
    b3->setObjectName(QStringLiteral("Command3"));
    command3_ = b3;
    auto* b4 = new BotonImagen(QStringLiteral("..."), w);
    b4->fijarTamano(tw(450), tw(315));
    b4->setAccessibleDescription(QStringLiteral("Elegir el padre"));
    b4->setObjectName(QStringLiteral("Command4"));
    command4_ = b4;
    check1_ = new QCheckBox(QStringLiteral("Otra Cabaña"), w);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setAccessibleName(QStringLiteral("Otra Cabaña"));
    frame2_ = new QFrame(w);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* h2 = new QHBoxLayout(frame2_);
    h2->setContentsMargins(0, 0, 0, 0);
    h2->setSpacing(3);
    pp_ = caja(frame2_, QStringLiteral("Pp"), QStringLiteral("$"), derecha, false);
    pd_ = caja(frame2_, QStringLiteral("Pd"), QStringLiteral("u$s"), derecha, true);
    // The dollar figure is only written by the program: it is never cut.
    pp_->setMaxLength(15);
    elegirTodoAlEntrar(pp_);
    for (auto* c : {pp_, pd_}) {
        // validar reads both price boxes even while their frame is hidden, so they start with a
        // figure instead of empty text.
        c->setText(QStringLiteral("0"));
        c->setFixedWidth(tw(1050));
    }
    h2->addWidget(new QLabel(QStringLiteral("$"), frame2_));
    h2->addWidget(pp_, 1);
    h2->addWidget(new QLabel(QStringLiteral("u$s"), frame2_));
    h2->addWidget(pd_, 1);
    // Showing the prices must not shift the frames: their room is kept.
    QSizePolicy reservado = frame2_->sizePolicy();
    reservado.setRetainSizeWhenHidden(true);
    frame2_->setSizePolicy(reservado);
    // Shown by alCambiarOtraCabana when Otra Cabaña is ticked.
    frame2_->hide();

    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("Codigo:"), w), f, 0);
    // The single boxes span columns 1 and 2, matching the Madre and Padre rows, where column 2
    // holds the pick button.
    g->addWidget(txtCodigo_, f++, 1, 1, 2);
    auto* etiquetaSexo = new QLabel(QStringLiteral("Sexo:"), w);
    etiquetaSexo->setBuddy(sexo_);
    g->addWidget(etiquetaSexo, f, 0);
    g->addWidget(sexo_, f++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nacimiento:"), w), f, 0);
    g->addWidget(dtFecha_, f++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Madre:"), w), f, 0);
    g->addWidget(madre_, f, 1);
    g->addWidget(command3_, f++, 2);
    g->addWidget(new QLabel(QStringLiteral("Padre:"), w), f, 0);
    g->addWidget(padre_, f, 1);
    g->addWidget(command4_, f++, 2);
    auto* filaPrecio = new QHBoxLayout;
    filaPrecio->addWidget(check1_);
    filaPrecio->addWidget(frame2_, 1);
    g->addLayout(filaPrecio, f, 0, 1, 3);
    // The row keeps the pick buttons' height even while the price frame is hidden.
    g->setRowMinimumHeight(f, tw(315));
    g->setColumnStretch(1, 1);

    // Ubicación
    g = marcoConTitulo(this, QStringLiteral("Ubicación:"), 3735, 2805);
    marcos->addWidget(g->parentWidget(), 0, 1);
    w = g->parentWidget();
    // These boxes are filled only by code: from the stored record, AUbi's accept, the mother's
    // place or fijarLactante. valoresDeCajas turns them into the saved place.
    umov_ = caja(w, QStringLiteral("Umov"), QStringLiteral("Ultimo Movimiento"), derecha, true);
    bateria_ = caja(w, QStringLiteral("Bateria"), QStringLiteral("Bateria:"), derecha, true);
    fila_ = caja(w, QStringLiteral("Fila"), QStringLiteral("Filas:"), derecha, true);
    columna_ = caja(w, QStringLiteral("Columna"), QStringLiteral("Columnas:"), derecha, true);
    f = 0;
    for (auto [etiqueta, c] : {std::pair{QStringLiteral("Ultimo Movimiento"), umov_},
                               std::pair{QStringLiteral("Bateria:"), bateria_},
                               std::pair{QStringLiteral("Filas:"), fila_},
                               std::pair{QStringLiteral("Columnas:"), columna_}}) {
        g->addWidget(new QLabel(etiqueta, w), f, 0);
        g->addWidget(c, f++, 1);
    }
    command7_ = new QPushButton(QStringLiteral("Establecer ubicacion manual"), w);
    command7_->setObjectName(QStringLiteral("Command7"));
    command7_->setAccessibleName(command7_->text());
    g->addWidget(command7_, f++, 0, 1, 2);
    // When ticked, alClicUbicacionMadre copies the mother's stored place into the location boxes;
    // unticking resets them to Sin Asignar.
    check3_ = new QCheckBox(QStringLiteral("Establecer ubicacion de la Madre"), w);
    check3_->setObjectName(QStringLiteral("Check3"));
    check3_->setAccessibleName(check3_->text());
    QFont negrita = check3_->font();
    negrita.setBold(true);
    check3_->setFont(negrita);
    g->addWidget(check3_, f++, 0, 1, 2);
    g->setColumnStretch(1, 1);

    // Propiedades
    g = marcoConTitulo(this, QStringLiteral("Propiedades:"), 4065, 1650);
    marcos->addWidget(g->parentWidget(), 1, 0);
    w = g->parentWidget();
    // Left empty here: cargar fills it with category names, each carrying its id as item data.
    categoria_ = lista(w, QStringLiteral("Categoria"), QStringLiteral("Categoria de Piel:"));
    calidad_ = lista(w, QStringLiteral("Calidad"), QStringLiteral("Calidad Genetica:"), calidades());
    estado_ = lista(w, QStringLiteral("Estado"), QStringLiteral("Estado:"));
    f = 0;
    for (auto [etiqueta, c] : {std::pair{QStringLiteral("Categoria de Piel:"), categoria_},
                               std::pair{QStringLiteral("Calidad Genetica:"), calidad_},
                               std::pair{QStringLiteral("Estado:"), estado_}}) {
        auto* l = new QLabel(etiqueta, w);
        l->setBuddy(c);
        g->addWidget(l, f, 0);
        g->addWidget(c, f++, 1);
    }
    g->setColumnStretch(1, 1);

    // Actividades
    g = marcoConTitulo(this, QStringLiteral("Actividades:"), 3735, 1650);
    marcos->addWidget(g->parentWidget(), 1, 1);
    w = g->parentWidget();
    destete_ = caja(w, QStringLiteral("Destete"), QStringLiteral("Destete:"), derecha, true);
    inoculacion_ = caja(w, QStringLiteral("Inoculacion"), QStringLiteral("Inoculación:"), derecha, true);
    sacrificio_ = caja(w, QStringLiteral("Sacrificio"), QStringLiteral("Sacrificio:"), derecha, true);
    f = 0;
    // Each tuple carries the address of its label member, so the label made in the loop lands in
    // lbDestete_, lbInoculacion_ or lbSacrificio_, where MostrarFechaTarea later writes the task's
    // legend.
    for (auto [etiqueta, c, lb, nombre] :
         {std::tuple{QStringLiteral("Destete:"), destete_, &lbDestete_, QStringLiteral("LbDestete")},
          std::tuple{QStringLiteral("Inoculación:"), inoculacion_, &lbInoculacion_, QStringLiteral("LbInoculacion")},
          std::tuple{QStringLiteral("Sacrificio:"), sacrificio_, &lbSacrificio_, QStringLiteral("LbSacrificio")}}) {
        g->addWidget(new QLabel(etiqueta, w), f, 0);
        g->addWidget(c, f, 1);
        *lb = etiquetaDeValor(w, etiqueta);
        (*lb)->setText(QStringLiteral("..."));
        (*lb)->setObjectName(nombre);
        (*lb)->setMinimumWidth(tw(1500));
        g->addWidget(*lb, f++, 2);
    }
    g->setColumnStretch(1, 1);

    // Observaciones
    g = marcoConTitulo(this, QStringLiteral("Observaciones:"), 7845, 1230);
    marcos->addWidget(g->parentWidget(), 2, 0, 1, 2);
    w = g->parentWidget();
    observaciones_ = new QPlainTextEdit(w);
    observaciones_->setObjectName(QStringLiteral("Observaciones"));
    observaciones_->setAccessibleName(QStringLiteral("Observaciones:"));
    // Tab leaves the box, as in every other box, instead of typing itself.
    observaciones_->setTabChangesFocus(true);
    observaciones_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    observaciones_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    observaciones_->setFixedHeight(tw(840));
    g->addWidget(observaciones_, 0, 0);
    // The grid takes the frame's spare height and the trailing stretch none.
    static_cast<QVBoxLayout*>(w->layout())->setStretch(2, 1);
    static_cast<QVBoxLayout*>(w->layout())->setStretch(3, 0);

    // The picture buttons under the frames.
    auto* b5 = new BotonImagen(QStringLiteral("Actividades del Animal"), this);
    auto* b6 = new BotonImagen(QStringLiteral("Ficha de Clasificación"), this);
    for (auto* b : {b5, b6}) b->fijarTamano(tw(2775), tw(555));
    b5->setObjectName(QStringLiteral("Command5"));
    b6->setObjectName(QStringLiteral("Command6"));
    command5_ = b5;
    command6_ = b6;
    command1_ = botonAceptar(this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = botonCancelar(this);
    command2_->setObjectName(QStringLiteral("Command2"));
    auto* botones = new QHBoxLayout;
    for (auto* b : {command5_, command6_}) botones->addWidget(b);
    botones->addStretch(1);
    for (auto* b : {command1_, command2_}) {
        static_cast<BotonImagen*>(b)->fijarTamano(tw(1695), tw(555));
        botones->addWidget(b);
    }
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(60), tw(60), tw(60), tw(60));
    raiz->addLayout(marcos, 1);
    raiz->addLayout(botones);
    // Each side is the larger of the layout's hint and the base size, so a bigger font can grow
    // the dialog but never shrink it below tw(7965) by tw(6450).
    setFixedSize(sizeHint().expandedTo(QSize(tw(7965), tw(6450))));
    // Enter in a box must not press a picture button.
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    txtCodigo_->setFocus();

    // Tasks and fur sheets belong to a stored animal: the buttons wait for one.
    command5_->setEnabled(false);
    command6_->setEnabled(false);

    // eventFilter turns the code to capitals when the box loses focus.
    txtCodigo_->installEventFilter(this);
    connect(check1_, &QCheckBox::toggled, this, &Anew::alCambiarOtraCabana);
    connect(pp_, &QLineEdit::textChanged, this, &Anew::alCambiarPesos);
    connect(check3_, &QCheckBox::toggled, this, &Anew::alClicUbicacionMadre);
    // The mother's button stores 0 and the father's -1 in Modulo::ElegirPadre before the ACod
    // picker is built.
    connect(command3_, &QPushButton::clicked, this, [this] { elegirPadre(0); });
    connect(command4_, &QPushButton::clicked, this, [this] { elegirPadre(-1); });
    connect(command5_, &QPushButton::clicked, this, &Anew::abrirTareas);
    connect(command6_, &QPushButton::clicked, this, &Anew::abrirFichas);
    connect(command7_, &QPushButton::clicked, this, &Anew::establecerUbicacion);
    connect(command1_, &QPushButton::clicked, this, &Anew::guardar);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

void Anew::cargar(const CajasOpciones& opciones) {
    setWindowTitle(QStringLiteral("Nuevo"));
    const QString hoy = valores::fechaCorta(QDate::currentDate());
    dtFecha_->setDate(QDate::currentDate());
    sexo_->setCurrentIndex(0);
    // The state list starts at No definido; cargarModificar may replace the whole list.
    estado_->addItems(estadosDelRegistro());
    estado_->setCurrentText(kNoDefinido);
    umov_->setText(hoy);
    // A new record starts unplaced and dated today.
    bateria_->setText(kSinAsignar);
    fila_->setText(kSinAsignar);
    columna_->setText(kSinAsignar);
    // From Bopc the place is the cage passed in opciones instead of Sin Asignar.
    if (desdeBopc_) {
        umov_->setText(hoy);
        bateria_->setText(opciones.txtB);
        fila_->setText(opciones.txtF);
        columna_->setText(opciones.txtC);
    }
    for (auto* c : {destete_, inoculacion_, sacrificio_}) c->setText(kSinAsignar);
    calidad_->setCurrentText(kNoDefinido);
    try {
        // Categories are matched and read by this id, not by name, in fijarCategoria and
        // valoresDeCajas. If the categories cannot be read, the combo stays empty.
        for (const auto& c : categorias()) categoria_->addItem(c.nombre, c.id);
        // findText gives -1 when no item is named No definido, which leaves no category selected.
        categoria_->setCurrentIndex(categoria_->findText(kNoDefinido));
    } catch (const ErrorBase&) {
    }
    // A new record stops here; otherwise the stored animal overwrites these defaults.
    if (nuevo_) return;
    cargarModificar();
}

void Anew::cargarModificar() {
    // The code the record was opened with. opcionesGuardado passes it as codigoAnterior, so the
    // save still knows the stored code after the code box is edited.
    codigoCargado_ = Modulo::CodigoActual;
    std::optional<AnimalLeido> leido;
    try {
        leido = leer(codigoCargado_);
    } catch (const ErrorBase&) {
    }
    // If the read fails, the form keeps the new-record defaults under the title Modificar, and the
    // task and sheet buttons stay disabled.
    if (leido) {
        const Animal& a = leido->animal;
        codigoGuardado_ = a.codigo;
        command5_->setEnabled(true);
        command6_->setEnabled(true);
        // Any sex other than kMacho gets the female icon.
        setWindowIcon(iconos::icono(a.sexo == kMacho ? kMacho : kHembra));
        txtCodigo_->setText(a.codigo);
        sexo_->setCurrentText(a.sexo);
        madre_->setText(a.madre);
        padre_->setText(a.padre);
        // An invalid stored birth date leaves today's date in the picker.
        if (a.fnac.isValid()) dtFecha_->setDate(a.fnac);
        observaciones_->setPlainText(a.observaciones);
        const TextosLugar t = textosDeLugar(a.lugar);
        bateria_->setText(t.bateria);
        fila_->setText(t.fila);
        columna_->setText(t.columna);
        // pp_ is filled before pd_: its textChanged runs alCambiarPesos, which may rewrite pd_,
        // and the next line then puts back the stored dollar figure.
        pp_->setText(textoImporte(a.preciop));
        pd_->setText(textoImporte(a.preciod));  // the stored figure, not one recomputed
        // A nonzero price ticks Otra Cabaña, which shows the price frame. The dialog is not
        // visible yet, so alCambiarOtraCabana does not move the focus.
        check1_->setChecked(a.preciop != 0 || a.preciod != 0);
        umov_->setText(valores::fechaCorta(a.umov));
        if (esEstadoDeSalida(a.estado)) {
            // A departed animal's state is not the record's to change.
            estado_->clear();
            estado_->addItem(a.estado);
        }
        // setCurrentText selects only an existing item; a state missing from the list keeps the
        // selection cargar made.
        estado_->setCurrentText(a.estado);
        try {
            // These look up tasks by the code box's text, so they run after it is filled. A
            // failure stops the rest, which keep Sin Asignar.
            MostrarFechaTarea(actividades::kDestetar, destete_, lbDestete_);
            MostrarFechaTarea(actividades::kInocular, inoculacion_, lbInoculacion_);
            MostrarFechaTarea(actividades::kSacrificio, sacrificio_, lbSacrificio_);
        } catch (const ErrorBase&) {
        }
        fijarCategoria(a.categoria);
        calidad_->setCurrentText(a.calidad);
    }
    setWindowTitle(QStringLiteral("Modificar"));
}

void Anew::fijarCategoria(qint64 id) {
    // findData gives -1 when no item carries the id; for example, id 7 with no item leaves nothing
    // selected and keeps 7 in categoriaSinFila_ for valoresDeCajas.
    const int i = categoria_->findData(id);
    categoria_->setCurrentIndex(i);
    // A category that no row names is kept as it is when the animal is saved
    // again, unless the user picks another.
    if (i < 0) categoriaSinFila_ = id;
}

void Anew::MostrarFechaTarea(const QString& actividad, QLineEdit* c, QLabel* etiqueta) {
    const auto vence = fechaTarea(actividad, txtCodigo_->text());
    // Without a due date the box reads Sin Asignar and the label keeps its text, "..." after
    // construir.
    if (!vence) {
        c->setText(kSinAsignar);
        return;
    }
    c->setText(valores::fechaCorta(*vence));
    etiqueta->setText(leyendaFechaTarea(*vence, QDate::currentDate()));
}

void Anew::fijarLactante(const QString& madre, const CajasOpciones& lugar) {
    // Sets the state, mother and place given by the caller; the movement date is left as it is.
    estado_->setCurrentText(kLactante);
    madre_->setText(madre);
    bateria_->setText(lugar.txtB);
    fila_->setText(lugar.txtF);
    columna_->setText(lugar.txtC);
}

// The three location texts as shown, Sin Asignar included. valoresDeCajas converts them with
// lugarDeTextos, and opcionesGuardado passes them for the tasks.
TextosLugar Anew::textosLugar() const { return {bateria_->text(), fila_->text(), columna_->text()}; }

// ---- Boxes ----

bool Anew::eventFilter(QObject* objeto, QEvent* evento) {
    // Codes are kept in capitals: the box turns its text so when it is left.
    if (objeto == txtCodigo_ && evento->type() == QEvent::FocusOut)
        txtCodigo_->setText(txtCodigo_->text().toUpper());
    // The event is always passed on, so the box still loses focus normally.
    return QDialog::eventFilter(objeto, evento);
}

void Anew::alCambiarOtraCabana(bool marcado) {
    frame2_->setVisible(marcado);
    if (marcado) {
        // The user's tick; loading a bought animal leaves the focus in the code.
        if (isVisible()) pp_->setFocus();
    } else {
        // Unticking resets pesos to 0, which through alCambiarPesos also recomputes dollars when a
        // rate is set; valoresDeCajas stores no prices while unticked.
        pp_->setText(QStringLiteral("0"));
    }
}

void Anew::alCambiarPesos() {
    const double dolar = Modulo::ValorDolar;
    // Without a dollar rate nothing is divided: the box keeps the figure it
    // shows, which a price saved then carries.
    if (!(dolar > 0)) return;
    pd_->setText(valores::cifraEnDolares(pp_->text(), dolar, pd_->text()));
}

void Anew::alClicUbicacionMadre(bool marcado) {
    if (marcado) {
        std::optional<Lugar> lugar;
        try {
            lugar = lugarDe(madre_->text());
        } catch (const ErrorBase&) {
        }
        // When the mother's place cannot be read, the boxes keep their texts and the box stays
        // ticked.
        if (!lugar) return;
        umov_->setText(valores::fechaCorta(QDate::currentDate()));
        // Her stored place, as stored: "-1" in each box when she has none.
        bateria_->setText(lugar->bateria);
        fila_->setText(QString::number(lugar->fila));
        columna_->setText(QString::number(lugar->columna));
        return;
    }
    // Unticking returns the record to Sin Asignar, dated today, whatever place it had before the
    // tick.
    umov_->setText(valores::fechaCorta(QDate::currentDate()));
    bateria_->setText(kSinAsignar);
    fila_->setText(kSinAsignar);
    columna_->setText(kSinAsignar);
}

void Anew::elegirPadre(int elegir) {
    // Modulo::ElegirPadre is set before the picker is built and is not reset afterwards.
    Modulo::ElegirPadre = elegir;
    ACod picker(*this);
    dialogos::ejecutar(picker);
}

void Anew::abrirTareas() {
    // Uses the stored code, not the box's text, so it opens only for a record read from the store.
    if (codigoGuardado_.isEmpty()) return;
    AActi tareas(*this);
    tareas.Cod->setText(QStringLiteral("Animal Codigo: ") + codigoGuardado_);
    dialogos::ejecutar(tareas);
}

void Anew::abrirFichas() {
    if (codigoGuardado_.isEmpty()) return;
    DatosAnimalFicha datos;
    datos.codigo = codigoGuardado_;
    datos.sexo = sexo_->currentText();
    datos.nacimiento = dtFecha_->date();
    // For example, battery A, row 2 and column 5 give "A 2 5"; an unplaced record gives Sin
    // Asignar three times.
    datos.ubicacion = bateria_->text() + QLatin1Char(' ') + fila_->text() + QLatin1Char(' ') + columna_->text();
    datos.categoria = categoria_->currentText();
    ACaPi fichas(datos, this);
    fichas.Cod()->setText(QStringLiteral("Animal Codigo: ") + codigoGuardado_);
    dialogos::ejecutar(fichas);
}

void Anew::establecerUbicacion() {
    // An animal of a tronera is moved by the tronera male's move.
    if (columna_->text() == kTronera) {
        abridor::aperturas().ubicacionTronera(*this);
        return;
    }
    abridor::aperturas().ubicacion(*this);
}

void Anew::terminarAsignacionesAlGuardar(const asignaciones::FinDeAsignaciones& fin) {
    // The first end is kept whole. Later ones add only their history and rows, so macho stays the
    // first one's.
    if (!finPendiente_) {
        finPendiente_ = fin;
        return;
    }
    finPendiente_->historial.insert(finPendiente_->historial.end(), fin.historial.begin(), fin.historial.end());
    finPendiente_->filas.insert(finPendiente_->filas.end(), fin.filas.begin(), fin.filas.end());
}

bool Anew::terminaAlGuardar(qint64 id) const {
    return finPendiente_ && std::find(finPendiente_->filas.begin(), finPendiente_->filas.end(), id) !=
                                finPendiente_->filas.end();
}

void Anew::avisarTareasOmitidas() {
    // tareasOmitidas_ is set during a save by the callback from opcionesGuardado; each left-out
    // task goes on its own line after a carriage return.
    if (!tareasOmitidas_) return;
    QString texto = QStringLiteral("NO SE PUDIERON GUARDAR LAS TAREAS DE ") + txtCodigo_->text();
    for (const QString& t : *tareasOmitidas_) texto += QLatin1Char('\r') + t;
    texto += QStringLiteral("\rEL LANVERO HA SIDO GUARDADO");
    // Cleared before showing, so the same list is never told twice.
    tareasOmitidas_.reset();
    mensajes::mostrar(texto, mensajes::Icono::Exclamacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion"),
                      this);
}

// ---- Save ----

bool Anew::validar() {
    const QString codigo = txtCodigo_->text();
    // Shows the message, moves focus to the box at fault and returns false, so each check can
    // return its result. Only the first failing check is told.
    const auto rechazar = [](const QString& texto, QWidget* foco) {
        mensajes::mostrar(texto, mensajes::Icono::Exclamacion, mensajes::Botones::Aceptar, kTituloError);
        foco->setFocus();
        return false;
    };
    if (codigo.isEmpty()) return rechazar(QStringLiteral("INGRESE UN CODIGO PARA LANVERO"), txtCodigo_);
    if (sexo_->currentText().isEmpty()) return rechazar(QStringLiteral("SELECCIONE EL SEXO DE ") + codigo, sexo_);
    if (madre_->text().isEmpty())
        return rechazar(QStringLiteral("INGRESE UN CODIGO PARA LA MADRE DE ") + codigo, madre_);
    if (padre_->text().isEmpty())
        return rechazar(QStringLiteral("INGRESE UN CODIGO PARA EL PADRE DE ") + codigo, padre_);
    // Both prices are checked even when Otra Cabaña is unticked. A text leerImporte cannot read,
    // or a negative amount such as -5, is refused with focus on that box.
    for (auto* c : {pp_, pd_}) {
        const auto v = valores::leerImporte(c->text());
        if (!v || *v < 0)
            return rechazar(
                valores::rechazoDeMonto(QStringLiteral("EL MONTO INGRESADO DEBE SER MAYOR O IGUAL A 0") + codigo, c->text()),
                c);
    }
    return true;
}

Animal Anew::valoresDeCajas() const {
    Animal a;
    a.codigo = txtCodigo_->text();
    a.sexo = sexo_->currentText();
    a.madre = madre_->text();
    a.padre = padre_->text();
    a.fnac = dtFecha_->date();
    a.lugar = lugarDeTextos(textosLugar());
    // Prices stay at Animal's defaults unless Otra Cabaña is ticked.
    if (check1_->isChecked()) {
        a.preciop = valores::leerImporte(pp_->text()).value_or(0);
        a.preciod = valores::leerImporte(pd_->text()).value_or(0);
    }
    a.estado = estado_->currentText();
    // The chosen item's id wins; with nothing chosen, the id kept by fijarCategoria is used;
    // otherwise the category keeps Animal's default.
    if (categoria_->currentIndex() >= 0)
        a.categoria = categoria_->currentData().toLongLong();
    else if (categoriaSinFila_)
        a.categoria = *categoriaSinFila_;
    a.calidad = calidad_->currentText();
    a.observaciones = observaciones_->toPlainText();
    // The movement date is parsed back from its short text.
    a.umov = valores::leerFechaCorta(umov_->text());
    return a;
}

OpcionesGuardado Anew::opcionesGuardado(bool nuevo, bool estadisticas) {
    OpcionesGuardado o;
    // The old code goes only with a modification, and tasks are offered only for a new record.
    if (!nuevo) o.codigoAnterior = codigoCargado_;
    o.estadisticas = estadisticas;
    o.ofrecerTareas = nuevo;
    o.lugarTareas = textosLugar();
    // Questions raised during the save are asked with a yes/no box parented to this form.
    o.preguntar = [this](const QString& pregunta) {
        return mensajes::preguntarSiNo(pregunta, QStringLiteral("Atencion..."), this);
    };
    // The list is kept for avisarTareasOmitidas, which tells it after a successful save.
    o.tareasOmitidas = [this](const QStringList& omitidas) { tareasOmitidas_ = omitidas; };
    return o;
}

void Anew::avisarFallo(Guardado g, const OpcionesGuardado& o, quint64 fallosAntes) {
    if (g == Guardado::JaulaOcupada) {
        const Animal a = valoresDeCajas();
        // The occupant is looked up with the stored code when modifying, else with the current
        // code.
        const auto ocupante = ocupanteQueImpide(a, o.codigoAnterior.value_or(a.codigo));
        mensajes::mostrar(textoJaulaOcupada(ocupante.value_or(QString())), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, QStringLiteral("Atencion..."), this);
        // The place or the state is what the user changes to fix it.
        if (command7_->isEnabled())
            command7_->setFocus();
        else
            estado_->setFocus();
        return;
    }
    // A duplicate gets only this message, since the store check below needs Fallido.
    if (g == Guardado::Duplicado)
        mensajes::mostrar(QStringLiteral("ESTA LANVERO YA EXISTE!!!"), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, QStringLiteral("Atencion"), this);
    // A save the store refused (another program's lock, a read-only file, a
    // full disk) leaves the record open as it is, and the record says so at
    // once, however its button was pressed; unless a box has told it already.
    const FalloDelAlmacen& f = ultimoFalloDelAlmacen();
    // Told only if a store failure was recorded during this save and no box showed it yet. With
    // fallosAntes 3, failure 4 is shown when falloVisto is 3 and not when it is 4.
    if (g == Guardado::Fallido && f.numero > fallosAntes && f.numero > mensajes::falloVisto())
        mensajes::mostrar(mensajes::textoGuardadoRechazado(f.codigo, f.detalle), mensajes::Icono::Critico,
                          mensajes::Botones::Aceptar, QStringLiteral("Atencion"), this);
}

void Anew::guardar() {
    // What leaving the code box does, also when the save comes first.
    txtCodigo_->setText(txtCodigo_->text().toUpper());
    if (!validar()) return;
    // A Bopc save disables the location button and the mother's-place box first, so the place
    // stays the cage passed in.
    if (desdeBopc_) {
        command7_->setEnabled(false);
        check3_->setEnabled(false);
        FuncionAgregarDesdeBopc();
        return;
    }
    const Animal a = valoresDeCajas();
    const OpcionesGuardado o = opcionesGuardado(nuevo_, true);
    // Taken before saving, so avisarFallo can tell a failure of this save from an earlier one.
    const quint64 fallosAntes = ultimoFalloDelAlmacen().numero;
    const Guardado g = guardarYTerminar(a, o);
    if (g != Guardado::Hecho) {
        avisarFallo(g, o, fallosAntes);
        return;
    }
    avisarTareasOmitidas();
    // Crias saves send no notice; a new record's notice carries an empty old code.
    if (!desdeCrias_) avisos::avisarGuardado({nuevo_ ? QString() : codigoCargado_, a.codigo, nuevo_});
    accept();
}

Guardado Anew::guardarYTerminar(const Animal& a, const OpcionesGuardado& o) {
    // Only this save's left-out tasks are told: an earlier attempt that was
    // taken back wrote none.
    tareasOmitidas_.reset();
    // With no queued end, the animal is saved on its own, outside a transaction.
    if (!finPendiente_) return animales::guardar(a, o);
    // The animal's row and the end of his assignments are stored together.
    try {
        Transaccion t(Modulo::Bd());
        const Guardado g = animales::guardar(a, o);
        // Returning before confirmar leaves the transaction unconfirmed, and
        // asignaciones::terminar is not called.
        if (g != Guardado::Hecho) return g;
        // The move was made under the code he had then; what it ends and
        // writes follows the code he is saved with now.
        asignaciones::FinDeAsignaciones fin = *finPendiente_;
        fin.macho = a.codigo;
        for (auto& servicio : fin.historial) servicio.codigom = a.codigo;
        asignaciones::terminar(fin);
        t.confirmar();
    } catch (const ErrorBase& e) {
        // The message names the code in the queue, the one the move was made under.
        mensajes::errorDeBase(QStringLiteral("NO SE PUDIERON TERMINAR LAS ASIGNACIONES DE ") + finPendiente_->macho +
                                  QStringLiteral("\rEL LANVERO NO HA SIDO GUARDADO"),
                              e, QStringLiteral("Atencion"), this);
        return Guardado::Fallido;
    }
    // The queue is emptied only after the transaction is confirmed.
    finPendiente_.reset();
    return Guardado::Hecho;
}

void Anew::FuncionAgregarDesdeBopc() {
    // Always a new row, into the clicked cage; the list and the mother's
    // figures are left alone.
    const OpcionesGuardado o = opcionesGuardado(true, false);
    const quint64 fallosAntes = ultimoFalloDelAlmacen().numero;
    const Guardado g = guardarYTerminar(valoresDeCajas(), o);
    if (g != Guardado::Hecho) {
        // AgregadoDesdeBopc gives the outcome: 0 after a failure, -1 after a save.
        Modulo::AgregadoDesdeBopc = 0;
        avisarFallo(g, o, fallosAntes);
        return;
    }
    Modulo::AgregadoDesdeBopc = -1;
    avisarTareasOmitidas();
    accept();
}
