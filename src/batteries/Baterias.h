#pragma once
// The farm's batteries of cages: one row of `baterias` per battery with its
// name, its rows of cages and its cage columns (column 0 of every row, the
// tronera, comes on top of them). Other tables name a battery by its text
// only: a rename carries them along, and no battery is shrunk or deleted
// from under an animal or an assignment.

#include "common/Mensajes.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace baterias {

// The limits of the whole system: the map has six rows of cages and the
// battery sheet grid 51 cells a row (the tronera and 50 cages).
inline constexpr int kMaxFilas = 6;
inline constexpr int kMaxColumnas = 50;

struct Bateria {
    QString nombre;
    int filas = 0;
    int columnas = 0;
};

// Every battery in the table's own order (the configuration list).
std::vector<Bateria> enOrdenDeTabla();
// The names in ascending order (the map and the place lists).
QStringList nombres();
// The battery of that name (compared without regard to letter case).
std::optional<Bateria> buscar(const QString& nombre);
bool hayBaterias();

// The checks of the configuration screen; each failing one is the refusal
// the user sees and the box that takes the focus.
enum class Campo { Ninguno, Nombre, Filas, Columnas };
struct Rechazo {
    QString texto;
    mensajes::Icono icono;
    QString titulo;
    Campo foco;
};
// Both boxes must hold a number (an empty box holds none).
std::optional<Rechazo> controlarNumeros(const QString& nombre, const QString& filas, const QString& columnas);
std::optional<Rechazo> controlarNombre(const QString& nombre);
// "-1" names no battery: it is the place of every animal without one.
std::optional<Rechazo> controlarReservado(const QString& nombre);
// A whole number of rows from 1 to 6, of columns from 1 to 50.
std::optional<Rechazo> controlarFilas(const QString& nombre, const QString& filas);
std::optional<Rechazo> controlarColumnas(const QString& nombre, const QString& columnas);
// The add's checks, in their order; the first failing one.
std::optional<Rechazo> controlarAlta(const QString& nombre, const QString& filas, const QString& columnas);
// The number that a box passed by the checks holds.
int numeroDe(const QString& caja);

// The refusal of a name another battery has already.
Rechazo nombreExistente();

enum class Resultado { Hecho, NombreExistente, Fallo };
// Stores a new battery, the name exactly as typed.
Resultado agregar(const Bateria& b);
// Rewrites the battery called nombreAnterior. A new name is carried, in the
// same transaction, to the animals placed in it, its live assignments and the
// tasks that name it (renombrarReferencias).
Resultado modificar(const QString& nombreAnterior, const Bateria& b);
void renombrarReferencias(const QString& anterior, const QString& nuevo);
void eliminar(const QString& nombre);

// What stands in the battery outside a size: animals placed beyond its rows
// or columns, live assignments of a tronera or a female beyond them.
struct Ocupacion {
    int animales = 0;
    int asignaciones = 0;
};
Ocupacion fueraDeMedidas(const QString& nombre, int filas, int columnas);
// The refusal to shrink the battery to that size, or to delete it, while
// anyone would be left outside it; nothing when no one would.
std::optional<Rechazo> controlarAchique(const QString& nombre, int filas, int columnas);
std::optional<Rechazo> controlarEliminacion(const QString& nombre);

}  // namespace baterias
