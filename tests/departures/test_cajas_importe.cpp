// The amount boxes as a user meets them: a box that opens holding "0" is
// replaced by what is typed, whether it was reached with a click (wherever
// it lands, however the hand moves) or with Tab; a figure the user typed is
// theirs, and a click back into it goes on with it; the dollar figure the program writes beside the
// pesos is shown and stored whole, however long. Every box that opens
// holding a figure (an amount, a rate, an interval, a count) is replaced by
// what is typed after the first click into it, whether the box had the
// focus before that click or not.

#include "AppTemporal.h"
#include "Granja.h"
#include "Teclas.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EntradasSalida.h"
#include "departures/RegistrosSalida.h"
#include "activities/CActMAin.h"
#include "activities/CActNew.h"
#include "economy/CMoneda.h"
#include "economy/Cotizacion.h"
#include "economy/CrMain.h"
#include "economy/CrNew.h"
#include "common/ListaIconos.h"
#include "economy/CajaMain.h"
#include "economy/CajaNew.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

void mostrarActivo(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void clic(QWidget* w, QPoint donde = {}) { QTest::mouseClick(w, Qt::LeftButton, {}, donde); }

// How the user reaches the box.
enum class Llegada { ClicALaIzquierda, ClicALaDerecha, ClicQueSeCorre, Tab };

void llegar(QLineEdit* caja, Llegada como) {
    switch (como) {
    case Llegada::ClicALaIzquierda:
        clic(caja, QPoint(4, caja->height() / 2));  // before the "0" of a right-aligned box
        break;
    case Llegada::ClicALaDerecha:
        clic(caja, QPoint(caja->width() - 4, caja->height() / 2));
        break;
    case Llegada::ClicQueSeCorre: {
        // The hand moves a little between press and release.
        const QPoint donde(caja->width() - 12, caja->height() / 2);
        QTest::mousePress(caja, Qt::LeftButton, {}, donde);
        QMouseEvent mover(QEvent::MouseMove, QPointF(donde + QPoint(6, 1)), caja->mapToGlobal(QPointF(donde + QPoint(6, 1))),
                          Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(caja, &mover);
        QTest::mouseRelease(caja, Qt::LeftButton, {}, donde + QPoint(6, 1));
        break;
    }
    case Llegada::Tab:
        teclas::tabularHasta(caja);
        break;
    }
    ASSERT_EQ(QApplication::focusWidget(), caja);
}

struct Caso {
    const char* nombre;
    Llegada como;
    const char* tecleado;
    const char* sigue;     // typed after a detail is written and a click back at the figure's end; or empty
    const char* guardado;  // the cash row's income
};

class MontoDeCaja : public ::testing::TestWithParam<Caso> {
protected:
    AppTemporal app;
    dialogos::DialogosGuionados dialogos;
    mensajes::MensajesGuionados mensajes;
};

TEST_P(MontoDeCaja, LoTecleadoReemplazaAlCeroConQueAbre) {
    const Caso& c = GetParam();
    Modulo::ValorDolar = 2;
    CajaMain libro;
    dialogos.alAbrir([&c](QDialog& d) {
        auto& e = dynamic_cast<CajaNew&>(d);
        mostrarActivo(e);
        clic(e.Option1);
        ASSERT_EQ(e.Pp->text(), "0");
        llegar(e.Pp, c.como);
        teclas::escribir(QString::fromLatin1(c.tecleado));
        if (*c.sigue) {
            clic(e.Detalle, e.Detalle->rect().center());
            teclas::escribir("forraje");
            llegar(e.Pp, Llegada::ClicALaDerecha);
            teclas::escribir(QString::fromLatin1(c.sigue));
        }
        clic(e.findChild<QWidget*>("Command1"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    auto* barra = libro.findChild<QToolBar*>("Toolbar1");
    clic(barra->findChild<QToolButton*>("Agregar"));
    EXPECT_TRUE(mensajes.vacio());
    EXPECT_EQ(granja::filas("SELECT ingresos FROM caja"), QStringList{QString::fromLatin1(c.guardado)});
}

INSTANTIATE_TEST_SUITE_P(Importes, MontoDeCaja,
                         ::testing::Values(Caso{"ClicAntesDelCero", Llegada::ClicALaIzquierda, "250", "", "250"},
                                           Caso{"ClicDespuesDelCero", Llegada::ClicALaDerecha, "45000", "", "45000"},
                                           Caso{"ClicQueSeCorre", Llegada::ClicQueSeCorre, "310", "", "310"},
                                           Caso{"Tab", Llegada::Tab, "120,5", "", "120.5"},
                                           // The figure typed is the user's: a click back goes on with it.
                                           Caso{"ClicDeVuelta", Llegada::ClicALaDerecha, "1234", ",56", "1234.56"},
                                           Caso{"ClicDeVueltaTrasUnPunto", Llegada::Tab, "12.5", "7", "12.57"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(CajaImporte, UnSegundoClicDejaElCursorDondeCaeYElTecleoTieneLimite) {
    QWidget ventana;
    auto* otra = new QLineEdit(&ventana);
    auto* caja = new CajaImporte(&ventana);
    caja->limitarTecleo(5);
    caja->move(0, 40);
    caja->setText("1234");
    mostrarActivo(ventana);
    otra->setFocus();
    clic(caja, QPoint(4, caja->height() / 2));
    EXPECT_EQ(caja->selectedText(), "1234");
    // Once in the box, a click places the cursor, as in any box.
    clic(caja, QPoint(caja->width() - 4, caja->height() / 2));
    EXPECT_FALSE(caja->hasSelectedText());
    teclas::escribir("5678");
    EXPECT_EQ(caja->text(), "12345");
    // Back from another window to what was being typed, a click places the
    // cursor too.
    QWidget otraVentana;
    mostrarActivo(otraVentana);
    mostrarActivo(ventana);
    ASSERT_EQ(QApplication::focusWidget(), caja);
    clic(caja, QPoint(caja->width() - 4, caja->height() / 2));
    EXPECT_FALSE(caja->hasSelectedText());
    // What the program writes is not cut.
    caja->setText("1999999999999998,00");
    EXPECT_EQ(caja->text(), "1999999999999998,00");
}

// A hand that moves a little between the press and the release of the first
// click still selects the whole figure: the press and what follows it only
// select, in a box clicked before as in a new one.
TEST(CajaImporte, UnPrimerClicQueSeCorreUnPocoEligeTodaLaCifra) {
    QWidget ventana;
    auto* otra = new QLineEdit(&ventana);
    auto* caja = new CajaImporte(&ventana);
    caja->move(0, 40);
    caja->setText("1234");
    mostrarActivo(ventana);
    // Between the "1" and the "2", and a few pixels on, past the "2".
    const int y = caja->height() / 2;
    int x = 0;
    while (x < caja->width() && caja->cursorPositionAt(QPoint(x, y)) < 1) ++x;
    int hasta = x;
    while (hasta < caja->width() && caja->cursorPositionAt(QPoint(hasta, y)) < 2) ++hasta;
    ASSERT_LT(hasta, caja->width());
    for (const char* vez : {"primera vez", "tras haber puesto el cursor en ella"}) {
        SCOPED_TRACE(vez);
        otra->setFocus();
        QTest::mousePress(caja, Qt::LeftButton, {}, QPoint(x, y));
        QMouseEvent mover(QEvent::MouseMove, QPointF(hasta, y), caja->mapToGlobal(QPointF(hasta, y)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &mover);
        QTest::mouseRelease(caja, Qt::LeftButton, {}, QPoint(hasta, y));
        ASSERT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(caja->selectedText(), "1234");
        // A second click places the cursor, as in any box.
        clic(caja, QPoint(x, y));
        EXPECT_FALSE(caja->hasSelectedText());
    }
    otra->setFocus();
    clic(caja, QPoint(x, y));
    teclas::escribir("50");
    EXPECT_EQ(caja->text(), "50");
}

// ---- Every box that opens holding a figure ----

// How the focus stands when the user clicks the box.
enum class AntesDelClic {
    EnOtroControl,    // the click gives the box the focus
    EnLaCaja,         // the box had it: its window opened so, or the program put it there
    LlegoConTab,      // the user came with Tab, then clicks
};

// A dialog open with a box that holds a figure, and what the save stores.
struct Abierto {
    std::unique_ptr<QWidget> dueno;  // the screen the dialog belongs to
    std::unique_ptr<QDialog> dialogo;
};

struct CajaConCifra {
    const char* nombre;
    std::function<Abierto()> abrir;
    const char* caja;
    const char* abre;  // the figure the box opens with
    const char* tecleado;
    std::function<void(QDialog&)> completar;  // the rest of the entry, not under test
    const char* consulta;                     // reads what the save stored
    const char* guardado;
};

std::vector<CajaConCifra> cajasConCifra() {
    return {
        {"ValorDolar",
         [] {
             cotizacion::guardar({*valores::Decimal::leer("1050"), QDate(2026, 1, 5)});
             return Abierto{nullptr, std::make_unique<CMoneda>()};
         },
         "Dolar", "1050", "1100,5", [](QDialog&) {}, "SELECT valor FROM cotizaciones", "1100.5"},
        {"IntervaloDeActividad",
         [] {
             Modulo::ModoCActNew = -1;
             auto catalogo = std::make_unique<CActMAin>();
             auto entrada = std::make_unique<CActNew>(*catalogo);
             return Abierto{std::move(catalogo), std::move(entrada)};
         },
         "Intervalo", "0", "15",
         [](QDialog& d) {
             d.findChild<QLineEdit*>("Nombre")->setText("cepillar");
             d.findChild<QTextEdit*>("Detalles")->setPlainText("con cepillo");
         },
         "SELECT intervalo FROM CatActividades WHERE actividad = 'cepillar'", "15"},
        {"MontoDeCaja",
         [] {
             auto libro = std::make_unique<CajaMain>();
             auto entrada = std::make_unique<CajaNew>(*libro);
             return Abierto{std::move(libro), std::move(entrada)};
         },
         "Pp", "0", "10", [](QDialog& d) { d.findChild<QRadioButton*>("Option1")->setChecked(true); },
         "SELECT ingresos FROM caja", "10"},
        {"CantidadDeInsumo",
         [] {
             granja::insumo({.detalles = "Heno", .prove = granja::proveedor({.nombre = "Zeta"}), .cantidad = "2"});
             Modulo::ModoCrNew = 0;
             auto stock = std::make_unique<CrMain>();
             stock->lista()->seleccionarFila(0);
             auto entrada = std::make_unique<CrNew>(*stock);
             return Abierto{std::move(stock), std::move(entrada)};
         },
         "Cant", "2", "7", [](QDialog&) {}, "SELECT cantidad FROM criadero", "7"},
    };
}

class CifraQueAbre : public ::testing::TestWithParam<std::tuple<CajaConCifra, AntesDelClic>> {
protected:
    AppTemporal app;
    mensajes::MensajesGuionados mensajes;
};

TEST_P(CifraQueAbre, ElPrimerClicLaEligeYLoTecleadoLaReemplaza) {
    const auto& [c, antes] = GetParam();
    Abierto a = c.abrir();
    QDialog& d = *a.dialogo;
    mostrarActivo(d);
    auto* caja = d.findChild<QLineEdit*>(QString::fromLatin1(c.caja));
    ASSERT_NE(caja, nullptr);
    ASSERT_EQ(caja->text(), QString::fromLatin1(c.abre));
    c.completar(d);
    switch (antes) {
    case AntesDelClic::EnOtroControl:
        if (QApplication::focusWidget() == caja) teclas::teclear(Qt::Key_Tab);
        break;
    case AntesDelClic::EnLaCaja:
        caja->setFocus();
        break;
    case AntesDelClic::LlegoConTab:
        if (QApplication::focusWidget() == caja) teclas::teclear(Qt::Key_Tab);
        teclas::tabularHasta(caja);
        break;
    }
    ASSERT_EQ(QApplication::focusWidget() == caja, antes != AntesDelClic::EnOtroControl);
    clic(caja, caja->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), caja);
    teclas::escribir(QString::fromLatin1(c.tecleado));
    clic(d.findChild<QWidget*>("Command1"));
    EXPECT_TRUE(mensajes.vacio()) << (mensajes.vacio() ? "" : mensajes.ultimo().texto.toStdString());
    EXPECT_EQ(granja::filas(QString::fromLatin1(c.consulta)), QStringList{QString::fromLatin1(c.guardado)});
}

std::string nombreDelCaso(const ::testing::TestParamInfo<CifraQueAbre::ParamType>& i) {
    static const char* const antes[] = {"ClicSinFoco", "ClicConFoco", "TabYClic"};
    return std::string(std::get<0>(i.param).nombre) + "_" + antes[static_cast<int>(std::get<1>(i.param))];
}

// The box reached with Tab (its figure selected), a figure typed, then a
// click inside it, after the figure: the figure is the user's now, the
// click places the cursor, and what is typed next goes on with it instead
// of replacing it.
class CifraTecleada : public ::testing::TestWithParam<CajaConCifra> {
protected:
    AppTemporal app;
    mensajes::MensajesGuionados mensajes;
};

TEST_P(CifraTecleada, TrasTabYUnaCifraUnClicNoVuelveAElegirla) {
    const CajaConCifra& c = GetParam();
    Abierto a = c.abrir();
    QDialog& d = *a.dialogo;
    mostrarActivo(d);
    auto* caja = d.findChild<QLineEdit*>(QString::fromLatin1(c.caja));
    ASSERT_NE(caja, nullptr);
    c.completar(d);
    if (QApplication::focusWidget() == caja) teclas::teclear(Qt::Key_Tab);
    teclas::tabularHasta(caja);
    const QString tecleado = QString::fromLatin1(c.tecleado);
    teclas::escribir(tecleado);
    clic(caja, QPoint(caja->width() - 4, caja->height() / 2));
    EXPECT_FALSE(caja->hasSelectedText());
    // A figure more, taken back: what was typed is still there.
    teclas::escribir(QStringLiteral("9"));
    teclas::teclear(Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), tecleado);
    clic(d.findChild<QWidget*>("Command1"));
    EXPECT_TRUE(mensajes.vacio()) << (mensajes.vacio() ? "" : mensajes.ultimo().texto.toStdString());
    EXPECT_EQ(granja::filas(QString::fromLatin1(c.consulta)), QStringList{QString::fromLatin1(c.guardado)});
}

INSTANTIATE_TEST_SUITE_P(Cajas, CifraTecleada, ::testing::ValuesIn(cajasConCifra()),
                         [](const auto& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(Cajas, CifraQueAbre,
                         ::testing::Combine(::testing::ValuesIn(cajasConCifra()),
                                            ::testing::Values(AntesDelClic::EnOtroControl, AntesDelClic::EnLaCaja,
                                                              AntesDelClic::LlegoConTab)),
                         nombreDelCaso);

// A box the program gives the focus to after refusing its figure holds the
// figure selected: what the user types next replaces it. The refusal of a
// figure written with a thousands separator says how amounts are written.
TEST(MontoRehusado, LoTecleadoTrasElRechazoReemplazaLaCifra) {
    AppTemporal app;
    mensajes::MensajesGuionados mensajes;
    CajaMain libro;
    CajaNew entrada(libro);
    mostrarActivo(entrada);
    clic(entrada.Option1);
    clic(entrada.Pp, entrada.Pp->rect().center());
    teclas::escribir("1.234,56");
    clic(entrada.findChild<QWidget*>("Command1"));
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_EQ(mensajes.ultimo().texto, "INGRESE UN MONTO CORRECTO\r"
                                       "LOS MONTOS SE ESCRIBEN SIN SEPARADOR DE MILES (POR EJEMPLO 1234,56)");
    ASSERT_EQ(QApplication::focusWidget(), entrada.Pp);
    teclas::escribir("1234,56");
    clic(entrada.findChild<QWidget*>("Command1"));
    EXPECT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_EQ(granja::filas("SELECT ingresos FROM caja"), QStringList{"1234.56"});
}

class Venta : public ::testing::Test {
protected:
    AppTemporal app;
    dialogos::DialogosGuionados dialogos;
    mensajes::MensajesGuionados mensajes;
};

TEST_F(Venta, LaCifraEnDolaresDeUnPrecioLargoSeMuestraYGuardaEntera) {
    Modulo::ValorDolar = 0.5;
    granja::animal({.codigo = "H1"});
    VentasMain registro;
    mostrarActivo(registro);
    dialogos.alAbrir([](QDialog& d) {
        auto& e = dynamic_cast<VentasNew&>(d);
        mostrarActivo(e);
        clic(e.cabecera()->TxtCodigo());
        teclas::escribir("H1");
        clic(e.cabecera()->Command4());
        llegar(e.Pp2, Llegada::ClicALaIzquierda);
        teclas::escribir("9999999999999999");  // one figure more than a price takes
        EXPECT_EQ(e.Pp2->text(), "999999999999999");
        EXPECT_EQ(e.Pd2->text(), "1999999999999998,00");
        clic(e.botonAceptar());
    });
    QTest::mouseClick(registro.toolbar()->widgetForAction(registro.boton(2)), Qt::LeftButton);
    EXPECT_TRUE(mensajes.vacio());
    EXPECT_EQ(granja::filas("SELECT pp, pd FROM ventas"), QStringList{"999999999999999|1999999999999998,00"});
}

}  // namespace
