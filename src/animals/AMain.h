#pragma once
// The animal list: the animals of the register with their icons, a search box
// that completes codes while they are typed, the number of animals listed and
// a toolbar to add, modify and delete them. The main window's "Animales"
// button opens it afresh each time.

#include "animals/ListaAnimales.h"
#include "common/PrimeraConPrefijo.h"

#include <QWidget>
#include <future>
#include <optional>

class ListaIconos;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class EntradasDeBusqueda;
class QToolBar;
class QAction;

namespace avisos {
struct AnimalGuardado;
}

class AMain : public QWidget {
    Q_OBJECT
public:
    explicit AMain(QWidget* padre = nullptr);
    ~AMain() override;

    // Completes the text of a combo box from its own drop-down list: the
    // first entry that begins with the typed text (letter case aside), the
    // completed tail selected so that the next character replaces it.
    void Autocompletar_Combo(QComboBox& combo);
    // Opens the animal record on the selected animal.
    void VerGenetica();
    void Modificar();
    // Deletes the selected animal with its pelts, deaths, sales, diseases
    // and the assignments where it is the male.
    void Eliminar();
    // What a click on a toolbar button does, by the button's index (1 to 10).
    void Toolbar1_ButtonClick(int indice);

    ListaIconos* lista() const { return lista_; }
    QComboBox* comboLanv() const { return combo_; }
    QLineEdit* total() const { return total_; }
    QToolBar* toolbar() const { return toolbar_; }
    QAction* boton(int indice) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void construir();
    void cargar();
    // The keys typed into the search box; true when the box must not act on one.
    bool ComboLanv_KeyPress(QKeyEvent* k);
    void buscarConEnter();
    void ComboLanv_Click();
    // Fills the list with the rows of a search; false when there are none.
    bool llenarConBusqueda();
    void abrirDropDown(bool abrir);
    void filaGuardada(const avisos::AnimalGuardado& aviso);
    // The rows of these animals, where the list shows them, read again.
    void refrescarFilas(const QStringList& codigos);
    // Rows read again, each put in the place of the row showing its animal.
    void ponerFilas(std::vector<FilaLista> filas);
    void escribirTotal();
    void abrirRegistro();
    void disponer();

    QToolBar* toolbar_ = nullptr;
    QFrame* picture1_ = nullptr;
    QComboBox* combo_ = nullptr;
    EntradasDeBusqueda* entradas_ = nullptr;
    // The completion's index of the drop-down entries, built beside the
    // screen while it opens: the first key typed waits for it if need be.
    std::future<PrimeraConPrefijo> prefijosEnCamino_;
    std::optional<PrimeraConPrefijo> prefijos_;
    const PrimeraConPrefijo* prefijos();
    QLineEdit* total_ = nullptr;
    ListaIconos* lista_ = nullptr;
    QList<QAction*> botones_;  // by index 1 to 10, separators included

    bool borrando_ = false;       // a Backspace or Delete awaits the next change of the text
    bool completando_ = false;    // the completion is replacing the text itself
    bool programatico_ = false;   // the program, not the user, moves the current row
    bool recorriendoLista_ = false;  // the arrows moved in the open drop-down list
    bool primeraVez_ = true;
    int idAviso_ = 0;
    int idCambios_ = 0;
    // The row texts of the last fill (what column 0 sorts by).
    listaAnimales::Juego juego_ = listaAnimales::Juego::Carga;
};
