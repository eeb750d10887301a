/*
 * Builds the application, names it, installs Spanish, registers the screens and returns the
 * startup run's exit code.
 */
#include "app/Aplicacion.h"
#include "app/Idioma.h"
#include "app/RegistroPantallas.h"
#include "app/Splash.h"

int main(int argc, char** argv) {
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    idioma::InstalarEspanol();
    RegistrarPantallas();
    return arranque::Ejecutar();
}
