#pragma once
// The activity entry dialog: a new activity (ModoCActNew -1, "Nueva
// Actividad") or the catalogue's selected one (ModoCActNew 0, "Modificar
// Actividad", its name locked). "Aceptar" checks the fields, stores the row
// and patches the catalogue list: a modified row leaves its place and the
// stored one is appended with its key.

#include <QDialog>

class BotonImagen;
class CActMAin;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;

class CActNew : public QDialog {
    Q_OBJECT
public:
    explicit CActNew(CActMAin& catalogo);

    void Command1_Click();

    QLineEdit* Nombre = nullptr;
    QComboBox* Tipo = nullptr;
    QLabel* Ayuda = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Intervalo = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QTextEdit* Detalles = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command2 = nullptr;

private:
    void armar();
    void Form_Load();
    void Tipo_Click();
    void Check1_Click();
    void Check2_Click();
    // Shows a refusal of the typed data and puts the focus on the box.
    void rechazar(const QString& texto, QWidget* foco);

    CActMAin& catalogo_;
    qint64 id_ = 0;
};
