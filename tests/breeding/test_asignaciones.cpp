/*
 * Tests the asignaciones functions directly against each test's temporary database, without
 * opening any screen. A Conjunto names one set of live assignments by male, last-move date,
 * battery and row. `aplicar` replaces that set with a list of Items, returns the new ids and notes
 * each opening date in HistHembra. `conjuntoActual`, `delMacho`, `deLaHembra` and `hembrasDe` read
 * the rows back. Dates travel as "dd/MM/yyyy" text, with "-" for no date, which is stored as
 * 1900-01-01.
 */
#include "AppTemporal.h"
#include "Granja.h"

#include "animals/Asignaciones.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using asignaciones::Item;

namespace {

// T1's last move; kConjunto pairs it with battery B1 and row 1, which are the place and date
// granja::asignacion writes when none is given.
const QDate kUmov(2009, 3, 1);
const asignaciones::Conjunto kConjunto{QStringLiteral("T1"), kUmov, QStringLiteral("B1"), QStringLiteral("1")};

// Reduces read assignments to their female codes in the order returned, so a test checks both
// which rows come back and their order.
QStringList hembras(const std::vector<asignaciones::Asignacion>& leidas) {
    QStringList r;
    for (const auto& a : leidas) r << a.codigoh;
    return r;
}

using granja::filas;

// Ordered by id, so entries compare in the order `aplicar` wrote them.
QStringList histHembra() {
    return filas(QStringLiteral("SELECT codH, apertura, cierre, observaciones, codM FROM HistHembra ORDER BY id"));
}

// Each test gets a fresh AppTemporal and its own database; Aplicar derives from this fixture.
class Tablas : public ::testing::Test {
protected:
    AppTemporal app;
};

// H2 is left out of the set by its date, H3 by its battery, H4 by its row and H5 by its male; H6
// stays, so the male and date compare without case and without time of day.
TEST_F(Tablas, ElConjuntoActualVaPorLasCuatroClavesYElCodigoSoloVeTodo) {
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    granja::asignacion({.macho = "T1", .hembra = "H2", .fecha = "2009-02-01"});  // an earlier placement
    granja::asignacion({.macho = "T1", .hembra = "H3", .bateria = "B2"});
    granja::asignacion({.macho = "T1", .hembra = "H4", .fila = "2"});
    granja::asignacion({.macho = "T2", .hembra = "H5"});
    granja::asignacion({.macho = "t1", .hembra = "H6", .fecha = "2009-03-01 10:30:00"});  // same day, other case

    EXPECT_EQ(hembras(asignaciones::conjuntoActual(kConjunto)), (QStringList{"H1", "H6"}));
    // `delMacho` keeps every place and date but drops T2's H5; `deLaHembra("h3")` shows the female
    // code also ignores case.
    EXPECT_EQ(hembras(asignaciones::delMacho(QStringLiteral("T1"))), (QStringList{"H1", "H2", "H3", "H4", "H6"}));
    EXPECT_EQ(hembras(asignaciones::deLaHembra(QStringLiteral("h3"))), QStringList{"H3"});
    EXPECT_TRUE(asignaciones::tieneComoMacho(QStringLiteral("T2")));
    EXPECT_FALSE(asignaciones::tieneComoMacho(QStringLiteral("H1")));
    // The hidden list of the tronera screen: by code and date, any place.
    EXPECT_EQ(asignaciones::hembrasDe(QStringLiteral("T1"), kUmov), (QStringList{"H1", "H3", "H4", "H6"}));
}

TEST_F(Tablas, UnaFechaSinValorSeGuardaComo1900YSeLeeComoGuion) {
    EXPECT_EQ(asignaciones::textoFecha(QDate(1900, 1, 1)), QStringLiteral("-"));
    EXPECT_EQ(asignaciones::textoFecha(QDate()), QStringLiteral("-"));
    EXPECT_EQ(asignaciones::textoFecha(QDate(2009, 4, 1)), QStringLiteral("01/04/2009"));
    EXPECT_EQ(asignaciones::fechaDeTexto(QStringLiteral("-")), QDate(1900, 1, 1));
    EXPECT_EQ(asignaciones::fechaDeTexto(QStringLiteral("01/04/2009")), QDate(2009, 4, 1));
    EXPECT_EQ(asignaciones::fechaDeTexto(QStringLiteral("pronto")), std::nullopt);

    // An item with "-" for both dates is stored as 1900-01-01 in both columns.
    asignaciones::aplicar(kConjunto, asignaciones::kBlanco, {{"H1", "-", "-", "", "1", {}}});
    EXPECT_EQ(filas(QStringLiteral("SELECT f_apertura, f_clausura FROM machostroneras")),
              QStringList{"1900-01-01|1900-01-01"});
    // A row really dated 01/01/1900 reads the same way.
    granja::asignacion({.macho = "T1", .hembra = "H2", .apertura = "1900-01-01", .clausura = "2009-04-20"});
    // Two rows are read back: H1 from `aplicar` and H2 from granja; both a stored 1900 date and a
    // true 1900 date read as "-".
    const auto leidos = asignaciones::conjuntoActual(kConjunto);
    ASSERT_EQ(leidos.size(), 2u);
    EXPECT_EQ(asignaciones::itemDe(leidos[0]).apertura, QStringLiteral("-"));
    EXPECT_EQ(asignaciones::itemDe(leidos[0]).clausura, QStringLiteral("-"));
    EXPECT_EQ(asignaciones::itemDe(leidos[1]).apertura, QStringLiteral("-"));
    EXPECT_EQ(asignaciones::itemDe(leidos[1]).clausura, QStringLiteral("20/04/2009"));
}

// ---- "Aplicar Asignacion" ----------------------------------------------------

struct CasoAplicar {
    // Each case applies `primero` and then `segundo` to the same set; `histHembra` is the expected
    // HistHembra after both.
    const char* nombre;
    std::vector<Item> primero;
    std::vector<Item> segundo;
    QStringList histHembra;  // codH|apertura|cierre|observaciones|codM
};

// A dated item in column 1 with an empty id; kH2SinFechas has no opening date, so it is never
// noted in HistHembra.
const Item kH1{"H1", "01/04/2009", "20/04/2009", "primera", "1", {}};
const Item kH2SinFechas{"H2", "-", "-", "", "2", {}};

// Copies an item with new dates and remarks, giving the second application of a case a changed
// version of kH1.
Item con(Item i, const char* apertura, const char* cierre, const char* observaciones) {
    i.apertura = QString::fromUtf8(apertura);
    i.clausura = QString::fromUtf8(cierre);
    i.observaciones = QString::fromUtf8(observaciones);
    return i;
}

class Aplicar : public Tablas, public ::testing::WithParamInterface<CasoAplicar> {};

// H9 is a live row of kConjunto that the first `aplicar` replaces; H8 belongs to another date, so
// both applications leave it alone.
TEST_P(Aplicar, ReemplazaElConjuntoYAnotaCadaApertura) {
    const CasoAplicar& c = GetParam();
    granja::asignacion({.macho = "T1", .hembra = "H9"});                         // replaced
    granja::asignacion({.macho = "T1", .hembra = "H8", .fecha = "2009-01-01"});  // another placement: stays

    const auto ids1 = asignaciones::aplicar(kConjunto, QStringLiteral("255"), c.primero);
    const auto ids2 = asignaciones::aplicar(kConjunto, QStringLiteral("255"), c.segundo);

    const auto guardadas = asignaciones::conjuntoActual(kConjunto);
    ASSERT_EQ(guardadas.size(), c.segundo.size());
    for (size_t i = 0; i < guardadas.size(); ++i) {
        const auto& g = guardadas[i];
        Item esperado = c.segundo[i];
        // The returned ids follow the order of `segundo`, and the read rows come back in that same
        // order, so index i matches on both sides.
        esperado.id = ids2[i];
        const Item leido = asignaciones::itemDe(g);
        EXPECT_EQ(std::tie(leido.hembra, leido.apertura, leido.clausura, leido.observaciones, leido.columna, leido.id),
                  std::tie(esperado.hembra, esperado.apertura, esperado.clausura, esperado.observaciones,
                           esperado.columna, esperado.id));
        EXPECT_EQ(g.color, QStringLiteral("255"));
        // Every row left after the second application carries an id the first application did not
        // return.
        EXPECT_EQ(std::find(ids1.begin(), ids1.end(), g.id), ids1.end()) << "new ids";
    }
    // All surviving rows except H8 share one header, with c 0 and reservado 0; an empty second
    // list leaves no row at all.
    EXPECT_EQ(filas(QStringLiteral("SELECT DISTINCT fecha, codigom, b, f, c, reservado FROM machostroneras "
                                   "WHERE codigoh <> 'H8'")),
              c.segundo.empty() ? QStringList{} : QStringList{"2009-03-01|T1|B1|1|0|0"});
    // The other placement survives both applications, exactly once.
    EXPECT_EQ(hembras(asignaciones::delMacho(QStringLiteral("T1"))).count(QStringLiteral("H8")), 1);
    EXPECT_EQ(histHembra(), c.histHembra);
}

// HistHembra keeps one entry per opening: the same opening with a new closing date or remark
// rewrites it, a new opening adds one, and a removed closing date is stored empty rather than as
// 1900. An empty list still keeps the first entry, and a list with no openings writes none.
INSTANTIATE_TEST_SUITE_P(
    Casos, Aplicar,
    ::testing::Values(
        CasoAplicar{"UnaListaVaciaBorraElConjuntoYNoEscribeNada",
                    {kH1},
                    {},
                    {"H1|2009-04-01|2009-04-20|primera|T1"}},
        CasoAplicar{"LaMismaListaDosVecesGuardaLoMismoConIdsNuevos",
                    {kH1, kH2SinFechas},
                    {kH1, kH2SinFechas},
                    {"H1|2009-04-01|2009-04-20|primera|T1"}},
        CasoAplicar{"OtroCierreReescribeLaMismaAnotacion",
                    {kH1},
                    {con(kH1, "01/04/2009", "25/04/2009", "primera")},
                    {"H1|2009-04-01|2009-04-25|primera|T1"}},
        CasoAplicar{"OtraObservacionReescribeLaMismaAnotacion",
                    {kH1},
                    {con(kH1, "01/04/2009", "20/04/2009", "repetir")},
                    {"H1|2009-04-01|2009-04-20|repetir|T1"}},
        CasoAplicar{"UnCierreQuitadoDejaVacioElCierreAnotado",
                    {kH1},
                    {con(kH1, "01/04/2009", "-", "primera")},
                    {"H1|2009-04-01||primera|T1"}},
        CasoAplicar{"OtraAperturaAgregaOtraAnotacion",
                    {kH1},
                    {con(kH1, "02/04/2009", "20/04/2009", "segunda")},
                    {"H1|2009-04-01|2009-04-20|primera|T1", "H1|2009-04-02|2009-04-20|segunda|T1"}},
        CasoAplicar{"SinAperturaNoSeAnota", {con(kH1, "-", "20/04/2009", "")}, {kH2SinFechas}, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Fifty females in one list are all stored, in list order, each with the id that `aplicar`
// returned at the same index.
TEST_F(Tablas, UnaFilaDeCincuentaHembrasSeAplicaEntera) {
    std::vector<Item> lista;
    for (int i = 1; i <= 50; ++i)
        lista.push_back({QStringLiteral("H%1").arg(i), "01/04/2009", "-", {}, QString::number(i), {}});
    const auto ids = asignaciones::aplicar(kConjunto, asignaciones::kBlanco, lista);
    const auto guardadas = asignaciones::conjuntoActual(kConjunto);
    ASSERT_EQ(guardadas.size(), 50u);
    for (size_t i = 0; i < 50; ++i) {
        EXPECT_EQ(guardadas[i].id, ids[i]);
        EXPECT_EQ(guardadas[i].codigoh, lista[i].hembra);
        EXPECT_EQ(guardadas[i].columna, lista[i].columna);
    }
    EXPECT_EQ(histHembra().size(), 50);
}

// The unreadable date in the second item makes `aplicar` throw before anything changes: H9 stays,
// and the valid kH1 is neither stored nor noted.
TEST_F(Tablas, UnaFechaIlegibleNoEscribeNada) {
    granja::asignacion({.macho = "T1", .hembra = "H9"});
    EXPECT_THROW(asignaciones::aplicar(kConjunto, asignaciones::kBlanco, {kH1, con(kH1, "01/04/2009", "mañana", "")}),
                 ErrorBase);
    EXPECT_EQ(hembras(asignaciones::conjuntoActual(kConjunto)), QStringList{"H9"});
    EXPECT_TRUE(histHembra().isEmpty());
}

}  // namespace
