// The disease episodes and types without a window.

#include "AppTemporal.h"
#include "Granja.h"

#include "common/Modulo.h"
#include "departures/Episodios.h"
#include "departures/TiposEnfermedad.h"

#include <gtest/gtest.h>

namespace {

// Each test constructs its own AppTemporal and seeds three animals: male M1, female H1 in state
// "Vendido", and I1 of undefined sex. Tests then add episodes and types through the granja helpers
// and check the episodios and tiposEnfermedad functions against them.
class Enfermedades : public ::testing::Test {
protected:
    AppTemporal app;
    void SetUp() override {
        granja::animal({.codigo = "M1", .sexo = "Macho"});
        granja::animal({.codigo = "H1", .sexo = "Hembra", .estado = "Vendido"});
        granja::animal({.codigo = "I1", .sexo = "Indefinido"});
    }
    // Reads one raw column of an enfermedad row, so a test sees what was stored rather than what
    // episodios shows. The column name is spliced into the SQL text, so pass only fixed literals.
    QVariant columna(qint64 id, const char* c) {
        return Modulo::Bd().valor(QStringLiteral("SELECT %1 FROM enfermedad WHERE id = ?").arg(QLatin1String(c)), {id});
    }
};

// The expected rows come in insertion order (M1, H1, i1), not by start date: H1 starts on
// 2009-01-02, before M1's 2009-02-25.
TEST_F(Enfermedades, LaHistoriaListaLosEpisodiosDeAnimalesQueExisten) {
    granja::episodio({.codigo = "M1", .tipo = "Sarna", .finicio = "2009-02-25", .ffin = "2009-03-07",
                      .observaciones = "baños", .termino = true});
    granja::episodio({.codigo = "H1", .tipo = "Tos", .finicio = "2009-01-02", .ffin = "2009-01-09",
                      .observaciones = QVariant(), .termino = false});
    // The code "i1" differs from the animal I1 only in case, yet the row is listed with its stored
    // text "i1" and the undefined-sex icon.
    granja::episodio({.codigo = "i1", .tipo = "Tos", .finicio = "2009-01-03"});
    // Z9 matches no animal, so the expected count of 3 shows this episode is left out.
    granja::episodio({.codigo = "Z9", .tipo = "Tos", .finicio = "2009-01-04"});  // no such animal
    const auto filas = episodios::cargar();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].icono, QStringLiteral("Macho"));
    // Stored ISO dates come back as dd/MM/yyyy, so 2009-02-25 shows as 25/02/2009.
    EXPECT_EQ(filas[0].textos, (QStringList{" ", "M1", "Sarna", "25/02/2009", "07/03/2009", "baños"}));
    EXPECT_EQ(filas[1].icono, QStringLiteral("Hembra"));
    // An unfinished episode shows "-" instead of its stored ffin, and a null observaciones shows
    // as an empty string.
    EXPECT_EQ(filas[1].textos, (QStringList{"", "H1", "Tos", "02/01/2009", "-", ""}));  // not finished: "-"
    EXPECT_EQ(filas[2].icono, QStringLiteral("Indefinido"));
    EXPECT_EQ(filas[2].textos[0], QStringLiteral("  "));
    EXPECT_EQ(filas[2].textos[1], QStringLiteral("i1"));
    EXPECT_EQ(episodios::encabezados(),
              (QStringList{"", "Codigo", "Enfermedad", "F. Inicio", "F. Alta", "Tratamiento"}));
}

// Two types, "Sarna" and "sarna", match the episode's "SARNA" regardless of case. The expected 10
// days and "azufre" show that the earlier-inserted row is the one read.
TEST_F(Enfermedades, UnEpisodioSeLeeConElPeriodoDeSuTipoSiElTipoExiste) {
    granja::tipoEnfermedad(QStringLiteral("Sarna"), 10, QStringLiteral("azufre"));
    granja::tipoEnfermedad(QStringLiteral("sarna"), 30, QStringLiteral("otra"));  // same name, later id
    const qint64 sarna = granja::episodio({.codigo = "M1", .tipo = "SARNA", .finicio = "2009-02-25"});
    // No type row is named "Viejo nombre", so dias stays unset and descripcion is empty.
    const qint64 renombrado = granja::episodio({.codigo = "M1", .tipo = "Viejo nombre", .finicio = "2009-02-25"});
    const qint64 sinAsignar = granja::episodio({.codigo = "H1", .tipo = "Sin Asignar", .finicio = "2009-02-25"});
    const qint64 huerfano = granja::episodio({.codigo = "Z9", .tipo = "Sarna", .finicio = "2009-02-25"});

    const auto e = episodios::leer(sarna);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->dias, std::optional<QString>(QStringLiteral("10")));
    EXPECT_EQ(e->descripcion, QStringLiteral("azufre"));
    EXPECT_EQ(e->inicio, QDate(2009, 2, 25));
    // termino was not given when the episode was inserted, and it reads back false.
    EXPECT_FALSE(e->termino);

    const auto r = episodios::leer(renombrado);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->dias.has_value());
    EXPECT_EQ(r->descripcion, QString());
    // With no period, altaPropuesta receives "" and proposes the start date itself.
    EXPECT_EQ(episodios::altaPropuesta(r->inicio, r->dias.value_or(QString())), QDate(2009, 2, 25));

    // The reserved row ships with the database and gives its period.
    const auto s = episodios::leer(sinAsignar);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->dias, std::optional<QString>(QStringLiteral("0")));
    // The episode's animal Z9 does not exist, so leer returns no value at all, even though its
    // type exists.
    EXPECT_FALSE(episodios::leer(huerfano).has_value());
}

// guardar inserts when the id is nullopt and updates otherwise. ffin is written only while termino
// is true; an unfinished save keeps whatever discharge date is already stored.
TEST_F(Enfermedades, GuardarSinAltaConservaLaFechaDeAltaGuardada) {
    episodios::Datos d{QStringLiteral("M1"), QStringLiteral("Sarna"), QDate(2009, 2, 25), true, QDate(2009, 3, 7),
                       QStringLiteral("baños")};
    const qint64 id = episodios::guardar(std::nullopt, d);
    EXPECT_EQ(columna(id, "ffin").toString(), QStringLiteral("2009-03-07"));
    EXPECT_EQ(columna(id, "termino").toInt(), 1);
    d.termino = false;
    d.fin = QDate(2010, 1, 1);
    d.tratamiento = QStringLiteral("otro");
    // Updating returns the same id it was given.
    EXPECT_EQ(episodios::guardar(id, d), id);
    // termino false, so d.fin (2010-01-01) is ignored and 2009-03-07 stays. termino and
    // observaciones still change.
    EXPECT_EQ(columna(id, "ffin").toString(), QStringLiteral("2009-03-07"));
    EXPECT_EQ(columna(id, "termino").toInt(), 0);
    EXPECT_EQ(columna(id, "observaciones").toString(), QStringLiteral("otro"));
    d.termino = true;
    episodios::guardar(id, d);
    // With termino true again, the new fin is written.
    EXPECT_EQ(columna(id, "ffin").toString(), QStringLiteral("2010-01-01"));
    // A new unfinished episode has no discharge date.
    d.termino = false;
    EXPECT_TRUE(columna(episodios::guardar(std::nullopt, d), "ffin").isNull());
}

// The proposed discharge is the start plus the period in calendar days. For example, 2008-02-25 +
// 10 is 2008-03-06 because of 29 February, while 2009-02-25 + 10 is 2009-03-07. An empty period
// counts as 0.
TEST(AltaPropuesta, ElInicioMasElPeriodoEnDiasDeCalendario) {
    struct Caso {
        QDate inicio;
        const char* dias;
        QDate alta;
    };
    const Caso casos[] = {
        {{2009, 2, 25}, "10", {2009, 3, 7}},    // across a month
        {{2008, 2, 25}, "10", {2008, 3, 6}},    // 29 February
        {{2008, 2, 28}, "1", {2008, 2, 29}},
        {{2009, 12, 28}, "5", {2010, 1, 2}},    // a year's end
        {{2009, 2, 25}, "0", {2009, 2, 25}},    // the start itself
        {{2009, 2, 25}, "", {2009, 2, 25}},     // no period
    };
    for (const auto& c : casos)
        EXPECT_EQ(episodios::altaPropuesta(c.inicio, QString::fromLatin1(c.dias)), c.alta) << c.dias;
}

// rechazo returns the first message that applies, or nullopt if the input is accepted. An empty
// name or period gives kCompletar. A period that is not a whole number of zero or more ("abc",
// "-1", "2.5") gives kPeriodo. The reserved name "Sin Asignar" in any case gives kReservado.
// Spaces around the period are tolerated.
TEST(TiposEnfermedad, ElNombreYElPeriodoSeRevisan) {
    struct Caso {
        const char* tipo;
        const char* periodo;
        const char* rechazo;  // nullptr: accepted
    };
    const char* kCompletar = "COMPLETE LOS DATOS";
    const char* kPeriodo = "EL PERIODO DE TRATAMIENTO DEBE SER UN NUMERO ENTERO DE DIAS (0 O MAS)";
    const char* kReservado = "EL TIPO -Sin Asignar- ESTA RESERVADO, ELIJA OTRO NOMBRE";
    const Caso casos[] = {
        {"", "10", kCompletar},       {"Sarna", "", kCompletar},     {"Sarna", "abc", kPeriodo},
        {"Sarna", "-1", kPeriodo},    {"Sarna", "2.5", kPeriodo},    {"Sarna", "10", nullptr},
        {"Sarna", "0", nullptr},      {"Sarna", " 7 ", nullptr},     {"sin asignar", "3", kReservado},
        {"Sin Asignar", "3", kReservado},
    };
    for (const auto& c : casos) {
        const auto r = tiposEnfermedad::rechazo(QString::fromLatin1(c.tipo), QString::fromLatin1(c.periodo));
        // The message must match exactly, not merely be present.
        if (c.rechazo)
            EXPECT_EQ(r, std::optional<QString>(QString::fromLatin1(c.rechazo))) << c.tipo << "/" << c.periodo;
        else
            EXPECT_FALSE(r.has_value()) << c.tipo << "/" << c.periodo;
    }
}

// " 7 " is trimmed and stored with SQLite integer type. listar returns dias as the text "7" and
// leaves out the reserved "Sin Asignar" row, which is why exactly one type is expected.
TEST_F(Enfermedades, ElPeriodoSeGuardaComoNumeroYElReservadoNoSeLista) {
    const qint64 id = tiposEnfermedad::guardar(std::nullopt, QStringLiteral("Sarna"), QStringLiteral(" 7 "), {});
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT typeof(dias) FROM EnfermedadTipos WHERE id = ?"), {id})
                  .toString(),
              QStringLiteral("integer"));
    const auto tipos = tiposEnfermedad::listar();
    ASSERT_EQ(tipos.size(), 1u);
    EXPECT_EQ(tipos[0].tipo, QStringLiteral("Sarna"));
    EXPECT_EQ(tipos[0].dias, QStringLiteral("7"));
}

// Deleting one "Sarna" id moves every episode whose tipo matches "Sarna" regardless of case (e1
// and e2) to "Sin Asignar". Their other columns stay as they were, e3 of type Tos is untouched,
// and the second "Sarna" type row survives.
TEST_F(Enfermedades, BorrarUnTipoPasaTodosSusEpisodiosASinAsignarYNadaMas) {
    const qint64 sarna = granja::tipoEnfermedad(QStringLiteral("Sarna"), 10);
    granja::tipoEnfermedad(QStringLiteral("Sarna"), 20);
    const qint64 tos = granja::tipoEnfermedad(QStringLiteral("Tos"), 5);
    const qint64 e1 = granja::episodio({.codigo = "M1", .tipo = "Sarna", .finicio = "2009-01-01",
                                        .ffin = "2009-01-11", .observaciones = "x", .termino = true});
    const qint64 e2 = granja::episodio({.codigo = "H1", .tipo = "sarna", .finicio = "2009-01-02"});
    const qint64 e3 = granja::episodio({.codigo = "I1", .tipo = "Tos", .finicio = "2009-01-03"});
    tiposEnfermedad::eliminar(sarna);
    for (qint64 e : {e1, e2})
        EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT tipo FROM enfermedad WHERE id = ?"), {e}).toString(),
                  QStringLiteral("Sin Asignar"));
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT tipo FROM enfermedad WHERE id = ?"), {e3}).toString(),
              QStringLiteral("Tos"));
    // Concatenation checks ffin, observaciones and termino in one value: "2009-01-11" + "x" + "1".
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT ffin || observaciones || termino FROM enfermedad WHERE id = ?"),
                                 {e1})
                  .toString(),
              QStringLiteral("2009-01-11x1"));
    // Only the deleted id's row goes; the duplicate Sarna with 20 days remains.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM EnfermedadTipos WHERE tipo = 'Sarna'")), 1);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM EnfermedadTipos WHERE id = ?"), {tos}), 1);

    // Renaming moves nothing.
    tiposEnfermedad::guardar(tos, QStringLiteral("Tos seca"), QStringLiteral("5"), {});
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT tipo FROM enfermedad WHERE id = ?"), {e3}).toString(),
              QStringLiteral("Tos"));
}

// The trigger aborts every DELETE on EnfermedadTipos. eliminar must then throw ErrorBase, leave
// the type row in place and leave the episode still on "Sarna", so no reassignment remains from
// the failed deletion.
TEST_F(Enfermedades, UnBorradoDeTipoQueFallaNoMueveNingunEpisodio) {
    const qint64 sarna = granja::tipoEnfermedad(QStringLiteral("Sarna"), 10);
    const qint64 e = granja::episodio({.codigo = "M1", .tipo = "Sarna", .finicio = "2009-01-01"});
    Modulo::Bd().ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE DELETE ON EnfermedadTipos BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_THROW(tiposEnfermedad::eliminar(sarna), ErrorBase);
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT tipo FROM enfermedad WHERE id = ?"), {e}).toString(),
              QStringLiteral("Sarna"));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM EnfermedadTipos WHERE id = ?"), {sarna}), 1);
}

}  // namespace
