#pragma once
// "Asignacion de Fechas": the opening date, closing date and remarks of
// the female selected in the tronera screen's list. It changes that list
// only; the tables are written when the list is applied.

#include <QDialog>

class Bmachos;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class SelectorFecha;

class BFechas : public QDialog {
    Q_OBJECT
public:
    // Creating the dialog is its load, from the screen's selected item.
    explicit BFechas(Bmachos& tronera);

    void Check1_Click();      // the opening date's box: its picker on or off
    void Check2_Click();      // the same for the closing date
    void Apertura_CloseUp();  // the opening date becomes the earliest closing date
    void Command1_Click();    // accept
    void Command2_Click();    // cancel

    QLabel* LbCodigo() const { return lbCodigo_; }
    QCheckBox* Check1() const { return check1_; }
    QCheckBox* Check2() const { return check2_; }
    SelectorFecha* Apertura() const { return apertura_; }
    SelectorFecha* Cierre() const { return cierre_; }
    QPlainTextEdit* Observaciones() const { return observaciones_; }

private:
    Bmachos& tronera_;
    QLabel* lbCodigo_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    SelectorFecha* apertura_;
    SelectorFecha* cierre_;
    QPlainTextEdit* observaciones_;
};
