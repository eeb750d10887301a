#pragma once
// The cage map "Baterias": one battery drawn as rows of cages (row 1 at the
// bottom), the tronera males of each row in column 0, the cages 1 to N in a
// panel that scrolls sideways. A click on a place opens its options.

#include "batteries/Mapa.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class BotonImagen;

// The place a click on the map chose, as the cage options receive it.
struct LugarElegido {
    QString codigo;   // the occupant or the tronera male; empty for an empty place
    QString bateria;  // TxtB
    int fila = 0;     // TxtF
    int columna = 0;  // TxtC; 0 is the tronera ("Tronera")
    bool tronera = false;
    int tag = 0;  // tronera mode: the male's position in his row from 1; 0 empty tronera
};

class BMain : public QWidget {
    Q_OBJECT
public:
    explicit BMain(QWidget* padre = nullptr);
    ~BMain() override;

    // Whether the map may open: refused with a message while no battery
    // exists (the screen that is open then stays open).
    static bool permitido(QWidget* padre = nullptr);
    // The text of the battery list: the battery every screen opened from
    // the map works on.
    QString textoBateria() const;
    void fijarBateria(const QString& nombre);

    // "Mostrar Bateria": draws the battery named in the list.
    void Command5_Click();
    void Command1_Click();  // scroll back
    void Command2_Click();  // scroll forward
    void Command3_Click();  // the battery-wide tasks of the battery in the list
    void Command4_Click();  // battery configuration; the list and the map then reload
    void Imprimir_Click(int hoja);  // sheet 1 to 4 of the battery
    // A cage that shows more than one animal first asks which one to open.
    void ShowOpciones(int fila, int columna);
    void ShowOpcionesTronera(int fila, int k);

    // What tests and the screens opened from the map look at.
    QToolButton* celda(int fila, int columna) const;
    const std::vector<QPushButton*>& machos(int fila) const { return troneras_[static_cast<size_t>(fila - 1)]; }
    QLabel* encabezado(int columna) const;
    QLabel* numeroDeFila(int fila) const { return Label1[static_cast<size_t>(fila - 1)]; }
    QWidget* panelFijo() const { return Picture1; }
    QWidget* panelDesplazable() const { return Picture2; }
    QPushButton* botonImprimir(int hoja) const { return imprimir_[static_cast<size_t>(hoja - 1)]; }
    const LugarElegido& ultimoLugar() const { return ultimoLugar_; }
    // The picture a cage shows, for what the user sees.
    static pinturas::Jaula pinturaDeCelda(const QToolButton* c);

private:
    void CreaFilas(int fila, int columna, const mapa::Dibujo& d);
    void crearTronera(int fila, const std::vector<mapa::Ocupante>& machos);
    void LimpiaTroneras(int fila);
    QToolButton* nuevaCelda(int fila, int columna, QWidget* panel);
    QLabel* nuevoEncabezado(int columna, QWidget* panel);
    int limiteDerecho() const;
    void elegir(LugarElegido lugar);
    // Opens the options of a place; the map is redrawn by their close button.
    void abrirOpciones(const LugarElegido& lugar);

    QWidget* lienzo_;
    QComboBox* Bateria;
    QWidget* Picture1;
    QWidget* Picture2;
    std::array<QLabel*, 6> Label1{};
    // Cells of the six rows; element 0 is the tronera cell, the others are
    // made once for the widest battery drawn and shown as each drawing needs.
    std::array<std::vector<QToolButton*>, 6> filas_;
    std::vector<QLabel*> Label2;
    std::array<std::vector<QPushButton*>, 6> troneras_;
    std::array<QPushButton*, 4> imprimir_{};
    BotonImagen* Command3;
    QString bateriaDibujada_;
    LugarElegido ultimoLugar_;
};
