/*
 * Draws one battery as a map of cages and opens the options for a clicked place. A fixed left
 * panel, Picture1, holds the row numbers and the tronera column; Picture2, beside it, holds the
 * column headers and cages and slides with the arrow buttons. Command5_Click redraws the battery
 * chosen in the list from mapa::leer, reusing cells made before and rebuilding the tronera males'
 * buttons. A click on a cell or a male builds a LugarElegido, writes the shared Modulo values and,
 * through elegir, opens BOpc once the animal is found still there.
 */
#include "batteries/BMain.h"

#include "batteries/BActi.h"
#include "batteries/BOpc.h"
#include "batteries/CBat.h"
#include "batteries/ElegirAnimal.h"
#include "batteries/Jaulas.h"
#include "batteries/HojaBateria.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each constructor sets it, so it names the most recently created map; a destructor clears it only
// while it still points to that map.
BMain* mapaAbierto = nullptr;

// Every place of the map is a multiple of 15 twips, so it lands on a whole pixel.
int px(int twips) { return twips / 15; }

// Property holding a cell's Jaula value as an int; -1 marks a cell with no picture.
const char* kPintura = "pintura";

// The row numbers' places, row 1 first.
constexpr std::array<std::pair<int, int>, 6> kNumerosDeFila{
    {{120, 7890}, {120, 6420}, {120, 4950}, {120, 3570}, {90, 2160}, {120, 900}}};

QFont negrita(QFont f, double puntos) {
    f.setBold(true);
    f.setPointSizeF(puntos);
    return f;
}

void pintarFondo(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
}

// What a screen reader says of a place: the place, then the codes it shows.
QString nombreDeLugar(int fila, int columna, const QString& codigos = {}) {
    // Column 0 is the tronera: nombreDeLugar(2, 0, "X") gives "Tronera fila 2: X", and
    // nombreDeLugar(3, 5) gives "Fila 3 columna 5".
    const QString lugar = columna == 0 ? QStringLiteral("Tronera fila %1").arg(fila)
                                       : QStringLiteral("Fila %1 columna %2").arg(fila).arg(columna);
    return codigos.isEmpty() ? lugar : lugar + QStringLiteral(": ") + codigos;
}

const QIcon& iconoDe(pinturas::Jaula j) {
    // Indexed by the Jaula's numeric value, so the entries follow Macho, Hembra, Indefinido,
    // Madre; built once, on the first call.
    static const std::array<QIcon, 4> iconos{
        QIcon(pinturas::jaula(pinturas::Jaula::Macho)), QIcon(pinturas::jaula(pinturas::Jaula::Hembra)),
        QIcon(pinturas::jaula(pinturas::Jaula::Indefinido)), QIcon(pinturas::jaula(pinturas::Jaula::Madre))};
    return iconos[static_cast<size_t>(j)];
}

}  // namespace

BMain::BMain(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("BMain"));
    setWindowTitle(QStringLiteral("Baterias"));
    setAttribute(Qt::WA_DeleteOnClose);
    mapaAbierto = this;

    // The map keeps its drawn proportions; a window smaller than its design
    // size scrolls, a larger one gives the cages more room to the right.
    auto* marco = new QScrollArea(this);
    marco->setWidgetResizable(true);
    marco->setFrameShape(QFrame::NoFrame);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);
    lienzo_ = new QWidget;
    lienzo_->setMinimumSize(tw(13560), tw(10500));
    marco->setWidget(lienzo_);

    auto* Label6 = new QLabel(QStringLiteral("Bateria:"), lienzo_);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(negrita(font(), 8.25));
    Label6->move(tw(210), tw(90));
    Bateria = nombrar(new QComboBox(lienzo_), QStringLiteral("Bateria:"));
    Bateria->setObjectName(QStringLiteral("Bateria"));
    Bateria->setGeometry(rectTw(960, 30, 2055, 315));
    Label6->setBuddy(Bateria);
    auto* Command5 = new QPushButton(QStringLiteral("Mostrar Bateria"), lienzo_);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setGeometry(rectTw(3120, 30, 1545, 315));

    Picture2 = new QWidget(lienzo_);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // Picture2 is created before Picture1, so the opaque Picture1 is stacked above it and covers
    // any cages that slide under the left panel.
    Picture2->setGeometry(px(mapa::kIzquierdaPanel), px(390), px(1500), px(8745));
    Picture1 = new QWidget(lienzo_);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, px(390), px(2235), px(8745));
    Picture1->setAutoFillBackground(true);
    QPalette fondo = Picture1->palette();
    fondo.setColor(QPalette::Window, QColor(192, 255, 255));
    Picture1->setPalette(fondo);

    // Header 0, "Tronera", lives on the fixed panel; the other headers go on Picture2 as
    // Command5_Click needs them.
    Label2.push_back(nuevoEncabezado(0, Picture1));
    Label2[0]->setText(QStringLiteral("Tronera"));
    for (int k = 0; k < 6; ++k) {
        auto* l = new QLabel(QString::number(k + 1), Picture1);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        l->setFont(negrita(font(), 12));
        l->move(tw(kNumerosDeFila[static_cast<size_t>(k)].first), tw(kNumerosDeFila[static_cast<size_t>(k)].second));
        l->adjustSize();
        l->hide();
        Label1[static_cast<size_t>(k)] = l;
    }
    // The tronera cell of each row is index 0 of filas_, on Picture1; lower puts it beneath the
    // male buttons crearTronera raises.
    for (int f = 1; f <= 6; ++f) {
        auto* c = nuevaCelda(f, 0, Picture1);
        c->lower();
        filas_[static_cast<size_t>(f - 1)].push_back(c);
    }

    auto* Command1 = pinturas::botonFigura(pinturas::Figura::FlechaIzquierda, QStringLiteral("Retroceder"), lienzo_);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(rectTw(180, 9180, 765, 795));
    auto* Command2 = pinturas::botonFigura(pinturas::Figura::FlechaDerecha, QStringLiteral("Avanzar"), lienzo_);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(rectTw(1140, 9180, 765, 795));

    auto botonImagen = [&](const QString& nombreObjeto, const QString& etiqueta, int x, int y, int ancho, int alto) {
        return pinturas::colocar(new BotonImagen(etiqueta, lienzo_), nombreObjeto, x, y, ancho, alto);
    };
    Command3 = botonImagen(QStringLiteral("Command3"), QStringLiteral("Actividades..."), 2010, 9180, 2475, 795);
    auto* Command4 =
        botonImagen(QStringLiteral("Command4"), QStringLiteral("Configurar Baterías"), 4530, 9180, 2475, 795);
    // Only Imprimir shows at first; Command5_Click sets all four from the column count. Each
    // button passes its sheet, 1 to 4, to Imprimir_Click.
    imprimir_ = {botonImagen(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), 7050, 9180, 1455, 795),
                 botonImagen(QStringLiteral("Imprimir2"), QStringLiteral("Imprimir Hoja 2"), 8550, 9180, 1605, 405),
                 botonImagen(QStringLiteral("Imprimir3"), QStringLiteral("Imprimir Hoja 3"), 8550, 9600, 1605, 375),
                 botonImagen(QStringLiteral("Imprimir4"), QStringLiteral("Imprimir Hoja 4"), 10200, 9390, 1605, 435)};
    for (size_t i = 0; i < imprimir_.size(); ++i) {
        imprimir_[i]->setVisible(i == 0);
        const int hoja = static_cast<int>(i) + 1;
        connect(imprimir_[i], &QPushButton::clicked, this, [this, hoja] { Imprimir_Click(hoja); });
    }

    connect(Command5, &QPushButton::clicked, this, &BMain::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &BMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &BMain::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &BMain::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &BMain::Command4_Click);

    // The battery names are read once, when the map is created.
    Bateria->addItems(baterias::nombres());
    if (Bateria->count() > 0) Bateria->setCurrentIndex(0);
}

BMain::~BMain() {
    if (mapaAbierto == this) mapaAbierto = nullptr;
}

bool BMain::permitido(QWidget* padre) {
    if (baterias::hayBaterias()) return true;
    mensajes::mostrar(QStringLiteral("NO HAY BATERIAS CARGADAS, POR FAVOR AGREGUE UNA DESDE EL BOTON -CONFIGURAR-"),
                      mensajes::Icono::Informacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion"), padre);
    return false;
}

// An empty string when no map is open.
QString mapa::bateriaDelMapaAbierto() { return mapaAbierto ? mapaAbierto->textoBateria() : QString(); }

QString BMain::textoBateria() const { return Bateria->currentText(); }

void BMain::fijarBateria(const QString& nombre) {
    // Qt::MatchFixedString matches the whole text without regard to case; a name not in the list
    // leaves the selection as it was.
    const int i = Bateria->findText(nombre, Qt::MatchFixedString);
    if (i >= 0) Bateria->setCurrentIndex(i);
}

// Column 0 goes 630 from the panel's left; column c, on Picture2, at 630 + kAnchoColumna × c. px
// divides by 15, so 630 twips is 42 pixels.
QToolButton* BMain::nuevaCelda(int fila, int columna, QWidget* panel) {
    auto* c = new QToolButton(panel);
    c->setObjectName(QStringLiteral("Fila%1(%2)").arg(fila).arg(columna));
    c->setAccessibleName(nombreDeLugar(fila, columna));
    c->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    c->setIconSize(QSize(84, 51));
    c->setFont(negrita(font(), 8.25));
    c->setGeometry(px(630 + (columna == 0 ? 0 : mapa::kAnchoColumna * columna)), px(mapa::arribaDeFila(fila)),
                   px(1305), px(mapa::kAltoCelda));
    c->setProperty(kPintura, -1);
    c->hide();
    // The place is captured by value, so the cell always reports the row and column it was made
    // for.
    connect(c, &QToolButton::clicked, this, [this, fila, columna] { ShowOpciones(fila, columna); });
    return c;
}

// Centred over its column: 600 + kAnchoColumna × columna, 30 left of the cell's 630.
QLabel* BMain::nuevoEncabezado(int columna, QWidget* panel) {
    auto* l = new QLabel(QString::number(columna), panel);
    l->setObjectName(QStringLiteral("Label2(%1)").arg(columna));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(negrita(font(), 12));
    l->setGeometry(px(600 + mapa::kAnchoColumna * columna), 0, px(1335), px(300));
    l->hide();
    return l;
}

// fila must be 1 to 6; a column with no cell yet gives nullptr.
QToolButton* BMain::celda(int fila, int columna) const {
    const auto& f = filas_[static_cast<size_t>(fila - 1)];
    return columna < static_cast<int>(f.size()) ? f[static_cast<size_t>(columna)] : nullptr;
}

QLabel* BMain::encabezado(int columna) const {
    return columna < static_cast<int>(Label2.size()) ? Label2[static_cast<size_t>(columna)] : nullptr;
}

pinturas::Jaula BMain::pinturaDeCelda(const QToolButton* c) {
    return static_cast<pinturas::Jaula>(c->property(kPintura).toInt());
}

// Puts the panel back at its start, removes the males' buttons, clears and hides every cell and
// label, then draws the chosen battery and moves the panel one step.
void BMain::Command5_Click() {
    Picture2->move(px(mapa::kIzquierdaPanel), Picture2->y());
    for (int f = 1; f <= 6; ++f) LimpiaTroneras(f);
    for (int f = 1; f <= 6; ++f)
        for (int col = 0; col < static_cast<int>(filas_[static_cast<size_t>(f - 1)].size()); ++col) {
            QToolButton* c = filas_[static_cast<size_t>(f - 1)][static_cast<size_t>(col)];
            c->setText({});
            c->setAccessibleName(nombreDeLugar(f, col));
            c->setIcon({});
            c->setToolTip({});
            c->setProperty(kPintura, -1);
            c->setPalette(QPalette());
            c->hide();
        }
    for (QLabel* l : Label2) l->hide();
    for (QLabel* l : Label1) l->hide();

    const QString nombre = Bateria->currentText();
    // Recorded before reading, so later clicks and Configurar know which battery is on screen.
    bateriaDibujada_ = nombre;
    const mapa::Dibujo d = mapa::leer(nombre);
    const int n = d.bateria.columnas;
    const int r = d.bateria.filas;
    // A row count outside 1 to kMaxFilas shows no cage and no row number, though headers and
    // tronera males are still drawn.
    const bool filasValidas = r >= 1 && r <= baterias::kMaxFilas;

    // Cells are made once for the widest battery drawn and reused after.
    for (int c = static_cast<int>(Label2.size()); c <= n; ++c) Label2.push_back(nuevoEncabezado(c, Picture2));
    // A first battery of 10 columns makes cells up to index 10; a later one of 8 reuses them, and
    // 9 and 10 stay hidden.
    for (int f = 1; f <= 6; ++f) {
        auto& fila = filas_[static_cast<size_t>(f - 1)];
        for (int c = static_cast<int>(fila.size()); c <= n; ++c) fila.push_back(nuevaCelda(f, c, Picture2));
    }

    for (int c = 0; c <= n; ++c) {
        Label2[static_cast<size_t>(c)]->show();
        for (int f = 1; f <= 6; ++f) {
            CreaFilas(f, c, d);
            if (filasValidas && f <= r) filas_[static_cast<size_t>(f - 1)][static_cast<size_t>(c)]->show();
        }
    }
    if (filasValidas)
        for (int f = 1; f <= r; ++f) Label1[static_cast<size_t>(f - 1)]->show();
    Picture2->resize(px(mapa::kAnchoColumna * (n + 2)), Picture2->height());

    // botonesImprimir gives one visibility flag per print button, by column count.
    const auto ahora = mapa::botonesImprimir(n);
    for (size_t i = 0; i < 4; ++i) imprimir_[i]->setVisible(ahora[i]);

    // The panel starts at kIzquierdaPanel and takes one forward step at once; x and width are
    // turned back into twips for mapa's functions.
    Picture2->move(px(mapa::pasoAdelante(Picture2->x() * 15, Picture2->width() * 15)), Picture2->y());
}

// Column 0 goes to crearTronera; any other cell shows its occupants as the map read them.
void BMain::CreaFilas(int fila, int columna, const mapa::Dibujo& d) {
    if (columna == 0) {
        crearTronera(fila, d.troneras[static_cast<size_t>(fila - 1)]);
        return;
    }
    QToolButton* c = filas_[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna)];
    const auto& ocupantes = d.jaulas[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna - 1)];
    // An empty cage stays as Command5_Click left it: no text, no icon, pintura -1.
    if (ocupantes.empty()) return;
    // A cage holds one animal besides its nursing young. Should the register
    // place more than one there, every code is shown and the cell is marked,
    // so that no animal hides behind another; a click asks which to open.
    const mapa::Ocupante& o = ocupantes.front();
    // The first occupant decides icon, pintura and colour.
    const pinturas::Jaula pintura = mapa::pinturaDe(o);
    c->setIcon(iconoDe(pintura));
    c->setProperty(kPintura, static_cast<int>(pintura));
    QPalette p;
    p.setColor(QPalette::Button, o.color);
    QStringList codigos;
    for (const auto& x : ocupantes) codigos << x.codigo;
    // ShowOpciones splits the text on this same " / " to offer each code, so the two must agree.
    c->setText(codigos.join(QStringLiteral(" / ")));
    c->setAccessibleName(nombreDeLugar(fila, columna, c->text()));
    if (ocupantes.size() > 1) {
        p.setColor(QPalette::ButtonText, QColor(200, 0, 0));
        c->setToolTip(QStringLiteral("Más de un animal en esta jaula: ") + codigos.join(QStringLiteral(", ")));
    }
    c->setPalette(p);
}

// Adds one button per male on the fixed panel; the tronera cell is enabled only when the row has
// no male, so its click reaches ShowOpciones only for an empty tronera.
void BMain::crearTronera(int fila, const std::vector<mapa::Ocupante>& machos) {
    QToolButton* celdaTronera = filas_[static_cast<size_t>(fila - 1)][0];
    celdaTronera->setText({});
    celdaTronera->setEnabled(machos.empty());
    auto& botones = troneras_[static_cast<size_t>(fila - 1)];
    const int arriba = mapa::arribaDeFila(fila);
    for (const auto& m : machos) {
        // Numbers continue from the buttons already there; after LimpiaTroneras they start at 1.
        const int k = static_cast<int>(botones.size()) + 1;
        auto* b = new pinturas::BotonCodigo(m.codigo, Picture1);
        b->setObjectName(QStringLiteral("Trono%1(%2)").arg(fila).arg(k));
        b->setAccessibleName(nombreDeLugar(fila, 0, m.codigo));
        b->setFont(negrita(font(), 8.25));
        b->setGeometry(px(630), px(arriba + 240 * (k - 1)), px(1305), px(255));
        pintarFondo(b, m.color);
        b->show();
        b->raise();
        connect(b, &QPushButton::clicked, this, [this, fila, k] { ShowOpcionesTronera(fila, k); });
        botones.push_back(b);
    }
    // Once all are made, AcomodarTroneras gives each button its offset and height by the count,
    // replacing the 240 steps set above.
    const auto lugares = mapa::AcomodarTroneras(static_cast<int>(botones.size()));
    for (size_t i = 0; i < botones.size(); ++i)
        botones[i]->setGeometry(px(630), px(arriba + lugares[i].desplazamiento), px(1305), px(lugares[i].alto));
}

void BMain::LimpiaTroneras(int fila) {
    auto& botones = troneras_[static_cast<size_t>(fila - 1)];
    for (QPushButton* b : botones) {
        // A click on a male may end in this redraw: his button goes later.
        b->hide();
        // The name is emptied at once, so until the old button is deleted only the redraw's new
        // buttons carry the Trono names.
        b->setObjectName({});
        b->deleteLater();
    }
    botones.clear();
}

// In twips: the canvas width less 180, never below kBordeDerecho; a canvas 1000 pixels wide gives
// 14820.
int BMain::limiteDerecho() const { return qMax(mapa::kBordeDerecho, lienzo_->width() * 15 - 180); }

// Unlike the step after a redraw, this one passes limiteDerecho, which depends on the canvas
// width.
void BMain::Command2_Click() {
    Picture2->move(px(mapa::pasoAdelante(Picture2->x() * 15, Picture2->width() * 15, limiteDerecho())), Picture2->y());
}

void BMain::Command1_Click() { Picture2->move(px(mapa::pasoAtras(Picture2->x() * 15)), Picture2->y()); }

void BMain::Imprimir_Click(int hoja) {
    // The battery chosen in the list, drawn or not.
    hojas::imprimir(textoBateria(), hoja, this);
}

// The dialog lives only for this call; the battery is the one in the list.
void BMain::Command3_Click() {
    BActi tareas(*this);
    tareas.Cod->setText(QStringLiteral("Actividades para la Bateria: ") + textoBateria());
    dialogos::ejecutar(tareas);
}

void BMain::Command4_Click() {
    CBat dlg(this);
    dialogos::ejecutar(dlg);
    // The list and the map take what was done there: a renamed battery is
    // drawn under its new name, a deleted one is no longer offered.
    const QString vigente = dlg.nombreVigente(bateriaDibujada_);
    Bateria->clear();
    Bateria->addItems(baterias::nombres());
    if (Bateria->count() > 0) Bateria->setCurrentIndex(0);
    // With an empty answer from nombreVigente the first battery stays selected; Command5_Click
    // then draws whichever is selected.
    if (!vigente.isEmpty()) fijarBateria(vigente);
    Command5_Click();
}

// A click on a cage or on an empty tronera; the males go to ShowOpcionesTronera.
void BMain::ShowOpciones(int fila, int columna) {
    LugarElegido l;
    l.fila = fila;
    l.columna = columna;
    if (columna == 0) {
        l.tronera = true;
        Modulo::FilaTronera = fila;
    } else {
        const auto* c = celda(fila, columna);
        // SkipEmptyParts makes an empty cell give no code, so l.codigo stays empty.
        const QStringList codigos = (c ? c->text() : QString()).split(QStringLiteral(" / "), Qt::SkipEmptyParts);
        if (codigos.size() > 1) {
            // More than one animal shows in the cage: the user says which.
            ElegirAnimal elegir(codigos, this);
            // Cancelling the choice leaves every shared value untouched and opens nothing.
            if (dialogos::ejecutar(elegir) != QDialog::Accepted) return;
            l.codigo = elegir.elegido();
        } else {
            l.codigo = codigos.value(0);
        }
    }
    // Written before elegir: CodigoActual holds a cage's code, MachoTronera a tronera male's, and
    // ModoTronera is -1 for a tronera and 0 for a cage.
    Modulo::CodigoActual = l.codigo;
    Modulo::MachoTronera.clear();
    Modulo::ModoTronera = l.tronera ? -1 : 0;
    Modulo::ColumnaElegida = columna;
    Modulo::FilaElegida = fila;
    elegir(std::move(l));
}

void BMain::ShowOpcionesTronera(int fila, int k) {
    const auto& botones = troneras_[static_cast<size_t>(fila - 1)];
    if (k < 1 || k > static_cast<int>(botones.size())) return;
    LugarElegido l;
    l.codigo = botones[static_cast<size_t>(k - 1)]->text();
    l.fila = fila;
    l.columna = 0;
    l.tronera = true;
    l.tag = k;
    Modulo::CodigoActual.clear();
    Modulo::MachoTronera = l.codigo;
    Modulo::ModoTronera = -1;
    Modulo::FilaTronera = fila;
    elegir(std::move(l));
}

void BMain::elegir(LugarElegido lugar) {
    // The place belongs to the battery on screen: the list is put back on it
    // in case another name was chosen without drawing it, so that every
    // screen opened from here reads the battery the user clicked in.
    fijarBateria(bateriaDibujada_);
    lugar.bateria = textoBateria();
    ultimoLugar_ = lugar;
    abrirOpciones(lugar);
}

void BMain::abrirOpciones(const LugarElegido& lugar) {
    // The map may be older than the register: an animal gone from the place
    // since it was drawn is not acted on there.
    if (!lugar.codigo.isEmpty() && !jaulas::sigueEnElLugar(lugar.codigo, lugar.bateria, lugar.fila, lugar.columna)) {
        jaulas::avisarYaNoEsta(lugar.codigo, this);
        // The map is redrawn to match the register, and no options open.
        Command5_Click();
        return;
    }
    // The shared variables are set: the options read them as they load.
    BOpc opciones(this);
    // fijarLugar runs before ejecutar, so the place is set when BOpc shows.
    opciones.fijarLugar(lugar);
    dialogos::ejecutar(opciones);
}
