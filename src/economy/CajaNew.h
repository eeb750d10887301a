#pragma once
// "...": the modal dialog that adds one movement, an income or an expense in
// pesos, to the cash book, which rebuilds its list once it is stored. The
// dollar figure beside the peso box is only shown.

#include <QDialog>

class CajaImporte;
class CajaMain;
class QLineEdit;
class QRadioButton;
class SelectorFecha;

class CajaNew : public QDialog {
    Q_OBJECT
public:
    explicit CajaNew(CajaMain& libro, QWidget* padre = nullptr);

    void Command1_Click();  // accept
    void Command2_Click();  // cancel

    SelectorFecha* Fecha = nullptr;
    QLineEdit* Detalle = nullptr;
    QRadioButton* Option1 = nullptr;  // "Ingreso"
    QRadioButton* Option2 = nullptr;  // "Egreso"
    CajaImporte* Pp = nullptr;
    QLineEdit* Pd = nullptr;

private:
    CajaMain& libro_;
};
