// The task and catalogue tables without a window: windows of dates, lookups
// by name, and closing a task with its next occurrence as one change.

#include "Agenda.h"
#include "activities/Tareas.h"

#include <gtest/gtest.h>

using namespace agenda;
using actividades::ResultadoCierre;
using actividades::Ventana;

namespace {

// Reduces tasks to their assignees, so order and membership are compared as one string list.
QStringList asignadosDe(const std::vector<actividades::Tarea>& ts) {
    QStringList r;
    for (const auto& t : ts) r << t.asignado;
    return r;
}

// Counts rows with granja::contar, optionally with bound parameters.
qint64 contar(const QString& sql, const Parametros& p = {}) { return granja::contar(sql, p); }

}  // namespace

TEST(Tareas, UnaFilaSinRealizadaEstaPendienteYLaVentanaIncluyeAmbosDias) {
    AppTemporal app;
    auto& bd = Modulo::Bd();
    bd.ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES "
                               "('2009-03-10T08:30:00', 'C', 'vacunar'), ('2009-03-01', 'B', 'vacunar'), "
                               "('2009-03-01', 'A', 'peinar'), ('2009-02-28', 'ANTES', 'vacunar'), "
                               "('2009-03-11', 'DESPUES', 'vacunar')"));
    // The window is desde, hasta and an activity filter. C, due at 08:30 on 10 March, is inside,
    // so the end bound covers the whole last day. ANTES (28 Feb) and DESPUES (11 Mar) fall
    // outside.
    const auto ts = actividades::pendientes({QDate(2009, 3, 1), QDate(2009, 3, 10), {}});
    // B and A share 1 March and keep their insert order. C, due later, comes last.
    EXPECT_EQ(asignadosDe(ts), (QStringList{"B", "A", "C"}));  // by due date, then as written
    EXPECT_FALSE(ts[0].realizada);
    EXPECT_FALSE(ts[0].fecharea.isValid());
    // fechatar keeps only the date of the stored timestamp: 2009-03-10T08:30 reads as 10 March.
    EXPECT_EQ(ts[2].fechatar, QDate(2009, 3, 10));
    // The filter keeps only "vacunar", so A (peinar) drops out.
    EXPECT_EQ(asignadosDe(actividades::pendientes({QDate(2009, 3, 1), QDate(2009, 3, 10), "vacunar"})),
              (QStringList{"B", "C"}));
    // An empty start removes the lower bound, so ANTES from 28 February is included.
    EXPECT_EQ(asignadosDe(actividades::pendientes({{}, QDate(2009, 3, 1), {}})), (QStringList{"ANTES", "B", "A"}));
    // A start after the end yields no rows rather than an error.
    EXPECT_TRUE(actividades::pendientes({QDate(2009, 3, 10), QDate(2009, 3, 1), {}}).empty());
    // A window that ends on the last day a date can hold still ends after it.
    bd.ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES ('9999-12-31T23:00:00', 'ULTIMO', 'vacunar')"));
    // A task at 23:00 on 9999-12-31 still falls inside a window ending that day, so the end bound
    // does not overflow past the last date.
    EXPECT_EQ(asignadosDe(actividades::pendientes({QDate(9999, 12, 31), QDate(9999, 12, 31), {}})), QStringList{"ULTIMO"});
    // None of the inserted rows is done, so the done view of the same year is empty.
    EXPECT_TRUE(actividades::realizadas({QDate(2009, 1, 1), QDate(2009, 12, 31), {}}).empty());
}

TEST(Tareas, LaBusquedaPorNombreTomaLaPrimeraFilaDelCatalogo) {
    AppTemporal app;
    // Two rows share the name "vacunar"; the lookup returns the first one's interval, 30, not 5.
    actividad(QStringLiteral("vacunar"), 30);
    actividad(QStringLiteral("vacunar"), 5);
    actividad(QStringLiteral("peinar"), QStringLiteral("cada tanto"));
    EXPECT_EQ(actividades::intervaloDe(QStringLiteral("vacunar")), 30);
    // A non-numeric interval such as "cada tanto" reads as no interval, the same as an unknown
    // name.
    EXPECT_EQ(actividades::intervaloDe(QStringLiteral("peinar")), std::nullopt);
    EXPECT_EQ(actividades::intervaloDe(QStringLiteral("castrar")), std::nullopt);
    // Duplicates are kept, in insert order.
    EXPECT_EQ(actividades::nombresActividades(), (QStringList{"vacunar", "vacunar", "peinar"}));

    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (realizada, fechatar, asignado, tarea) VALUES "
                                         "(1, '2009-05-01', 'A1', 'destetar'), (0, '2009-04-01', 'A1', 'destetar')"));
    // Of A1's two inserted rows, the one returned is the done one (1 May), not the pending 1
    // April.
    EXPECT_EQ(actividades::fechaTarea(actividades::kDestetar, QStringLiteral("A1")), QDate(2009, 5, 1));
    EXPECT_EQ(actividades::fechaTarea(actividades::kInocular, QStringLiteral("A1")), std::nullopt);
}

TEST(Tareas, CerrarYAgregarLaProximaEsUnSoloCambio) {
    Fixture granja;
    // The Fixture holds a task assigned to A1, and its id is used for every close below.
    const qint64 id = Modulo::Bd().valor(QStringLiteral("SELECT id FROM tareas WHERE asignado = 'A1'")).toLongLong();
    const qint64 filas = contar(QStringLiteral("SELECT count(*) FROM tareas"));
    // The trigger aborts any insert into tareas, so closing with a next occurrence must fail.
    Modulo::Bd().ejecutar(QStringLiteral("CREATE TRIGGER sin_altas BEFORE INSERT ON tareas "
                                         "BEGIN SELECT RAISE(ABORT, 'sin altas'); END"));
    // The failed insert of the next occurrence also undoes the close: the task stays pending with
    // no done date and no remarks.
    EXPECT_THROW(actividades::cerrar({id, hoy(), QStringLiteral("hecho"), dia(30)}), ErrorBase);
    const auto t = *actividades::tarea(id);
    EXPECT_FALSE(t.realizada);
    EXPECT_FALSE(t.fecharea.isValid());
    EXPECT_EQ(t.obser, QString());

    // Without a next occurrence nothing is added: the close goes through.
    EXPECT_EQ(actividades::cerrar({id, hoy(), QStringLiteral("hecho"), {}}), ResultadoCierre::Cerrada);
    // With no next date nothing is inserted, so the trigger is never hit and the row count stays
    // the same.
    EXPECT_TRUE(actividades::tarea(id)->realizada);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM tareas")), filas);

    // A done task, or one no longer there, is left alone.
    EXPECT_EQ(actividades::cerrar({id, dia(-9), QStringLiteral("otra vez"), {}}), ResultadoCierre::NoPendiente);
    // The second close is refused, and the done date stays today rather than moving to nine days
    // ago.
    EXPECT_EQ(actividades::tarea(id)->fecharea, hoy());
    // An id with no row gives the same NoPendiente answer.
    EXPECT_EQ(actividades::cerrar({9999, hoy(), {}, {}}), ResultadoCierre::NoPendiente);
}

// A filter on the activity must not draw the planner off the window of
// dates onto every task of that activity.
TEST(Tareas, LasVistasRecorrenElIndiceDeFechasAunConFiltroDeActividad) {
    AppTemporal app;
    struct Caso {
        bool realizadas;
        const char* indice;
    };
    // Each view, pending and done, is checked with and without an activity filter: four plans in
    // all.
    for (const Caso& c : {Caso{false, "tareas_pendientes"}, Caso{true, "tareas_fecharea"}})
        for (const QString& filtro : {QString(), QStringLiteral("vacunar")}) {
            SCOPED_TRACE(std::string(c.indice) + " " + filtro.toStdString());
            const auto s = actividades::sentenciaVentana(c.realizadas, {QDate(2009, 3, 1), QDate(2009, 3, 31), filtro});
            QStringList plan;
            // SQLite's EXPLAIN QUERY PLAN puts its detail text in the last column. Each step is
            // collected so the whole plan can be searched.
            Consulta q(Modulo::Bd(), QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.parametros);
            while (q.siguiente()) plan << q.texto(q.columnas() - 1);
            const QString texto = plan.join(QLatin1Char('\n'));
            // The plan must walk the named date index.
            EXPECT_TRUE(texto.contains(QString::fromLatin1(c.indice))) << texto.toStdString();
            // SQLite shows an extra sort as "USE TEMP B-TREE". Its absence means the index order
            // already gives the view's order.
            EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();  // no sort
        }
}

TEST(Tareas, LasCasillasDelCatalogoSeGuardanTodasONinguna) {
    AppTemporal app;
    actividad(QStringLiteral("vacunar"), 30);
    actividad(QStringLiteral("peinar"), 5);
    // The catalogue comes back ordered by name, so peinar is row 0 and vacunar row 1, whatever the
    // insert order.
    const auto c = actividades::catalogo();
    ASSERT_EQ(c.size(), 2u);
    const qint64 peinar = c[0].id, vacunar = c[1].id;  // by name
    // The trigger blocks updates to vacunar's row only, so the batch fails on its second item.
    Modulo::Bd().ejecutar(QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON CatActividades WHEN NEW.id = %1 "
                                         "BEGIN SELECT RAISE(ABORT, 'sin cambios'); END")
                              .arg(vacunar));
    EXPECT_THROW(actividades::guardarActivas({{peinar, false}, {vacunar, false}}), ErrorBase);
    // peinar's change, made before the failure, was undone too: the batch is saved as a whole or
    // not at all.
    EXPECT_TRUE(actividades::actividad(peinar)->activa);
    Modulo::Bd().ejecutar(QStringLiteral("DROP TRIGGER sin_cambios"));
    // With the trigger dropped, the same batch saves both switches.
    actividades::guardarActivas({{peinar, false}, {vacunar, false}});
    EXPECT_FALSE(actividades::actividad(peinar)->activa);
    EXPECT_FALSE(actividades::actividad(vacunar)->activa);
}
