#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/HojaBateria.h"
#include "batteries/Mapa.h"
#include "data/Conexion.h"

#include <gtest/gtest.h>

using granja::Animal;

namespace {

class Hojas : public ::testing::Test {
protected:
    AppTemporal app;
    std::unique_ptr<Conexion> rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);

    // A cell of the staged grid: its codes and its sex.
    std::pair<QString, QString> celda(int fila, int columna) {
        Consulta c(*rep, QStringLiteral("SELECT col%1, sexo%1 FROM ParamBateria WHERE Fila = ?").arg(columna),
                   {QString::number(fila)});
        EXPECT_TRUE(c.siguiente());
        return {c.texto(0), c.texto(1)};
    }
};

TEST_F(Hojas, CadaAnimalCaeEnSuCeldaConLaCriaPrimeroYSusLactantesDetras) {
    granja::animal({.codigo = "L1", .bateria = "B1", .fila = 2, .columna = 7, .estado = "Lactante", .madre = "H1"});
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 7});
    granja::animal({.codigo = "L2", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 7, .estado = "Lactante",
                    .madre = "H1"});
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 3, .columna = 0});
    granja::animal({.codigo = "M2", .sexo = "Indefinido", .bateria = "B1", .fila = 3, .columna = 0});
    granja::animal({.codigo = "A", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 50, .estado = "Gazapo"});
    granja::animal({.codigo = "B", .bateria = "B1", .fila = 1, .columna = 50, .estado = "No Definido"});
    granja::animal({.codigo = "V", .bateria = "b1", .fila = 6, .columna = 49, .estado = "Vendido"});
    granja::animal({.codigo = "FUERA", .bateria = "B1", .fila = 7, .columna = 1});
    granja::animal({.codigo = "OTRA", .bateria = "B2", .fila = 1, .columna = 1});

    ASSERT_TRUE(hojas::escribir(*rep, QStringLiteral("B1"), hojas::grillaDe(QStringLiteral("B1"))));
    EXPECT_EQ(celda(2, 7), (std::pair<QString, QString>{"H1 L1 L2", "Hembra"}));
    EXPECT_EQ(celda(3, 0), (std::pair<QString, QString>{"M2 M1", "Indefinido"}));
    EXPECT_EQ(celda(1, 50), (std::pair<QString, QString>{"A B", "Macho"}));
    EXPECT_EQ(celda(6, 49), (std::pair<QString, QString>{"V", "Hembra"}));  // whatever its state
    EXPECT_EQ(celda(1, 1), (std::pair<QString, QString>{"", ""}));
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT dato FROM ParamDato")).toString(), QStringLiteral("B1"));
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT count(*) FROM ParamBateria")).toInt(), 6);
}

TEST_F(Hojas, UnaImpresionNuevaBorraLoQueDejoLaAnterior) {
    granja::animal({.codigo = "X49", .bateria = "ANCHA", .fila = 4, .columna = 49});
    granja::animal({.codigo = "X50", .sexo = "Macho", .bateria = "ANCHA", .fila = 4, .columna = 50});
    ASSERT_TRUE(hojas::escribir(*rep, QStringLiteral("ANCHA"), hojas::grillaDe(QStringLiteral("ANCHA"))));
    EXPECT_EQ(celda(4, 50).first, QStringLiteral("X50"));
    ASSERT_TRUE(hojas::escribir(*rep, QStringLiteral("VACIA"), hojas::grillaDe(QStringLiteral("VACIA"))));
    EXPECT_EQ(celda(4, 49), (std::pair<QString, QString>{"", ""}));
    EXPECT_EQ(celda(4, 50), (std::pair<QString, QString>{"", ""}));
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT Fila FROM ParamBateria WHERE rowid = 4")).toString(),
              QStringLiteral("4"));
}

TEST_F(Hojas, SinSusFilasLaBaseDeReportesNoSeToca) {
    rep->ejecutar(QStringLiteral("DELETE FROM ParamBateria WHERE Fila = '6'"));
    EXPECT_FALSE(hojas::escribir(*rep, QStringLiteral("B1"), hojas::grillaDe(QStringLiteral("B1"))));
    EXPECT_TRUE(rep->valor(QStringLiteral("SELECT dato FROM ParamDato")).isNull());
}

TEST(Hojas4, LasClavesDeLasCuatroHojas) {
    EXPECT_EQ(hojas::claveDe(1), QStringLiteral("Bmain"));
    EXPECT_EQ(hojas::claveDe(2), QStringLiteral("Bmain2"));
    EXPECT_EQ(hojas::claveDe(4), QStringLiteral("Bmain4"));
}

}  // namespace
