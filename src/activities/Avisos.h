#pragma once
// How the activity screens tell the user that the store refused a step.

#include "data/Conexion.h"

class QWidget;

namespace avisosActividades {

// "ERROR DE BASE DE DATOS: " and the engine's text, critical icon.
void errorDeBase(const ErrorBase& e, QWidget* padre);

}  // namespace avisosActividades
