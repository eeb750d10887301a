#pragma once
// "Configuracion de Baterias": the list of batteries, with add, modify and
// delete. Every change is written at once; closing discards the boxes.

#include "batteries/Baterias.h"

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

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

    // The name a battery has after what was done here: its new name after a
    // rename, empty once deleted, the same name otherwise.
    QString nombreVigente(const QString& nombre) const;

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
    // Renames (old name, new name) and deletes (old name, "") in their order.
    std::vector<std::pair<QString, QString>> cambios_;
};
