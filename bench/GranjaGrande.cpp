#include "GranjaGrande.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"

GranjaGrande::GranjaGrande() {
    instalacion::instalar(dir_.path(), std::nullopt);
    instalacion::fijarCarpetaAplicacion(dir_.path());
    Modulo::AbrirBase(QStringLiteral("db"));
}

GranjaGrande::~GranjaGrande() {
    Modulo::CerrarBase();
    instalacion::fijarCarpetaAplicacion({});
}
