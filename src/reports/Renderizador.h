#pragma once
// Turns a layout and the staged rows of Rep.mdb into a document: the farm's
// heading, the title, texts, tables (with groups and totals) and fixed grids.
// The same document is previewed, printed and saved as PDF.

#include "reports/Layout.h"

#include <QTextDocument>
#include <memory>

class Conexion;

namespace reportes {

struct Reporte {
    std::unique_ptr<QTextDocument> documento;
    Layout::Orientacion orientacion = Layout::Orientacion::Vertical;
    QString titulo;  // the title as printed, also the suggested PDF name
};

// Renders the layout from the tables of the report database. Names the
// layout uses that Rep.mdb lacks raise ErrorLayout.
Reporte renderizar(const Layout& layout, Conexion& rep);

// The empty report shown for a key without a layout.
Reporte reporteVacio();

}  // namespace reportes
