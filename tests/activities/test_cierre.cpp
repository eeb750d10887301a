// Closing a task from the agenda: the dialog fills from the activated row,
// proposes the next date, and on "Aceptar" marks that task done and writes
// its next occurrence; the row leaves the list.

#include "Agenda.h"
#include "activities/AcObser.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace agenda;
using dialogos::DialogosGuionados;
using mensajes::MensajesGuionados;

namespace {

// Each test gets its own farm. The rows looked up by assigned name, such as A3 with vacunar, are
// expected to exist in it.
class Cierre : public ::testing::Test {
protected:
    Fixture granja;
};

// Both ways a task can stop being pending lead to this one message.
const QString kYaNoPendiente =
    QStringLiteral("ESTA TAREA YA NO ESTA PENDIENTE: FUE REALIZADA O ELIMINADA.\rSE QUITA DE LA LISTA.");

qint64 contar(const QString& sql, const Parametros& p = {}) { return granja::contar(sql, p); }

// Takes the lowest id when the pair repeats; with no row the null value converts to 0.
qint64 idDe(const QString& asignado, const QString& tarea) {
    return Modulo::Bd()
        .valor(QStringLiteral("SELECT id FROM tareas WHERE asignado = ? AND tarea = ? ORDER BY id LIMIT 1"),
               {asignado, tarea})
        .toLongLong();
}

// Shows a view of the agenda with the activity filter "Todas".
void mostrarVista(AcMain& p, const QString& vista, std::optional<QDate> desde = {}) {
    elegir(p.Estados, vista);
    if (desde) p.Dt1->setDate(*desde);
    // Command1 reloads the lists with the chosen view and date.
    QTest::mouseClick(p.Command1, Qt::LeftButton);
}

// Throws std::bad_cast if the opened dialog is not an AcObser.
AcObser& dialogo(QDialog& d) { return dynamic_cast<AcObser&>(d); }

}  // namespace

TEST(CierreTabla, CerrarUnaTareaSegunSuActividadYLoQueElijaElUsuario) {
    struct Caso {
        const char* nombre;
        const char* vista;
        int desde;                  // days from today, for the views with a window
        // Picks which of the agenda's lists holds the row for the case's view.
        ListaIconos* AcMain::*lista;
        const char* asignado;
        const char* tarea;
        bool unicaVez;              // the dialog offers no next date
        int proximaPropuesta;       // days from today
        int fechaRealizada;         // days from today, as the user leaves it
        bool tildar;                // "No Realizar mas esta Tarea."
        std::optional<int> proxima; // the next occurrence written, days from today
    };
    // "casilla tildada" is offered a date 30 days out but writes no next task because the box is
    // ticked. "fecha realizada cambiada" is done 2 days ago and still writes its next task 30 days
    // from today. The activity missing from the catalogue and "intervalo 0" both propose today.
    const Caso casos[] = {
        {"unica vez", "Para Hoy", 0, &AcMain::ListParaHoy, "A7", "d'Artagnan", true, 0, 0, false, {}},
        {"casilla tildada", "Para Hoy", 0, &AcMain::ListParaHoy, "A3", "vacunar", false, 30, 0, true, {}},
        {"intervalo 0", "No Realizadas", -60, &AcMain::ListNoRea, "A6", "peinar", false, 0, 0, false, 0},
        {"fecha realizada cambiada", "Predeterminada", 0, &AcMain::ListPreNoRea, "A1", "vacunar", false, 30, -2,
         false, 30},
        {"actividad fuera del catalogo", "Predeterminada", 0, &AcMain::ListPreNoRea, "X1", "castrar", false, 0, -1,
         false, 0},
        {"tarea de bateria", "No Realizadas", -60, &AcMain::ListNoRea, "Bateria: B1", "limpiar jaulas", false, 7, 0,
         false, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case closes a task and may add one, so it starts from an untouched farm.
        Fixture granja;  // a fresh farm for each case
        MensajesGuionados guion;  // closing a pending task tells the user nothing
        const QString asignado = QString::fromUtf8(c.asignado), actividad = QString::fromUtf8(c.tarea);
        const qint64 id = idDe(asignado, actividad);
        // Snapshot of the task before closing; the checks after closing compare against it.
        const auto antes = *actividades::tarea(id);
        const qint64 filas = contar("SELECT count(*) FROM tareas");

        AcMain p;
        mostrar(p);
        const QString vista = QString::fromUtf8(c.vista);
        // The "Predeterminada" cases use the lists as the agenda first shows them.
        if (vista != QLatin1String("Predeterminada")) mostrarVista(p, vista, dia(c.desde));
        ListaIconos* lista = p.*c.lista;
        const int fila = filaDe(lista, asignado);
        ASSERT_GE(fila, 0);

        DialogosGuionados g;
        g.alAbrir([&](QDialog& d) {
            AcObser& o = dialogo(d);
            EXPECT_EQ(o.windowTitle(), QStringLiteral("Observaciones"));
            EXPECT_EQ(o.Animal->text(), asignado);
            EXPECT_EQ(o.Act->text(), actividad);
            EXPECT_EQ(o.Fecha->text(), valores::fechaCorta(antes.fechatar));
            EXPECT_EQ(QStringList({o.Ubicacion1->text(), o.Ubicacion2->text(), o.Ubicacion3->text()}),
                      QStringList({antes.bateria, antes.fila, antes.columna}));
            EXPECT_EQ(o.DtFecha->date(), hoy());
            // A one-time task hides the next-date frame, opens with Check1 ticked and gives a
            // shorter dialog with the button higher up.
            EXPECT_EQ(o.Frame2->isHidden(), c.unicaVez);
            EXPECT_EQ(o.Check1->isChecked(), c.unicaVez);
            EXPECT_EQ(o.height(), tw(c.unicaVez ? 4170 : 5400));
            EXPECT_EQ(o.Command1->y(), tw(c.unicaVez ? 3180 : 4770));
            if (!c.unicaVez) {
                EXPECT_EQ(o.NextDate->date(), dia(c.proximaPropuesta));
            }
            // Changing the realized date does not recompute the proposed next date.
            o.DtFecha->setDate(dia(c.fechaRealizada));
            if (!c.unicaVez) {
                EXPECT_EQ(o.NextDate->date(), dia(c.proximaPropuesta));  // proposed once, at load
            }
            if (c.tildar) QTest::mouseClick(o.Check1, Qt::LeftButton);
            // Typing starts at the end, so "listo" is appended to the existing observations.
            o.Texto->moveCursor(QTextCursor::End);
            QTest::keyClicks(o.Texto, "listo");
            QTest::mouseClick(o.Command1, Qt::LeftButton);
        });
        dobleClic(lista, fila);
        ASSERT_EQ(g.abiertos(), QStringList{"AcObser"});

        // The closed task's row leaves the list at once.
        EXPECT_EQ(filaDe(lista, asignado), -1);
        const auto cerrada = *actividades::tarea(id);
        EXPECT_TRUE(cerrada.realizada);
        EXPECT_EQ(cerrada.fecharea, dia(c.fechaRealizada));
        EXPECT_EQ(cerrada.obser, antes.obser + QStringLiteral("listo"));
        // Closing keeps the task's own date and one-time flag.
        EXPECT_EQ(cerrada.fechatar, antes.fechatar);
        EXPECT_EQ(cerrada.unicavez, antes.unicavez);
        // A next task is written only when the case expects one.
        EXPECT_EQ(contar("SELECT count(*) FROM tareas"), filas + (c.proxima ? 1 : 0));
        EXPECT_EQ(guion.textos(), QStringList());
        if (!c.proxima) continue;
        // The next task is the one with the highest id.
        const auto nueva = *actividades::tarea(Modulo::Bd().valor(QStringLiteral("SELECT max(id) FROM tareas")).toLongLong());
        EXPECT_FALSE(nueva.realizada);
        EXPECT_EQ(nueva.fechatar, dia(*c.proxima));
        // The new task starts pending, with no realized date and empty observations, at the same
        // place as the closed one.
        EXPECT_FALSE(nueva.fecharea.isValid());
        EXPECT_EQ(QStringList({nueva.asignado, nueva.tarea, nueva.bateria, nueva.fila, nueva.columna}),
                  QStringList({asignado, actividad, antes.bateria, antes.fila, antes.columna}));
        EXPECT_EQ(nueva.obser, QString());
        EXPECT_FALSE(nueva.unicavez);
        EXPECT_FALSE(nueva.standar);
        // Listed only at the next showing of a view that covers its date.
        EXPECT_EQ(lista->modelo()->buscarClave(nueva.id), -1);
    }
}

// Two pending tasks share battery and activity. The dialog reads the row by its key, so it shows
// the second one's observations and closes only that one.
TEST_F(Cierre, DeDosTareasPendientesDeUnaBateriaYUnaActividadSeCierraLaElegida) {
    const auto l = QStringLiteral("limpiar jaulas");
    const qint64 primera = tarea({QStringLiteral("Bateria: B2"), l, 0, {}, "-", "-", "-", QStringLiteral("primera")});
    const qint64 segunda = tarea({QStringLiteral("Bateria: B2"), l, 0, {}, "-", "-", "-", QStringLiteral("segunda")});
    AcMain p;
    mostrar(p);
    mostrarVista(p, QStringLiteral("Para Hoy"));
    // The row is found by key because the assigned name and activity match both tasks.
    const int fila = p.ListParaHoy->modelo()->buscarClave(segunda);
    ASSERT_GE(fila, 0);
    DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        EXPECT_EQ(dialogo(d).Texto->toPlainText(), QStringLiteral("segunda"));
        QTest::mouseClick(dialogo(d).Command1, Qt::LeftButton);
    });
    dobleClic(p.ListParaHoy, fila);
    EXPECT_TRUE(actividades::tarea(segunda)->realizada);
    EXPECT_FALSE(actividades::tarea(primera)->realizada);
    EXPECT_EQ(p.ListParaHoy->modelo()->buscarClave(segunda), -1);
    // The other task stays pending and listed.
    EXPECT_GE(p.ListParaHoy->modelo()->buscarClave(primera), 0);
}

TEST_F(Cierre, UnaTareaQueYaNoEstaPendienteNoSeEscribeYSaleDeLaLista) {
    AcMain p;
    mostrar(p);
    const qint64 a3 = idDe(QStringLiteral("A3"), QStringLiteral("vacunar"));
    const qint64 a7 = idDe(QStringLiteral("A7"), QStringLiteral("d'Artagnan"));

    // Deleted while the dialog is open.
    {
        const qint64 filas = contar("SELECT count(*) FROM tareas");
        MensajesGuionados guion;
        DialogosGuionados g;
        g.alAbrir([a3](QDialog& d) {
            // The task disappears while the dialog is open, so clicking Command1 only reports it
            // and removes the row.
            Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM tareas WHERE id = ?"), {a3});
            QTest::mouseClick(dialogo(d).Command1, Qt::LeftButton);
        });
        dobleClic(p.ListPreParaHoy, p.ListPreParaHoy->modelo()->buscarClave(a3));
        EXPECT_EQ(g.abiertos(), QStringList{"AcObser"});
        EXPECT_EQ(guion.textos(), QStringList{kYaNoPendiente});
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Informacion);
        EXPECT_EQ(p.ListPreParaHoy->modelo()->buscarClave(a3), -1);
        // The one missing row is the deleted task; no next occurrence is written.
        EXPECT_EQ(contar("SELECT count(*) FROM tareas"), filas - 1);  // no next occurrence
    }
    // Closed elsewhere before the double-click: the dialog does not open.
    {
        // Marked done in the table before the double-click, with a realized date of yesterday.
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE tareas SET realizada = 1, fecharea = ? WHERE id = ?"),
                              {dia(-1), a7});
        MensajesGuionados guion;
        DialogosGuionados g;
        dobleClic(p.ListPreParaHoy, p.ListPreParaHoy->modelo()->buscarClave(a7));
        EXPECT_TRUE(g.abiertos().isEmpty());
        EXPECT_EQ(guion.textos(), QStringList{kYaNoPendiente});
        // A3 is already gone, so removing A7 leaves the list empty.
        EXPECT_EQ(p.ListPreParaHoy->modelo()->cantidad(), 0);
        // The earlier realized date is not overwritten.
        EXPECT_EQ(actividades::tarea(a7)->fecharea, dia(-1));
    }
}

TEST_F(Cierre, EnLaVistaPredeterminadaElDialogoLeeLaListaDondeSeActivoLaFila) {
    AcMain p;
    mostrar(p);
    DialogosGuionados g;
    QString leido;
    g.alAbrir([&leido](QDialog& d) { leido = dialogo(d).Animal->text(); });
    g.alAbrir([&leido](QDialog& d) { leido = dialogo(d).Animal->text(); });

    // A click marks the lower list; Enter in the upper list still opens the upper list's row.
    clic(p.ListPreParaHoy, 1);
    // A click records the list it was on.
    EXPECT_EQ(Modulo::SubListaActividades, QStringLiteral("parahoy"));
    p.ListPreNoRea->setFocus();
    p.ListPreNoRea->seleccionarFila(2);
    ASSERT_EQ(QApplication::focusWidget(), p.ListPreNoRea);
    // Enter opens the focused list's row, A6, and the recorded list switches to that one.
    tecla(Qt::Key_Return);
    EXPECT_EQ(leido, QStringLiteral("A6"));
    EXPECT_EQ(Modulo::SubListaActividades, QStringLiteral("norea"));
    EXPECT_EQ(Modulo::VistaActividades, QStringLiteral("Predeterminada"));

    // A double-click on the upper list records that list again and opens A7.
    dobleClic(p.ListPreParaHoy, 1);
    EXPECT_EQ(leido, QStringLiteral("A7"));
    EXPECT_EQ(Modulo::SubListaActividades, QStringLiteral("parahoy"));
    EXPECT_EQ(g.abiertos().size(), 2);
    // Both dialogs were left without "Aceptar": nothing changed.
    EXPECT_EQ(contar("SELECT count(*) FROM tareas WHERE realizada <> 0"), 1);
    EXPECT_EQ(p.ListPreNoRea->modelo()->cantidad(), 4);
}

// Command2 leaves every task as it was, and a realized task's row in "Realizadas" opens nothing.
TEST_F(Cierre, CancelarNoCambiaNadaYLasRealizadasNoAbrenElDialogo) {
    AcMain p;
    mostrar(p);
    DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        dialogo(d).Texto->setPlainText(QStringLiteral("no"));
        QTest::mouseClick(dialogo(d).Command2, Qt::LeftButton);
    });
    dobleClic(p.ListPreNoRea, 0);
    EXPECT_EQ(g.abiertos(), QStringList{"AcObser"});
    EXPECT_EQ(asignados(p.ListPreNoRea), (QStringList{"A1", "X1", "A6", "Bateria: B1"}));
    EXPECT_EQ(contar("SELECT count(*) FROM tareas WHERE realizada <> 0"), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM tareas WHERE obser = 'no'"), 0);

    // The window starts 5 days back so the single realized task is listed.
    mostrarVista(p, QStringLiteral("Realizadas"), dia(-5));
    ASSERT_EQ(p.ListRea->modelo()->cantidad(), 1);
    dobleClic(p.ListRea, 0);
    // Still only the one dialog from the cancelled close.
    EXPECT_EQ(g.abiertos(), QStringList{"AcObser"});
}

// A task placed "Sin Asignar" on all three levels checks that labels fit and the location labels
// do not overlap.
TEST_F(Cierre, LosRotulosYUnLugarSinAsignarSeLeenEnteros) {
    const QString sin = QStringLiteral("Sin Asignar");
    tarea({QStringLiteral("A9"), QStringLiteral("vacunar"), 0, {}, sin, sin, sin});
    AcMain p;
    mostrar(p);
    mostrarVista(p, QStringLiteral("Para Hoy"));
    const int fila = filaDe(p.ListParaHoy, QStringLiteral("A9"));
    ASSERT_GE(fila, 0);
    DialogosGuionados g;
    g.alAbrir([&](QDialog& d) {
        AcObser& o = dialogo(d);
        o.show();
        // A screenshot is saved only when that environment variable is set.
        if (qEnvironmentVariableIsSet("MORVANE_VER_PANTALLAS")) o.grab().save(QStringLiteral("/tmp/acobser.png"));
        QStringList rotulos;
        for (const QLabel* l : o.findChildren<QLabel*>()) {
            // Empty or hidden labels are skipped, since only shown text must fit.
            if (l->text().isEmpty() || !l->isVisibleTo(&o)) continue;
            rotulos << l->text();
            // Every text shows whole inside its frame.
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            EXPECT_LE(l->geometry().right(), l->parentWidget()->width()) << l->text().toStdString();
        }
        EXPECT_TRUE(rotulos.contains(QStringLiteral("Fecha de Realizada:")));
        const QLabel* lugar[] = {o.Ubicacion1, o.Ubicacion2, o.Ubicacion3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lugar[i]->text(), sin);
            if (i > 0) {
                // Each location label starts to the right of the previous one's right edge.
                EXPECT_LT(lugar[i - 1]->geometry().right(), lugar[i]->x());
            }
        }
        QTest::mouseClick(o.Command2, Qt::LeftButton);
    });
    dobleClic(p.ListParaHoy, fila);
    EXPECT_EQ(g.abiertos(), QStringList{"AcObser"});
}
