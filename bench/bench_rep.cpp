// The check of Rep.mdb that every print-out runs before it stages its rows,
// on a report database holding ten staged rows an animal of the farm's size
// (a million at the default size), next to the engine's bare quick check of
// the same file on a connection opened beforehand.

#include "AppTemporal.h"
#include "GranjaGrande.h"
#include "common/Cabana.h"
#include "common/Modulo.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// One INSERT … SELECT over a recursive count from 1 to filas stages every row. For x = 1000 that
// gives codigo '001000', madre 'M00003' (1000 % 997), padre 'P00002' (1000 % 499), b 'Bateria 0',
// f 4 and c 0.
void llenarRep(const QString& ruta, int filas) {
    auto rep = Conexion::abrir(ruta, std::nullopt);
    rep->ejecutar(QStringLiteral(
        "INSERT INTO paramanimales (codigo, sexo, madre, padre, nacimiento, b, f, c, estado, calidad) "
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
        "SELECT printf('%06d', x), 'Hembra', printf('M%05d', x % 997), printf('P%05d', x % 499), '12/03/2008', "
        "'Bateria ' || (x % 40), x % 12, x % 20, 'Activo', 'Buena' FROM n"),
        {filas});
}

double ms(const QElapsedTimer& reloj) { return static_cast<double>(reloj.nsecsElapsed()) / 1e6; }

// An empty warning from prepararBaseDeReportes counts as success; any other text returns -1.
double msCheckDelPrograma() {
    QElapsedTimer reloj;
    reloj.start();
    const QString aviso = cabana::prepararBaseDeReportes();
    return aviso.isEmpty() ? ms(reloj) : -1;
}

double msQuickCheckDesnudo(const QString& ruta) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW &&
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    const double t = ms(reloj);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok ? t : -1;
}

void BM_RevisionDeRepAntesDeImprimir(benchmark::State& estado) {
    AppTemporal app(false);
    const QString rep = app.ruta(QStringLiteral("Rep.mdb"));
    llenarRep(rep, 10 * bench::animales());
    double programa[2] = {0, 0}, desnudo[2] = {0, 0};
    int ronda = 0;
    for (auto _ : estado) {
        const int turno = ronda++ % 2;  // 0: the program's check goes first
        double a = 0, b = 0;
        if (turno == 0) {
            a = msCheckDelPrograma();
            b = msQuickCheckDesnudo(rep);
        } else {
            b = msQuickCheckDesnudo(rep);
            a = msCheckDelPrograma();
        }
        // Any -1 ends the benchmark before the counters are written.
        if (a < 0 || b < 0) {
            estado.SkipWithError("la revisión de Rep.mdb falló");
            return;
        }
        // Sums are kept per turn so the effect of order can be shown; with 4 iterations each turn
        // holds two rounds.
        programa[turno] += a;
        desnudo[turno] += b;
    }
    const double n = static_cast<double>(estado.iterations());
    // razon yields 0 when the denominator is 0, instead of dividing by it.
    const auto razon = [](double x, double y) { return y > 0 ? x / y : 0.0; };
    estado.counters["filas"] = 10.0 * bench::animales();
    estado.counters["ms_revision"] = (programa[0] + programa[1]) / n;
    estado.counters["ms_quick_check"] = (desnudo[0] + desnudo[1]) / n;
    // The veces_ counters tell how many times the program's check costs the bare quick_check,
    // overall and for each order.
    estado.counters["veces_quick_check"] = razon(programa[0] + programa[1], desnudo[0] + desnudo[1]);
    estado.counters["veces_programa_antes"] = razon(programa[0], desnudo[0]);
    estado.counters["veces_desnudo_antes"] = razon(programa[1], desnudo[1]);
}
BENCHMARK(BM_RevisionDeRepAntesDeImprimir)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
