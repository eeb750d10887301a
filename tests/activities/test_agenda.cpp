// The agenda: its five views over the tasks around today, the activity
// filter, the pickers' bounds for each view, "Inicio de Actividades", the
// caption of the shown window, and an error of the store while a list fills.

#include "Agenda.h"
#include "activities/IconosActividades.h"
#include "common/Controles.h"
#include "common/Mensajes.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace agenda;
using mensajes::MensajesGuionados;

namespace {

// Builds an AcMain window over the fixture's catalogue and tasks, drives it through the helpers in
// Agenda.h with key presses and clicks, and checks what each view lists, the icons on each row,
// the pickers' bounds and dates, the caption, and the messages raised. Each test gets its own
// Fixture through the member below, so the tables are filled afresh and Modulo::FechaInicio is put
// back when the test ends. Most tests show the window first so focus and mouse clicks reach it.
// mostrarVista fixes the call order: filter, then view, then dates, then the show button.
class Agenda : public ::testing::Test {
protected:
    // Built before every test body, so every window below reads the nine fixture tasks. Its
    // destructor restores the earlier start date.
    Fixture granja;
};

// First entry of the filter drop-down; with it no activity filter applies.
const QString kTodas = QStringLiteral("Todas");

// Chooses filter and view, moves the pickers (when the view lets them
// mean anything) and presses the show button.
void mostrarVista(AcMain& p, const QString& filtro, const QString& vista, std::optional<QDate> desde = {},
                  std::optional<QDate> hasta = {}) {
    // The view is chosen after the filter and before the dates because choosing a view resets both
    // pickers' bounds and dates. Dates set earlier would be overwritten.
    elegir(p.Actividades, filtro);
    elegir(p.Estados, vista);
    if (desde) p.Dt1->setDate(*desde);
    if (hasta) p.Dt2->setDate(*hasta);
    // Only this press fills the chosen view's list; choosing entries alone leaves it as it was.
    QTest::mouseClick(p.Command1, Qt::LeftButton);
}

// Reads the icon of each row in list order so it can be compared with asignados row for row.
QStringList iconos(const ListaIconos* l) {
    QStringList r;
    for (int i = 0; i < l->modelo()->cantidad(); ++i) r << l->modelo()->fila(i).icono;
    return r;
}

}  // namespace

// Not shown: the default view's two lists are already filled when the window is built.
TEST_F(Agenda, AlAbrirMuestraLaVistaPredeterminadaConTodasLasActividades) {
    AcMain p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Actividades"));
    QStringList filtro;
    for (int i = 0; i < p.Actividades->count(); ++i) filtro << p.Actividades->itemText(i);
    // Catalogue order as inserted, after "Todas"; the "de Criadero" activity is listed like the
    // others.
    EXPECT_EQ(filtro, (QStringList{kTodas, "vacunar", "peinar", "d'Artagnan", "limpiar jaulas"}));
    QStringList vistas;
    for (int i = 0; i < p.Estados->count(); ++i) vistas << p.Estados->itemText(i);
    EXPECT_EQ(vistas, (QStringList{"Predeterminada", "Realizadas", "No Realizadas", "Para Hoy", "A Realizar"}));
    EXPECT_EQ(p.Estados->currentText(), QStringLiteral("Predeterminada"));
    EXPECT_FALSE(p.Check1->isChecked());

    const QString hoyCorto = hoy().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(p.LbFecha->text(), QStringLiteral("Actividades para... ") + hoyCorto + " al " + hoyCorto);
    // Unfinished tasks due between the start (day -30) and yesterday, earliest first: A1 (-5), X1
    // (-4), A6 (-2), battery (-1). A2 (-60) falls before the start, and A5 is done.
    EXPECT_EQ(asignados(p.ListPreNoRea), (QStringList{"A1", "X1", "A6", "Bateria: B1"}));
    EXPECT_EQ(asignados(p.ListPreParaHoy), (QStringList{"A3", "A7"}));
    EXPECT_EQ(p.Dt1->date(), hoy());
    EXPECT_EQ(p.Dt2->date(), hoy());
}

TEST_F(Agenda, CadaVistaListaSusTareasConSuIconoYSuOrden) {
    struct Caso {
        const char* vista;
        const char* filtro;
        std::optional<int> desde, hasta;
        // Pointer to member, so each case names the list its view fills.
        ListaIconos* AcMain::*lista;
        QStringList esperados;
        QString icono;
    };
    const Caso casos[] = {
        {"Predeterminada", "Todas", {}, {}, &AcMain::ListPreNoRea, {"A1", "X1", "A6", "Bateria: B1"},
         iconosActividades::kVencida},
        {"Predeterminada", "Todas", {}, {}, &AcMain::ListPreParaHoy, {"A3", "A7"}, iconosActividades::kParaHoy},
        {"Predeterminada", "vacunar", {}, {}, &AcMain::ListPreNoRea, {"A1"}, iconosActividades::kVencida},
        {"Predeterminada", "vacunar", {}, {}, &AcMain::ListPreParaHoy, {"A3"}, iconosActividades::kParaHoy},
        {"Predeterminada", "d'Artagnan", {}, {}, &AcMain::ListPreNoRea, {}, {}},
        {"Predeterminada", "d'Artagnan", {}, {}, &AcMain::ListPreParaHoy, {"A7"}, iconosActividades::kParaHoy},
        {"No Realizadas", "Todas", -60, -1, &AcMain::ListNoRea, {"A2", "A1", "X1", "A6", "Bateria: B1"},
         iconosActividades::kVencida},
        {"No Realizadas", "Todas", -5, -4, &AcMain::ListNoRea, {"A1", "X1"}, iconosActividades::kVencida},
        {"No Realizadas", "Todas", -1, -5, &AcMain::ListNoRea, {}, {}},
        {"No Realizadas", "peinar", -60, -1, &AcMain::ListNoRea, {"A6"}, iconosActividades::kVencida},
        {"No Realizadas", "limpiar jaulas", -60, -1, &AcMain::ListNoRea, {"Bateria: B1"},
         iconosActividades::kVencida},
        {"Para Hoy", "d'Artagnan", {}, {}, &AcMain::ListParaHoy, {"A7"}, iconosActividades::kParaHoy},
        {"A Realizar", "Todas", {}, 3000, &AcMain::ListARea, {"A4"}, iconosActividades::kARealizar},
        {"A Realizar", "peinar", {}, 3000, &AcMain::ListARea, {}, {}},
        {"Realizadas", "Todas", -1, 0, &AcMain::ListRea, {"A5"}, iconosActividades::kRealizada},
        {"Realizadas", "Todas", -3, -2, &AcMain::ListRea, {}, {}},
    };
    // A fresh window per case, so no filter or picker state carries over from the previous case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.vista) + " / " + c.filtro);
        AcMain p;
        mostrar(p);
        std::optional<QDate> desde, hasta;
        if (c.desde) desde = dia(*c.desde);
        if (c.hasta) hasta = dia(*c.hasta);
        mostrarVista(p, QString::fromUtf8(c.filtro), QString::fromUtf8(c.vista), desde, hasta);
        const ListaIconos* l = p.*c.lista;
        EXPECT_EQ(asignados(l), c.esperados);
        // Every row in one case carries the same icon; an empty case expects an empty list.
        EXPECT_EQ(iconos(l), QStringList(c.esperados.size(), c.icono));
    }
}

TEST_F(Agenda, ParaHoyListaLasTareasDeHoySinOrdenYLasCeldasDeCadaFila) {
    AcMain p;
    mostrar(p);
    // The list stays empty until the show button is pressed.
    EXPECT_EQ(p.ListParaHoy->modelo()->cantidad(), 0);  // nothing until the show button is pressed
    mostrarVista(p, kTodas, QStringLiteral("Para Hoy"));
    QStringList hoyes = asignados(p.ListParaHoy);
    // Sorted because this view's order is not checked.
    hoyes.sort();
    EXPECT_EQ(hoyes, (QStringList{"A3", "A7"}));
    const int a3 = filaDe(p.ListParaHoy, QStringLiteral("A3"));
    const QString hoyCorto = hoy().toString(QStringLiteral("dd/MM/yyyy"));
    // Cells: blank first cell, due date, assignee, activity, battery, row, column, notes.
    EXPECT_EQ(p.ListParaHoy->modelo()->fila(a3).textos,
              (QStringList{"", hoyCorto, "A3", "vacunar", "B2", "3", "Tronera", "revisar"}));

    // The done list shows the done date under "Realizada el...".
    mostrarVista(p, kTodas, QStringLiteral("Realizadas"), dia(-1), hoy());
    // In this view the date column holds the day the task was done, not its due date.
    EXPECT_EQ(p.ListRea->modelo()->encabezados()[1], QStringLiteral("Realizada el..."));
    EXPECT_EQ(p.ListRea->modelo()->fila(0).textos,
              (QStringList{"", dia(-1).toString(QStringLiteral("dd/MM/yyyy")), "A5", "vacunar", "B1", "1", "2",
                           "hecho"}));
    // The battery-wide task under its battery with the stored "-".
    mostrarVista(p, QStringLiteral("limpiar jaulas"), QStringLiteral("No Realizadas"), dia(-10), dia(-1));
    // mid(2) drops the first cell and the date cell; the notes cell is empty because a null obser
    // was stored.
    EXPECT_EQ(p.ListNoRea->modelo()->fila(0).textos.mid(2),
              (QStringList{"Bateria: B1", "limpiar jaulas", "-", "-", "-", ""}));
}

TEST_F(Agenda, LosLimitesYLasFechasDeLosSelectoresSiguenALaVista) {
    struct Caso {
        const char* vista;
        QDate minimo, maximo, fecha;
        bool inicioHabilitado;
    };
    const Caso casos[] = {
        {"No Realizadas", QDate(1900, 10, 1), dia(-1), dia(-1), true},
        {"Para Hoy", hoy(), hoy(), hoy(), false},
        {"Realizadas", QDate(1900, 10, 1), hoy(), hoy(), true},
        {"A Realizar", dia(1), QDate(2100, 1, 1), dia(1), false},
        {"Predeterminada", QDate(1601, 1, 1), hoy(), hoy(), true},
    };
    AcMain p;
    mostrar(p);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vista);
        // Each choice starts from the default view, both pickers on today.
        const QString vista = QString::fromUtf8(c.vista);
        // Pulls Dt1 away and sets the sub-list to "parahoy", so each case shows that choosing a
        // view resets both.
        elegir(p.Estados, QStringLiteral("Realizadas"));
        p.Dt1->setDate(dia(-40));
        Modulo::SubListaActividades = QStringLiteral("parahoy");
        elegir(p.Estados, QStringLiteral("Predeterminada"));
        if (vista != QLatin1String("Predeterminada")) {
            Modulo::SubListaActividades = QStringLiteral("parahoy");
            elegir(p.Estados, vista);
        }
        // Every change of view clears the sub-list.
        EXPECT_TRUE(Modulo::SubListaActividades.isEmpty());
        for (SelectorFecha* dt : {p.Dt1, p.Dt2}) {
            EXPECT_EQ(dt->minimumDate(), c.minimo);
            EXPECT_EQ(dt->maximumDate(), c.maximo);
            EXPECT_EQ(dt->date(), c.fecha);
        }
        // "Inicio de Actividades" can be ticked only in views whose from-date may reach into the
        // past.
        EXPECT_EQ(p.Check1->isEnabled(), c.inicioHabilitado);
    }
}

TEST_F(Agenda, InicioDeActividadesLeeLaFechaGuardadaYAlDestildarseDevuelveLaAnterior) {
    // Written after the fixture, so it differs from the start date held in Modulo::FechaInicio
    // (day -30).
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = ?"), {dia(-20)});
    AcMain p;
    mostrar(p);
    elegir(p.Estados, QStringLiteral("Realizadas"));
    p.Dt1->setDate(dia(-7));
    QTest::mouseClick(p.Check1, Qt::LeftButton);
    EXPECT_EQ(p.Dt1->date(), dia(-20));  // read afresh, not the start date held since start-up
    // The from-date before ticking is kept so unticking can bring it back.
    EXPECT_EQ(p.FechaDesdeGuardada, dia(-7));
    QTest::mouseClick(p.Check1, Qt::LeftButton);
    EXPECT_EQ(p.Dt1->date(), dia(-7));

    // "A Realizar" unticks it: the earlier date comes back, then the view's bounds.
    QTest::mouseClick(p.Check1, Qt::LeftButton);
    // Ticked before the switch, so this checks the switch unticks it before applying the view's
    // bounds.
    elegir(p.Estados, QStringLiteral("A Realizar"));
    EXPECT_FALSE(p.Check1->isChecked());
    EXPECT_FALSE(p.Check1->isEnabled());
    EXPECT_EQ(p.Dt1->date(), dia(1));

    // A start date outside the bounds, or none, puts the from-date on the nearer bound.
    elegir(p.Estados, QStringLiteral("No Realizadas"));
    // Day 5 lies past this view's maximum (yesterday), so ticking clamps the from-date to day -1.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = ?"), {dia(5)});
    QTest::mouseClick(p.Check1, Qt::LeftButton);
    EXPECT_EQ(p.Dt1->date(), dia(-1));
    QTest::mouseClick(p.Check1, Qt::LeftButton);
    // With no stored date the from-date falls to the view's minimum.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = NULL"));
    QTest::mouseClick(p.Check1, Qt::LeftButton);
    EXPECT_EQ(p.Dt1->date(), QDate(1900, 10, 1));
}

TEST_F(Agenda, ElRotuloMuestraLasFechasDeLosSelectoresAlMostrar) {
    AcMain p;
    mostrar(p);
    // Both dates lie inside this view's bounds (1900-10-01 to yesterday), so they are shown
    // unchanged.
    mostrarVista(p, kTodas, QStringLiteral("No Realizadas"), QDate(2009, 3, 1), QDate(2009, 3, 10));
    EXPECT_EQ(p.LbFecha->text(), QStringLiteral("Actividades para... 01/03/2009 al 10/03/2009"));
    EXPECT_EQ(p.FechaDesde, QDate(2009, 3, 1));
    EXPECT_EQ(p.FechaHasta, QDate(2009, 3, 10));
    // "Todas" leaves the activity filter as a null string.
    EXPECT_EQ(p.FiltroActividad, QString());
    // The default view's caption is the pickers' as they stood; they end on today.
    elegir(p.Estados, QStringLiteral("Predeterminada"));
    p.Dt1->setDate(dia(-3));
    elegir(p.Actividades, QStringLiteral("vacunar"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    EXPECT_EQ(p.LbFecha->text(), QStringLiteral("Actividades para... ") + dia(-3).toString("dd/MM/yyyy") + " al " +
                                     hoy().toString("dd/MM/yyyy"));
    EXPECT_EQ(p.FiltroActividad, QStringLiteral("vacunar"));
    EXPECT_EQ(p.Dt1->date(), hoy());
    EXPECT_EQ(p.Dt2->date(), hoy());
}

TEST_F(Agenda, SinFechaDeInicioOConUnaFuturaLaListaSuperiorCambia) {
    Modulo::FechaInicio = QDate(1899, 12, 30);  // none stored
    // About 150 years overdue; it is listed only while no start date bounds the list.
    tarea({QStringLiteral("ANTIGUA"), QStringLiteral("vacunar"), -365 * 150});
    {
        AcMain p;
        // ANTIGUA comes first as the earliest due date, and A2 now appears because nothing cuts
        // off day -60.
        EXPECT_EQ(asignados(p.ListPreNoRea), (QStringList{"ANTIGUA", "A2", "A1", "X1", "A6", "Bateria: B1"}));
    }
    // A start ten days ahead leaves no overdue day inside the range, so the top list empties while
    // today's list does not depend on the start.
    Modulo::FechaInicio = dia(10);
    AcMain p;
    EXPECT_TRUE(asignados(p.ListPreNoRea).isEmpty());
    EXPECT_EQ(asignados(p.ListPreParaHoy), (QStringList{"A3", "A7"}));
}

TEST_F(Agenda, UnErrorDeLaBaseAlLlenarSeMuestraYLaListaQuedaVacia) {
    AcMain p;
    mostrar(p);
    ASSERT_EQ(p.ListPreNoRea->modelo()->cantidad(), 4);
    // Renaming the table makes the next fill's query fail.
    Modulo::Bd().ejecutar(QStringLiteral("ALTER TABLE tareas RENAME TO tareas_fuera"));
    // Collects the messages raised from here on, read back through vacio and ultimo.
    MensajesGuionados guion;
    // Refills the default view, which now hits the missing table.
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    ASSERT_FALSE(guion.vacio());
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("ERROR DE BASE DE DATOS: ")));
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
    // The failed fill leaves the list empty rather than keeping its four earlier rows.
    EXPECT_EQ(p.ListPreNoRea->modelo()->cantidad(), 0);
}

TEST_F(Agenda, LasListasNoSeOrdenanAlTocarElEncabezado) {
    AcMain p;
    mostrar(p);
    const QStringList antes = asignados(p.ListPreNoRea);
    // Clicks the assignee column header; the rows keep their order.
    p.ListPreNoRea->clicEncabezado(2);
    EXPECT_EQ(asignados(p.ListPreNoRea), antes);
}
