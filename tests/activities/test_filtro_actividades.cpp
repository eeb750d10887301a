// The agenda's activity filter follows the catalogue edited through its own
// "Configurar Actividades", without the agenda being opened again.

#include "Agenda.h"
#include "activities/CActMAin.h"
#include "activities/CActNew.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"

#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace agenda;

namespace {

// Reads every item text of the combo box in display order, so a whole filter list, its order and
// any duplicate can be checked with one EXPECT_EQ.
QStringList entradas(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// Clicks the toolbar button Qt made for the action, so the press goes through the button as a
// user's click would rather than triggering the action directly.
void pulsar(CActMAin& c, QAction* a) {
    QTest::mouseClick(qobject_cast<QToolButton*>(c.Toolbar1->widgetForAction(a)), Qt::LeftButton);
}

// In the catalogue: a new activity typed and stored.
void agregar(CActMAin& c, dialogos::DialogosGuionados& g, const QString& nombre) {
    // The handler is set before the press because the new-activity dialog opens modally inside
    // pulsar. The script then fills the name and details and presses Command1 while the dialog is
    // open.
    g.alAbrir([nombre](QDialog& d) {
        auto& n = dynamic_cast<CActNew&>(d);
        QTest::keyClicks(n.Nombre, nombre);
        QTest::keyClicks(n.Detalles, QStringLiteral("cada tanto"));
        QTest::mouseClick(n.Command1, Qt::LeftButton);
    });
    pulsar(c, c.Nuevo);
}

// In the catalogue: the activity's row clicked and deleted.
void eliminar(CActMAin& c, const QString& nombre) {
    // The scripted Si answers the confirmation asked on deleting. It must exist before the click
    // so it is in place when the question appears.
    mensajes::MensajesGuionados si({mensajes::Respuesta::Si});
    // Column 1 holds the activity name. If the name is absent, ASSERT_GE returns from this helper
    // only, and the catalogue is left unchanged.
    const int fila = c.Lista->modelo()->buscarTexto(1, nombre);
    ASSERT_GE(fila, 0);
    c.Lista->seleccionarFila(fila);
    pulsar(c, c.BotonEliminar);
}

// One scenario: the filter's pick before, what is done inside the catalogue, and the list and pick
// expected after it closes.
struct Caso {
    const char* que;
    QString elegida;  // the filter's pick before the catalogue opens
    std::function<void(CActMAin&, dialogos::DialogosGuionados&)> enElCatalogo;
    QStringList filtro;
    QString despues;  // the pick afterwards
};

}  // namespace

TEST(FiltroDeActividades, ElFiltroListaElCatalogoComoQuedaAlCerrarlo) {
    const QStringList base{"Todas", "vacunar", "peinar", "d'Artagnan", "limpiar jaulas"};
    const Caso casos[] = {
        {"una actividad nueva", QStringLiteral("peinar"),
         [](CActMAin& c, dialogos::DialogosGuionados& g) { agregar(c, g, QStringLiteral("esquilar")); },
         {"Todas", "vacunar", "peinar", "d'Artagnan", "limpiar jaulas", "esquilar"}, QStringLiteral("peinar")},
        {"la elegida borrada", QStringLiteral("peinar"),
         [](CActMAin& c, dialogos::DialogosGuionados&) { eliminar(c, QStringLiteral("peinar")); },
         {"Todas", "vacunar", "d'Artagnan", "limpiar jaulas"}, QStringLiteral("Todas")},
        {"nada cambiado", QStringLiteral("vacunar"), [](CActMAin&, dialogos::DialogosGuionados&) {}, base,
         QStringLiteral("vacunar")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        // Each case builds its own Fixture and agenda, so an activity added or deleted in one case
        // never reaches the next.
        Fixture granja;
        AcMain p;
        mostrar(p);
        ASSERT_EQ(entradas(p.Actividades), base);
        elegir(p.Actividades, caso.elegida);

        dialogos::DialogosGuionados g;
        // Captures by reference are enough because caso and g outlive the modal run that ends in
        // this click. The case edits the catalogue, then Aceptar closes it.
        g.alAbrir([&](QDialog& d) {
            auto& c = dynamic_cast<CActMAin&>(d);
            caso.enElCatalogo(c, g);
            QTest::mouseClick(c.Aceptar, Qt::LeftButton);
        });
        QTest::mouseClick(p.Command3, Qt::LeftButton);
        // value(0) gives an empty string when no dialog opened, so the assertion fails instead of
        // indexing an empty list.
        ASSERT_EQ(g.abiertos().value(0), QStringLiteral("CActMAin"));

        // For example, deleting the picked "peinar" drops it from the filter, and the pick falls
        // back to "Todas".
        EXPECT_EQ(entradas(p.Actividades), caso.filtro);
        EXPECT_EQ(p.Actividades->currentText(), caso.despues);
    }
}
