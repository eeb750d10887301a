#pragma once
// "Datos de Cabaña": the farm's own data, whose first seven fields head the
// print-outs.

#include <QDialog>

class QLineEdit;
class SelectorFecha;

class CCab : public QDialog {
    Q_OBJECT
public:
    explicit CCab(QWidget* padre = nullptr);

private:
    void cargar();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QLineEdit* Nombre;
    SelectorFecha* Dt;
    QLineEdit* Direccion;
    QLineEdit* Localidad;
    QLineEdit* Cp;
    QLineEdit* Telefono;
    QLineEdit* Email;
    QLineEdit* Logo;
};

// Lets the user pick a picture file and writes its full path into the box.
// A name that does not end in gif, jpg or bmp, or a file that is not a
// readable picture, is refused with a message and the box keeps its text.
void ElegirLogo(QLineEdit* destino, QWidget* padre = nullptr);
