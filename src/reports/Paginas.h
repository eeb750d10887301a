#pragma once
// A rendered report laid out on pages, with the margins and the page number
// at the foot of every page. It is laid out once, device-independently, and
// painted to the preview, the printer, a PDF file or a picture alike, so all
// of them show the same pages.

#include "reports/Renderizador.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace reportes {

class DocumentoPaginado {
public:
    // Lays the document out on pages of this size, in points.
    DocumentoPaginado(const QTextDocument& fuente, QSizeF paginaPuntos);
    ~DocumentoPaginado();
    DocumentoPaginado(const DocumentoPaginado&) = delete;
    DocumentoPaginado& operator=(const DocumentoPaginado&) = delete;

    int paginas() const;
    QSizeF paginaPuntos() const { return puntos_; }
    // Paints page `indice` (from 0) with the painter at the page's top left,
    // on a device of `dpi` dots per inch.
    void pintar(int indice, QPainter& p, double dpi) const;

    static QString piePagina(int numero, int total);

private:
    QImage medida_;  // the device the text is measured on
    std::unique_ptr<QTextDocument> doc_;
    QSizeF puntos_;
    QSizeF pagina_;  // in layout units
};

// The paper of a report: A4 in the layout's orientation.
QPageLayout paginaDe(Layout::Orientacion orientacion);

// Paints every page on a printer (or the preview's printer); false when the
// device could not be opened.
bool pintarPaginas(const DocumentoPaginado& paginado, QPagedPaintDevice& dispositivo);

// Writes the report as a PDF file.
bool guardarPdf(const Reporte& reporte, const QString& ruta);

// One page as a picture, for a look at a page.
QImage imagenPagina(const Reporte& reporte, int indice, int dpi = 100);

}  // namespace reportes
