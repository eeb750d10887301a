#pragma once
// A rendered report laid out on pages, with the margins and the page number
// at the foot of every page. It is laid out once, device-independently, and
// painted to the preview, the printer, a PDF file or a picture alike, so all
// of them show the same pages.
//
// The report is cut into pieces that never break across a page: each top
// level paragraph and each small table (the heading, a grid, a totals line)
// of its document, and each row of its lists. The pieces are laid out one by
// one and placed on the pages in order, the list's heading row repeated at
// the top of every page it continues on; a page paints only its own pieces,
// a list's rows straight from the list's texts. So a long list costs time
// and memory in proportion to its rows, a few bytes a row besides its texts.

#include "reports/Renderizador.h"

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QTextTable;

namespace reportes {

class DocumentoPaginado {
public:
    // Lays the report out on pages of this size, in points. The report must
    // outlive this object: its lists are read again when painted.
    DocumentoPaginado(const Reporte& reporte, QSizeF paginaPuntos);
    ~DocumentoPaginado();
    DocumentoPaginado(const DocumentoPaginado&) = delete;
    DocumentoPaginado& operator=(const DocumentoPaginado&) = delete;

    int paginas() const;
    QSizeF paginaPuntos() const { return puntos_; }
    // Paints page `indice` (from 0) with the painter at the page's top left,
    // on a device of `dpi` dots per inch.
    void pintar(int indice, QPainter& p, double dpi) const;
    // What page `indice` shows, a line per paragraph or row (the cells of a
    // row separated by tabs), the page number last.
    QString textoPagina(int indice) const;

    static QString piePagina(int numero, int total);

private:
    struct Pieza;   // a paragraph or small table, laid out by a document of its own
    struct ListaPuesta;  // a list laid out, painted row by row
    struct Puesto {  // one piece or list row placed on a page
        int pieza = -1;
        int lista = -1;
        int fila = -1;
        float y = 0;  // top, in layout units from the page's top
    };

    void repartir(const Reporte& reporte);
    std::unique_ptr<Pieza> piezaDe(const QTextDocument& fuente, int desde, int hasta);
    void agregarPieza(std::unique_ptr<Pieza> pieza, bool saltoAntes);
    void agregarTablaPequena(const QTextDocument& fuente, const QTextTable& tabla);
    void agregarLista(const Lista& datos, bool saltoAntes);
    void colocar(Puesto puesto, double alto, bool saltoAntes);
    void pintarFila(const ListaPuesta& lista, int fila, QPainter& p, double y, double escala) const;

    QImage medida_;  // the device the text is measured on
    QSizeF puntos_;
    QSizeF pagina_;  // in layout units
    double x0_ = 0, arriba_ = 0, ancho_ = 0, abajo_ = 0;
    std::vector<std::unique_ptr<Pieza>> piezas_;
    std::vector<std::unique_ptr<ListaPuesta>> listas_;
    std::vector<std::vector<Puesto>> paginas_;
    double yActual_ = 0;
};

// The lines a paragraph of a list's cell is painted on, `ancho` wide (in
// pixels at 96 dots per inch): broken at its blanks, so a code is not cut
// in two; when one word does not fit even alone, `fuente` is made smaller
// until it does, unless that would make it too small to read: then the
// word is cut between its letters instead, every line within the width.
QStringList lineasDeCelda(const QString& texto, QFont& fuente, double ancho, const QPaintDevice* medida = nullptr);

// The paper of a report: A4 in the layout's orientation.
QPageLayout paginaDe(Layout::Orientacion orientacion);

// Told after each page painted (from 1) and the total; false stops painting.
using AvancePaginas = std::function<bool(int pagina, int total)>;

// Paints every page on a printer (or the preview's printer); false when the
// device could not be opened or `avance` stopped it.
bool pintarPaginas(const DocumentoPaginado& paginado, QPagedPaintDevice& dispositivo,
                   const AvancePaginas& avance = {});

// What became of a PDF being saved: whole in its place, or not; then the
// system's error (errno) that stopped it, 0 when the painting stopped
// (avance).
struct PdfGuardado {
    bool guardado = false;
    int error = 0;
    explicit operator bool() const { return guardado; }
};

// Writes the report as a PDF file (laying it out for the PDF's paper, or
// with the pages already laid out when their paper is A4 of its orientation),
// whole or not at all: a file that was there stays as it was until the new
// one is whole on the disk.
PdfGuardado guardarPdf(const Reporte& reporte, const QString& ruta, const DocumentoPaginado* paginado = nullptr,
                const AvancePaginas& avance = {});

// One page as a picture, for a look at a page.
QImage imagenPagina(const Reporte& reporte, int indice, int dpi = 100);

}  // namespace reportes
