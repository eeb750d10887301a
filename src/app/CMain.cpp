/*
 * Builds the configuration hub from the kMarcos table. Each entry becomes a frame in a fixed-width
 * column with a wrapped sentence on the left and a picture button on the right. The button is
 * stored in its CMain member through a pointer-to-member. Clicking it runs the entry's opener,
 * which shows that dialog modally. An entry with no opener gets a disabled button.
 */
#include "app/CMain.h"

#include "activities/CActMAin.h"
#include "app/CBackUp.h"
#include "app/CCab.h"
#include "common/Dibujos.h"
#include "batteries/CBat.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "economy/CMoneda.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <iterator>

namespace {

// The dialog lives on the stack only while dialogos::ejecutar runs, and it is destroyed as soon as
// that call returns.
template <class Dialogo>
void abrir(QWidget* padre) {
    Dialogo d(padre);
    dialogos::ejecutar(d);
}

// A frame of the hub: where it stands, its button and what the button opens.
// abrir shows the dialog modally (through dialogos::ejecutar); a button whose
// dialog is not part of the program yet has none and stays disabled.
struct Marco {
    const char* marco;
    int arriba, alto;
    // A pointer-to-member, so the constructor's loop can assign each new button to its own named
    // field.
    BotonImagen* CMain::*boton;
    const char* nombreBoton;
    int altoBoton;
    const char* etiqueta;
    const char* texto;
    void (*abrir)(QWidget* padre);
};

// The entries are listed top to bottom. The last one must stay the lowest, because its top plus
// its height (5490 + 945 = 6435 twips) sets the column's height.
const Marco kMarcos[] = {
    {"Frame1", 90, 1005, &CMain::Command4, "Command4", 615, "Configurar Baterías",
     "Con este botón podrá dimensionar y designar el nombre de las baterías  de su criadero. ", abrir<CBat>},
    {"Frame3", 1140, 1095, &CMain::Command3, "Command3", 615, "Configurar Actividades",
     "Con este botón podrá dar de alta cada una de las actividades a realizar en su criadero y sus "
     "características.",
     abrir<CActMAin>},
    {"Frame2", 2340, 975, &CMain::Command2, "Command2", 615, "Back Up",
     "Con este botón podrá realizar una copia de seguridad del sistema y también la recuperación de dicha copia.",
     abrir<CBackUp>},
    {"Frame5", 3480, 945, &CMain::Command5, "Command5", 525, nullptr,
     "Con este botón podrá ajustar su pantalla para visualizar el programa en forma óptima, sin necesidad de "
     "modificar la resolución de su computadora.",
     nullptr},
    {"Frame6", 4500, 945, &CMain::Command6, "Command6", 525, "Datos de la Cabaña",
     "Con este botón podrá ingresar los datos referidos a su criadero, los cuales encabezarán los diferentes "
     "listados emitidos por el programa. ",
     abrir<CCab>},
    {"Frame7", 5490, 945, &CMain::Command7, "Command7", 555, "Cotización de Moneda",
     "Con este boton usted podra actualizar el valor de la moneda extranjera .", abrir<CMoneda>},
};

// All values are in twips: text spans 210 to 4725 and the button 4905 to 7380, inside a 7485-wide
// frame.
constexpr int kAnchoMarco = 7485;
constexpr int kIzquierdaTexto = 210;
constexpr int kAnchoTexto = 4515;
constexpr int kIzquierdaBoton = 4905;
constexpr int kAnchoBoton = 2475;

}  // namespace

// Only a width of exactly 1024 gives the 800 x 600 label; any other width, including 0 when no
// screen was found, gives the 1024 x 768 one.
QString CMain::EtiquetaModoPantalla(int anchoPantalla) {
    return anchoPantalla == 1024 ? QStringLiteral("Cambiar a 800 x 600") : QStringLiteral("Cambiar a 1024 x 768");
}

CMain::CMain(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("CMain"));
    setWindowTitle(QStringLiteral("Configuraciones"));
    setWindowIcon(dibujos::pictograma(dibujos::Pictograma::Configurar, 32));

    // Before the widget is shown it may have no screen, so the primary screen is used instead, and
    // 0 if there is none either.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    anchoPantalla_ = pantalla ? pantalla->geometry().width() : 0;

    // The frames keep their places in a column centred at the top.
    auto* columna = new QWidget(this);
    columna->setObjectName(QStringLiteral("Marcos"));
    const Marco& ultimo = kMarcos[std::size(kMarcos) - 1];
    columna->setFixedSize(tw(kAnchoMarco), tw(ultimo.arriba + ultimo.alto));
    // Equal stretches on both sides centre the column horizontally, and the stretch below it keeps
    // the column at the top.
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(columna);
    fila->addStretch(1);
    auto* vertical = new QVBoxLayout(this);
    vertical->addLayout(fila);
    vertical->addStretch(1);

    for (const Marco& m : kMarcos) {
        auto* marco = new QGroupBox(columna);
        marco->setObjectName(QString::fromLatin1(m.marco));
        marco->setGeometry(rectTw(0, m.arriba, kAnchoMarco, m.alto));

        const QString etiqueta = m.etiqueta ? QString::fromUtf8(m.etiqueta) : EtiquetaModoPantalla(anchoPantalla_);
        auto* boton = new BotonImagen(etiqueta, marco);
        boton->setObjectName(QString::fromLatin1(m.nombreBoton));
        boton->fijarTamano(tw(kAnchoBoton), tw(m.altoBoton));
        // Centres the button vertically, for example (67 - 41) / 2 = 13 pixels from the frame's
        // top.
        boton->move(tw(kIzquierdaBoton), (marco->height() - boton->height()) / 2);
        boton->setEnabled(m.abrir != nullptr);
        // The lambda captures a reference to a static table entry, which outlives the window; with
        // this as the context, the connection ends when CMain is destroyed.
        if (m.abrir) connect(boton, &QPushButton::clicked, this, [this, &m] { m.abrir(this); });
        this->*m.boton = boton;

        auto* texto = new QLabel(QString::fromUtf8(m.texto), marco);
        texto->setObjectName(QStringLiteral("Label1"));
        texto->setWordWrap(true);
        // The sentence fills the frame's height less 2 pixels at top and bottom, so that it is
        // centred beside the button.
        texto->setGeometry(tw(kIzquierdaTexto), 2, tw(kAnchoTexto), marco->height() - 4);
        texto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        texto->setAccessibleName(texto->text());
        // The button's accessible description repeats the sentence, so a screen reader explains
        // what the button opens.
        boton->setAccessibleDescription(texto->text());
    }
}
