// The manual history grid and the genetics screen it leads back to, opened
// from the animal list inside the main window: each keeps the animal it was
// opened for, and neither dies with the list when another bar button closes
// it.

#include "AppTemporal.h"
#include "Granja.h"
#include "Linaje.h"
#include "animals/AMain.h"
#include "animals/Anew.h"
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
#include <QLineEdit>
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
        elegirFila(codigo);
        dialogos::DialogosGuionados g;
        g.alAbrir([&](QDialog& d) { accion(dynamic_cast<MGene&>(d)); });
        lista()->boton(6)->trigger();
        ASSERT_EQ(g.abiertos(), QStringList{QStringLiteral("MGene")});
    }
    // A click on the animal's row of the list.
    void elegirFila(const QString& codigo) {
        AMain* l = lista();
        ASSERT_NE(l, nullptr);
        ListaIconos* filas = l->lista();
        const int fila = filas->modelo()->buscarTexto(listaAnimales::ColCodigo, codigo);
        ASSERT_GE(fila, 0);
        QTest::mouseClick(filas->viewport(), Qt::LeftButton, {},
                          filas->visualRect(filas->modelo()->index(fila, listaAnimales::ColCodigo)).center());
    }
    // In the open record: a click into "Codigo:", the new code typed over
    // the old one, and "Aceptar".
    static void cambiarCodigo(QDialog& d, const QString& nuevo) {
        auto& registro = dynamic_cast<Anew&>(d);
        registro.show();
        QApplication::setActiveWindow(&registro);
        QTest::mouseClick(registro.TxtCodigo(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), nuevo);
        QTest::mouseClick(registro.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    }
    // The animal renamed in its record, opened from the list by "Modificar".
    void renombrar(const QString& codigo, const QString& nuevo) {
        elegirFila(codigo);
        dialogos::DialogosGuionados g;
        g.alAbrir([&](QDialog& d) { cambiarCodigo(d, nuevo); });
        lista()->boton(4)->trigger();
        ASSERT_EQ(g.abiertos(), QStringList{QStringLiteral("Anew")});
        ASSERT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM animales WHERE codigo = '%1'").arg(nuevo)), 1);
    }
    // The genetics print-out: the code of the animal staged for it.
    static QString codigoImpreso(MGene& genetica) {
        QString codigo;
        dialogos::DialogosGuionados visor;
        visor.alAbrir([&](QDialog& d) {
            codigo = Modulo::Bd().valor(QStringLiteral("SELECT codigo FROM Genetica")).toString();
            d.accept();
        });
        QTest::mouseClick(genetica.botonImprimir(), Qt::LeftButton);
        EXPECT_EQ(visor.abiertos(), QStringList{QStringLiteral("frmReporte")});
        return codigo;
    }
    // "Cargar Historial Manualmente" on the animal's genetics screen.
    HistManual* abrirGrilla(const QString& codigo) {
        verGenetica(codigo, [](MGene& g) { g.botonHistorial()->click(); });
        procesar();
        return visible<HistManual>();
    }
    // Keys typed on the grid's first free row: a cell, its text, Enter; a
    // cell left empty is not touched.
    static void escribirFila(HistManual& h, int fila, const QStringList& textos) {
        h.activateWindow();
        QApplication::setActiveWindow(&h);
        for (int c = 0; c < textos.size(); ++c) {
            if (textos[c].isEmpty()) continue;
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

// The grid files its rows under the code its animal has when saved: a rename
// in the record while it is open is followed, a deleted animal refused.
TEST_F(VentanasPropias, LaGrillaSigueElCodigoNuevoDeSuAnimalYNoGuardaBajoUnoMuerto) {
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET codigomadre = 'M0', codigopadre = 'P0'"));
    struct Caso {
        const char* codigo;
        const char* nuevo;  // empty: the animal is deleted from the list instead
        int fila;           // the grid's first free row
        QStringList textos;
        QString titulo;
        const char* historial;
        QStringList guardado;
        QString mensaje;
    };
    const Caso casos[] = {
        {"K1", "K-3", 0, {"01/02/2018", "10/02/2018", "H7"}, "K-3 ( Macho )",
         "SELECT codigom, codigoh, f_apertura FROM MachosTronerasHist", {"K-3|H7|2018-02-01"}, {}},
        {"H10", "K-5", 0, {"01/02/2018", "", "M7"}, "K-5 ( Hembra )", "SELECT codH, codM, apertura FROM HistHembra",
         {"K-5|M7|2018-02-01"}, {}},
        {"K-3", "", 1, {"01/03/2018", "10/03/2018", "H8"}, "K-3 ( Macho )",
         "SELECT codigom, codigoh, f_apertura FROM MachosTronerasHist", {"K-3|H7|2018-02-01"},
         "NINGUN LANVERO TIENE EL CODIGO K-3\rNO SE GUARDO NINGUN CAMBIO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        QPointer<HistManual> grilla = abrirGrilla(QString::fromLatin1(c.codigo));
        ASSERT_TRUE(grilla);
        ASSERT_EQ(grilla->filasCargadas(), c.fila);
        escribirFila(*grilla, c.fila, c.textos);
        const size_t antes = mensajes.mostrados().size();
        if (*c.nuevo) {
            renombrar(QString::fromLatin1(c.codigo), QString::fromLatin1(c.nuevo));
        } else {
            elegirFila(QString::fromLatin1(c.codigo));
            mensajes.responder(mensajes::Respuesta::Si);
            lista()->boton(3)->trigger();  // "Eliminar"
            ASSERT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM animales WHERE codigo = 'K-3'")), 0);
        }
        EXPECT_EQ(grilla->titulo()->text(), c.titulo);
        QTest::mouseClick(grilla->findChild<QPushButton*>(QStringLiteral("GuardaHist")), Qt::LeftButton);
        QStringList nuevos;
        for (size_t i = antes; i < mensajes.mostrados().size(); ++i) nuevos << mensajes.mostrados()[i].texto;
        if (!*c.nuevo) nuevos.removeFirst();  // the deletion's confirmation
        EXPECT_EQ(nuevos, c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        EXPECT_EQ(granja::filas(QString::fromLatin1(c.historial)), c.guardado);
        grilla->close();
        procesar();
    }
}

// The genetics screen shows, prints and opens the history of the code its
// animal has now, whether it was left open beside the list or the animal
// was renamed from the screen's own first position.
TEST_F(VentanasPropias, LaGeneticaSigueElCodigoNuevoDeSuAnimal) {
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET codigomadre = 'M0', codigopadre = 'P0'"));
    linaje::servicio(QStringLiteral("K1"), QStringLiteral("H10"), QStringLiteral("2019-01-01"),
                     QStringLiteral("2019-01-05"));
    // Renamed from the list while the screen stands open beside it.
    QPointer<HistManual> grilla = abrirGrilla(QStringLiteral("K1"));
    ASSERT_TRUE(grilla);
    pulsar(*grilla, "Command1");  // "Cancelar": back to the genetics screen
    procesar();
    QPointer<MGene> genetica = visible<MGene>();
    ASSERT_TRUE(genetica);
    renombrar(QStringLiteral("K1"), QStringLiteral("K-3"));
    EXPECT_EQ(genetica->posicion(0)->text(), QStringLiteral("K-3"));
    EXPECT_EQ(codigoImpreso(*genetica), QStringLiteral("K-3"));
    // Its partner renamed too: the service list names her new code.
    renombrar(QStringLiteral("H10"), QStringLiteral("K-5"));
    EXPECT_EQ(genetica->listaM()->modelo()->texto(0, 2), QStringLiteral("K-5"));
    genetica->botonHistorial()->click();
    procesar();
    grilla = visible<HistManual>();
    ASSERT_TRUE(grilla);
    EXPECT_EQ(grilla->titulo()->text(), QStringLiteral("K-3 ( Macho )"));
    EXPECT_EQ(grilla->grilla()->item(0, 2)->text(), QStringLiteral("K-5"));
    grilla->close();
    procesar();

    // Renamed in the record its own first position opens, on the modal screen.
    verGenetica(QStringLiteral("K-3"), [](MGene& g) {
        g.show();
        dialogos::DialogosGuionados registro;
        registro.alAbrir([](QDialog& d) { cambiarCodigo(d, QStringLiteral("K-7")); });
        QTest::mouseClick(g.posicion(0), Qt::LeftButton);
        EXPECT_EQ(registro.abiertos(), QStringList{QStringLiteral("Anew")});
        EXPECT_EQ(g.posicion(0)->text(), QStringLiteral("K-7"));
        EXPECT_EQ(codigoImpreso(g), QStringLiteral("K-7"));
        g.reject();
    });
}

}  // namespace
