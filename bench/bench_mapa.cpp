// Drawing one full battery (6 rows of 50 cages, every cage taken, nursing
// young, tronera males and a few hundred assignments) on a farm of 100,000
// animals: the map's button to the cages painted, next to the drawing's
// statements run bare.
#include "AppTemporal.h"
#include "GranjaGrande.h"
#include "Listas.h"

#include "animals/Asignaciones.h"
#include "batteries/BMain.h"
#include "common/Modulo.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Fills the farm in one Transaccion, confirmed only after the last insert. It makes 40 batteries,
// B0 to B39, of 6 rows by 50 columns. Each row gets 3 males at column 0, a female in each of
// columns 1 to 50, and a nursing young in every fourth cage. That is 65 animals a row and 15,600
// across the batteries; the rest up to 100,000 sit outside any battery.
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
            // Males take column 0, which the drawing's query reads as the male side through its
            // CASE on a.columna = 0.
            for (int m = 0; m < 3; ++m)
                bd.ejecutar(alta, {QStringLiteral("M%1").arg(n++), QStringLiteral("Macho"), QString(), bateria, f, 0,
                                   QStringLiteral("Cria")});
            for (int c = 1; c <= 50; ++c) {
                const QString hembra = QStringLiteral("H%1").arg(n++);
                bd.ejecutar(alta, {hembra, QStringLiteral("Hembra"), QString(), bateria, f, c, QStringLiteral("Cria")});
                // c % 4 == 0 picks columns 4, 8, …, 48, so 12 young a row; each shares its
                // mother's cage and carries her code in codigomadre, which the drawing's EXISTS
                // looks up.
                if (c % 4 == 0)
                    bd.ejecutar(alta, {QStringLiteral("L%1").arg(n++), QStringLiteral("Hembra"), hembra, bateria, f,
                                       c, QStringLiteral("Lactante")});
                // Assignments are made only for B0, the battery drawn: one per female cage, 300 in
                // all, with the row number in f and the cage number in columna.
                if (b == 0)
                    bd.ejecutar(QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, c, reservado, "
                                               "codigoh, f_apertura, f_clausura, observaciones, color, columna) "
                                               "VALUES ('2009-01-01', ?, 'B0', ?, 0, 0, ?, '1900-01-01', "
                                               "'1900-01-01', '', '255', ?)"),
                                {QStringLiteral("M%1").arg(f), QString::number(f), hembra, QString::number(c)});
            }
        }
    // Filler animals with battery '-1' and row and column -1 fall outside every battery and every
    // range the drawing reads, so they only make the tables large.
    while (n < 100000)
        bd.ejecutar(alta, {QStringLiteral("S%1").arg(n++), QStringLiteral("Indefinido"), QString(), QStringLiteral("-1"),
                           -1, -1, QStringLiteral("Gazapo")});
    t.confirmar();
}

// The statements of a drawing, every row read: the battery's size, then its
// animals with the colours of their assignments.
void leerDesnudo(const QString& bateria) {
    bench::msDeSql(QStringLiteral("SELECT nombre, filas, columnas FROM baterias WHERE nombre = ?"), {bateria});
    using asignaciones::Papel;
    using asignaciones::subconsultaColor;
    // The unary plus on l.estado keeps SQLite from using an index on that column inside the
    // EXISTS. The young themselves are left out of the rows, and the bound 50 is B0's column
    // count.
    bench::msDeSql(
        QStringLiteral("SELECT a.codigo, a.sexo, a.fila, a.columna, EXISTS (SELECT 1 FROM animales l "
                       "WHERE l.codigomadre = a.codigo AND +l.estado = 'Lactante'), ") +
            subconsultaColor(Papel::Hembra, QStringLiteral("a.codigo")) + QStringLiteral(", CASE WHEN a.columna = 0 THEN ") +
            subconsultaColor(Papel::Macho, QStringLiteral("a.codigo")) +
            QStringLiteral(" END FROM animales a WHERE a.bateria = ? AND a.estado IS NOT 'Lactante' "
                           "AND a.fila BETWEEN 1 AND 6 AND a.columna BETWEEN 0 AND ? ORDER BY a.codigo"),
        {bateria, 50});
}

void DibujarBateriaLlena(benchmark::State& estado) {
    AppTemporal granja;
    llenar();
    BMain mapa;
    mapa.resize(900, 700);
    mapa.show();
    mapa.fijarBateria(QStringLiteral("B0"));
    mapa.Command5_Click();  // the first drawing makes the cells
    bench::procesar();
    bench::ContraSql comparacion(estado);
    // Each timed drawing also runs the posted deletions and pending events, so replacing the
    // previous drawing's widgets is counted inside the round.
    const auto dibujar = [&] {
        mapa.Command5_Click();
        // The male buttons of the drawing before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bench::procesar();
    };
    const auto desnudo = [] { leerDesnudo(QStringLiteral("B0")); };
    // When the two runs are not found to issue the same statements, the benchmark returns before
    // any timed round.
    if (!comparacion.mismasSentencias(dibujar, desnudo)) return;
    for (auto _ : estado) comparacion.ronda(dibujar, desnudo);
    comparacion.informar();
}
BENCHMARK(DibujarBateriaLlena)->Unit(benchmark::kMillisecond)->Iterations(20);

// The reading behind a drawing, next to its statements run bare.
void LeerBateriaLlena(benchmark::State& estado) {
    AppTemporal granja;
    llenar();
    bench::ContraSql comparacion(estado);
    const auto leer = [] { benchmark::DoNotOptimize(mapa::leer(QStringLiteral("B0"))); };
    const auto desnudo = [] { leerDesnudo(QStringLiteral("B0")); };
    if (!comparacion.mismasSentencias(leer, desnudo)) return;
    for (auto _ : estado) comparacion.ronda(leer, desnudo);
    comparacion.informar();
}
BENCHMARK(LeerBateriaLlena)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
