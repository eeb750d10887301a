// Drawing one full battery (6 rows of 50 cages, every cage taken, nursing
// young, tronera males and a few hundred assignments) on a farm of 100,000
// animals.
#include "AppTemporal.h"

#include "batteries/BMain.h"
#include "common/Modulo.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void llenar() {
    Conexion& bd = Modulo::Bd();
    Transaccion t(bd);
    for (int b = 0; b < 40; ++b)
        bd.ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, 6, 50)"),
                    {QStringLiteral("B%1").arg(b)});
    const QString alta = QStringLiteral(
        "INSERT INTO animales (codigo, sexo, codigomadre, fnac, bateria, fila, columna, estado, categoria, umov) "
        "VALUES (?, ?, ?, '2009-01-01', ?, ?, ?, ?, 1, '2009-01-01')");
    int n = 0;
    for (int b = 0; b < 40; ++b)
        for (int f = 1; f <= 6; ++f) {
            const QString bateria = QStringLiteral("B%1").arg(b);
            for (int m = 0; m < 3; ++m)
                bd.ejecutar(alta, {QStringLiteral("M%1").arg(n++), QStringLiteral("Macho"), QString(), bateria, f, 0,
                                   QStringLiteral("Cria")});
            for (int c = 1; c <= 50; ++c) {
                const QString hembra = QStringLiteral("H%1").arg(n++);
                bd.ejecutar(alta, {hembra, QStringLiteral("Hembra"), QString(), bateria, f, c, QStringLiteral("Cria")});
                if (c % 4 == 0)
                    bd.ejecutar(alta, {QStringLiteral("L%1").arg(n++), QStringLiteral("Hembra"), hembra, bateria, f,
                                       c, QStringLiteral("Lactante")});
                if (b == 0)
                    bd.ejecutar(QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, c, reservado, "
                                               "codigoh, f_apertura, f_clausura, observaciones, color, columna) "
                                               "VALUES ('2009-01-01', ?, 'B0', ?, 0, 0, ?, '1900-01-01', "
                                               "'1900-01-01', '', '255', ?)"),
                                {QStringLiteral("M%1").arg(f), QString::number(f), hembra, QString::number(c)});
            }
        }
    while (n < 100000)
        bd.ejecutar(alta, {QStringLiteral("S%1").arg(n++), QStringLiteral("Indefinido"), QString(), QStringLiteral("-1"),
                           -1, -1, QStringLiteral("Gazapo")});
    t.confirmar();
}

void DibujarBateriaLlena(benchmark::State& estado) {
    AppTemporal granja;
    llenar();
    BMain mapa;
    mapa.resize(900, 700);
    mapa.show();
    mapa.fijarBateria(QStringLiteral("B0"));
    mapa.Command5_Click();  // the first drawing makes the cells
    for (auto _ : estado) {
        mapa.Command5_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the male buttons of the drawing before
    }
}
BENCHMARK(DibujarBateriaLlena)->Unit(benchmark::kMillisecond);

// The one query behind a drawing.
void LeerBateriaLlena(benchmark::State& estado) {
    AppTemporal granja;
    llenar();
    for (auto _ : estado) benchmark::DoNotOptimize(mapa::leer(QStringLiteral("B0")));
}
BENCHMARK(LeerBateriaLlena)->Unit(benchmark::kMillisecond);

}  // namespace
