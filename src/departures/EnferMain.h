#pragma once
// "Historia Clinica...": every disease episode of the farm's animals, with
// the door to add, modify, delete and print them and to keep the disease
// types. The animal list opens it modally; the list is filled once at
// opening and afterwards only patched.

#include <QDialog>
#include <QList>

class BotonImagen;
class ListaIconos;
class QAction;
class QToolBar;

class EnferMain : public QDialog {
    Q_OBJECT
public:
    explicit EnferMain(QWidget* padre = nullptr);

    // Deletes the selected episode after a question.
    void EliminarEpisodio();
    // 2 "Agregar", 3 "Eliminar", 4 "Modificar", 6 "Imprimir".
    void Toolbar1_ButtonClick(int posicion);
    // Opens the disease types for their maintenance.
    void Command2_Click();

    ListaIconos* lista() const { return Lista; }
    QToolBar* toolbar() const { return Toolbar1; }
    QAction* boton(int posicion) const { return botones_.value(posicion - 1); }
    BotonImagen* botonTipos() const { return Command2; }
    BotonImagen* botonCerrar() const { return Command1; }

private:
    void abrirEpisodio();

    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> botones_;
    ListaIconos* Lista = nullptr;
    BotonImagen* Command2 = nullptr;
    BotonImagen* Command1 = nullptr;
};
