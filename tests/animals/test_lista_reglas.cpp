// The rules of the animal list without its window: what it lists, how each
// row reads, the search patterns, and the deletion with its cascade.

#include "AppTemporal.h"
#include "animals/IconosAnimales.h"
#include "animals/ListaAnimales.h"
#include "Granja.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>

using Modulo::Bd;
using granja::Animal;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// Reads every row's code from index 0 up to cantidad() − 1, so the tests that compare whole lists
// check order as well as membership.
QStringList codigos(const std::shared_ptr<listaAnimales::FilasAnimales>& filas) {
    QStringList r;
    for (int i = 0; i < filas->cantidad(); ++i) r << filas->codigo(i);
    return r;
}

}  // namespace

// Of the seven animals, only those in Cria, Gazapo, Lactante and No Definido end up in the rows;
// Piel, Muerte Natural and Vendido are left out of them.
TEST(ListaAnimalesReglas, LaCargaListaLosAnimalesEnLaGranjaDelMasNuevoAlMasViejo) {
    AppTemporal app;
    granja::animal(QStringLiteral("A"), QStringLiteral("2009-03-01"), QStringLiteral("Cria"));
    granja::animal(QStringLiteral("B"), QStringLiteral("2009-05-01"), QStringLiteral("Gazapo"));
    granja::animal(QStringLiteral("C"), QStringLiteral("2009-04-01"), QStringLiteral("Lactante"));
    granja::animal(QStringLiteral("D"), QStringLiteral("2009-02-01"), QStringLiteral("No Definido"));
    granja::animal(QStringLiteral("E"), QStringLiteral("2009-06-01"), QStringLiteral("Piel"));
    granja::animal(QStringLiteral("F"), QStringLiteral("2009-07-01"), QStringLiteral("Muerte Natural"));
    granja::animal(QStringLiteral("G"), QStringLiteral("2009-08-01"), QStringLiteral("Vendido"));

    const listaAnimales::Carga carga = listaAnimales::cargar();
    // Sorting by birth date, newest first: B (May), C (April), A (March), D (February).
    EXPECT_EQ(codigos(carga.filas), (QStringList{"B", "C", "A", "D"}));
    // The drop-down list: the farm's codes in the list's order, then every
    // code of the register in code order.
    EXPECT_EQ(carga.codigos->todos(), (QStringList{"B", "C", "A", "D", "A", "B", "C", "D", "E", "F", "G"}));
}

// The load puts the rows newest first as the engine orders birth dates
// (missing ones last, a date with its time after the bare date, texts by
// their characters), equal dates in the order the animals were entered.
TEST(ListaAnimalesReglas, LaCargaOrdenaLasFechasComoLaBase) {
    // The birth dates mix a missing value, a date with a time, a plain text and repeated dates, so
    // the engine's own ordering of mixed values decides the expected list.
    AppTemporal app;
    const QVariant fechas[] = {QStringLiteral("2009-03-01"), QVariant(), QStringLiteral("2009-03-01 10:00:00"),
                               QStringLiteral("2008-12-31"), QStringLiteral("2009-03-01"), QStringLiteral("desconocida"),
                               QVariant(), QStringLiteral("2010-01-01"), QStringLiteral("2008-12-31")};
    int i = 0;
    for (const QVariant& fecha : fechas) {
        Animal a;
        // Codes run A0 to A8 in entry order, so the rowid tiebreak below matches the order in
        // which the animals were entered.
        a.codigo = QStringLiteral("A%1").arg(i++);
        a.fnac = fecha;
        granja::animal(a);
    }
    QStringList esperados;
    // The expected order comes from the engine itself rather than being written by hand, so the
    // test holds however the engine ranks nulls, texts and datetimes.
    Consulta c(Bd(), QStringLiteral("SELECT codigo FROM animales ORDER BY fnac DESC, rowid"));
    while (c.siguiente()) esperados << c.texto(0);
    EXPECT_EQ(codigos(listaAnimales::cargar().filas), esperados);
}

// With no animals at all, both halves of the load must come back empty, not missing.
TEST(ListaAnimalesReglas, UnRegistroVacioNoDaFilasNiCodigos) {
    AppTemporal app;
    const listaAnimales::Carga carga = listaAnimales::cargar();
    EXPECT_TRUE(carga.filas->vacia());
    EXPECT_TRUE(carga.codigos->todos().isEmpty());
}

// One row case. textoCarga is the first cell as fila() gives it and textoBusqueda as buscar()
// gives it; in these cases the two differ, which is why only cells from index 1 on are compared
// between the two.
struct CasoFila {
    const char* estado;
    const char* sexo;
    QVariant bateria, fila, columna;
    QString icono;
    const char* textoCarga;
    const char* textoBusqueda;
    QStringList lugar;  // columns B, F, C
};

class ListaAnimalesFila : public ::testing::TestWithParam<CasoFila> {};

// Writes one animal X1 with the case's state, sex and place, then reads it back through both the
// load path and the search path.
TEST_P(ListaAnimalesFila, IconoTextoDeFilaYLugar) {
    const CasoFila& c = GetParam();
    AppTemporal app;
    Animal a;
    a.codigo = QStringLiteral("X1");
    a.estado = QString::fromUtf8(c.estado);
    a.sexo = QString::fromUtf8(c.sexo);
    a.bateria = c.bateria;
    a.fila = c.fila;
    a.columna = c.columna;
    granja::animal(a);

    const auto carga = listaAnimales::fila(QStringLiteral("X1"));
    ASSERT_TRUE(carga);
    EXPECT_EQ(carga->icono, c.icono);
    EXPECT_EQ(carga->textos[0], QString::fromUtf8(c.textoCarga));
    // Three cells from ColBateria on are battery, row and column; for example the first case puts
    // a male in column 0 and expects "T" in the column cell.
    EXPECT_EQ(carga->textos.mid(listaAnimales::ColBateria, 3), c.lugar);

    const auto busqueda = listaAnimales::buscar(QStringLiteral("X1"));
    ASSERT_EQ(busqueda->cantidad(), 1);
    const FilaLista hallada = busqueda->fila(0);
    EXPECT_EQ(hallada.icono, c.icono);
    EXPECT_EQ(hallada.textos[0], QString::fromUtf8(c.textoBusqueda));
    // Apart from the first cell, search and load must build an identical row for the same animal.
    EXPECT_EQ(hallada.textos.mid(1), carga->textos.mid(1));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaAnimalesFila,
    ::testing::Values(
        CasoFila{"Cria", "Macho", "B1", 2, 0, iconosAnimales::kMacho, "", " ", {"B1", "2", "T"}},
        CasoFila{"Cria", "Hembra", "B1", 3, 7, iconosAnimales::kHembra, " ", "  ", {"B1", "3", "7"}},
        // Without a battery the row and column are "-" whatever they hold.
        CasoFila{"Gazapo", "Indefinido", "-1", 4, 5, iconosAnimales::kIndefinido, ".", "   ", {"-", "-", "-"}},
        // The state comes first: a dead male shows the cross.
        CasoFila{"Muerte Natural", "Macho", "-1", -1, -1, iconosAnimales::kMuerto, "  ", "", {"-", "-", "-"}},
        CasoFila{"Vendido", "Hembra", "-1", -1, -1, iconosAnimales::kHembra, " ", "  ", {"-", "-", "-"}},
        // A missing value leaves its cell empty; the row is still there.
        CasoFila{"Cria", "Hembra", "B2", QVariant(), QVariant(), iconosAnimales::kHembra, " ", "  ", {"B2", "", ""}}));

// Checks the order and formatting of all ten cells: first cell, code, sex, mother, father, birth
// date, battery, row, column and state.
TEST(ListaAnimalesReglas, LasColumnasDeUnaFila) {
    AppTemporal app;
    Animal a;
    a.codigo = QStringLiteral("AB12");
    a.sexo = QStringLiteral("Hembra");
    a.madre = QStringLiteral("M7");
    a.padre = QStringLiteral("P3");
    a.fnac = QStringLiteral("2009-10-02");
    a.estado = QStringLiteral("Lactante");
    granja::animal(a);
    a.codigo = QStringLiteral("SIN");
    a.madre = a.padre = a.fnac = QVariant();
    granja::animal(a);

    // The stored date 2009-10-02 is shown as 02/10/2009. With battery "-1", the three place cells
    // are "-".
    EXPECT_EQ(listaAnimales::fila(QStringLiteral("AB12"))->textos,
              (QStringList{" ", "AB12", "Hembra", "M7", "P3", "02/10/2009", "-", "-", "-", "Lactante"}));
    // SIN copies AB12 but has null mother, father and birth date, and those three cells become
    // empty strings.
    EXPECT_EQ(listaAnimales::fila(QStringLiteral("SIN"))->textos,
              (QStringList{" ", "SIN", "Hembra", "", "", "", "-", "-", "-", "Lactante"}));
    // A code that is in no row yields an empty result rather than a blank row.
    EXPECT_FALSE(listaAnimales::fila(QStringLiteral("NADIE")));
}

TEST(ListaAnimalesReglas, LasFilasDeVariosAnimalesSonLasDeCadaUnoLeidasJuntas) {
    AppTemporal app;
    // More codes than one statement takes, and one of no animal.
    QStringList pedidos;
    {
        // The 1200 inserts run in one transaction that is confirmed at the end of the block.
        Transaccion t(Bd());
        for (int i = 0; i < 1200; ++i) {
            pedidos << QStringLiteral("A%1").arg(i);
            // Birth days cycle over 1..28 and are zero-padded, for example i = 30 gives
            // 2009-01-03, so many animals share a date.
            granja::animal(pedidos.back(), QStringLiteral("2009-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        }
        t.confirmar();
    }
    // NADIE is appended to the request; it must add no row, and every real code must come back
    // exactly once.
    const std::vector<FilaLista> filas = listaAnimales::filas(pedidos + QStringList{QStringLiteral("NADIE")});
    QStringList leidos;
    for (const FilaLista& f : filas) {
        leidos << f.textos.value(listaAnimales::ColCodigo);
        // Each row from the batched read must equal the row fila() builds for that code alone.
        EXPECT_EQ(f.textos, listaAnimales::fila(leidos.back())->textos);
    }
    // Only the set of codes is checked here, not their order.
    EXPECT_THAT(leidos, UnorderedElementsAreArray(pedidos));
}

struct CasoBusqueda {
    const char* texto;
    std::vector<const char*> hallados;
};

class ListaAnimalesBusqueda : public ::testing::TestWithParam<CasoBusqueda> {};

// Eleven codes are born on consecutive January days, and P5 is an older animal whose state is
// Piel. Each case lists every code its pattern must find, in any order.
TEST_P(ListaAnimalesBusqueda, ElCodigoContieneElPatron) {
    AppTemporal app;
    int dia = 1;
    for (const char* codigo : {"5", "15", "150", "12", "A10", "a20", "B7", "Ñandu", "ÉL1", "EL2", "X[1"})
        granja::animal(QString::fromUtf8(codigo), QStringLiteral("2009-01-%1").arg(dia++, 2, 10, QLatin1Char('0')));
    granja::animal(QStringLiteral("P5"), QStringLiteral("2008-01-01"), QStringLiteral("Piel"));

    std::vector<QString> esperados;
    for (const char* h : GetParam().hallados) esperados.push_back(QString::fromUtf8(h));
    const QStringList hallados = codigos(listaAnimales::buscar(QString::fromUtf8(GetParam().texto)));
    EXPECT_THAT(std::vector<QString>(hallados.begin(), hallados.end()), UnorderedElementsAreArray(esperados))
        << GetParam().texto;
}

// In these cases * stands for any run of characters, ? for one character, # for a digit, [..] for
// a set and [!..] for its complement. For example "[!1]0" finds 150 and a20 but not A10, whose
// only 0 follows a 1.
INSTANTIATE_TEST_SUITE_P(
    Patrones, ListaAnimalesBusqueda,
    ::testing::Values(
        CasoBusqueda{"5", {"5", "15", "150", "P5"}},  // departed animals too
        CasoBusqueda{"1*0", {"150", "A10"}},
        CasoBusqueda{"?0", {"150", "A10", "a20"}},
        CasoBusqueda{"a#", {"A10", "a20"}},
        CasoBusqueda{"[ab]#", {"A10", "a20", "B7"}},
        CasoBusqueda{"[!1]0", {"150", "a20"}},
        CasoBusqueda{"ñ", {"Ñandu"}},     // letter case aside, accented capitals too
        CasoBusqueda{"é", {"ÉL1"}},       // but the accent counts
        CasoBusqueda{"x[", {"X[1"}},      // a bracket left open stands for itself
        CasoBusqueda{"zz", {}},
        CasoBusqueda{"", {"5", "15", "150", "12", "A10", "a20", "B7", "Ñandu", "ÉL1", "EL2", "X[1", "P5"}}));

// Here 5 is sold yet still found, and the order is by birth date: 5 (March), 150 (February), 15
// (January).
TEST(ListaAnimalesReglas, LaBusquedaOrdenaDelMasNuevoAlMasViejoYUsaElJuegoDeBusqueda) {
    AppTemporal app;
    granja::animal(QStringLiteral("15"), QStringLiteral("2009-01-01"));
    granja::animal(QStringLiteral("5"), QStringLiteral("2009-03-01"), QStringLiteral("Vendido"));
    granja::animal(QStringLiteral("150"), QStringLiteral("2009-02-01"));
    const auto filas = listaAnimales::buscar(QStringLiteral("5"));
    EXPECT_EQ(codigos(filas), (QStringList{"5", "150", "15"}));
}

// The search reads the code index first and only then the rows; it finds
// the same animals, in the same order, as the plain statement over every row
// did. Birth dates repeat (equal ones keep the order the birth-date index
// gave them) and some are missing.
class ListaAnimalesBusquedaComoAntes : public ::testing::TestWithParam<const char*> {};

// The expected list is what a LIKE statement over every row returns when the text is wrapped in *,
// ordered by birth date only.
TEST_P(ListaAnimalesBusquedaComoAntes, MismasFilasEnElMismoOrden) {
    AppTemporal app;
    // The codes carry quotes, accents in both cases, brackets, a dash and a trailing quote, so
    // that each pattern character and the quoting inside statements are exercised.
    const char* const codigosGranja[] = {"5",    "15",  "150",    "O'Hara", "o'hara2", "ÁRBOL", "árbol7", "Ñandu",
                                         "ñu3",  "A10", "a20",    "B7",     "X[1",    "1-2",   "Z9'",    "E5é"};
    int i = 0;
    for (const char* codigo : codigosGranja) {
        Animal a;
        a.codigo = QString::fromUtf8(codigo);
        // Every fourth animal (i = 3, 7, ...) has no birth date, and the others cycle over January
        // 1, 2 and 3, so ties are common.
        a.fnac = i % 4 == 3 ? QVariant() : QVariant(QStringLiteral("2009-01-0%1").arg(1 + i % 3));
        // Every fifth animal (i = 4, 9, 14) is Vendido, so departed animals are part of the search
        // too.
        a.estado = i % 5 == 4 ? QStringLiteral("Vendido") : QStringLiteral("Cria");
        granja::animal(a);
        ++i;
    }
    const QString texto = QString::fromUtf8(GetParam());
    QStringList antes;
    Consulta c(Bd(), QStringLiteral("SELECT codigo FROM animales WHERE codigo LIKE ? ORDER BY fnac DESC"),
               {QStringLiteral("*") + texto + QStringLiteral("*")});
    while (c.siguiente()) antes << c.texto(0);
    EXPECT_EQ(codigos(listaAnimales::buscar(texto)), antes) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Patrones, ListaAnimalesBusquedaComoAntes,
                         ::testing::Values("", "5", "*", "1*0", "?0", "#", "a#", "[ab]#", "[!1]0", "[a-c]", "[0-1]",
                                           "'", "o'h", "O'HARA", "árbol", "ÁRB", "Ñ", "ñu", "é", "x[", "-", "9'",
                                           "zz"));

// ---- Deleting an animal ----

namespace {

using granja::Foto;
using granja::foto;

// A tronera male M1 with everything an animal can have around it, and the
// animal M10 whose code begins like his.
struct GranjaConMacho {
    // For each table, the rowids written for M1 that a deletion of M1 must remove; sinM1 removes
    // these from a snapshot to give the expected result.
    std::map<QString, std::set<qint64>> deM1;  // the rows the deletion must take

    // Runs one statement and returns the rowid of the row it inserted, so that callers can record
    // it.
    qint64 fila(const QString& sql, const Parametros& p) {
        Bd().ejecutar(sql, p);
        return Bd().ultimoId();
    }
    void deM1En(const QString& tabla, const QString& sql, const Parametros& p) { deM1[tabla].insert(fila(sql, p)); }

    // Each row for M1 has a matching row for M10, so a deletion that matched codes by prefix would
    // also take M10's rows and fail the snapshot comparison.
    GranjaConMacho() {
        Animal m1;
        m1.codigo = QStringLiteral("M1");
        m1.sexo = QStringLiteral("Macho");
        m1.bateria = QStringLiteral("B1");
        m1.fila = 1;
        m1.columna = 0;
        granja::animal(m1);
        deM1[QStringLiteral("animales")].insert(Bd().ultimoId());
        // M10 is a copy of M1, including the same cage.
        Animal m10 = m1;
        m10.codigo = QStringLiteral("M10");
        granja::animal(m10);
        Animal h1;
        h1.codigo = QStringLiteral("H1");
        h1.bateria = QStringLiteral("B1");
        h1.fila = 1;
        h1.columna = 4;
        granja::animal(h1);
        Animal cria;  // his offspring keeps its father's code
        cria.codigo = QStringLiteral("K1");
        cria.madre = QStringLiteral("H1");
        cria.padre = QStringLiteral("M1");
        cria.estado = QStringLiteral("Lactante");
        granja::animal(cria);
        // Counters on the mother H1 are set and are not recorded, so the deletion must leave them
        // unchanged.
        Bd().ejecutar(QStringLiteral("UPDATE animales SET canthijos=1, cantpartos=1, promedio=1 WHERE codigo='H1'"));

        // Both cash rows are shared by M1's and M10's pelt and sale rows and are never recorded,
        // so they must survive the deletion.
        const qint64 caja1 = fila(QStringLiteral("INSERT INTO caja (fecha, detalles, ingresos, movimiento) "
                                                 "VALUES ('2009-05-01','Piel M1',100,'ingreso')"), {});
        const qint64 caja2 = fila(QStringLiteral("INSERT INTO caja (fecha, detalles, ingresos, movimiento) "
                                                 "VALUES ('2009-05-02','Venta M1',80,'ingreso')"), {});
        for (const QString& codigo : {QStringLiteral("M1"), QStringLiteral("M10")}) {
            // Inserts the row for either code, but records its rowid in deM1 only when the code is
            // M1.
            auto guardar = [&](const QString& tabla, const QString& sql, const Parametros& p) {
                if (codigo == QLatin1String("M1"))
                    deM1En(tabla, sql, p);
                else
                    fila(sql, p);
            };
            guardar(QStringLiteral("pieles"),
                    QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio, idcaja) VALUES (?, '2009-05-01', ?)"),
                    {codigo, caja1});
            guardar(QStringLiteral("muertes"),
                    QStringLiteral("INSERT INTO muertes (codigo, fdeceso, motivo) VALUES (?, '2009-05-01', 'x')"),
                    {codigo});
            guardar(QStringLiteral("ventas"),
                    QStringLiteral("INSERT INTO ventas (codigo, fventa, idcaja) VALUES (?, '2009-05-02', ?)"),
                    {codigo, caja2});
            // Two illness rows and two cage assignments (with H1 and with H2) for each code, so
            // each table keeps several rows to remove.
            for (int i = 0; i < 2; ++i)
                guardar(QStringLiteral("enfermedad"),
                        QStringLiteral("INSERT INTO enfermedad (codigo, tipo, finicio) VALUES (?, 'Sin Asignar', '2009-04-01')"),
                        {codigo});
            for (const char* hembra : {"H1", "H2"})
                guardar(QStringLiteral("machostroneras"),
                        QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, codigoh, f_apertura, f_clausura, "
                                       "color, columna) VALUES ('2009-01-01', ?, 'B1', '1', ?, '2009-02-01', "
                                       "'1900-01-01', '255', '4')"),
                        {codigo, QString::fromLatin1(hembra)});
        }
        // His assignment as a female (whatever his sex says) and his fur
        // sheets go too: a later animal given his code must not inherit them.
        deM1En(QStringLiteral("machostroneras"),
               QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, codigoh, f_apertura, f_clausura) "
                              "VALUES ('2009-01-01', 'M9', 'B1', '1', 'M1', '2009-02-01', '1900-01-01')"),
               {});
        // Together with animales, pieles, muertes, ventas, enfermedad and machostroneras, this
        // gives the seven tables that the test below counts.
        deM1En(QStringLiteral("FiClas"),
               QStringLiteral("INSERT INTO FiClas (codigo, fecha, color) VALUES ('M1', '2009-06-01', 2)"), {});
        // What stays: his tasks and history rows.
        fila(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES ('2009-06-01', 'M1', 'inocular')"), {});
        fila(QStringLiteral("INSERT INTO MachosTronerasHist (fecha, codigom, codigoh, f_apertura, f_clausura) "
                            "VALUES ('2008-01-01', 'M1', 'H1', '2008-02-01', '2008-03-01')"), {});
        fila(QStringLiteral("INSERT INTO HistHembra (codH, apertura, cierre, codM) VALUES ('H1', '2008-02-01', '2008-03-01', 'M1')"), {});
    }

    // Takes the snapshot by value and removes each recorded rowid from its table, giving the state
    // expected after M1 is deleted.
    Foto sinM1(Foto f) const {
        for (const auto& [tabla, rowids] : deM1)
            for (qint64 r : rowids) f[tabla].erase(r);
        return f;
    }
};

}  // namespace

TEST(ListaAnimalesEliminar, SeLlevaSusFilasYDejaTodoLoDemas) {
    AppTemporal app;
    GranjaConMacho granja;
    const Foto antes = foto();
    // Seven tables have rows to remove: animales, pieles, muertes, ventas, enfermedad,
    // machostroneras and FiClas.
    ASSERT_EQ(granja.deM1.size(), 7u);

    listaAnimales::eliminar(QStringLiteral("M1"));

    const Foto despues = foto();
    EXPECT_EQ(despues, granja.sinM1(antes));
    // Only M1's own row leaves animales; M10, H1 and the offspring K1 with father M1 remain.
    EXPECT_EQ(antes.at(QStringLiteral("animales")).size() - 1, despues.at(QStringLiteral("animales")).size());
    // Three assignments go: the two where M1 is the male and the one where he is named as the
    // female.
    EXPECT_EQ(antes.at(QStringLiteral("machostroneras")).size() - 3, despues.at(QStringLiteral("machostroneras")).size());
}

TEST(ListaAnimalesEliminar, UnCodigoQueYaNoEstaSoloSeLlevaLoQueQuedeDeEl) {
    AppTemporal app;
    GranjaConMacho granja;
    // M1's own row is removed first, leaving only rows in other tables that name him.
    Bd().ejecutar(QStringLiteral("DELETE FROM animales WHERE codigo='M1'"));
    const Foto antes = foto();
    // Deleting a code that no longer has a row in animales must not throw, and must still remove
    // the other rows recorded for it.
    EXPECT_NO_THROW(listaAnimales::eliminar(QStringLiteral("M1")));
    EXPECT_EQ(foto(), granja.sinM1(antes));
}

class ListaAnimalesEliminarFalla : public ::testing::TestWithParam<const char*> {};

// A failure at any step leaves every row where it was.
TEST_P(ListaAnimalesEliminarFalla, NoSeBorraNada) {
    // Uses a trigger that aborts every delete on the named table, so the deletion fails at that
    // step.
    AppTemporal app;
    GranjaConMacho granja;
    Bd().ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                      .arg(QString::fromLatin1(GetParam())));
    const Foto antes = foto();
    // The failure comes out as ErrorBase and leaves the snapshot unchanged, so any rows deleted
    // before the failing step must be restored.
    EXPECT_THROW(listaAnimales::eliminar(QStringLiteral("M1")), ErrorBase);
    EXPECT_EQ(foto(), antes);
    // And the connection is usable afterwards.
    Bd().ejecutar(QStringLiteral("DROP TRIGGER falla"));
    // Once the trigger is dropped, the same deletion on the same connection succeeds and removes
    // exactly M1's rows.
    listaAnimales::eliminar(QStringLiteral("M1"));
    EXPECT_EQ(foto(), granja.sinM1(antes));
}

// The failing table is muertes, machostroneras, FiClas or animales in turn.
INSTANTIATE_TEST_SUITE_P(Pasos, ListaAnimalesEliminarFalla,
                         ::testing::Values("muertes", "machostroneras", "FiClas", "animales"));
