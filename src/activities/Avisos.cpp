#include "activities/Avisos.h"

#include "common/Mensajes.h"

namespace avisosActividades {

void errorDeBase(const ErrorBase& e, QWidget* padre) {
    mensajes::error(QStringLiteral("ERROR DE BASE DE DATOS: ") + QString::fromStdString(e.what()),
                    QStringLiteral("Atencion"), padre);
}

}  // namespace avisosActividades
