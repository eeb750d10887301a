#include "AppTemporal.h"
#include "app/Aplicacion.h"
#include "app/Idioma.h"
#include "app/RegistroPantallas.h"
#include "common/Mensajes.h"
#include "reports/ClaveReporte.h"

#include <QDir>
#include <QFileInfo>
#include <gmock/gmock.h>

namespace {

// The installations the tests make carry the program's report layouts; a
// program started where they cannot be found stops before its first case
// and says which are missing and where it looked, rather than failing
// case after case (or crashing) on a print-out with no layout.
class LayoutsPresentes : public ::testing::Environment {
public:
    void SetUp() override {
        const QDir carpeta(AppTemporal::carpetaLayouts());
        QStringList faltan;
        for (const QString& archivo : reportes::layoutsConocidos())
            if (!QFileInfo(carpeta.filePath(archivo)).isFile()) faltan << archivo;
        ASSERT_TRUE(faltan.isEmpty()) << "faltan layouts en " << carpeta.absolutePath().toStdString() << ": "
                                      << faltan.join(QStringLiteral(", ")).toStdString()
                                      << " (MORVANE_FUENTES=<carpeta de las fuentes> indica otra)";
    }
};

// A box that no case scripted fails the running case at once, with the
// text the user would have read, instead of waiting for a click that never
// comes (the test program would block until its time runs out, and the
// failure would name the program, not the case).
mensajes::Respuesta fallarPorMensajeSinGuion(const mensajes::Mostrado& m) {
    QString texto = m.texto;
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ADD_FAILURE() << "mensaje sin guion (" << m.titulo.toStdString() << "):\n" << texto.toStdString();
    return (m.botones == mensajes::Botones::Aceptar || m.botones == mensajes::Botones::AceptarCancelar)
               ? mensajes::Respuesta::Aceptar
               : mensajes::Respuesta::Si;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The program's own application object: an error in a handler is shown
    // as the program shows it.
    Aplicacion app(argc, argv);
    idioma::InstalarEspanol();
    RegistrarPantallas();
    mensajes::atenderSinGuion(fallarPorMensajeSinGuion);
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new LayoutsPresentes);
    return RUN_ALL_TESTS();
}
