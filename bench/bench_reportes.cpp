// A long list print-out (the general search's layout, ten columns) written to
// PDF, next to the same rows painted as a plain table with QPainter: the
// limit any report renderer works against. Rows: 5,000 and 30,000.

#include "AppTemporal.h"
#include "GranjaGrande.h"
#include "Memoria.h"
#include "data/Conexion.h"
#include "reports/Impresion.h"
#include "reports/Layout.h"
#include "reports/Paginas.h"
#include "reports/Renderizador.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::vector<Parametros> filasDeLista(int n) {
    std::vector<Parametros> filas;
    filas.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i)
        filas.push_back({QStringLiteral("H%1L%2").arg(i).arg(i % 7), i % 2 ? QStringLiteral("Hembra") : QStringLiteral("Macho"),
                         QString::number(i / 3), QString::number(i / 5), QStringLiteral("12/03/2019"),
                         QStringLiteral("B%1").arg(i % 40), QString::number(1 + i % 6), QString::number(1 + i % 50),
                         QStringLiteral("Cria"), QStringLiteral("No Definido")});
    return filas;
}

struct Listado {
    explicit Listado(int n) {
        app = std::make_unique<AppTemporal>(false);
        rep = Conexion::abrir(app->ruta(QStringLiteral("Rep.mdb")), std::nullopt);
        filas = filasDeLista(n);
        reportes::agregarFilas(*rep, QStringLiteral("paramanimales"), filas);
        layout = reportes::leerArchivoLayout(app->ruta(QStringLiteral("ListadoGeneral.rpt")));
    }
    std::unique_ptr<AppTemporal> app;
    std::unique_ptr<Conexion> rep;
    std::vector<Parametros> filas;
    reportes::Layout layout;
};

// The limit: the same rows as a ruled table of one line a row, painted
// page by page straight on the PDF printer.
void tablaPlanaAPdf(const std::vector<Parametros>& filas, const QString& ruta) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(ruta);
    pdf.setFullPage(true);
    pdf.setPageLayout(reportes::paginaDe(reportes::Layout::Orientacion::Horizontal));
    QPainter p(&pdf);
    const QRect pagina = pdf.pageLayout().fullRectPixels(pdf.resolution());
    const int margen = pdf.resolution() / 2;
    QFont f = p.font();
    f.setPointSizeF(9);
    p.setFont(f);
    const int alto = p.fontMetrics().height() + 6;
    const int ancho = (pagina.width() - 2 * margen) / 10;
    int y = margen;
    for (const Parametros& fila : filas) {
        if (y + alto > pagina.height() - margen) {
            pdf.newPage();
            y = margen;
        }
        for (int k = 0; k < 10; ++k) {
            const QRect celda(margen + k * ancho, y, ancho, alto);
            p.drawRect(celda);
            p.drawText(celda.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, fila[static_cast<size_t>(k)].toString());
        }
        y += alto;
    }
}

// The print-out as the report host writes it (rendered from Rep.mdb, laid
// out, saved as PDF) next to the plain table of the same rows, taking turns
// at going first: here ms_sql is the plain table and veces_SQL how many
// times slower the print-out was (GranjaGrande.h). Also the most memory the
// print-out took above where it started, and that per row.
void ListaAPdf(benchmark::State& state) {
    QTemporaryDir dir;
    {
        // What the first print-out of a process loads once (fonts, the PDF
        // writer) is not a cost of the rows: a short one comes first.
        Listado corto(50);
        benchmark::DoNotOptimize(reportes::guardarPdf(reportes::renderizar(corto.layout, *corto.rep), dir.filePath(QStringLiteral("c.pdf"))));
    }
    Listado l(static_cast<int>(state.range(0)));
    const auto imprimir = [&] {
        const auto r = reportes::renderizar(l.layout, *l.rep);
        benchmark::DoNotOptimize(reportes::guardarPdf(r, dir.filePath(QStringLiteral("l.pdf"))));
    };
    // The memory, from a print-out of its own before the timed ones.
    const bench::Crecimiento crecimiento;
    imprimir();
    const double pico = crecimiento.pico();
    bench::ContraSql comparacion(state);
    for (auto _ : state)
        comparacion.ronda(imprimir, [&] { tablaPlanaAPdf(l.filas, dir.filePath(QStringLiteral("p.pdf"))); });
    comparacion.informar();
    state.counters["pico_MB"] = pico / (1024 * 1024);
    state.counters["bytes_fila"] = pico / static_cast<double>(state.range(0));
}
BENCHMARK(ListaAPdf)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
