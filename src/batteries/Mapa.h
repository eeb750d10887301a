#pragma once
// What the cage map draws, read from the tables in one query, and the rules
// of its layout (tronera males, scroll steps, print buttons) in twips.

#include "batteries/Baterias.h"
#include "batteries/Pinturas.h"

#include <QColor>
#include <QString>
#include <array>
#include <vector>

namespace mapa {

// An animal that occupies a place (never a nursing young).
struct Ocupante {
    QString codigo;
    QString sexo;
    bool madre = false;  // mother of at least one "Lactante"
    QColor color;        // the colour of its live assignment, or the button face
};

// Rows 1 to 6 of a battery as the map draws them.
struct Dibujo {
    baterias::Bateria bateria;  // filas and columnas 0 when the name has no row
    // jaulas[f - 1][c - 1]: the occupants of the cage, by code.
    std::array<std::vector<std::vector<Ocupante>>, baterias::kMaxFilas> jaulas;
    // troneras[f - 1]: the males of the row's tronera, by code, with their
    // colour; drawn in every row 1 to 6 whatever the battery's row count.
    std::array<std::vector<Ocupante>, baterias::kMaxFilas> troneras;
};

// The battery named, with its animals and their colours: one query for the
// battery, one for the animals (their pictures and colours included).
Dibujo leer(const QString& nombreBateria);

// The picture of an occupied cage: a mother's, or the one of its sex.
pinturas::Jaula pinturaDe(const Ocupante& o);

// The colour of a female's cage: her first live assignment's, or the button
// face. The colour of a tronera male: his first live assignment's, or the
// button face. Both look at the code alone.
QColor ColorDeHembra(const QString& codigo);
QColor ColoresXTroneras(const QString& codigo);

// The males of a row's tronera in the order the map draws them (by code).
// The assignment screen lists them in this same order.
QStringList machosDeTronera(const QString& bateria, int fila);

// Geometry, in twips.
inline constexpr int kAnchoColumna = 1500;
inline constexpr int kIzquierdaPanel = 2250;  // the scrolling panel at each drawing
inline constexpr int kBordeDerecho = 13500;    // the map's right edge at its design size
inline constexpr int kAltoCelda = 1155;
int arribaDeFila(int fila);  // 7470 for row 1 up to 270 for row 6

struct Ubicacion {
    int desplazamiento;  // from the top of the tronera cell
    int alto;
};
// The places of n tronera males in their cell.
std::vector<Ubicacion> AcomodarTroneras(int n);

// The scrolling panel's left after a forward or a back step. Forward moves
// while the panel's right edge lies at the limit or further right.
int pasoAdelante(int izquierda, int ancho, int limite = kBordeDerecho);
int pasoAtras(int izquierda);

// Which of Imprimir .. Imprimir4 a battery of n columns shows: the sheets
// its columns need.
std::array<bool, 4> botonesImprimir(int columnas);

// The battery of the cage map that is open ("" while none is): the screens
// opened from the map work on it.
QString bateriaDelMapaAbierto();

}  // namespace mapa
