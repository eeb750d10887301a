// The manual history grid and the genetics screen it leads back to, opened
// from the animal list inside the main window: each keeps the animal it was
// opened for, and neither dies with the list when another bar button closes
// it.

#include "AppTemporal.h"
#include "Granja.h"
#include "Linaje.h"
#include "animals/AMain.h"
#include "animals/ListaAnimales.h"
#include "app/MDIMain.h"
#include "breeding/HistManual.h"
#include "breeding/MGene.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "reports/frmReporte.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

template <typename T>
T* visible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<T*>(w); v && v->isVisible()) return v;
    return nullptr;
}

void procesar() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The male K1 and the female H10 in the register, one battery on the farm,
// and the main window shown.
class VentanasPropias : public ::testing::Test {
protected:
    VentanasPropias() {
        granja::bateria(QStringLiteral("B1"), 2, 3);
        linaje::animal(QStringLiteral("K1"), QString(), QString(), QStringLiteral("+"), QStringLiteral("Macho"));
        linaje::animal(QStringLiteral("H10"), QString(), QString(), QStringLiteral("="), QStringLiteral("Hembra"));
        principal = std::make_unique<MDIMain>();
        principal->Mostrar();
        principal->Command1->click();  // "Animales"
    }
    ~VentanasPropias() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<HistManual*>(w) || qobject_cast<MGene*>(w)) delete w;
        principal.reset();
    }
    AMain* lista() const { return qobject_cast<AMain*>(principal->PantallaAbierta()); }

    // A click on the animal's row, then "Ver Genetica"; `accion` acts on
    // the modal genetics screen.
    void verGenetica(const QString& codigo, const std::function<void(MGene&)>& accion) {
        AMain* l = lista();
        ASSERT_NE(l, nullptr);
        ListaIconos* filas = l->lista();
        const int fila = filas->modelo()->buscarTexto(listaAnimales::ColCodigo, codigo);
        ASSERT_GE(fila, 0);
        QTest::mouseClick(filas->viewport(), Qt::LeftButton, {},
                          filas->visualRect(filas->modelo()->index(fila, listaAnimales::ColCodigo)).center());
        dialogos::DialogosGuionados g;
        g.alAbrir([&](QDialog& d) { accion(dynamic_cast<MGene&>(d)); });
        l->boton(6)->trigger();
        ASSERT_EQ(g.abiertos(), QStringList{QStringLiteral("MGene")});
    }
    // "Cargar Historial Manualmente" on the animal's genetics screen.
    HistManual* abrirGrilla(const QString& codigo) {
        verGenetica(codigo, [](MGene& g) { g.botonHistorial()->click(); });
        procesar();
        return visible<HistManual>();
    }
    // Keys typed on the grid's first free row: a cell, its text, Enter.
    static void escribirFila(HistManual& h, int fila, const QStringList& textos) {
        h.activateWindow();
        QApplication::setActiveWindow(&h);
        for (int c = 0; c < textos.size(); ++c) {
            h.grilla()->setCurrentCell(fila, c);
            h.grilla()->setFocus();
            for (const QChar ch : textos[c]) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    static void pulsar(QWidget& w, const char* boton) {
        w.findChild<QPushButton*>(QString::fromLatin1(boton))->click();
    }

    AppTemporal app;
    mensajes::MensajesGuionados mensajes;
    std::unique_ptr<MDIMain> principal;
};

TEST_F(VentanasPropias, LaGrillaGuardaYVuelveConSuAnimalAunqueOtraGeneticaSeAbra) {
    struct Caso {
        const char* nombre;
        bool cancelar;  // "Cancelar" instead of saving
    };
    for (const Caso c : {Caso{"Guardar", false}, Caso{"Cancelar", true}}) {
        SCOPED_TRACE(c.nombre);
        QPointer<HistManual> grilla = abrirGrilla(QStringLiteral("K1"));
        ASSERT_TRUE(grilla);
        escribirFila(*grilla, 0, {"01/02/2018", "10/02/2018", "H7"});
        // Another animal's genetics screen, opened and closed meanwhile.
        verGenetica(QStringLiteral("H10"), [](MGene& g) { g.reject(); });
        EXPECT_EQ(grilla->titulo()->text(), QStringLiteral("K1 ( Macho )"));
        if (!c.cancelar) {
            pulsar(*grilla, "GuardaHist");
            EXPECT_EQ(granja::filas(QStringLiteral("SELECT codigom, codigoh, f_apertura, f_clausura FROM "
                                                   "MachosTronerasHist")),
                      QStringList{"K1|H7|2018-02-01|2018-02-10"});
            EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM HistHembra")), 0);
            EXPECT_EQ(grilla->titulo()->text(), QStringLiteral("K1 ( Macho )"));
            EXPECT_EQ(grilla->encabezadoCodigo()->text(), QStringLiteral("Hembra"));
            EXPECT_EQ(grilla->filasCargadas(), 1);
            grilla->close();
            continue;
        }
        pulsar(*grilla, "Command1");
        procesar();
        EXPECT_FALSE(grilla);
        QPointer<MGene> genetica = visible<MGene>();
        ASSERT_TRUE(genetica);
        EXPECT_EQ(genetica->posicion(0)->text(), QStringLiteral("K1"));
        EXPECT_FALSE(genetica->isModal());

        // Printed after another animal's screen was opened: still K1, as a male.
        verGenetica(QStringLiteral("H10"), [](MGene& g) { g.reject(); });
        QString clave, codigo;
        dialogos::DialogosGuionados visor;
        visor.alAbrir([&](QDialog& d) {
            clave = Modulo::ClaveReporte;
            codigo = Modulo::Bd().valor(QStringLiteral("SELECT codigo FROM Genetica")).toString();
            d.accept();
        });
        genetica->botonImprimir()->click();
        EXPECT_EQ(visor.abiertos(), QStringList{QStringLiteral("frmReporte")});
        EXPECT_EQ(codigo, QStringLiteral("K1"));
        EXPECT_EQ(clave, QStringLiteral("mgene"));
        genetica->close();
        procesar();
    }
}

TEST_F(VentanasPropias, OtroBotonDeLaBarraNoCierraLaGrillaNiLaGenetica) {
    struct Caso {
        const char* nombre;
        BotonImagen* MDIMain::*boton;
    };
    const Caso casos[] = {
        {"Bateria", &MDIMain::Command3},
        {"Actividades", &MDIMain::Command2},
        {"Configurar", &MDIMain::Command6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        principal->Command1->click();
        QPointer<HistManual> grilla = abrirGrilla(QStringLiteral("K1"));
        ASSERT_TRUE(grilla);
        escribirFila(*grilla, 0, {"01/02/2018", "10/02/2018", "H7"});
        QPointer<AMain> anterior = lista();
        (principal.get()->*c.boton)->click();
        procesar();
        EXPECT_FALSE(anterior);  // the list closed
        ASSERT_TRUE(grilla);
        EXPECT_TRUE(grilla->isVisible());
        EXPECT_EQ(grilla->grilla()->item(0, 2)->text(), QStringLiteral("H7"));

        // Back to the genetics screen, which outlives the next list too.
        principal->Command1->click();
        pulsar(*grilla, "Command1");
        procesar();
        QPointer<MGene> genetica = visible<MGene>();
        ASSERT_TRUE(genetica);
        (principal.get()->*c.boton)->click();
        procesar();
        ASSERT_TRUE(genetica);
        EXPECT_TRUE(genetica->isVisible());
        genetica->close();
        procesar();
    }
}

}  // namespace
