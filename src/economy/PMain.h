#pragma once
// The suppliers list or the clients list (Modulo::VerClientes: -1 clients,
// 0 suppliers), a modal window: it lists, searches by one chosen column,
// adds and modifies through the entry dialog, deletes and prints the rows of
// that kind. It is also the name picker of the pelt and sale dialogs: a
// double-click hands the row's name to the box that Modulo::FormOrigen and
// its flag name, then closes the list.
//
// An opener sets VerClientes, FormOrigen and the flag it relies on first (the
// list loads with them), then the caption, then shows it: PMain::Mostrar.

#include <QDialog>

class ListaIconos;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

class PMain : public QDialog {
    Q_OBJECT
public:
    explicit PMain(QWidget* padre = nullptr);

    // Creates the list over its opener, gives it its caption and shows it
    // modally (through the dialog seam).
    static void Mostrar(QWidget* opener, const QString& titulo);

    // A click on a toolbar button, by its position (1 to 6).
    void Toolbar1_ButtonClick(int posicion);
    // Enter in Text1: the search by the chosen column.
    void Buscar();
    // Deletes the selected row after a question.
    void Eliminar();
    // Hands the selected row's name to the opener's box, if any, and closes.
    void Agrega();

    // What the entry dialog relies on: the list and its selected row's key.
    ListaIconos* lista() const { return Lista; }
    QLineEdit* text1() const { return Text1; }
    QComboBox* condicion() const { return Condicion; }
    QLabel* label1() const { return Label1; }
    QAction* boton(int posicion) const;

private:
    void cargar();
    bool clientes() const;
    void abrirEntrada(int modo);
    void imprimir();

    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> botones_;
    ListaIconos* Lista = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* Condicion = nullptr;
};
