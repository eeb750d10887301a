#pragma once
// The location picker: a battery, a row and a free cage column or the row's
// tronera (or no place at all), with the date of the placement, written as
// texts into the record's boxes. It touches no row of the database.

#include <QDialog>

class LugarDelRegistro;
class ListasLugar;
class QComboBox;
class SelectorFecha;

class AUbi : public QDialog {
    Q_OBJECT
public:
    explicit AUbi(LugarDelRegistro& registro);

    SelectorFecha* Umov() const { return umov_; }
    QComboBox* Bateria() const { return bateria_; }
    QComboBox* Fila() const { return fila_; }
    QComboBox* Columna() const { return columna_; }

private:
    void aceptar();

    LugarDelRegistro& registro_;
    SelectorFecha* umov_;
    QComboBox* bateria_;
    QComboBox* fila_;
    QComboBox* columna_;
    ListasLugar* lugares_;
};
