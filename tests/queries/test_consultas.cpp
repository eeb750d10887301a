// The queries over the register, without the screen: the offspring and the
// siblings of an animal and the breeding animals by their number of births.

#include "FamiliaConsultas.h"
#include "animals/IconosAnimales.h"
#include "queries/Consultas.h"

#include <gtest/gtest.h>

using familia::columna;
using namespace consultas;

namespace {

QStringList codigos(const std::vector<FilaLista>& filas) { return columna(filas, ColCodigo); }

QStringList iconos(const std::vector<FilaLista>& filas) {
    QStringList r;
    for (const FilaLista& f : filas) r << f.icono;
    return r;
}

}  // namespace

TEST(Hijos, LosDeUnaHembraYLosDeUnMachoConSuIconoSuTextoYSuLugar) {
    familia::Familia f;
    const auto deH2 = hijos(QStringLiteral("H2"));
    EXPECT_EQ(codigos(deH2), (QStringList{"B1", "B2", "B3"}));
    EXPECT_EQ(iconos(deH2), (QStringList{iconosAnimales::kMacho, iconosAnimales::kHembra, iconosAnimales::kHembra}));
    EXPECT_EQ(columna(deH2, ColIcono), (QStringList{"", " ", " "}));
    // The tronera shows "T", no place "-", a cage its numbers; "Cat Piel" is empty.
    EXPECT_EQ(deH2[0].textos, (QStringList{"", "B1", "Macho", "H2", "M2", "01/03/2009", "B1", "2", "T", "Gazapo",
                                           "No Definido", ""}));
    EXPECT_EQ(deH2[1].textos.mid(ColB, 3), (QStringList{"-", "-", "-"}));
    EXPECT_EQ(deH2[2].textos.mid(ColB, 3), (QStringList{"B1", "1", "3"}));
    EXPECT_TRUE(deH2[0].estilos.empty());

    // A father's offspring through codigopadre, the dead one by its sex.
    EXPECT_EQ(codigos(hijos(QStringLiteral("M1"))), (QStringList{"A1", "A2", "A3", "D1"}));
    EXPECT_EQ(codigos(hijos(QStringLiteral("m2"))), (QStringList{"B1", "B2", "B3", "C1"}));
}

TEST(Hijos, UnCodigoSinHijosYElTextoVacioNoListanANadie) {
    familia::Familia f;
    EXPECT_TRUE(hijos(QStringLiteral("ZZ")).empty());
    EXPECT_TRUE(hijos(QStringLiteral("A1")).empty());
    // The parents of the family are stored with empty parent codes.
    EXPECT_TRUE(hijos(QString()).empty());
    // A typed text is a value, never a piece of the query.
    EXPECT_TRUE(hijos(QStringLiteral("H1' OR '1'='1")).empty());
}

TEST(Hermanos, CompletosPaternosYMaternosEnSuOrdenYColor) {
    familia::Familia f;
    const auto filas = hermanos(QStringLiteral("A1"));
    EXPECT_EQ(codigos(filas), (QStringList{"A2", "A3", "D1", "C1"}));
    const QColor esperados[] = {kColorCompletos, kColorCompletos, kColorPaternos, kColorMaternos};
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(filas[i].textos[ColCodigo].toStdString());
        ASSERT_EQ(filas[i].estilos.size(), static_cast<size_t>(ColCatPiel));
        EXPECT_FALSE(filas[i].estilos[ColIcono].color.isValid());  // the icon column keeps the list's colour
        for (int c = ColCodigo; c < ColCatPiel; ++c) EXPECT_EQ(filas[i].estilos[static_cast<size_t>(c)].color, esperados[i]);
    }
    EXPECT_EQ(iconos(filas), (QStringList{iconosAnimales::kMacho, iconosAnimales::kHembra, iconosAnimales::kMacho,
                                          iconosAnimales::kHembra}));
    EXPECT_EQ(columna(filas, ColIcono), (QStringList{"", " ", "", " "}));
    EXPECT_EQ(columna(filas, ColMadre), (QStringList{"H1", "H1", "H3", "H1"}));
    EXPECT_EQ(columna(filas, ColCatPiel), (QStringList{"", "", "", ""}));
}

TEST(Hermanos, ElLugarSeMuestraComoEstaGuardado) {
    familia::Familia f;
    const auto filas = hermanos(QStringLiteral("B3"));
    EXPECT_EQ(codigos(filas), (QStringList{"B1", "B2", "C1"}));
    EXPECT_EQ(filas[0].textos.mid(ColB, 3), (QStringList{"B1", "2", "0"}));
    EXPECT_EQ(filas[1].textos.mid(ColB, 3), (QStringList{"-1", "-1", "-1"}));
}

TEST(Hermanos, ElAnimalNuncaEsSuPropioHermanoAunqueSeEscribaConOtrasMayusculas) {
    familia::Familia f;
    EXPECT_EQ(codigos(hermanos(QStringLiteral("a1"))), (QStringList{"A2", "A3", "D1", "C1"}));
}

TEST(Hermanos, UnCodigoComunDePadreDesconocidoAgrupaComoCualquierOtro) {
    familia::Familia f;
    granja::animal(familia::hijo("X1", "Hembra", "DESCONOCIDA", "DESCONOCIDO"));
    granja::animal(familia::hijo("X2", "Macho", "DESCONOCIDA", "DESCONOCIDO"));
    const auto filas = hermanos(QStringLiteral("X1"));
    EXPECT_EQ(codigos(filas), QStringList{"X2"});
    EXPECT_EQ(filas[0].estilos.at(ColCodigo).color, kColorCompletos);
}

TEST(Hermanos, UnPadreVacioONuloNoAgrupaANadie) {
    familia::Familia f;
    // The family's parents all have empty parent codes: none is a sibling of another.
    EXPECT_TRUE(hermanos(QStringLiteral("H1")).empty());
    // With the mother unknown, an animal sharing the father is a paternal
    // half-sibling, never a full one; one sharing only the empty mother is none.
    granja::animal(familia::hijo("Y1", "Hembra", "", "M1"));
    granja::Animal sinMadre = familia::hijo("Y2", "Hembra", "", "M9");
    sinMadre.madre = QVariant();
    granja::animal(sinMadre);
    granja::animal(familia::hijo("Y3", "Hembra", "", "M9"));
    const auto filas = hermanos(QStringLiteral("Y1"));
    EXPECT_EQ(codigos(filas), (QStringList{"A1", "A2", "A3", "D1"}));
    for (const FilaLista& fila : filas) EXPECT_EQ(fila.estilos.at(ColCodigo).color, kColorPaternos);
    // A sibling whose own mother is missing shares the father all the same.
    EXPECT_EQ(codigos(hermanos(QStringLiteral("Y3"))), QStringList{"Y2"});
    EXPECT_EQ(codigos(hermanos(QStringLiteral("D1"))).contains(QStringLiteral("Y1")), true);
}

TEST(Hermanos, UnCodigoQueNingunAnimalTieneNoDaFilas) {
    familia::Familia f;
    EXPECT_TRUE(hermanos(QStringLiteral("ZZ")).empty());
    EXPECT_TRUE(hermanos(QString()).empty());
}

TEST(NacimientosPorPadre, LaClaseDeCadaItem) {
    struct Caso {
        const char* item;
        std::optional<int> hembras;
        int machos;
    };
    const Caso casos[] = {
        {"1 Nacimiento", 1, 1},
        {"2 Nacimientos", 2, 2},
        {"3 o Mas Nacimientos", 3, 3},
        {"Sin Nacimientos", 0, 0},
        {"Sin Nacimientos de Machos", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(claseDeHembras(QString::fromUtf8(c.item)), c.hembras);
        EXPECT_EQ(claseDeMachos(QString::fromUtf8(c.item)), c.machos);
    }
}

TEST(NacimientosPorPadre, CadaClaseListaSusCriadoresConSuCuenta) {
    familia::Criadores g;
    struct Caso {
        bool machos;
        int clase;
        QStringList codigos;
        QStringList hijos;
    };
    const Caso casos[] = {
        // A mother not in "Cria" (FG) is never listed; a dangling category (FX) is.
        {false, 0, {"F0"}, {"0"}},
        {false, 1, {"F1"}, {"1"}},
        {false, 2, {"F2", "FX"}, {"2", "2"}},
        // Three or more; the departed offspring count.
        {false, 3, {"F3", "F5"}, {"3", "5"}},
        // A male nobody names has no births; an empty father code is nobody's.
        {true, 0, {"P0"}, {"0"}},
        {true, 1, {}, {}},
        {true, 2, {}, {}},
        {true, 3, {"P2", "P9"}, {"3", "9"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.machos ? "machos " : "hembras ") << c.clase);
        const auto filas = nacimientosPorPadre(c.machos, c.clase);
        EXPECT_EQ(codigos(filas), c.codigos);
        EXPECT_EQ(columna(filas, kPosHijos), c.hijos);
    }
}

TEST(NacimientosPorPadre, LaFilaDelPadreTieneQuinceColumnas) {
    familia::Criadores g;
    const auto hembras = nacimientosPorPadre(false, 3);
    ASSERT_EQ(hembras.size(), 2u);
    // The icon follows the mode; the female's own figures, empty where never counted.
    EXPECT_EQ(hembras[1].icono, iconosAnimales::kHembra);
    EXPECT_EQ(hembras[1].textos, (QStringList{"", "F5", "Hembra", "", "", "01/03/2009", "-", "-", "-", "Cria",
                                              "No Definido", "2", "5", "2,50", "Negro"}));
    EXPECT_EQ(hembras[0].textos.mid(kPosPartos, 3), (QStringList{"", "3", ""}));

    const auto machos = nacimientosPorPadre(true, 3);
    EXPECT_EQ(machos[0].icono, iconosAnimales::kMacho);
    EXPECT_EQ(machos[0].textos, (QStringList{"", "P2", "Macho", "", "", "01/03/2009", "B1", "1", "T", "Cria",
                                             "No Definido", "---", "3", "---", "Negro"}));

    // A dangling category leaves "Cat Piel" empty.
    const auto dos = nacimientosPorPadre(false, 2);
    EXPECT_EQ(dos[1].textos.value(kPosCatPielNacimientos), QString());
}

TEST(NacimientosPorPadre, LaCuentaSumaCadaCodigoComoLoComparaLaBase) {
    familia::Criadores g;
    // A child naming its mother in other letter case is hers, and the counts
    // are not 16-bit.
    granja::animal(familia::hijo("k0", "Hembra", "f0", "p0"));
    EXPECT_EQ(codigos(nacimientosPorPadre(false, 1)), (QStringList{"F0", "F1"}));
    Conexion& bd = Modulo::Bd();
    bd.ejecutar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                               "INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, estado, categoria) "
                               "SELECT 'z' || i, 'Hembra', 'F3', 'P0', 'Gazapo', 1 FROM n"));
    const auto filas = nacimientosPorPadre(false, 3);
    EXPECT_EQ(filas[0].textos.value(ColCodigo), QStringLiteral("F3"));
    EXPECT_EQ(filas[0].textos.value(kPosHijos), QStringLiteral("40003"));
}
