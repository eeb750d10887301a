// The connection's settings on the benchmark farm, each measured against the
// engine's default: the page cache (64 MB against 2 MB) on the list's load,
// and the lock around every call of the engine (none against one a call) on
// a read of every animal.

#include "GranjaGrande.h"
#include "animals/ListaAnimales.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

double msDeCarga() {
    double ms = 0;
    for (const QString& s : listaAnimales::sentenciasDeCarga()) ms += bench::msDeSql(s);
    return ms;
}

// The list's load run twice on the open farm with a cache of this size; the
// second run's time (what a list opened again costs).
double cargaConCache(int kib) {
    Modulo::Bd().ejecutar(QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
    msDeCarga();
    return msDeCarga();
}

void BM_CacheDePaginas(benchmark::State& estado) {
    bench::Granja granja;
    double chica = 0, grande = 0;
    for (auto _ : estado) {
        chica += cargaConCache(2000);
        grande += cargaConCache(65536);
    }
    const double n = static_cast<double>(estado.iterations());
    estado.counters["ms_2MB"] = chica / n;
    estado.counters["ms_64MB"] = grande / n;
    estado.counters["razon"] = grande / chica;
}
BENCHMARK(BM_CacheDePaginas)->Unit(benchmark::kMillisecond)->Iterations(3);

// A connection of its own on the farm file, with or without the engine's
// lock on every call.
sqlite3* abrir(bool conCerrojo) {
    sqlite3* db = nullptr;
    const QByteArray ruta = Modulo::Bd().ruta().toUtf8();
    sqlite3_open_v2(ruta.constData(), &db,
                    SQLITE_OPEN_READONLY | (conCerrojo ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX), nullptr);
    const QByteArray clave = instalacion::claveBase().value_or(QString()).toUtf8();
    sqlite3_key(db, clave.constData(), static_cast<int>(clave.size()));
    sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    return db;
}

// Every animal read, column by column, as the list reads them.
double leerTodo(sqlite3* db) {
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, estado "
                       "FROM animales",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < 9; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_type(s, c));
            benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(s, c));
        }
    sqlite3_finalize(s);
    return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
}

void BM_CerrojoPorLlamada(benchmark::State& estado) {
    bench::Granja granja;
    sqlite3* con = abrir(true);
    sqlite3* sin = abrir(false);
    leerTodo(con);
    leerTodo(sin);
    double msCon = 0, msSin = 0;
    for (auto _ : estado) {
        msCon += leerTodo(con);
        msSin += leerTodo(sin);
    }
    sqlite3_close_v2(con);
    sqlite3_close_v2(sin);
    const double n = static_cast<double>(estado.iterations());
    estado.counters["ms_con_cerrojo"] = msCon / n;
    estado.counters["ms_sin_cerrojo"] = msSin / n;
    estado.counters["razon"] = msSin / msCon;
}
BENCHMARK(BM_CerrojoPorLlamada)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
