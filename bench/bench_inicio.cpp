// Start-up to the main window: the splash drawn, Db.mdb opened and checked,
// the main window shown, on the benchmark farm after a normal close (the
// file as the program let it go) and after a kill (no mark: every page is
// read). After a normal close it is compared with an empty farm's start
// after a normal close; after a kill, with the engine's bare check of the
// same file. The two sides take turns at going first and the same
// statistic, the mean, is taken of both. The splash's two one-second ticks
// are fired at once: the time measured is the program's work, not that
// designed wait.

#include "AppTemporal.h"
#include "GranjaGrande.h"
#include "app/MDIMain.h"
#include "app/Splash.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Separaciones.h"
#include "data/Texto.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace {

struct Tiempos {
    double splash = 0;     // ms until the splash is drawn
    double principal = 0;  // ms until the main window is shown
};

void esperarQueSeVea(QWidget& w) {
    QElapsedTimer espera;
    espera.start();
    while (w.windowHandle() && !w.windowHandle()->isExposed() && espera.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// One start of the program on the current application folder; the run ends
// as "Salir" ends it, without the normal close's mark (the next start sets
// it up as it wants).
Tiempos unInicio(bool cerradoNormalmente) {
    const QString marca = instalacion::rutaEnAplicacion(QString::fromLatin1(arranque::kCierre));
    if (cerradoNormalmente)
        arranque::AnotarCierre();
    else
        QFile::remove(marca);
    Tiempos t;
    QElapsedTimer reloj;
    reloj.start();
    bool visto = false;
    // The first moment anything else runs is when the splash has been drawn.
    QTimer::singleShot(0, [&] {
        if (!visto) t.splash = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
        visto = true;
    });
    Splash* splash = arranque::Iniciar();
    if (!splash) return {-1, -1};
    splash->Timer1_Timer();
    splash->Timer1_Timer();
    MDIMain* principal = MDIMain::actual();
    if (!principal) return {-1, -1};
    esperarQueSeVea(*principal);
    t.principal = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    delete principal;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Modulo::CerrarBase();
    arranque::Terminar();
    return t;
}

// Alternating folders: the start on one, then on the other, the order
// changing each round, so that a busy machine weighs on both alike.
struct Lado {
    QString carpeta;
    double ms[2] = {0, 0};  // by which went first: [0] the farm's start
    int veces[2] = {0, 0};
    void sumar(int turno, double t) {
        ms[turno] += t;
        veces[turno] += 1;
    }
    double media() const { return (ms[0] + ms[1]) / qMax(1, veces[0] + veces[1]); }
    double media(int turno) const { return veces[turno] ? ms[turno] / veces[turno] : 0.0; }
};

// A bare check of the farm's file as the engine runs it by default: its
// own connection, with nothing set but the key (so the engine's default
// page cache, not the program's large one), opened and the key proven
// beforehand, the pragma alone timed.
double msRevisionDesnuda(const QString& carpeta) {
    const QByteArray ruta = QFile::encodeName(QDir(carpeta).filePath(QStringLiteral("Db.mdb")));
    const QByteArray clave = instalacion::claveBase().value_or(QString()).toUtf8();
    sqlite3* db = nullptr;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> cierre(nullptr, sqlite3_close_v2);
    if (sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
    cierre.reset(db);
    if (sqlite3_key(db, clave.constData(), static_cast<int>(clave.size())) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return -1;
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
              sqlite3_step(s) == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
    sqlite3_finalize(s);
    const double ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    return ok ? ms : -1;
}

// Each round: the farm's start next to the compared measure (an empty
// farm's start closed the same way, or the bare check of the farm's file),
// each going first in turn; the ratio of the means, and by which went first.
void BM_InicioDeLaGranja(benchmark::State& estado) {
    const bool cerradoNormalmente = estado.range(0) == 1;
    AppTemporal vacia(false);
    bench::Granja granja;
    // The program opens the farm itself.
    Modulo::CerrarBase();
    estado.SetLabel(cerradoNormalmente ? "tras un cierre normal" : "tras matar el programa");
    Lado granjaGrande{bench::Granja::carpeta()}, otro{vacia.carpeta()};
    double splash = 0;
    int ronda = 0;
    for (auto _ : estado) {
        const int turno = ronda++ % 2;  // 0: the farm's start goes first
        auto medirGranja = [&] {
            instalacion::fijarCarpetaAplicacion(granjaGrande.carpeta);
            const Tiempos t = unInicio(cerradoNormalmente);
            granjaGrande.sumar(turno, t.principal);
            splash += t.splash;
            return t.principal >= 0;
        };
        auto medirOtro = [&] {
            double ms;
            if (cerradoNormalmente) {
                instalacion::fijarCarpetaAplicacion(otro.carpeta);
                ms = unInicio(true).principal;
            } else {
                instalacion::fijarCarpetaAplicacion(granjaGrande.carpeta);
                ms = msRevisionDesnuda(granjaGrande.carpeta);
            }
            otro.sumar(turno, ms);
            return ms >= 0;
        };
        const bool bien = turno == 0 ? medirGranja() && medirOtro() : medirOtro() && medirGranja();
        if (!bien) {
            instalacion::fijarCarpetaAplicacion(granjaGrande.carpeta);
            estado.SkipWithError(cerradoNormalmente ? "el programa no arrancó" : "la revisión falló");
            return;
        }
    }
    instalacion::fijarCarpetaAplicacion(granjaGrande.carpeta);
    const auto razon = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const char* nombre = cerradoNormalmente ? "razon_vacia" : "veces_quick_check";
    estado.counters["ms_splash"] = splash / static_cast<double>(estado.iterations());
    estado.counters["ms_ventana"] = granjaGrande.media();
    estado.counters[cerradoNormalmente ? "ms_ventana_vacia" : "ms_quick_check"] = otro.media();
    estado.counters[nombre] = razon(granjaGrande.media(), otro.media());
    estado.counters[std::string(nombre) + "_granja_antes"] = razon(granjaGrande.media(0), otro.media(0));
    estado.counters[std::string(nombre) + "_otro_antes"] = razon(granjaGrande.media(1), otro.media(1));
}
BENCHMARK(BM_InicioDeLaGranja)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(4);

// ---- A start that separates records sharing a code ----

// The farm's files in a folder of their own, Db.mdb holding pares more
// pairs of animals whose codes the program takes as one ("p7" and, a later
// row, "P7"), each with a task, a service and a young one of its own, as a
// file written under another order lets them in. The first of each pair
// has its rows too.
bool prepararPares(const QString& carpeta, int pares) {
    const QDir granja(bench::Granja::carpeta());
    for (const QString& archivo : granja.entryList(QDir::Files))
        if (!QFile::copy(granja.filePath(archivo), QDir(carpeta).filePath(archivo))) return false;
    QFile::remove(QDir(carpeta).filePath(QString::fromLatin1(arranque::kCierre)));
    auto con = Conexion::abrir(QDir(carpeta).filePath(QStringLiteral("Db.mdb")), instalacion::claveBase());
    // Texts equal but for letter case told apart on this connection.
    const auto porBytesEntreIguales = [](void*, int n1, const void* a, int n2, const void* b) {
        const std::string_view x(static_cast<const char*>(a), static_cast<size_t>(n1)),
            y(static_cast<const char*>(b), static_cast<size_t>(n2));
        const int r = texto::comparar(x, y);
        return r != 0 ? r : x.compare(y);
    };
    if (sqlite3_create_collation(con->handle(), "ES", SQLITE_UTF8, nullptr, porBytesEntreIguales) != SQLITE_OK)
        return false;
    Transaccion t(*con);
    for (const char* letra : {"p", "P"})
        for (int i = 0; i < pares; ++i) {
            const QString codigo = QString::fromLatin1(letra) + QString::number(i);
            con->ejecutar(QStringLiteral("INSERT INTO animales (codigo, sexo, estado, bateria, fila, columna) "
                                         "VALUES (?, 'Hembra', 'Cria', '-1', -1, -1)"),
                          {codigo});
            con->ejecutar(QStringLiteral("INSERT INTO tareas (asignado, tarea, fechatar) VALUES (?, 'vacunar', '2009-01-01')"),
                          {codigo});
            con->ejecutar(QStringLiteral("INSERT INTO HistHembra (codH, codM, apertura) VALUES (?, '11', '2009-01-01')"),
                          {codigo});
            con->ejecutar(QStringLiteral("INSERT INTO animales (codigo, codigomadre, estado) VALUES (?, ?, 'Lactante')"),
                          {QStringLiteral("cria %1%2").arg(i).arg(QLatin1String(letra) == QLatin1String("p") ? 'a' : 'b'),
                           codigo});
        }
    t.confirmar();
    return true;
}

bool reemplazar(const QString& origen, const QString& destino) {
    QFile::remove(destino);
    return QFile::copy(origen, destino);
}

// The same separation as bare statements on a copy of the file: the
// engine's check of every page, then one transaction that renames each
// later record, moves the rows that name it in one statement for each
// column (a table of the renamed codes, compared byte for byte), and
// rebuilds the indexes.
double msSeparacionDesnuda(const QString& ruta, int pares) {
    auto con = Conexion::abrir(ruta, instalacion::claveBase());
    static const char* const kColumnas[][2] = {
        {"animales", "codigomadre"},       {"animales", "codigopadre"},      {"FiClas", "codigo"},
        {"machostroneras", "codigom"},     {"machostroneras", "codigoh"},    {"MachosTronerasHist", "codigom"},
        {"MachosTronerasHist", "codigoh"}, {"HistHembra", "codH"},           {"HistHembra", "codM"},
        {"tareas", "asignado"},            {"pieles", "codigo"},             {"muertes", "codigo"},
        {"ventas", "codigo"},              {"enfermedad", "codigo"},
    };
    QElapsedTimer reloj;
    reloj.start();
    if (con->valor(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) return -1;
    Transaccion t(*con);
    con->ejecutar(QStringLiteral("CREATE TEMP TABLE nuevos (viejo TEXT PRIMARY KEY, nuevo TEXT)"));
    for (int i = 0; i < pares; ++i) {
        const QString codigo = QStringLiteral("P%1").arg(i);
        con->ejecutar(QStringLiteral("INSERT INTO temp.nuevos VALUES (?, ?)"), {codigo, codigo + QStringLiteral("-2")});
        con->ejecutar(QStringLiteral("UPDATE animales SET codigo = ? WHERE rowid = (SELECT max(rowid) FROM animales "
                                     "WHERE codigo = ?)"),
                      {codigo + QStringLiteral("-2"), codigo});
    }
    for (const auto& [tabla, columna] : kColumnas)
        con->ejecutar(QStringLiteral("UPDATE %1 SET %2 = (SELECT nuevo FROM temp.nuevos WHERE viejo = %1.%2 COLLATE "
                                     "BINARY) WHERE %2 COLLATE BINARY IN (SELECT viejo FROM temp.nuevos)")
                          .arg(QLatin1String(tabla), QLatin1String(columna)));
    con->ejecutar(QStringLiteral("REINDEX"));
    t.confirmar();
    return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
}

// The start after a kill on the farm with the pairs, to the main window
// (the notice with the list answered at once), next to the bare statements
// of the same separation on the same file; the ratio of their means. Both
// work on a fresh copy of the prepared file each round.
void BM_InicioQueSeparaPares(benchmark::State& estado) {
    const int pares = static_cast<int>(estado.range(0));
    bench::Granja granja;
    Modulo::CerrarBase();
    QTemporaryDir carpeta, preparada;
    const QString db = QDir(carpeta.path()).filePath(QStringLiteral("Db.mdb"));
    const QString molde = QDir(preparada.path()).filePath(QStringLiteral("Db.mdb"));
    if (!prepararPares(carpeta.path(), pares) || !reemplazar(db, molde)) {
        estado.SkipWithError("no se pudo preparar la granja con pares");
        return;
    }
    const QString bare = QDir(preparada.path()).filePath(QStringLiteral("desnuda.mdb"));
    double msInicio = 0, msDesnuda = 0;
    // The start first in one round, the bare statements first in the next:
    // neither always meets the disk's cache warmed by the other.
    bool inicioPrimero = true;
    for (auto _ : estado) {
        estado.PauseTiming();
        const bool copias = reemplazar(molde, db) && reemplazar(molde, bare);
        QFile::remove(QDir(carpeta.path()).filePath(QString::fromLatin1(separaciones::kArchivo)));
        instalacion::fijarCarpetaAplicacion(carpeta.path());
        estado.ResumeTiming();
        double inicio = -1, desnuda = -1;
        bool dichos = false;
        const auto arrancar = [&] {
            mensajes::MensajesGuionados aceptar;
            inicio = copias ? unInicio(false).principal : -1;
            dichos = aceptar.mostrados().size() == 1 &&
                     aceptar.ultimo().texto.count(QStringLiteral("COMPARTIA")) == pares;
        };
        const auto desnudar = [&] { desnuda = msSeparacionDesnuda(bare, pares); };
        if (inicioPrimero) {
            arrancar();
            desnudar();
        } else {
            desnudar();
            arrancar();
        }
        inicioPrimero = !inicioPrimero;
        if (inicio < 0 || !dichos) {
            estado.SkipWithError("el programa no arrancó, o no dijo cada par");
            break;
        }
        if (desnuda < 0) {
            estado.SkipWithError("la separación desnuda falló");
            break;
        }
        msInicio += inicio;
        msDesnuda += desnuda;
    }
    instalacion::fijarCarpetaAplicacion(bench::Granja::carpeta());
    const double veces = static_cast<double>(estado.iterations());
    estado.counters["ms_ventana"] = msInicio / veces;
    estado.counters["ms_desnuda"] = msDesnuda / veces;
    estado.counters["razon"] = msDesnuda > 0 ? msInicio / msDesnuda : 0.0;
}
BENCHMARK(BM_InicioQueSeparaPares)->Arg(1000)->ArgName("pares")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
