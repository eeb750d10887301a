#pragma once
// "Actividades": the activity catalogue. Every activity with its active box,
// its standard mark (blue arrow and bold texts), its repetition, interval
// and type; the standard toggle, deletion, and the entry dialog to add or
// modify one. The boxes are stored by "Aceptar".

#include "activities/Tareas.h"
#include "common/ListaIconos.h"

#include <QDialog>

class BotonImagen;
class QAction;
class QGroupBox;
class QLabel;
class QToolBar;

class CActMAin : public QDialog {
    Q_OBJECT
public:
    explicit CActMAin(QWidget* padre = nullptr);

    // A list row for an activity: box, look and key.
    static FilaLista FilaDe(const actividades::Actividad& a);
    // Whether a row has the standard look.
    static bool EsStandard(const FilaLista& f);

    void Form_Load();
    void CambiarPredeterminada();
    void Eliminar();
    void Nuevo_Click();
    void Modificar_Click();
    void Aceptar_Click();
    // A box changed by the user: a cleared standard row takes the custom look.
    void Lista_ItemCheck(int fila, bool marcada);

    QToolBar* Toolbar1 = nullptr;
    QAction* Nuevo = nullptr;
    QAction* BotonEliminar = nullptr;
    QAction* Modificar = nullptr;
    BotonImagen* Command1 = nullptr;
    ListaIconos* Lista = nullptr;
    QGroupBox* Frame2 = nullptr;
    BotonImagen* Aceptar = nullptr;

private:
    void armar();
    void fijarAspecto(int fila, bool standard);
};
