/*
 * Shows a database-error warning over padre, with the engine's reason appended to a fixed heading.
 */
#include "activities/Avisos.h"

#include "common/Mensajes.h"

namespace avisosActividades {

void errorDeBase(const ErrorBase& e, QWidget* padre) {
    mensajes::error(QStringLiteral("ERROR DE BASE DE DATOS: ") + mensajes::motivo(e), QStringLiteral("Atencion"), padre);
}

}  // namespace avisosActividades
