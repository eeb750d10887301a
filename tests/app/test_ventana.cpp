// The main window's bar, its one open main screen, its menus, and the
// configuration hub.

#include "AppTemporal.h"
#include "activities/AcMain.h"
#include "app/CMain.h"
#include "app/MDIMain.h"
#include "app/frmAcerca.h"
#include "batteries/BMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using mensajes::Icono;
using mensajes::MensajesGuionados;

namespace {

// Sends every posted DeferredDelete event now, so widgets queued with deleteLater are destroyed at
// once and the QPointer checks that follow read null.
void borrarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Runs pending events first, which can queue deletions such as a closed sub-window's, then flushes
// those deletions. The tests call this before checking that a screen or its frame is gone.
void procesar() {
    QCoreApplication::processEvents();
    borrarPendientes();
}

// Returns the first QAction under the widget with that object name, or null if there is none.
QAction* accion(QWidget& w, const char* nombre) { return w.findChild<QAction*>(QString::fromLatin1(nombre)); }

// Receives what the help item asks the desktop to open.
class Abridor : public QObject {
    Q_OBJECT
public:
    // Makes this object's "abrir" slot the handler for file URLs. A file URL the program asks the
    // desktop to open then lands in abiertos, and no outside program is started.
    Abridor() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abrir"); }
    // Unregisters the handler so that later file URLs are not sent to an object that has been
    // destroyed.
    ~Abridor() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Every URL received, in the order it arrived.
    QList<QUrl> abiertos;
public Q_SLOTS:
    // The slot name must match the string given to setUrlHandler, or the handler is never called.
    void abrir(const QUrl& url) { abiertos << url; }
};

}  // namespace

TEST(MDIMain, LaBarraTieneSusBotonesEnOrdenYSoloLosQueAbrenAlgoEstanHabilitados) {
    AppTemporal app;
    MDIMain m;
    struct Boton {
        BotonImagen* boton;
        const char* nombre;
        const char* etiqueta;
        bool habilitado;
    };
    // The table's order is the expected order of the buttons from top to bottom.
    const Boton botones[] = {
        {m.Command1, "Command1", "Animales", true},      {m.Command2, "Command2", "Actividades", true },
        {m.Command6, "Command6", "Configurar", true},    {m.Command4, "Command4", "Consultas", true},
        {m.Command5, "Command5", "Criadero", true },     {m.Command3, "Command3", "Batería", true},
        {m.Command7, "Command7", "SALIR", true},
    };
    // Starts at -1 so that a first button at y = 0 still passes the strictly-greater check. Each
    // button after it must sit lower than the one before.
    int arriba = -1;
    for (const Boton& b : botones) {
        SCOPED_TRACE(b.nombre);
        ASSERT_TRUE(b.boton);
        EXPECT_EQ(b.boton->objectName(), QString::fromLatin1(b.nombre));
        EXPECT_EQ(b.boton->accessibleName(), QString::fromUtf8(b.etiqueta));
        // The buttons show an image only. Their label is the accessible name alone.
        EXPECT_TRUE(b.boton->text().isEmpty());
        EXPECT_EQ(b.boton->isEnabled(), b.habilitado);
        EXPECT_GT(b.boton->y(), arriba);
        arriba = b.boton->y();
    }
    EXPECT_EQ(m.Info->objectName(), QStringLiteral("Info"));
}

TEST(MDIMain, CerrarPantallasCierraLaAbiertaYCadaBotonLaAbreDeNuevo) {
    AppTemporal app;
    MDIMain m;
    m.Mostrar();
    EXPECT_EQ(m.PantallaAbierta(), nullptr);
    m.CerrarPantallas();  // nothing open: nothing happens

    m.Command6->click();
    QPointer<QWidget> primera = m.PantallaAbierta();
    ASSERT_TRUE(primera);
    EXPECT_TRUE(qobject_cast<CMain*>(primera));
    EXPECT_EQ(primera->windowTitle(), QStringLiteral("Configuraciones"));
    // The screen is placed in a QMdiSubWindow, and that frame is maximized.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(primera->parentWidget())->isMaximized());

    m.Command6->click();  // the open screen closes and opens anew
    QPointer<QWidget> segunda = m.PantallaAbierta();
    ASSERT_TRUE(segunda);
    // Clicking again builds a new screen. The old one is only queued for deletion, so it is still
    // alive until procesar runs.
    EXPECT_NE(segunda.data(), primera.data());
    procesar();
    EXPECT_FALSE(primera);
    // A single sub-window is left, so the old screen's frame went with it.
    EXPECT_EQ(m.area()->subWindowList().size(), 1);

    m.CerrarPantallas();
    EXPECT_EQ(m.PantallaAbierta(), nullptr);
    procesar();
    EXPECT_FALSE(segunda);
    EXPECT_TRUE(m.area()->subWindowList().isEmpty());
}

TEST(MDIMain, ActividadesAbreLaAgendaMaximizadaEnLugarDeLaPantallaAbierta) {
    AppTemporal app;
    MDIMain m;
    m.Mostrar();
    m.Command6->click();
    QPointer<QWidget> configuracion = m.PantallaAbierta();
    m.Command2->click();
    // The agenda takes the place of the configuration screen instead of opening next to it.
    auto* agenda = qobject_cast<AcMain*>(m.PantallaAbierta());
    ASSERT_TRUE(agenda);
    EXPECT_EQ(agenda->windowTitle(), QStringLiteral("Actividades"));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(agenda->parentWidget())->isMaximized());
    procesar();
    EXPECT_FALSE(configuracion);
    EXPECT_EQ(m.area()->subWindowList().size(), 1);
}

TEST(MDIMain, UnaPantallaQueSeCierraSolaSeLlevaSuMarco) {
    AppTemporal app;
    MDIMain m;
    m.Mostrar();
    auto* pantalla = new QWidget;
    m.AbrirPantalla(pantalla);
    EXPECT_EQ(m.PantallaAbierta(), pantalla);
    // Closing the screen clears PantallaAbierta at once. Its frame is removed only once events
    // run.
    pantalla->close();
    EXPECT_EQ(m.PantallaAbierta(), nullptr);
    procesar();
    // There are two rounds because a deletion queued while the first round runs is handled by the
    // second.
    procesar();
    EXPECT_TRUE(m.area()->subWindowList().isEmpty());
}

TEST(MDIMain, SinBateriasElMapaSeNiegaYLaPantallaAbiertaQueda) {
    AppTemporal app;
    MDIMain m;
    m.Mostrar();
    m.Command6->click();
    QWidget* abierta = m.PantallaAbierta();
    MensajesGuionados guion;
    // The handler is called directly. With an empty baterias table it shows one information box
    // and leaves the open screen as it was, pointer for pointer.
    m.Command3_Click();
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto,
              QStringLiteral("NO HAY BATERIAS CARGADAS, POR FAVOR AGREGUE UNA DESDE EL BOTON -CONFIGURAR-"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(m.PantallaAbierta(), abierta);
}

TEST(MDIMain, ConUnaBateriaElMapaReemplazaALaPantallaAbiertaYLaDibuja) {
    AppTemporal app;
    // One battery with 2 rows and 3 columns. Cell (2, 3) is its last cell, so the map must draw
    // the whole grid.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('Norte', 2, 3)"));
    MDIMain m;
    m.Mostrar();
    m.Command6->click();
    MensajesGuionados guion;
    m.Command3->click();
    EXPECT_TRUE(guion.vacio());
    auto* mapa = qobject_cast<BMain*>(m.PantallaAbierta());
    ASSERT_TRUE(mapa);
    EXPECT_EQ(mapa->textoBateria(), QStringLiteral("Norte"));
    EXPECT_TRUE(mapa->celda(2, 3));
    procesar();
    EXPECT_EQ(m.area()->subWindowList().size(), 1);
}

TEST(MDIMain, LaAyudaSeAbreDesdeLaCarpetaDelProgramaOSeAvisaQueFalta) {
    AppTemporal app;
    MDIMain m;
    Abridor abridor;
    {
        MensajesGuionados guion;
        accion(m, "mnuAyuda")->trigger();
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_TRUE(guion.ultimo().texto.startsWith(
            QStringLiteral("No se encuentra el archivo de ayuda Vezuvuder.chm en la carpeta del programa")));
        EXPECT_TRUE(abridor.abiertos.isEmpty());
    }
    // The file is named in a different case from the one the message gives. Finding it shows that
    // the lookup in the program's folder does not depend on case.
    QFile ayuda(app.ruta(QStringLiteral("vezuvuder.CHM")));
    ASSERT_TRUE(ayuda.open(QIODevice::WriteOnly));
    ayuda.close();
    MensajesGuionados guion;
    EXPECT_EQ(accion(m, "mnuAyuda")->shortcut(), QKeySequence(Qt::Key_F1));
    accion(m, "mnuAyuda")->trigger();
    EXPECT_TRUE(guion.vacio());
    ASSERT_EQ(abridor.abiertos.size(), 1);
    // The help is handed to the desktop as a local file URL for that path, and exactly once.
    EXPECT_EQ(abridor.abiertos[0].toLocalFile(), app.ruta(QStringLiteral("vezuvuder.CHM")));
}

TEST(MDIMain, SalirTerminaElProgramaEnElActo) {
    AppTemporal app;
    MDIMain m;
    for (const char* como : {"boton", "menu"}) {
        SCOPED_TRACE(como);
        // The zero-delay timer fires only once exec has started the loop. It then presses Salir
        // through the button or through the menu.
        QTimer::singleShot(0, &m, [&] {
            if (QString::fromLatin1(como) == QLatin1String("boton")) m.Command7->click();
            else accion(m, "mnuSalir")->trigger();
        });
        // If Salir fails to end the loop, this timer ends it after 3 seconds with 99, so the test
        // fails instead of hanging.
        QTimer guardia;  // in case it does not end
        guardia.setSingleShot(true);
        QObject::connect(&guardia, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guardia.start(3000);
        // The result must be 0, the code Salir ends the loop with. The loop is started once for
        // each way of leaving.
        EXPECT_EQ(QApplication::exec(), 0);
    }
}

TEST(MDIMain, AcercaDeAbreLaCajaComoVentanaPropiaQueSobreviveALaPrincipal) {
    AppTemporal app;
    QPointer<frmAcerca> acerca;
    {
        MDIMain m;
        QAction* item = accion(m, "mnuAcerca");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QStringLiteral("Acerca de.."));
        item->trigger();
        acerca = m.findChild<frmAcerca*>();
        // The box is looked for first as a child, then among the top-level widgets, so it must be
        // its own window.
        EXPECT_FALSE(acerca);  // not a child of the main window
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<frmAcerca*>(w)) acerca = a;
        ASSERT_TRUE(acerca);
        EXPECT_TRUE(acerca->isVisible());
    }
    // The main window was destroyed at the end of the block. After queued deletions run, the box
    // is still alive.
    borrarPendientes();
    ASSERT_TRUE(acerca);
    acerca->close();
    borrarPendientes();
    // Closing the box leads to its own deletion once queued deletions are flushed.
    EXPECT_FALSE(acerca);
}

TEST(CMain, MarcosEtiquetasYBotonesComoSeDibujaron) {
    AppTemporal app;
    CMain c;
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Configuraciones"));
    struct Fila {
        BotonImagen* boton;
        const char* marco;
        const char* etiqueta;
        const char* comienzoTexto;
        const char* dialogo;  // the class it opens; nullptr while there is none
    };
    const Fila filas[] = {
        {c.Command4, "Frame1", "Configurar Baterías", "Con este botón podrá dimensionar", "CBat"},
        {c.Command3, "Frame3", "Configurar Actividades", "Con este botón podrá dar de alta", "CActMAin"},
        {c.Command2, "Frame2", "Back Up", "Con este botón podrá realizar una copia", "CBackUp"},
        {c.Command6, "Frame6", "Datos de la Cabaña", "Con este botón podrá ingresar los datos", "CCab"},
        {c.Command7, "Frame7", "Cotización de Moneda", "Con este boton usted podra actualizar", "CMoneda"},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.marco);
        ASSERT_TRUE(f.boton);
        EXPECT_EQ(f.boton->parentWidget()->objectName(), QString::fromLatin1(f.marco));
        EXPECT_EQ(f.boton->accessibleName(), QString::fromUtf8(f.etiqueta));
        // A button is enabled exactly when the row names a dialog class for it to open. All five
        // rows name one here.
        EXPECT_EQ(f.boton->isEnabled(), f.dialogo != nullptr);
        // Each frame's description is the QLabel named "Label1" inside that frame.
        auto* texto = f.boton->parentWidget()->findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_TRUE(texto);
        EXPECT_TRUE(texto->text().startsWith(QString::fromUtf8(f.comienzoTexto)));
        if (f.dialogo) {
            dialogos::DialogosGuionados guion;
            f.boton->click();
            // DialogosGuionados records the class of each dialog opened. A click must open that
            // one dialog and no other.
            EXPECT_EQ(guion.abiertos(), QStringList{QString::fromLatin1(f.dialogo)});
        }
    }
    EXPECT_EQ(c.Command5->parentWidget()->objectName(), QStringLiteral("Frame5"));
    EXPECT_FALSE(c.Command5->isEnabled());
}

TEST(CMain, ElBotonDeModoDePantallaDiceLoQueCorrespondeAlAncho) {
    // Only a width of 1024 offers 800 x 600. Any other width, such as 800 or 1280, offers 1024 x
    // 768.
    EXPECT_EQ(CMain::EtiquetaModoPantalla(1024), QStringLiteral("Cambiar a 800 x 600"));
    EXPECT_EQ(CMain::EtiquetaModoPantalla(800), QStringLiteral("Cambiar a 1024 x 768"));
    EXPECT_EQ(CMain::EtiquetaModoPantalla(1280), QStringLiteral("Cambiar a 1024 x 768"));
    CMain c;
    // The button's label follows the width of the screen the configuration window is on.
    EXPECT_EQ(c.Command5->accessibleName(), c.screen()->geometry().width() == 1024 ? QStringLiteral("Cambiar a 800 x 600")
                                                                                 : QStringLiteral("Cambiar a 1024 x 768"));
}

#include "test_ventana.moc"
