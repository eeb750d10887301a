// The departure tables without a window: the registers' search, reading a
// departure, deleting one and the rows of the prints.

#include "AppTemporal.h"
#include "Granja.h"

#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/Salidas.h"

#include <gtest/gtest.h>

using salidas::Clase;

namespace {

// The three departure kinds. Each test loops over them, so every expectation is checked once
// against each kind's own table.
const Clase kClases[] = {Clase::Piel, Clase::Muerte, Clase::Venta};

// Gives the table name, used only to label failure messages. Venta breaks out of the switch into
// the final return, so every kind gets a name.
const char* nombre(Clase c) {
    switch (c) {
    case Clase::Piel: return "pieles";
    case Clase::Muerte: return "muertes";
    case Clase::Venta: break;
    }
    return "ventas";
}

// A departure of any kind with its date and its keyword column.
void salida(Clase clase, const QString& codigo, const QString& fecha, const QVariant& palabra) {
    // Each kind keeps its keyword in a different column: detalles for pelts, motivo for deaths and
    // observaciones for sales. The keyword search is expected to look in that column for each
    // kind.
    switch (clase) {
    case Clase::Piel:
        granja::piel({.codigo = codigo, .fecha = fecha, .detalles = palabra});
        break;
    case Clase::Muerte:
        granja::muerte({.codigo = codigo, .fecha = fecha, .motivo = palabra});
        break;
    case Clase::Venta:
        granja::venta({.codigo = codigo, .fecha = fecha, .observaciones = palabra});
        break;
    }
}

// Collects text column 1 of each row, which holds the departure's code. Column 0 carries the
// hidden sex text checked further down.
QStringList codigos(const std::vector<FilaLista>& filas) {
    QStringList r;
    for (const auto& f : filas) r << f.textos.value(1);
    return r;
}

// Each test gets a fresh AppTemporal. SetUp seeds seven animals and eight departures of each kind.
class Busqueda : public ::testing::Test {
protected:
    AppTemporal app;

    // The dates straddle March 2024: A0 on 29 February and F1 on 1 April fall just outside the
    // month, and only the widest case includes them.
    void SetUp() override {
        granja::animal({.codigo = "M1", .sexo = "Macho", .estado = "Piel"});
        granja::animal({.codigo = "H1", .sexo = "Hembra", .estado = "Piel"});
        granja::animal({.codigo = "I1", .sexo = "Indefinido", .estado = "Piel"});
        granja::animal({.codigo = "H2", .sexo = "Hembra", .estado = "Piel"});
        granja::animal({.codigo = "N1", .sexo = "Hembra", .estado = "Piel"});
        granja::animal({.codigo = "A0", .sexo = "Hembra", .estado = "Piel"});
        granja::animal({.codigo = "F1", .sexo = "Hembra", .estado = "Piel"});
        // The same eight departures go into all three tables, so one list of expected codes serves
        // every kind.
        for (Clase c : kClases) {
            salida(c, "H2", "2024-03-31", "50 ok? [x]");  // the code as typed, in another case
            salida(c, "M1", "2024-03-01", "Pelaje OSCURO");
            salida(c, "I1", "2024-03-20", "dijo \"no\" y l'otro");
            salida(c, "H1", "2024-03-10", "pelaje claro");
            // Z9 has no animal row. The March cases never return it, so a departure is listed only
            // when its animal exists.
            salida(c, "Z9", "2024-03-15", "pelaje de un codigo que ya no existe");
            // A null keyword column. N1 is missing even from the March case with an empty word, so
            // an empty word does not let such rows through.
            salida(c, "N1", "2024-03-05", QVariant());
            salida(c, "A0", "2024-02-29", "pelaje");
            salida(c, "F1", "2024-04-01", "pelaje");
        }
        // Only the pelt of H2 is renamed to lower case. The search still returns it (the codes are
        // uppercased before comparing), and its row keeps the stored 'h2', as the next test
        // checks.
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE pieles SET codigo = 'h2' WHERE codigo = 'H2'"));
    }
};

// One search: the range ends as ISO text, the word as typed, and the codes expected in row order.
struct Caso {
    const char* desde;
    const char* hasta;
    const char* palabra;
    QStringList esperados;
};

TEST_F(Busqueda, CadaRegistroBuscaPorFechasYPalabra) {
    // Rows come in date order, not insertion order: M1 on 03-01, H1 on 03-10, I1 on 03-20 and H2
    // on 03-31, although H2 was inserted first.
    const QStringList marzo{"M1", "H1", "I1", "H2"};
    // The word takes patterns: ? is one character and * any run, so "pel*osc" finds "Pelaje
    // OSCURO". A bracket list such as [ck] is one of its letters. "#0 ok" finds "50 ok? [x]" with
    // # matching the digit 5. Quotes and apostrophes match literally.
    const std::vector<Caso> casos = {
        {"2024-03-01", "2024-03-31", "", marzo},                 // null column and unknown code left out
        {"2024-03-01", "2024-03-01", "", {"M1"}},               // the from-day included
        {"2024-03-31", "2024-03-31", "", {"H2"}},               // the to-day included
        {"2024-03-02", "2024-03-30", "", {"H1", "I1"}},
        {"2024-03-31", "2024-03-01", "", {}},                   // from after to
        {"2024-03-01", "2024-03-31", "pelaje", {"M1", "H1"}},   // lower case finds capitals
        {"2024-03-01", "2024-03-31", "OSCURO", {"M1"}},
        {"2024-03-01", "2024-03-31", "CLARO", {"H1"}},          // capitals find lower case
        {"2024-03-01", "2024-03-31", "p?laje c", {"H1"}},
        {"2024-03-01", "2024-03-31", "pel*osc", {"M1"}},
        {"2024-03-01", "2024-03-31", "#0 ok", {"H2"}},
        {"2024-03-01", "2024-03-31", "[ck]laro", {"H1"}},
        {"2024-03-01", "2024-03-31", "l'otro", {"I1"}},
        {"2024-03-01", "2024-03-31", "\"no\"", {"I1"}},
        {"2024-03-01", "2024-03-31", "nada", {}},
        {"2000-01-01", "2030-12-31", "", {"A0", "M1", "H1", "I1", "H2", "F1"}},
    };
    // Every case runs against every kind, and the message names the table.
    for (Clase c : kClases)
        for (const Caso& k : casos) {
            // Dates are parsed from ISO text. A range whose start lies after its end yields no
            // rows rather than being swapped.
            const auto filas = salidas::buscar(c, QDate::fromString(QString::fromLatin1(k.desde), Qt::ISODate),
                                               QDate::fromString(QString::fromLatin1(k.hasta), Qt::ISODate),
                                               QString::fromUtf8(k.palabra));
            QStringList vistos = codigos(filas);
            // Uppercased so that the pelt stored as 'h2' compares equal to "H2".
            for (QString& v : vistos) v = v.toUpper();
            EXPECT_EQ(vistos, k.esperados) << nombre(c) << " " << k.desde << ".." << k.hasta << " '" << k.palabra
                                           << "'";
        }
}

TEST_F(Busqueda, ElIconoYElTextoOcultoSiguenAlSexoYLaClaveEsElCodigoDeLaSalida) {
    for (Clase c : kClases) {
        // A default, null word means no keyword filter, so the four March rows come back in date
        // order.
        const auto filas = salidas::buscar(c, {2024, 3, 1}, {2024, 3, 31}, {});
        // Asserted first so the indexing below cannot go out of range.
        ASSERT_EQ(filas.size(), 4u) << nombre(c);
        EXPECT_EQ(filas[0].icono, QStringLiteral("Macho"));
        // A male row gets a single space in hidden column 0, while the female and the undefined
        // sex get a null string.
        EXPECT_EQ(filas[0].textos[0], QStringLiteral(" "));
        EXPECT_EQ(filas[1].icono, QStringLiteral("Hembra"));
        EXPECT_EQ(filas[1].textos[0], QString());
        EXPECT_EQ(filas[2].icono, QStringLiteral("Indefinido"));
        EXPECT_EQ(filas[2].textos[0], QString());
        // The row key is the departure's code, wrapped in a QVariant.
        EXPECT_EQ(filas[0].clave, QVariant(QStringLiteral("M1")));
    }
    // The pelt of "H2" was stored as "h2": the row shows and keeps the
    // departure's own code.
    const auto pieles = salidas::buscar(Clase::Piel, {2024, 3, 31}, {2024, 3, 31}, {});
    ASSERT_EQ(pieles.size(), 1u);
    // The pelt row shows the code as the pelt table stores it ('h2'), not the animal's 'H2', and
    // uses it as the key too.
    EXPECT_EQ(pieles[0].textos[1], QStringLiteral("h2"));
    EXPECT_EQ(pieles[0].clave, QVariant(QStringLiteral("h2")));
}

// One animal "X" with a sex outside the vocabulary, and one departure of each kind on the same
// day.
TEST(BusquedaColumnas, CadaRegistroMuestraSusColumnasComoTexto) {
    AppTemporal app;
    granja::animal({.codigo = "X", .sexo = "raro", .estado = "Piel"});
    // Amounts stored as text, such as "1500,50", come back unchanged. ISO dates such as
    // "2024-06-30" come back as "30/06/2024".
    granja::piel({.codigo = "X", .fecha = "2024-05-02", .tag = "T-7", .pp = "1500,50", .pd = "15", .cc = "1",
                  .ce = "2", .ccu = "3", .cliente = "Peleteria Sur", .detalles = "buena", .idcaja = 4,
                  .curtidopor = "Curtiembre", .fechacurtido = "2024-06-30"});
    // A null detalles must show as an empty last cell in the death row.
    granja::muerte({.codigo = "X", .fecha = "2024-05-02", .motivo = "Vejez", .detalles = QVariant()});
    // A null cliente must show as an empty cell in the sale row.
    granja::venta({.codigo = "X", .fecha = "2024-05-02", .pp = "800", .pd = "8", .cliente = QVariant(),
                   .observaciones = "sana", .idcaja = 5});
    const QDate dia(2024, 5, 2);
    struct Esperado {
        Clase clase;
        QStringList encabezados;
        QStringList textos;
    };
    // The pelt order differs from the fields given: F. Curtido comes before Curtido Por. Each text
    // list starts with the empty hidden column 0.
    const std::vector<Esperado> esperados = {
        {Clase::Piel,
         {"", "Codigo", "F. Sacrificio", "Tag", "P. Pesos", "P. Dolar", "C Crudo", "C Estirado", "C Cuertido",
          "Vendido a...", "Detalles", "F. Curtido", "Curtido Por"},
         {"", "X", "02/05/2024", "T-7", "1500,50", "15", "1", "2", "3", "Peleteria Sur", "buena", "30/06/2024",
          "Curtiembre"}},
        {Clase::Muerte, {"", "Codigo", "Fec Deceso", "Motivo", "Detalles"}, {"", "X", "02/05/2024", "Vejez", ""}},
        {Clase::Venta,
         {"", "Codigo", "F. Venta", "P. Pesos", "P. Dolar", "Cliente", "Observaciones"},
         {"", "X", "02/05/2024", "800", "8", "", "sana"}},
    };
    for (const auto& e : esperados) {
        // The headers come from descripcion, independent of any search, and are compared column by
        // column.
        EXPECT_EQ(salidas::descripcion(e.clase).encabezados, e.encabezados) << nombre(e.clase);
        const auto filas = salidas::buscar(e.clase, dia, dia, {});
        ASSERT_EQ(filas.size(), 1u) << nombre(e.clase);
        EXPECT_EQ(filas[0].icono, QStringLiteral("Indefinido"));  // a sex outside the vocabulary
        EXPECT_EQ(filas[0].textos, e.textos) << nombre(e.clase);
    }
}

// ---- Reading and deleting ----

class Eliminar : public ::testing::Test {
protected:
    // Each test gets a fresh database. The helper below reads back the whole animal row.
    AppTemporal app;

    // The animal's row, whole, as text.
    QStringList animal(const QString& codigo) {
        QStringList r;
        // SELECT * returns the columns in table order, and the tests index the animal's state as
        // column 12 of that order.
        Consulta c(Modulo::Bd(), QStringLiteral("SELECT * FROM animales WHERE codigo = ?"), {codigo});
        // An unknown code yields an empty list, and indexing it would be out of range.
        if (c.siguiente())
            for (int i = 0; i < c.columnas(); ++i) r << c.valor(i).toString();
        return r;
    }
};

TEST_F(Eliminar, LaSalidaSeBorraYElAnimalVuelveANoDefinidoSinNadaMas) {
    for (Clase c : kClases) {
        // Animals are cleared each round so P1 and P2 from the previous kind do not linger. Each
        // kind writes its departures to its own table.
        Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM animales"));
        // Both animals start in the state descripcion gives for this kind of departure.
        granja::animal({.codigo = "P1", .estado = salidas::descripcion(c).estado});
        granja::animal({.codigo = "P2", .estado = salidas::descripcion(c).estado});
        // A cash row and a task naming P1. Deleting the departure must leave both counts as they
        // were.
        Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO caja (fecha) VALUES ('2024-05-02')"));
        Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) "
                                             "VALUES ('2030-01-01', 'P1', 'destetar')"));
        salida(c, "P1", "2024-05-01", "primera");
        salida(c, "P2", "2024-05-01", "otra");
        // A second departure of the same code, typed in lower case and dated later. The count on
        // codigo = 'P1' still sees this row after the delete, and it is the one left.
        salida(c, "p1", "2024-05-03", "segunda del mismo codigo");
        // The whole row is snapshotted so the comparison below can prove that only the state
        // changed.
        const QStringList antes = animal("P1");
        const qint64 caja = granja::contar(QStringLiteral("SELECT count(*) FROM caja"));
        const qint64 tareas = granja::contar(QStringLiteral("SELECT count(*) FROM tareas"));

        salidas::eliminar(c, QStringLiteral("P1"));

        QStringList despues = animal("P1");
        const int estado = 12;
        EXPECT_EQ(despues[estado], QStringLiteral("No Definido")) << nombre(c);
        // The old state is copied back in, so any other differing column fails the next check.
        despues[estado] = antes[estado];
        EXPECT_EQ(despues, antes) << nombre(c);
        // The second animal keeps its state, so only the named code is touched.
        EXPECT_EQ(animal("P2")[estado], salidas::descripcion(c).estado);
        const QString tabla = salidas::descripcion(c).tabla;
        // Only the first row of the code went.
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo = 'P1'").arg(tabla)), 1);
        // leer now finds the remaining later row. Its text column 1 is the date.
        EXPECT_EQ(salidas::leer(c, QStringLiteral("P1"))->texto(1), QStringLiteral("2024-05-03"));
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo = 'P2'").arg(tabla)), 1);
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM caja")), caja);
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM tareas")), tareas);
    }
}

TEST_F(Eliminar, UnFalloTrasLaPrimeraEscrituraDejaAmbasFilasComoEstaban) {
    for (Clase c : kClases) {
        const QString tabla = salidas::descripcion(c).tabla;
        Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM animales"));
        granja::animal({.codigo = "P1", .estado = salidas::descripcion(c).estado});
        salida(c, "P1", "2024-05-01", "x");
        // A trigger that aborts any delete on this departure table. After the failed eliminar,
        // both the animal's state and the departure row must be as before.
        Modulo::Bd().ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON %1 "
                                             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                  .arg(tabla));
        // The database failure reaches the caller as an ErrorBase.
        EXPECT_THROW(salidas::eliminar(c, QStringLiteral("P1")), ErrorBase) << nombre(c);
        // Dropped so that the next eliminar succeeds, and so the next kind can create a trigger of
        // the same name.
        Modulo::Bd().ejecutar(QStringLiteral("DROP TRIGGER falla"));
        EXPECT_EQ(animal("P1")[12], salidas::descripcion(c).estado) << nombre(c);
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo = 'P1'").arg(tabla)), 1);
        // The connection is left outside any transaction: the next write sticks.
        salidas::eliminar(c, QStringLiteral("P1"));
        // Closing and reopening discards anything left uncommitted, so a count of 0 afterwards
        // proves the second delete was committed.
        Modulo::CerrarBase();
        Modulo::AbrirBase(QStringLiteral("db"));
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo = 'P1'").arg(tabla)), 0);
    }
}

TEST_F(Eliminar, LeerDaLaPrimeraFilaDelCodigoONada) {
    granja::venta({.codigo = "V1", .fecha = "2024-01-02", .pp = "10", .idcaja = 3});
    granja::venta({.codigo = "V1", .fecha = "2024-02-02", .pp = "20", .idcaja = 4});
    // The lower-case "v1" finds the V1 rows, and the first one (price 10, cash id 3) is returned.
    const auto fila = salidas::leer(Clase::Venta, QStringLiteral("v1"));
    ASSERT_TRUE(fila.has_value());
    // Column 2 holds the first row's price of 10, and column 6 its cash id of 3.
    EXPECT_EQ(fila->texto(2), QStringLiteral("10"));
    EXPECT_EQ((*fila)[6].toInt(), 3);
    // An unknown code gives an empty optional rather than a row.
    EXPECT_FALSE(salidas::leer(Clase::Venta, QStringLiteral("V2")).has_value());
}

// ---- Print rows ----

TEST(FilasDeImpresion, CadaClaseLlenaLasColumnasQueLeCorresponden) {
    // A list row as shown, and the print values it should map to.
    struct Caso {
        Clase clase;
        QStringList celdas;  // the list row from "Codigo" on
        std::vector<QVariant> esperadas;
    };
    // An invalid QVariant marks a print column that must be null, not an empty string.
    const QVariant n;
    // Pelt cells pass through unchanged. A sale's 6 cells spread over 10 print columns with nulls
    // between. A death puts the motive before the date and adds a null fourth column.
    const std::vector<Caso> casos = {
        {Clase::Piel,
         {"C", "02/05/2024", "T", "1", "2", "3", "4", "5", "Cli", "Det", "30/06/2024", "Cur"},
         {"C", "02/05/2024", "T", "1", "2", "3", "4", "5", "Cli", "Det", "30/06/2024", "Cur"}},
        {Clase::Venta, {"C", "02/05/2024", "1", "2", "Cli", "Obs"}, {"C", "02/05/2024", n, "1", "2", n, n, n, "Cli", "Obs"}},
        {Clase::Muerte, {"C", "02/05/2024", "Vejez", ""}, {"C", "Vejez", "02/05/2024", n, ""}},
    };
    for (const auto& k : casos) {
        ModeloLista lista;
        // The row is built as the list holds it: the icon, a null hidden column 0 followed by the
        // cells, and the code as key.
        lista.agregar({QStringLiteral("Macho"), QStringList{QString()} + k.celdas, k.celdas[0]});
        const auto filas = salidas::filasDeImpresion(k.clase, lista);
        ASSERT_EQ(filas.size(), 1u);
        ASSERT_EQ(filas[0].size(), k.esperadas.size()) << nombre(k.clase);
        for (size_t i = 0; i < filas[0].size(); ++i) {
            // Validity is checked separately because an invalid QVariant and an empty string both
            // turn into "" through toString.
            EXPECT_EQ(filas[0][i].isValid(), k.esperadas[i].isValid()) << nombre(k.clase) << " " << i;
            EXPECT_EQ(filas[0][i].toString(), k.esperadas[i].toString()) << nombre(k.clase) << " " << i;
        }
    }
}

}  // namespace
