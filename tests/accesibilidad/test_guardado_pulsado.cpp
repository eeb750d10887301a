// A save the store refuses is told at once however its button was pressed:
// by a screen reader or voice control (the button's accessible press), or by
// a timer, as well as by the mouse. It is told once, in Spanish, the screen
// stays open with its data, and the next save, which succeeds, shows nothing.
// The screens open from another screen's click, as the user opens them.

#include "AlmacenQueRechaza.h"
#include "AppTemporal.h"
#include "Granja.h"
#include "animals/AMain.h"
#include "animals/Anew.h"
#include "batteries/BMain.h"
#include "batteries/CBat.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

using mensajes::MensajesGuionados;

namespace {

enum class Pulsacion { Accesible, Temporizador };

QPushButton* boton(QWidget& w, const char* nombre) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nombre));
    EXPECT_NE(b, nullptr) << nombre;
    return b;
}

// Pressed without a mouse or a key; the press takes effect through the event
// loop, as a screen reader's does.
void pulsarSinMouse(QPushButton* b, Pulsacion p) {
    if (p == Pulsacion::Temporizador) {
        QTimer::singleShot(0, b, &QPushButton::click);
        return;
    }
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
    ASSERT_TRUE(i && i->actionInterface());
    ASSERT_TRUE(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The event loop runs, as between the user's actions, until a box shows (a
// few seconds at most), and a while more: no second box follows.
void esperarAviso(const MensajesGuionados& guion) {
    QElapsedTimer reloj;
    reloj.start();
    while (guion.vacio() && reloj.elapsed() < 3000) QTest::qWait(10);
    QTest::qWait(300);
}

void escribir(QWidget& w, const char* nombre, const QString& texto) {
    auto* c = w.findChild<QLineEdit*>(QString::fromLatin1(nombre));
    ASSERT_NE(c, nullptr) << nombre;
    c->setText(texto);
}

// A screen the user opens from another with a click, fills and saves.
struct Pantalla {
    std::function<QWidget*()> abrir;       // shows the screen it opens from: what the user clicks, or holds it
    const char* botonQueAbre;              // the button to click there, if not the widget itself
    std::function<void(QDialog&)> llenar;  // what the user types
    const char* guardar;                   // the save button
    const char* filas;                     // counts the row the save adds
};

const Pantalla kRegistro{[] {
                             auto* p = new AMain;
                             p->show();
                             return static_cast<QWidget*>(p->toolbar()->widgetForAction(p->boton(2)));
                         },
                         nullptr,
                         [](QDialog& d) {
                             auto& r = dynamic_cast<Anew&>(d);
                             r.TxtCodigo()->setText(QStringLiteral("N1"));
                             r.Madre()->setText(QStringLiteral("M0"));
                             r.Padre()->setText(QStringLiteral("P0"));
                         },
                         "Command1", "SELECT count(*) FROM animales WHERE codigo = 'N1'"};

const Pantalla kBaterias{[] {
                             auto* m = new BMain;
                             m->show();
                             m->fijarBateria(QStringLiteral("B1"));
                             return static_cast<QWidget*>(m);
                         },
                         "Command4",
                         [](QDialog& d) {
                             escribir(d, "BNombre", QStringLiteral("B2"));
                             escribir(d, "BFilas", QStringLiteral("3"));
                             escribir(d, "BColumnas", QStringLiteral("4"));
                         },
                         "Command1", "SELECT count(*) FROM baterias WHERE nombre = 'B2'"};

const QString kAviso = QStringLiteral("NO SE PUDO GUARDAR EN LA BASE DE DATOS: ");

}  // namespace

TEST(GuardadoPulsadoSinMouse, UnGuardadoRechazadoSeAvisaEnSeguidaUnaVezYNuncaTrasElSiguiente) {
    struct Caso {
        const char* nombre;
        const Pantalla& pantalla;
        Pulsacion pulsacion;
        Rechazo rechazo;
        const char* motivo;
    };
    const char* const kBloqueada = "OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS";
    const char* const kSoloLectura = "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA";
    const char* const kLleno = "NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)";
    const Caso casos[] = {
        {"registro, lector de pantalla, bloqueada", kRegistro, Pulsacion::Accesible, Rechazo::Bloqueada, kBloqueada},
        {"registro, lector de pantalla, solo lectura", kRegistro, Pulsacion::Accesible, Rechazo::SoloLectura, kSoloLectura},
        {"registro, lector de pantalla, disco lleno", kRegistro, Pulsacion::Accesible, Rechazo::DiscoLleno, kLleno},
        {"registro, temporizador, bloqueada", kRegistro, Pulsacion::Temporizador, Rechazo::Bloqueada, kBloqueada},
        {"baterias, lector de pantalla, bloqueada", kBaterias, Pulsacion::Accesible, Rechazo::Bloqueada, kBloqueada},
        {"baterias, lector de pantalla, solo lectura", kBaterias, Pulsacion::Accesible, Rechazo::SoloLectura, kSoloLectura},
        {"baterias, temporizador, disco lleno", kBaterias, Pulsacion::Temporizador, Rechazo::DiscoLleno, kLleno},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        granja::bateria(QStringLiteral("B1"), 2, 2);
        Modulo::ModoAnew = -1;
        Modulo::AnewDesdeBopc = 0;
        Modulo::AnewDesdeCrias = 0;
        std::unique_ptr<QWidget> origen;
        QWidget* abre = c.pantalla.abrir();
        origen.reset(abre->window());
        if (c.pantalla.botonQueAbre) abre = boton(*abre, c.pantalla.botonQueAbre);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(abre->window()));

        MensajesGuionados guion;
        dialogos::DialogosGuionados dialogos;
        bool abierto = false;
        dialogos.alAbrir([&](QDialog& d) {
            abierto = true;
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            c.pantalla.llenar(d);
            {
                AlmacenQueRechaza almacen(app, c.rechazo);
                pulsarSinMouse(boton(d, c.pantalla.guardar), c.pulsacion);
                esperarAviso(guion);
            }
            // Told while the screen is still there to save again.
            ASSERT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(" | ").toStdString();
            EXPECT_TRUE(guion.ultimo().texto.startsWith(kAviso + QString::fromUtf8(c.motivo)))
                << guion.ultimo().texto.toStdString();
            EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(granja::contar(QString::fromLatin1(c.pantalla.filas)), 0);

            // The same save by the mouse, the store writable again: done,
            // and nothing said.
            QTest::mouseClick(boton(d, c.pantalla.guardar), Qt::LeftButton);
            EXPECT_EQ(granja::contar(QString::fromLatin1(c.pantalla.filas)), 1);
            d.reject();
        });
        QTest::mouseClick(abre, Qt::LeftButton);
        EXPECT_TRUE(abierto);
        QTest::qWait(50);
        EXPECT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(" | ").toStdString();
    }
}
