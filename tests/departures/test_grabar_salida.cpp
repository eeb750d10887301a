// An animal leaving the farm without a window: the check that refuses a
// departure and its message, and the save with its state, tasks, income,
// departure row and place, all or nothing.

#include "AppTemporal.h"
#include "Granja.h"

#include "common/Modulo.h"
#include "data/Valores.h"
#include "departures/SalidaAnimal.h"
#include "economy/Caja.h"

#include <gtest/gtest.h>
#include <stdexcept>

using salidas::Clase;
using salidas::Rechazo;

namespace {

// Taken once when the program starts. For example, dia(-1) gives yesterday and dia(1) gives
// tomorrow, both in ISO form.
const QDate kHoy = QDate::currentDate();
QString dia(int desdeHoy) { return valores::iso(kHoy.addDays(desdeHoy)); }

// Every case of the control test runs once for each of these classes, so the refusals shown there
// hold whatever the class.
const Clase kClases[] = {Clase::Piel, Clase::Muerte, Clase::Venta};

// First value of the query, as text.
QString consulta(const QString& sql, const Parametros& p = {}) { return Modulo::Bd().valor(sql, p).toString(); }

class Control : public ::testing::Test {
protected:
    AppTemporal app;

    void SetUp() override {
        using granja::animal;
        // M1 is a male with a female assigned, so it is refused as a male with females.
        animal({.codigo = "M1", .sexo = "Macho"});
        granja::asignacion({.macho = "M1", .hembra = "HX"});
        animal({.codigo = "H1"});
        granja::asignacion({.macho = "M9", .hembra = "H1", .clausura = ""});
        animal({.codigo = "H2"});
        granja::asignacion({.macho = "M9", .hembra = "h2"});  // closed, and in another letter case
        animal({.codigo = "I1", .sexo = "Indefinido"});
        // I1 is of undefined sex but has a male assigned; the table expects it to be refused like
        // a female.
        granja::asignacion({.macho = "M9", .hembra = "I1"});
        animal({.codigo = "H3"});
        // H3 and I2 each have a suckling young, so both are refused; M2 below is a male with one
        // and is expected to pass.
        animal({.codigo = "L1", .estado = "Lactante", .madre = "H3"});
        animal({.codigo = "I2", .sexo = "Indefinido"});
        animal({.codigo = "L2", .estado = "Lactante", .madre = "I2"});
        animal({.codigo = "M2", .sexo = "Macho"});
        animal({.codigo = "L3", .estado = "Lactante", .madre = "M2"});
        animal({.codigo = "H4"});
        // H4's young are a Gazapo and a Cria, not Lactante, so H4 passes.
        animal({.codigo = "G1", .estado = "Gazapo", .madre = "H4"});
        animal({.codigo = "C1", .estado = "Cria", .madre = "H4"});
        animal({.codigo = "H6"});
        // The state is written in lower case here, and H6 is expected to pass, so the suckling
        // check matches the state's exact letters.
        animal({.codigo = "L6", .estado = "lactante", .madre = "H6"});
        animal({.codigo = "S1", .sexo = "macho"});  // not exactly "Macho": checked as a female
        granja::asignacion({.macho = "S1", .hembra = "HY"});
        // "piel" in lower case does not count as having left; E1 passes.
        animal({.codigo = "E1", .estado = "piel"});
        animal({.codigo = "P1", .estado = "Piel"});
        animal({.codigo = "D1", .estado = "Muerte Natural"});
        animal({.codigo = "V1", .estado = "Vendido"});
        // PH has already left and still has an assignment; the modify case below shows the
        // assignment is checked all the same.
        animal({.codigo = "PH", .estado = "Piel"});
        granja::asignacion({.macho = "M9", .hembra = "PH"});
        // A code with a quote, looked up below as "q'1".
        animal({.codigo = "Q'1"});
    }
};

const QString kMacho =
    "ESTE MACHO POSEE HEMBRAS ASIGNADAS, POR FAVOR CIERRE LAS TRONERAS PARA CONTINUAR CON ESTA OPERACION";
const QString kHembra =
    "ESTA HEMBRA POSEE UN MACHO ASIGNADO, POR FAVOR CIERRE LAS TRONERAS PARA CONTINUAR CON ESTA OPERACION";
const QString kLactantes = "ESTA HEMBRA POSEE LACTANTES, POR FAVOR REUBIQUELOS PARA SEGUIR CON ESTA OPERACION";

TEST_F(Control, CadaCasoDaSuRechazoYSuMensaje) {
    struct Caso {
        QString codigo;
        bool nuevo;
        Rechazo rechazo;
        QString mensaje;
    };
    const Caso casos[] = {
        {"ZZ", true, Rechazo::NoEncontrado, "NO SE ENCONTRO ANIMAL!"},
        {"M1", true, Rechazo::MachoConHembras, kMacho},
        {"H1", true, Rechazo::HembraConMacho, kHembra},
        {"H2", true, Rechazo::HembraConMacho, kHembra},
        {"I1", true, Rechazo::HembraConMacho, kHembra},
        {"H3", true, Rechazo::ConLactantes, kLactantes},
        {"I2", true, Rechazo::ConLactantes, kLactantes},
        {"M2", true, Rechazo::Ninguno, ""},
        {"H4", true, Rechazo::Ninguno, ""},
        {"H6", true, Rechazo::Ninguno, ""},
        {"S1", true, Rechazo::Ninguno, ""},
        {"E1", true, Rechazo::Ninguno, ""},
        {"q'1", true, Rechazo::Ninguno, ""},
        {"h3", true, Rechazo::ConLactantes, kLactantes},
        {"m1", true, Rechazo::MachoConHembras, kMacho},
        // Modifying skips the state alone.
        {"P1", false, Rechazo::Ninguno, ""},
        {"PH", false, Rechazo::HembraConMacho, kHembra},
    };
    // Each case runs for all three classes. permitida() must be true exactly when there is no
    // refusal, and the animal is found in every case except NoEncontrado.
    for (const Caso& k : casos) {
        for (Clase clase : kClases) {
            // The third argument says whether the departure is new; false stands for modifying.
            const auto c = salidas::ControlaSalida(k.codigo, clase, k.nuevo);
            EXPECT_EQ(c.rechazo, k.rechazo) << k.codigo.toStdString();
            EXPECT_EQ(c.permitida(), k.rechazo == Rechazo::Ninguno) << k.codigo.toStdString();
            EXPECT_EQ(salidas::mensajeDeRechazo(c, clase), k.mensaje) << k.codigo.toStdString();
            EXPECT_EQ(c.animal.has_value(), k.rechazo != Rechazo::NoEncontrado);
        }
    }
}

// Nine combinations. For example, P1 under Clase::Muerte gives "ESTE ANIMAL YA SE ENCUANTRA EN
// ESTADO", then "Piel", then the line for Muerte Natural, joined by carriage returns.
TEST_F(Control, UnAnimalQueYaSalioSeRechazaConSuEstadoYLaLineaDeLoQueSeAgrega) {
    const std::pair<QString, QString> salidos[] = {{"P1", "Piel"}, {"D1", "Muerte Natural"}, {"V1", "Vendido"}};
    const std::pair<Clase, QString> lineas[] = {{Clase::Piel, "NO SE PUEDE AGREGAR AL ESTADO -Piel-"},
                                                {Clase::Muerte, "NO SE PUEDE AGREGAR AL ESTADO -Muerte Natural-"},
                                                {Clase::Venta, "NO SE PUEDE AGREGAR AL ESTADO -Vendido-"}};
    for (const auto& [codigo, estado] : salidos) {
        for (const auto& [clase, linea] : lineas) {
            const auto c = salidas::ControlaSalida(codigo, clase, true);
            EXPECT_EQ(c.rechazo, Rechazo::YaSalio);
            EXPECT_EQ(salidas::mensajeDeRechazo(c, clase),
                      QStringLiteral("ESTE ANIMAL YA SE ENCUANTRA EN ESTADO\r") + estado + "\r" + linea);
        }
    }
}

TEST_F(Control, DevuelveLoQueMuestraLaCabecera) {
    granja::bateria("B1", 2, 5);
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 0, .madre = "MA",
                    .fnac = "2009-05-06", .padre = "PA"});
    // Looked up as "t1" but read back as stored, "T1". Column 0 shows as "Tronera", and the
    // fixture's default state reads back as "Cria".
    const auto c = salidas::ControlaSalida("t1", Clase::Venta, true);
    ASSERT_TRUE(c.animal);
    EXPECT_EQ(c.animal->codigo, "T1");
    EXPECT_EQ(c.animal->sexo, "Macho");
    EXPECT_EQ(c.animal->madre, "MA");
    EXPECT_EQ(c.animal->padre, "PA");
    EXPECT_EQ(c.animal->fnac, QDate(2009, 5, 6));
    EXPECT_EQ(QStringList({c.animal->bateria, c.animal->fila, c.animal->columna}), QStringList({"B1", "2", "Tronera"}));
    EXPECT_EQ(c.animal->estado, "Cria");
    // H4 was made with no place, so all three place fields read "Sin Asignar".
    const auto sinLugar = salidas::ControlaSalida("H4", Clase::Venta, true);
    EXPECT_EQ(QStringList({sinLugar.animal->bateria, sinLugar.animal->fila, sinLugar.animal->columna}),
              QStringList({"Sin Asignar", "Sin Asignar", "Sin Asignar"}));
}

// A12 is a male placed in B1 at row 1, column 2. piel() and venta() build the data for a save;
// their price defaults to "1500".
class Grabar : public ::testing::Test {
protected:
    AppTemporal app;

    void SetUp() override {
        granja::bateria("B1", 2, 5);
        granja::animal({.codigo = "A12", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 2});
    }

    static salidas::Datos piel(const QString& pp = "1500") {
        salidas::Datos d;
        d.fecha = QDate(2010, 3, 4);
        d.tag = "T5";
        d.pp = pp;
        // The comma decimal is kept as text: "389,61" comes back unchanged in the pieles row.
        d.pd = "389,61";
        d.cc = "1";
        d.ce = "2";
        d.ccu = "3";
        d.cliente = "Norte";
        d.detalles = "linea 1\nlinea 2";
        d.curtidopor = "Curtiembre";
        d.fechacurtido = QDate(2010, 4, 5);
        return d;
    }
    static salidas::Datos venta(const QString& pp = "1500") {
        salidas::Datos d;
        d.fecha = QDate(2010, 3, 4);
        d.pp = pp;
        d.pd = "0,00";
        d.cliente = "Norte";
        d.detalles = "obs";
        return d;
    }
};

TEST_F(Grabar, UnaPielNuevaGuardaSuFilaSuIngresoYSacaAlAnimalDeSuJaula) {
    // The returned id is that of the income row in caja; the pieles row stores it as its idcaja,
    // shown by the %1 in the expected row.
    const auto id = salidas::GrabaSalida(Clase::Piel, true, "A12", piel());
    ASSERT_TRUE(id);
    EXPECT_EQ(granja::filas("SELECT * FROM pieles"),
              QStringList{QString("A12|2010-03-04|T5|1500|389,61|1|2|3|Norte|linea 1\nlinea 2|%1|Curtiembre|2010-04-05")
                              .arg(*id)});
    EXPECT_EQ(granja::filas("SELECT id, fecha, detalles, ingresos, typeof(ingresos), egresos, movimiento FROM caja"),
              QStringList{QString("%1|2010-03-04|Venta de Piel -> A12 Tag -> T5 Vendido a ->Norte|1500|real|0|ingreso").arg(*id)});
    // After the save the animal is marked "Piel" and its battery, row and column are all -1.
    EXPECT_EQ(granja::filas("SELECT estado, bateria, fila, columna FROM animales"), QStringList{"Piel|-1|-1|-1"});
}

TEST_F(Grabar, UnaVentaSinComprador) {
    // A price with a comma decimal. The client and the details are null strings.
    salidas::Datos d = venta("1500,10");
    d.cliente = QString();
    d.detalles = QString();
    const auto id = salidas::GrabaSalida(Clase::Venta, true, "A12", d);
    ASSERT_TRUE(id);
    // The expected row shows "cliente IS NULL" as 0 with an empty cliente, and likewise for
    // observaciones: a null string is stored as an empty text, not as NULL.
    EXPECT_EQ(granja::filas("SELECT codigo, fventa, pp, pd, cliente IS NULL, cliente, observaciones IS NULL, idcaja "
                            "FROM ventas"),
              QStringList{QString("A12|2010-03-04|1500,10|0,00|0||0|%1").arg(*id)});
    EXPECT_EQ(consulta("SELECT detalles FROM caja"), "Venta de Animal -> A12 Vendido a ->");
    const auto libro = caja::buscar({QDate(2010, 1, 1), QDate(2010, 12, 31), QStringLiteral("Indistinto"), {}});
    // The year's total income reads "1500,1": the 1500,10 price summed and shown with a comma and
    // no trailing zero.
    EXPECT_EQ(libro.totalIngresos.general(), "1500,1");
    EXPECT_EQ(consulta("SELECT estado FROM animales"), "Vendido");
}

TEST_F(Grabar, ModificarReescribeLaMismaFilaDeCajaYVuelveASacarDeLaJaula) {
    const qint64 id = *salidas::GrabaSalida(Clase::Piel, true, "A12", piel());
    // An expense is put on the income row, and the animal is put back in a cage, to see what
    // modifying rewrites.
    Modulo::Bd().ejecutar("UPDATE caja SET egresos = 7 WHERE id = ?", {id});
    Modulo::Bd().ejecutar("UPDATE animales SET bateria = 'B1', fila = 2, columna = 3");
    salidas::Datos d = piel("1800");
    d.cliente = "Sur";
    d.fecha = QDate(2010, 5, 6);
    EXPECT_EQ(salidas::GrabaSalida(Clase::Piel, false, "A12", d), id);
    // Modifying keeps the same caja id. Date, details and income are rewritten, and the expense of
    // 7 stays.
    EXPECT_EQ(granja::filas("SELECT id, fecha, detalles, ingresos, egresos, movimiento FROM caja"),
              QStringList{QString("%1|2010-05-06|Venta de Piel -> A12 Tag -> T5 Vendido a ->Sur|1800|7|ingreso").arg(id)});
    EXPECT_EQ(granja::filas("SELECT pp, cliente, fechaSacrificio, idcaja FROM pieles"),
              QStringList{QString("1800|Sur|2010-05-06|%1").arg(id)});
    // Although the animal was put back at B1, row 2, column 3, modifying takes it out again.
    EXPECT_EQ(granja::filas("SELECT estado, bateria, fila, columna FROM animales"), QStringList{"Piel|-1|-1|-1"});
}

TEST_F(Grabar, ModificarUnaVentaCuyoIngresoSeBorroNoEscribeEnCajaYGuardaSuId) {
    const qint64 id = *salidas::GrabaSalida(Clase::Venta, true, "A12", venta());
    caja::eliminar(id);
    const qint64 otro = granja::movimiento({.fecha = "2010-01-01", .detalles = "otro"});
    // The old income row was deleted and another one added. Modifying still returns the stored id,
    // writes no new caja row, and keeps that id in the sale with the new price 99.
    EXPECT_EQ(salidas::GrabaSalida(Clase::Venta, false, "A12", venta("99")), id);
    EXPECT_EQ(granja::filas("SELECT id, detalles FROM caja"), QStringList{QString("%1|otro").arg(otro)});
    EXPECT_EQ(granja::filas("SELECT pp, idcaja FROM ventas"), QStringList{QString("99|%1").arg(id)});
}

TEST_F(Grabar, BorrarLaSalidaDejaSuIngresoYPermiteOtraSalida) {
    const qint64 id = *salidas::GrabaSalida(Clase::Venta, true, "A12", venta());
    // Deleting the sale leaves its caja row in place; after that a skin departure is allowed and
    // gets a new caja id, making two rows.
    salidas::eliminar(Clase::Venta, "A12");
    EXPECT_EQ(granja::contar("SELECT count(*) FROM caja WHERE id = ?", {id}), 1);
    EXPECT_TRUE(salidas::ControlaSalida("A12", Clase::Piel, true).permitida());
    EXPECT_NE(salidas::GrabaSalida(Clase::Piel, true, "A12", piel()), id);
    EXPECT_EQ(granja::contar("SELECT count(*) FROM caja"), 2);
}

// Two sales match A12 regardless of letter case. Only the first by rowid is rewritten: its code
// becomes "A12" as written, its price becomes 3, and its idcaja 500 is returned. No caja row has
// id 500, and none is written.
TEST_F(Grabar, ModificarReescribeSoloLaPrimeraFilaDelCodigo) {
    granja::venta({.codigo = "a12", .fecha = "2009-01-01", .pp = "1", .idcaja = 500});
    granja::venta({.codigo = "A12", .fecha = "2009-01-02", .pp = "2", .idcaja = 501});
    EXPECT_EQ(salidas::GrabaSalida(Clase::Venta, false, "A12", venta("3")), 500);
    EXPECT_EQ(granja::filas("SELECT codigo, pp, idcaja FROM ventas ORDER BY rowid"),
              (QStringList{"A12|3|500", "A12|2|501"}));
    EXPECT_EQ(granja::contar("SELECT count(*) FROM caja"), 0);
}

TEST_F(Grabar, UnCodigoConComillaOEnOtraLetraSeGuardaComoSeEscribio) {
    granja::animal({.codigo = "Q'1"});
    salidas::Datos d;
    d.fecha = kHoy;
    // The code is saved as typed, "q'1". The animal "Q'1" still takes the new state, and buscar
    // finds the death on today's date.
    salidas::GrabaSalida(Clase::Muerte, true, "q'1", d);
    EXPECT_EQ(granja::filas("SELECT codigo, motivo, detalles FROM muertes"), QStringList{"q'1||"});
    EXPECT_EQ(consulta("SELECT estado FROM animales WHERE codigo = 'Q''1'"), "Muerte Natural");
    EXPECT_EQ(salidas::buscar(Clase::Muerte, kHoy, kHoy, {}).size(), 1u);
}

TEST_F(Grabar, UnPrecioQueNoEsNumeroNoEscribeNada) {
    const granja::Foto antes = granja::foto();
    // An empty, a non-numeric and a half-numeric price each throw for both skins and sales. The
    // snapshot shows that nothing was written.
    for (const QString& pp : {QString(), QString("abc"), QString("12abc")}) {
        EXPECT_THROW(salidas::GrabaSalida(Clase::Piel, true, "A12", piel(pp)), std::invalid_argument);
        EXPECT_THROW(salidas::GrabaSalida(Clase::Venta, true, "A12", venta(pp)), std::invalid_argument);
    }
    EXPECT_EQ(granja::foto(), antes);
    EXPECT_FALSE(salidas::precioDeIngreso("abc"));
    // precioDeIngreso takes a dot decimal too: "1500.5" reads back as "1500,5".
    EXPECT_EQ(salidas::precioDeIngreso("1500.5")->general(), "1500,5");
}

// A new death deletes the animal's tasks from today on, with the code matched regardless of case
// ("a12" goes). The battery's task and H9's task stay, and so does yesterday's.
TEST_F(Grabar, UnaMuerteNuevaBorraLasTareasDeHoyEnAdelante) {
    granja::tarea("A12", "ayer", dia(-1));
    granja::tarea("A12", "hoy", dia(0), dia(0));
    granja::tarea("a12", "manana", dia(1));
    granja::tarea("Bateria: B1", "bateria", dia(1));
    granja::tarea("H9", "otro", dia(1));
    salidas::Datos d;
    d.fecha = kHoy.addDays(-7);  // the day of the save counts, not the death's
    d.motivo = "Vejez";
    salidas::GrabaSalida(Clase::Muerte, true, "A12", d);
    EXPECT_EQ(granja::filas("SELECT tarea FROM tareas ORDER BY id"), (QStringList{"ayer", "bateria", "otro"}));
    EXPECT_EQ(granja::filas("SELECT * FROM muertes"), QStringList{"A12|" + dia(-7) + "|Vejez|"});

    granja::tarea("A12", "despues", dia(2));
    // Modifying the death leaves the later task in place.
    salidas::GrabaSalida(Clase::Muerte, false, "A12", d);
    EXPECT_EQ(granja::contar("SELECT count(*) FROM tareas WHERE tarea = 'despues'"), 1);
}

TEST_F(Grabar, UnaPielOUnaVentaDejanLasTareas) {
    granja::tarea("A12", "manana", dia(1));
    salidas::GrabaSalida(Clase::Piel, true, "A12", piel());
    // The state is set back to Cria before the sale, so only the effect of the two saves on the
    // single task is seen.
    Modulo::Bd().ejecutar("UPDATE animales SET estado = 'Cria'");
    salidas::GrabaSalida(Clase::Venta, true, "A12", venta());
    EXPECT_EQ(granja::contar("SELECT count(*) FROM tareas"), 1);
}

// Each case makes one step fail through a trigger that aborts. The save must throw ErrorBase, and
// once the trigger is removed, the snapshot must match the one taken before.
TEST_F(Grabar, UnaFallaEnCualquierPasoDejaTodoComoEstaba) {
    granja::tarea("A12", "manana", dia(1));
    struct Caso {
        Clase clase;
        bool nuevo;
        QString disparador;
    };
    const Caso casos[] = {
        {Clase::Muerte, true, "BEFORE UPDATE OF estado ON animales"},
        {Clase::Muerte, true, "BEFORE DELETE ON tareas"},
        {Clase::Muerte, true, "BEFORE INSERT ON muertes"},
        {Clase::Muerte, true, "BEFORE UPDATE OF bateria ON animales"},
        {Clase::Piel, true, "BEFORE INSERT ON caja"},
        {Clase::Piel, true, "BEFORE INSERT ON pieles"},
        {Clase::Venta, true, "BEFORE INSERT ON caja"},
        {Clase::Venta, false, "BEFORE UPDATE ON caja"},
        {Clase::Venta, false, "BEFORE UPDATE ON ventas"},
        {Clase::Venta, false, "BEFORE UPDATE OF bateria ON animales"},
    };
    for (const Caso& k : casos) {
        Modulo::Bd().ejecutar("DELETE FROM ventas");
        Modulo::Bd().ejecutar("DELETE FROM caja");
        // Modify cases first need a sale to modify, saved before the snapshot is taken.
        if (!k.nuevo) salidas::GrabaSalida(Clase::Venta, true, "A12", venta());
        // The animal is put back as Cria in its cage for each case, so the snapshot starts from
        // the same state.
        Modulo::Bd().ejecutar("UPDATE animales SET estado = 'Cria', bateria = 'B1', fila = 1, columna = 2");
        const granja::Foto antes = granja::foto();
        Modulo::Bd().ejecutar("CREATE TRIGGER falla " + k.disparador + " BEGIN SELECT RAISE(ABORT, 'falla'); END");
        salidas::Datos d = k.clase == Clase::Piel ? piel() : venta();
        EXPECT_THROW(salidas::GrabaSalida(k.clase, k.nuevo, "A12", d), ErrorBase) << k.disparador.toStdString();
        granja::quitarFalla();
        EXPECT_EQ(granja::foto(), antes) << k.disparador.toStdString();
    }
    // The connection is left clean: the next save goes through.
    EXPECT_TRUE(salidas::GrabaSalida(Clase::Piel, true, "A12", piel()));
}

TEST_F(Grabar, LosIdsDeCajaPasanDe32767) {
    // A first caja row is added so that sqlite_sequence holds a row for caja, which the UPDATE
    // below then raises.
    granja::movimiento({.fecha = "2010-01-01", .detalles = "alto"});
    // With the sequence at 5000000000, the next AUTOINCREMENT id is 5000000001. That is far beyond
    // 32767 and also beyond the 32-bit range, and it must reach the sale's idcaja and be found
    // again when modifying.
    Modulo::Bd().ejecutar("UPDATE sqlite_sequence SET seq = 5000000000 WHERE name = 'caja'");
    const auto id = salidas::GrabaSalida(Clase::Venta, true, "A12", venta());
    EXPECT_EQ(id, 5000000001LL);
    EXPECT_EQ(granja::contar("SELECT idcaja FROM ventas"), 5000000001LL);
    EXPECT_EQ(salidas::GrabaSalida(Clase::Venta, false, "A12", venta("7")), 5000000001LL);
    EXPECT_EQ(consulta("SELECT ingresos FROM caja WHERE id = 5000000001"), "7");
}

}  // namespace
