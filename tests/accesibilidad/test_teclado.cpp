// The dialogs driven with the keyboard alone: every key goes to the widget
// that has the focus, as the window system delivers it. Escape leaves a
// dialog as its cancel does; Enter in a box presses no button that writes;
// the pickers pick with the arrows and Enter; a list row reached with the
// arrows is the row the dialog acts on.

#include "AppTemporal.h"
#include "Granja.h"
#include "Pegados.h"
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
#include "breeding/BFechas.h"
#include "breeding/Bmachos.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EntradasSalida.h"
#include "departures/RegistrosSalida.h"
#include "departures/EnferNew.h"
#include "departures/EnferTipos.h"
#include "departures/MuerteTipos.h"
#include "activities/AcMain.h"
#include "activities/AcObser.h"
#include "animals/AActi.h"
#include "batteries/BActi.h"
#include "breeding/AUbiTronera.h"
#include "economy/PMain.h"
#include "queries/COGral.h"
#include "queries/COMain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTextEdit>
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
void mostrar(QWidget& d) {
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
    // From a click into the date box: what the user types, "<Tab>" and
    // "<MayusTab>" being those keys; then the save.
    std::vector<const char*> recorrido = {};
    const char* guardado = "";  // reads what the walk stored
    const char* esperado = "";  // and what it reads
    const char* antes = "";     // the control Shift+Tab from the date box goes to
    const char* despues = "";   // and Tab
    const char* otro = "";      // another control a click leaves the date box for
    const char* aceptar = "Command1";
    const char* aplicar = nullptr;  // the button of the screen beneath that writes what the dialog gave it
    const char* lista = nullptr;    // a drop-down of the dialog
    const char* pesos = nullptr;    // the peso box beside the read-only dollar box
    const char* dolares = nullptr;
    const char* texto = nullptr;  // a box of one line, and what reads it stored
    const char* textoGuardado = nullptr;
    const char* notas = nullptr;  // a box of remarks, and what reads it stored
    const char* notasGuardadas = nullptr;
};

// A departure of H1 (a sale, a pelt, a death), looked up and allowed, over its register.
template <typename Registro, typename Entrada>
ConFecha salidaDeH1(int& modo) {
    granja::animal({.codigo = "H1"});
    auto registro = std::make_unique<Registro>();
    modo = -1;
    auto entrada = std::make_unique<Entrada>(*registro->lista());
    entrada->cabecera()->TxtCodigo()->setText(QStringLiteral("H1"));
    entrada->Command4_Click();
    return ConFecha{std::move(registro), std::move(entrada)};
}

ConFecha ventaDeH1() { return salidaDeH1<VentasMain, VentasNew>(Modulo::ModoVentasNew); }
ConFecha pielDeH1() { return salidaDeH1<PielMain, PielNew>(Modulo::ModoPielNew); }
ConFecha muerteDeH1() { return salidaDeH1<MuerteMain, MuerteNew>(Modulo::ModoMuerteNew); }

// The health entry of H1, looked up, over its list.
ConFecha enfermedadDeH1() {
    granja::animal({.codigo = "H1"});
    auto lista = std::make_unique<ListaIconos>();
    Modulo::ModoEnferNew = -1;
    auto d = std::make_unique<EnferNew>(*lista);
    d->cabecera()->TxtCodigo()->setText(QStringLiteral("H1"));
    d->cabecera()->Command4()->click();
    return ConFecha{std::move(lista), std::move(d)};
}

// The dates of H1, given the tronera of T1 on 01/04/2009 and not closed to
// her yet, over the tronera's screen and the cage map.
ConFecha fechasDeH1() {
    granja::bateria(QStringLiteral("B1"), 3, 6);
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::asignacion({.macho = "T1", .hembra = "H1", .clausura = "1900-01-01"});
    auto mapa = std::make_unique<BMain>();
    mapa->fijarBateria(QStringLiteral("B1"));
    mapa->Command5_Click();
    Modulo::FilaTronera = 1;
    auto* tronera = new Bmachos(mapa.get());
    tronera->seleccionarTab(1);
    tronera->show();
    tronera->Lista()->seleccionarFila(0);
    return ConFecha{std::move(mapa), std::make_unique<BFechas>(*tronera)};
}

std::vector<CajaDeFecha> cajasDeFecha() {
    return {
        {"Cotizacion",
         [] {
             cotizacion::guardar({*valores::Decimal::leer("1050"), QDate(2026, 10, 5)});
             return ConFecha{nullptr, std::make_unique<CMoneda>()};
         },
         "Fdolar", QDate(2026, 10, 5), "SELECT fecha FROM cotizaciones",
         {"05/03/2024", "<MayusTab>", "1234,5"}, "SELECT fecha, valor FROM cotizaciones", "2024-03-05|1234.5",
         "Dolar", "Command1", "Dolar"},
        {"MovimientoDeCaja",
         [] {
             auto libro = std::make_unique<CajaMain>();
             auto entrada = std::make_unique<CajaNew>(*libro);
             return ConFecha{std::move(libro), std::move(entrada)};
         },
         "Fecha", QDate::currentDate(), "SELECT fecha FROM caja",
         {"05/03/2024", "<Tab>", "Compra de alimento", "<Tab>", "<Tab>", "2500,75"},
         "SELECT fecha, detalles, egresos, movimiento FROM caja", "2024-03-05|Compra de alimento|2500.75|egreso",
         "Command2", "Detalle", "Option2", "Command1", nullptr, nullptr, "Pp", "Pd", "Detalle",
         "SELECT detalles FROM caja"},
        {"NacimientoDelRegistro",
         [] {
             granja::animal({.codigo = "H1", .fnac = "2026-10-05"});
             Modulo::ModoAnew = 0;
             Modulo::AnewDesdeBopc = Modulo::AnewDesdeCrias = 0;
             Modulo::CodigoActual = QStringLiteral("H1");
             return ConFecha{nullptr, std::make_unique<Anew>()};
         },
         "DtFecha", QDate(2026, 10, 5), "SELECT fnac FROM animales WHERE codigo = 'H1'",
         {"05/03/2024", "<Tab>", "MAMA", "<Tab>", "PAPA"},
         "SELECT fnac, codigomadre, codigopadre FROM animales WHERE codigo = 'H1'", "2024-03-05|MAMA|PAPA", "Sexo",
         "Madre", "Madre", "Command1", nullptr, "Sexo", nullptr, nullptr, "Madre",
         "SELECT codigomadre FROM animales WHERE codigo = 'H1'", "Observaciones",
         "SELECT observaciones FROM animales WHERE codigo = 'H1'"},
        {"Venta", ventaDeH1, "Pfecha", QDate::currentDate(), "SELECT fventa FROM ventas",
         {"05/03/2024", "<Tab>", "2500,75", "<Tab>", "<Tab>", "Buena hembra"},
         "SELECT v.fventa, v.pp, v.observaciones, c.ingresos FROM ventas v, caja c",
         "2024-03-05|2500,75|Buena hembra|2500.75", "Command4", "Pp2", "Pp2", "Command3", nullptr, nullptr, "Pp2",
         "Pd2", nullptr, nullptr, "Observaciones", "SELECT observaciones FROM ventas"},
        {"FechasDeTronera", fechasDeH1, "Apertura", QDate(2009, 4, 1),
         "SELECT f_apertura FROM machostroneras WHERE codigoh = 'H1'",
         {"05/03/2024", "<Tab>", "<Tab>", "Buena madre"},
         "SELECT f_apertura, f_clausura, observaciones FROM machostroneras WHERE codigoh = 'H1'",
         "2024-03-05|1900-01-01|Buena madre", "Check1", "Check2", "Observaciones", "Command1", "Command6", nullptr,
         nullptr, nullptr, nullptr, nullptr, "Observaciones",
         "SELECT observaciones FROM machostroneras WHERE codigoh = 'H1'"},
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

// The dialog of a case, shown and active, with its date box.
class ConDialogoDeFecha {
protected:
    void abrirDialogo(const CajaDeFecha& c) {
        caso = &c;
        abierto = c.abrir();
        mostrar(*abierto.dialogo);
        fecha = abierto.dialogo->findChild<SelectorFecha*>(QString::fromLatin1(c.caja));
        ASSERT_NE(fecha, nullptr);
        ASSERT_EQ(fecha->date(), c.abre);
    }
    QWidget* control(const char* nombre) {
        auto* w = abierto.dialogo->findChild<QWidget*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    // The save, and what writes it from the screen beneath.
    void aceptar() {
        QTest::mouseClick(control(caso->aceptar), Qt::LeftButton);
        if (caso->aplicar)
            QTest::mouseClick(abierto.dueno->findChild<Bmachos*>()->boton(caso->aplicar), Qt::LeftButton);
    }
    QStringList guardado(const char* consulta) { return granja::filas(QString::fromLatin1(consulta)); }

    AppTemporal app;
    MensajesGuionados mensajes;
    ConFecha abierto;
    const CajaDeFecha* caso = nullptr;
    SelectorFecha* fecha = nullptr;
};

class FechaDeDialogo : public ConDialogoDeFecha, public ::testing::TestWithParam<std::tuple<CajaDeFecha, Clic>> {
protected:
    void SetUp() override { abrirDialogo(std::get<0>(GetParam())); }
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

// ---- What the user types lands where it was meant ----

class DialogoConFecha : public ConDialogoDeFecha, public ::testing::TestWithParam<CajaDeFecha> {
protected:
    void SetUp() override { abrirDialogo(GetParam()); }
    // The keys of a walk, each to the control that has the focus.
    void recorrer(const std::vector<const char*>& pasos) {
        for (const char* paso : pasos) {
            const std::string p(paso);
            if (p == "<Tab>")
                teclear(Qt::Key_Tab);
            else if (p == "<MayusTab>")
                teclear(Qt::Key_Tab, Qt::ShiftModifier);
            else
                escribir(QString::fromUtf8(paso));
        }
    }
    // Clicks into a box and pastes into it what the user copied.
    void pegarEn(const char* caja, const QString& pegado) {
        QWidget* w = control(caja);
        QTest::mouseClick(w->focusProxy() ? w->focusProxy() : w, Qt::LeftButton);
        if (auto* t = qobject_cast<QTextEdit*>(w)) QTest::mouseClick(t->viewport(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), w);
        teclear(Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(pegado);
        teclear(Qt::Key_V, Qt::ControlModifier);
    }
};

// The date, Tab, a text, Tab, a figure: each lands in its own box, one Tab
// from the one before, and is stored so.
TEST_P(DialogoConFecha, CadaValorTecleadoQuedaEnSuCajaYSeGuardaAsi) {
    const CajaDeFecha& c = GetParam();
    clicEn(fecha, Clic::EnElTexto);
    recorrer(c.recorrido);
    aceptar();
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(guardado(c.guardado), QStringList{QString::fromUtf8(c.esperado)});
}

// One Tab leaves the date box for the next control and one Shift+Tab for
// the one before, whatever part of the date was selected.
TEST_P(DialogoConFecha, TabYMayusTabPasanDeUnaVezAlControlVecino) {
    const CajaDeFecha& c = GetParam();
    clicEn(fecha, Clic::EnElTexto);
    teclear(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), control(c.antes));
    teclear(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fecha);
    teclear(Qt::Key_Right);  // the month
    teclear(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control(c.despues));
    EXPECT_EQ(fecha->date(), c.abre);
}

// How the user leaves a date box with "10/12/26" typed in it.
enum class Salida { Tab, ClicEnOtroControl, ClicEnAceptar, AccionAccesibleDeAceptar };

class FechaIncompleta : public ConDialogoDeFecha, public ::testing::TestWithParam<std::tuple<CajaDeFecha, Salida>> {
protected:
    void SetUp() override { abrirDialogo(std::get<0>(GetParam())); }
};

// Leaving the box with a two-digit year is refused as Enter refuses it: the
// focus stays in the box, what was clicked does not act, and nothing is
// stored with a date the user did not type. The next Tab leaves the box.
TEST_P(FechaIncompleta, SeRehusaComoConEnterYNadaSeGuarda) {
    const auto& [c, salida] = GetParam();
    const QStringList antes = guardado(c.consulta);
    QWidget* otro = control(c.otro);
    auto* opcion = qobject_cast<QAbstractButton*>(otro);
    const bool marcado = opcion && opcion->isChecked();
    clicEn(fecha, Clic::EnElTexto);
    escribir(QStringLiteral("10/12/26"));
    switch (salida) {
    case Salida::Tab:
        teclear(Qt::Key_Tab);
        break;
    case Salida::ClicEnOtroControl:
        QTest::mouseClick(otro, Qt::LeftButton);
        break;
    case Salida::ClicEnAceptar:
        aceptar();
        break;
    case Salida::AccionAccesibleDeAceptar: {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(control(c.aceptar));
        ASSERT_TRUE(i && i->actionInterface());
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The button is pressed a moment later, as on the screen.
        for (int k = 0; k < 300 && mensajes.vacio(); ++k) QTest::qWait(10);
        break;
    }
    }
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)")});
    EXPECT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(fecha->date(), c.abre);
    EXPECT_TRUE(abierto.dialogo->isVisible());
    if (opcion) {
        EXPECT_EQ(opcion->isChecked(), marcado);
    }
    EXPECT_EQ(guardado(c.consulta), antes);
    teclear(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), fecha);
    EXPECT_EQ(mensajes.mostrados().size(), 1u);
}

// "Cancelar" leaves a half-typed date without a word, and stores nothing.
TEST_P(DialogoConFecha, CancelarNoPreguntaPorUnaFechaIncompleta) {
    const CajaDeFecha& c = GetParam();
    const QStringList antes = guardado(c.consulta);
    clicEn(fecha, Clic::EnElTexto);
    escribir(QStringLiteral("10/12/26"));
    QTest::mouseClick(control("Command2"), Qt::LeftButton);
    EXPECT_TRUE(mensajes.vacio());
    EXPECT_FALSE(abierto.dialogo->isVisible());
    EXPECT_EQ(guardado(c.consulta), antes);
}

// A turn of the wheel over the date box, or a drop-down, while the user is
// in another box changes neither.
TEST_P(DialogoConFecha, LaRuedaSobreUnaCajaSinElFocoNoLaCambia) {
    const CajaDeFecha& c = GetParam();
    QWidget* otro = control(c.otro);
    QTest::mouseClick(otro, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), otro);
    auto* lista = c.lista ? qobject_cast<QComboBox*>(control(c.lista)) : nullptr;
    const int elegida = lista ? lista->currentIndex() : -1;
    teclas::rueda(fecha);
    if (lista) teclas::rueda(lista);
    EXPECT_EQ(fecha->date(), c.abre);
    if (lista) {
        EXPECT_EQ(lista->currentIndex(), elegida);
    }
    EXPECT_EQ(QApplication::focusWidget(), otro);
}

INSTANTIATE_TEST_SUITE_P(Dialogos, DialogoConFecha, ::testing::ValuesIn(cajasDeFecha()),
                         [](const auto& i) { return std::string(i.param.nombre); });

std::string nombreDeSalida(const ::testing::TestParamInfo<FechaIncompleta::ParamType>& i) {
    static const char* const como[] = {"Tab", "ClicEnOtroControl", "ClicEnAceptar", "AccionAccesible"};
    return std::string(std::get<0>(i.param).nombre) + "_" + como[static_cast<int>(std::get<1>(i.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Dialogos, FechaIncompleta,
    ::testing::Combine(::testing::ValuesIn(cajasDeFecha()),
                       ::testing::Values(Salida::Tab, Salida::ClicEnOtroControl, Salida::ClicEnAceptar,
                                         Salida::AccionAccesibleDeAceptar)),
    nombreDeSalida);

// The dialogs with a read-only dollar box beside the pesos: a click on it
// takes the keys, which go nowhere; the pesos stay as typed.
class DolaresDeSoloLectura : public DialogoConFecha {};

TEST_P(DolaresDeSoloLectura, UnClicEnDolaresYLasCifrasNoVanALosPesos) {
    const CajaDeFecha& c = GetParam();
    auto* pesos = qobject_cast<QLineEdit*>(control(c.pesos));
    auto* dolares = qobject_cast<QLineEdit*>(control(c.dolares));
    ASSERT_TRUE(pesos && dolares);
    QTest::mouseClick(pesos, Qt::LeftButton);
    teclear(Qt::Key_A, Qt::ControlModifier);
    escribir(QStringLiteral("5000"));
    const QString enDolares = dolares->text();
    QTest::mouseClick(dolares, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dolares);
    escribir(QStringLiteral("10"));
    EXPECT_EQ(pesos->text(), QStringLiteral("5000"));
    EXPECT_EQ(dolares->text(), enDolares);
}

// A tab and a line break pasted into a box of one line are stored as
// spaces; a NUL pasted into the remarks is dropped and their line breaks kept.
class PegadoEnDialogo : public DialogoConFecha {};

TEST_P(PegadoEnDialogo, UnSaltoPegadoSeGuardaComoEspacioYUnNulNoSeGuarda) {
    const CajaDeFecha& c = GetParam();
    if (c.texto) pegarEn(c.texto, QStringLiteral("Pago\tde\r\nluz"));
    if (c.notas) pegarEn(c.notas, QStringLiteral("Buena") + QChar(0) + QStringLiteral(" madre\nsana"));
    aceptar();
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    if (c.texto) {
        EXPECT_EQ(guardado(c.textoGuardado), QStringList{QStringLiteral("Pago de luz")});
    }
    if (c.notas) {
        EXPECT_EQ(guardado(c.notasGuardadas), QStringList{QStringLiteral("Buena madre\nsana")});
    }
}

std::vector<CajaDeFecha> casosCon(const char* CajaDeFecha::*campo) {
    std::vector<CajaDeFecha> r;
    for (const CajaDeFecha& c : cajasDeFecha())
        if (c.*campo) r.push_back(c);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Dialogos, DolaresDeSoloLectura, ::testing::ValuesIn(casosCon(&CajaDeFecha::dolares)),
                         [](const auto& i) { return std::string(i.param.nombre); });

std::vector<CajaDeFecha> casosConTextoONotas() {
    std::vector<CajaDeFecha> r;
    for (const CajaDeFecha& c : cajasDeFecha())
        if (c.texto || c.notas) r.push_back(c);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Dialogos, PegadoEnDialogo, ::testing::ValuesIn(casosConTextoONotas()),
                         [](const auto& i) { return std::string(i.param.nombre); });

// ---- A key that is no part of a date ----

struct TeclaAjena {
    const char* nombre;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
};

CajaDeFecha movimientoDeCaja() {
    for (const CajaDeFecha& c : cajasDeFecha())
        if (std::string(c.nombre) == "MovimientoDeCaja") return c;
    return {};
}

class FechaConTeclaAjena : public ConDialogoDeFecha, public ::testing::TestWithParam<TeclaAjena> {
protected:
    void SetUp() override {
        caso_ = movimientoDeCaja();
        abrirDialogo(caso_);
    }
    CajaDeFecha caso_;
};

// In the cash entry, "10/12/20", then a key that is no part of a date: the
// key is ignored and the half-typed date kept; "26" finishes it, and the
// entry stores the date typed, never the one the box held nor one stepped
// from it.
TEST_P(FechaConTeclaAjena, SeIgnoraYLaFechaSeTerminaYGuardaComoSeEscribio) {
    const TeclaAjena& t = GetParam();
    clicEn(fecha, Clic::EnElTexto);
    escribir(QStringLiteral("10/12/20"));
    teclear(t.tecla, t.modificadores);
    ASSERT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(fecha->text(), QStringLiteral("10/12/20"));
    EXPECT_EQ(fecha->date(), caso_.abre);
    escribir(QStringLiteral("26"));
    EXPECT_EQ(fecha->date(), QDate(2026, 12, 10));
    for (const char* paso : {"<Tab>", "Compra de alimento", "<Tab>", "<Tab>", "2500,75"})
        std::string(paso) == "<Tab>" ? teclear(Qt::Key_Tab) : escribir(QString::fromUtf8(paso));
    aceptar();
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(guardado("SELECT fecha, detalles FROM caja"), QStringList{QStringLiteral("2026-12-10|Compra de alimento")});
}

INSTANTIATE_TEST_SUITE_P(Teclas, FechaConTeclaAjena,
                         ::testing::Values(TeclaAjena{"Letra", Qt::Key_Q}, TeclaAjena{"FlechaArriba", Qt::Key_Up},
                                           TeclaAjena{"FlechaAbajo", Qt::Key_Down},
                                           TeclaAjena{"RePag", Qt::Key_PageUp}, TeclaAjena{"AvPag", Qt::Key_PageDown},
                                           TeclaAjena{"AltConLetra", Qt::Key_X, Qt::AltModifier},
                                           TeclaAjena{"F1", Qt::Key_F1}, TeclaAjena{"Inicio", Qt::Key_Home},
                                           TeclaAjena{"Suprimir", Qt::Key_Delete},
                                           TeclaAjena{"Espacio", Qt::Key_Space}),
                         [](const auto& i) { return std::string(i.param.nombre); });

class EscapeEnLaFecha : public ConDialogoDeFecha, public ::testing::Test {
protected:
    void SetUp() override {
        caso_ = movimientoDeCaja();
        abrirDialogo(caso_);
    }
    CajaDeFecha caso_;
};

// Escape drops the half-typed date without a word: the box shows the date
// it holds, the dialog stays open, and a date typed next is the one taken.
TEST_F(EscapeEnLaFecha, DejaLaFechaAMediasSinCerrarElDialogo) {
    clicEn(fecha, Clic::EnElTexto);
    escribir(QStringLiteral("10/12/20"));
    teclear(Qt::Key_Escape);
    EXPECT_EQ(fecha->text(), caso_.abre.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(abierto.dialogo->isVisible());
    escribir(QStringLiteral("3/4/2025"));
    EXPECT_EQ(fecha->date(), QDate(2025, 4, 3));
    EXPECT_TRUE(mensajes.vacio());
}

}  // namespace

// ---- Every button of every window with a date box ----

namespace {

// H1 in its record, over which a dialog of the record opens.
std::unique_ptr<Anew> registroDeH1() {
    granja::bateria(QStringLiteral("B1"), 3, 6);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1, .fnac = "2026-10-05"});
    Modulo::ModoAnew = 0;
    Modulo::AnewDesdeBopc = Modulo::AnewDesdeCrias = 0;
    Modulo::CodigoActual = QStringLiteral("H1");
    return std::make_unique<Anew>();
}

template <typename Dialogo>
ConFecha sobreElRegistro() {
    auto registro = registroDeH1();
    auto d = std::make_unique<Dialogo>(*registro);
    return ConFecha{std::move(registro), std::move(d)};
}

// A screen of its own (a register, the book), with no owner.
template <typename Pantalla>
ConFecha pantalla() {
    return ConFecha{nullptr, std::make_unique<Pantalla>()};
}

// A window open with its date boxes, over the screen it belongs to.
struct Abierta {
    std::unique_ptr<QWidget> dueno;
    std::unique_ptr<QWidget> ventana;
};

struct VentanaConFecha {
    const char* nombre;
    std::function<Abierta()> abrir;
};

template <typename Abrir>
std::function<Abierta()> comoVentana(Abrir abrir) {
    return [abrir] {
        ConFecha c = abrir();
        return Abierta{std::move(c.dueno), std::move(c.dialogo)};
    };
}

std::vector<VentanaConFecha> ventanasConFecha() {
    std::vector<VentanaConFecha> r;
    for (const CajaDeFecha& c : cajasDeFecha()) r.push_back({c.nombre, comoVentana(c.abrir)});
    const std::vector<VentanaConFecha> otras = {
        {"Piel", comoVentana(pielDeH1)},
        {"Muerte", comoVentana(muerteDeH1)},
        {"Enfermedad",
         comoVentana(enfermedadDeH1)},
        {"RegistroDePieles", comoVentana(pantalla<PielMain>)},
        {"RegistroDeMuertes", comoVentana(pantalla<MuerteMain>)},
        {"RegistroDeVentas", comoVentana(pantalla<VentasMain>)},
        {"LibroDeCaja", comoVentana(pantalla<CajaMain>)},
        {"Agenda", [] { return Abierta{nullptr, std::make_unique<AcMain>()}; }},
        {"DatosDeLaGranja", comoVentana([] { return ConFecha{nullptr, std::make_unique<CCab>()}; })},
        {"Ubicacion", comoVentana(sobreElRegistro<AUbi>)},
        {"UbicacionDeTronera", comoVentana(sobreElRegistro<AUbiTronera>)},
        {"FichaDePiel",
         comoVentana([] {
             granja::animal({.codigo = "H1"});
             return ConFecha{nullptr, std::make_unique<ACaPi>(DatosAnimalFicha{
                                          QStringLiteral("H1"), QStringLiteral("Hembra"), QDate(2009, 3, 1),
                                          QStringLiteral("Sin Asignar"), QStringLiteral("No Definido")})};
         })},
        {"FechasDeLasTareas", comoVentana([] { return ConFecha{nullptr, std::make_unique<AActiFecha>()}; })},
        {"CierreDeTarea",
         comoVentana([] {
             granja::tarea(QStringLiteral("H1"), QStringLiteral("peinar"), QDate::currentDate());
             auto agenda = std::make_unique<AcMain>();
             Modulo::VistaActividades = QStringLiteral("Predeterminada");
             Modulo::SubListaActividades = QStringLiteral("parahoy");
             auto cierre = std::make_unique<AcObser>(*agenda);
             return ConFecha{std::move(agenda), std::move(cierre)};
         })},
        {"TareasDeBateria",
         comoVentana([] {
             granja::bateria(QStringLiteral("B1"), 3, 6);
             auto mapa = std::make_unique<BMain>();
             mapa->fijarBateria(QStringLiteral("B1"));
             mapa->Command5_Click();
             auto d = std::make_unique<BActi>(*mapa);
             return ConFecha{std::move(mapa), std::move(d)};
         })},
        {"MoverAnimal",
         comoVentana([] {
             granja::bateria(QStringLiteral("B1"), 3, 6);
             granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
             return ConFecha{nullptr, std::make_unique<BMove>(BMove::DesdeOpciones{
                                          QStringLiteral("H1"), QStringLiteral("Hembra"), QStringLiteral("B1"),
                                          QStringLiteral("1"), QStringLiteral("1")})};
         })},
        {"BusquedaGeneral",
         comoVentana([] {
             auto consultas = std::make_unique<COMain>();
             auto busqueda = std::make_unique<COGral>(*consultas);
             return ConFecha{std::move(consultas), std::move(busqueda)};
         })},
    };
    r.insert(r.end(), otras.begin(), otras.end());
    return r;
}

// Every row of every table: what a press that was refused must leave as it was.
QStringList todaLaBase() {
    QStringList r;
    for (const QString& tabla : granja::filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                             "ORDER BY name")))
        r << tabla + QLatin1Char(':') + granja::filas(QStringLiteral("SELECT * FROM \"%1\"").arg(tabla)).join(QLatin1Char(';'));
    return r;
}

enum class Pulsacion { AccionAccesible, Clic };

}  // namespace

namespace {

class BotonesConFechaAMedias : public ::testing::TestWithParam<std::tuple<VentanaConFecha, Pulsacion>> {
protected:
    AppTemporal app;
    MensajesGuionados mensajes;
    dialogos::DialogosGuionados otros;
};

// The date boxes a user can type into, and the buttons that act (neither a
// tick nor an option, nor one that leaves without the dates).
template <typename W>
std::vector<W*> alcanzables(QWidget* ventana) {
    std::vector<W*> r;
    for (W* w : ventana->findChildren<W*>())
        if (w->isVisible() && w->isEnabled() && w->window() == ventana) r.push_back(w);
    return r;
}

bool actua(QAbstractButton* b) { return !b->isCheckable() && !b->property("dejaLasFechas").toBool(); }

// In every window that holds a date box, a date left half typed in it is
// refused by each button of the window, however it is pressed: by a screen
// reader's action (the focus stays in the date box) or by a click. The
// refusal is told, the focus is in the date box, the date it holds is kept,
// no window opens or closes, and nothing in the farm's file changes.
TEST_P(BotonesConFechaAMedias, CadaBotonLaRehusaYNoHaceNada) {
    const auto& [caso, como] = GetParam();
    Abierta a = caso.abrir();
    QWidget& ventana = *a.ventana;
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    QCoreApplication::processEvents();
    const std::vector<SelectorFecha*> fechas = alcanzables<SelectorFecha>(&ventana);
    ASSERT_FALSE(fechas.empty());
    SelectorFecha* fecha = fechas.front();
    const QDate abre = fecha->date();
    const QStringList base = todaLaBase();
    int pulsados = 0;
    for (QAbstractButton* boton : alcanzables<QAbstractButton>(&ventana)) {
        if (!actua(boton)) continue;
        const QString nombre = boton->accessibleName().isEmpty() ? boton->text() : boton->accessibleName();
        SCOPED_TRACE(nombre.toStdString());
        clicEn(fecha, Clic::EnElTexto);
        escribir(QStringLiteral("1/2/20"));
        const size_t antes = mensajes.mostrados().size();
        if (como == Pulsacion::AccionAccesible) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(boton);
            ASSERT_TRUE(i && i->actionInterface());
            i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QTest::mouseClick(boton, Qt::LeftButton);
        }
        // The click of a screen reader's press comes a moment after it.
        EXPECT_TRUE(QTest::qWaitFor([boton] { return !boton->isDown(); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(mensajes.mostrados().size(), antes + 1) << mensajes.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mensajes.ultimo().texto,
                  QStringLiteral("INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)"));
        EXPECT_EQ(QApplication::focusWidget(), fecha);
        EXPECT_EQ(fecha->date(), abre);
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_TRUE(otros.abiertos().isEmpty()) << otros.abiertos().join(QLatin1Char('|')).toStdString();
        ++pulsados;
    }
    EXPECT_GT(pulsados, 0);
    EXPECT_EQ(todaLaBase(), base);
}

std::string nombreDeVentana(const ::testing::TestParamInfo<BotonesConFechaAMedias::ParamType>& i) {
    static const char* const como[] = {"AccionAccesible", "Clic"};
    return std::string(std::get<0>(i.param).nombre) + "_" + como[static_cast<int>(std::get<1>(i.param))];
}

INSTANTIATE_TEST_SUITE_P(Ventanas, BotonesConFechaAMedias,
                         ::testing::Combine(::testing::ValuesIn(ventanasConFecha()),
                                            ::testing::Values(Pulsacion::AccionAccesible, Pulsacion::Clic)),
                         nombreDeVentana);

}  // namespace

namespace {

// A box the user cannot write in (its value comes from a picker, a search
// or a figure of the program).
bool esDeSoloLectura(const QWidget* w) {
    if (auto* c = qobject_cast<const QLineEdit*>(w)) return c->isReadOnly();
    if (auto* c = qobject_cast<const QPlainTextEdit*>(w)) return c->isReadOnly();
    if (auto* c = qobject_cast<const QTextEdit*>(w)) return c->isReadOnly();
    return false;
}

class TabEnVentana : public ::testing::TestWithParam<VentanaConFecha> {
protected:
    AppTemporal app;
    MensajesGuionados mensajes;
};

// Tab, all the way round a window, never stops in a read-only box (the
// values typed after a Tab would land one box early, and be lost); a click
// on one still gives it the focus.
TEST_P(TabEnVentana, NuncaSeDetieneEnUnaCajaDeSoloLectura) {
    Abierta a = GetParam().abrir();
    QWidget& ventana = *a.ventana;
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    for (int i = 0; i < 40; ++i) {
        teclear(Qt::Key_Tab);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_FALSE(esDeSoloLectura(foco)) << i << ": " << foco->accessibleName().toStdString();
    }
    for (QLineEdit* caja : alcanzables<QLineEdit>(&ventana)) {
        if (!caja->isReadOnly()) continue;
        QTest::mouseClick(caja, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), caja) << caja->accessibleName().toStdString();
    }
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ventanas, TabEnVentana, ::testing::ValuesIn(ventanasConFecha()),
                         [](const auto& i) { return std::string(i.param.nombre); });

void dobleClicEnFila(ListaIconos* lista, int fila) {
    const QPoint centro = lista->visualRect(lista->modelo()->index(fila, 1)).center();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
}

}  // namespace

// The health entry walked by Tab once a disease type is chosen: the start
// date, the discharge tick and the treatment each land in their own box,
// never in the read-only period or details the type brought, and are stored so.
TEST(Teclado, EnLaEntradaDeSaludCadaValorTecleadoQuedaEnSuCaja) {
    AppTemporal app;
    MensajesGuionados guion;
    dialogos::DialogosGuionados otros;
    granja::animal({.codigo = "H1"});
    granja::tipoEnfermedad(QStringLiteral("Tos"), 5, QStringLiteral("jarabe"));
    ListaIconos episodios;
    Modulo::ModoEnferNew = -1;
    EnferNew e(episodios);
    mostrar(e);
    QTest::mouseClick(e.cabecera()->TxtCodigo(), Qt::LeftButton);
    escribir(QStringLiteral("H1"));
    QTest::mouseClick(e.cabecera()->Command4(), Qt::LeftButton);
    otros.alAbrir([](QDialog& d) {
        auto& tipos = dynamic_cast<EnferTipos&>(d);
        tipos.show();
        dobleClicEnFila(tipos.lista(), 0);
    });
    auto* elegir = e.findChild<QAbstractButton*>(QStringLiteral("Command3"));
    QTest::mouseClick(elegir, Qt::LeftButton);
    ASSERT_EQ(e.Tipo()->text(), QStringLiteral("Tos"));
    // The list closed: the entry is active again, the focus on the button
    // that opened the list, as the window system leaves it.
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    elegir->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), elegir);
    teclear(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.FInicio());
    escribir(QStringLiteral("25/02/2009"));
    teclear(Qt::Key_Tab);
    teclear(Qt::Key_Space);  // discharged
    teclear(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.FFin());
    escribir(QStringLiteral("02/03/2009"));
    teclear(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.Tratamiento());
    escribir(QStringLiteral("Jarabe dos veces"));
    QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
    EXPECT_TRUE(guion.vacio()) << guion.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(granja::filas(QStringLiteral("SELECT tipo, finicio, ffin, observaciones, termino FROM enfermedad")),
              QStringList{QStringLiteral("Tos|2009-02-25|2009-03-02|Jarabe dos veces|1")});
}

namespace {

// ---- A side arrow or the wheel over a half-typed date ----

// A window with a date box, and how what was typed in it is stored.
struct FechaQueSeGuarda {
    const char* nombre;
    std::function<Abierta()> abrir;
    const char* caja;
    std::function<void(QWidget&)> guardar;  // from the date box, finished
    const char* consulta = nullptr;         // reads the date stored
};

void PrintTo(const FechaQueSeGuarda& c, std::ostream* os) { *os << c.nombre; }

std::vector<FechaQueSeGuarda> fechasQueSeGuardan() {
    return {
        {"MovimientoDeCaja", comoVentana(movimientoDeCaja().abrir), "Fecha",
         [](QWidget& d) {
             for (const char* paso : {"<Tab>", "Compra de alimento", "<Tab>", "<Tab>", "2500,75"})
                 std::string(paso) == "<Tab>" ? teclear(Qt::Key_Tab) : escribir(QString::fromUtf8(paso));
             QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton);
         },
         "SELECT fecha FROM caja"},
        {"Muerte", comoVentana(muerteDeH1), "FDeceso",
         [](QWidget& d) { QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("Command1")), Qt::LeftButton); },
         "SELECT fdeceso FROM muertes"},
        {"DesdeDeLaAgenda", [] { return Abierta{nullptr, std::make_unique<AcMain>()}; }, "Dt1", [](QWidget&) {}},
    };
}

struct Desvio {
    const char* nombre;
    std::function<void(SelectorFecha*)> hacer;
};

void PrintTo(const Desvio& d, std::ostream* os) { *os << d.nombre; }

class FechaConDesvio : public ::testing::TestWithParam<std::tuple<FechaQueSeGuarda, Desvio>> {
protected:
    AppTemporal app;
    MensajesGuionados mensajes;
};

}  // namespace

// "10/12/20" typed, then a side arrow (of the keys or of the keypad) or a
// notch of the wheel over the box: the half date stays as typed and the date
// kept is not stepped; "26" finishes it, and the date stored is the one typed.

TEST_P(FechaConDesvio, LaFechaAMediasSeQuedaYSeGuardaComoSeEscribio) {
    const auto& [c, desvio] = GetParam();
    Abierta abierta = c.abrir();
    QWidget& ventana = *abierta.ventana;
    mostrar(ventana);
    auto* fecha = ventana.findChild<SelectorFecha*>(QString::fromLatin1(c.caja));
    ASSERT_NE(fecha, nullptr);
    const QDate abre = fecha->date();
    clicEn(fecha, Clic::EnElTexto);
    escribir(QStringLiteral("10/12/20"));
    desvio.hacer(fecha);
    ASSERT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(fecha->text(), QStringLiteral("10/12/20"));
    EXPECT_EQ(fecha->date(), abre);
    escribir(QStringLiteral("26"));
    EXPECT_EQ(fecha->date(), QDate(2026, 12, 10));
    c.guardar(ventana);
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    if (c.consulta) {
        EXPECT_EQ(granja::filas(QString::fromLatin1(c.consulta)), QStringList{QStringLiteral("2026-12-10")});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fechas, FechaConDesvio,
    ::testing::Combine(
        ::testing::ValuesIn(fechasQueSeGuardan()),
        ::testing::Values(Desvio{"Izquierda", [](SelectorFecha*) { teclear(Qt::Key_Left); }},
                          Desvio{"Derecha", [](SelectorFecha*) { teclear(Qt::Key_Right); }},
                          Desvio{"IzquierdaDelTecladoNumerico",
                                 [](SelectorFecha*) { teclear(Qt::Key_Left, Qt::KeypadModifier); }},
                          Desvio{"DerechaDelTecladoNumerico",
                                 [](SelectorFecha*) { teclear(Qt::Key_Right, Qt::KeypadModifier); }},
                          Desvio{"Rueda", [](SelectorFecha* f) { teclas::rueda(f); }})),
    [](const auto& i) { return std::string(std::get<0>(i.param).nombre) + "_" + std::get<1>(i.param).nombre; });

// ---- A paste into a read-only box of a dialog ----

namespace {

struct CajaDeSoloLectura {
    const char* nombre;
    std::function<Abierta()> abrir;
    const char* caja;
    const char* consulta;  // what a save stores from it, null when nothing
};

void PrintTo(const CajaDeSoloLectura& c, std::ostream* os) { *os << c.nombre; }

std::vector<CajaDeSoloLectura> cajasDeSoloLectura() {
    const auto piel = comoVentana(pielDeH1);
    const auto venta = comoVentana(ventaDeH1);
    return {
        {"CurtidoPor", piel, "CurtidoPor", "SELECT curtidopor FROM pieles"},
        {"VendidoADeLaPiel", piel, "Cliente", "SELECT cliente FROM pieles"},
        {"VendidoADeLaVenta", venta, "Cliente", "SELECT cliente FROM ventas"},
        {"DetallesDeLaEnfermedad",
         comoVentana(enfermedadDeH1),
         "Detalles", nullptr},
    };
}

class PegadoEnCajaDeSoloLectura
    : public ::testing::TestWithParam<std::tuple<CajaDeSoloLectura, pegados::Camino>> {
protected:
    AppTemporal app;
    MensajesGuionados mensajes;
};

QString textoDe(QWidget* caja) {
    if (auto* l = qobject_cast<QLineEdit*>(caja)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(caja)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(caja)) return t->toPlainText();
    return {};
}

}  // namespace

// A box whose value comes from a picker or a catalogue, clicked and pasted
// into however the user pastes (its menu offers no paste: Shift+Insert
// stands for it), keeps what it showed, and the save stores that.
TEST_P(PegadoEnCajaDeSoloLectura, NoSeEscribeNiSeGuarda) {
    const auto& [c, camino] = GetParam();
    if (!pegados::hayCamino(camino)) GTEST_SKIP() << "sin seleccion en esta plataforma";
    Abierta a = c.abrir();
    QWidget& ventana = *a.ventana;
    mostrar(ventana);
    auto* caja = ventana.findChild<QWidget*>(QString::fromLatin1(c.caja));
    ASSERT_NE(caja, nullptr);
    auto* texto = qobject_cast<QAbstractScrollArea*>(caja);
    QTest::mouseClick(texto ? texto->viewport() : caja, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), caja);
    const QString antes = textoDe(caja);
    pegados::pegarEnSoloLectura(camino, QStringLiteral("Curtiembre Sur"));
    EXPECT_EQ(textoDe(caja), antes);
    if (!c.consulta) return;
    QTest::mouseClick(ventana.findChild<QWidget*>(QStringLiteral("Pp2")), Qt::LeftButton);
    teclear(Qt::Key_A, Qt::ControlModifier);
    escribir(QStringLiteral("2500"));
    QTest::mouseClick(qobject_cast<EntradaSalida*>(&ventana)->botonAceptar(), Qt::LeftButton);
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(granja::filas(QString::fromLatin1(c.consulta)), QStringList{antes});
}

INSTANTIATE_TEST_SUITE_P(Dialogos, PegadoEnCajaDeSoloLectura,
                         ::testing::Combine(::testing::ValuesIn(cajasDeSoloLectura()), pegados::kCaminos),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nombre) + "_" +
                                    pegados::nombre(std::get<1>(i.param));
                         });

// ---- Enter on a row of a list that chooses by a double click ----

namespace {

struct ListaQueElige {
    const char* nombre;
    std::function<Abierta()> abrir;
    const char* boton;  // opens the list to choose
    const char* caja;   // takes the name chosen
};

}  // namespace

// The disease types and the death causes opened to choose: the arrows reach
// a row and Enter on it chooses it, as a double click does; the list closes.
TEST(Teclado, EnterEnUnaFilaDeCadaListaQueEligeLaElige) {
    const std::vector<ListaQueElige> listas = {
        {"Tipos de Enfermedades",
         comoVentana([] {
             for (const char* t : {"Sarna", "Tos", "Moquillo"}) granja::tipoEnfermedad(QString::fromLatin1(t), 5);
             return enfermedadDeH1();
         }),
         "Command3", "Tipo"},
        {"Tipos de Muerte",
         comoVentana([] {
             for (const char* m : {"Vejez", "Golpe", "Frio"}) granja::motivoMuerte(QString::fromLatin1(m));
             return muerteDeH1();
         }),
         "Command3", "Tipo"},
    };
    for (const ListaQueElige& l : listas) {
        SCOPED_TRACE(l.nombre);
        AppTemporal app;
        MensajesGuionados guion;
        dialogos::DialogosGuionados otros;
        Abierta a = l.abrir();
        QWidget& ventana = *a.ventana;
        mostrar(ventana);
        QString segunda;
        int resultado = -1;
        otros.alAbrir([&](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            auto* lista = d.findChild<ListaIconos*>(QStringLiteral("Lista"));
            ASSERT_NE(lista, nullptr);
            ASSERT_GE(lista->modelo()->cantidad(), 2);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualRect(lista->modelo()->index(0, 1)).center());
            ASSERT_EQ(QApplication::focusWidget(), lista);
            teclear(Qt::Key_Down);
            segunda = lista->modelo()->texto(1, 1);
            teclear(Qt::Key_Return);
            resultado = d.result();
            EXPECT_FALSE(d.isVisible());
        });
        QTest::mouseClick(ventana.findChild<QWidget*>(QString::fromLatin1(l.boton)), Qt::LeftButton);
        EXPECT_EQ(resultado, QDialog::Accepted);
        ASSERT_FALSE(segunda.isEmpty());
        EXPECT_EQ(qobject_cast<QLineEdit*>(ventana.findChild<QWidget*>(QString::fromLatin1(l.caja)))->text(), segunda);
        EXPECT_TRUE(guion.vacio()) << guion.textos().join(QLatin1Char('|')).toStdString();
    }
}
