#pragma once
// "Hembras": the female picker of the tronera screen. It offers, each with
// a check box, the females of the tronera's row that no male of the tronera
// holds, and hands the ticked ones to the screen's list. It writes no table.

#include <QDialog>

class Bmachos;
class ListaIconos;

class BmachosHembras : public QDialog {
    Q_OBJECT
public:
    // Creating the picker is its load: it reads the tronera screen's
    // battery, row and hidden list.
    explicit BmachosHembras(Bmachos& tronera);

    void Command1_Click();  // accept: the ticked females join the screen's lists
    void Command2_Click();  // cancel

    ListaIconos* Lista() const { return lista_; }

private:
    Bmachos& tronera_;
    ListaIconos* lista_;
};
