#pragma once
// What the cage options do to the farm: the animal of a place, deleting it
// with its cascade and its assignments, moving it with its history, and a
// mother's nursing young. Every multi-step write is one transaction: a
// failure half-way leaves the farm as it was.

#include "animals/Asignaciones.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QWidget;

namespace jaulas {

// The animal shown in the cage options.
struct Animal {
    QString codigo;
    QString sexo;
    QString madre;
    QString padre;
    QString fnac;  // short date
};
std::optional<Animal> animal(const QString& codigo);

// Which of "Agregar Lanvero", "Eliminar Lanvero", "Mover Lanvero", "Ver
// Lactantes" and "Ver Hembras Asignadas" the options enable for a place.
std::array<bool, 5> botonesDeOpciones(bool tronera, bool conCodigo);

// A live tronera assignment.
using Asignacion = asignaciones::Asignacion;
std::vector<Asignacion> asignacionesDelMacho(const QString& codigo);   // by codigom, any date or place
std::vector<Asignacion> asignacionesDeLaHembra(const QString& codigo);  // by codigoh
// Every live assignment of the animal, as male and as female.
std::vector<Asignacion> todasLasAsignaciones(const QString& codigo);
bool tieneAsignacionesComoMacho(const QString& codigo);
// The refusal to move a male who still has females assigned.
QString textoMachoConAsignaciones(const QString& codigo);

// True when every assignment of the set has both its dates.
bool FechasCorrectas(const std::vector<Asignacion>& asignaciones);
// Copies each assignment into the history, then deletes it.
void GrabaHistorial(const std::vector<Asignacion>& asignaciones);
// Deletes the assignments without a copy.
void borrarAsignaciones(const std::vector<Asignacion>& asignaciones);
// The cascade: the animal's pelts, deaths, sales, disease episodes and fur
// sheets, then the animal; its nursing young leave the battery with it. Its
// tasks, history, cash entries and offspring's parent codes stay.
void Elimina(const QString& codigo);

// Deletes the animal of a place after asking what the user wants done: the
// confirmation and, when it has live assignments (as male or as female),
// whether they go to the history; every one of them ends. True when deleted;
// nothing is written before every question is answered.
bool eliminarDesdeJaula(const QString& codigo, QWidget* padre = nullptr);

// Tells the user that the chosen cage is taken, and by whom.
void avisarOcupada(const QString& ocupante, QWidget* padre = nullptr);
// Whether the animal still occupies that place (a cage or the tronera).
bool sigueEnElLugar(const QString& codigo, const QString& bateria, int fila, int columna);
// Tells the user that the animal shown is no longer in the place clicked.
void avisarYaNoEsta(const QString& codigo, QWidget* padre = nullptr);

// A move as the move dialog gives it: the animal and its place before the
// move (the texts of the cage options), and the place and date chosen (each
// list's text; empty when nothing is chosen).
struct Movimiento {
    QString codigo;
    QString sexo;
    QString bateriaAntes;
    QString filaAntes;
    QString columnaAntes;
    QString bateria;  // "Sin Asignar" or a battery name
    QString fila;
    QString columna;  // "Tronera", a column number or "Sin Asignar"
    QDate fecha;
};
// Writes the chosen place and date into the animal's row (its nursing young
// are the move's: see mover).
void MueveAnimal(const QString& codigo, const Movimiento& m);
// Appends the ended assignment of the moved female to the history.
void GrabaHist(const Asignacion& a, const Movimiento& m);

enum class ResultadoMover {
    Movido,     // written; the dialog closes
    Rechazado,  // a refusal was shown; the dialog stays open
    Cancelado,  // the user cancelled at the question; the dialog closes
};
// The move with its checks and questions: a free place, no male with
// females assigned; every live assignment of the animal as a female ends
// (into the history at the user's choice); its nursing young go with it.
ResultadoMover mover(const Movimiento& m, QWidget* padre = nullptr);

// A mother's nursing young, in the order the register returns them.
struct Lactante {
    QString codigo;
    QString fnac;  // short date
    QString sexo;
    QString madre;
    QString padre;
};
std::vector<Lactante> lactantesDe(const QString& madre);

}  // namespace jaulas
