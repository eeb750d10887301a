#pragma once
// The lists of the program: first column an icon chosen by kind or sex, each
// row keeping its record key, a header click sorting once by that column's
// text, or by date in a column of dates (each click toggling
// ascending/descending), a modified row removed and
// appended at the end, the first row current after a load. One model of rows,
// so that a farm of 100,000 animals fills and sorts at once; a table view of
// rows of one height, so that a row removed or added costs the same however
// long the list is.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStringList>
#include <QHeaderView>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How a cell stands out from the plain ones: its text colour and weight.
struct EstiloCelda {
    QColor color;  // invalid: the list's own text colour
    bool negrita = false;
};

struct FilaLista {
    QString icono;       // icon key (a sex, a kind), see iconos::icono
    QStringList textos;  // one text per column; textos[0] shows beside the icon
    QVariant clave;      // the record key kept with the row
    // How each cell stands out, by column from the first; a column without
    // one is plain.
    std::vector<EstiloCelda> estilos = {};
    // A check box beside the icon, ticked or not; none when unset (in a
    // list whose every row has one, unset reads as not ticked).
    std::optional<bool> marcada = std::nullopt;
    QString ayuda = {};    // the row's tooltip, empty for none
    bool negrita = false;  // the texts after the first in bold
};

// Rows that their owner keeps compactly and that the list reads a cell at a
// time: a list of a farm's size then holds a few dozen bytes a row and writes
// out only the cells it shows. Such rows are plain: no style, box, tooltip
// or bold (a row given any of them is kept whole from then on), and a key
// only when their owner gives one.
class FilasCompactas {
public:
    virtual ~FilasCompactas() = default;
    virtual int cantidad() const = 0;
    virtual QString texto(int fila, int columna) const = 0;
    virtual QString icono(int fila) const = 0;
    virtual QVariant clave(int) const { return {}; }
    // The row whole, with this many columns.
    FilaLista fila(int fila, int columnas) const;
};

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLista(QObject* padre = nullptr);

    void fijarEncabezados(const QStringList& encabezados);
    // A column's alignment, for its cells and its header alike (left by default).
    void fijarAlineacion(int columna, Qt::Alignment alineacion);
    // Whether each row shows a check box in its first column.
    void fijarMarcable(bool si);
    bool marcable() const { return marcable_; }
    const QStringList& encabezados() const { return encabezados_; }
    // A column added or taken out at a position: the cells of every row
    // move with their columns (an added column is empty on the rows there).
    void insertarColumna(int posicion, const QString& encabezado, Qt::Alignment alineacion);
    void quitarColumna(int posicion);
    Qt::Alignment alineacion(int columna) const;
    // The font a bold cell thickens (the list's own).
    void fijarFuente(const QFont& fuente) {
        fuente_ = fuente;
        ++generacion_;
    }

    void cargar(std::vector<FilaLista> filas);
    void cargarCompactas(std::shared_ptr<const FilasCompactas> filas);
    void vaciar() { cargar({}); }
    void agregar(FilaLista fila);
    void agregar(std::vector<FilaLista> filas);  // appended in their order
    void quitar(int fila);
    // Replaces a row in its place.
    void reemplazar(int fila, FilaLista nueva);
    // A modified record: its row leaves its place and the new one goes last.
    void reemplazarAlFinal(int fila, FilaLista nueva);
    // A row whose record was just stored gets the record's key.
    void fijarClave(int fila, const QVariant& clave);
    void ordenarPor(int columna, Qt::SortOrder orden);

    int cantidad() const { return static_cast<int>(orden_.size()); }
    FilaLista fila(int i) const;
    QString texto(int fila, int columna) const;
    int buscarClave(const QVariant& clave) const;        // -1 when absent
    int buscarTexto(int columna, const QString& t) const;  // first row, exact text

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    static constexpr int RolClave = Qt::UserRole + 1;
    // Which stored row a row is, while it shows the same: a number that
    // changes whenever what a row shows may have changed other than by a
    // row added, removed or sorted (a picture of the row kept by the list
    // then no longer serves).
    static constexpr int RolIdentidad = Qt::UserRole + 2;

Q_SIGNALS:
    // The user ticked or cleared a row's box.
    void marcaCambiada(int fila, bool marcada);

private:
    QStringList encabezados_;
    std::vector<Qt::Alignment> alineaciones_;
    // The rows where they were stored, and the list's order of them: a row
    // removed or sorted moves a number, not the row. Numbers below
    // compactas_'s count name its rows, the others a whole row of filas_
    // (at the number less that count). A removed whole row leaves an empty
    // place, reused when too many pile up.
    std::shared_ptr<const FilasCompactas> compactas_;
    int base_ = 0;
    std::vector<FilaLista> filas_;
    std::vector<int> orden_;
    size_t vacias_ = 0;
    quint32 generacion_ = 0;
    int numero(int i) const { return orden_[static_cast<size_t>(i)]; }
    bool esCompacta(int i) const { return numero(i) < base_; }
    const FilaLista& entera(int i) const { return filas_[static_cast<size_t>(numero(i) - base_)]; }
    // The row at i, to change: a compact row is first kept whole.
    FilaLista& propia(int i);
    void hacerEnteras();
    void compactar();
    QVariant datoCompacto(const QModelIndex& indice, int rol) const;
    QVariant datoDeColumna(int columna) const;
    QVariant identidad(int fila) const;
    bool marcable_ = false;
    bool tieneCasilla(int i) const { return marcable_ || (!esCompacta(i) && entera(i).marcada.has_value()); }
    bool marcada(int i) const { return !esCompacta(i) && entera(i).marcada.value_or(false); }
    QFont fuente_;
};

// The rows desde..hasta a long list is measured on: the first ones and as
// many spread over the rest (all of them when they are few), so that a farm's
// hundred thousand animals cost as much as a few hundred.
std::vector<int> filasDeMuestra(int desde, int hasta);

// The columns of a list are sized to what they show: each time the list
// fills, and as rows are added or changed, a column narrower than its
// header or its texts widens to show them whole, taking the room first
// from columns wider than their own texts, so that the list keeps within
// its window; when even that does not do, the longest texts are the ones
// cut. A list drawn wider than its window gives each column the width of
// what it shows, so that every column is seen where the texts allow. Only
// a sample of a long list's rows is measured.
class ListaIconos : public QTableView {
    Q_OBJECT
public:
    explicit ListaIconos(QWidget* padre = nullptr);

    ModeloLista* modelo() const { return modelo_; }
    // The column headers.
    QHeaderView* header() const { return horizontalHeader(); }
    // The headers and the width each column is drawn with: what it shows
    // may widen it, or take its spare room for a column that needs it (an
    // unlisted column is drawn with the width it has).
    void fijarColumnas(const QStringList& encabezados, const std::vector<int>& anchosPx = {});
    // Whether a header click sorts the list (some lists never sort).
    void fijarOrdenable(bool si) { ordenable_ = si; }
    // A check box on every row: a click on it or the space bar ticks it.
    void fijarMarcable(bool si) { modelo_->fijarMarcable(si); }

    void cargar(std::vector<FilaLista> filas);  // then the first row is current
    void cargarCompactas(std::shared_ptr<const FilasCompactas> filas);
    int filaActual() const;                     // -1 when none
    void seleccionarFila(int fila);
    QVariant claveActual() const;
    QString textoActual(int columna) const;

    // Sorts as a click on the header of this column does.
    void clicEncabezado(int columna);
    Qt::SortOrder ordenActual() const { return orden_; }

    // After rows were only removed, the rows above the first of them stay
    // as they are painted: only the ones below are painted again.
    void doItemsLayout() override;

Q_SIGNALS:
    void filaActivada(int fila);  // double click or Enter
    // A row the user picked: clicked, or reached with the keys (arrows,
    // Page Up, the first letters of its text...).
    void filaElegida(int fila);

protected:
    // In a list with check boxes the space bar ticks the current row's,
    // whichever of its cells has the focus; a row reached with the keys is
    // told as picked.
    void keyPressEvent(QKeyEvent* e) override;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The row that takes a removed current row's place becomes current where
    // it stands: the list does not scroll to reach it first.
    void rowsAboutToBeRemoved(const QModelIndex& padre, int desde, int hasta) override;
    // The keys move from row to row as in a list: Home and End go to the
    // first and last rows, the side arrows scroll the columns.
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;

private:
    void fijarAltoDeFila();
    // The width each column's texts need, measured from rows desde..hasta
    // (a sample of them when they are many); true when a column grew.
    bool medirFilas(int desde, int hasta);
    void medirTodo();
    int anchoDeCelda(int fila, int columna) const;
    // What a column needs: its header's and texts' width, and no less than
    // the header draws a column.
    int necesario(int columna) const;
    // Sets the widths from the drawn and the needed ones, within the room
    // the window gives.
    void repartirAnchos();
    int anchoDisponible() const;
    std::vector<int> cortarLosMasLargos(const std::vector<int>& cols, qint64 disponible,
                                        const std::function<qint64(int)>& piso) const;
    std::vector<int> disenos_;     // by column: the drawn width, -1 until known
    std::vector<int> necesarios_;  // by column: what its header and texts need
    bool repartiendo_ = false;
    ModeloLista* modelo_;
    // The first row removed since the rows were last laid out: kNinguna when
    // none was, kTodas when anything else changed too (then the whole list
    // is painted again).
    static constexpr int kNinguna = -1, kTodas = -2;
    int primeraQuitada_ = kNinguna;
    bool ordenable_ = true;
    Qt::SortOrder orden_ = Qt::DescendingOrder;  // the first click sorts ascending
};
