// The genetics screen on the farm of 100,000 animals: opening it as the
// animal list does (the pedigree, the marks' rows and the service list with
// the births matched to each service, the window shown with its lists laid
// out and painted) for the busiest tronera male and for the female served
// most often, next to the same statements walked bare; the counter
// "veces_SQL" is how many times slower the screen is than those statements
// alone.

#include "GranjaGrande.h"
#include "Listas.h"
#include "breeding/Genetica.h"
#include "breeding/MGene.h"
#include "common/Modulo.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void recorrer(const QString& sql, const Parametros& p) {
    Consulta c(Modulo::Bd(), sql, p);
    const int columnas = c.columnas();
    while (c.siguiente())
        for (int i = 0; i < columnas; ++i) benchmark::DoNotOptimize(c.texto(i));
}

// The statements the screen runs: the animal's row, the seven rows of its
// pedigree, its services and the births of each.
void sentenciasDesnudas(const QString& codigo, bool macho) {
    recorrer(QStringLiteral("SELECT codigo, sexo, codigopadre, codigomadre, fnac, calidad, observaciones FROM animales "
                            "WHERE codigo = ?"),
             {codigo});
    for (const QString& c : genetica::pedigree(codigo))
        if (!c.isEmpty()) recorrer(QStringLiteral("SELECT codigopadre, codigomadre FROM animales WHERE codigo = ?"), {c});
    Consulta s(Modulo::Bd(),
               QStringLiteral("SELECT codigom, codigoh, f_apertura, f_clausura FROM MachosTronerasHist WHERE %1 = ? "
                              "ORDER BY id")
                   .arg(macho ? QStringLiteral("codigom") : QStringLiteral("codigoh")),
               {codigo});
    while (s.siguiente()) {
        const QDate a = QDate::fromString(s.texto(2), Qt::ISODate), c = QDate::fromString(s.texto(3), Qt::ISODate);
        recorrer(QStringLiteral("SELECT codigo, fnac FROM animales WHERE codigomadre = ? AND codigopadre = ? AND fnac >= ? "
                                "AND fnac < ? ORDER BY fnac, codigo"),
                 {s.texto(1), s.texto(0), a.addDays(111).toString(Qt::ISODate), c.addDays(112).toString(Qt::ISODate)});
    }
}

void abrirGenetica(benchmark::State& estado, const QString& codigo, bool macho) {
    bench::Granja granja;
    bench::ContraSql comparacion(estado);
    for (auto _ : estado) {
        Modulo::CodigoActual = codigo;
        std::unique_ptr<MGene> pantalla;
        comparacion.ronda(
            [&] {
                pantalla = std::make_unique<MGene>();
                pantalla->show();
                bench::procesar();
            },
            [&] { sentenciasDesnudas(codigo, macho); });
        estado.PauseTiming();
        pantalla.reset();
        bench::procesar();
        estado.ResumeTiming();
    }
    comparacion.informar();
}

void BM_GeneticaDelMachoMasOcupado(benchmark::State& estado) { abrirGenetica(estado, QString::fromLatin1(bench::kMachoOcupado), true); }
BENCHMARK(BM_GeneticaDelMachoMasOcupado)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GeneticaDeLaHembraMasServida(benchmark::State& estado) { abrirGenetica(estado, bench::hembraServida(), false); }
BENCHMARK(BM_GeneticaDeLaHembraMasServida)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
