#pragma once
// "Nuevo Insumo" / "Modificar Insumo": the modal dialog that adds a supply or
// modifies the stock list's selected one (Modulo::ModoCrNew: -1 new, 0
// modify). It offers the farm's suppliers (never its clients) by name,
// checks the boxes, stores the row and patches the stock list.

#include "economy/Insumos.h"

#include <QDialog>

class CajaImporte;
class CrMain;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CrNew : public QDialog {
    Q_OBJECT
public:
    // The stock screen stays open underneath: the dialog reads its selected
    // row's key and, on saving, replaces or appends its row there.
    explicit CrNew(CrMain& stock, QWidget* padre = nullptr);

    static constexpr int kLargoNombre = 250;

    void Command1_Click();  // save
    void Command2_Click();  // close

    QPlainTextEdit* nombre() const { return Nombre; }
    QComboBox* proveedor() const { return Proveedor; }
    QLineEdit* cant() const { return Cant; }
    QLineEdit* cantMin() const { return CantMin; }
    QComboBox* umedidas() const { return Umedidas; }
    CajaImporte* precio() const { return Precio; }

private:
    void Form_Load();
    void enfocar(insumos::Campo campo);

    CrMain& stock_;
    qint64 codigoModificado_ = -1;  // the stock list's key in modify mode (-1: none)

    QPlainTextEdit* Nombre = nullptr;
    QComboBox* Proveedor = nullptr;
    QLineEdit* Cant = nullptr;
    QLineEdit* CantMin = nullptr;
    QComboBox* Umedidas = nullptr;
    CajaImporte* Precio = nullptr;
};
