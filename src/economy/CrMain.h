#pragma once
// "Criadero": the supplies stock, a main screen of the work area. It lists
// every supply with its quantities, unit, price and supplier, searches them
// by one text, deletes and prints them, and opens the supply entry dialog.
// Its toolbar is also the door to the suppliers and the clients lists.

#include <QWidget>

class ListaIconos;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

class CrMain : public QWidget {
    Q_OBJECT
public:
    explicit CrMain(QWidget* padre = nullptr);

    // A click on a toolbar button, by its position (1 to 10).
    void Toolbar1_ButtonClick(int posicion);
    // The search button (and Enter in TxtValor).
    void Command1_Click();
    // Deletes the selected supply after a question.
    void Eliminar();

    // What the supply entry dialog relies on: the list, its selected row's key.
    ListaIconos* lista() const { return Lista; }
    QLineEdit* txtValor() const { return TxtValor; }
    QAction* boton(int posicion) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cargar();
    void abrirEntrada(int modo);
    void abrirPersonas(int verClientes, const QString& titulo);
    void imprimir();
    void disponer();

    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> botones_;
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TxtValor = nullptr;
    QPushButton* Command1 = nullptr;
    ListaIconos* Lista = nullptr;
};
