#include "reports/Paginas.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>

namespace reportes {
namespace {

constexpr double kMargenMm = 15;
constexpr double kMargenInferiorMm = 20;  // the page number stands in it
// Layout units: pixels at 96 dots per inch, whatever the device.
constexpr double kDpi = 96;

double unidades(double mm) { return mm * kDpi / 25.4; }

// The pictures the report keeps as resources of its document (the farm's
// logo), which a fragment of it does not carry.
void copiarImagenes(const QTextDocument& fuente, QTextDocument& destino) {
    for (QTextBlock b = fuente.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QUrl url(f.toImageFormat().name());
            const QVariant imagen = fuente.resource(QTextDocument::ImageResource, url);
            if (imagen.isValid()) destino.addResource(QTextDocument::ImageResource, url, imagen);
        }
}

}  // namespace

DocumentoPaginado::DocumentoPaginado(const QTextDocument& fuente, QSizeF paginaPuntos)
    : medida_(1, 1, QImage::Format_RGB32), doc_(std::make_unique<QTextDocument>()), puntos_(paginaPuntos),
      pagina_(paginaPuntos * kDpi / 72) {
    medida_.setDotsPerMeterX(qRound(kDpi / 0.0254));
    medida_.setDotsPerMeterY(qRound(kDpi / 0.0254));
    // A long list takes seconds to lay out, and a document that has its
    // layout lays itself out again on every change of margins, page or
    // device. So the copy is set up empty, with all of them, and the report
    // poured into it at once: it is laid out a single time, the way it is
    // printed. (A clone laid out afterwards took twice as long.)
    doc_->setUndoRedoEnabled(false);
    doc_->setDefaultFont(fuente.defaultFont());
    doc_->setDefaultTextOption(fuente.defaultTextOption());
    doc_->setUseDesignMetrics(fuente.useDesignMetrics());
    doc_->setIndentWidth(fuente.indentWidth());
    QTextFrameFormat marco = fuente.rootFrame()->frameFormat();
    marco.setLeftMargin(unidades(kMargenMm));
    marco.setRightMargin(unidades(kMargenMm));
    marco.setTopMargin(unidades(kMargenMm));
    marco.setBottomMargin(unidades(kMargenInferiorMm));
    doc_->rootFrame()->setFrameFormat(marco);
    doc_->setPageSize(pagina_);
    doc_->documentLayout()->setPaintDevice(&medida_);
    copiarImagenes(fuente, *doc_);
    QTextCursor(doc_.get()).insertFragment(QTextDocumentFragment(&fuente));
}

DocumentoPaginado::~DocumentoPaginado() = default;

int DocumentoPaginado::paginas() const { return std::max(1, doc_->pageCount()); }

QString DocumentoPaginado::piePagina(int numero, int total) {
    return QStringLiteral("Página %1 de %2").arg(numero).arg(total);
}

void DocumentoPaginado::pintar(int indice, QPainter& p, double dpi) const {
    p.save();
    p.scale(dpi / kDpi, dpi / kDpi);

    p.save();
    const QRectF vista(0, indice * pagina_.height(), pagina_.width(), pagina_.height());
    p.translate(0, -vista.top());
    p.setClipRect(vista);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = vista;
    contexto.palette.setColor(QPalette::Text, Qt::black);
    doc_->documentLayout()->draw(&p, contexto);
    p.restore();

    QFont fuente = doc_->defaultFont();
    fuente.setPixelSize(qRound(8 * kDpi / 72));  // 8 points
    p.setFont(fuente);
    p.setPen(Qt::black);
    const QRectF pie(unidades(kMargenMm), pagina_.height() - unidades(kMargenInferiorMm) * 0.7,
                     pagina_.width() - 2 * unidades(kMargenMm), unidades(kMargenInferiorMm) * 0.4);
    p.drawText(pie, Qt::AlignRight | Qt::AlignVCenter, piePagina(indice + 1, paginas()));
    p.restore();
}

QPageLayout paginaDe(Layout::Orientacion orientacion) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientacion == Layout::Orientacion::Horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool pintarPaginas(const DocumentoPaginado& paginado, QPagedPaintDevice& dispositivo) {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    for (int i = 0; i < paginado.paginas(); ++i) {
        if (i > 0) dispositivo.newPage();
        paginado.pintar(i, p, dispositivo.logicalDpiY());
    }
    return p.end();
}

bool guardarPdf(const Reporte& reporte, const QString& ruta) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(ruta);
    pdf.setFullPage(true);
    pdf.setPageLayout(paginaDe(reporte.orientacion));
    pdf.setDocName(reporte.titulo);
    pdf.setCreator(QStringLiteral("Morvane"));
    const DocumentoPaginado paginado(*reporte.documento, pdf.pageLayout().fullRectPoints().size());
    return pintarPaginas(paginado, pdf);
}

QImage imagenPagina(const Reporte& reporte, int indice, int dpi) {
    const QPageLayout papel = paginaDe(reporte.orientacion);
    QImage img(papel.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const DocumentoPaginado paginado(*reporte.documento, papel.fullRectPoints().size());
    if (indice >= 0 && indice < paginado.paginas()) paginado.pintar(indice, p, dpi);
    return img;
}

}  // namespace reportes
