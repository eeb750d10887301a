#pragma once
// "Observaciones": closing one pending task of the agenda. It shows the task
// of the agenda row it was opened on, takes the date it was done and the
// remarks, and, for an activity that repeats, the due date of its next
// occurrence. Accepting writes both in one transaction and takes the row
// off the agenda's list.

#include <QDialog>

class AcMain;
class BotonImagen;
class ListaIconos;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTextEdit;
class SelectorFecha;

class AcObser : public QDialog {
    Q_OBJECT
public:
    // Loads from the agenda's source row (AcMain::ListaOrigen).
    explicit AcObser(AcMain& agenda);

    // False when there is nothing to close: no row, or a task no longer
    // pending (the user was told and its row left the list). The agenda
    // then does not show the dialog.
    bool cargada() const { return cargada_; }

    void Command1_Click();

    QLabel* Animal = nullptr;
    QLabel* Act = nullptr;
    QLabel* Fecha = nullptr;
    QLabel* Ubicacion1 = nullptr;
    QLabel* Ubicacion2 = nullptr;
    QLabel* Ubicacion3 = nullptr;
    SelectorFecha* DtFecha = nullptr;
    QTextEdit* Texto = nullptr;
    QGroupBox* Frame2 = nullptr;
    SelectorFecha* NextDate = nullptr;
    QCheckBox* Check1 = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command2 = nullptr;

private:
    void armar();
    void Form_Load();
    void SoloUnaVez();
    // Places the three location texts by their widths.
    void ubicarLugar();
    // Tells the user the task is no longer pending and takes its row off.
    void YaNoPendiente();
    void QuitarFila();

    QLabel* tituloUbicacion_ = nullptr;
    ListaIconos* origen_ = nullptr;
    qint64 id_ = 0;
    bool cargada_ = false;
};
