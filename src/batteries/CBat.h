#pragma once
// "Configuracion de Baterias": the list of batteries, with add, modify and
// delete. Every change is written at once; closing discards the boxes.

#include "batteries/Baterias.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class ListaIconos;

class CBat : public QDialog {
    Q_OBJECT
public:
    explicit CBat(QWidget* padre = nullptr);

    void Command1_Click();  // add
    void Command2_Click();  // delete
    void Command4_Click();  // modify
    void ListaB_Click(int fila);

private:
    void vaciarCajas();
    // Shows the refusal, if any, and moves the focus as it says.
    bool rechazar(const std::optional<baterias::Rechazo>& r);
    bool listaVacia();
    void cargar();

    QLineEdit* BNombre;
    QLineEdit* BFilas;
    QLineEdit* BColumnas;
    ListaIconos* ListaB;
};
