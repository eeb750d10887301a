// The dialogs driven with the keyboard alone: every key goes to the widget
// that has the focus, as the window system delivers it. Escape leaves a
// dialog as its cancel does; Enter in a box presses no button that writes;
// the pickers pick with the arrows and Enter; a list row reached with the
// arrows is the row the dialog acts on.

#include "AppTemporal.h"
#include "Granja.h"
#include "Teclas.h"
#include "animals/ACaPi.h"
#include "animals/ACod.h"
#include "batteries/AUbi.h"
#include "animals/Anew.h"
#include "app/CBackUp.h"
#include "app/CCab.h"
#include "batteries/BCrias.h"
#include "batteries/BMain.h"
#include "batteries/BMove.h"
#include "batteries/BOpc.h"
#include "batteries/CBat.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Controles.h"
#include "common/Modulo.h"
#include "economy/CMoneda.h"
#include "economy/CajaMain.h"
#include "economy/CajaNew.h"
#include "economy/Cotizacion.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using Modulo::Bd;
using mensajes::MensajesGuionados;
using teclas::escribir;
using teclas::tabularHasta;
using teclas::teclear;

namespace {

// The dialog as the user finds it: shown and active, the focus where it
// opens.
void mostrar(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr) << d.objectName().toStdString();
}

qint64 filas(const char* tabla) {
    return Bd().valor(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(tabla))).toLongLong();
}

// Two batteries and, in the first, a breeding female and a tronera male.
void granjaChica() {
    granja::bateria(QStringLiteral("Zeta"), 2, 3);
    granja::bateria(QStringLiteral("Alfa"), 6, 50);
    granja::Animal hembra;
    hembra.codigo = QStringLiteral("H1");
    hembra.bateria = QStringLiteral("Zeta");
    hembra.fila = 1;
    hembra.columna = 1;
    granja::animal(hembra);
    granja::Animal madre2 = hembra;
    madre2.codigo = QStringLiteral("H2");
    madre2.columna = 2;
    granja::animal(madre2);
    granja::Animal macho = hembra;
    macho.codigo = QStringLiteral("M1");
    macho.sexo = QStringLiteral("Macho");
    macho.columna = 0;
    granja::animal(macho);
}

void registroNuevo() {
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
}

}  // namespace

TEST(Teclado, EscapeCierraCadaDialogoComoSuCancelarSinEscribirNada) {
    AppTemporal app;
    granjaChica();
    Modulo::CodigoActual = QStringLiteral("H1");
    BMain mapa;
    mapa.Command5_Click();
    registroNuevo();
    Anew registro;
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogos = {
        {"Anew", [] {
             registroNuevo();
             return std::make_unique<Anew>();
         }},
        {"ACod", [&registro] { return std::make_unique<ACod>(registro); }},
        {"AUbi", [&registro] { return std::make_unique<AUbi>(registro); }},
        {"ACaPi", [] {
             return std::make_unique<ACaPi>(DatosAnimalFicha{QStringLiteral("H1"), QStringLiteral("Hembra"),
                                                             QDate(2009, 3, 1), QStringLiteral("Zeta 1 1"),
                                                             QStringLiteral("No Definido")});
         }},
        {"CBat", [] { return std::make_unique<CBat>(); }},
        {"CCab", [] { return std::make_unique<CCab>(); }},
        {"CBackUp", [] { return std::make_unique<CBackUp>(); }},
        {"BOpc", [&mapa] { return std::make_unique<BOpc>(&mapa); }},
        {"BCrias", [] {
             return std::make_unique<BCrias>(QStringLiteral("H1"), BCrias::LugarOpciones{QStringLiteral("Zeta"),
                                                                                          QStringLiteral("1"),
                                                                                          QStringLiteral("1")});
         }},
        {"BMove", [] {
             return std::make_unique<BMove>(BMove::DesdeOpciones{QStringLiteral("H1"), QStringLiteral("Hembra"),
                                                                 QStringLiteral("Zeta"), QStringLiteral("1"),
                                                                 QStringLiteral("1")});
         }},
    };
    const QString antes = Bd().valor(QStringLiteral("SELECT group_concat(codigo || bateria || fila || columna) "
                                                    "FROM animales")).toString();
    for (const auto& [nombre, crear] : dialogos) {
        SCOPED_TRACE(nombre);
        MensajesGuionados guion;
        dialogos::DialogosGuionados otros;
        auto d = crear();
        mostrar(*d);
        teclear(Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_TRUE(guion.vacio()) << guion.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(otros.abiertos().isEmpty());
    }
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT group_concat(codigo || bateria || fila || columna) FROM animales"))
                  .toString(),
              antes);
    EXPECT_EQ(filas("baterias"), 2);
    for (QLineEdit* caja : {registro.Madre(), registro.Padre()}) EXPECT_TRUE(caja->text().isEmpty());
    EXPECT_EQ(registro.Bateria()->text(), QStringLiteral("Sin Asignar"));
}

TEST(Teclado, EnElRegistroEnterNoPulsaNadaYBorrarCorrigeElCodigo) {
    AppTemporal app;
    registroNuevo();
    Anew r;
    mostrar(r);
    ASSERT_EQ(QApplication::focusWidget(), r.TxtCodigo());
    escribir(QStringLiteral("ab13"));
    teclear(Qt::Key_Backspace);
    escribir(QStringLiteral("2"));
    MensajesGuionados guion;
    dialogos::DialogosGuionados otros;
    // Enter in every box on the way: no save, no picker, no message.
    for (QLineEdit* caja : {r.Madre(), r.Padre()}) {
        tabularHasta(caja);
        escribir(caja == r.Madre() ? QStringLiteral("MAMA") : QStringLiteral("PAPA"));
        teclear(Qt::Key_Return);
    }
    EXPECT_TRUE(guion.vacio());
    EXPECT_TRUE(otros.abiertos().isEmpty());
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(filas("animales"), 0);
    // Leaving the code box turned it into capitals.
    EXPECT_EQ(r.TxtCodigo()->text(), QStringLiteral("AB12"));
}

TEST(Teclado, ElSelectorDePadresEligeConLasFlechasYEnter) {
    AppTemporal app;
    granjaChica();
    registroNuevo();
    Anew registro;
    Modulo::ElegirPadre = 0;
    ACod picker(registro);
    mostrar(picker);
    ASSERT_EQ(QApplication::focusWidget(), picker.Codigo());
    ASSERT_EQ(picker.Codigo()->currentText(), QStringLiteral("H1"));
    teclear(Qt::Key_Down);
    teclear(Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(registro.Madre()->text(), QStringLiteral("H2"));
}

TEST(Teclado, ElSelectorDeUbicacionAceptaConEnterYAvisaSiFaltaUnDato) {
    AppTemporal app;
    granjaChica();
    registroNuevo();
    Anew registro;
    registro.Bateria()->setText(QStringLiteral("Zeta"));
    {
        AUbi picker(registro);
        mostrar(picker);
        auto* bateria = picker.findChild<QComboBox*>(QStringLiteral("Bateria"));
        tabularHasta(bateria);
        teclear(Qt::Key_Down);  // the first battery after "Sin Asignar"
        ASSERT_EQ(bateria->currentText(), QStringLiteral("Alfa"));
        MensajesGuionados guion;
        teclear(Qt::Key_Return);
        EXPECT_EQ(guion.textos(), QStringList{QStringLiteral("COMPLETE LOS DATOS")});
        EXPECT_TRUE(picker.isVisible());
        EXPECT_EQ(registro.Bateria()->text(), QStringLiteral("Zeta"));
    }
    AUbi picker(registro);
    mostrar(picker);
    teclear(Qt::Key_Return);  // right after opening: no place
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(registro.Bateria()->text(), QStringLiteral("Sin Asignar"));
}

TEST(Teclado, EnLasBateriasLaFilaElegidaConLasFlechasLlenaLasCajasYEsLaQueSeModifica) {
    AppTemporal app;
    granjaChica();
    CBat d;
    mostrar(d);
    auto* lista = d.findChild<ListaIconos*>(QStringLiteral("ListaB"));
    auto* nombre = d.findChild<QLineEdit*>(QStringLiteral("BNombre"));
    auto* filasCaja = d.findChild<QLineEdit*>(QStringLiteral("BFilas"));
    tabularHasta(lista);
    teclear(Qt::Key_Down);
    EXPECT_EQ(nombre->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(filasCaja->text(), QStringLiteral("6"));
    teclear(Qt::Key_Up);
    EXPECT_EQ(nombre->text(), QStringLiteral("Zeta"));
    teclear(Qt::Key_Down);

    // The rows box, reached with the keys, then "Modificar".
    tabularHasta(filasCaja);
    teclear(Qt::Key_End);
    teclear(Qt::Key_Backspace);
    escribir(QStringLiteral("5"));
    MensajesGuionados guion({mensajes::Respuesta::Si});
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command4")), Qt::LeftButton);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("¿ESTA SEGURO DE MODIFICAR LA SIGUIENTE BATERIA?\r\r"
                                                              "NOMBRE: Alfa\rFILAS: 6")));
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT filas FROM baterias WHERE nombre = 'Alfa'")).toInt(), 5);
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT filas FROM baterias WHERE nombre = 'Zeta'")).toInt(), 2);
}

TEST(Teclado, TabSaleDeLasObservacionesEnLugarDeEscribirUnaTabulacion) {
    AppTemporal app;
    granjaChica();
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogos = {
        {"Anew", [] {
             registroNuevo();
             return std::make_unique<Anew>();
         }},
        {"ACaPi", [] {
             return std::make_unique<ACaPi>(DatosAnimalFicha{QStringLiteral("H1"), QStringLiteral("Hembra"),
                                                             QDate(2009, 3, 1), QStringLiteral("Zeta 1 1"),
                                                             QStringLiteral("No Definido")});
         }},
    };
    for (const auto& [nombre, crear] : dialogos) {
        SCOPED_TRACE(nombre);
        auto d = crear();
        mostrar(*d);
        auto* observaciones = d->findChild<QPlainTextEdit*>(QStringLiteral("Observaciones"));
        ASSERT_NE(observaciones, nullptr);
        tabularHasta(observaciones);
        escribir(QStringLiteral("Buen pelaje"));
        teclear(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), observaciones);
        EXPECT_EQ(observaciones->toPlainText(), QStringLiteral("Buen pelaje"));
    }
}

// ---- A date typed into the date boxes of the dialogs ----

namespace {

// A dialog open with its date box, over the screen it belongs to.
struct ConFecha {
    std::unique_ptr<QWidget> dueno;
    std::unique_ptr<QDialog> dialogo;
};

struct CajaDeFecha {
    const char* nombre;
    std::function<ConFecha()> abrir;
    const char* caja;      // object name of the date box
    QDate abre;            // the date it opens with
    const char* consulta;  // reads the date the save stored
};

std::vector<CajaDeFecha> cajasDeFecha() {
    return {
        {"Cotizacion",
         [] {
             cotizacion::guardar({*valores::Decimal::leer("1050"), QDate(2026, 10, 5)});
             return ConFecha{nullptr, std::make_unique<CMoneda>()};
         },
         "Fdolar", QDate(2026, 10, 5), "SELECT fecha FROM cotizaciones"},
        {"MovimientoDeCaja",
         [] {
             auto libro = std::make_unique<CajaMain>();
             auto entrada = std::make_unique<CajaNew>(*libro);
             return ConFecha{std::move(libro), std::move(entrada)};
         },
         "Fecha", QDate::currentDate(), "SELECT fecha FROM caja"},
        {"NacimientoDelRegistro",
         [] {
             granja::animal({.codigo = "H1", .fnac = "2026-10-05"});
             Modulo::ModoAnew = 0;
             Modulo::AnewDesdeBopc = Modulo::AnewDesdeCrias = 0;
             Modulo::CodigoActual = QStringLiteral("H1");
             return ConFecha{nullptr, std::make_unique<Anew>()};
         },
         "DtFecha", QDate(2026, 10, 5), "SELECT fnac FROM animales WHERE codigo = 'H1'"},
    };
}

// Where the click that interrupts a half-typed date lands on the box.
enum class Clic { EnElTexto, EnElMarco, EnLaFlecha };

void clicEn(SelectorFecha* fecha, Clic donde) {
    switch (donde) {
    case Clic::EnElTexto: {
        const QPoint centro = fecha->rect().center();
        QWidget* texto = fecha->childAt(centro);
        ASSERT_NE(texto, nullptr);
        QTest::mouseClick(texto, Qt::LeftButton, {}, texto->mapFrom(fecha, centro));
        break;
    }
    case Clic::EnElMarco:
        QTest::mouseClick(fecha, Qt::LeftButton, {}, QPoint(1, 1));
        break;
    case Clic::EnLaFlecha:
        // The calendar opens; Escape closes it and the user goes on typing.
        QTest::mouseClick(fecha, Qt::LeftButton, {}, QPoint(fecha->width() - 4, fecha->height() / 2));
        QCoreApplication::processEvents();
        teclear(Qt::Key_Escape);
        break;
    }
    ASSERT_EQ(QApplication::focusWidget(), fecha);
}

class FechaDeDialogo : public ::testing::TestWithParam<std::tuple<CajaDeFecha, Clic>> {
protected:
    // Opens the dialog of the case, shown and active, and finds its date box.
    void SetUp() override {
        abierto = std::get<0>(GetParam()).abrir();
        mostrar(*abierto.dialogo);
        fecha = abierto.dialogo->findChild<SelectorFecha*>(QString::fromLatin1(std::get<0>(GetParam()).caja));
        ASSERT_NE(fecha, nullptr);
        ASSERT_EQ(fecha->date(), std::get<0>(GetParam()).abre);
    }
    void aceptar() { QTest::mouseClick(abierto.dialogo->findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton); }

    AppTemporal app;
    MensajesGuionados mensajes;
    ConFecha abierto;
    SelectorFecha* fecha = nullptr;
};

// A half-typed date is dropped by a click into the box, wherever it lands:
// the date typed after it is the one stored.
TEST_P(FechaDeDialogo, UnClicDejaLaFechaAMedioEscribirYLaSiguienteEsLaQueSeGuarda) {
    const auto& [c, donde] = GetParam();
    clicEn(fecha, Clic::EnElTexto);
    escribir(QStringLiteral("1/2/20"));
    clicEn(fecha, donde);
    escribir(QStringLiteral("3/4/2025"));
    EXPECT_EQ(fecha->text(), QStringLiteral("03/04/2025"));
    aceptar();
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(granja::filas(QString::fromLatin1(c.consulta)), QStringList{QStringLiteral("2025-04-03")});
}

// A refused date leaves the box showing the date it holds, and that date
// is stored.
TEST_P(FechaDeDialogo, UnaFechaRehusadaDejaVerLaFechaQueQueda) {
    const auto& [c, donde] = GetParam();
    clicEn(fecha, donde);
    escribir(QStringLiteral("29/02/2026"));
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("LA FECHA 29/02/2026 NO EXISTE")});
    EXPECT_EQ(fecha->text(), c.abre.toString(QStringLiteral("dd/MM/yyyy")));
    aceptar();
    EXPECT_EQ(granja::filas(QString::fromLatin1(c.consulta)),
              QStringList{c.abre.toString(QStringLiteral("yyyy-MM-dd"))});
}

std::string nombreDeFecha(const ::testing::TestParamInfo<FechaDeDialogo::ParamType>& i) {
    static const char* const donde[] = {"ClicEnElTexto", "ClicEnElMarco", "ClicEnLaFlecha"};
    return std::string(std::get<0>(i.param).nombre) + "_" + donde[static_cast<int>(std::get<1>(i.param))];
}

INSTANTIATE_TEST_SUITE_P(Fechas, FechaDeDialogo,
                         ::testing::Combine(::testing::ValuesIn(cajasDeFecha()),
                                            ::testing::Values(Clic::EnElTexto, Clic::EnElMarco, Clic::EnLaFlecha)),
                         nombreDeFecha);

}  // namespace
