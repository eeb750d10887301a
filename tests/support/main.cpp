#include "app/Aplicacion.h"
#include "app/Idioma.h"
#include "app/RegistroPantallas.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The program's own application object: an error in a handler is shown
    // as the program shows it.
    Aplicacion app(argc, argv);
    idioma::InstalarEspanol();
    RegistrarPantallas();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
