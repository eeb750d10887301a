#pragma once
// "Tareas de la Lanvero": the tasks of the animal whose record is open
// beneath. Its pending tasks (with those assigned on this visit), its done
// tasks with their remarks, and the active individual activities it can
// still be given; assigning with a proposed due date, removing, re-dating in
// "Fechas...", and saving the pending list. The screen works on the stored
// animal the record holds and reads the record's place and birth date each
// time it needs them.

#include <QDialog>

class Anew;
class BotonImagen;
class ListaIconos;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class SelectorFecha;

// "Fechas...": a new due date for a pending task. The caller sets Fecha.
class AActiFecha : public QDialog {
    Q_OBJECT
public:
    explicit AActiFecha(QWidget* padre = nullptr);

    QLabel* Label1 = nullptr;
    SelectorFecha* Fecha = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command2 = nullptr;
};

class AActi : public QDialog {
    Q_OBJECT
public:
    // The caller sets Cod's caption before showing it.
    explicit AActi(Anew& registro);

    void Form_Load();
    void CargarListaDeTareas();
    void Command9_Click();  // assign
    void Command8_Click();  // remove
    void Command6_Click();  // a new due date
    void Command1_Click();  // save
    void Command5_Click();  // show or hide the catalogue part
    void ListaRealizadas_Click(int fila);
    bool catalogoVisible() const { return catalogoVisible_; }

    QLabel* Cod = nullptr;
    BotonImagen* Option2 = nullptr;  // "Actividades Realizadas"
    BotonImagen* Option1 = nullptr;  // "Actividades a Realizar"
    BotonImagen* Command5 = nullptr;
    BotonImagen* Command6 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    ListaIconos* Lista = nullptr;
    ListaIconos* ListaRealizadas = nullptr;
    QTextEdit* Obser = nullptr;
    QPushButton* Command9 = nullptr;  // an arrow pointing left: assign
    QPushButton* Command8 = nullptr;  // an arrow pointing right: remove
    ListaIconos* Lista2 = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command2 = nullptr;

private:
    void armar();
    void armarCatalogo();
    QString codigo() const;
    bool estaEnLasListas(const QString& actividad) const;

    Anew& registro_;
    bool catalogoVisible_ = false;
};
