/*
 * Keeps a list's cells as pieces of one string and answers questions about single cells.
 * agregarFila appends each cell's text, and its second line when the list has them, to textos_ and
 * records where every piece ends in fines_, so pieza finds a cell from its row and column alone.
 * Backgrounds go into a shared palette, with a 16-bit index kept for each cell. abarca and
 * alineacion merge a total row's label columns into one left-aligned cell; parrafos splits a cell
 * at its breaks, and the text methods reuse it.
 */
#include "reports/Lista.h"

#include <algorithm>
#include <stdexcept>

namespace reportes {
namespace {

// The characters a text document starts a new paragraph at ("\r\n" being one).
bool esSalto(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// Splits a text into its paragraphs; an empty text is one empty paragraph.
template <typename F>
void porParrafo(QStringView texto, F&& hacer) {
    qsizetype desde = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!esSalto(texto[i])) continue;
        hacer(texto.mid(desde, i - desde));
        // "\r\n" counts as one break; a break at the very end still yields a last, empty
        // paragraph: "a\n" gives "a" and "".
        if (texto[i] == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
        desde = i + 1;
    }
    hacer(texto.mid(desde));
}

}  // namespace

Lista::Lista(std::vector<double> anchos, std::vector<Qt::Alignment> alineaciones, bool segundas)
    : anchos_(std::move(anchos)), alineaciones_(std::move(alineaciones)), segundas_(segundas) {
    // Missing alignments default to left and extra ones are dropped, so alineacion can index by
    // any column.
    alineaciones_.resize(anchos_.size(), Qt::AlignLeft);
    etiquetaDesde_ = etiquetaHasta_ = columnas();
}

void Lista::fijarEtiqueta(int desde, int hasta) {
    etiquetaDesde_ = std::clamp(desde, 0, columnas());
    // hasta never falls below desde, so a reversed range is an empty label: with 4 columns, (1, 9)
    // gives [1, 4) and (3, 1) gives [3, 3).
    etiquetaHasta_ = std::clamp(hasta, etiquetaDesde_, columnas());
}

void Lista::agregarFila(Clase clase, std::span<const QString> textos, std::span<const QString> segundas,
                        std::span<const QColor> fondos) {
    const size_t n = anchos_.size();
    // Texts past the column count are ignored; missing ones become empty pieces, so every row adds
    // the same number of entries to fines_.
    auto texto = [&](std::span<const QString> de, size_t k) { return k < de.size() ? QStringView(de[k]) : QStringView(); };
    for (size_t k = 0; k < n; ++k) {
        textos_ += texto(textos, k);
        fines_.push_back(static_cast<quint32>(textos_.size()));
        if (!segundas_) continue;
        textos_ += texto(segundas, k);
        fines_.push_back(static_cast<quint32>(textos_.size()));
    }
    if (!fondos.empty() || !fondos_.empty()) {
        // The backgrounds start at the first row that has one: the earlier rows get zeros so that
        // row*columns+column stays the index. With 2 columns and row 3 first, 6 zeros go in before
        // it.
        fondos_.resize(clases_.size() * n, 0);
        for (size_t k = 0; k < n; ++k) {
            quint16 indice = 0;
            if (k < fondos.size() && fondos[k].isValid()) {
                auto it = std::find(paleta_.begin(), paleta_.end(), fondos[k]);
                if (it == paleta_.end()) {
                    if (paleta_.size() >= 0xfffe) throw std::length_error("too many cell backgrounds");
                    it = paleta_.insert(paleta_.end(), fondos[k]);
                }
                // Stored as place + 1, so 0 means none; the 0xfffe limit keeps that value within
                // quint16.
                indice = static_cast<quint16>(it - paleta_.begin() + 1);
            }
            fondos_.push_back(indice);
        }
    }
    // Pushed last, so clases_.size() above is still this row's index.
    clases_.push_back(clase);
}

void Lista::cerrar() {
    textos_.squeeze();
    fines_.shrink_to_fit();
    clases_.shrink_to_fit();
    fondos_.shrink_to_fit();
}

QStringView Lista::pieza(int fila, int columna, int cual) const {
    const size_t porCelda = segundas_ ? 2 : 1;
    // With second lines and 3 columns, row 1, column 2, second line: (1*3+2)*2+1 = 11, read from
    // fines_[10] to fines_[11].
    const size_t i = (static_cast<size_t>(fila) * anchos_.size() + static_cast<size_t>(columna)) * porCelda + static_cast<size_t>(cual);
    const quint32 desde = i == 0 ? 0 : fines_[i - 1];
    return QStringView(textos_).mid(desde, fines_[i] - desde);
}

int Lista::abarca(int fila, int columna) const {
    if (clase(fila) != Clase::Total || columna < etiquetaDesde_ || columna >= etiquetaHasta_) return 1;
    // With label [0, 3), column 0 spans 3, columns 1 and 2 give 0 and column 3 gives 1.
    return columna == etiquetaDesde_ ? etiquetaHasta_ - etiquetaDesde_ : 0;
}

Qt::Alignment Lista::alineacion(int fila, int columna) const {
    if (clase(fila) == Clase::Total && columna == etiquetaDesde_) return Qt::AlignLeft;
    return alineaciones_[static_cast<size_t>(columna)];
}

QColor Lista::fondo(int fila, int columna) const {
    const Aspecto& a = aspecto(fila);
    // A class-wide background wins over the cell's own.
    if (a.fondo.isValid()) return a.fondo;
    const size_t i = static_cast<size_t>(fila) * anchos_.size() + static_cast<size_t>(columna);
    const quint16 indice = i < fondos_.size() ? fondos_[i] : 0;
    return indice == 0 ? QColor() : paleta_[indice - 1u];
}

void Lista::parrafos(int fila, int columna, std::vector<Parrafo>& salida) const {
    salida.clear();
    const Aspecto& a = aspecto(fila);
    porParrafo(texto(fila, columna), [&](QStringView p) {
        // The first paragraph of a cell, left empty, keeps the cell's own
        // font: the report's.
        salida.push_back({p, salida.empty() && p.isEmpty() ? &base : &a.fuente, a.color});
    });
    const QStringView debajo = segunda(fila, columna);
    if (!debajo.isEmpty()) porParrafo(debajo, [&](QStringView p) { salida.push_back({p, &a.segunda, a.color}); });
}

QString Lista::textoFila(int fila) const {
    QString r;
    std::vector<Parrafo> ps;
    bool primeraCelda = true;
    for (int c = 0; c < columnas(); ++c) {
        // Cells covered by a label are skipped, so the label is one tab-separated field.
        if (abarca(fila, c) == 0) continue;
        if (!primeraCelda) r += QLatin1Char('\t');
        primeraCelda = false;
        parrafos(fila, c, ps);
        bool primero = true;
        for (const Parrafo& p : ps) {
            // Empty paragraphs add no blank.
            if (p.texto.isEmpty()) continue;
            if (!primero) r += QLatin1Char(' ');
            primero = false;
            r += p.texto;
        }
    }
    return r;
}

QString Lista::textoPlano() const {
    QString r;
    r.reserve(textos_.size() + static_cast<qsizetype>(fines_.size()));
    std::vector<Parrafo> ps;
    bool primero = true;
    for (int f = 0; f < filas(); ++f)
        for (int c = 0; c < columnas(); ++c) {
            if (abarca(f, c) == 0) continue;
            parrafos(f, c, ps);
            for (const Parrafo& p : ps) {
                // Unlike textoFila, empty paragraphs keep a line of their own here.
                if (!primero) r += QLatin1Char('\n');
                primero = false;
                r += p.texto;
            }
        }
    // As a document's plain text shows them.
    for (QChar& ch : r) {
        if (ch == QChar::Nbsp) ch = u' ';
        else if (ch == QChar::LineSeparator) ch = u'\n';
    }
    return r;
}

}  // namespace reportes
