// The amount boxes as a user meets them: a box that opens holding "0" is
// replaced by what is typed, whether it was reached with a click (wherever
// it lands) or with Tab; the dollar figure the program writes beside the
// pesos is shown and stored whole, however long.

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
#include "economy/CajaMain.h"
#include "economy/CajaNew.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

void mostrarActivo(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void clic(QWidget* w, QPoint donde = {}) { QTest::mouseClick(w, Qt::LeftButton, {}, donde); }

// How the user reaches the box.
enum class Llegada { ClicALaIzquierda, ClicALaDerecha, Tab };

void llegar(QLineEdit* caja, Llegada como) {
    switch (como) {
    case Llegada::ClicALaIzquierda:
        clic(caja, QPoint(4, caja->height() / 2));  // before the "0" of a right-aligned box
        break;
    case Llegada::ClicALaDerecha:
        clic(caja, QPoint(caja->width() - 4, caja->height() / 2));
        break;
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
        clic(e.findChild<QWidget*>("Command1"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    auto* barra = libro.findChild<QToolBar*>("Toolbar1");
    clic(barra->findChild<QToolButton*>("Agregar"));
    EXPECT_TRUE(mensajes.vacio());
    EXPECT_EQ(granja::filas("SELECT ingresos FROM caja"), QStringList{QString::fromLatin1(c.guardado)});
}

INSTANTIATE_TEST_SUITE_P(Importes, MontoDeCaja,
                         ::testing::Values(Caso{"ClicAntesDelCero", Llegada::ClicALaIzquierda, "250", "250"},
                                           Caso{"ClicDespuesDelCero", Llegada::ClicALaDerecha, "45000", "45000"},
                                           Caso{"Tab", Llegada::Tab, "120,5", "120.5"}),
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
    // What the program writes is not cut.
    caja->setText("1999999999999998,00");
    EXPECT_EQ(caja->text(), "1999999999999998,00");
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
