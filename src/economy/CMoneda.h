#pragma once
// "Cotizacion de Moneda...": the modal dialog that sets the dollar rate, the
// pesos per dollar every dollar figure of the program is divided by.

#include <QDialog>

class CajaImporte;
class SelectorFecha;

class CMoneda : public QDialog {
    Q_OBJECT
public:
    explicit CMoneda(QWidget* padre = nullptr);

    void Command1_Click();  // accept
    void Command2_Click();  // cancel

    CajaImporte* Dolar = nullptr;
    SelectorFecha* Fdolar = nullptr;
};
