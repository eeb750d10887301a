// The queries screen on a farm of 100,000 animals, as the user runs each of
// its lists: the offspring and the siblings of one animal, each
// births-per-parent class of each sex, the births book of a year, each
// top-breeders statistic and a general search over a year. Each is timed
// from the click (or Enter) to the list filled, laid out and painted, next to
// the statements the screen runs, stepped bare with the engine's own calls
// (every value read as text); the counter "veces_SQL" is how many times
// slower the screen is than those statements alone.

#include "GranjaGrande.h"
#include "Listas.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "queries/COGral.h"
#include "queries/COMain.h"
#include "queries/Consultas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using consultas::Sentencia;

void recorrer(const Sentencia& s) { bench::msDeSql(s.sql, s.parametros); }

// The screen open and painted, in the mode of the list measured.
struct Pantalla {
    explicit Pantalla(const QString& modo) {
        consultas.resize(1280, 900);
        consultas.show();
        consultas.seleccionarModo(modo);
        bench::procesar();
    }
    bench::Granja granja;
    COMain consultas;
};

// Each round: the user's action and the painting of its list, next to the
// bare statements; the list's rows and the ratio.
void contraSql(benchmark::State& estado, const ListaIconos& lista,
               const std::function<void()>& accion, const std::function<void()>& desnudo) {
    bench::ContraSql comparacion(estado);
    const auto trabajo = [&] {
        accion();
        bench::procesar();
    };
    if (!comparacion.mismasSentencias(trabajo, desnudo)) return;
    for (auto _ : estado) comparacion.ronda(trabajo, desnudo);
    estado.counters["filas"] = lista.modelo()->cantidad();
    comparacion.informar();
}

// An animal of the early years: many offspring, and siblings by both parents.
const QString kAnimal = QStringLiteral("120");
const QString kHermano = QStringLiteral("5000");

void BM_HijosDeUnAnimal(benchmark::State& estado) {
    Pantalla p(consultas::kVerHijos);
    p.consultas.CodigoH->setText(kAnimal);
    contraSql(
        estado, *p.consultas.Lista, [&] { p.consultas.Command2->click(); },
        [] { recorrer(*consultas::sentenciaHijos(kAnimal)); });
}
BENCHMARK(BM_HijosDeUnAnimal)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_HermanosDeUnAnimal(benchmark::State& estado) {
    Pantalla p(consultas::kVerHermanos);
    p.consultas.Codigo->setText(kHermano);
    contraSql(
        estado, *p.consultas.Lista, [&] { p.consultas.Command1->click(); },
        [] {
            const auto grupos = consultas::gruposHermanos(kHermano);
            for (const auto& g : *grupos) recorrer(g.sentencia);
        });
}
BENCHMARK(BM_HermanosDeUnAnimal)->Unit(benchmark::kMillisecond)->Iterations(50);

// Argument 0: the sex (1 males); argument 1: the class, picked in its
// drop-down ("Sin Nacimientos" is class 0 and the last item).
void BM_NacimientosPorPadre(benchmark::State& estado) {
    const bool machos = estado.range(0) != 0;
    const int clase = static_cast<int>(estado.range(1));
    Pantalla p(machos ? consultas::kNacMachos : consultas::kNacHembras);
    QComboBox* lista = machos ? p.consultas.CMachos : p.consultas.CHembras;
    const int item = clase == 0 ? 3 : clase - 1;
    lista->setCurrentIndex(item);
    contraSql(
        estado, *p.consultas.Lista, [&] { Q_EMIT lista->activated(item); },
        [&] { recorrer(consultas::sentenciaNacimientos(machos, clase)); });
}
BENCHMARK(BM_NacimientosPorPadre)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->ArgNames({"machos", "clase"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_LibroDeUnAnio(benchmark::State& estado) {
    const QString anio = QStringLiteral("2005");
    Pantalla p(consultas::kLibroNacimientos);
    p.consultas.Anio->setText(anio);
    contraSql(
        estado, *p.consultas.ListNac,
        [&] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(p.consultas.Anio, &enter);
        },
        [&] { recorrer(consultas::sentenciaLibro(anio)); });
}
BENCHMARK(BM_LibroDeUnAnio)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument: the sex (1 males).
void BM_MayoresCriadores(benchmark::State& estado) {
    const bool machos = estado.range(0) != 0;
    Pantalla p(consultas::kVerHijos);
    p.consultas.Estadisticas->trigger();
    p.consultas.TipoEst->setCurrentText(machos ? consultas::kEstMachos : consultas::kEstHembras);
    bench::procesar();
    contraSql(
        estado, *p.consultas.Lista, [&] { p.consultas.Command3->click(); },
        [&] { recorrer(consultas::sentenciaMayoresCriadores(machos)); });
}
BENCHMARK(BM_MayoresCriadores)->Arg(0)->Arg(1)->ArgName("machos")->Unit(benchmark::kMillisecond)->Iterations(5);

// The general search's dialog on one year of births, its other filters as
// it opens; its search button fills the screen's list. Argument 1: each
// search the first of its dialog on a connection opened afresh (its pages
// read from the file again, as the user's first search reads them), and the
// bare statement likewise; 0: the same dialog searching again and again.
void BM_BusquedaDeUnAnio(benchmark::State& estado) {
    const bool primera = estado.range(0) != 0;
    Pantalla p(consultas::kBusquedaGeneral);
    std::unique_ptr<COGral> busqueda;
    const auto abrirDialogo = [&] {
        busqueda = std::make_unique<COGral>(p.consultas);
        busqueda->Dt1->setDate(QDate(2005, 1, 1));
        busqueda->Dt2->setDate(QDate(2005, 12, 31));
        busqueda->show();
        bench::procesar();
    };
    abrirDialogo();
    const consultas::Filtros f = busqueda->filtros();
    const auto reabrir = [&] {
        Modulo::CerrarBase();
        Modulo::AbrirBase(QStringLiteral("db"));
    };
    bench::ContraSql comparacion(estado);
    // A dialog opened anew (its opening reads the register), then the
    // connection: the search finds no page of its own in the cache.
    const std::function<void()> antes = [&] {
        abrirDialogo();
        reabrir();
    };
    const auto buscar = [&] {
        busqueda->Command1->click();
        bench::procesar();
    };
    const auto desnuda = [&] { recorrer(consultas::sentenciaBusqueda(f)); };
    const std::function<void()> preparar = primera ? antes : std::function<void()>();
    if (!comparacion.mismasSentencias(buscar, desnuda, preparar)) return;
    for (auto _ : estado) comparacion.ronda(buscar, desnuda, preparar);
    estado.counters["filas"] = p.consultas.Lista->modelo()->cantidad();
    comparacion.informar();
}
BENCHMARK(BM_BusquedaDeUnAnio)->Arg(1)->Arg(0)->ArgName("primera")->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
