// Which layout each report key opens, and that every layout the program can
// open is installed and renders on a new report database.

#include "AppTemporal.h"
#include "data/Conexion.h"
#include "reports/ClaveReporte.h"
#include "reports/Layout.h"
#include "reports/Renderizador.h"
#include "data/Instalacion.h"

#include <QDir>
#include <gtest/gtest.h>

using reportes::layoutDeClave;

namespace {

struct Caso {
    const char* clave;
    const char* modo;
    const char* archivo;  // nullptr: no layout
};

const Caso kCasos[] = {
    {"Bmain", "", "Baterias.rpt"},
    {"Bmain2", "", "Baterias2.rpt"},
    {"Bmain3", "", "Baterias3.rpt"},
    {"Bmain4", "", "Baterias4.rpt"},
    {"mgene", "", "genetica.rpt"},
    {"mgene1", "", "genetica1.rpt"},
    {"Apredet", "", "ActPredeterminada.rpt"},
    {"crmain", "", "insumo.rpt"},
    {"pmain", "", "proveedores.rpt"},
    {"pmain2", "", "clientes.rpt"},
    {"cajamain", "", "Caja.rpt"},
    {"Pieles2", "", "Pieles.rpt"},
    {"fventas", "", "Ventas.rpt"},
    {"Clinica", "", "HClinica.rpt"},
    {"muerteN", "", "Deceso.rpt"},
    {"comain2", "", "LNacimientos.rpt"},
    {"estadis", "", "Estadistica.rpt"},
    {"comain", "Ver Hijos", "Hijos.rpt"},
    {"comain", "Ver Hermanos", "Hermanos.rpt"},
    {"comain", "Ver Nacimientos por Hembras", "NHembras.rpt"},
    {"comain", "Ver Nacimientos por Macho", "NMachos.rpt"},
    {"comain", "Busqueda General", "ListadoGeneral.rpt"},
    // The mode decides only for "comain"; other modes give nothing.
    {"comain", "Libro de Nacimientos", nullptr},
    {"comain", "Estadisticas", nullptr},
    {"comain", "", nullptr},
    {"comain", "ver hijos", nullptr},
    {"Bmain", "Ver Hijos", "Baterias.rpt"},
    // Keys are compared with their letter case, and whole.
    {"bmain", "", nullptr},
    {"BMAIN", "", nullptr},
    {"Bmain ", "", nullptr},
    {"Cajamain", "", nullptr},
    {"Comain", "Ver Hijos", nullptr},
    {"MGENE", "", nullptr},
    {"", "", nullptr},
    {"Baterias.rpt", "", nullptr},
};

}  // namespace

TEST(ClaveReporte, CadaClaveAbreSuLayout) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.clave) + " / " + c.modo);
        const auto archivo = layoutDeClave(QString::fromUtf8(c.clave), QString::fromUtf8(c.modo));
        if (c.archivo)
            EXPECT_EQ(archivo, std::optional<QString>(QString::fromUtf8(c.archivo)));
        else
            EXPECT_EQ(archivo, std::nullopt);
    }
}

TEST(ClaveReporte, ComainLeeElModoDeLaPantallaDeConsultas) {
    QString modo = QStringLiteral("Ver Hermanos");
    reportes::LeerModoConsultas = [&] { return modo; };
    EXPECT_EQ(layoutDeClave(QStringLiteral("comain")), std::optional<QString>(QStringLiteral("Hermanos.rpt")));
    modo = QStringLiteral("Busqueda General");
    EXPECT_EQ(layoutDeClave(QStringLiteral("comain")), std::optional<QString>(QStringLiteral("ListadoGeneral.rpt")));
    // Other keys do not depend on the mode.
    EXPECT_EQ(layoutDeClave(QStringLiteral("crmain")), std::optional<QString>(QStringLiteral("insumo.rpt")));

    // With no queries screen there is no mode, and so no layout.
    reportes::LeerModoConsultas = nullptr;
    EXPECT_EQ(reportes::modoConsultas(), QString());
    EXPECT_EQ(layoutDeClave(QStringLiteral("comain")), std::nullopt);
}

TEST(ClaveReporte, CadaLayoutEstaInstaladoYSeDibujaConLaBaseDeReportesNueva) {
    AppTemporal app(false);
    auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
    // Every layout a key opens, and no other.
    QStringList esperados;
    for (const Caso& c : kCasos)
        if (c.archivo && !esperados.contains(QString::fromUtf8(c.archivo))) esperados << QString::fromUtf8(c.archivo);
    ASSERT_EQ(esperados.size(), 22);
    QStringList conocidos = reportes::layoutsConocidos();
    conocidos.sort();
    esperados.sort();
    EXPECT_EQ(conocidos, esperados);
    for (const QString& archivo : esperados) {
        SCOPED_TRACE(archivo.toStdString());
        // Installed under its exact name, since file names on this system
        // distinguish letter case.
        ASSERT_TRUE(QFileInfo(app.ruta(archivo)).isFile());
        try {
            const auto layout = reportes::leerArchivoLayout(app.ruta(archivo));
            const auto r = reportes::renderizar(layout, *rep);
            EXPECT_FALSE(r.documento->isEmpty());
        } catch (const reportes::ErrorLayout& e) {
            ADD_FAILURE() << e.motivo().toStdString();
        }
    }
}
