// The births book of a year, the top breeders and the general search,
// without the screen.

#include "FamiliaConsultas.h"
#include "animals/IconosAnimales.h"
#include "queries/Consultas.h"

#include <gtest/gtest.h>

using familia::columna;
using namespace consultas;

namespace {

granja::Animal animal(const char* codigo, const char* sexo, const char* estado, QVariant fnac) {
    granja::Animal a = familia::hijo(codigo, sexo, "M", "P");
    a.estado = QString::fromUtf8(estado);
    a.fnac = std::move(fnac);
    return a;
}

// L1, a male pelted twice, weaned; L2, a dead female still to be weaned;
// L3, sold, of 2019, a category without a row and no weaning task; L4 of
// 2008; L5 and L6 without a birth date; L7 with two weaning tasks.
struct Libro {
    AppTemporal app;
    Libro() {
        granja::Animal l1 = animal("L1", "Macho", "Piel", QStringLiteral("2009-05-10"));
        l1.bateria = QStringLiteral("B1");
        l1.fila = 2;
        l1.columna = 0;
        granja::animal(l1);
        granja::animal(animal("L2", "Hembra", "Muerte Natural", QStringLiteral("2009-01-02")));
        granja::Animal l3 = animal("L3", "Indefinido", "Vendido", QStringLiteral("2019-07-07"));
        l3.categoria = 99;
        l3.bateria = QStringLiteral("B2");
        l3.fila = 1;
        l3.columna = 4;
        granja::animal(l3);
        granja::animal(animal("L4", "Hembra", "Cria", QStringLiteral("2008-03-03")));
        granja::animal(animal("L5", "Macho", "Cria", QVariant()));
        granja::animal(animal("L6", "Macho", "Cria", QStringLiteral("")));
        granja::animal(animal("L7", "Hembra", "Gazapo", QStringLiteral("2009-09-09")));

        granja::tarea(QStringLiteral("L1"), QStringLiteral("destetar"), QStringLiteral("2009-06-24"),
                      QStringLiteral("2009-06-20"));
        granja::tarea(QStringLiteral("L2"), QStringLiteral("destetar"), QStringLiteral("2009-02-15"));
        granja::tarea(QStringLiteral("L3"), QStringLiteral("inocular"), QStringLiteral("2019-08-01"));
        granja::tarea(QStringLiteral("L7"), QStringLiteral("Destetar"), QStringLiteral("2009-10-03"),
                      QStringLiteral("2009-10-01"));
        granja::tarea(QStringLiteral("L7"), QStringLiteral("destetar"), QStringLiteral("2009-10-05"));
        granja::piel(QStringLiteral("L1"), QStringLiteral("T-1"), QStringLiteral("150,00"), QStringLiteral("37,50"));
        granja::piel(QStringLiteral("L1"), QStringLiteral("T-2"), QStringLiteral("1,00"), QStringLiteral("0,25"));
    }
};

}  // namespace

TEST(LibroNacimientos, ElTextoEscritoEsElFinalDeLaFechaCorta) {
    Libro l;
    struct Caso {
        const char* anio;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"2009", {"L2", "L1", "L7"}},
        {"9", {"L2", "L1", "L7", "L3"}},
        {"", {"L4", "L2", "L1", "L7", "L3"}},  // every animal with a birth date
        {"200?", {"L4", "L2", "L1", "L7"}},    // the users' pattern characters act
        {"/2019", {"L3"}},
        {"[", {}},                             // an unclosed bracket fails nothing
        {"1999", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anio);
        EXPECT_EQ(columna(libroNacimientos(QString::fromUtf8(c.anio)), 1), c.codigos);
    }
}

TEST(LibroNacimientos, CadaFilaConSuMarcaSuDesteteSuLugarYSuPiel) {
    Libro l;
    const auto filas = libroNacimientos(QStringLiteral("9"));
    ASSERT_EQ(filas.size(), 4u);
    // Pelted twice: the first pelt; weaned: the day it was done; in the tronera.
    EXPECT_EQ(filas[1].icono, iconosAnimales::kMacho);
    EXPECT_EQ(filas[1].textos, (QStringList{" ", "L1", "Macho", "P", "M", "10/05/2009", "No Definido", "20/06/2009",
                                            "B1", "2", "T", "T-1", "$ 150,00 / U$S 37,50"}));
    // Dead, no place, the weaning still due, no pelt.
    EXPECT_EQ(filas[0].icono, iconosAnimales::kHembra);
    EXPECT_EQ(filas[0].textos, (QStringList{"  ", "L2", "Hembra", "P", "M", "02/01/2009", "No Definido", "15/02/2009",
                                            "-", "-", "-", "-", "-"}));
    // Two weaning tasks, in any letter case: the first one's.
    EXPECT_EQ(filas[2].textos.value(7), QStringLiteral("01/10/2009"));
    // No weaning task; a category without a row leaves "Color" empty.
    EXPECT_EQ(filas[3].icono, iconosAnimales::kIndefinido);
    EXPECT_EQ(filas[3].textos, (QStringList{"   ", "L3", "Indefinido", "P", "M", "07/07/2019", "", "-", "B2", "1",
                                            "4", "-", "-"}));
}

namespace {

// Mothers H01 to H19 with 21 down to 3 offspring (H10 has 12; H19 is a
// male named as a mother), H20, H21 and H22 with 2 each, H23 with 1; a sold
// mother, a placeholder code and a code of no animal with the largest
// groups. Every offspring has one of five fathers.
struct Ranking {
    AppTemporal app;
    Ranking() {
        Transaccion t(Modulo::Bd());
        auto padre = [](const QString& codigo, const char* sexo, const char* estado) {
            granja::Animal a = familia::hijo("", sexo, "", "");
            a.codigo = codigo;
            a.estado = QString::fromUtf8(estado);
            granja::animal(a);
        };
        int n = 0;
        auto hijos = [&n](const QString& madre, int cantidad) {
            for (int i = 0; i < cantidad; ++i) {
                granja::Animal a = familia::hijo("", "Hembra", "", "");
                a.codigo = QStringLiteral("c%1").arg(++n);
                a.madre = madre;
                a.padre = QStringLiteral("P%1").arg(n % 5 + 1);
                granja::animal(a);
            }
        };
        for (int i = 1; i <= 23; ++i) {
            const QString codigo = QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0'));
            padre(codigo, i == 19 ? "Macho" : "Hembra", "Cria");
            hijos(codigo, i <= 19 ? 22 - i : i <= 22 ? 2 : 1);
        }
        padre(QStringLiteral("HV"), "Hembra", "Vendido");
        hijos(QStringLiteral("HV"), 40);
        hijos(QStringLiteral("DESCONOCIDA"), 50);
        hijos(QStringLiteral("ZZ9"), 45);
        for (int p = 1; p <= 5; ++p) padre(QStringLiteral("P%1").arg(p), "Macho", "Cria");
        t.confirmar();
    }
};

}  // namespace

TEST(MayoresCriadores, LasVeintiunMadresEnCriaConMasHijos) {
    Ranking r;
    const auto filas = mayoresCriadores(kEstHembras);
    ASSERT_TRUE(filas);
    QStringList esperados;
    for (int i = 1; i <= 21; ++i) esperados << QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0'));
    QStringList codigos;
    for (const FilaLista& f : *filas) codigos << f.textos[ColCodigo].section(QLatin1Char(' '), 0, 0);
    // The sold mother, the placeholder and the code of no animal take no
    // place; of the three tied at 2 the first two by code come in.
    EXPECT_EQ(codigos, esperados);
    const FilaLista& h10 = (*filas)[9];
    EXPECT_EQ(h10.textos[ColCodigo], QStringLiteral("H10 (12)"));
    EXPECT_EQ(h10.clave.toLongLong(), 12);
    EXPECT_EQ(h10.icono, iconosAnimales::kHembra);
    EXPECT_EQ(h10.textos, (QStringList{" ", "H10 (12)", "Hembra", "", "", "01/03/2009", "-", "-", "-", "Cria",
                                       "No Definido", "No Definido"}));
    // The parent's own sex, whatever the statistic.
    EXPECT_EQ((*filas)[18].icono, iconosAnimales::kMacho);
    EXPECT_EQ((*filas)[18].textos[ColIcono], QString());
}

TEST(MayoresCriadores, CincoPadresDanCincoFilasYNadaElegidoNoDaNinguna) {
    Ranking r;
    const auto filas = mayoresCriadores(kEstMachos);
    ASSERT_TRUE(filas);
    ASSERT_EQ(filas->size(), 5u);
    QStringList codigos;
    qint64 anterior = std::numeric_limits<qint64>::max();
    for (const FilaLista& f : *filas) {
        codigos << f.textos[ColCodigo].section(QLatin1Char(' '), 0, 0);
        EXPECT_LE(f.clave.toLongLong(), anterior);
        anterior = f.clave.toLongLong();
        EXPECT_EQ(f.textos[ColCodigo], QStringLiteral("%1 (%2)").arg(codigos.last()).arg(f.clave.toLongLong()));
    }
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"P1", "P2", "P3", "P4", "P5"}));
    EXPECT_FALSE(mayoresCriadores(QString()));
}

namespace {

// Animals born on 01/03/2007 (G1 to G4) and the day after (G5), and six
// each missing one value the search needs.
struct Busqueda {
    AppTemporal app;
    Busqueda() {
        granja::categoria(2, QStringLiteral("Negro"));
        auto a = [](const char* codigo, const char* sexo, const char* estado, const char* calidad, QVariant categoria,
                    QVariant bateria = QStringLiteral("-1"), QVariant fila = -1, QVariant col = -1) {
            granja::Animal x = animal(codigo, sexo, estado, QStringLiteral("2007-03-01"));
            x.calidad = QString::fromUtf8(calidad);
            x.categoria = std::move(categoria);
            x.bateria = std::move(bateria);
            x.fila = std::move(fila);
            x.columna = std::move(col);
            return x;
        };
        granja::animal(a("G1", "Macho", "Cria", "+", 2, QStringLiteral("B1"), 1, 0));
        granja::animal(a("G2", "Hembra", "Gazapo", "=", 1));
        granja::animal(a("G3", "Indefinido", "Lactante", "-", 99, QStringLiteral("B2"), 1, 3));
        granja::animal(a("G4", "Macho", "Muerte Natural", "+", 1));
        granja::Animal g5 = a("G5", "Hembra", "Cria", "+", 1);
        g5.fnac = QStringLiteral("2007-03-02");
        granja::animal(g5);
        Conexion& bd = Modulo::Bd();
        int i = 6;
        for (const char* columna : {"calidad", "categoria", "bateria", "sexo", "estado", "fnac"}) {
            const QString codigo = QStringLiteral("G%1").arg(i++);
            granja::animal(a(codigo.toUtf8().constData(), "Hembra", "Cria", "+", 1));
            bd.ejecutar(QStringLiteral("UPDATE animales SET %1 = NULL WHERE codigo = ?").arg(QString::fromLatin1(columna)),
                        {codigo});
        }
    }
};

Filtros dia(QDate hasta = QDate(2007, 3, 1)) {
    Filtros f;
    f.desde = QDate(2007, 3, 1);
    f.hasta = hasta;
    return f;
}

}  // namespace

TEST(BusquedaGeneral, CadaFiltroYLosValoresQueFaltan) {
    Busqueda b;
    struct Caso {
        const char* nombre;
        Filtros filtros;
        QStringList codigos;
    };
    auto con = [](auto cambio) {
        Filtros f = dia();
        cambio(f);
        return f;
    };
    const Caso casos[] = {
        // A missing value is never found; the dead are left out.
        {"indistinto", dia(), {"G1", "G2", "G3"}},
        {"hasta el dia siguiente", dia(QDate(2007, 3, 2)), {"G1", "G2", "G3", "G5"}},
        {"desde despues de hasta", con([](Filtros& f) { f.desde = QDate(2007, 3, 2); }), {}},
        {"macho", con([](Filtros& f) { f.sexo = QStringLiteral("Macho"); }), {"G1"}},
        {"hembra", con([](Filtros& f) { f.sexo = QStringLiteral("Hembra"); }), {"G2"}},
        {"categoria", con([](Filtros& f) { f.categoria = 2; }), {"G1"}},
        {"calidad", con([](Filtros& f) { f.calidad = QStringLiteral("="); }), {"G2"}},
        {"estado", con([](Filtros& f) { f.estado = QStringLiteral("Gazapo"); }), {"G2"}},
        {"muertos sin incluirlos", con([](Filtros& f) { f.estado = kMuerteNatural; }), {}},
        {"muertos incluidos", con([](Filtros& f) {
             f.estado = kMuerteNatural;
             f.incluirMuertes = true;
         }),
         {"G4"}},
        {"todos con los muertos", con([](Filtros& f) { f.incluirMuertes = true; }), {"G1", "G2", "G3", "G4"}},
        {"bateria", con([](Filtros& f) { f.bateria = QStringLiteral("b1"); }), {"G1"}},
        {"sin ubicacion", con([](Filtros& f) { f.bateria = QStringLiteral("-1"); }), {"G2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(columna(busquedaGeneral(c.filtros), ColCodigo), c.codigos);
    }
}

TEST(BusquedaGeneral, LasFilasConSuIconoSuLugarYSuCategoria) {
    Busqueda b;
    Filtros f = dia();
    f.incluirMuertes = true;
    const auto filas = busquedaGeneral(f);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0].textos, (QStringList{"", "G1", "Macho", "M", "P", "01/03/2007", "B1", "1", "T", "Cria", "+",
                                            "Negro"}));
    EXPECT_EQ(filas[0].icono, iconosAnimales::kMacho);
    EXPECT_EQ(filas[1].textos.value(ColIcono), QStringLiteral(" "));
    EXPECT_EQ(filas[1].icono, iconosAnimales::kHembra);
    EXPECT_EQ(filas[1].textos.mid(ColB, 3), (QStringList{"-", "-", "-"}));
    // Sex not defined: "."; a category without a row: empty.
    EXPECT_EQ(filas[2].icono, iconosAnimales::kIndefinido);
    EXPECT_EQ(filas[2].textos.value(ColIcono), QStringLiteral("."));
    EXPECT_EQ(filas[2].textos.value(ColCatPiel), QString());
    // A dead male: the dead icon and two blanks.
    EXPECT_EQ(filas[3].icono, iconosAnimales::kMuerto);
    EXPECT_EQ(filas[3].textos.value(ColIcono), QStringLiteral("  "));
}

TEST(BusquedaGeneral, LaCategoriaCincoPasaASeis) {
    Busqueda b;
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET categoria = 5 WHERE codigo IN ('G1', 'G2')"));
    reescribirCategorias();
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT COUNT(*) FROM animales WHERE categoria = 5")), 0);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT COUNT(*) FROM animales WHERE categoria = 6")), 2);
}
