#include "app/Aplicacion.h"
#include "app/Splash.h"

int main(int argc, char** argv) {
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    return arranque::Ejecutar();
}
