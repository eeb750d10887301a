#pragma once
// The battery sheets: the grid of a battery (six rows of 51 cells, the
// tronera and cages 1 to 50, each with the codes of its animals and one sex)
// staged in the report database, and shown through the report viewer.

#include <QString>
#include <array>

class Conexion;
class QWidget;

namespace hojas {

inline constexpr int kFilas = 6;
inline constexpr int kCeldas = 51;  // column 0 (the tronera) to 50

struct Celda {
    QString codigos;  // several codes separated by one blank
    QString sexo;
};
using Grilla = std::array<std::array<Celda, kCeldas>, kFilas>;

// Every animal that carries the battery's name, in any state, placed in its
// cell: a breeding animal ("Cria") goes first and gives the cell its sex; any
// other follows the ones before it, the first one's sex kept. Nursing young
// carry their mother's place and so follow her.
Grilla grillaDe(const QString& bateria);

// Overwrites the sheet's heading (ParamDato, the battery's name) and the six
// rows of ParamBateria in place, on a connection to Rep.mdb. False when the
// report database lacks its heading row or one of its six grid rows.
bool escribir(Conexion& rep, const QString& bateria, const Grilla& grilla);

// The report key of sheet 1 to 4: "Bmain", "Bmain2", "Bmain3", "Bmain4".
QString claveDe(int hoja);

// One print: Rep.mdb opened as a connection of its own (it has no password),
// the grid of the battery staged, the key set and the report shown; the
// farm database stays open throughout.
void imprimir(const QString& bateria, int hoja, QWidget* padre = nullptr);

}  // namespace hojas
