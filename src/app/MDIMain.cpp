/*
 * Builds the main window from three parts: a fixed-width left panel of picture buttons, the work
 * area and a status panel. It then fills them from the kBarra table, adds the menus and reads the
 * start values. Each kBarra entry names the member field that receives its button, its position,
 * its label, its picture and an opener that calls AbrirPantalla. One main screen is open at a
 * time; abierta_ is a QPointer to its subwindow, so it empties itself when that frame is deleted.
 * The static principal pointer exposes the window through actual().
 */
#include "app/MDIMain.h"

#include "activities/AcMain.h"
#include "animals/AMain.h"
#include "app/CMain.h"
#include "common/Dibujos.h"
#include "common/Inicio.h"
#include "app/frmAcerca.h"
#include "batteries/BMain.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "economy/CrMain.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"
#include "queries/COMain.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Set by the constructor. The destructor clears it only while it still names that window, so a
// later window's pointer survives an earlier one's destruction.
MDIMain* principal = nullptr;

// A button of the bar and the screen it opens. abrir shows the screen with
// MDIMain::AbrirPantalla; a button whose screen is not part of the program
// yet has none and stays disabled.
struct BotonBarra {
    // ArmarBarra stores each created button through this pointer-to-member (this->*boton), so the
    // table fills the named fields.
    BotonImagen* MDIMain::*boton;
    const char* nombre;
    // The vertical position passed to rectTw; entries step by 930, one button height of 855 plus a
    // gap.
    int arriba;
    const char* etiqueta;
    dibujos::Pictograma dibujo;
    void (*abrir)(MDIMain&);
};

const BotonBarra kBarra[] = {
    {&MDIMain::Command1, "Command1", 90, "Animales", dibujos::Pictograma::Animales,
     [](MDIMain& m) { m.AbrirPantalla(new AMain); }},
    {&MDIMain::Command2, "Command2", 1020, "Actividades", dibujos::Pictograma::Actividades,
     [](MDIMain& m) { m.AbrirPantalla(new AcMain); }},
    {&MDIMain::Command6, "Command6", 1950, "Configurar", dibujos::Pictograma::Configurar,
     [](MDIMain& m) { m.AbrirPantalla(new CMain); }},
    {&MDIMain::Command4, "Command4", 2880, "Consultas", dibujos::Pictograma::Consultas,
     [](MDIMain& m) { m.AbrirPantalla(new COMain); }},
    {&MDIMain::Command5, "Command5", 3810, "Criadero", dibujos::Pictograma::Criadero,
     [](MDIMain& m) { m.AbrirPantalla(new CrMain); }},
    {&MDIMain::Command3, "Command3", 4740, "Batería", dibujos::Pictograma::Bateria,
     [](MDIMain& m) {
         // BMain is first placed in the work area, and only then is its Command5_Click run, on the
         // shown screen.
         auto* mapa = new BMain;
         m.AbrirPantalla(mapa);
         mapa->Command5_Click();
     }},
};

// A linear search by member pointer; a pointer not in the table falls back to the first entry
// (Animales).
const BotonBarra& entradaDe(BotonImagen* MDIMain::*boton) {
    for (const auto& e : kBarra)
        if (e.boton == boton) return e;
    return kBarra[0];
}

// The button is placed by absolute geometry inside the bar, not by a layout; its fixed size
// matches the rectangle.
BotonImagen* botonDeBarra(QWidget* barra, const QString& nombre, const QString& etiqueta,
                          dibujos::Pictograma dibujo, const QRect& lugar) {
    auto* b = new BotonImagen(etiqueta, barra);
    b->setObjectName(nombre);
    b->setGeometry(lugar);
    b->fijarTamano(lugar.width(), lugar.height());
    b->fijarPictograma(dibujos::pictograma(dibujo));
    return b;
}

QFrame* panel(QWidget* padre, const QString& nombre, const QString& nombreAccesible) {
    auto* p = new QFrame(padre);
    p->setObjectName(nombre);
    p->setAccessibleName(nombreAccesible);
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    return p;
}

}  // namespace

// The whole viewport is repainted on every paint event, whatever region the event names.
void AreaTrabajo::paintEvent(QPaintEvent*) {
    QPainter g(viewport());
    dibujos::fondoAreaTrabajo(g, viewport()->rect());
}

// The order matters: ArmarLineaEstado creates Info before Form_Load writes the date into it.
MDIMain::MDIMain(QWidget* padre) : QMainWindow(padre) {
    principal = this;
    setObjectName(QStringLiteral("MDIMain"));
    setWindowTitle(QStringLiteral("Morvane - Sistema Administrador para Criadero de Lanveros"));
    setWindowIcon(dibujos::iconoVentana());
    // Closing the window deletes it, and the destructor then releases principal.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* central = new QWidget(this);
    auto* vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    auto* horizontal = new QHBoxLayout;
    horizontal->setSpacing(0);
    vertical->addLayout(horizontal, 1);

    Picture1 = panel(central, QStringLiteral("Picture1"), QStringLiteral("Barra de botones"));
    Picture1->setFixedWidth(tw(2700));
    horizontal->addWidget(Picture1);

    area_ = new AreaTrabajo(central);
    area_->setObjectName(QStringLiteral("AreaTrabajo"));
    area_->setAccessibleName(QStringLiteral("Área de trabajo"));
    horizontal->addWidget(area_, 1);

    Picture2 = panel(central, QStringLiteral("Picture2"), QStringLiteral("Línea de estado"));
    Picture2->setFixedHeight(tw(435));
    vertical->addWidget(Picture2);
    setCentralWidget(central);

    ArmarBarra();
    ArmarLineaEstado();
    ArmarMenus();
    Form_Load();
}

MDIMain::~MDIMain() {
    if (principal == this) principal = nullptr;
}

MDIMain* MDIMain::actual() { return principal; }

void MDIMain::Mostrar() {
    // Where no window manager maximises it, the window covers the screen all the same.
    if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    showMaximized();
}

void MDIMain::ArmarBarra() {
    for (const auto& e : kBarra) {
        const QString etiqueta = QString::fromUtf8(e.etiqueta);
        BotonImagen* b = botonDeBarra(Picture1, QString::fromLatin1(e.nombre), etiqueta, e.dibujo,
                                      rectTw(120, e.arriba, 2445, 855));
        this->*e.boton = b;
        b->setEnabled(e.abrir != nullptr);
        // Batería goes through Command3_Click, which asks BMain::permitido before anything closes.
        // The other buttons close the open screen and run their opener at once.
        if (e.boton == &MDIMain::Command3) {
            connect(b, &QPushButton::clicked, this, &MDIMain::Command3_Click);
        } else {
            // e refers to an element of the static kBarra table, which outlives every connection
            // made here.
            connect(b, &QPushButton::clicked, this, [this, &e] {
                CerrarPantallas();
                e.abrir(*this);
            });
        }
    }
    Command7 = botonDeBarra(Picture1, QStringLiteral("Command7"), QStringLiteral("SALIR"),
                            dibujos::Pictograma::Salir, rectTw(150, 8970, 2355, 855));
    // The bar's minimum height reaches the bottom of SALIR plus a margin, so the panel never cuts
    // it off.
    Picture1->setMinimumHeight(Command7->geometry().bottom() + tw(120));
    connect(Command7, &QPushButton::clicked, this, &MDIMain::Salir_Click);
}

void MDIMain::ArmarLineaEstado() {
    Label1 = new QLabel(QStringLiteral("www.morvane.com.ar"), Picture2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(Label1->text());
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    QPalette paleta = Label1->palette();
    // The label is drawn in the palette's highlight colour.
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Highlight));
    Label1->setPalette(paleta);
    Label1->move(tw(120), tw(120) - 2);
    Label1->adjustSize();

    Info = new QLabel(QStringLiteral("..."), Picture2);
    Info->setObjectName(QStringLiteral("Info"));
    Info->setAccessibleName(Info->text());
    Info->setAccessibleDescription(QStringLiteral("Fecha"));
    Info->setFont(negrita);
    Info->move(tw(5325), tw(120) - 2);
    Info->adjustSize();
}

void MDIMain::ArmarMenus() {
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("Archivo"));
    archivo->setObjectName(QStringLiteral("mnuArchivo"));
    QAction* salir = archivo->addAction(QStringLiteral("Salir"), this, &MDIMain::Salir_Click);
    salir->setObjectName(QStringLiteral("mnuSalir"));

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("Ayuda"));
    ayuda->setObjectName(QStringLiteral("mnuAyudaMenu"));
    QAction* verAyuda = ayuda->addAction(QStringLiteral("Ayuda"), this, &MDIMain::Ayuda_Click);
    verAyuda->setObjectName(QStringLiteral("mnuAyuda"));
    verAyuda->setShortcut(QKeySequence(Qt::Key_F1));
    // With an application-wide context, F1 works while any window of the program has focus, not
    // only the main one.
    verAyuda->setShortcutContext(Qt::ApplicationShortcut);
    QAction* acerca = ayuda->addAction(QStringLiteral("Acerca de.."), this, &MDIMain::Acerca_Click);
    acerca->setObjectName(QStringLiteral("mnuAcerca"));
}

// Each read is guarded on its own: a failed date read still lets today's date show and the dollar
// quote be tried.
void MDIMain::Form_Load() {
    try {
        inicio::LeerFechaInicio();
    } catch (const ErrorBase&) {
        mensajes::advertir(QStringLiteral("No se pudo leer la fecha de inicio de actividades del criadero."),
                           QStringLiteral("Atencion"), this);
    }
    // The status line shows today's date, not the stored start date.
    Info->setText(inicio::FechaEnPalabras(QDate::currentDate()));
    Info->setAccessibleName(Info->text());
    Info->adjustSize();
    try {
        inicio::LeerValorDolar();
    } catch (const ErrorBase&) {
        mensajes::advertir(QStringLiteral("No se pudo leer la cotización del dólar."), QStringLiteral("Atencion"),
                           this);
    }
}

void MDIMain::CerrarPantallas() {
    if (QMdiSubWindow* sub = abierta_) {
        // abierta_ is emptied before close(), so anything that runs during the close sees no open
        // screen.
        abierta_.clear();
        sub->close();
    }
}

// The previous screen is closed first. Both the screen and its frame delete themselves on close,
// and abierta_ then names the new frame.
QMdiSubWindow* MDIMain::AbrirPantalla(QWidget* pantalla) {
    CerrarPantallas();
    pantalla->setAttribute(Qt::WA_DeleteOnClose);
    auto* sub = area_->addSubWindow(pantalla);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that closes itself takes its frame with it.
    connect(pantalla, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
    abierta_ = sub;
    sub->showMaximized();
    return sub;
}

QWidget* MDIMain::PantallaAbierta() const {
    if (!abierta_) return nullptr;
    QWidget* pantalla = abierta_->widget();
    // A screen or frame that is hidden counts as not open, as does a frame without a widget.
    return (pantalla && !pantalla->isHidden() && !abierta_->isHidden()) ? pantalla : nullptr;
}

void MDIMain::Command3_Click() {
    if (!BMain::permitido(this)) return;
    CerrarPantallas();
    // The battery screen is opened through the same kBarra entry as the table's opener, after the
    // permission check.
    entradaDe(&MDIMain::Command3).abrir(*this);
}

// This ends the event loop directly, without closing the window first.
void MDIMain::Salir_Click() { QCoreApplication::exit(0); }

void MDIMain::Ayuda_Click() {
    const QString nombre = QStringLiteral("Vezuvuder.chm");
    const QString ruta = instalacion::rutaEnAplicacion(nombre);
    // The help file must exist in the application folder. A missing file and a system with no
    // program to open it are each reported with their own message.
    if (!QFileInfo(ruta).isFile()) {
        mensajes::informar(QStringLiteral("No se encuentra el archivo de ayuda %1 en la carpeta del programa:\r%2")
                               .arg(nombre, instalacion::carpetaAplicacion()),
                           QStringLiteral("Atencion"), this);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)))
        mensajes::informar(
            QStringLiteral("No se pudo abrir el archivo de ayuda %1:\rno hay un programa instalado para verlo.").arg(nombre),
            QStringLiteral("Atencion"), this);
}

void MDIMain::Acerca_Click() { frmAcerca::Mostrar(); }
