#pragma once
// "Opciones": what can be done at a clicked place of the cage map (a cage, a
// tronera male, or a row's empty tronera). Its boxes show the place as it was
// when the options opened; its close button redraws the map.

#include "batteries/BMain.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class BOpc : public QDialog {
    Q_OBJECT
public:
    // Creating the options is their load: it reads the place the map noted
    // in the shared variables (ModoTronera, CodigoActual, MachoTronera).
    explicit BOpc(BMain* mapa, QWidget* padre = nullptr);

    // What the map writes into the options after creating them.
    void fijarLugar(const LugarElegido& lugar);

    void Command4_Click();  // "Agregar Lanvero"
    void Command5_Click();  // "Eliminar Lanvero"
    void Command1_Click();  // "Mover Lanvero"
    void Command3_Click();  // "Ver Lactantes"
    void Command6_Click();  // "Ver Hembras Asignadas"
    void Command2_Click();  // close and redraw the map

    // The boxes the record, the move and the nursing-young screen read.
    QString TxtCodigo() const;
    QString Sexo() const;
    QString TxtB() const;
    QString TxtF() const;
    QString TxtC() const;
    const QString& tag() const { return tag_; }
    QPushButton* boton(const char* nombreObjeto) const;

private:
    bool tronera() const { return modoTronera_ == -1; }
    // Whether the animal shown still stands in the place shown; if not, the
    // user is told, the map redrawn and the options closed.
    bool sigueAqui();
    QString codigo() const;

    BMain* mapa_;
    int modoTronera_;
    QString codigoActual_;
    QString machoTronera_;
    QString tag_;
    QLineEdit* txtCodigo_;
    QLineEdit* fnac_;
    QLineEdit* sexo_;
    QLineEdit* madre_;
    QLineEdit* padre_;
    QLineEdit* txtB_;
    QLineEdit* txtF_;
    QLineEdit* txtC_;
    QPushButton* command4_;
    QPushButton* command5_;
    QPushButton* command1_;
    QPushButton* command3_;
    QPushButton* command6_;
};
