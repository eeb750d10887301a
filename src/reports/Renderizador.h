#pragma once
// Turns a layout and the staged rows of Rep.mdb into a report: the farm's
// heading, the title, texts, tables (with groups and totals) and fixed grids.
// The same report is previewed, printed and saved as PDF.

#include "reports/Layout.h"
#include "reports/Lista.h"

#include <QTextDocument>
#include <QTextFormat>
#include <memory>
#include <optional>

class Conexion;

namespace reportes {

// The most lines a paragraph of the report takes on the page, when its
// block format holds this property (an int): laid out on more, its text is
// cut and ends in "…". So the farm's heading, whatever the length of its
// texts, keeps to the top of the first page.
constexpr int kPropiedadLineasMaximas = QTextFormat::UserProperty + 2;

// A report: a document with all but its lists, where an empty frame stands
// in the place of each list, and the lists themselves as plain data.
struct Reporte {
    std::unique_ptr<QTextDocument> documento;
    std::vector<std::unique_ptr<Lista>> listas;
    Layout::Orientacion orientacion = Layout::Orientacion::Vertical;
    QString titulo;  // the title as printed, also the suggested PDF name

    // The list a frame of the document stands for; null for any other frame.
    const Lista* listaDe(const QTextFrame& marco) const;
    // The whole report as plain text, each list's rows in its place: every
    // paragraph, and every cell of a table, on a line of its own.
    QString texto() const;

    // A cell of a list, by its text.
    struct Celda {
        const Lista* lista = nullptr;
        int fila = 0;
        int columna = 0;
    };
    // The first cell of a list whose text is exactly `texto`.
    std::optional<Celda> celdaCon(const QString& texto) const;
};

// Renders the layout from the tables of the report database. Names the
// layout uses that Rep.mdb lacks raise ErrorLayout.
Reporte renderizar(const Layout& layout, Conexion& rep);

// The empty report shown for a key without a layout.
Reporte reporteVacio();

}  // namespace reportes
