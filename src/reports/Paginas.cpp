#include "reports/Paginas.h"

#include "common/ListaIconos.h"
#include "data/Archivos.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace reportes {
namespace {

constexpr double kMargenMm = 15;
constexpr double kMargenInferiorMm = 20;  // the page number stands in it
// Layout units: pixels at 96 dots per inch, whatever the device.
constexpr double kDpi = 96;
// A list's width, in per cent of the page's text width: the whole of it,
// like the report's other tables.
constexpr double kAnchoLista = 100;
// The smallest a code is shrunk to so that it fits its cell, in points.
constexpr double kPuntosMinimos = 4;

double unidades(double mm) { return mm * kDpi / 25.4; }

QRectF escalado(const QRectF& r, double k) { return {r.x() * k, r.y() * k, r.width() * k, r.height() * k}; }

// The text of a table row: its cells separated by tabs, the paragraphs of
// a cell by a blank.
QString textoFila(const QTextTable& t, int fila) {
    QStringList celdas;
    for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell celda = t.cellAt(fila, c);
        if (celda.row() != fila || celda.column() != c) continue;  // inside a joined cell
        QStringList parrafos;
        for (auto it = celda.begin(); !it.atEnd(); ++it)
            if (it.currentBlock().isValid() && !it.currentBlock().text().isEmpty()) parrafos << it.currentBlock().text();
        celdas << parrafos.join(QLatin1Char(' '));
    }
    return celdas.join(QLatin1Char('\t'));
}

// One paragraph of a list's cell, broken into lines that fit the cell's
// width (see lineasDeCelda).
struct Renglones {
    QFont fuente;
    QColor color = Qt::black;
    Qt::Alignment alineacion = Qt::AlignLeft;
    QStringList lineas;
    std::vector<double> anchos;
    double alto = 0;    // of a line
    double ascenso = 0;

    double altoTotal() const { return alto * static_cast<double>(std::max<qsizetype>(1, lineas.size())); }
};

Renglones renglones(const Lista::Parrafo& p, Qt::Alignment a, double ancho, const QPaintDevice* medida) {
    Renglones r;
    r.fuente = *p.fuente;
    r.color = p.color;
    r.alineacion = a & (Qt::AlignRight | Qt::AlignTrailing) ? Qt::AlignRight : a & Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    r.lineas = lineasDeCelda(p.texto.toString(), r.fuente, ancho, medida);
    const QFontMetricsF fm(r.fuente, medida);
    r.alto = fm.lineSpacing();
    r.ascenso = fm.ascent();
    for (const QString& l : r.lineas) r.anchos.push_back(fm.horizontalAdvance(l));
    return r;
}

// The pictures a piece shows (the farm's logo) live in the report's
// document; the piece's own document needs them too.
void copiarImagenes(const QTextDocument& fuente, QTextDocument& destino) {
    for (QTextBlock b = destino.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QUrl url(f.toImageFormat().name());
            const QVariant imagen = fuente.resource(QTextDocument::ImageResource, url);
            if (imagen.isValid()) destino.addResource(QTextDocument::ImageResource, url, imagen);
        }
}

// A paragraph laid out on more lines than its most (kPropiedadLineasMaximas)
// keeps the longest start of its text that fits them, ending in "…".
void acortarParrafos(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QVariant maximo = b.blockFormat().property(kPropiedadLineasMaximas);
        if (!maximo.isValid()) continue;
        const int posicion = b.position();
        const QString texto = b.text();
        const QTextCharFormat formato = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
        auto cabe = [&](const QString& t) {
            QTextCursor c(doc.findBlock(posicion));
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.insertText(t, formato);
            doc.documentLayout()->documentSize();  // lays the document out
            return doc.findBlock(posicion).layout()->lineCount() <= maximo.toInt();
        };
        if (cabe(texto)) continue;
        auto corte = [&](qsizetype n) {
            if (n > 0 && texto.at(n - 1).isHighSurrogate()) --n;
            return texto.left(n).trimmed() + QStringLiteral("…");
        };
        qsizetype bajo = 0, alto = texto.size() - 1;
        while (bajo < alto) {
            const qsizetype medio = (bajo + alto + 1) / 2;
            if (cabe(corte(medio)))
                bajo = medio;
            else
                alto = medio - 1;
        }
        cabe(corte(bajo));
        b = doc.findBlock(posicion);
    }
}

}  // namespace

struct DocumentoPaginado::Pieza {
    std::unique_ptr<QTextDocument> doc;
    QRectF zona;  // what of its document is painted
    QString texto;
};

struct DocumentoPaginado::ListaPuesta {
    const Lista* datos = nullptr;
    std::vector<double> bordes;  // left edge of each column, then the right edge
    int encabezado = 0;          // heading rows, repeated on every page
    std::vector<float> altos;    // of each row

    double interior(int desde, int hasta) const {
        return bordes[static_cast<size_t>(hasta)] - bordes[static_cast<size_t>(desde)] - 2 * (datos->borde + datos->relleno);
    }

    // The columns share the list's width by what their cells hold. First a
    // column narrower than the longest word of its cells (a battery's name
    // under a heading of one letter) takes the room it lacks from the
    // columns wider than their own longest word, so that no word is shrunk
    // or broken while another column has room to spare; then a column
    // narrower than its longest text takes what it lacks from the columns
    // wider than their own longest text, so that a name of a few words
    // stands on one line while another column has room to spare. A long
    // list is measured on a sample of rows.
    void ensanchar(const QPaintDevice* medida) {
        const auto n = static_cast<size_t>(datos->columnas());
        const std::vector<int> muestra = filasDeMuestra(0, datos->filas() - 1);
        std::vector<double> palabra(n, 0), texto(n, 0);
        std::vector<Lista::Parrafo> parrafos;
        for (int f : muestra)
            for (size_t c = 0; c < n; ++c) {
                if (datos->abarca(f, static_cast<int>(c)) != 1) continue;
                datos->parrafos(f, static_cast<int>(c), parrafos);
                for (const Lista::Parrafo& p : parrafos) {
                    const QFontMetricsF fm(*p.fuente, medida);
                    texto[c] = std::max(texto[c], fm.horizontalAdvance(p.texto.toString()));
                    for (const QStringView w : p.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        palabra[c] = std::max(palabra[c], fm.horizontalAdvance(w.toString()));
                }
            }
        std::vector<double> anchos(n);
        for (size_t c = 0; c < n; ++c) {
            anchos[c] = bordes[c + 1] - bordes[c];
            for (double* necesario : {&palabra[c], &texto[c]})
                if (*necesario > 0) *necesario += 2 * (datos->borde + datos->relleno) + 0.5;
        }
        const bool porPalabras = compartir(anchos, palabra);
        const bool porTextos = compartir(anchos, texto);
        if (!porPalabras && !porTextos) return;
        for (size_t c = 0; c < n; ++c) bordes[c + 1] = bordes[c] + anchos[c];
    }

    // The columns narrower than they need take the room they lack from the
    // columns wider than they need, each of these giving in proportion to
    // its spare room and never more than it: no column that had what it
    // needs is left without it. When the spare room is less than is
    // lacking, the smallest lacks are met first. False when nothing moved.
    static bool compartir(std::vector<double>& anchos, const std::vector<double>& necesario) {
        std::vector<double> faltas;
        double falta = 0, sobra = 0;
        for (size_t c = 0; c < anchos.size(); ++c) {
            if (necesario[c] > anchos[c]) faltas.push_back(necesario[c] - anchos[c]);
            falta += std::max(0.0, necesario[c] - anchos[c]);
            sobra += std::max(0.0, anchos[c] - necesario[c]);
        }
        if (falta <= 0 || sobra <= 0) return false;
        const double dado = std::min(falta, sobra);
        // The most a column is given: every lack up to it is met whole.
        std::sort(faltas.begin(), faltas.end());
        double tope = faltas.back(), repartido = 0;
        for (size_t k = 0; k < faltas.size(); ++k) {
            const double quedan = static_cast<double>(faltas.size() - k);
            if (repartido + faltas[k] * quedan >= dado) {
                tope = (dado - repartido) / quedan;
                break;
            }
            repartido += faltas[k];
        }
        for (size_t c = 0; c < anchos.size(); ++c) {
            if (necesario[c] > anchos[c])
                anchos[c] += std::min(necesario[c] - anchos[c], tope);
            else
                anchos[c] -= (anchos[c] - necesario[c]) * dado / sobra;
        }
        return true;
    }
};

DocumentoPaginado::DocumentoPaginado(const Reporte& reporte, QSizeF paginaPuntos)
    : medida_(1, 1, QImage::Format_RGB32), puntos_(paginaPuntos), pagina_(paginaPuntos * kDpi / 72) {
    medida_.setDotsPerMeterX(qRound(kDpi / 0.0254));
    medida_.setDotsPerMeterY(qRound(kDpi / 0.0254));
    x0_ = unidades(kMargenMm);
    arriba_ = unidades(kMargenMm);
    ancho_ = pagina_.width() - 2 * unidades(kMargenMm);
    abajo_ = pagina_.height() - unidades(kMargenInferiorMm);
    repartir(reporte);
}

DocumentoPaginado::~DocumentoPaginado() = default;

void DocumentoPaginado::repartir(const Reporte& reporte) {
    const QTextDocument& fuente = *reporte.documento;
    for (auto it = fuente.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* marco = it.currentFrame()) {
            const bool salto = marco->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            auto* tabla = qobject_cast<QTextTable*>(marco);
            if (const Lista* lista = reporte.listaDe(*marco))
                agregarLista(*lista, salto);
            else if (tabla)
                agregarTablaPequena(fuente, *tabla);
            else
                agregarPieza(piezaDe(fuente, marco->firstPosition() - 1, marco->lastPosition() + 1), salto);
            continue;
        }
        const QTextBlock b = it.currentBlock();
        const bool salto = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        if (b.text().isEmpty() && !salto && !b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            // An empty paragraph is only a little space: none at the foot
            // of a page, where it would make a page of its own.
            const double alto = QFontMetricsF(b.charFormat().font().resolve(fuente.defaultFont()), &medida_).lineSpacing();
            if (!paginas_.empty() && yActual_ + alto > abajo_) continue;
        }
        agregarPieza(piezaDe(fuente, b.position(), b.position() + b.length() - 1), salto);
    }
    if (paginas_.empty()) paginas_.emplace_back();
}

void DocumentoPaginado::colocar(Puesto puesto, double alto, bool saltoAntes) {
    const bool llena = !paginas_.empty() && !paginas_.back().empty() && yActual_ + alto > abajo_;
    if (paginas_.empty() || llena || (saltoAntes && !paginas_.back().empty())) {
        paginas_.emplace_back();
        yActual_ = arriba_;
    }
    puesto.y = static_cast<float>(yActual_);
    paginas_.back().push_back(puesto);
    yActual_ += alto;
}

std::unique_ptr<DocumentoPaginado::Pieza> DocumentoPaginado::piezaDe(const QTextDocument& fuente, int desde, int hasta) {
    auto pieza = std::make_unique<Pieza>();
    pieza->doc = std::make_unique<QTextDocument>();
    QTextDocument& doc = *pieza->doc;
    doc.setUndoRedoEnabled(false);
    doc.setDefaultFont(fuente.defaultFont());
    doc.setDefaultTextOption(fuente.defaultTextOption());
    doc.setDocumentMargin(0);
    doc.documentLayout()->setPaintDevice(&medida_);
    doc.setTextWidth(ancho_);

    QTextCursor seleccion(fuente.rootFrame());
    seleccion.setPosition(desde);
    seleccion.setPosition(hasta, QTextCursor::KeepAnchor);
    const QTextBlock bloque = fuente.findBlock(desde);
    QTextBlockFormat formato = bloque.blockFormat();
    formato.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    QTextCursor destino(&doc);
    destino.setBlockFormat(formato);
    destino.setBlockCharFormat(bloque.charFormat());
    destino.insertFragment(QTextDocumentFragment(seleccion));
    QTextCursor(&doc).setBlockFormat(formato);
    copiarImagenes(fuente, doc);
    acortarParrafos(doc);

    pieza->zona = QRectF(QPointF(0, 0), doc.documentLayout()->documentSize());
    pieza->texto = bloque.text();
    return pieza;
}

void DocumentoPaginado::agregarPieza(std::unique_ptr<Pieza> pieza, bool saltoAntes) {
    const double alto = pieza->zona.height();
    piezas_.push_back(std::move(pieza));
    colocar({static_cast<int>(piezas_.size()) - 1, -1, -1, 0}, alto, saltoAntes);
}

void DocumentoPaginado::agregarTablaPequena(const QTextDocument& fuente, const QTextTable& tabla) {
    auto pieza = piezaDe(fuente, tabla.firstPosition() - 1, tabla.lastPosition() + 1);
    if (auto* copia = qobject_cast<QTextTable*>(pieza->doc->rootFrame()->childFrames().value(0))) {
        // Only the table itself is painted, not the empty paragraphs around it.
        pieza->zona = pieza->doc->documentLayout()->frameBoundingRect(copia);
        QStringList filas;
        for (int f = 0; f < copia->rows(); ++f) filas << textoFila(*copia, f);
        pieza->texto = filas.join(QLatin1Char('\n'));
    }
    agregarPieza(std::move(pieza), tabla.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
}

void DocumentoPaginado::agregarLista(const Lista& datos, bool salto) {
    auto lista = std::make_unique<ListaPuesta>();
    ListaPuesta& l = *lista;
    l.datos = &datos;
    while (l.encabezado < datos.filas() && datos.clase(l.encabezado) == Lista::Clase::Encabezado) ++l.encabezado;

    // Each column its share, in per cent, of the list's width.
    const double anchoTabla = ancho_ * kAnchoLista / 100;
    double suma = 0;
    for (double a : datos.anchos()) suma += a;
    l.bordes.push_back(x0_);
    for (double a : datos.anchos()) l.bordes.push_back(l.bordes.back() + anchoTabla * (100 * a / suma) / 100);
    l.ensanchar(&medida_);

    // Each row as high as its tallest cell.
    const int filas = datos.filas();
    l.altos.reserve(static_cast<size_t>(filas));
    std::vector<Lista::Parrafo> parrafos;
    for (int f = 0; f < filas; ++f) {
        double alto = 0;
        for (int c = 0; c < datos.columnas(); ++c) {
            const int abarca = datos.abarca(f, c);
            if (abarca == 0) continue;
            const double interior = l.interior(c, c + abarca);
            double contenido = 0;
            datos.parrafos(f, c, parrafos);
            for (const Lista::Parrafo& p : parrafos) contenido += renglones(p, datos.alineacion(f, c), interior, &medida_).altoTotal();
            alto = std::max(alto, contenido);
        }
        l.altos.push_back(static_cast<float>(alto + 2 * (datos.relleno + datos.borde)));
    }

    listas_.push_back(std::move(lista));
    const int indice = static_cast<int>(listas_.size()) - 1;
    double altoEncabezado = 0;
    for (int f = 0; f < l.encabezado; ++f) altoEncabezado += l.altos[static_cast<size_t>(f)];
    // The heading never stands alone at the foot of a page.
    const double primera = filas > l.encabezado ? l.altos[static_cast<size_t>(l.encabezado)] : 0;
    const bool sinLugar = !paginas_.empty() && !paginas_.back().empty() && yActual_ + altoEncabezado + primera > abajo_;
    for (int f = 0; f < l.encabezado; ++f) colocar({-1, indice, f, 0}, l.altos[static_cast<size_t>(f)], f == 0 && (salto || sinLugar));
    for (int f = l.encabezado; f < filas; ++f) {
        const double alto = l.altos[static_cast<size_t>(f)];
        if (!paginas_.empty() && !paginas_.back().empty() && yActual_ + alto > abajo_) {
            paginas_.emplace_back();
            yActual_ = arriba_;
            for (int e = 0; e < l.encabezado; ++e) colocar({-1, indice, e, 0}, l.altos[static_cast<size_t>(e)], false);
        }
        colocar({-1, indice, f, 0}, alto, false);
    }
}

int DocumentoPaginado::paginas() const { return static_cast<int>(paginas_.size()); }

QString DocumentoPaginado::piePagina(int numero, int total) {
    return QStringLiteral("Página %1 de %2").arg(numero).arg(total);
}

void DocumentoPaginado::pintarFila(const ListaPuesta& l, int fila, QPainter& p, double y, double k) const {
    const Lista& datos = *l.datos;
    const double alto = l.altos[static_cast<size_t>(fila)];
    std::vector<Lista::Parrafo> parrafos;
    for (int c = 0; c < datos.columnas(); ++c) {
        const int abarca = datos.abarca(fila, c);
        if (abarca == 0) continue;
        const int hasta = c + abarca;
        const QRectF caja(l.bordes[static_cast<size_t>(c)], y, l.bordes[static_cast<size_t>(hasta)] - l.bordes[static_cast<size_t>(c)], alto);
        const QColor fondo = datos.fondo(fila, c);
        if (fondo.isValid()) p.fillRect(escalado(caja, k), fondo);
        if (datos.borde > 0) {
            p.setPen(QPen(datos.colorBorde, datos.borde * k));
            p.setBrush(Qt::NoBrush);
            p.drawRect(escalado(caja, k));
        }
        const double interior = l.interior(c, hasta);
        const double izquierda = caja.left() + datos.borde + datos.relleno;
        double arriba = y + datos.borde + datos.relleno;
        datos.parrafos(fila, c, parrafos);
        for (const Lista::Parrafo& parrafo : parrafos) {
            const Renglones r = renglones(parrafo, datos.alineacion(fila, c), interior, &medida_);
            p.setFont(r.fuente);
            p.setPen(r.color);
            std::optional<QFontMetricsF> enDispositivo;
            for (qsizetype i = 0; i < r.lineas.size(); ++i) {
                const double ancho = r.anchos[static_cast<size_t>(i)];
                const QPointF base(izquierda * k, (arriba + r.ascenso) * k);
                arriba += r.alto;
                // Letters drawn on another device than the one they were
                // measured on may come out a little wider: a line that
                // then would run into the next cell is narrowed to its own.
                if (ancho > interior * 0.8) {
                    if (!enDispositivo) enDispositivo.emplace(r.fuente, p.device());
                    const double real = enDispositivo->horizontalAdvance(r.lineas[i]);
                    if (real > interior * k) {
                        p.save();
                        p.translate(base);
                        p.scale(interior * k / real, 1);
                        p.drawText(QPointF(0, 0), r.lineas[i]);
                        p.restore();
                        continue;
                    }
                }
                const double x = r.alineacion == Qt::AlignRight    ? izquierda + interior - ancho
                                 : r.alineacion == Qt::AlignHCenter ? izquierda + (interior - ancho) / 2
                                                                    : izquierda;
                p.drawText(QPointF(x * k, base.y()), r.lineas[i]);
            }
        }
    }
}

void DocumentoPaginado::pintar(int indice, QPainter& p, double dpi) const {
    if (indice < 0 || indice >= paginas()) return;
    const double k = dpi / kDpi;
    for (const Puesto& puesto : paginas_[static_cast<size_t>(indice)]) {
        if (puesto.lista >= 0) {
            p.save();
            pintarFila(*listas_[static_cast<size_t>(puesto.lista)], puesto.fila, p, puesto.y, k);
            p.restore();
            continue;
        }
        const Pieza& pieza = *piezas_[static_cast<size_t>(puesto.pieza)];
        p.save();
        p.scale(k, k);
        p.translate(x0_ - pieza.zona.left(), puesto.y - pieza.zona.top());
        p.setClipRect(pieza.zona);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = pieza.zona;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        pieza.doc->documentLayout()->draw(&p, contexto);
        p.restore();
    }

    p.save();
    p.scale(k, k);
    QFont fuente = p.font();
    fuente.setPixelSize(qRound(8 * kDpi / 72));  // 8 points
    p.setFont(fuente);
    p.setPen(Qt::black);
    const QRectF pie(unidades(kMargenMm), pagina_.height() - unidades(kMargenInferiorMm) * 0.7,
                     pagina_.width() - 2 * unidades(kMargenMm), unidades(kMargenInferiorMm) * 0.4);
    p.drawText(pie, Qt::AlignRight | Qt::AlignVCenter, piePagina(indice + 1, paginas()));
    p.restore();
}

QString DocumentoPaginado::textoPagina(int indice) const {
    QStringList lineas;
    if (indice >= 0 && indice < paginas())
        for (const Puesto& puesto : paginas_[static_cast<size_t>(indice)])
            lineas << (puesto.lista >= 0 ? listas_[static_cast<size_t>(puesto.lista)]->datos->textoFila(puesto.fila)
                                         : piezas_[static_cast<size_t>(puesto.pieza)]->texto);
    lineas << piePagina(indice + 1, paginas());
    return lineas.join(QLatin1Char('\n'));
}

namespace {

// A word too wide for its cell in pieces that each fit, cut between its
// letters; the last piece may be short.
QStringList partirPalabra(const QString& palabra, const QFontMetricsF& fm, double ancho) {
    QStringList piezas;
    QTextBoundaryFinder letras(QTextBoundaryFinder::Grapheme, palabra);
    qsizetype desde = 0, hasta = 0;
    for (qsizetype fin = letras.toNextBoundary(); fin > 0; fin = letras.toNextBoundary()) {
        if (hasta > desde && fm.horizontalAdvance(palabra.mid(desde, fin - desde)) > ancho) {
            piezas << palabra.mid(desde, hasta - desde);
            desde = hasta;
        }
        hasta = fin;
    }
    piezas << palabra.mid(desde);
    return piezas;
}

}  // namespace

QStringList lineasDeCelda(const QString& texto, QFont& fuente, double ancho, const QPaintDevice* medida) {
    QImage propia;
    if (!medida) {
        propia = QImage(1, 1, QImage::Format_RGB32);
        propia.setDotsPerMeterX(qRound(kDpi / 0.0254));
        propia.setDotsPerMeterY(qRound(kDpi / 0.0254));
        medida = &propia;
    }
    QFontMetricsF fm(fuente, medida);
    if (fm.horizontalAdvance(texto) <= ancho) return {texto};
    const QStringList palabras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double mayor = 0;
    for (const QString& w : palabras) mayor = std::max(mayor, fm.horizontalAdvance(w));
    if (mayor > ancho && fuente.pointSizeF() > 0) {
        // Smaller letters keep a code whole; a word that would need them
        // smaller than can be read keeps its size and is cut instead.
        QFont menor = fuente;
        menor.setPointSizeF(std::max(kPuntosMinimos, fuente.pointSizeF() * ancho / mayor * 0.98));
        const QFontMetricsF medidaMenor(menor, medida);
        double mayorMenor = 0;
        for (const QString& w : palabras) mayorMenor = std::max(mayorMenor, medidaMenor.horizontalAdvance(w));
        if (mayorMenor <= ancho) {
            fuente = menor;
            fm = medidaMenor;
        }
    }
    QStringList lineas;
    QString linea;
    auto poner = [&](const QString& w) {
        const QString probada = linea.isEmpty() ? w : linea + QLatin1Char(' ') + w;
        if (!linea.isEmpty() && fm.horizontalAdvance(probada) > ancho) {
            lineas << linea;
            linea = w;
        } else {
            linea = probada;
        }
    };
    for (const QString& w : palabras) {
        if (fm.horizontalAdvance(w) <= ancho) {
            poner(w);
            continue;
        }
        const QStringList piezas = partirPalabra(w, fm, ancho);
        for (const QString& pieza : piezas) poner(pieza);
    }
    lineas << linea;
    return lineas;
}

QPageLayout paginaDe(Layout::Orientacion orientacion) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientacion == Layout::Orientacion::Horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// ---- a PDF written whole or not at all ----

namespace {

// The PDF's bytes go straight to the system, with no buffer of the
// toolkit's in between whose last write nobody would ask about: the first
// write the system refuses keeps its error, and every later one is refused.
class EscrituraDirecta : public QIODevice {
public:
    explicit EscrituraDirecta(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* datos, qint64 largo) override {
        if (error_ != 0) return -1;
        error_ = archivos::escribirTodo(fd_, datos, largo);
        return error_ != 0 ? -1 : largo;
    }

private:
    int fd_;
    int error_ = 0;
};

// A new file beside destino, under a name no user would choose (hidden,
// with the program's mark and a temporary suffix). It goes with the object
// unless it took destino's name.
class ArchivoNuevo {
public:
    explicit ArchivoNuevo(const QString& destino) {
        const QFileInfo info(destino);
        // Within the longest name a folder takes, however long destino's is.
        const QString base = info.fileName().left(40);
        static const QLatin1String kLetras("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        do {
            QString marca;
            for (int i = 0; i < 6; ++i) marca += kLetras[QRandomGenerator::global()->bounded(int(kLetras.size()))];
            ruta_ = QFile::encodeName(info.dir().filePath(QStringLiteral(".morvane-%1.%2.tmp").arg(base, marca)));
            fd_ = ::open(ruta_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EEXIST);
        if (fd_ < 0) error_ = errno;
        creado_ = fd_ >= 0;
    }
    ~ArchivoNuevo() {
        if (fd_ >= 0) ::close(fd_);
        if (creado_ && !puesto_) ::unlink(ruta_.constData());
    }
    ArchivoNuevo(const ArchivoNuevo&) = delete;
    ArchivoNuevo& operator=(const ArchivoNuevo&) = delete;

    int fd() const { return fd_; }
    // The system's error that stopped it so far; 0 while none.
    int error() const { return error_; }
    void fallo(int error) {
        if (error_ == 0) error_ = error;
    }

    // Flushed to the disk, then put in destino's place in one step (the
    // same folder): at every moment destino is the earlier file or the
    // whole new one. It keeps the earlier file's permissions.
    void ponerEnLugarDe(const QString& destino) {
        const QByteArray final = QFile::encodeName(destino);
        struct stat previo {};
        if (::stat(final.constData(), &previo) == 0 && ::fchmod(fd_, previo.st_mode & 07777) != 0) return fallo(errno);
        if (::fsync(fd_) != 0) return fallo(errno);
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) return fallo(errno);
        if (::rename(ruta_.constData(), final.constData()) != 0) return fallo(errno);
        puesto_ = true;
        // The new name itself is on the disk once its folder is flushed;
        // the file is whole either way, and the earlier one was replaced.
        const int carpeta = ::open(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (carpeta >= 0) {
            ::fsync(carpeta);
            ::close(carpeta);
        }
    }

private:
    QByteArray ruta_;
    int fd_ = -1;
    int error_ = 0;
    bool creado_ = false;
    bool puesto_ = false;
};

// Why a file that is there may not be replaced by this process (one the
// user made read-only, as it could not be written over); 0 when it may, or
// is not there.
int noSePuedeReemplazar(const QString& ruta) {
    const QByteArray r = QFile::encodeName(ruta);
    if (::faccessat(AT_FDCWD, r.constData(), F_OK, 0) != 0) return 0;
    return ::faccessat(AT_FDCWD, r.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace

bool pintarPaginas(const DocumentoPaginado& paginado, QPagedPaintDevice& dispositivo, const AvancePaginas& avance) {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    for (int i = 0; i < paginado.paginas(); ++i) {
        if (i > 0) dispositivo.newPage();
        paginado.pintar(i, p, dispositivo.logicalDpiY());
        if (avance && !avance(i + 1, paginado.paginas())) {
            p.end();
            return false;
        }
    }
    return p.end();
}

PdfGuardado guardarPdf(const Reporte& reporte, const QString& ruta, const DocumentoPaginado* paginado,
                       const AvancePaginas& avance) {
    // Written under another name beside it, and put in the file's place
    // only once whole and on the disk: a failure leaves the file that was
    // there as it was, and is told by the system's own error.
    const QFileInfo info(ruta);
    const QString destino = info.isSymLink() ? info.symLinkTarget() : ruta;
    if (const int error = noSePuedeReemplazar(destino)) return {false, error};
    ArchivoNuevo archivo(destino);
    if (archivo.error() != 0) return {false, archivo.error()};
    bool pintado = false;
    {
        EscrituraDirecta salida(archivo.fd());
        // Once the disk refused a write, the pages left are not painted.
        const AvancePaginas mientrasEscribe = [&salida, &avance](int pagina, int total) {
            return salida.error() == 0 && (!avance || avance(pagina, total));
        };
        {
            QPdfWriter pdf(&salida);
            pdf.setResolution(1200);
            pdf.setPageLayout(paginaDe(reporte.orientacion));
            pdf.setTitle(reporte.titulo);
            pdf.setCreator(QStringLiteral("Morvane"));
            const QSizeF papel = pdf.pageLayout().fullRectPoints().size();
            if (paginado && paginado->paginaPuntos() == papel) {
                pintado = pintarPaginas(*paginado, pdf, mientrasEscribe);
            } else {
                const DocumentoPaginado propio(reporte, papel);
                pintado = pintarPaginas(propio, pdf, mientrasEscribe);
            }
        }
        archivo.fallo(salida.error());
    }
    if (!pintado || archivo.error() != 0) return {false, archivo.error()};
    archivo.ponerEnLugarDe(destino);
    return {archivo.error() == 0, archivo.error()};
}

QImage imagenPagina(const Reporte& reporte, int indice, int dpi) {
    const QPageLayout papel = paginaDe(reporte.orientacion);
    QImage img(papel.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const DocumentoPaginado paginado(reporte, papel.fullRectPoints().size());
    if (indice >= 0 && indice < paginado.paginas()) paginado.pintar(indice, p, dpi);
    return img;
}

}  // namespace reportes
