/*
 * A list widget of rows with an icon and texts, built on a table model that holds rows either
 * whole (FilaLista) or in a shared compact store (FilasCompactas) read on demand. ModeloLista
 * keeps a position map, orden_, over both kinds, so rows can be removed, appended and sorted
 * without moving the stored rows. A generation counter, bumped on most changes, tags each cell's
 * identity. The delegate PintorDeCeldas caches painted cells by that identity. ListaIconos
 * measures sampled cell widths to share the view's width among columns, and after a removal
 * repaints only from the first removed row down.
 */
#include "common/ListaIconos.h"

#include "common/Iconos.h"
#include "common/OrdenDeColumna.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionSlider>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <algorithm>
#include <numeric>
#include <stdexcept>

// Turns a compact row into a whole one: the store gives the icon key, the key, and one text for
// each column up to columnas.
FilaLista FilasCompactas::fila(int fila, int columnas) const {
    FilaLista f;
    f.icono = icono(fila);
    f.clave = clave(fila);
    f.textos.reserve(columnas);
    for (int c = 0; c < columnas; ++c) f.textos << texto(fila, c);
    return f;
}

namespace {
// Gives null for a negative column, and when the row carries fewer styles than the column asked
// for.
const EstiloCelda* estiloDe(const FilaLista& f, int columna) {
    return columna >= 0 && static_cast<size_t>(columna) < f.estilos.size() ? &f.estilos[static_cast<size_t>(columna)]
                                                                           : nullptr;
}
// Paints a list's cells straight: the style's background and focus, the
// icon, then the text on one line, cut with "..." when it does not fit. The
// style's own item painting lays every cell's text out as a paragraph, which
// made repainting the rows a removed row moves cost several times the
// deletion itself. Here each text is laid out once, and each cell shown is
// kept as a picture while its row, size and state stay the same: the rows a
// removal moves up are copied, not painted again. Cells with a check box
// are left to the style.
class PintorDeCeldas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Cells with an identity are drawn from a cache of pictures keyed by identity, column, size,
    // state and device pixel ratio. Cells without one, or with a check box, are painted directly
    // each time.
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        const QVariant fila = indice.data(ModeloLista::RolIdentidad);
        if (!fila.isValid() || (indice.flags() & Qt::ItemIsUserCheckable)) {
            pintarCelda(p, opcion, indice);
            return;
        }
        const qint64 identidad = fila.toLongLong();
        const QStyle* estilo = opcion.widget ? opcion.widget->style() : QApplication::style();
        // The model puts its generation in the identity's upper 32 bits. A new generation, style,
        // font or palette, or a cache holding more than 3000 pictures, discards every cached cell.
        const quint32 generacion = static_cast<quint32>(identidad >> 32);
        if (generacion != generacion_ || estilo != estilo_ || opcion.font != fuenteVista_ ||
            opcion.palette != paleta_ || celdas_.size() > 3000) {
            celdas_.clear();
            generacion_ = generacion;
            estilo_ = estilo;
            fuenteVista_ = opcion.font;
            paleta_ = opcion.palette;
        }
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        // Only these state bits take part in the key, so cells that differ only in other bits
        // share one picture.
        constexpr auto kEstados = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Active |
                                  QStyle::State_Enabled | QStyle::State_MouseOver;
        const Celda clave{identidad, indice.column(), opcion.rect.size(),
                          static_cast<int>(opcion.state & kEstados), escala};
        auto it = celdas_.constFind(clave);
        if (it == celdas_.cend()) it = celdas_.insert(clave, pintura(opcion, indice, escala));
        p->drawImage(opcion.rect.topLeft(), *it);
    }

private:
    // The cache key for one painted cell. The defaulted equality and qHashMulti cover every field,
    // so two keys are equal only when all their fields are.
    struct Celda {
        qint64 fila;
        int columna;
        QSize lado;
        int estado;
        qreal escala;
        bool operator==(const Celda&) const = default;
        friend size_t qHash(const Celda& c, size_t semilla = 0) {
            return qHashMulti(semilla, c.fila, c.columna, c.lado.width(), c.lado.height(), c.estado, c.escala);
        }
    };

    // The cell painted on a picture of its size, on the list's background:
    // painted on one scratch picture (whose painting engine is made once)
    // and copied out.
    QImage pintura(const QStyleOptionViewItem& opcion, const QModelIndex& indice, qreal escala) const {
        // Device pixels, not logical ones: at ratio 1.5 a 100 by 20 cell needs 150 by 30.
        const QSize pixeles = opcion.rect.size() * escala;
        // The scratch picture only grows, to the larger of each dimension, so it is seldom
        // reallocated; each cell is copied from its top-left corner.
        if (borrador_.width() < pixeles.width() || borrador_.height() < pixeles.height())
            borrador_ = QImage(pixeles.expandedTo(borrador_.size()), QImage::Format_RGB32);
        borrador_.setDevicePixelRatio(escala);
        QStyleOptionViewItem o(opcion);
        // The cell is painted at the scratch picture's origin, and the copy is later drawn back at
        // the real rectangle's top left.
        o.rect = QRect(QPoint(0, 0), opcion.rect.size());
        {
            QPainter q(&borrador_);
            // The background is filled first because the RGB32 scratch picture still holds the
            // pixels of the previous cell painted on it.
            q.fillRect(o.rect, opcion.palette.color(grupoDe(opcion), QPalette::Base));
            pintarCelda(&q, o, indice);
        }
        QImage celda = borrador_.copy(QRect(QPoint(0, 0), pixeles));
        celda.setDevicePixelRatio(escala);
        return celda;
    }

    // Disabled comes before active: a disabled cell in an active window takes the Disabled
    // colours.
    static QPalette::ColorGroup grupoDe(const QStyleOptionViewItem& o) {
        return !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
               : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                   : QPalette::Inactive;
    }

    void pintarCelda(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
        QStyleOptionViewItem o(opcion);
        initStyleOption(&o, indice);
        // A cell with a check box is left to the base delegate, which lays out the indicator, icon
        // and text itself.
        if (o.features & QStyleOptionViewItem::HasCheckIndicator) {
            QStyledItemDelegate::paint(p, opcion, indice);
            return;
        }
        const QWidget* w = o.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        // The style's horizontal focus-frame margin plus one pixel is kept on both sides of the
        // text. anchoDeCelda adds the same margin when it measures a cell.
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        QRect area = o.rect.adjusted(margen, 0, -margen, 0);
        if (o.features & QStyleOptionViewItem::HasDecoration) {
            const QSize lado = o.decorationSize;
            const QRect icono(QPoint(o.rect.left() + margen, o.rect.top() + (o.rect.height() - lado.height()) / 2),
                              lado);
            const QIcon::Mode modo = !(o.state & QStyle::State_Enabled) ? QIcon::Disabled
                                     : (o.state & QStyle::State_Selected) ? QIcon::Selected
                                                                           : QIcon::Normal;
            o.icon.paint(p, icono, Qt::AlignCenter, modo);
            // The text begins after the icon with two margins of space. With a margin of 3 and a
            // 16-wide icon starting at 3, the icon's right edge is 18 and the text starts at
            // 18+1+6=25.
            area.setLeft(icono.right() + 1 + 2 * margen);
        }
        if (!o.text.isEmpty() && area.width() > 0) pintarTexto(p, o, area);
        if (o.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect foco;
            foco.QStyleOption::operator=(o);
            foco.rect = o.rect;
            foco.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            foco.backgroundColor = o.palette.color((o.state & QStyle::State_Selected) ? QPalette::Highlight
                                                                                        : QPalette::Window);
            estilo->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, p, w);
        }
    }

private:
    void pintarTexto(QPainter* p, const QStyleOptionViewItem& o, const QRect& area) const {
        const QPalette::ColorGroup grupo = grupoDe(o);
        // The painter goes back to its pen and font: the view paints the
        // next cell with them.
        const QPen lapiz = p->pen();
        const QFont fuente = p->font();
        p->setPen(o.palette.color(grupo, (o.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                             : QPalette::Text));
        p->setFont(o.font);
        const QStaticText* texto = &dispuesto(o.text, o.font);
        // The text is elided only when its full layout is wider than the area; the elided text is
        // then laid out and stored as a text of its own.
        if (texto->size().width() > area.width())
            texto = &dispuesto(o.fontMetrics.elidedText(o.text, o.textElideMode, area.width()), o.font);
        const QSizeF lado = texto->size();
        const Qt::Alignment alineacion = QStyle::visualAlignment(o.direction, o.displayAlignment);
        qreal x = area.left();
        // visualAlignment has already turned leading and trailing into left and right for the
        // layout direction. With no horizontal flag set, the text starts at the left.
        if (alineacion & Qt::AlignRight)
            x = area.right() + 1 - lado.width();
        else if (alineacion & Qt::AlignHCenter)
            x = area.left() + (area.width() - lado.width()) / 2;
        // Centred by default: a text 14 high in an area 20 high sits at top+3.
        qreal y = area.top() + (area.height() - lado.height()) / 2;
        if (alineacion & Qt::AlignTop)
            y = area.top();
        else if (alineacion & Qt::AlignBottom)
            y = area.bottom() + 1 - lado.height();
        p->drawStaticText(QPointF(x, y), *texto);
        p->setFont(fuente);
        p->setPen(lapiz);
    }

    // A text laid out in a font, kept for the next paint; the store starts
    // again once it holds many more texts than a screen shows.
    const QStaticText& dispuesto(const QString& texto, const QFont& fuente) const {
        // A change of font drops every laid-out text, because each QStaticText was prepared for
        // the previous font.
        if (fuente != fuente_) {
            dispuestos_.clear();
            fuente_ = fuente;
        }
        auto it = dispuestos_.find(texto);
        if (it == dispuestos_.end()) {
            // Past 4000 texts the store is emptied before the new one goes in, which keeps its
            // size bounded.
            if (dispuestos_.size() > 4000) dispuestos_.clear();
            QStaticText t(texto);
            t.setTextFormat(Qt::PlainText);
            t.prepare(QTransform(), fuente);
            it = dispuestos_.insert(texto, t);
        }
        return *it;
    }
    mutable QFont fuente_;
    mutable QHash<QString, QStaticText> dispuestos_;
    mutable QHash<Celda, QImage> celdas_;
    mutable QImage borrador_;
    mutable quint32 generacion_ = 0;
    mutable const QStyle* estilo_ = nullptr;
    mutable QFont fuenteVista_;
    mutable QPalette paleta_;
};

// A list's vertical scroll bar, painted again only when what it shows
// changed: in a list of thousands of rows one row more or less does not move
// the slider by a pixel, and the style's scroll bar costs a row removal as
// much again as the rows themselves.
class BarraDeLista : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange cambio) override {
        // Range and value changes that leave the slider's rectangle and both end states as they
        // were last painted skip the base class's handling, which would repaint. Before the first
        // paint, every change goes through.
        if ((cambio == SliderRangeChange || cambio == SliderValueChange) && pintada_ && aspecto() == ultimo_) return;
        QScrollBar::sliderChange(cambio);
    }
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        // Records what was just painted, for sliderChange to compare against.
        ultimo_ = aspecto();
        pintada_ = true;
    }

private:
    // What the painted bar depends on besides its size, style and state:
    // the slider's place and whether either end is reached.
    struct Aspecto {
        QRect corredera;
        bool enMinimo = false, enMaximo = false;
        bool operator==(const Aspecto&) const = default;
    };
    // Computed through the style, so a slider that moves by even one pixel, or reaches an end,
    // counts as a change.
    Aspecto aspecto() const {
        QStyleOptionSlider o;
        initStyleOption(&o);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }
    Aspecto ultimo_;
    bool pintada_ = false;
};

}  // namespace

ModeloLista::ModeloLista(QObject* padre) : QAbstractTableModel(padre) {}

// Each model change bumps generacion_. The generation is part of every cell's identity, so bumping
// it makes the delegate drop its cached pictures.
void ModeloLista::fijarEncabezados(const QStringList& encabezados) {
    ++generacion_;
    beginResetModel();
    encabezados_ = encabezados;
    endResetModel();
}

void ModeloLista::fijarAlineacion(int columna, Qt::Alignment alineacion) {
    ++generacion_;
    if (columna < 0) return;
    // Columns before this one that had no alignment get left and vertically centred, the same
    // default that alineacion returns.
    if (alineaciones_.size() <= static_cast<size_t>(columna))
        alineaciones_.resize(static_cast<size_t>(columna) + 1, Qt::AlignLeft | Qt::AlignVCenter);
    alineaciones_[static_cast<size_t>(columna)] = alineacion;
    Q_EMIT headerDataChanged(Qt::Horizontal, columna, columna);
}

void ModeloLista::fijarMarcable(bool si) {
    ++generacion_;
    beginResetModel();
    marcable_ = si;
    endResetModel();
}

void ModeloLista::insertarColumna(int posicion, const QString& encabezado, Qt::Alignment alineacion) {
    ++generacion_;
    // A position past the end is clamped to an append: with 3 headers, 7 becomes 3.
    posicion = std::clamp(posicion, 0, static_cast<int>(encabezados_.size()));
    // Compact rows are first turned into whole ones, so every row's texts can take the new column.
    hacerEnteras();
    beginInsertColumns({}, posicion, posicion);
    encabezados_.insert(posicion, encabezado);
    if (alineaciones_.size() < static_cast<size_t>(posicion))
        alineaciones_.resize(static_cast<size_t>(posicion), Qt::AlignLeft | Qt::AlignVCenter);
    alineaciones_.insert(alineaciones_.begin() + posicion, alineacion);
    for (FilaLista& f : filas_) {
        // Rows with fewer texts or styles than the position stay short; data and estiloDe read
        // missing entries as empty.
        if (posicion <= f.textos.size()) f.textos.insert(posicion, QString());
        if (static_cast<size_t>(posicion) <= f.estilos.size()) f.estilos.insert(f.estilos.begin() + posicion, EstiloCelda{});
    }
    endInsertColumns();
}

void ModeloLista::quitarColumna(int posicion) {
    ++generacion_;
    if (posicion < 0 || posicion >= encabezados_.size()) return;
    hacerEnteras();
    beginRemoveColumns({}, posicion, posicion);
    encabezados_.removeAt(posicion);
    if (static_cast<size_t>(posicion) < alineaciones_.size()) alineaciones_.erase(alineaciones_.begin() + posicion);
    for (FilaLista& f : filas_) {
        if (posicion < f.textos.size()) f.textos.removeAt(posicion);
        if (static_cast<size_t>(posicion) < f.estilos.size()) f.estilos.erase(f.estilos.begin() + posicion);
    }
    endRemoveColumns();
}

Qt::Alignment ModeloLista::alineacion(int columna) const {
    if (columna >= 0 && static_cast<size_t>(columna) < alineaciones_.size())
        return alineaciones_[static_cast<size_t>(columna)];
    return Qt::AlignLeft | Qt::AlignVCenter;
}

namespace {

// Rows let go of from a long list are freed on a worker thread: the new
// rows are laid out and painted without waiting for the old ones' memory.
// Their texts are either theirs alone or shared by counts that any thread
// may change.
void soltarAparte(std::vector<FilaLista>&& viejas) {
    // Below 2000 rows nothing is taken: the caller's vector keeps the rows and frees them itself.
    constexpr size_t kFilasLargas = 2000;
    if (viejas.size() < kFilasLargas) return;
    // The shared pointer keeps the rows alive until the pool's task clears them; the task holds
    // the last reference, so it also frees the vector.
    auto aparte = std::make_shared<std::vector<FilaLista>>(std::move(viejas));
    QThreadPool::globalInstance()->start([aparte] { aparte->clear(); });
}

}  // namespace

// Loading resets the model: the compact store is dropped, the old whole rows go to soltarAparte,
// and the order becomes 0..n-1 over the new rows.
void ModeloLista::cargar(std::vector<FilaLista> filas) {
    ++generacion_;
    beginResetModel();
    compactas_.reset();
    base_ = 0;
    soltarAparte(std::move(filas_));
    filas_ = std::move(filas);
    orden_.resize(filas_.size());
    std::iota(orden_.begin(), orden_.end(), 0);
    vacias_ = 0;
    endResetModel();
}

void ModeloLista::cargarCompactas(std::shared_ptr<const FilasCompactas> filas) {
    ++generacion_;
    beginResetModel();
    compactas_ = std::move(filas);
    // With compact rows, every row number is below base_, which equals the store's row count;
    // whole rows added later are numbered from base_ up.
    base_ = compactas_ ? compactas_->cantidad() : 0;
    filas_.clear();
    // shrink_to_fit gives back the memory of an earlier large load of whole rows.
    filas_.shrink_to_fit();
    orden_.assign(static_cast<size_t>(base_), 0);
    orden_.shrink_to_fit();
    std::iota(orden_.begin(), orden_.end(), 0);
    vacias_ = 0;
    endResetModel();
}

FilaLista ModeloLista::fila(int i) const {
    if (i < 0 || i >= cantidad()) throw std::out_of_range("fila de la lista");
    // Throws out_of_range for a position outside the list. A compact row is built anew on each
    // call.
    return esCompacta(i) ? compactas_->fila(numero(i), columnCount()) : entera(i);
}

// Copies a compact row into filas_ the first time it is to be changed and points the position at
// the copy, so later changes go to the copy. The store itself is shared and const.
FilaLista& ModeloLista::propia(int i) {
    if (esCompacta(i)) {
        filas_.push_back(compactas_->fila(numero(i), columnCount()));
        orden_[static_cast<size_t>(i)] = base_ + static_cast<int>(filas_.size()) - 1;
    }
    return filas_[static_cast<size_t>(numero(i) - base_)];
}

// Every compact row kept whole (before the columns change).
void ModeloLista::hacerEnteras() {
    // Afterwards no row is compact: base_ is 0, and orden_ is renumbered 0..n-1 to match the order
    // of the copied rows.
    if (!compactas_) return;
    std::vector<FilaLista> filas;
    filas.reserve(orden_.size());
    for (int i = 0; i < cantidad(); ++i) filas.push_back(fila(i));
    compactas_.reset();
    base_ = 0;
    filas_ = std::move(filas);
    std::iota(orden_.begin(), orden_.end(), 0);
    vacias_ = 0;
}

void ModeloLista::agregar(FilaLista fila) {
    const int n = cantidad();
    beginInsertRows({}, n, n);
    // A new row's number is base_ plus its index in filas_, and it is listed last.
    orden_.push_back(base_ + static_cast<int>(filas_.size()));
    filas_.push_back(std::move(fila));
    endInsertRows();
}

void ModeloLista::agregar(std::vector<FilaLista> filas) {
    if (filas.empty()) return;
    const int n = cantidad();
    beginInsertRows({}, n, n + static_cast<int>(filas.size()) - 1);
    for (FilaLista& f : filas) {
        orden_.push_back(base_ + static_cast<int>(filas_.size()));
        filas_.push_back(std::move(f));
    }
    endInsertRows();
}

void ModeloLista::quitar(int fila) {
    if (fila < 0 || fila >= cantidad()) return;
    beginRemoveRows({}, fila, fila);
    // A compact row stays where its owner keeps it, unlisted.
    if (!esCompacta(fila)) {
        // The slot is emptied, not erased, so the numbers that other positions hold into filas_
        // stay valid. vacias_ counts such slots.
        filas_[static_cast<size_t>(numero(fila) - base_)] = FilaLista{};
        ++vacias_;
    }
    orden_.erase(orden_.begin() + fila);
    endRemoveRows();
    // Compacts once more than 1000 slots are empty and they are over half of filas_: with 3000
    // slots, that happens at 1501 empty.
    if (vacias_ > 1000 && vacias_ > filas_.size() / 2) compactar();
}

// The empty places given back: the rows move, their order in the list does
// not (the view sees no change).
void ModeloLista::compactar() {
    // The generation moves because each cell's identity holds its row number, which changes here.
    // Without the bump, cached pictures could be matched to other rows.
    ++generacion_;
    std::vector<FilaLista> filas;
    filas.reserve(filas_.size() - vacias_);
    // Walks the positions in list order, so the kept rows end up in filas_ in the order they are
    // shown. Compact numbers are left as they are.
    for (int& i : orden_) {
        if (i < base_) continue;
        filas.push_back(std::move(filas_[static_cast<size_t>(i - base_)]));
        i = base_ + static_cast<int>(filas.size()) - 1;
    }
    filas_ = std::move(filas);
    vacias_ = 0;
}

void ModeloLista::reemplazar(int fila, FilaLista nueva) {
    ++generacion_;
    if (fila < 0 || fila >= cantidad()) return;
    // Only the changed row becomes whole; dataChanged covers every column of it.
    propia(fila) = std::move(nueva);
    Q_EMIT dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

// The row moves to the end of the list as a removal followed by an append, and views see those two
// changes.
void ModeloLista::reemplazarAlFinal(int fila, FilaLista nueva) {
    quitar(fila);
    agregar(std::move(nueva));
}

void ModeloLista::fijarClave(int fila, const QVariant& clave) {
    if (fila < 0 || fila >= cantidad()) return;
    // Signals only RolClave on column 0. ListaIconos ignores changes that do not name DisplayRole,
    // so no widths are measured again.
    propia(fila).clave = clave;
    const QModelIndex i = index(fila, 0);
    Q_EMIT dataChanged(i, i, {RolClave});
}

// Reorders orden_ by one column's texts; ordenDeColumna gives the old positions in their new
// order. Persistent indexes, such as the selection, move along with their rows.
void ModeloLista::ordenarPor(int columna, Qt::SortOrder orden) {
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList antes = persistentIndexList();
    const int n = cantidad();
    const std::vector<int> posiciones = ordenDeColumna(n, [&](int i) { return texto(i, columna); }, orden);
    std::vector<int> ordenadas(static_cast<size_t>(n));
    std::vector<int> nuevaPos(static_cast<size_t>(n));
    // Example: posiciones {2,0,1} sends old row 2 to the top. nuevaPos becomes {1,2,0}, so a
    // persistent index on old row 0 moves to row 1.
    for (size_t i = 0; i < posiciones.size(); ++i) {
        ordenadas[i] = orden_[static_cast<size_t>(posiciones[i])];
        nuevaPos[static_cast<size_t>(posiciones[i])] = static_cast<int>(i);
    }
    orden_ = std::move(ordenadas);
    QModelIndexList despues;
    for (const QModelIndex& i : antes) despues << index(nuevaPos[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(antes, despues);
    Q_EMIT layoutChanged();
}

// A text missing from a whole row is an empty string; compact rows answer through the store.
QString ModeloLista::texto(int fila, int columna) const {
    if (esCompacta(fila)) return compactas_->texto(numero(fila), columna);
    const auto& t = entera(fila).textos;
    return columna < t.size() ? t[columna] : QString();
}

// A linear search in list order: the first position whose key equals clave wins, and the result is
// -1 when none does.
int ModeloLista::buscarClave(const QVariant& clave) const {
    for (int i = 0; i < cantidad(); ++i)
        if ((esCompacta(i) ? compactas_->clave(numero(i)) : entera(i).clave) == clave) return i;
    return -1;
}

int ModeloLista::buscarTexto(int columna, const QString& t) const {
    for (int i = 0; i < cantidad(); ++i)
        if (texto(i, columna) == t) return i;
    return -1;
}

int ModeloLista::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : cantidad(); }

int ModeloLista::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(encabezados_.size());
}

// Compact rows are answered by datoCompacto. For whole rows, the icon, foreground, font, check
// state and tooltip come from the row and its per-cell styles.
QVariant ModeloLista::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= cantidad()) return {};
    if (esCompacta(indice.row())) return datoCompacto(indice, rol);
    const FilaLista& f = entera(indice.row());
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return indice.column() < f.textos.size() ? f.textos[indice.column()] : QString();
    case Qt::DecorationRole:
        if (indice.column() == 0 && !f.icono.isEmpty()) return iconos::icono(f.icono);
        return {};
    case Qt::ForegroundRole:
        if (const EstiloCelda* e = estiloDe(f, indice.column()); e && e->color.isValid()) return QBrush(e->color);
        return {};
    case Qt::FontRole: {
        const EstiloCelda* e = estiloDe(f, indice.column());
        // A row's negrita makes every column bold except the first; a cell's own style makes its
        // column bold, the first included.
        if ((e && e->negrita) || (f.negrita && indice.column() > 0)) {
            QFont negrita = fuente_;
            negrita.setBold(true);
            return negrita;
        }
        return {};
    }
    case RolClave:
        return f.clave;
    case RolIdentidad:
        return identidad(indice.row());
    case Qt::CheckStateRole:
        if (indice.column() == 0 && tieneCasilla(indice.row())) return marcada(indice.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole:
        return f.ayuda.isEmpty() ? QVariant() : QVariant(f.ayuda);
    case Qt::TextAlignmentRole:
        return datoDeColumna(indice.column());
    default:
        return {};
    }
}

// Compact rows carry no styles, bold or tooltip. In a marcable model they read as unchecked,
// because a row that gets checked is first made whole by setData.
QVariant ModeloLista::datoCompacto(const QModelIndex& indice, int rol) const {
    const int n = numero(indice.row());
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return compactas_->texto(n, indice.column());
    case Qt::DecorationRole:
        if (indice.column() == 0)
            if (const QString icono = compactas_->icono(n); !icono.isEmpty()) return iconos::icono(icono);
        return {};
    case Qt::CheckStateRole:
        if (indice.column() == 0 && marcable_) return Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return datoDeColumna(indice.column());
    case RolIdentidad:
        return identidad(indice.row());
    case RolClave:
        return compactas_->clave(n);
    default:
        return {};
    }
}

// The generation goes in the upper 32 bits and the row's number in the lower: generation 3 and
// number 7 give 3×2^32+7. The number follows the row through sorts and removals, so a moved row
// keeps its cached pictures.
QVariant ModeloLista::identidad(int fila) const {
    return QVariant::fromValue((static_cast<qint64>(generacion_) << 32) | static_cast<quint32>(numero(fila)));
}

QVariant ModeloLista::datoDeColumna(int columna) const {
    if (columna >= 0 && static_cast<size_t>(columna) < alineaciones_.size())
        return QVariant::fromValue(alineaciones_[static_cast<size_t>(columna)]);
    return {};
}

Qt::ItemFlags ModeloLista::flags(const QModelIndex& indice) const {
    // A flat list: the view never asks each row for children when it lays
    // the rows out again.
    Qt::ItemFlags f = QAbstractTableModel::flags(indice) | Qt::ItemNeverHasChildren;
    if (indice.isValid() && indice.column() == 0 && indice.row() < cantidad() && tieneCasilla(indice.row()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Accepts only a check or uncheck of column 0 on a row that has a box. The row is made whole to
// keep the mark, and the generation moves so its cached pictures go. marcaCambiada then reports
// the new state.
bool ModeloLista::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (rol != Qt::CheckStateRole || !indice.isValid() || indice.column() != 0 || indice.row() >= cantidad())
        return false;
    if (!tieneCasilla(indice.row())) return false;
    const bool marcada = valor.value<Qt::CheckState>() == Qt::Checked;
    propia(indice.row()).marcada = marcada;
    ++generacion_;
    Q_EMIT dataChanged(indice, indice, {Qt::CheckStateRole});
    Q_EMIT marcaCambiada(indice.row(), marcada);
    return true;
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion < encabezados_.size()) return encabezados_[seccion];
    if (o == Qt::Horizontal && rol == Qt::TextAlignmentRole && seccion >= 0 &&
        static_cast<size_t>(seccion) < alineaciones_.size())
        return QVariant::fromValue(alineaciones_[static_cast<size_t>(seccion)]);
    return QAbstractTableModel::headerData(seccion, o, rol);
}

// The model is a child of the view; the custom delegate and scroll bar replace the defaults, and
// the row height is fixed from the font.
ListaIconos::ListaIconos(QWidget* padre) : QTableView(padre), modelo_(new ModeloLista(this)) {
    setModel(modelo_);
    setItemDelegate(new PintorDeCeldas(this));
    setVerticalScrollBar(new BarraDeLista(Qt::Vertical, this));
    modelo_->fijarFuente(font());
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Fixed row heights let the view place rows without asking each one for its size.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fijarAltoDeFila();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* encabezado = horizontalHeader();
    encabezado->setSectionsClickable(true);
    encabezado->setSectionsMovable(true);
    encabezado->setHighlightSections(false);
    encabezado->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    encabezado->setSortIndicatorShown(false);
    encabezado->setStretchLastSection(true);
    connect(encabezado, &QHeaderView::sectionClicked, this, &ListaIconos::clicEncabezado);
    // Any change but a removal lays out and paints the whole list.
    auto todo = [this] { primeraQuitada_ = kTodas; };
    connect(modelo_, &QAbstractItemModel::modelAboutToBeReset, this, todo);
    connect(modelo_, &QAbstractItemModel::layoutAboutToBeChanged, this, todo);
    connect(modelo_, &QAbstractItemModel::rowsAboutToBeInserted, this, todo);
    connect(modelo_, &QAbstractItemModel::columnsAboutToBeInserted, this, todo);
    connect(modelo_, &QAbstractItemModel::columnsAboutToBeRemoved, this, todo);
    connect(modelo_, &QAbstractItemModel::headerDataChanged, this, todo);
    // Columns follow what they show.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        medirTodo();
        repartirAnchos();
    });
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int desde, int hasta) {
        if (medirFilas(desde, hasta)) repartirAnchos();
    });
    connect(modelo_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole)) return;
                if (medirFilas(a.row(), b.row())) repartirAnchos();
            });
    connect(modelo_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int desde, int hasta) {
        const auto n = static_cast<size_t>(hasta - desde + 1);
        // Keeps the per-column design widths and measured widths in step with the model's columns.
        // A new column starts with no design width (-1) and nothing measured. Vectors shorter than
        // the insert point are left for medirTodo or repartirAnchos to resize.
        if (disenos_.size() >= static_cast<size_t>(desde)) disenos_.insert(disenos_.begin() + desde, n, -1);
        if (necesarios_.size() >= static_cast<size_t>(desde)) necesarios_.insert(necesarios_.begin() + desde, n, 0);
    });
    connect(modelo_, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int desde, int hasta) {
        for (auto* v : {&disenos_, &necesarios_})
            if (v->size() > static_cast<size_t>(hasta)) v->erase(v->begin() + desde, v->begin() + hasta + 1);
    });
    connect(this, &QTableView::activated, this, [this](const QModelIndex& i) { Q_EMIT filaActivada(i.row()); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { Q_EMIT filaElegida(i.row()); });
}

// Every row as high as one line of the list's text beside its icon.
void ListaIconos::fijarAltoDeFila() {
    // The larger of line height and icon height, plus 4, and never under 20: a 15-pixel line and
    // 16-pixel icons give 20.
    const int alto = qMax(fontMetrics().height(), iconSize().isValid() ? iconSize().height() : 16) + 4;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(qMax(alto, 20));
}

void ListaIconos::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) {
        // The model is told the font because it builds the bold fonts it returns from it.
        modelo_->fijarFuente(font());
        fijarAltoDeFila();
    }
    QTableView::changeEvent(e);
}

void ListaIconos::rowsAboutToBeRemoved(const QModelIndex& padre, int desde, int hasta) {
    // Remembers the topmost row removed since the last layout, unless a full layout is already
    // due; doItemsLayout then repaints from that row down.
    if (primeraQuitada_ != kTodas) primeraQuitada_ = primeraQuitada_ == kNinguna ? desde : qMin(primeraQuitada_, desde);
    const bool desplazar = hasAutoScroll();
    // The base class handles the removal with auto scroll turned off, and the earlier setting is
    // restored afterwards.
    setAutoScroll(false);
    QTableView::rowsAboutToBeRemoved(padre, desde, hasta);
    setAutoScroll(desplazar);
}

void ListaIconos::doItemsLayout() {
    const int desde = primeraQuitada_;
    primeraQuitada_ = kNinguna;
    // A full layout runs when one is due, or when the remembered row is no longer in the list, as
    // when the last rows were removed.
    if (desde < 0 || desde >= modelo_->cantidad()) {
        QTableView::doItemsLayout();
        return;
    }
    // What QTableView::doItemsLayout does, painting again from that row down
    // (all of the list when the row lies above what is shown).
    updateGeometries();
    if (!verticalHeader()->updatesEnabled()) verticalHeader()->setUpdatesEnabled(true);
    // A row above the visible part has a negative position; it is clamped to 0, so the whole
    // viewport repaints.
    const int arriba = qMax(0, rowViewportPosition(desde));
    viewport()->update(QRect(0, arriba, viewport()->width(), viewport()->height() - arriba));
}

QModelIndex ListaIconos::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) {
    switch (accion) {
    case MoveHome:
    case MoveEnd:
        // Home and End go to the first and last row, as Ctrl+Home and Ctrl+End do, instead of the
        // first and last column.
        return QTableView::moveCursor(accion, modificadores | Qt::ControlModifier);
    case MoveLeft:
    case MoveRight: {
        // Left and Right scroll the list sideways by one step and keep the current cell, since
        // selection is by whole rows.
        QScrollBar* barra = horizontalScrollBar();
        barra->setValue(barra->value() + (accion == MoveLeft ? -1 : 1) * barra->singleStep());
        return currentIndex();
    }
    default:
        return QTableView::moveCursor(accion, modificadores);
    }
}

// Design widths are taken in order. Missing ones stay -1 and are read from the header's section
// size at the next repartirAnchos.
void ListaIconos::fijarColumnas(const QStringList& encabezados, const std::vector<int>& anchosPx) {
    disenos_.assign(static_cast<size_t>(encabezados.size()), -1);
    for (size_t i = 0; i < anchosPx.size() && i < disenos_.size(); ++i) disenos_[i] = anchosPx[i];
    modelo_->fijarEncabezados(encabezados);
}

void ListaIconos::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    repartirAnchos();
}

namespace {

// A text's width in a font: a column repeats its texts (a sex, a state, an
// activity, a day), and laying a text out costs far more than finding it,
// so each text is laid out once for each font (and resolution) it is
// measured in.
int anchoDeTexto(const QFontMetrics& metricas, const QFont& fuente, const QString& texto) {
    // Keyed by font and by DPI times 100, so the same font on a screen of another resolution is
    // measured separately. Each font's table is emptied when it reaches 50000 texts.
    static QHash<std::pair<QFont, int>, QHash<QString, int>> porFuente;
    constexpr qsizetype kTope = 50000;  // texts kept per font before starting again
    QHash<QString, int>& anchos = porFuente[{fuente, qRound(metricas.fontDpi() * 100)}];
    if (const auto i = anchos.constFind(texto); i != anchos.cend()) return i.value();
    if (anchos.size() >= kTope) anchos.clear();
    const int ancho = metricas.horizontalAdvance(texto);
    anchos.insert(texto, ancho);
    return ancho;
}

}  // namespace

// The width a cell needs: its text in the cell's font (the bold one when FontRole gives it), both
// margins plus a pixel, and in column 0 the icon and check box with their margins.
int ListaIconos::anchoDeCelda(int fila, int columna) const {
    const QString texto = modelo_->texto(fila, columna);
    const QModelIndex i = modelo_->index(fila, columna);
    int ancho = 0;
    if (!texto.isEmpty()) {
        const QVariant fuente = modelo_->data(i, Qt::FontRole);
        const QFont f = fuente.isValid() ? fuente.value<QFont>() : font();
        ancho = anchoDeTexto(fuente.isValid() ? QFontMetrics(f) : fontMetrics(), f, texto);
    }
    // The cell's margins, as the cells are painted (and a pixel to spare).
    const int margen = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a margin of 3, a 60-pixel text needs 60+6+1=67.
    ancho += 2 * margen + 1;
    if (columna == 0) {
        if (modelo_->data(i, Qt::DecorationRole).isValid())
            ancho += (iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize)) +
                     2 * margen;
        if (modelo_->flags(i) & Qt::ItemIsUserCheckable)
            ancho += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 2 * margen;
    }
    return ancho;
}

// Picks the rows to measure: all of them when there are at most 300, otherwise the first 150 and
// 150 more spread evenly over the rest. With rows 0 to 999, the rest is 850 rows, and the spread
// rows are 150, 155, 161 and so on.
std::vector<int> filasDeMuestra(int desde, int hasta) {
    constexpr int kPrimeras = 150, kRepartidas = 150;
    const int cuantas = hasta - desde + 1;
    std::vector<int> filas;
    if (cuantas <= 0) return filas;
    if (cuantas <= kPrimeras + kRepartidas) {
        filas.resize(static_cast<size_t>(cuantas));
        std::iota(filas.begin(), filas.end(), desde);
        return filas;
    }
    for (int f = 0; f < kPrimeras; ++f) filas.push_back(desde + f);
    const int resto = cuantas - kPrimeras;
    for (int k = 0; k < kRepartidas; ++k)
        filas.push_back(desde + kPrimeras + static_cast<int>(static_cast<qint64>(resto) * k / kRepartidas));
    return filas;
}

// Measures the sampled rows of the range into necesarios_, which only grows here. Returns whether
// any column got wider, so callers share out widths only then.
bool ListaIconos::medirFilas(int desde, int hasta) {
    const int columnas = modelo_->columnCount();
    if (necesarios_.size() != static_cast<size_t>(columnas)) necesarios_.resize(static_cast<size_t>(columnas), 0);
    // The range is clamped to the list; an empty list gives no rows, and nothing changes.
    const std::vector<int> filas = filasDeMuestra(qMax(0, desde), qMin(hasta, modelo_->cantidad() - 1));
    if (filas.empty()) return false;
    bool crecio = false;
    for (int c = 0; c < columnas; ++c) {
        int& necesario = necesarios_[static_cast<size_t>(c)];
        for (int f : filas) {
            const int ancho = anchoDeCelda(f, c);
            if (ancho > necesario) {
                necesario = ancho;
                crecio = true;
            }
        }
    }
    return crecio;
}

// Restarts every column from its header text's width plus both header margins and 4 pixels, then
// measures sampled rows of the whole list.
void ListaIconos::medirTodo() {
    const int columnas = modelo_->columnCount();
    necesarios_.assign(static_cast<size_t>(columnas), 0);
    if (disenos_.size() != static_cast<size_t>(columnas)) disenos_.resize(static_cast<size_t>(columnas), -1);
    const QHeaderView* encabezado = horizontalHeader();
    const int margenEncabezado = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, encabezado) + 4;
    for (int c = 0; c < columnas; ++c) {
        const QString texto = modelo_->headerData(c, Qt::Horizontal).toString();
        if (!texto.isEmpty())
            necesarios_[static_cast<size_t>(c)] = encabezado->fontMetrics().horizontalAdvance(texto) + margenEncabezado;
    }
    medirFilas(0, modelo_->cantidad() - 1);
}

int ListaIconos::necesario(int columna) const {
    // The header draws no column narrower than its least width: a column
    // of one letter takes that much of the room, whatever its texts need.
    return qMax(necesarios_[static_cast<size_t>(columna)], horizontalHeader()->minimumSectionSize());
}

int ListaIconos::anchoDisponible() const {
    // The room inside the frame, less the vertical scroll bar when the rows
    // need one (worked out from the list's size, also before it is shown).
    const QSize lado = maximumViewportSize();
    // The scroll bar's width is taken off when the rows, all of the default height, are taller
    // than the viewport less the header. For example, 100 rows of 20 in a 500-pixel viewport need
    // it.
    const int alto = static_cast<qint64>(modelo_->cantidad()) * verticalHeader()->defaultSectionSize() >
                             lado.height() - horizontalHeader()->sizeHint().height()
                         ? verticalScrollBar()->sizeHint().width()
                         : 0;
    return lado.width() - alto;
}

// The widths of the columns when the longest texts are cut to one width,
// the largest that keeps the columns within `disponible`; a column is never
// narrower than its floor, nor wider than its texts.
std::vector<int> ListaIconos::cortarLosMasLargos(const std::vector<int>& cols, qint64 disponible,
                                                 const std::function<qint64(int)>& piso) const {
    // A column's width under a cap: its needed width, cut at the cap but never under its floor.
    auto ancho = [&](int c, qint64 tope) {
        return qMax(piso(c), qMin(static_cast<qint64>(necesario(c)), tope));
    };
    auto suma = [&](qint64 tope) {
        qint64 s = 0;
        for (int c : cols) s += ancho(c, tope);
        return s;
    };
    // Binary search for the largest cap whose summed widths fit. The sum only grows with the cap,
    // so the search ends on the widest cap that fits, or on 0.
    qint64 bajo = 0, alto = disponible;
    while (bajo < alto) {
        const qint64 medio = (bajo + alto + 1) / 2;
        if (suma(medio) <= disponible)
            bajo = medio;
        else
            alto = medio - 1;
    }
    std::vector<int> anchos;
    for (int c : cols) anchos.push_back(static_cast<int>(ancho(c, bajo)));
    return anchos;
}

void ListaIconos::repartirAnchos() {
    const int columnas = modelo_->columnCount();
    // repartiendo_ makes a call that arrives while sections are being resized return at once.
    if (repartiendo_ || columnas == 0) return;
    if (necesarios_.size() != static_cast<size_t>(columnas)) medirTodo();
    if (disenos_.size() != static_cast<size_t>(columnas)) disenos_.resize(static_cast<size_t>(columnas), -1);
    QHeaderView* encabezado = horizontalHeader();
    std::vector<int> cols;
    for (int c = 0; c < columnas; ++c) {
        if (encabezado->isSectionHidden(c)) continue;
        int& diseno = disenos_[static_cast<size_t>(c)];
        // A column's design width is read from the header the first time it is laid out; hidden
        // columns take no part.
        if (diseno < 0) diseno = encabezado->sectionSize(c);
        if (diseno > 0) cols.push_back(c);  // a column drawn without width stays so
    }
    auto d = [&](int c) { return disenos_[static_cast<size_t>(c)]; };
    auto n = [&](int c) { return necesario(c); };
    std::vector<int> anchos;
    qint64 total = 0, contenido = 0, sobrante = 0, dibujado = 0;
    for (int c : cols) {
        // Each column starts at the larger of its design width and what its texts need. total,
        // contenido, sobrante and dibujado sum, in turn, those widths, the needed widths, the room
        // beyond the needs, and the design widths.
        anchos.push_back(qMax(d(c), n(c)));
        total += anchos.back();
        contenido += n(c);
        sobrante += qMax(0, d(c) - n(c));
        dibujado += d(c);
    }
    const qint64 disponible = anchoDisponible();
    if (disponible <= 0) {
        // Not laid out yet: the widths wait for the window's.
    } else if (dibujado > disponible) {
        // Drawn wider than its window, the list cannot keep its drawn
        // widths: each column is as wide as what it shows (an icon column
        // as its icon), the last one taking the room left. When even that
        // does not fit, the longest texts are cut to one width: a long name
        // gives up the room, so that the shorter columns show whole.
        anchos = cortarLosMasLargos(cols, disponible, [](int) { return qint64{0}; });
    } else if (total > disponible) {
        if (contenido <= disponible) {
            // Columns wider than their texts give up their spare room, each
            // in proportion to it, until the list fits.
            const qint64 falta = total - disponible;
            for (size_t k = 0; k < cols.size(); ++k) {
                const qint64 propio = qMax(0, d(cols[k]) - n(cols[k]));
                // Each column gives up its share of the lack, rounded up. With a lack of 30 and
                // spare room of 40 and 20 (sobrante 60), the columns lose 20 and 10.
                anchos[k] -= static_cast<int>((propio * falta + sobrante - 1) / sobrante);
            }
        } else {
            // Not every text fits: the widest are cut, a column never below
            // the narrower of its drawn width and its texts.
            anchos = cortarLosMasLargos(cols, disponible, [&](int c) { return static_cast<qint64>(qMin(d(c), n(c))); });
        }
    }
    repartiendo_ = true;
    for (size_t k = 0; k < cols.size(); ++k)
        if (encabezado->sectionSize(cols[k]) != anchos[k]) encabezado->resizeSection(cols[k], anchos[k]);
    repartiendo_ = false;
}

void ListaIconos::cargar(std::vector<FilaLista> filas) {
    modelo_->cargar(std::move(filas));
    // A load that is not empty makes the first row current and scrolls to it.
    if (modelo_->cantidad() > 0) seleccionarFila(0);
}

void ListaIconos::cargarCompactas(std::shared_ptr<const FilasCompactas> filas) {
    modelo_->cargarCompactas(std::move(filas));
    if (modelo_->cantidad() > 0) seleccionarFila(0);
}

int ListaIconos::filaActual() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Rows out of range are ignored. The current index goes to column 0 of the row, and the view
// scrolls to it.
void ListaIconos::seleccionarFila(int fila) {
    if (fila < 0 || fila >= modelo_->cantidad()) return;
    const QModelIndex i = modelo_->index(fila, 0);
    setCurrentIndex(i);
    scrollTo(i);
}

QVariant ListaIconos::claveActual() const {
    const int f = filaActual();
    return f < 0 ? QVariant() : modelo_->data(modelo_->index(f, 0), ModeloLista::RolClave);
}

QString ListaIconos::textoActual(int columna) const {
    const int f = filaActual();
    return f < 0 ? QString() : modelo_->texto(f, columna);
}

void ListaIconos::keyPressEvent(QKeyEvent* e) {
    const int f = filaActual();
    // Space toggles the current row's check box, if it has one, and the key goes no further. Any
    // other key goes to the table, and when that moves the current row, filaElegida reports the
    // new one.
    if (e->key() == Qt::Key_Space && f >= 0 && (modelo_->flags(modelo_->index(f, 0)) & Qt::ItemIsUserCheckable)) {
        const QModelIndex i = modelo_->index(f, 0);
        const bool marcada = modelo_->data(i, Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        modelo_->setData(i, marcada ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
    const int ahora = filaActual();
    if (ahora >= 0 && ahora != f) Q_EMIT filaElegida(ahora);
}

void ListaIconos::clicEncabezado(int columna) {
    if (!ordenable_) return;
    // The order flips on every click and is shared by all columns, so clicking a second column
    // continues from the first column's order.
    orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    modelo_->ordenarPor(columna, orden_);
}
