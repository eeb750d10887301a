#pragma once
// A list of a report: a table that may run to many thousands of rows (its
// heading row, the rows of a staging table, a subtotal), kept as plain data
// beside the report's document rather than in it. The texts of all its cells
// stand one after another in one string, so a row costs little more than its
// own letters; the pages lay it out and paint it row by row.

#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <span>
#include <vector>

namespace reportes {

class Lista {
public:
    enum class Clase : quint8 { Encabezado, Dato, Destacada, Total };

    // How the rows of a class are printed.
    struct Aspecto {
        QFont fuente;   // of a cell's text
        QFont segunda;  // of the line under it
        QColor color = Qt::black;
        QColor fondo;   // of every cell; invalid: a cell's own, if any
    };

    // One paragraph of a cell, with the font it is printed in.
    struct Parrafo {
        QStringView texto;
        const QFont* fuente = nullptr;
        QColor color;
    };

    // `anchos`: each column's width, relative to the others. `segundas`: the
    // cells may have a line under their text.
    Lista(std::vector<double> anchos, std::vector<Qt::Alignment> alineaciones, bool segundas);

    // The look, set by the renderer before the rows are added.
    QFont base;  // the report's font: an empty paragraph is as high as a line of it
    double borde = 0.5;
    double relleno = 2;
    QColor colorBorde = Qt::darkGray;
    std::array<Aspecto, 4> aspectos;
    // The label of a total row spans the columns [desde, hasta); desde past
    // the last column: no label.
    void fijarEtiqueta(int desde, int hasta);

    // Adds a row; `textos` holds a text for every column (an empty one for a
    // column inside the label), `segundas` and `fondos` one for every column
    // or none.
    void agregarFila(Clase clase, std::span<const QString> textos, std::span<const QString> segundas = {},
                     std::span<const QColor> fondos = {});
    // Frees what the building left over.
    void cerrar();

    int filas() const { return static_cast<int>(clases_.size()); }
    int columnas() const { return static_cast<int>(anchos_.size()); }
    const std::vector<double>& anchos() const { return anchos_; }
    Clase clase(int fila) const { return clases_[static_cast<size_t>(fila)]; }
    const Aspecto& aspecto(int fila) const { return aspectos[static_cast<size_t>(clase(fila))]; }
    // How many columns the cell at (fila, columna) spans; 0 inside another cell.
    int abarca(int fila, int columna) const;
    Qt::Alignment alineacion(int fila, int columna) const;
    QStringView texto(int fila, int columna) const { return pieza(fila, columna, 0); }
    // The line under the text; empty when there is none.
    QStringView segunda(int fila, int columna) const { return segundas_ ? pieza(fila, columna, 1) : QStringView(); }
    // Invalid: the cell has no background.
    QColor fondo(int fila, int columna) const;
    // The paragraphs of a cell, top to bottom: its text's, then its second
    // line's (a line break in a text starts a paragraph, as in a document).
    void parrafos(int fila, int columna, std::vector<Parrafo>& salida) const;

    // A row as one line: its cells separated by tabs, the paragraphs of a
    // cell by a blank.
    QString textoFila(int fila) const;
    // The whole list as a text document shows a table: every paragraph of
    // every cell on a line of its own.
    QString textoPlano() const;

private:
    QStringView pieza(int fila, int columna, int cual) const;

    std::vector<double> anchos_;
    std::vector<Qt::Alignment> alineaciones_;
    bool segundas_ = false;
    int etiquetaDesde_ = 0, etiquetaHasta_ = 0;
    QString textos_;               // every piece's text, one after another
    std::vector<quint32> fines_;   // where each piece ends in textos_; a cell has one or two
    std::vector<Clase> clases_;    // a row's class
    std::vector<quint16> fondos_;  // a cell's background, 1 + its place in paleta_ (0: none)
    std::vector<QColor> paleta_;
};

}  // namespace reportes
