#pragma once
// "Actividades de Bateria...": one activity of the catalogue for the battery
// the cage map shows. "de Criadero" gives the battery one task; "Individual"
// lists the battery's animals with a proposed due date each (the animals that
// have the activity pending are marked and never saved) and gives a task to
// each ticked one. The battery is read from the map at each listing and each
// save.

#include <QDialog>

class BMain;
class BotonImagen;
class ListaIconos;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class SelectorFecha;

class BActi : public QDialog {
    Q_OBJECT
public:
    // The caller sets Cod's caption before showing it.
    explicit BActi(BMain& mapa);

    void Form_Load();
    void Tipo_Click();
    void Command3_Click();  // "Buscar"
    void Command4_Click();  // tick every row
    void Command5_Click();  // untick every row
    void Command1_Click();  // save

    // The texts of Lista's columns.
    enum Columna { cSexo = 0, cCodigo, cEstado, cFnac, cB, cF, cC, cFecha };

    QLabel* Cod = nullptr;
    QComboBox* Tipo = nullptr;
    QComboBox* Tareas = nullptr;
    QCheckBox* Check1 = nullptr;  // "Incluir Lactantes:"
    QCheckBox* Check2 = nullptr;  // "Establecer una Fecha:"
    SelectorFecha* Fecha = nullptr;
    QFrame* Frame3 = nullptr;
    BotonImagen* Command3 = nullptr;
    BotonImagen* Command4 = nullptr;
    BotonImagen* Command5 = nullptr;
    ListaIconos* Lista = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command2 = nullptr;

private:
    void armar();
    void colocarBarra(int arriba);
    void marcarTodas(bool marcada);
    void vaciarLista();
    // Tells that the chosen type has no activity; true when there is one.
    bool hayActividad();
    bool esIndividual() const;

    BMain& mapa_;
    // The catalogue values of the activity the list was made for.
    bool standar_ = false;
    bool unicavez_ = false;
};
