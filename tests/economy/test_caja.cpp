// The cash book: its search with exact totals and balance, its screen, the
// cash entry and the dollar rate.

#include "AppTemporal.h"
#include "Economia.h"
#include "Granja.h"

#include "app/CMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "economy/CMoneda.h"
#include "economy/Caja.h"
#include "economy/CajaMain.h"
#include "economy/CajaNew.h"
#include "economy/Cotizacion.h"
#include "data/Valores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace economia;
using mensajes::Icono;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;
using valores::Decimal;

namespace {

// Finds a push button by object name. It returns null when there is none, and clic then fails the
// test.
QPushButton* botonDe(QWidget& w, const char* nombre) { return w.findChild<QPushButton*>(QString::fromLatin1(nombre)); }

// The detail of each movement, in the order the search returned them.
QStringList detalles(const caja::Resultado& r) {
    QStringList l;
    for (const auto& m : r.movimientos) l << m.detalles;
    return l;
}

QStringList textos(const caja::Fila& f) { return f.textos; }

// The closing rows: blank, income total, expense total, balance.
std::vector<QStringList> cierre(const caja::Resultado& r) {
    // Takes the last four rows. It needs at least four, or size() - 4 wraps around as an unsigned
    // value; every search result ends with these four closing rows.
    std::vector<QStringList> c;
    for (size_t i = r.filas.size() - 4; i < r.filas.size(); ++i) c.push_back(textos(r.filas[i]));
    return c;
}

// Tuesday 10 March 2026. The fixture's days, 9 to 13 March, are offsets from it.
const QDate kDia(2026, 3, 10);

class LibroDeCaja : public ::testing::Test {
protected:
    AppTemporal app;
    void SetUp() override {
        // Each movement gives its date, detail, income, expense and kind text.
        granja::movimiento({"2026-03-09", "Venta de Piel -> A1", 800, 0, "ingreso"});
        granja::movimiento({"2026-03-10", "Alimento", 0, 250, "egreso"});
        granja::movimiento({"2026-03-10", "Venta de animal", 1200, 0, "ingreso"});
        granja::movimiento({"2026-03-11", "venta de PIEL -> B2", 300, 0, "ingreso"});
        granja::movimiento({"2026-03-12", "Ajuste", 0, 0, "ingreso"});  // an income of 0
        // The expense is stored as NULL, and searches count it as 0.
        granja::movimiento({"2026-03-13", "Vacunas", 0, QVariant(), "egreso"});  // no amount at all
    }
    // The defaults, "Indistinto" and an empty word, mean any kind and no word filter.
    static caja::Resultado buscar(QDate desde, QDate hasta, const char* tipo = "Indistinto", const char* palabra = "") {
        return caja::buscar({desde, hasta, QString::fromLatin1(tipo), QString::fromUtf8(palabra)});
    }
};

TEST_F(LibroDeCaja, LaBusquedaPorFechasTipoYPalabra) {
    struct Caso {
        const char* descripcion;
        QDate desde, hasta;
        const char* tipo;
        const char* palabra;
        QStringList hallados;
    };
    const QDate d9 = kDia.addDays(-1), d11 = kDia.addDays(1), d13 = kDia.addDays(3);
    // Within a day, rows keep the order they were added (Alimento before Venta de animal).
    // "Ingresos" includes the zero income, so the filter follows the kind column, not the amount.
    // A word and a kind must both match.
    const Caso casos[] = {
        {"ambos extremos incluidos", d9, d11, "Indistinto", "",
         {"Venta de Piel -> A1", "Alimento", "Venta de animal", "venta de PIEL -> B2"}},
        {"un solo día", kDia, kDia, "Indistinto", "", {"Alimento", "Venta de animal"}},
        {"desde después de hasta", d11, d9, "Indistinto", "", {}},
        {"ingresos, el de 0 también", d9, d13, "Ingresos", "",
         {"Venta de Piel -> A1", "Venta de animal", "venta de PIEL -> B2", "Ajuste"}},
        {"egresos", d9, d13, "Egresos", "", {"Alimento", "Vacunas"}},
        {"palabra sin importar mayúsculas", d9, d13, "Indistinto", "piel", {"Venta de Piel -> A1", "venta de PIEL -> B2"}},
        {"comodines del usuario", d9, d13, "Indistinto", "v*n?a de a", {"Venta de animal"}},
        {"palabra y tipo", d9, d13, "Egresos", "venta", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(detalles(buscar(c.desde, c.hasta, c.tipo, c.palabra)), c.hallados) << c.descripcion;
}

TEST_F(LibroDeCaja, UnIngresoDeCeroSeMuestraComoEgresoYUnMontoVacioCuentaCero) {
    const auto r = buscar(kDia.addDays(2), kDia.addDays(3));
    // Two movements plus the four closing rows.
    ASSERT_EQ(r.filas.size(), 6u);
    // The columns are hidden text, the date as dd/MM/yyyy, the detail, income, expense and the
    // balance label. The income of 0 shows "-" as its income and "0" as its expense.
    EXPECT_EQ(textos(r.filas[0]), (QStringList{"", "12/03/2026", "Ajuste", "-", "0", ""}));
    EXPECT_EQ(textos(r.filas[1]), (QStringList{"", "13/03/2026", "Vacunas", "-", "0", ""}));
    // A movement row's key is the database id of its movement.
    EXPECT_EQ(r.filas[0].clave, r.movimientos[0].id);
    // Totals of 0 and 0 give a balance of zero, shown as "-" and "-" with the label Saldado.
    EXPECT_EQ(cierre(r)[3], (QStringList{"", "", "Saldo", "-", "-", "Saldado"}));
}

TEST_F(LibroDeCaja, LasFilasDeCierreDeUnDiaSinMovimientos) {
    const auto r = buscar(QDate(2026, 1, 1), QDate(2026, 1, 1));
    // With no movements, only the closing rows remain. None of them has a key, and their styles
    // mark the income total and the balance.
    ASSERT_EQ(r.filas.size(), 4u);
    const std::vector<QStringList> esperadas = {{"", "", "", "", "", ""},
                                                {"", "", "Ingresos", "0", "-", ""},
                                                {"", "", "Egresos", "-", "0", ""},
                                                {"", "", "Saldo", "-", "-", "Saldado"}};
    EXPECT_EQ(cierre(r), esperadas);
    for (const auto& f : r.filas) EXPECT_FALSE(f.clave.has_value());
    EXPECT_EQ(r.filas[1].estilo, caja::Estilo::TotalIngresos);
    EXPECT_EQ(r.filas[3].estilo, caja::Estilo::Saldo);
}

TEST(Caja, TotalesYSaldoExactos) {
    struct Caso {
        const char* descripcion;
        std::vector<std::pair<bool, const char*>> movimientos;  // income?, amount as typed
        QStringList ingresos, egresos, saldo;
    };
    // Two hundred incomes of 0,10. Summed exactly they give 20, where adding binary doubles would
    // drift from it.
    std::vector<std::pair<bool, const char*>> centavos(200, {true, "0,10"});
    // A positive balance goes in the income column with Acreedor, and a negative one in the
    // expense column with Deudor. 1500 - 2000,25 = -500,25. 100,004 - 100 = 0,004 rounds to zero
    // (Saldado) while the total keeps 100,004. 100,005 - 100 = 0,005 rounds up to 0,01.
    const Caso casos[] = {
        {"deudor", {{true, "1500"}, {false, "2000,25"}}, {"", "", "Ingresos", "1500", "-", ""},
         {"", "", "Egresos", "-", "2000,25", ""}, {"", "", "Saldo", "", "-500,25", "Deudor"}},
        {"un saldo de 0,004 se redondea a cero; el total no", {{true, "100,004"}, {false, "100"}},
         {"", "", "Ingresos", "100,004", "-", ""}, {"", "", "Egresos", "-", "100", ""},
         {"", "", "Saldo", "-", "-", "Saldado"}},
        {"la mitad de un centavo sube", {{true, "100,005"}, {false, "100"}}, {"", "", "Ingresos", "100,005", "-", ""},
         {"", "", "Egresos", "-", "100", ""}, {"", "", "Saldo", "0,01", "", "Acreedor"}},
        {"doscientos de diez centavos", centavos, {"", "", "Ingresos", "20", "-", ""}, {"", "", "Egresos", "-", "0", ""},
         {"", "", "Saldo", "20", "", "Acreedor"}},
        {"un punto es la coma decimal", {{true, "1234567.5"}}, {"", "", "Ingresos", "1234567,5", "-", ""},
         {"", "", "Egresos", "-", "0", ""}, {"", "", "Saldo", "1234567,5", "", "Acreedor"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descripcion);
        // A fresh database for each case, so the movements of one case do not add to the next.
        AppTemporal app;
        for (const auto& [ingreso, monto] : c.movimientos)
            caja::agregar(kDia, QStringLiteral("m"), ingreso, *Decimal::leer(QString::fromLatin1(monto)));
        // The search covers the whole day, any kind, with no word.
        const auto r = caja::buscar({kDia, kDia, QStringLiteral("Indistinto"), {}});
        EXPECT_EQ(r.movimientos.size(), c.movimientos.size());
        const auto fin = cierre(r);
        EXPECT_EQ(fin[1], c.ingresos);
        EXPECT_EQ(fin[2], c.egresos);
        EXPECT_EQ(fin[3], c.saldo);
    }
}

TEST(Caja, UnMovimientoGuardaUnSoloMontoYSuTipo) {
    AppTemporal app;
    // The typed "120.50" is stored as the number 120.5 in ingresos, with egresos 0 and the kind
    // text 'ingreso'.
    const qint64 ingreso = caja::agregar(kDia, QStringLiteral("Venta"), true, *Decimal::leer(QStringLiteral("120.50")));
    const qint64 egreso = caja::agregar(kDia, QStringLiteral("Gasto"), false, *Decimal::leer(QStringLiteral("3")));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM caja WHERE id = ? AND ingresos = 120.5 AND "
                                            "egresos = 0 AND movimiento = 'ingreso' AND fecha = '2026-03-10'"),
                             {ingreso}),
              1);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM caja WHERE id = ? AND ingresos = 0 AND egresos = 3 "
                                            "AND movimiento = 'egreso'"),
                             {egreso}),
              1);
}

// A date the file cannot hold is refused where it becomes the stored text,
// as the store refuses a date bound as a date: nothing is written.
TEST(Caja, UnaFechaQueNoSePuedeGuardarSeRehusaYNoSeGuardaNada) {
    AppTemporal app;
    // Year 10000, year -5, a null date, and 30 February, which QDate treats as invalid.
    const QDate fechas[] = {QDate(10000, 1, 1), QDate(-5, 6, 1), QDate(), QDate(2025, 2, 30)};
    for (const QDate& fecha : fechas) {
        SCOPED_TRACE(fecha.toString().toStdString());
        try {
            caja::agregar(fecha, QStringLiteral("Venta"), true, *Decimal::leer(QStringLiteral("10")));
            ADD_FAILURE() << "guardado";
        } catch (const ErrorBase& e) {
            // Every date is refused with code 25, and the count afterwards shows nothing was
            // written.
            EXPECT_EQ(e.codigo(), 25);  // out of range, as for a date bound as a date
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("fecha fuera del rango que se puede guardar")));
        }
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM caja")), 0);
    }
    // The ends of the accepted range still format, with year 1 padded to four digits.
    EXPECT_EQ(valores::iso(QDate(9999, 12, 31)), QStringLiteral("9999-12-31"));
    EXPECT_EQ(valores::iso(QDate(1, 1, 1)), QStringLiteral("0001-01-01"));
}

// ---- The screen ----

class PantallaCaja : public ::testing::Test {
protected:
    AppTemporal app;
    // Message boxes and dialogs are scripted. Messages are recorded with the answers given by
    // responder, and each alAbrir callback handles the next dialog opened, in the order
    // registered.
    MensajesGuionados mensajes;
    dialogos::DialogosGuionados dialogos;
    // Taken once. The tests compare the window's default dates with it.
    const QDate hoy = QDate::currentDate();
    QString iso(const QDate& f) const { return valores::iso(f); }
};

// The window opens on today only, so yesterday's movement is missing: one movement plus four
// closing rows.
TEST_F(PantallaCaja, AbreEnLosMovimientosDeHoyConSusCierres) {
    granja::movimiento({iso(hoy), "Venta", 1500, 0, "ingreso"});
    granja::movimiento({iso(hoy.addDays(-1)), "Ayer", 0, 10, "egreso"});
    CajaMain libro;
    EXPECT_EQ(libro.windowTitle(), QStringLiteral("Caja..."));
    EXPECT_EQ(libro.Dt1->date(), hoy);
    EXPECT_EQ(libro.Dt2->date(), hoy);
    EXPECT_EQ(libro.Combo1->currentText(), QStringLiteral("Indistinto"));
    EXPECT_TRUE(libro.Palabra->text().isEmpty());
    const ModeloLista& m = *libro.Lista->modelo();
    ASSERT_EQ(m.cantidad(), 5);
    EXPECT_EQ(columna(*libro.Lista, 2), (QStringList{"Venta", "", "Ingresos", "Egresos", "Saldo"}));

    // A movement row: its icon and key, plain text.
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_TRUE(m.fila(0).clave.isValid());
    // Row 0 is the movement and row 1 the blank separator. Rows 2 to 4 hold the income total,
    // expense total and balance.
    EXPECT_FALSE(m.data(m.index(0, 3), Qt::ForegroundRole).isValid());
    // Closing rows: no icon, no key; the totals bold in green and red, the balance bold.
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(m.data(m.index(i, 0), Qt::DecorationRole).isNull());
        EXPECT_FALSE(m.fila(i).clave.isValid());
    }
    for (int c : {2, 3, 4}) {
        EXPECT_EQ(m.data(m.index(2, c), Qt::ForegroundRole).value<QColor>(), QColor(0, 255, 0));
        EXPECT_TRUE(m.data(m.index(2, c), Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(m.data(m.index(3, c), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        EXPECT_TRUE(m.data(m.index(4, c), Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(m.data(m.index(4, c), Qt::ForegroundRole).isValid());
    }
    libro.Lista->clicEncabezado(2);  // no sort on a header click
    EXPECT_EQ(columna(*libro.Lista, 2), (QStringList{"Venta", "", "Ingresos", "Egresos", "Saldo"}));
}

TEST_F(PantallaCaja, InicioDeActividadesCopiaLaFechaSinBuscar) {
    // The activity start date is read from usuario.finicio.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = '2020-05-04'"));
    granja::movimiento({"2021-01-01", "Viejo", 5, 0, "ingreso"});
    CajaMain libro;
    activar(libro);
    clic(libro.Check1);
    EXPECT_EQ(libro.Dt1->date(), QDate(2020, 5, 4));
    // The four closing rows of today's empty search: ticking the box copied the date but did not
    // search again.
    EXPECT_EQ(libro.Lista->modelo()->cantidad(), 4);  // not searched yet
    clic(libro.Check1);  // unticking changes nothing
    EXPECT_EQ(libro.Dt1->date(), QDate(2020, 5, 4));
    // Searching now spans from 2020-05-04 to today, and the 2021 movement comes first.
    clic(botonDe(libro, "Command1"));
    EXPECT_EQ(columna(*libro.Lista, 2).first(), QStringLiteral("Viejo"));
}

TEST_F(PantallaCaja, EliminarRehusaLasFilasDeCierreYBorraSoloElMovimiento) {
    granja::movimiento({iso(hoy), "Alimento", 0, 250, "egreso"});
    const qint64 id = granja::movimiento({iso(hoy), "Venta de Piel -> A1", 800, 0, "ingreso"});
    granja::movimiento({iso(hoy), "Vacunas", 0, 40, "egreso"});
    // A pelt linked to the sale through idcaja. Deleting the movement must leave this pelt row in
    // place.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO pieles (codigo, idcaja) VALUES ('A1', ?)"), {id});
    CajaMain libro;
    // Rows 0 to 2 are the movements, row 3 the blank and row 4 the income total. A closing row
    // cannot be deleted.
    libro.Lista->seleccionarFila(4);
    clic(herramienta(libro, QStringLiteral("Eliminar")));
    ASSERT_FALSE(mensajes.vacio());
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("NO SE PUEDE ELIMINAR ESTE CAMPO"));
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(mensajes.ultimo().titulo, QStringLiteral("Atencion..."));

    libro.Lista->seleccionarFila(1);
    // The scripted No answers the confirmation, so the list keeps its 7 rows.
    mensajes.responder(Respuesta::No);
    clic(herramienta(libro, QStringLiteral("Eliminar")));
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("¿Esta seguro de eliminar: ?\rVenta de Piel -> A1"));
    EXPECT_EQ(mensajes.ultimo().botones, mensajes::Botones::SiNo);
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(libro.Lista->modelo()->cantidad(), 7);
    // With Sí the movement is deleted and the list rebuilt: two movements plus four closing rows.
    mensajes.responder(Respuesta::Si);
    clic(herramienta(libro, QStringLiteral("Eliminar")));
    EXPECT_EQ(columna(*libro.Lista, 2), (QStringList{"Alimento", "Vacunas", "", "Ingresos", "Egresos", "Saldo"}));
    EXPECT_EQ(granja::filas(QStringLiteral("SELECT detalles, egresos FROM caja ORDER BY id")),
              (QStringList{"Alimento|250", "Vacunas|40"}));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM pieles WHERE idcaja = ?"), {id}), 1);
}

TEST_F(PantallaCaja, ImprimirLlevaTodasLasFilasMostradas) {
    granja::movimiento({iso(hoy), "Venta", 1500, 0, "ingreso"});
    granja::movimiento({iso(hoy), "Gasto", 0, 2000.25, "egreso"});
    CajaMain libro;
    std::vector<QStringList> filas;
    QString clave;
    int sinCampo0 = -1;
    // Runs while the report dialog is open, so it snapshots the report key and the
    // paramProveedores rows as handed to the print.
    dialogos.alAbrir([&](QDialog&) {
        clave = Modulo::ClaveReporte;
        filas = filasDe(QStringLiteral("paramProveedores"));
        sinCampo0 = static_cast<int>(granja::contar(QStringLiteral("SELECT count(*) FROM paramProveedores WHERE campo0 IS NULL")));
    });
    clic(herramienta(libro, QStringLiteral("Imprimir")));
    EXPECT_EQ(clave, QStringLiteral("cajamain"));
    ASSERT_EQ(filas.size(), static_cast<size_t>(libro.Lista->modelo()->cantidad()));
    // All six rows, closing rows included, are written with campo0 NULL.
    EXPECT_EQ(sinCampo0, 6);
    EXPECT_EQ(filas[0], (QStringList{"", hoy.toString(QStringLiteral("dd/MM/yyyy")), "Venta", "1500", "-", ""}));
    // 1500 - 2000,25 = -500,25 goes in the expense column with Deudor.
    EXPECT_EQ(filas[5], (QStringList{"", "", "Saldo", "", "-500,25", "Deudor"}));
}

TEST_F(PantallaCaja, UnMovimientoNuevoSeGuardaYElLibroSeReconstruye) {
    // The dollar amount is pesos divided by this rate: 1500 / 3.85 = 389,61 and 120,50 / 3.85 =
    // 31,30, to two decimals.
    Modulo::ValorDolar = 3.85;
    CajaMain libro;
    dialogos.alAbrir([](QDialog& d) {
        auto& e = dynamic_cast<CajaNew&>(d);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("..."));
        EXPECT_EQ(e.Pp->text(), QStringLiteral("0"));
        EXPECT_EQ(e.Pd->text(), QStringLiteral("0"));
        EXPECT_FALSE(e.Option1->isChecked());
        EXPECT_FALSE(e.Option2->isChecked());
        EXPECT_TRUE(e.Pd->isReadOnly());
        activar(e);
        teclear(e.Detalle, QStringLiteral("Venta de conejos"));
        clic(e.Option1);
        // The box starts at "0" and is cleared so that typing does not give "01500".
        e.Pp->clear();
        teclear(e.Pp, QStringLiteral("1500"));
        EXPECT_EQ(e.Pd->text(), QStringLiteral("389,61"));
        clic(botonDe(e, "Command1"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // no kind chosen: an expense; the point becomes a comma on leaving the box
    dialogos.alAbrir([](QDialog& d) {
        auto& e = dynamic_cast<CajaNew&>(d);
        activar(e);
        teclear(e.Detalle, QStringLiteral("Sin tipo"));
        e.Pp->clear();
        teclear(e.Pp, QStringLiteral("120.50"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(e.Pp->text(), QStringLiteral("120,50"));
        EXPECT_EQ(e.Pd->text(), QStringLiteral("31,30"));
        clic(botonDe(e, "Command1"));
    });
    // Each click opens the new-movement dialog, and each run consumes the next registered
    // callback.
    clic(herramienta(libro, QStringLiteral("Agregar")));
    clic(herramienta(libro, QStringLiteral("Agregar")));
    EXPECT_TRUE(mensajes.vacio());
    EXPECT_EQ(columna(*libro.Lista, 2), (QStringList{"Venta de conejos", "Sin tipo", "", "Ingresos", "Egresos", "Saldo"}));
    // The balance 1500 - 120,5 = 1379,5 is positive, so it shows in the income column.
    EXPECT_EQ(columna(*libro.Lista, 3), (QStringList{"1500", "-", "", "1500", "-", "1379,5"}));
    EXPECT_EQ(columna(*libro.Lista, 4), (QStringList{"-", "120,5", "", "-", "120,5", ""}));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM caja WHERE movimiento = 'egreso' AND egresos = 120.5")),
              1);
}

TEST_F(PantallaCaja, UnMontoQueNoEsNumeroSeRehusaYCancelarNoGuardaNada) {
    CajaMain libro;
    const QString miles = "INGRESE UN MONTO CORRECTO\rLOS MONTOS SE ESCRIBEN SIN SEPARADOR DE MILES (POR EJEMPLO 1234,56)";
    // A point or space taken as a thousands separator adds a second line with an example. A plain
    // non-number gets the short message. A lone point, as in "120.50", is accepted as a decimal.
    const std::pair<const char*, QString> casos[] = {{"", "INGRESE UN MONTO CORRECTO"},
                                                     {"abc", "INGRESE UN MONTO CORRECTO"},
                                                     {"12abc", "INGRESE UN MONTO CORRECTO"},
                                                     {"1.234,5", miles},
                                                     {"1 234", miles}};
    for (const auto& caso : casos) {
        const char* monto = caso.first;
        const QString& rechazo = caso.second;
        SCOPED_TRACE(monto);
        // The callback holds monto and rechazo by reference. That is sound because the click that
        // runs it happens in the same loop round.
        dialogos.alAbrir([&](QDialog& d) {
            auto& e = dynamic_cast<CajaNew&>(d);
            activar(e);
            e.Pp->clear();
            // The empty case types nothing, so the box stays empty after clearing.
            if (*monto) teclear(e.Pp, QString::fromLatin1(monto));
            clic(botonDe(e, "Command1"));
            ASSERT_FALSE(mensajes.vacio());
            EXPECT_EQ(mensajes.ultimo().texto, rechazo);
            EXPECT_EQ(mensajes.ultimo().icono, Icono::Informacion);
            EXPECT_EQ(mensajes.ultimo().titulo, QStringLiteral("Atencion..."));
            // After a refusal the focus returns to the amount box and the dialog stays unaccepted.
            EXPECT_EQ(QApplication::focusWidget(), e.Pp);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        });
        clic(herramienta(libro, QStringLiteral("Agregar")));
    }
    // Command2 cancels even with a valid detail and amount, so the table stays empty.
    dialogos.alAbrir([](QDialog& d) {
        auto& e = dynamic_cast<CajaNew&>(d);
        e.Detalle->setText(QStringLiteral("no"));
        e.Pp->setText(QStringLiteral("5"));
        clic(botonDe(e, "Command2"));
    });
    clic(herramienta(libro, QStringLiteral("Agregar")));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM caja")), 0);
}

// ---- The dollar rate ----

TEST_F(PantallaCaja, LaCotizacionSeCreaUnaVezSeEditaDespuesYValorDolarLaSigue) {
    // Starts at 0, so the assertion after the save proves the dialog set it.
    Modulo::ValorDolar = 0;
    CMain hub;
    dialogos.alAbrir([this](QDialog& d) {
        auto& c = dynamic_cast<CMoneda&>(d);
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Cotizacion de Moneda..."));
        EXPECT_TRUE(c.Dolar->text().isEmpty());
        EXPECT_EQ(c.Fdolar->date(), hoy);
        // With no saved rate the box is empty, the date is today, and at most 15 characters can be
        // typed.
        EXPECT_EQ(c.Dolar->maxLength(), 15);
        activar(c);
        teclear(c.Dolar, QStringLiteral("3.85"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(c.Dolar->text(), QStringLiteral("3,85"));
        c.Fdolar->setDate(QDate(2026, 2, 1));
        clic(botonDe(c, "Command1"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    clic(hub.Command7);
    EXPECT_DOUBLE_EQ(Modulo::ValorDolar, 3.85);

    dialogos.alAbrir([](QDialog& d) {
        auto& c = dynamic_cast<CMoneda&>(d);
        EXPECT_EQ(c.Dolar->text(), QStringLiteral("3,85"));  // the saved rate and day, not today
        EXPECT_EQ(c.Fdolar->date(), QDate(2026, 2, 1));
        c.Dolar->setText(QStringLiteral("4,1"));
        clic(botonDe(c, "Command1"));
    });
    clic(hub.Command7);
    // The second save edits the row the first one created: one row with the new value and the date
    // saved before.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM cotizaciones")), 1);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM cotizaciones WHERE moneda = 'dolar' AND valor = 4.1 "
                                            "AND fecha = '2026-02-01'")),
              1);
    EXPECT_DOUBLE_EQ(Modulo::ValorDolar, 4.1);

    // Cancel, and a rate that is no number, leave the row and ValorDolar.
    dialogos.alAbrir([](QDialog& d) {
        auto& c = dynamic_cast<CMoneda&>(d);
        c.Dolar->setText(QStringLiteral("9"));
        clic(botonDe(c, "Command2"));
    });
    clic(hub.Command7);
    // Invalid rates get the same refusals as amounts: "1,2,3" counts as a thousands separator and
    // gets the second line.
    const std::pair<const char*, QString> casos[] = {
        {"", "INGRESE UN VALOR CORRECTO PARA EL DOLAR"},
        {"dos", "INGRESE UN VALOR CORRECTO PARA EL DOLAR"},
        {"1,2,3", "INGRESE UN VALOR CORRECTO PARA EL DOLAR\rLOS MONTOS SE ESCRIBEN SIN SEPARADOR DE MILES (POR EJEMPLO 1234,56)"}};
    for (const auto& caso : casos) {
        const char* malo = caso.first;
        const QString& rechazo = caso.second;
        dialogos.alAbrir([&](QDialog& d) {
            auto& c = dynamic_cast<CMoneda&>(d);
            activar(c);
            c.Dolar->setText(QString::fromLatin1(malo));
            clic(botonDe(c, "Command1"));
            ASSERT_FALSE(mensajes.vacio());
            EXPECT_EQ(mensajes.ultimo().texto, rechazo);
            EXPECT_EQ(QApplication::focusWidget(), c.Dolar);
            EXPECT_EQ(d.result(), QDialog::Rejected);
        });
        clic(hub.Command7);
    }
    // After the cancel and the three refusals, the stored rate, formatted with a comma, and
    // ValorDolar are both still 4,1.
    EXPECT_EQ(cotizacion::leer()->valor.general(), QStringLiteral("4,1"));
    EXPECT_DOUBLE_EQ(Modulo::ValorDolar, 4.1);
}

}  // namespace
