// The tasks of one animal and the battery-wide listing on the farm of
// 1,000,000 tasks: opening the tasks of one animal, and "Buscar" over a full
// battery (6 rows of 50 cages with their tronera males and nursing young,
// each animal with done and pending tasks); each must take under 200 ms.
// Each next to the statements it ran (traced at a first run) stepped bare.

#include "GranjaGrande.h"
#include "Listas.h"
#include "animals/AActi.h"
#include "batteries/BActi.h"
#include "animals/Anew.h"
#include "batteries/BMain.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using bench::Granja;

constexpr qint64 kLimiteMs = 200;
const QString kLlena = QStringLiteral("BLLENA");

// A full battery on the large farm, each animal with two vaccinations done
// and one pending; taken away again at the end, so that the other measures
// see the farm as generated.
struct BateriaLlena {
    BateriaLlena() {
        Conexion& bd = Modulo::Bd();
        Transaccion t(bd);
        bd.ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, 6, 50)"), {kLlena});
        const QString alta = QStringLiteral(
            "INSERT INTO animales (codigo, sexo, codigomadre, fnac, bateria, fila, columna, estado, categoria, umov) "
            "VALUES (?, ?, ?, '2024-01-01', ?, ?, ?, ?, 1, '2024-01-01')");
        const QString tarea = QStringLiteral(
            "INSERT INTO tareas (realizada, fechatar, fecharea, asignado, tarea) VALUES (?, ?, ?, ?, ?)");
        const QString vacunar = QString::fromUtf8(bench::kActividadFrecuente);
        int n = 0;
        auto conTareas = [&](const QString& codigo) {
            bd.ejecutar(tarea, {1, QStringLiteral("2024-02-01"), QStringLiteral("2024-02-01"), codigo, vacunar});
            bd.ejecutar(tarea, {1, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-02"), codigo, vacunar});
            if (n % 3 == 0) bd.ejecutar(tarea, {0, QStringLiteral("2024-04-01"), QVariant(), codigo, vacunar});
        };
        for (int f = 1; f <= 6; ++f) {
            for (int m = 0; m < 3; ++m) {
                const QString macho = QStringLiteral("LLM%1").arg(n++);
                bd.ejecutar(alta, {macho, QStringLiteral("Macho"), QString(), kLlena, f, 0, QStringLiteral("Cria")});
                conTareas(macho);
            }
            for (int c = 1; c <= 50; ++c) {
                const QString hembra = QStringLiteral("LLH%1").arg(n++);
                bd.ejecutar(alta, {hembra, QStringLiteral("Hembra"), QString(), kLlena, f, c, QStringLiteral("Cria")});
                conTareas(hembra);
                for (int l = 0; l < 2; ++l) {
                    const QString cria = QStringLiteral("LLL%1").arg(n++);
                    bd.ejecutar(alta, {cria, QStringLiteral("Indefinido"), hembra, kLlena, f, c,
                                       QStringLiteral("Lactante")});
                    conTareas(cria);
                }
            }
        }
        t.confirmar();
    }
    ~BateriaLlena() {
        Conexion& bd = Modulo::Bd();
        Transaccion t(bd);
        bd.ejecutar(QStringLiteral("DELETE FROM tareas WHERE asignado IN (SELECT codigo FROM animales WHERE bateria = ?)"),
                    {kLlena});
        bd.ejecutar(QStringLiteral("DELETE FROM animales WHERE bateria = ?"), {kLlena});
        bd.ejecutar(QStringLiteral("DELETE FROM baterias WHERE nombre = ?"), {kLlena});
        t.confirmar();
    }
};

void informar(benchmark::State& estado, qint64 peor, int filas) {
    estado.counters["filas"] = filas;
    estado.counters["peor_ms"] = static_cast<double>(peor);
    if (peor >= kLimiteMs) estado.SkipWithError("a measure took 200 ms or more");
}

// The record of an animal with its share of the million tasks, and its
// tasks screen opened over it, lists and catalogue part filled.
void BM_TareasDeUnAnimal(benchmark::State& estado) {
    Granja granja;
    Modulo::ModoAnew = 0;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    Modulo::CodigoActual = QStringLiteral("1");
    Anew registro;
    qint64 peor = 0;
    int filas = 0;
    std::unique_ptr<AActi> p;
    bench::contraSusSentencias(
        estado,
        [&] {
            QElapsedTimer reloj;
            reloj.start();
            p = std::make_unique<AActi>(registro);
            p->show();
            bench::procesar();
            peor = std::max(peor, reloj.elapsed());
        },
        [&] {
            filas = p->Lista->modelo()->cantidad() + p->ListaRealizadas->modelo()->cantidad();
            p.reset();
            bench::procesar();
        });
    informar(estado, peor, filas);
}
BENCHMARK(BM_TareasDeUnAnimal)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Buscar" with the nursing young included: every animal of the battery
// with its proposed date or its pending marker.
void BM_BuscarEnUnaBateriaLlena(benchmark::State& estado) {
    Granja granja;
    BateriaLlena llena;
    BMain mapa;
    mapa.fijarBateria(kLlena);
    BActi p(mapa);
    p.show();
    p.Check1->setChecked(true);
    p.Tareas->setCurrentIndex(p.Tareas->findText(QString::fromUtf8(bench::kActividadFrecuente)));
    qint64 peor = 0;
    bench::contraSusSentencias(estado, [&] {
        QElapsedTimer reloj;
        reloj.start();
        p.Command3_Click();
        bench::procesar();
        peor = std::max(peor, reloj.elapsed());
    });
    informar(estado, peor, p.Lista->modelo()->cantidad());
}
BENCHMARK(BM_BuscarEnUnaBateriaLlena)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
