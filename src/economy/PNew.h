#pragma once
// "Nuevo..." / "Modificar...": the modal dialog that adds a supplier or a
// client, or modifies the list's selected one (Modulo::ModoPNew: -1 new, 0
// modify). The kind follows the list it was opened from (VerClientes). It
// checks nothing: whatever the boxes hold is stored, then the list is patched.

#include <QDialog>

class PMain;
class QLineEdit;
class QPlainTextEdit;

class PNew : public QDialog {
    Q_OBJECT
public:
    // The list stays open underneath: the dialog reads its selected row's key
    // and, on saving, replaces or appends its row there.
    explicit PNew(PMain& lista, QWidget* padre = nullptr);

    void Command1_Click();  // save
    void Command2_Click();  // close

    QLineEdit* Nombre = nullptr;
    QLineEdit* Telefono = nullptr;
    QLineEdit* Celular = nullptr;
    QLineEdit* Direccion = nullptr;
    QLineEdit* Email = nullptr;
    QPlainTextEdit* Detalles = nullptr;

private:
    void Form_Load();

    PMain& lista_;
    qint64 idModificado_ = -1;  // the list's key in modify mode (-1: none)
};
