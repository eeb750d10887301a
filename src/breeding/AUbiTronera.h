#pragma once
// "Movimiento de Macho en Tronera": the location picker of the animal record
// for an animal that lives in a tronera. It shows the male's current
// assignments and, on accept, asks whether they go to the history; the new
// place and date go into the record's boxes. Nothing is written here: the
// assignments end when the record is saved, together with the new place.

#include <QDate>
#include <QDialog>

class LugarDelRegistro;
class ListaIconos;
class ListasLugar;
class QComboBox;
class MuestraColor;
class SelectorFecha;

class AUbiTronera : public QDialog {
    Q_OBJECT
public:
    // Creating the dialog is its load: the place lists on "Sin Asignar",
    // then CargaHembras from the record's boxes.
    explicit AUbiTronera(LugarDelRegistro& registro);

    void CargaHembras();
    void Command1_Click();  // accept
    void Command2_Click();  // cancel

    SelectorFecha* Umov() const { return umov_; }
    QComboBox* Bateria() const { return bateria_; }
    QComboBox* Fila() const { return fila_; }
    QComboBox* Columna() const { return columna_; }
    SelectorFecha* Umov2() const { return umov2_; }
    MuestraColor* SColor() const { return sColor_; }
    ListaIconos* Lista() const { return lista_; }

private:
    QString codigoDelMacho() const;

    LugarDelRegistro& registro_;
    SelectorFecha* umov_;
    QComboBox* bateria_;
    QComboBox* fila_;
    QComboBox* columna_;
    ListasLugar* lugares_;
    SelectorFecha* umov2_;
    QDate umovAnterior_;  // the record's last move: the date of the listed assignments
    MuestraColor* sColor_;
    ListaIconos* lista_;
};
