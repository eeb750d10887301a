/*
 * Builds the genetics dialog for one animal and fills it. CargaPedigree reads the stored animal,
 * sets the module-wide code and sex, and fills the birth date and remarks. It then shows and loads
 * the service list for that sex and writes the ancestors' codes into the pedigree buttons. The
 * buttons drive the rest: a click opens that ancestor's record, Command2 reads each button's code
 * to draw or clear the quality marks, and the print-out collects the button texts, the marks'
 * tooltips and the visible list. A save listener, registered at construction and dropped in the
 * destructor, keeps the codes on screen current when a record renames an animal.
 */
#include "breeding/MGene.h"

#include "animals/AvisosAnimales.h"
#include "animals/IconosAnimales.h"
#include "breeding/HistManual.h"
#include "common/Abridor.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "reports/Impresion.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Odd positions (2k+1, the father of k) take light blue and even ones pink; position 0 is
// recoloured by the animal's sex in CargaPedigree.
const QColor kCeleste(192, 255, 255);
const QColor kRosa(255, 192, 255);

// The pedigree's places, in twips inside its frame: four columns of
// buttons, generation by generation; the last generation stacked evenly,
// every other button half-way between its two parents.
constexpr int kAnchoBoton = 1560;
constexpr int kAltoBoton = 330;
constexpr int kColumnas[] = {120, 2160, 4200, 6240};
constexpr int kArribaUltima = 300;
constexpr int kPasoUltima = 600;

// Generation of position k: 0 for the animal, 1-2 for its parents, 3-6 for the grandparents, 7 and
// up for the last column. It picks the x from kColumnas.
int generacion(int k) { return k == 0 ? 0 : k <= 2 ? 1 : k <= 6 ? 2 : 3; }

// Top edge of position k. The last generation is stacked by step: k=7 at 300, k=8 at 900, k=14 at
// 4500. Any other position takes the mean of its parents 2k+1 and 2k+2, which centres it between
// them because all heights are equal. So k=3 from 7 and 8 gives 600, k=1 from 3 (600) and 4 (1800)
// gives 1200, and k=0 gives 2400. The recursion reaches positions 7 and up within three steps.
int arribaDe(int k) {
    if (k >= 7) return kArribaUltima + (k - 7) * kPasoUltima;
    return (arribaDe(2 * k + 1) + arribaDe(2 * k + 2)) / 2;
}

// The button's rectangle: its generation's column, its computed top and the fixed button size, all
// in twips, passed through rectTw.
QRect lugarDe(int k) { return rectTw(kColumnas[generacion(k)], arribaDe(k), kAnchoBoton, kAltoBoton); }

// The bracket lines that join each button to its two parents.
class Corchetes : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // For positions 0 to 6, the ones whose parents are on screen, it draws four lines. A stub runs
    // from the child's right edge to the middle of the gap, a vertical joins the father's and
    // mother's centres, and a stub runs from there to each parent's left edge.
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.setPen(QPen(Qt::black, 1));
        for (int k = 0; k < 7; ++k) {
            const QRect hijo = lugarDe(k);
            const QRect padre = lugarDe(2 * k + 1);
            const QRect madre = lugarDe(2 * k + 2);
            const int medio = (hijo.right() + padre.left()) / 2;
            g.drawLine(hijo.right(), hijo.center().y(), medio, hijo.center().y());
            g.drawLine(medio, padre.center().y(), medio, madre.center().y());
            g.drawLine(medio, padre.center().y(), padre.left(), padre.center().y());
            g.drawLine(medio, madre.center().y(), madre.left(), madre.center().y());
        }
    }
};

// Sets the colour both in the palette and in a style sheet; the sheet's rule also makes the text
// bold and gives the button a gray border.
void colorear(QPushButton* b, const QColor& c) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, c);
    b->setPalette(p);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; font-weight: bold; border: 1px solid gray; }")
                         .arg(c.name()));
}

}  // namespace

// Index in kGrados plus one; any text not matched exactly gets -1 from indexOf and maps to 6.
// Example: "=" is at index 2, so it gives 3.
int MGene::numeroMarca(const QString& calidad) {
    static const QStringList kGrados = {QStringLiteral("- -"), QStringLiteral("-"), QStringLiteral("="),
                                        QStringLiteral("+"), QStringLiteral("+ +")};
    const auto i = kGrados.indexOf(calidad);
    return i < 0 ? 6 : static_cast<int>(i) + 1;
}

// Draws on a transparent 35x16 pixmap, the size of the Image1 labels. 1 is two red bars, 2 one red
// bar, 3 two stacked blue bars, 4 one green plus, 5 two pluses, and any other number a red circle
// crossed by a line.
QPixmap MGene::dibujoMarca(int numero) {
    QPixmap p(35, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor rojo(200, 0, 0), azul(0, 0, 200), verde(0, 150, 0);
    auto barra = [&](double x, const QColor& c, double y = 6.5) { g.fillRect(QRectF(x, y, 11, 3), c); };
    auto mas = [&](double x) {
        barra(x, verde);
        g.fillRect(QRectF(x + 4, 2.5, 3, 11), verde);
    };
    switch (numero) {
    case 1: barra(4, rojo); barra(20, rojo); break;
    case 2: barra(12, rojo); break;
    case 3: barra(12, azul, 4); barra(12, azul, 9); break;
    case 4: mas(12); break;
    case 5: mas(4); mas(20); break;
    default:
        g.setPen(QPen(rojo, 2));
        g.drawEllipse(QRectF(11.5, 1, 13, 13));
        g.drawLine(QPointF(13.5, 3), QPointF(22.5, 13));
        break;
    }
    return p;
}

MGene::MGene(QWidget* padre, const QString& codigo) : QDialog(padre), codigo_(codigo) {
    setObjectName(QStringLiteral("MGene"));
    setWindowTitle(QStringLiteral("Genetica"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(12600), tw(9000));

    auto* Frame1 = nombrar(new QGroupBox(QStringLiteral("Pedigree"), this), QStringLiteral("Pedigree"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rectTw(120, 60, 8520, 5280));
    // Created before the buttons and spanning the whole frame, so the buttons, as later siblings,
    // are stacked above its lines.
    auto* lineas = new Corchetes(Frame1);
    lineas->setGeometry(0, 0, Frame1->width(), Frame1->height());
    for (int k = 0; k < genetica::kPosiciones; ++k) {
        auto* b = new QPushButton(QStringLiteral("..."), Frame1);
        b->setObjectName(QStringLiteral("Command1_%1").arg(k));
        b->setGeometry(lugarDe(k));
        // A screen reader reads the code the button shows, its place as the description.
        b->setAccessibleDescription(QStringLiteral("Posicion %1").arg(k));
        colorear(b, k % 2 == 1 ? kCeleste : kRosa);
        // Each click passes the position k captured by value for that button.
        connect(b, &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
        Command1[static_cast<size_t>(k)] = b;

        auto* m = new QLabel(Frame1);
        m->setObjectName(QStringLiteral("Image1_%1").arg(k));
        const QRect l = lugarDe(k);
        // In the last column the mark sits right of the button, vertically centred; elsewhere it
        // sits under the button's left edge.
        m->setGeometry(k >= 7 ? QRect(l.right() + 5, l.top() + (l.height() - 16) / 2, 35, 16)
                              : QRect(l.left(), l.bottom() + 2, 35, 16));
        m->setAccessibleName(QStringLiteral("Calidad de la posicion %1").arg(k));
        // Marks stay hidden until Command2 shows them.
        m->hide();
        Image1[static_cast<size_t>(k)] = m;
    }

    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(rectTw(8760, 60, 3720, 5280));
    auto* etFnac = new QLabel(QStringLiteral("Fecha de Nacimiento:"), Frame2);
    etFnac->setGeometry(rectTw(120, 240, 3480, 285));
    Fnac = nombrar(new QLineEdit(Frame2), etFnac->text());
    Fnac->setObjectName(QStringLiteral("Fnac"));
    Fnac->setReadOnly(true);
    Fnac->setAlignment(Qt::AlignRight);
    Fnac->setGeometry(rectTw(120, 540, 3480, 315));
    auto* etObs = new QLabel(QStringLiteral("Observaciones:"), Frame2);
    etObs->setGeometry(rectTw(120, 1020, 3480, 285));
    Obs = nombrar(new QPlainTextEdit(Frame2), etObs->text());
    Obs->setObjectName(QStringLiteral("Obs"));
    Obs->setReadOnly(true);
    Obs->setTabChangesFocus(true);
    Obs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Obs->setGeometry(rectTw(120, 1320, 3480, 3840));

    iconosAnimales::registrar();
    auto lista = [&](const QString& nombre, const QStringList& columnas, const std::vector<int>& anchos) {
        auto* l = nombrar(new ListaIconos(this), nombre);
        l->setObjectName(nombre);
        l->setGeometry(rectTw(120, 5460, 12360, 2400));
        l->fijarColumnas(columnas, anchos);
        l->fijarOrdenable(false);
        return l;
    };
    // Both lists share one rectangle, and CargaPedigree shows only the one for the animal's sex.
    // Column 0 has no header and holds the row's icon.
    ListaM = lista(QStringLiteral("ListaM"),
                   {QString(), QStringLiteral("Fecha de Servicio"), QStringLiteral("Hembra"), QStringLiteral("Observaciones")},
                   {tw(450), tw(2700), tw(1800), tw(3000)});
    ListaH = lista(QStringLiteral("ListaH"),
                   {QString(), QStringLiteral("Fecha de Servicio"), QStringLiteral("Macho"), QStringLiteral("Fecha P."),
                    QStringLiteral("Q - Hijos"), QStringLiteral("Cod Hijo"), QStringLiteral("N° Partos"),
                    QStringLiteral("Nac Acum"), QStringLiteral("Q Hijos Prom")},
                   {tw(450), tw(2400), tw(1200), tw(1200), tw(900), tw(2400), tw(1000), tw(1000), tw(1200)});

    auto* Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(rectTw(120, 7980, 12360, 900));
    Command2 = new BotonImagen(QStringLiteral("Mostrar Genética"), Frame3, QColor(60, 60, 200));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->fijarTamano(tw(2400), tw(555));
    Command2->move(tw(120), tw(180));
    Historial = new QPushButton(QStringLiteral("Cargar Historial Manualmente"), Frame3);
    Historial->setObjectName(QStringLiteral("Historial"));
    Historial->setGeometry(rectTw(2700, 180, 3300, 555));
    Command3 = new BotonImagen(QStringLiteral("Imprimir"), Frame3, QColor(90, 90, 90));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->fijarTamano(tw(1455), tw(555));
    Command3->move(tw(8820), tw(180));
    Aceptar = botonAceptar(Frame3);
    Aceptar->fijarTamano(tw(1455), tw(555));
    Aceptar->move(tw(10800), tw(180));
    connect(Command2, &QPushButton::clicked, this, &MGene::Command2_Click);
    connect(Aceptar, &QPushButton::clicked, this, &MGene::Aceptar_Click);
    connect(Command3, &QPushButton::clicked, this, &MGene::Command3_Click);
    connect(Historial, &QPushButton::clicked, this, &MGene::Historial_Click);

    CargaPedigree();
    // The listener's number is kept so the destructor can unregister it, since the lambda captures
    // this.
    oyente_ = avisos::escucharGuardado([this](const avisos::AnimalGuardado& aviso) { seguirCodigoNuevo(aviso); });
}

MGene::~MGene() { avisos::dejarDeEscuchar(oyente_); }

void MGene::seguirCodigoNuevo(const avisos::AnimalGuardado& aviso) {
    // New animals, and saves that keep the same code, change nothing here.
    if (aviso.nuevo || aviso.codigo == aviso.codigoAnterior) return;
    // When the saved animal is this screen's, its code is replaced. The module-wide genetics code
    // is replaced too, but only if it still named this animal.
    if (const auto nuevo = avisos::codigoNuevo(aviso, codigo_)) {
        if (Modulo::CodigoGenetica == codigo_) Modulo::CodigoGenetica = *nuevo;
        codigo_ = *nuevo;
    }
    // Every pedigree button whose code was renamed shows the new code.
    for (QPushButton* b : Command1)
        if (const auto nuevo = avisos::codigoNuevo(aviso, b->text())) b->setText(*nuevo);
    // The partners of the services, by the codes they have now.
    if (sexo_ == QLatin1String("Macho"))
        CargaListaM();
    else
        CargaListaH();
}

void MGene::CargaPedigree() {
    GeneticaOculta = true;
    const QString codigo = codigo_;
    const auto a = genetica::animal(codigo);
    // Code and sex come from one stored animal, so the colour of the first
    // position, the service list and the print-out always agree.
    sexo_ = genetica::sexoGenetica(a ? a->sexo : QString());
    // CodigoGenetica and SexoGenetica are HistManual's default arguments, so the manual history
    // opens on this animal.
    Modulo::CodigoGenetica = codigo;
    Modulo::SexoGenetica = sexo_;
    colorear(Command1[0], sexo_ == QLatin1String("Macho") ? kCeleste : kRosa);

    // With no stored animal the details are blank and the female list is shown.
    Fnac->setText(a ? valores::fechaCorta(a->fnac) : QString());
    Obs->setPlainText(a ? a->observaciones : QString());
    const bool macho = a && a->sexo == QLatin1String("Macho");
    ListaM->setVisible(macho);
    ListaH->setVisible(!macho);
    if (macho)
        CargaListaM();
    else
        CargaListaH();

    const genetica::Pedigree p = genetica::pedigree(codigo);
    for (int k = 0; k < genetica::kPosiciones; ++k) {
        QPushButton* b = Command1[static_cast<size_t>(k)];
        b->setText(p[static_cast<size_t>(k)]);
        // An empty position is read out by its place.
        b->setAccessibleName(b->text().isEmpty() ? b->accessibleDescription() : QString());
    }
}

void MGene::CargaListaM() {
    std::vector<FilaLista> filas;
    // Services as male, shaped into rows by filasMacho; each row leaves its first text empty under
    // the icon and carries the row's ayuda.
    for (auto& f : genetica::filasMacho(genetica::serviciosComoMacho(codigo_))) {
        FilaLista fila{iconosAnimales::kMacho, {QString(), f.fechaServicio, f.hembra, f.nacimientos}, {}};
        fila.ayuda = f.ayuda;
        filas.push_back(std::move(fila));
    }
    ListaM->cargar(std::move(filas));
}

void MGene::CargaListaH() {
    std::vector<FilaLista> filas;
    // Nine texts: an empty one under the icon, then the eight headed columns in order.
    for (auto& f : genetica::filasHembra(genetica::serviciosComoHembra(codigo_)))
        filas.push_back({iconosAnimales::kHembra,
                         {QString(), f.fechaServicio, f.macho, f.fechaParto, f.hijos, f.codigos, f.partos, f.nacidos,
                          f.promedio},
                         {}});
    ListaH->cargar(std::move(filas));
}

void MGene::Command1_Click(int indice) {
    const QString codigo = Command1[static_cast<size_t>(indice)]->text();
    // An empty position, or a code with no stored animal, opens nothing.
    if (codigo.isEmpty() || !genetica::animal(codigo)) return;
    Modulo::CodigoActual = codigo;
    // The mode and Anew... flags are zeroed before the record opens, so values left by another
    // opening do not carry over.
    Modulo::ModoAnew = 0;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    // Opens the record through the shell's table, with this dialog as parent.
    abridor::aperturas().registro(this);
}

void MGene::Command2_Click() {
    if (GeneticaOculta) {
        GeneticaOculta = false;
        Command2->fijarEtiqueta(QStringLiteral("Ocultar Genética"));
        for (int k = 0; k < genetica::kPosiciones; ++k) {
            QLabel* m = Image1[static_cast<size_t>(k)];
            const QString codigo = Command1[static_cast<size_t>(k)]->text();
            // Positions with no code or no stored quality keep their mark hidden and without a
            // tooltip.
            const auto calidad = codigo.isEmpty() ? std::nullopt : genetica::calidadDe(codigo);
            if (!calidad) continue;
            m->setPixmap(dibujoMarca(numeroMarca(*calidad)));
            // The tooltip keeps the quality text; Command3 reads it back for the print-out.
            m->setToolTip(*calidad);
            m->setAccessibleDescription(*calidad);
            m->show();
        }
        return;
    }
    // Hiding also empties every tooltip, so a print-out made while the marks are hidden carries no
    // qualities.
    for (QLabel* m : Image1) {
        m->hide();
        m->setToolTip(QString());
        m->setAccessibleDescription(QString());
    }
    Command2->fijarEtiqueta(QStringLiteral("Mostrar Genética"));
    GeneticaOculta = true;
}

void MGene::Command3_Click() {
    genetica::Impresion datos;
    // The animal this screen shows, whatever a later screen made module-wide.
    datos.codigo = codigo_;
    datos.macho = sexo_ == QLatin1String("Macho");
    for (int k = 0; k < genetica::kPosiciones; ++k) {
        datos.posiciones[static_cast<size_t>(k)] = Command1[static_cast<size_t>(k)]->text();
        datos.calidades[static_cast<size_t>(k)] = Image1[static_cast<size_t>(k)]->toolTip();
    }
    datos.fnac = Fnac->text();
    datos.observaciones = Obs->toPlainText();
    // Services come from the list of the printed sex, skipping column 0 (the icon): eight texts a
    // row from ListaH, three from ListaM.
    const ModeloLista* m = (datos.macho ? ListaM : ListaH)->modelo();
    for (int f = 0; f < m->cantidad(); ++f) {
        QStringList fila;
        for (int c = 1; c < m->columnCount(); ++c) fila << m->texto(f, c);
        datos.servicios.push_back(fila);
    }
    reportes::imprimir(genetica::claveImpresion(datos.macho),
                       [&datos](Conexion& rep) { genetica::escribirImpresion(rep, datos); }, this);
}

void MGene::Historial_Click() {
    mensajes::mostrar(QStringLiteral(
                          "Se va a cargar el historial de forma manual (No por sistema).- Se recomienda su uso a Nuevos "
                          "usuarios que cargan por primera vez los Animales. En los ya cargados, el historial lo genera "
                          "Automátcamente a traves de las aperturas y cierre de Troneras. El sistema no controla las fechas "
                          "ni Códigos Cargados por el usuario"),
                      mensajes::Icono::Informacion, mensajes::Botones::Aceptar, QStringLiteral("Atención"), this);
    // A window of its own beside the other screens, owned by the main
    // window: closing the screen it came from does not take it along.
    auto* grilla = new HistManual(parentWidget() ? parentWidget()->window() : nullptr, codigo_, sexo_);
    // Deleted when it is closed, since no screen keeps a pointer to it.
    grilla->setAttribute(Qt::WA_DeleteOnClose);
    // accept() ends this dialog first; the grid is not its child, so it stays and is shown
    // afterwards.
    accept();
    grilla->show();
}

void MGene::Aceptar_Click() { accept(); }
