#include "common/ListaIconos.h"

#include "common/Iconos.h"

#include <QEvent>
#include <QHeaderView>
#include <algorithm>

namespace {
const EstiloCelda* estiloDe(const FilaLista& f, int columna) {
    return columna >= 0 && static_cast<size_t>(columna) < f.estilos.size() ? &f.estilos[static_cast<size_t>(columna)]
                                                                           : nullptr;
}
}  // namespace

ModeloLista::ModeloLista(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloLista::fijarEncabezados(const QStringList& encabezados) {
    beginResetModel();
    encabezados_ = encabezados;
    endResetModel();
}

void ModeloLista::fijarAlineacion(int columna, Qt::Alignment alineacion) {
    if (columna < 0) return;
    if (alineaciones_.size() <= static_cast<size_t>(columna))
        alineaciones_.resize(static_cast<size_t>(columna) + 1, Qt::AlignLeft | Qt::AlignVCenter);
    alineaciones_[static_cast<size_t>(columna)] = alineacion;
    Q_EMIT headerDataChanged(Qt::Horizontal, columna, columna);
}

void ModeloLista::cargar(std::vector<FilaLista> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

void ModeloLista::agregar(FilaLista fila) {
    const int n = cantidad();
    beginInsertRows({}, n, n);
    filas_.push_back(std::move(fila));
    endInsertRows();
}

void ModeloLista::quitar(int fila) {
    if (fila < 0 || fila >= cantidad()) return;
    beginRemoveRows({}, fila, fila);
    filas_.erase(filas_.begin() + fila);
    endRemoveRows();
}

void ModeloLista::reemplazarAlFinal(int fila, FilaLista nueva) {
    quitar(fila);
    agregar(std::move(nueva));
}

void ModeloLista::ordenarPor(int columna, Qt::SortOrder orden) {
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList antes = persistentIndexList();
    std::vector<int> posiciones(filas_.size());
    for (size_t i = 0; i < posiciones.size(); ++i) posiciones[i] = static_cast<int>(i);
    auto textoDe = [&](int i) -> const QString& {
        static const QString vacio;
        const auto& t = filas_[static_cast<size_t>(i)].textos;
        return columna < t.size() ? t[columna] : vacio;
    };
    std::stable_sort(posiciones.begin(), posiciones.end(), [&](int a, int b) {
        const int c = QString::compare(textoDe(a), textoDe(b), Qt::CaseInsensitive);
        return orden == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<FilaLista> ordenadas;
    ordenadas.reserve(filas_.size());
    std::vector<int> nuevaPos(filas_.size());
    for (size_t i = 0; i < posiciones.size(); ++i) {
        ordenadas.push_back(std::move(filas_[static_cast<size_t>(posiciones[i])]));
        nuevaPos[static_cast<size_t>(posiciones[i])] = static_cast<int>(i);
    }
    filas_ = std::move(ordenadas);
    QModelIndexList despues;
    for (const QModelIndex& i : antes) despues << index(nuevaPos[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(antes, despues);
    Q_EMIT layoutChanged();
}

QString ModeloLista::texto(int fila, int columna) const {
    const auto& t = filas_.at(static_cast<size_t>(fila)).textos;
    return columna < t.size() ? t[columna] : QString();
}

int ModeloLista::buscarClave(const QVariant& clave) const {
    for (int i = 0; i < cantidad(); ++i)
        if (filas_[static_cast<size_t>(i)].clave == clave) return i;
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

QVariant ModeloLista::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= cantidad()) return {};
    const FilaLista& f = filas_[static_cast<size_t>(indice.row())];
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return indice.column() < f.textos.size() ? f.textos[indice.column()] : QString();
    case Qt::DecorationRole:
        if (indice.column() == 0 && !f.icono.isEmpty()) return iconos::icono(f.icono);
        return {};
    case RolClave:
        return f.clave;
    case Qt::ForegroundRole:
        if (const EstiloCelda* e = estiloDe(f, indice.column()); e && e->color.isValid()) return e->color;
        return {};
    case Qt::FontRole:
        if (const EstiloCelda* e = estiloDe(f, indice.column()); e && e->negrita) {
            QFont negrita = fuente_;
            negrita.setBold(true);
            return negrita;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (static_cast<size_t>(indice.column()) < alineaciones_.size())
            return QVariant::fromValue(alineaciones_[static_cast<size_t>(indice.column())]);
        return {};
    default:
        return {};
    }
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion < encabezados_.size()) return encabezados_[seccion];
    if (o == Qt::Horizontal && rol == Qt::TextAlignmentRole && seccion >= 0 &&
        static_cast<size_t>(seccion) < alineaciones_.size())
        return QVariant::fromValue(alineaciones_[static_cast<size_t>(seccion)]);
    return QAbstractTableModel::headerData(seccion, o, rol);
}

ListaIconos::ListaIconos(QWidget* padre) : QTreeView(padre), modelo_(new ModeloLista(this)) {
    setModel(modelo_);
    modelo_->fijarFuente(font());
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ListaIconos::clicEncabezado);
    connect(this, &QTreeView::activated, this, [this](const QModelIndex& i) { Q_EMIT filaActivada(i.row()); });
}

void ListaIconos::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) modelo_->fijarFuente(font());
    QTreeView::changeEvent(e);
}

void ListaIconos::fijarColumnas(const QStringList& encabezados, const std::vector<int>& anchosPx) {
    modelo_->fijarEncabezados(encabezados);
    for (size_t i = 0; i < anchosPx.size(); ++i) setColumnWidth(static_cast<int>(i), anchosPx[i]);
}

void ListaIconos::cargar(std::vector<FilaLista> filas) {
    modelo_->cargar(std::move(filas));
    if (modelo_->cantidad() > 0) seleccionarFila(0);
}

int ListaIconos::filaActual() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListaIconos::seleccionarFila(int fila) {
    if (fila < 0 || fila >= modelo_->cantidad()) return;
    const QModelIndex i = modelo_->index(fila, 0);
    setCurrentIndex(i);
    scrollTo(i);
}

QVariant ListaIconos::claveActual() const {
    const int f = filaActual();
    return f < 0 ? QVariant() : modelo_->fila(f).clave;
}

QString ListaIconos::textoActual(int columna) const {
    const int f = filaActual();
    return f < 0 ? QString() : modelo_->texto(f, columna);
}

void ListaIconos::clicEncabezado(int columna) {
    if (!ordenable_) return;
    orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    modelo_->ordenarPor(columna, orden_);
}
