// The animal list with the screens around it: the main window's bar opens
// it, and its toolbar opens the animal record to add or modify an animal.

#include "AppTemporal.h"
#include "animals/AMain.h"
#include "animals/Anew.h"
#include "animals/ListaAnimales.h"
#include "app/MDIMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "Granja.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using Modulo::Bd;
using granja::Animal;

namespace {

// The code column of every row in display order.
QStringList codigos(const AMain& p) {
    QStringList r;
    for (int i = 0; i < p.lista()->modelo()->cantidad(); ++i) r << p.lista()->modelo()->texto(i, listaAnimales::ColCodigo);
    return r;
}

// The button is found by object name. The ASSERT leaves the helper without clicking when the
// button is missing.
void pulsar(QWidget& w, const char* nombre) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    b->click();
}

struct Granja {
    AppTemporal app;
    // Scripted answers, so any question the record asks never blocks the test.
    mensajes::MensajesGuionados respuestas;  // whatever the record asks is answered
    Granja() {
        granja::animal(QStringLiteral("A"), QStringLiteral("2009-03-01"));
        granja::animal(QStringLiteral("B"), QStringLiteral("2009-02-01"));
        granja::animal(QStringLiteral("C"), QStringLiteral("2009-01-01"));
        Modulo::ModoAnew = 0;
        // Set to -1 so the checks inside the dialogs show that opening the record puts them back
        // to 0.
        Modulo::AnewDesdeBopc = -1;  // left over from another opening
        Modulo::AnewDesdeCrias = -1;
    }
};

}  // namespace

TEST(AMainConRegistro, NuevoAbreElRegistroVacioYElAnimalGuardadoVaAlFinal) {
    Granja g;
    AMain p;
    dialogos::DialogosGuionados dialogos;
    // Runs when the record opens as a dialog, checks the globals the list set, fills in a new
    // animal and presses Command1, the button that saves.
    dialogos.alAbrir([](QDialog& d) {
        auto& r = dynamic_cast<Anew&>(d);
        EXPECT_EQ(Modulo::ModoAnew, -1);
        EXPECT_EQ(Modulo::AnewDesdeBopc, 0);
        EXPECT_EQ(Modulo::AnewDesdeCrias, 0);
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Nuevo"));
        r.TxtCodigo()->setText(QStringLiteral("N1"));
        r.Madre()->setText(QStringLiteral("A"));
        r.Padre()->setText(QStringLiteral("B"));
        pulsar(r, "Command1");
    });
    ASSERT_TRUE(p.boton(2)->isEnabled());
    p.boton(2)->trigger();
    // Exactly one dialog opens, the record.
    EXPECT_EQ(dialogos.abiertos(), QStringList{QStringLiteral("Anew")});
    // The new animal goes at the end, not into birth-date order.
    EXPECT_EQ(codigos(p), (QStringList{"A", "B", "C", "N1"}));
    EXPECT_EQ(p.lista()->modelo()->fila(3).textos[0], QStringLiteral("."));  // "Indefinido", the load's text
    EXPECT_EQ(p.total()->text(), QStringLiteral("4"));
}

TEST(AMainConRegistro, ModificarAbreElAnimalElegidoYSuFilaPasaAlFinal) {
    Granja g;
    AMain p;
    // Row 1 is B.
    p.lista()->seleccionarFila(1);
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) {
        auto& r = dynamic_cast<Anew&>(d);
        // ModoAnew stays 0 for a modification, while Nuevo sets it to -1.
        EXPECT_EQ(Modulo::ModoAnew, 0);
        EXPECT_EQ(Modulo::CodigoActual, QStringLiteral("B"));
        EXPECT_EQ(Modulo::AnewDesdeBopc, 0);
        EXPECT_EQ(Modulo::AnewDesdeCrias, 0);
        EXPECT_EQ(r.TxtCodigo()->text(), QStringLiteral("B"));
        r.Sexo()->setCurrentText(QStringLiteral("Macho"));
        pulsar(r, "Command1");
    });
    p.boton(4)->trigger();
    // The saved B leaves its place, moves to the end with its new sex, and stays selected.
    EXPECT_EQ(codigos(p), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(p.lista()->modelo()->texto(2, listaAnimales::ColSexo), QStringLiteral("Macho"));
    EXPECT_EQ(p.lista()->textoActual(listaAnimales::ColCodigo), QStringLiteral("B"));
}

TEST(AMainConRegistro, UnDobleClicModificaYCancelarNoCambiaLaLista) {
    Granja g;
    AMain p;
    p.resize(900, 500);
    p.show();
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) {
        EXPECT_EQ(Modulo::CodigoActual, QStringLiteral("C"));
        // Command2 closes the record without saving.
        pulsar(d, "Command2");
    });
    const QRect fila = p.lista()->visualRect(p.lista()->modelo()->index(2, listaAnimales::ColCodigo));
    // A single click first selects row 2, C, which the dialog then expects as the current code.
    QTest::mouseClick(p.lista()->viewport(), Qt::LeftButton, {}, fila.center());
    QTest::mouseDClick(p.lista()->viewport(), Qt::LeftButton, {}, fila.center());
    EXPECT_EQ(dialogos.abiertos(), QStringList{QStringLiteral("Anew")});
    EXPECT_EQ(codigos(p), (QStringList{"A", "B", "C"}));
}

TEST(AMainConRegistro, ElBotonAnimalesDeLaBarraAbreLaListaYOtraVezLaRecarga) {
    Granja g;
    MDIMain m;
    m.Mostrar();
    ASSERT_TRUE(m.Command1->isEnabled());
    m.Command1->click();
    auto* lista = qobject_cast<AMain*>(m.PantallaAbierta());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(codigos(*lista), (QStringList{"A", "B", "C"}));

    granja::animal(QStringLiteral("D"), QStringLiteral("2010-01-01"));
    // A second click rebuilds the open list, and D, the newest birth, comes first.
    m.Command1->click();
    lista = qobject_cast<AMain*>(m.PantallaAbierta());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(codigos(*lista), (QStringList{"D", "A", "B", "C"}));
    EXPECT_EQ(lista->total()->text(), QStringLiteral("4"));
    m.CerrarPantallas();
    // No event loop runs here, so the pending deletions of the closed screens are delivered now,
    // while the fixture still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
