// The agenda on a farm of 1,000,000 tasks over ten years: each view over a
// day, a week and a month, with and without an activity filter, from the
// show button to the list filled, laid out and painted, next to the view's
// statements run bare; each must fill in under 200 ms. And the query plans
// of the views, which must walk a window of dates.

#include "GranjaGrande.h"
#include "Listas.h"
#include "activities/AcMain.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using bench::Granja;

constexpr qint64 kLimiteMs = 200;

const QString kPredeterminada = QStringLiteral("Predeterminada");
const QString kRealizadas = QStringLiteral("Realizadas");
const QString kNoRealizadas = QStringLiteral("No Realizadas");
const QString kParaHoy = QStringLiteral("Para Hoy");
const QString kARealizar = QStringLiteral("A Realizar");

// The view's window of `dias` days, ending where the view's dates end
// (starting tomorrow for the tasks to come). The default view takes its
// window from the farm's start date.
void fijarVentana(AcMain& p, const QString& vista, int dias) {
    const QDate hoy = QDate::currentDate();
    QDate desde = hoy.addDays(1 - dias), hasta = hoy;
    if (vista == kNoRealizadas) {
        desde = desde.addDays(-1);
        hasta = hasta.addDays(-1);
    } else if (vista == kARealizar) {
        desde = hoy.addDays(1);
        hasta = hoy.addDays(dias);
    } else if (vista == kPredeterminada) {
        Modulo::FechaInicio = hoy.addDays(-dias);
    }
    p.Dt1->setDate(desde);
    p.Dt2->setDate(hasta);
}

ListaIconos* listaDe(AcMain& p, const QString& vista) {
    if (vista == kRealizadas) return p.ListRea;
    if (vista == kNoRealizadas) return p.ListNoRea;
    if (vista == kParaHoy) return p.ListParaHoy;
    if (vista == kARealizar) return p.ListARea;
    return p.ListPreNoRea;
}

// The statements the show button runs for the view, its window set: the
// default view reads the overdue tasks from the start date and today's.
std::vector<actividades::Sentencia> sentenciasDeLaVista(const AcMain& p, const QString& vista,
                                                        const QString& filtro) {
    if (vista == kPredeterminada) {
        const QDate hoy = QDate::currentDate();
        return {actividades::sentenciaVentana(false, {Modulo::FechaInicio, hoy.addDays(-1), filtro}),
                actividades::sentenciaVentana(false, {hoy, hoy, filtro})};
    }
    return {actividades::sentenciaVentana(vista == kRealizadas, {p.Dt1->date(), p.Dt2->date(), filtro},
                                          vista != kParaHoy)};
}

void medirVista(benchmark::State& estado, const QString& vista, int dias, bool conFiltro) {
    Granja granja;
    const QDate inicio = Modulo::FechaInicio;
    AcMain p;
    p.resize(1280, 900);
    p.show();
    bench::procesar();
    const QString filtro = conFiltro ? QString::fromUtf8(bench::kActividadFrecuente) : QString();
    p.Actividades->setCurrentIndex(conFiltro ? p.Actividades->findText(filtro) : 0);
    p.Estados->setCurrentIndex(p.Estados->findText(vista));
    p.Estados_Click();
    // The opening filled the default view without a start date: its rows
    // are let go by a first showing, before the showings measured.
    fijarVentana(p, vista, dias);
    p.Command1_Click();
    bench::procesar();
    qint64 peor = 0;
    bench::ContraSql comparacion(estado);
    // The bare side must run what the button runs.
    fijarVentana(p, vista, dias);
    const auto deLaVista = sentenciasDeLaVista(p, vista, filtro);
    if (!comparacion.mismasSentencias(
            [&] {
                p.Command1_Click();
                bench::procesar();
            },
            [&] {
                for (const auto& s : deLaVista) bench::msDeSql(s.sql, s.parametros);
            })) {
        Modulo::FechaInicio = inicio;
        return;
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        fijarVentana(p, vista, dias);
        const auto sentencias = sentenciasDeLaVista(p, vista, filtro);
        estado.ResumeTiming();
        comparacion.ronda(
            [&] {
                QElapsedTimer reloj;
                reloj.start();
                p.Command1_Click();
                bench::procesar();
                peor = std::max(peor, reloj.elapsed());
            },
            [&] {
                for (const auto& s : sentencias) bench::msDeSql(s.sql, s.parametros);
            });
    }
    ListaIconos* lista = listaDe(p, vista);
    estado.counters["filas"] = lista->modelo()->cantidad();
    if (vista == kPredeterminada) estado.counters["filasHoy"] = p.ListPreParaHoy->modelo()->cantidad();
    estado.counters["peor_ms"] = static_cast<double>(peor);
    comparacion.informar();
    Modulo::FechaInicio = inicio;
    if (peor >= kLimiteMs) estado.SkipWithError("a showing took 200 ms or more");
}

// Para Hoy spans today alone: its pickers allow nothing else.
const bool registradas = [] {
    struct Lapso {
        const char* nombre;
        int dias;
    };
    const Lapso lapsos[] = {{"dia", 1}, {"semana", 7}, {"mes", 30}};
    for (const QString& vista : {kPredeterminada, kRealizadas, kNoRealizadas, kParaHoy, kARealizar})
        for (const Lapso& l : lapsos) {
            if (vista == kParaHoy && l.dias > 1) continue;
            for (bool filtro : {false, true}) {
                const std::string nombre = "BM_Agenda/" + vista.toStdString() + "/" + l.nombre +
                                           (filtro ? "/una_actividad" : "/todas");
                benchmark::RegisterBenchmark(nombre.c_str(),
                                             [vista, l, filtro](benchmark::State& e) {
                                                 medirVista(e, vista, l.dias, filtro);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(5);
            }
        }
    return true;
}();

// Opening the agenda from the bar: the default view shown at once, here
// with no start date stored, so that its upper list holds every overdue task;
// next to the statements the opening ran (traced at a first opening) stepped
// bare.
void BM_AbrirAgenda(benchmark::State& estado) {
    Granja granja;
    const QDate inicio = Modulo::FechaInicio;
    Modulo::FechaInicio = QDate(1899, 12, 30);
    std::unique_ptr<AcMain> p;
    int filas = 0;
    bench::contraSusSentencias(
        estado,
        [&] {
            p = std::make_unique<AcMain>();
            p->resize(1280, 900);
            p->show();
            bench::procesar();
        },
        [&] {
            filas = p->ListPreNoRea->modelo()->cantidad();
            p.reset();
            bench::procesar();
        });
    estado.counters["filas"] = filas;
    Modulo::FechaInicio = inicio;
}
BENCHMARK(BM_AbrirAgenda)->Unit(benchmark::kMillisecond)->Iterations(5);

// The plan of each view's query on the large farm, with and without the
// filter: it must search the window of dates, never every task of one
// activity, and need no sort of its own.
void BM_PlanesDeLasVistas(benchmark::State& estado) {
    Granja granja;
    const QDate hoy = QDate::currentDate();
    QString fallo;
    for (auto _ : estado) {
        for (bool realizadas : {false, true})
            for (const QString& filtro : {QString(), QString::fromUtf8(bench::kActividadFrecuente)}) {
                const auto s = actividades::sentenciaVentana(realizadas, {hoy.addDays(-30), hoy, filtro});
                Consulta q(Modulo::Bd(), QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.parametros);
                while (q.siguiente()) {
                    const QString paso = q.texto(q.columnas() - 1);
                    std::fprintf(stderr, "%s%s: %s\n", realizadas ? "realizadas" : "pendientes",
                                 filtro.isEmpty() ? "" : " con filtro", qPrintable(paso));
                    const char* indice = realizadas ? "tareas_fecharea" : "tareas_pendientes";
                    if (!paso.contains(QString::fromLatin1(indice)) || paso.contains(QStringLiteral("TEMP B-TREE")))
                        fallo = paso;
                }
            }
    }
    if (!fallo.isEmpty()) {
        std::fprintf(stderr, "the plan left the window of dates: %s\n", qPrintable(fallo));
        estado.SkipWithError("the plan left the window of dates");
    }
}
BENCHMARK(BM_PlanesDeLasVistas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
