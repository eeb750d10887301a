// A check box (or a two-state button) does its work however it is ticked:
// a screen reader or voice control ticks it through its accessible toggle,
// which sends no click. Each box is ticked that way on its screen and what
// it does is read on the screen.

#include "AppTemporal.h"
#include "Granja.h"
#include "activities/AcMain.h"
#include "animals/AActi.h"
#include "animals/Anew.h"
#include "breeding/BFechas.h"
#include "breeding/Bmachos.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/RegistrosSalida.h"
#include "economy/CajaMain.h"
#include "queries/COGral.h"
#include "queries/COMain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The start date each case writes into usuario.finicio; the Check1 cases expect their Dt1 picker
// to show it once the box is ticked.
const QDate kInicio(2020, 2, 3);

// The screens the boxes stand on, and whatever must stay open under them.
struct Abierta {
    // Owns every widget the case creates, destroyed when the Abierta goes out of scope; front() is
    // the one handed to sola.
    std::vector<std::unique_ptr<QWidget>> debajo;
    // The screen that holds the box: either front() itself or a screen built over it, which debajo
    // does not own.
    QWidget* pantalla = nullptr;
};

// One test parameter; nombre also names the instantiated test.
struct Casilla {
    const char* nombre;
    std::function<Abierta()> abrir;
    const char* casilla;  // object name of the box
    std::function<void(QWidget&)> hecho;  // checks what ticking it did
};

// Records a non-fatal failure when the child is missing and still returns null, so a caller that
// must go on checks the pointer itself, as the test body does for the box.
template <typename W>
W* hijo(QWidget& w, const char* nombre) {
    auto* h = w.findChild<W*>(QString::fromLatin1(nombre));
    EXPECT_NE(h, nullptr) << nombre;
    return h;
}

// Hands w to debajo and makes it the screen as well.
Abierta sola(QWidget* w) {
    Abierta a;
    a.debajo.emplace_back(w);
    a.pantalla = w;
    return a;
}

// Shared by the four Check1 cases: after the tick, Dt1 must read the stored start date.
void inicioDeActividades(QWidget& w) { EXPECT_EQ(hijo<SelectorFecha>(w, "Dt1")->date(), kInicio); }

// The dates of a tronera's female, over the tronera's screen.
Abierta fechasDeTronera() {
    // Module-wide state is set before the screens are built; nothing here resets it for later
    // cases.
    Modulo::FilaTronera = 1;
    auto* tronera = new Bmachos;
    Abierta a = sola(tronera);
    // Built over the tronera and left out of debajo; the test body deletes it if it has no parent.
    a.pantalla = new BFechas(*tronera);
    return a;
}

// The tasks of the animal H1, over its record.
Abierta actividadesDeH1() {
    // Mode 0, unlike the -1 used for the mother's location case.
    Modulo::ModoAnew = 0;
    Modulo::AnewDesdeBopc = Modulo::AnewDesdeCrias = 0;
    Modulo::CodigoActual = "H1";
    auto* registro = new Anew;
    Abierta a = sola(registro);
    a.pantalla = new AActi(*registro);
    return a;
}

std::vector<Casilla> casillas() {
    return {
        {"UbicacionDeLaMadre",
         [] {
             // H1 is typed as the mother before the tick, so ticking Check3 must fill H1's place:
             // B1, row 2, column 3, the place the test body gives H1.
             Modulo::ModoAnew = -1;
             Modulo::AnewDesdeBopc = Modulo::AnewDesdeCrias = 0;
             auto* registro = new Anew;
             hijo<QLineEdit>(*registro, "Madre")->setText("H1");
             return sola(registro);
         },
         "Check3",
         [](QWidget& w) {
             EXPECT_EQ(hijo<QLineEdit>(w, "Bateria")->text(), "B1");
             EXPECT_EQ(hijo<QLineEdit>(w, "Fila")->text(), "2");
             EXPECT_EQ(hijo<QLineEdit>(w, "Columna")->text(), "3");
         }},
        {"AperturaDeTronera", fechasDeTronera, "Check1",
         [](QWidget& w) { EXPECT_TRUE(hijo<QWidget>(w, "Apertura")->isEnabled()); }},
        {"CierreDeTronera", fechasDeTronera, "Check2",
         [](QWidget& w) { EXPECT_TRUE(hijo<QWidget>(w, "Cierre")->isEnabled()); }},
        {"InicioDeLaAgenda", [] { return sola(new AcMain); }, "Check1", inicioDeActividades},
        {"InicioDeLaCaja", [] { return sola(new CajaMain); }, "Check1", inicioDeActividades},
        {"InicioDeLasVentas", [] { return sola(new VentasMain); }, "Check1", inicioDeActividades},
        {"InicioDeLaConsulta",
         [] {
             auto* consultas = new COMain;
             Abierta a = sola(consultas);
             a.pantalla = new COGral(*consultas);
             return a;
         },
         "Check1", inicioDeActividades},
        {"ActividadesRealizadasDelAnimal",
         [] { return actividadesDeH1(); }, "Option2",
         [](QWidget& w) {
             EXPECT_TRUE(hijo<QWidget>(w, "Frame4")->isVisible());
             EXPECT_FALSE(hijo<QWidget>(w, "Frame3")->isVisible());
         }},
        {"ActividadesARealizarDelAnimal",
         [] {
             // Option2 is checked directly, so Option1 starts unchecked as the test body requires
             // before the toggle.
             Abierta a = actividadesDeH1();
             // The user looked at the done ones first.
             hijo<QAbstractButton>(*a.pantalla, "Option2")->setChecked(true);
             return a;
         },
         "Option1",
         [](QWidget& w) {
             EXPECT_TRUE(hijo<QWidget>(w, "Frame3")->isVisible());
             EXPECT_FALSE(hijo<QWidget>(w, "Frame4")->isVisible());
         }},
    };
}

// Each parameter gets its own app and scripted message boxes, built before the case and destroyed
// after it.
class CasillaAccesible : public ::testing::TestWithParam<Casilla> {
protected:
    AppTemporal app;
    mensajes::MensajesGuionados mensajes;
};

TEST_P(CasillaAccesible, MarcadaPorSuAccionAccesibleHaceSuTrabajo) {
    const Casilla& c = GetParam();
    // Battery B1 has 3 rows and 4 columns, so row 2, column 3 is a valid place for H1.
    granja::bateria("B1", 3, 4);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 3});
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = ?"), {kInicio});
    Abierta a = c.abrir();
    QWidget& w = *a.pantalla;
    w.show();
    QApplication::setActiveWindow(&w);
    auto* casilla = hijo<QAbstractButton>(w, c.casilla);
    ASSERT_TRUE(casilla && casilla->isEnabled());
    ASSERT_FALSE(casilla->isChecked());
    // The box is reached only through its accessibility interface, the way assistive tools reach
    // it.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(casilla);
    ASSERT_TRUE(i && i->actionInterface());
    ASSERT_TRUE(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Lets queued effects of the toggle run before the box and the screen are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(casilla->isChecked());
    c.hecho(w);
    // A screen built over front() without a parent would otherwise leak; one with a parent, or
    // front() itself, is freed by its owner.
    if (!a.pantalla->parent() && a.pantalla != a.debajo.front().get()) delete a.pantalla;
}

// The test name is the case's nombre, which must stay a valid test name: letters and digits only.
INSTANTIATE_TEST_SUITE_P(Casillas, CasillaAccesible, ::testing::ValuesIn(casillas()),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
