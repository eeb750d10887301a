// The cash book on ten years of 200,000 movements: the search button of the
// screen on one year and on the whole history, timed to the list filled
// with its totals and balance, laid out and painted, next to the search's
// statement stepped bare with the engine's own calls (every value read as
// text);
// the counter "veces_SQL" is how many times slower the screen is than that
// statement alone.

#include "GranjaGrande.h"
#include "Listas.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "data/Valores.h"
#include "economy/CajaMain.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

void buscarEnPantalla(benchmark::State& estado, const QDate& desde, const QDate& hasta) {
    bench::Granja granja;
    CajaMain libro;
    libro.resize(1280, 900);
    libro.show();
    libro.Dt1->setDate(desde);
    libro.Dt2->setDate(hasta);
    bench::procesar();
    auto* buscar = libro.findChild<QPushButton*>(QStringLiteral("Command1"));
    if (!buscar) {
        estado.SkipWithError("the screen has no search button");
        return;
    }
    // The screen's statement with the filters as it opens: any kind of
    // movement, no word.
    const QString sql = QStringLiteral(
        "SELECT id, fecha, detalles, ingresos, egresos, movimiento FROM caja "
        "WHERE fecha BETWEEN ? AND ? AND movimiento LIKE ? AND detalles LIKE ? ORDER BY fecha, id");
    const Parametros parametros{valores::iso(desde), valores::iso(hasta), QStringLiteral("*"), QStringLiteral("**")};
    bench::plan("caja", sql, parametros);
    bench::ContraSql comparacion(estado);
    const auto pulsar = [&] {
        buscar->click();
        bench::procesar();
    };
    const auto desnuda = [&] { bench::msDeSql(sql, parametros); };
    if (!comparacion.mismasSentencias(pulsar, desnuda)) return;
    for (auto _ : estado) comparacion.ronda(pulsar, desnuda);
    estado.counters["filas"] = libro.Lista->modelo()->cantidad();
    comparacion.informar();
}

void BM_CajaBuscarUnAnio(benchmark::State& estado) { buscarEnPantalla(estado, QDate(2005, 1, 1), QDate(2005, 12, 31)); }
BENCHMARK(BM_CajaBuscarUnAnio)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CajaBuscarTodaLaHistoria(benchmark::State& estado) { buscarEnPantalla(estado, bench::kInicio, bench::kFin); }
BENCHMARK(BM_CajaBuscarTodaLaHistoria)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
