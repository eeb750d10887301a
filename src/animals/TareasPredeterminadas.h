#pragma once
// The catalogue's active default activities, offered to a new animal as one
// pending task each, due at its birth date plus the activity's interval.

#include "animals/Animales.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace animales {

struct ActividadPredeterminada {
    QString actividad;
    QVariant intervalo;  // days, as the catalogue holds it
    bool unicavez = false;
    bool standar = false;
};

// Active and default, in the catalogue's own order.
std::vector<ActividadPredeterminada> actividadesPredeterminadas();

// The question asked before writing them.
QString preguntaTareas(const QString& codigo, const std::vector<ActividadPredeterminada>& actividades);

// One `tareas` row per activity, in order. An interval that is not a whole
// number of days, or a refused row, throws ErrorBase; the caller's
// transaction then takes back what was written.
void escribirTareas(const QString& codigo, const QDate& fnac, const TextosLugar& lugar,
                    const std::vector<ActividadPredeterminada>& actividades);

// After a new animal is stored: offers the default activities with one
// question (none when there are none) and, on Yes, writes their tasks.
void AgregarTareas(const QString& codigo, const QDate& fnac, const TextosLugar& lugar,
                   const std::function<bool(const QString& pregunta)>& preguntar);

}  // namespace animales
