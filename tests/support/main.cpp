#include "app/Idioma.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    idioma::InstalarEspanol();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
