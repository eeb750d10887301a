#pragma once
// "Caja...": the cash book, a modal window opened from the supplies stock.
// It lists the movements of a date window, filtered by kind and by a word of
// their description, with the income and expense totals and the balance;
// from it the user adds a movement, deletes one and prints the list.

#include "economy/Caja.h"

#include <QDialog>

class ListaIconos;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class SelectorFecha;

class CajaMain : public QDialog {
    Q_OBJECT
public:
    explicit CajaMain(QWidget* padre = nullptr);

    // Rebuilds the list, its totals and its balance from the filters.
    void Buscar();
    // Deletes the selected movement after a question; refuses the rows that
    // are not movements.
    void Eliminar();
    // A click on a toolbar button, by its position (1 to 4).
    void Toolbar1_ButtonClick(int posicion);

    // The last search, as the list shows it.
    const caja::Resultado& resultado() const { return resultado_; }

    ListaIconos* Lista = nullptr;
    SelectorFecha* Dt1 = nullptr;
    SelectorFecha* Dt2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Palabra = nullptr;
    QAction* boton(int posicion) const;

private:
    void Check1_Click(bool marcado);
    void imprimir();

    QList<QAction*> botones_;
    caja::Resultado resultado_;
};
