#pragma once
// The general search: the register narrowed by a range of birth dates, sex,
// pelt category, genetic quality, state and battery (or no place), its
// result written into the queries screen's list. It stays open for further
// searches until it is closed.

#include "queries/Consultas.h"

#include <QDialog>

class BotonImagen;
class COMain;
class QCheckBox;
class QComboBox;
class SelectorFecha;

class COGral : public QDialog {
    Q_OBJECT
public:
    explicit COGral(COMain& consultas);

    // The filters as the controls hold them.
    consultas::Filtros filtros() const;

    void Check1_Click();
    void Check2_Click();
    void CmbEstado_Click();
    // The search: the queries screen's list and count.
    void Command1_Click();
    void Command2_Click();

    SelectorFecha* Dt1 = nullptr;
    QCheckBox* Check1 = nullptr;
    SelectorFecha* Dt2 = nullptr;
    QComboBox* CmbSexo = nullptr;
    QComboBox* CmbCategoria = nullptr;
    QComboBox* CmbCalidad = nullptr;
    QComboBox* CmbEstado = nullptr;
    QCheckBox* Check3 = nullptr;
    QComboBox* CmbBateria = nullptr;
    QCheckBox* Check2 = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command2 = nullptr;

private:
    void Form_Load();
    COMain& consultas_;
};
