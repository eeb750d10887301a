#include "app/Idioma.h"
#include "app/Splash.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    idioma::InstalarEspanol();
    return arranque::Ejecutar();
}
