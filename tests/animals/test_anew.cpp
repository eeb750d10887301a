// The animal record driven as a user drives it: its boxes, its checks, its
// saves in each opening mode, and the pickers it opens.

#include "Pegados.h"
#include "AppTemporal.h"
#include "animals/ACod.h"
#include "batteries/AUbi.h"
#include "animals/Animales.h"
#include "animals/Anew.h"
#include "animals/AvisosAnimales.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "Pegados.h"
#include "test_registro_apoyo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace animales;
using mensajes::Icono;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// Tests drive the animal record (Anew) the way a user does: each test builds an AppTemporal, sets
// the Modulo opening globals through abrirComo, and only then constructs the record, fills its
// boxes by object name and clicks its buttons. Messages and pickers the record opens are scripted
// beforehand with MensajesGuionados and DialogosGuionados, which answer them in order and keep
// what they showed. Results are read back from the database through prueba::contar and leer, and
// from the save notices captured by Avisos. Modulo::ValorDolar is a global that several tests set,
// so they reset it to 0 before ending.
enum class Origen { Lista, Opciones, Crias };

// Sets the opening variables as each opener does.
void abrirComo(bool nuevo, Origen origen = Origen::Lista, const QString& codigo = {}) {
    // The opening flags use -1 for yes and 0 for no, the same convention AgregadoDesdeBopc and
    // ElegirPadre are later checked against.
    Modulo::ModoAnew = nuevo ? -1 : 0;
    Modulo::AnewDesdeBopc = origen == Origen::Opciones ? -1 : 0;
    Modulo::AnewDesdeCrias = origen == Origen::Crias ? -1 : 0;
    // Cleared only for the cage-options opening, so a test can see the record raise it to -1 on a
    // successful save and leave it at 0 after a refused or cancelled one.
    if (origen == Origen::Opciones) Modulo::AgregadoDesdeBopc = 0;
    // A new opening leaves CodigoActual as it was; only a modify opening needs the code of the
    // stored animal to load.
    if (!nuevo) Modulo::CodigoActual = codigo;
}

// Defaults to QLineEdit because most boxes are line edits. A missing name is reported as a
// non-fatal failure that carries the name, and the pointer is still returned.
template <typename T = QLineEdit>
T* control(QWidget& w, const char* nombre) {
    T* c = w.findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
}

QString texto(QWidget& w, const char* nombre) { return control(w, nombre)->text(); }
// setText causes no focus change, so the uppercase conversion that runs on leaving the code box
// does not run here; the checks still name the code in uppercase (ab12 shows as AB12), so the save
// path converts on its own.
void escribir(QWidget& w, const char* nombre, const QString& t) { control(w, nombre)->setText(t); }
// click() emits the signal synchronously, so every slot, including any scripted message or picker,
// has run by the time pulsar returns.
void pulsar(QWidget& w, const char* nombre) { control<QPushButton>(w, nombre)->click(); }

// Fills what a valid new animal needs.
void completar(Anew& r, const QString& codigo, const QString& madre = "MAMA") {
    escribir(r, "TxtCodigo", codigo);
    escribir(r, "Madre", madre);
    escribir(r, "Padre", "PAPA");
}

// Records what the record announces to the animal list.
struct Avisos {
    // Members are built in declaration order, so recibidos exists before the listener is
    // registered. The callback captures this, so an Avisos must stay where it was constructed.
    Avisos() : id(avisos::escucharGuardado([this](const avisos::AnimalGuardado& a) { recibidos.push_back(a); })) {}
    // Unsubscribing keeps saves in later tests from pushing into a destroyed object.
    ~Avisos() { avisos::dejarDeEscuchar(id); }
    std::vector<avisos::AnimalGuardado> recibidos;
    int id;
};

// Same dd/MM/yyyy form the Umov box shows, so it compares as text.
QString hoy() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

TEST(Anew, UnRegistroNuevoAbreConLosValoresPorDefecto) {
    AppTemporal app;
    abrirComo(true);
    Anew r;
    EXPECT_EQ(r.windowTitle(), "Nuevo");
    EXPECT_EQ(r.Sexo()->currentText(), kIndefinido);
    EXPECT_EQ(r.Estado()->currentText(), kNoDefinido);
    EXPECT_EQ(control<QComboBox>(r, "Calidad")->currentText(), kNoDefinido);
    EXPECT_EQ(r.Categoria()->currentText(), kNoDefinido);
    EXPECT_EQ(r.DtFecha()->date(), QDate::currentDate());
    EXPECT_EQ(texto(r, "Umov"), hoy());
    // Place and task-date boxes all start unassigned in a new record.
    for (const char* c : {"Bateria", "Fila", "Columna", "Destete", "Inoculacion", "Sacrificio"})
        EXPECT_EQ(texto(r, c), kSinAsignar) << c;
    for (const char* l : {"LbDestete", "LbInoculacion", "LbSacrificio"}) EXPECT_EQ(control<QLabel>(r, l)->text(), "...");
    // Frame2 holds the price boxes; it stays hidden until Check1 is ticked, as
    // LaCifraEnDolaresSigueALosPesos shows.
    EXPECT_TRUE(control<QFrame>(r, "Frame2")->isHidden());
    EXPECT_EQ(texto(r, "Pp"), "0");
    EXPECT_EQ(control<QComboBox>(r, "Calidad")->count(), 6);
    QStringList estados;
    for (int i = 0; i < r.Estado()->count(); ++i) estados << r.Estado()->itemText(i);
    // A new animal is offered only these four states; an animal that has already left gets just
    // its own state (see UnAnimalQueYaSalioSoloMuestraSuEstado).
    EXPECT_EQ(estados, (QStringList{kCria, "Gazapo", kLactante, kNoDefinido}));
    // An unsaved animal has neither tasks nor fur sheets.
    EXPECT_FALSE(control<QPushButton>(r, "Command5")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(r, "Command6")->isEnabled());
}

TEST(Anew, LasComprobacionesEnOrdenConSuMensajeYSuFoco) {
    AppTemporal app;
    // One row per failing check: how the record is prepared, the expected message and the object
    // name that must end up with focus.
    struct Caso {
        const char* descripcion;
        std::function<void(Anew&)> preparar;
        QString mensaje;
        const char* foco;
    };
    // How amounts are written is told only after a figure with a thousands
    // separator, not after a negative one or a word.
    const QString monto = "EL MONTO INGRESADO DEBE SER MAYOR O IGUAL A 0AB12";
    // Same first line, followed after a carriage return by the hint about the thousands separator.
    const QString montoConMiles = "EL MONTO INGRESADO DEBE SER MAYOR O IGUAL A 0AB12\rLOS MONTOS SE ESCRIBEN SIN SEPARADOR DE MILES (POR EJEMPLO 1234,56)";
    // Builds a preparer that makes everything else valid and ticks Check1 so the price boxes
    // apply, so only the pesos figure can fail.
    const auto conPrecio = [](const QString& pesos) {
        return [pesos](Anew& r) {
            completar(r, "ab12");
            control<QCheckBox>(r, "Check1")->setChecked(true);
            escribir(r, "Pp", pesos);
        };
    };
    // The first case leaves everything empty yet expects only the code message, so checks run in
    // this order and stop at the first failure. Examples: "-1234,5" gets the plain message, while
    // "1.234,56" and "-1.234,56" add the separator hint.
    const std::vector<Caso> casos = {
        {"sin código, aunque falte todo", [](Anew&) {}, "INGRESE UN CODIGO PARA LANVERO", "TxtCodigo"},
        {"sin sexo",
         [](Anew& r) {
             completar(r, "ab12");
             r.Sexo()->setCurrentIndex(-1);
         },
         "SELECCIONE EL SEXO DE AB12", "Sexo"},
        {"sin madre, ni padre", [](Anew& r) { escribir(r, "TxtCodigo", "ab12"); },
         "INGRESE UN CODIGO PARA LA MADRE DE AB12", "Madre"},
        {"sin padre",
         [](Anew& r) {
             completar(r, "ab12");
             escribir(r, "Padre", "");
         },
         "INGRESE UN CODIGO PARA EL PADRE DE AB12", "Padre"},
        {"pesos vacíos", conPrecio(""), monto, "Pp"},
        {"pesos negativos", conPrecio("-5"), monto, "Pp"},
        {"pesos negativos con decimales", conPrecio("-1234,5"), monto, "Pp"},
        {"pesos con separador de miles", conPrecio("1.234,56"), montoConMiles, "Pp"},
        {"pesos negativos con separador de miles", conPrecio("-1.234,56"), montoConMiles, "Pp"},
        {"letras en los pesos", conPrecio("doce"), monto, "Pp"},
        {"pesos infinitos", conPrecio("inf"), monto, "Pp"},
        {"pesos que no son un número", conPrecio("nan"), monto, "Pp"},
        {"pesos más allá de todo número", conPrecio("1e999"), monto, "Pp"},
        {"dólares que no son un número",
         [](Anew& r) {
             completar(r, "ab12");
             escribir(r, "Pd", "x");
         },
         monto, "Pd"},
        {"pesos ocultos tambien se comprueban",
         [](Anew& r) {
             completar(r, "ab12");
             escribir(r, "Pp", "-1");
         },
         monto, "Pp"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descripcion);
        // A fresh opening per case, since each case builds its own record.
        abrirComo(true);
        Anew r;
        // Shown so focusWidget reports the box the failed check moved focus to.
        r.show();
        c.preparar(r);
        MensajesGuionados guion;
        pulsar(r, "Command1");
        // Exactly one message: a failed check shows one and stops the save.
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, c.mensaje);
        EXPECT_EQ(guion.ultimo().icono, Icono::Exclamacion);
        EXPECT_EQ(guion.ultimo().titulo, "Error en ingreso de dato");
        ASSERT_NE(r.focusWidget(), nullptr);
        EXPECT_EQ(r.focusWidget()->objectName(), c.foco);
        EXPECT_EQ(r.result(), QDialog::Rejected);
        EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM animales"), 0);
    }
}

TEST(Anew, ElCodigoPasaAMayusculasAlSalirDeLaCaja) {
    AppTemporal app;
    abrirComo(true);
    Anew r;
    r.show();
    QApplication::setActiveWindow(&r);
    // Real key events need an active window so they reach the focused box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
    r.TxtCodigo()->setFocus();
    QTest::keyClicks(r.TxtCodigo(), "ab12");
    EXPECT_EQ(r.TxtCodigo()->text(), "ab12");
    // Typing leaves the case alone; leaving the box with Tab is what uppercases it.
    QTest::keyClick(&r, Qt::Key_Tab);
    EXPECT_EQ(r.TxtCodigo()->text(), "AB12");
}

// A code pasted with control characters in it (copied from a sheet, a
// mail), by its keys or through the box's context menu, is stored without
// them: a box of one line takes none. A tab or a line break stood between
// two words: it becomes one space. One at either end (a sheet's cell ends
// with one) is dropped, so that the same code typed later is the same
// animal.
TEST(Anew, UnCodigoPegadoSeGuardaSinCaracteresDeControl) {
    struct Pegado {
        QString texto;
        const char* que;
        const char* guardado;
    };
    // NUL is removed outright ("NL"); a tab, a \n, or a \r\n pair inside becomes one space; escape
    // is dropped; tab and \r\n at the ends are trimmed.
    const std::vector<Pegado> pegados = {
        {QStringLiteral("N") + QChar(0) + QStringLiteral("L"), "NUL", "NL"},
        {QStringLiteral("N\tL"), "tabulacion", "N L"},
        {QStringLiteral("N\nL"), "salto de linea", "N L"},
        {QStringLiteral("N\r\nL\x1b"), "retorno y escape", "N L"},
        {QStringLiteral("\tNUEVA-07\r\n"), "en los extremos", "NUEVA-07"},
    };
    // Every pasted text is tried through both paste paths.
    for (const auto camino : {pegados::Camino::Teclas, pegados::Camino::MenuContextual})
    for (const auto& [pegado, que, guardado] : pegados) {
        SCOPED_TRACE(pegados::nombre(camino) + " " + que);
        // A new AppTemporal per combination, so the count of two rows means MAMA plus the pasted
        // code.
        AppTemporal app;
        prueba::guardarAnimal(prueba::animal("MAMA"));
        abrirComo(true);
        Anew r;
        r.show();
        QApplication::setActiveWindow(&r);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
        QTest::mouseClick(r.TxtCodigo(), Qt::LeftButton);
        // pegar takes no widget, so this assertion makes sure the paste lands in the code box.
        ASSERT_EQ(QApplication::focusWidget(), r.TxtCodigo());
        pegados::pegar(camino, pegado);
        EXPECT_EQ(r.TxtCodigo()->text(), guardado);
        escribir(r, "Madre", "MAMA");
        escribir(r, "Padre", "PAPA");
        // No declines the default-tasks question a new animal can raise.
        MensajesGuionados guion({Respuesta::No});
        pulsar(r, "Command1");
        // The query uses the cleaned text, so a control character left in the code would miss the
        // row.
        EXPECT_EQ(prueba::contar(QStringLiteral("SELECT COUNT(*) FROM animales WHERE codigo = '%1'").arg(guardado)), 1);
        EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM animales"), 2);
    }
}

TEST(Anew, LaCifraEnDolaresSigueALosPesos) {
    AppTemporal app;
    abrirComo(true);
    // Rate 4 pesos per dollar, so each u$s figure below is the pesos divided by 4, with two
    // decimals and a comma.
    Modulo::ValorDolar = 4;
    Anew r;
    r.show();
    auto* otra = control<QCheckBox>(r, "Check1");
    otra->setChecked(true);
    EXPECT_FALSE(control<QFrame>(r, "Frame2")->isHidden());
    // Ticking Check1 shows Frame2 and moves focus to the pesos box.
    EXPECT_EQ(r.focusWidget(), control(r, "Pp"));
    struct Caso {
        QString pesos, dolares;
    };
    // Worked cases: 1500/4 = 375,00; 12,5/4 = 3,125 shown as 3,13; "1.5" is read as 1.5, giving
    // 0,375 shown as 0,38; "abc" counts as 0; " 10xyz" reads its leading 10, giving 2,50.
    for (const auto& c : {Caso{"1500", "375,00"}, Caso{"12,5", "3,13"}, Caso{"1.5", "0,38"}, Caso{"abc", "0,00"},
                          Caso{" 10xyz", "2,50"}})
        EXPECT_EQ((escribir(r, "Pp", c.pesos), texto(r, "Pd")), c.dolares) << c.pesos.toStdString();

    // No rate: the figure shown stays.
    Modulo::ValorDolar = 0;
    // With the rate at 0 the dollar box keeps 2,50 from the last case instead of going to 0.
    escribir(r, "Pp", "100");
    EXPECT_EQ(texto(r, "Pd"), "2,50");
    Modulo::ValorDolar = 4;

    // Unticking hides the frame and resets both figures.
    otra->setChecked(false);
    EXPECT_TRUE(control<QFrame>(r, "Frame2")->isHidden());
    EXPECT_EQ(texto(r, "Pp"), "0");
    EXPECT_EQ(texto(r, "Pd"), "0,00");
}

// A price typed in "$" while no dollar rate is known leaves "u$s" as it
// was, and the animal is saved with that dollar figure.
TEST(Anew, SinCotizacionLaCajaEnDolaresConservaSuCifra) {
    struct Caso {
        const char* que;
        bool guardado;  // modify a bought animal stored at $1200 / u$s 300
        double tasa;
        const char* dolares;  // "u$s" after 1500 is typed in "$"
        double preciod;       // the dollar figure saved
    };
    // Bought at $1200 / u$s 300: with no rate, typing 1500 leaves 300, which is saved; with rate 4
    // it becomes 375. A new animal with no rate keeps its initial 0.
    const Caso casos[] = {
        {"comprado, sin cotizacion", true, 0, "300", 300},
        {"comprado, con cotizacion", true, 4, "375,00", 375},
        {"nuevo, sin cotizacion", false, 0, "0", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        AppTemporal app;
        if (c.guardado) {
            auto a = prueba::animal("C1");
            a.preciop = 1200;
            a.preciod = 300;
            prueba::guardarAnimal(a);
        }
        // The code is passed in both cases but is used only by the modify opening.
        abrirComo(!c.guardado, Origen::Lista, "C1");
        Modulo::ValorDolar = c.tasa;
        Anew r;
        r.show();
        QApplication::setActiveWindow(&r);
        if (!c.guardado) {
            completar(r, "C1");
            QTest::mouseClick(control<QCheckBox>(r, "Check1"), Qt::LeftButton);  // "Otra Cabaña"
        }
        QTest::mouseClick(control(r, "Pp"), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), control(r, "Pp"));
        // Ctrl+A selects the old figure so the typed 1500 replaces it instead of extending it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1500"));
        EXPECT_EQ(texto(r, "Pd"), QString::fromLatin1(c.dolares));
        MensajesGuionados guion({Respuesta::No});  // no default tasks for a new one
        QTest::mouseClick(control<QPushButton>(r, "Command1"), Qt::LeftButton);
        const auto a = leer("C1");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->animal.preciop, 1500);
        EXPECT_EQ(a->animal.preciod, c.preciod);
        // The rate is a Modulo global and would carry into the next case.
        Modulo::ValorDolar = 0;
    }
}

TEST(Anew, ElPrecioConComaSeGuardaEntero) {
    AppTemporal app;
    Modulo::ValorDolar = 4;
    abrirComo(true);
    Anew r;
    completar(r, "N1");
    control<QCheckBox>(r, "Check1")->setChecked(true);
    escribir(r, "Pp", "12,5");
    MensajesGuionados guion;
    pulsar(r, "Command1");
    // No message at all: the data is valid, and with no activities defined no tasks are offered.
    EXPECT_TRUE(guion.vacio());
    const auto a = leer("N1");
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->animal.preciop, 12.5);
    // 12,5/4 = 3,125 is stored rounded to 3.13, while the pesos keep their decimal.
    EXPECT_DOUBLE_EQ(a->animal.preciod, 3.13);

    abrirComo(false, Origen::Lista, "N1");
    // At rate 8 a recomputed figure would be 1,56; the box must still show the stored 3,13.
    Modulo::ValorDolar = 8;  // the stored figure is shown, not one recomputed
    Anew m;
    m.show();
    // In modify mode focus starts on the code box.
    EXPECT_EQ(m.focusWidget(), m.TxtCodigo());
    EXPECT_TRUE(control<QCheckBox>(m, "Check1")->isChecked());
    EXPECT_EQ(texto(m, "Pp"), "12,5");
    EXPECT_EQ(texto(m, "Pd"), "3,13");
    Modulo::ValorDolar = 0;
}

TEST(Anew, SinOtraCabanaElPrecioEsCero) {
    AppTemporal app;
    abrirComo(true);
    Modulo::ValorDolar = 4;
    Anew r;
    completar(r, "N1");
    // Check1 is never ticked, so the 500 typed is discarded and both prices are saved as 0.
    escribir(r, "Pp", "500");
    MensajesGuionados guion;
    pulsar(r, "Command1");
    const auto a = leer("N1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->animal.preciop, 0);
    EXPECT_EQ(a->animal.preciod, 0);
    Modulo::ValorDolar = 0;
}

TEST(Anew, NuevoDesdeLaListaGuardaAvisaRecalculaYOfreceTareas) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("MAMA"));
    // Two activities of 60 and 90 days; these become the tasks the new animal is offered.
    prueba::actividad("destetar", 60, true, true);
    prueba::actividad("inocular", 90, true, true);
    Avisos avisos;
    abrirComo(true);
    Anew r;
    completar(r, "n1");
    r.DtFecha()->setDate(QDate(2009, 3, 1));
    r.Sexo()->setCurrentText(kMacho);
    control<QComboBox>(r, "Calidad")->setCurrentText("+ +");
    r.Estado()->setCurrentText("Gazapo");
    control<QPlainTextEdit>(r, "Observaciones")->setPlainText("linea 1\nlinea 2");
    // Si accepts the offered tasks, the only message expected.
    MensajesGuionados guion({Respuesta::Si});
    pulsar(r, "Command1");
    EXPECT_EQ(r.result(), QDialog::Accepted);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QString::fromUtf8("¿Desea cargar las siguientes Tareas")));

    const auto a = leer("N1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->animal.sexo, kMacho);
    EXPECT_EQ(a->animal.madre, "MAMA");
    EXPECT_EQ(a->animal.calidad, "+ +");
    EXPECT_EQ(a->animal.estado, "Gazapo");
    // An empty Lugar: a new animal from the list has no place, and its move date is today.
    EXPECT_EQ(a->animal.lugar, Lugar{});
    EXPECT_EQ(a->animal.umov, QDate::currentDate());
    EXPECT_EQ(a->animal.observaciones, "linea 1\nlinea 2");
    EXPECT_EQ(a->nombreCategoria, kNoDefinido);
    // The mother's figures exist only after this save, as the refused duplicate test shows.
    EXPECT_EQ(estadisticasDe("MAMA"), (Estadisticas{1, 1, 1.0}));
    // Both activities became tasks for N1 carrying the unassigned place.
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM tareas WHERE asignado = 'N1' AND bateria = 'Sin Asignar'"
                             " AND fila = 'Sin Asignar' AND columna = 'Sin Asignar'"),
              2);
    ASSERT_EQ(avisos.recibidos.size(), 1u);
    EXPECT_EQ(avisos.recibidos[0].codigo, "N1");
    // A new animal has no previous code.
    EXPECT_EQ(avisos.recibidos[0].codigoAnterior, "");
    EXPECT_TRUE(avisos.recibidos[0].nuevo);

    // Reopened to modify, it shows the task dates it got.
    abrirComo(false, Origen::Lista, "N1");
    Anew m;
    EXPECT_EQ(m.windowTitle(), "Modificar");
    // Birth 01/03/2009 plus 60 days is 30/04/2009; plus 90 days is 30/05/2009.
    EXPECT_EQ(texto(m, "Destete"), "30/04/2009");
    EXPECT_EQ(texto(m, "Inoculacion"), "30/05/2009");
    EXPECT_EQ(texto(m, "Sacrificio"), kSinAsignar);
    // That weaning date is already past, so its label counts the days gone.
    EXPECT_TRUE(control<QLabel>(m, "LbDestete")->text().startsWith("Pasaron "));
    EXPECT_EQ(control<QLabel>(m, "LbSacrificio")->text(), "...");
}

TEST(Anew, ElCodigoRepetidoSeRechazaYElRegistroSigueAbierto) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("AB12"));
    Avisos avisos;
    abrirComo(true);
    Anew r;
    // "Ab12" collides with the stored AB12, so codes are compared after uppercasing.
    completar(r, "Ab12");
    MensajesGuionados guion;
    pulsar(r, "Command1");
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, "ESTA LANVERO YA EXISTE!!!");
    EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, "Atencion");
    // The record stays open after the refusal, so the user can correct the code and save again.
    EXPECT_NE(r.result(), QDialog::Accepted);
    EXPECT_TRUE(avisos.recibidos.empty());
    // Neither a notice nor the mother's figures follow a refused save.
    EXPECT_FALSE(estadisticasDe("MAMA"));

    escribir(r, "TxtCodigo", "AB13");
    pulsar(r, "Command1");
    EXPECT_EQ(r.result(), QDialog::Accepted);
    EXPECT_EQ(avisos.recibidos.size(), 1u);
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM animales"), 2);
}

TEST(Anew, ModificarCargaGuardaYCambiaElCodigo) {
    AppTemporal app;
    auto a = prueba::animal("M1", kMacho, kCria, "MAMA");
    prueba::lugar(a, "B1", 2, 0);
    a.calidad = "=";
    a.observaciones = "viejo";
    prueba::guardarAnimal(a);
    prueba::guardarAnimal(prueba::animal("OTRO"));
    prueba::actividad("destetar", 60, true, true);
    Avisos avisos;

    // Opened with the code in lowercase, yet M1 loads.
    abrirComo(false, Origen::Lista, "m1");
    Anew r;
    EXPECT_EQ(r.windowTitle(), "Modificar");
    EXPECT_TRUE(control<QPushButton>(r, "Command5")->isEnabled());  // the stored animal's tasks
    EXPECT_EQ(texto(r, "TxtCodigo"), "M1");
    EXPECT_EQ(r.Sexo()->currentText(), kMacho);
    EXPECT_EQ(texto(r, "Madre"), "MAMA");
    // P0 and the 01/03/2009 birth date come from prueba::animal's defaults.
    EXPECT_EQ(texto(r, "Padre"), "P0");
    EXPECT_EQ(r.DtFecha()->date(), QDate(2009, 3, 1));
    EXPECT_EQ(texto(r, "Bateria"), "B1");
    EXPECT_EQ(texto(r, "Fila"), "2");
    // Column 0 in the stored place is shown as kTronera.
    EXPECT_EQ(texto(r, "Columna"), kTronera);
    EXPECT_EQ(texto(r, "Umov"), "01/03/2009");
    EXPECT_EQ(control<QComboBox>(r, "Calidad")->currentText(), "=");
    EXPECT_FALSE(control<QCheckBox>(r, "Check1")->isChecked());

    // Onto an existing code: refused.
    MensajesGuionados guion;
    escribir(r, "TxtCodigo", "otro");
    pulsar(r, "Command1");
    EXPECT_EQ(guion.textos(), (QStringList{"ESTA LANVERO YA EXISTE!!!"}));
    EXPECT_TRUE(existe("M1"));

    // Onto a new one: only this row changes, nothing is offered.
    escribir(r, "TxtCodigo", "m2");
    control<QPlainTextEdit>(r, "Observaciones")->setPlainText("nuevo");
    pulsar(r, "Command1");
    EXPECT_EQ(r.result(), QDialog::Accepted);
    // Still just the duplicate message: a modify save offers no tasks even with an activity
    // defined.
    EXPECT_EQ(guion.mostrados().size(), 1u);
    EXPECT_FALSE(existe("M1"));
    const auto m2 = leer("M2");
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->animal.observaciones, "nuevo");
    // Renaming keeps the stored place, and the count of two confirms the row was changed rather
    // than added.
    EXPECT_EQ(m2->animal.lugar, (Lugar{"B1", 2, 0}));
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM animales"), 2);
    ASSERT_EQ(avisos.recibidos.size(), 1u);
    // The previous code is reported as it was given to the opening, in lowercase, not uppercased.
    EXPECT_EQ(avisos.recibidos[0].codigoAnterior, "m1");
    EXPECT_EQ(avisos.recibidos[0].codigo, "M2");
    EXPECT_FALSE(avisos.recibidos[0].nuevo);
}

TEST(Anew, UnAnimalSinCategoriaConocidaConservaSusDatosAlGuardar) {
    AppTemporal app;
    auto a = prueba::animal("C1");
    a.categoria = 42;
    a.observaciones = "notas";
    prueba::lugar(a, "B1", 1, 3);
    prueba::guardarAnimal(a);
    abrirComo(false, Origen::Lista, "C1");
    Anew r;
    EXPECT_EQ(texto(r, "Bateria"), "B1");
    EXPECT_EQ(r.Categoria()->currentIndex(), -1);
    MensajesGuionados guion;
    pulsar(r, "Command1");
    const auto leido = leer("C1");
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->animal.categoria, 42);
    EXPECT_EQ(leido->animal.observaciones, "notas");
    EXPECT_EQ(leido->animal.lugar, (Lugar{"B1", 1, 3}));
}

TEST(Anew, UnAnimalQueYaSalioSoloMuestraSuEstado) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("V1", kHembra, "Vendido"));
    abrirComo(false, Origen::Lista, "V1");
    Anew r;
    // An animal that has left gets a one-item state list, so saving cannot change its state.
    ASSERT_EQ(r.Estado()->count(), 1);
    EXPECT_EQ(r.Estado()->currentText(), "Vendido");
    MensajesGuionados guion;
    pulsar(r, "Command1");
    EXPECT_EQ(leer("V1")->animal.estado, "Vendido");
}

TEST(Anew, LasEtiquetasDeLasTareasCuentanLosDias) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("T1"));
    const QDate hoyF = QDate::currentDate();
    // Task dates inserted directly at -3, 0 and +10 days from today, which the labels turn into
    // past, today and pending counts.
    for (auto [tarea, dias] : {std::pair{"destetar", -3}, std::pair{"inocular", 0}, std::pair{"sacrificio", 10}})
        Modulo::Bd().ejecutar("INSERT INTO tareas (fechatar, asignado, tarea) VALUES (?, 'T1', ?)",
                              {hoyF.addDays(dias), QString::fromLatin1(tarea)});
    abrirComo(false, Origen::Lista, "T1");
    Anew r;
    EXPECT_EQ(control<QLabel>(r, "LbDestete")->text(), "Pasaron 3 dias");
    EXPECT_EQ(control<QLabel>(r, "LbInoculacion")->text(), "Realizar Hoy");
    EXPECT_EQ(control<QLabel>(r, "LbSacrificio")->text(), "Faltan 10 dias");
    EXPECT_EQ(texto(r, "Destete"), hoyF.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")));
}

TEST(Anew, LaUbicacionDeLaMadre) {
    AppTemporal app;
    auto mama = prueba::animal("MAMA");
    prueba::lugar(mama, "B1", 2, 7);
    prueba::guardarAnimal(mama);
    prueba::guardarAnimal(prueba::animal("SINLUGAR"));
    // Check3 works in modify mode too; the record's own place is what it overwrites.
    abrirComo(false, Origen::Lista, "MAMA");  // also in modify mode
    Anew r;
    escribir(r, "Umov", "01/01/2009");
    auto* check3 = control<QCheckBox>(r, "Check3");

    // An unknown mother: Check3 ticks but the place and move date stay.
    escribir(r, "Madre", "NADIE");
    check3->click();
    EXPECT_TRUE(check3->isChecked());
    EXPECT_EQ(texto(r, "Bateria"), "B1");  // nothing changed
    EXPECT_EQ(texto(r, "Umov"), "01/01/2009");

    // Unticking clears the place and sets the move date to today.
    check3->click();  // unticked: no place, moved today
    EXPECT_EQ(texto(r, "Bateria"), kSinAsignar);
    EXPECT_EQ(texto(r, "Columna"), kSinAsignar);
    EXPECT_EQ(texto(r, "Umov"), hoy());

    // Found in lowercase, and all three of the mother's values are copied.
    escribir(r, "Madre", "mama");
    check3->click();
    EXPECT_EQ(QStringList({texto(r, "Bateria"), texto(r, "Fila"), texto(r, "Columna")}),
              (QStringList{"B1", "2", "7"}));
    check3->click();
    escribir(r, "Madre", "SINLUGAR");
    check3->click();
    EXPECT_EQ(QStringList({texto(r, "Bateria"), texto(r, "Fila"), texto(r, "Columna")}),
              (QStringList{"-1", "-1", "-1"}));
    MensajesGuionados guion;
    pulsar(r, "Command1");
    EXPECT_EQ(leer("MAMA")->animal.lugar, Lugar{});
}

TEST(Anew, DesdeLasOpcionesDeJaulaGuardaEnLaJaulaElegida) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("AB12"));
    prueba::guardarAnimal(prueba::animal("MAMA"));
    prueba::actividad("destetar", 60, true, true);
    Avisos avisos;
    abrirComo(true, Origen::Opciones);
    // The cage chosen in the options screen pre-fills the place boxes.
    Anew r(nullptr, CajasOpciones{"B1", "3", kTronera});
    EXPECT_EQ(texto(r, "Bateria"), "B1");
    EXPECT_EQ(texto(r, "Fila"), "3");
    EXPECT_EQ(texto(r, "Columna"), kTronera);
    EXPECT_EQ(texto(r, "Umov"), hoy());
    completar(r, "ab12");

    // Aceptar closes the duplicate message and Si accepts the tasks after the second try.
    MensajesGuionados guion({Respuesta::Aceptar, Respuesta::Si});
    pulsar(r, "Command1");
    EXPECT_EQ(guion.textos(), (QStringList{"ESTA LANVERO YA EXISTE!!!"}));
    EXPECT_EQ(Modulo::AgregadoDesdeBopc, 0);
    // The chosen cage is fixed: the place picker and the copy-mother's-place box are disabled.
    EXPECT_FALSE(control<QPushButton>(r, "Command7")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(r, "Check3")->isEnabled());

    escribir(r, "TxtCodigo", "n1");
    pulsar(r, "Command1");
    EXPECT_EQ(r.result(), QDialog::Accepted);
    EXPECT_EQ(Modulo::AgregadoDesdeBopc, -1);
    EXPECT_EQ(leer("N1")->animal.lugar, (Lugar{"B1", 3, 0}));
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM tareas WHERE asignado = 'N1' AND columna = 'Tronera'"), 1);
    // Neither the list nor the mother's figures.
    EXPECT_TRUE(avisos.recibidos.empty());
    EXPECT_FALSE(estadisticasDe("MAMA"));
}

TEST(Anew, UnRegistroCanceladoNoDejaRastro) {
    AppTemporal app;
    abrirComo(true, Origen::Opciones);
    {
        Anew r(nullptr, CajasOpciones{"B1", "3", "4"});
        completar(r, "N1");
        // Command2 cancels; the record is closed inside the block so what follows starts from
        // nothing.
        pulsar(r, "Command2");
        EXPECT_EQ(r.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Modulo::AgregadoDesdeBopc, 0);
    EXPECT_FALSE(existe("N1"));
    abrirComo(true);
    // A list opening ignores the cage passed in and starts unassigned.
    Anew nuevo(nullptr, CajasOpciones{"B1", "3", "4"});
    EXPECT_EQ(texto(nuevo, "Bateria"), kSinAsignar);
}

TEST(Anew, UnLactanteDesdeLaPantallaDeCriasNoTocaLaLista) {
    AppTemporal app;
    auto mama = prueba::animal("MAMA");
    prueba::lugar(mama, "B1", 1, 4);
    prueba::guardarAnimal(mama);
    Avisos avisos;
    abrirComo(true, Origen::Crias);
    Anew r;
    // fijarLactante supplies both the mother and the place, so only the code and the father are
    // typed.
    r.fijarLactante("MAMA", CajasOpciones{"B1", "1", "4"});
    escribir(r, "TxtCodigo", "L1");
    escribir(r, "Padre", "PAPA");
    MensajesGuionados guion;
    pulsar(r, "Command1");
    EXPECT_EQ(r.result(), QDialog::Accepted);
    const auto l = leer("L1");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->animal.estado, kLactante);
    EXPECT_EQ(l->animal.lugar, (Lugar{"B1", 1, 4}));
    EXPECT_TRUE(avisos.recibidos.empty());
    // Unlike the cage-options opening, this save does update the mother's figures, though the list
    // gets no notice.
    EXPECT_EQ(estadisticasDe("MAMA"), (Estadisticas{1, 1, 1.0}));
}

TEST(Anew, ElSelectorDePadresEscribeLaCajaElegida) {
    AppTemporal app;
    auto mt = prueba::animal("MT", kMacho);
    prueba::lugar(mt, "B1", 1, 0);
    for (const auto& a : {mt, prueba::animal("MJ", kMacho), prueba::animal("H1", kHembra),
                          prueba::animal("H0", kHembra, "Gazapo")})
        prueba::guardarAnimal(a);
    abrirComo(true);
    Anew r;
    dialogos::DialogosGuionados dialogos;
    QStringList vistos;
    // H0 is a Gazapo and the males are left out, so the mother picker lists only H1, with Check1
    // hidden.
    dialogos.alAbrir([&](QDialog& d) {
        auto* lista = control<QComboBox>(d, "Codigo");
        for (int i = 0; i < lista->count(); ++i) vistos << lista->itemText(i);
        EXPECT_TRUE(control<QCheckBox>(d, "Check1")->isHidden());
        EXPECT_EQ(d.windowTitle(), "Codigos");
        pulsar(d, "Command1");
    });
    pulsar(r, "Command3");
    // ElegirPadre is 0 for the mother picker and -1 for the father picker.
    EXPECT_EQ(Modulo::ElegirPadre, 0);
    EXPECT_EQ(vistos, (QStringList{"H1"}));
    EXPECT_EQ(texto(r, "Madre"), "H1");

    dialogos.alAbrir([&](QDialog& d) {
        auto* lista = control<QComboBox>(d, "Codigo");
        EXPECT_FALSE(control<QCheckBox>(d, "Check1")->isHidden());
        EXPECT_EQ(lista->count(), 2);
        EXPECT_EQ(lista->currentText(), "MJ");
        // The father picker starts with two males, MJ first; ticking Check1 narrows the list to MT
        // alone.
        control<QCheckBox>(d, "Check1")->click();
        EXPECT_EQ(lista->count(), 1);
        EXPECT_EQ(lista->currentText(), "MT");
        pulsar(d, "Command1");
    });
    pulsar(r, "Command4");
    EXPECT_EQ(Modulo::ElegirPadre, -1);
    EXPECT_EQ(texto(r, "Padre"), "MT");

    // Cancelling leaves the typed code; an empty list clears it.
    dialogos.alAbrir([](QDialog& d) { pulsar(d, "Command2"); });
    pulsar(r, "Command4");
    EXPECT_EQ(texto(r, "Padre"), "MT");
    // Every animal becomes a Gazapo, so the mother picker opens empty and accepting it clears the
    // box.
    Modulo::Bd().ejecutar("UPDATE animales SET estado = 'Gazapo'");
    dialogos.alAbrir([](QDialog& d) { pulsar(d, "Command1"); });
    pulsar(r, "Command3");
    EXPECT_EQ(texto(r, "Madre"), "");
    // Each of the four pickers was an ACod, including the cancelled one.
    EXPECT_EQ(dialogos.abiertos(), (QStringList{"ACod", "ACod", "ACod", "ACod"}));
}

TEST(Anew, ElSelectorDeUbicacionOfreceLosLugaresLibres) {
    AppTemporal app;
    // B2 is created first, yet the picker lists B1 before it.
    prueba::bateria("B2", 2, 4);
    prueba::bateria("B1", 3, 3);
    auto ocupante = prueba::animal("O1");
    prueba::lugar(ocupante, "B1", 2, 2);
    auto lactante = prueba::animal("L1", kHembra, kLactante);
    prueba::lugar(lactante, "B1", 2, 3);
    for (const auto& a : {ocupante, lactante}) prueba::guardarAnimal(a);
    abrirComo(true);
    Anew r;
    escribir(r, "Umov", "01/01/2009");
    dialogos::DialogosGuionados dialogos;

    const auto items = [](QComboBox* c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
        return t;
    };
    // Accepting at once: no place, today.
    dialogos.alAbrir([&](QDialog& d) {
        auto& u = static_cast<AUbi&>(d);
        EXPECT_EQ(d.windowTitle(), "Ubicacion");
        EXPECT_EQ(items(u.Bateria()), (QStringList{kSinAsignar, "B1", "B2"}));
        EXPECT_EQ(items(u.Fila()), (QStringList{kSinAsignar}));
        EXPECT_EQ(u.Columna()->currentText(), kSinAsignar);
        pulsar(d, "Command1");
    });
    pulsar(r, "Command7");
    EXPECT_EQ(texto(r, "Umov"), hoy());
    EXPECT_EQ(texto(r, "Bateria"), kSinAsignar);

    // An incomplete place is refused; then a free cage is taken.
    dialogos.alAbrir([&](QDialog& d) {
        auto& u = static_cast<AUbi&>(d);
        u.Bateria()->setCurrentText("B1");
        // A battery with no row chosen is refused with a message, and the picker stays open.
        EXPECT_EQ(items(u.Fila()), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(u.Fila()->currentIndex(), -1);
        MensajesGuionados guion;
        pulsar(d, "Command1");
        EXPECT_EQ(guion.textos(), (QStringList{"COMPLETE LOS DATOS"}));
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
        EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
        u.Fila()->setCurrentText("2");
        // Row 2 leaves out column 2, held by O1, but offers column 3 even though the nursing young
        // L1 sits there; row 1 offers every column.
        EXPECT_EQ(items(u.Columna()), (QStringList{kTronera, "1", "3"}));
        u.Fila()->setCurrentText("1");
        EXPECT_EQ(items(u.Columna()), (QStringList{kTronera, "1", "2", "3"}));
        u.Fila()->setCurrentText("2");
        u.Columna()->setCurrentText("3");
        u.Umov()->setDate(QDate(2009, 5, 2));
        pulsar(d, "Command1");
    });
    pulsar(r, "Command7");
    EXPECT_EQ(QStringList({texto(r, "Umov"), texto(r, "Bateria"), texto(r, "Fila"), texto(r, "Columna")}),
              (QStringList{"02/05/2009", "B1", "2", "3"}));

    // A nursing young: every column of the row and no tronera.
    r.Estado()->setCurrentText(kLactante);
    dialogos.alAbrir([&](QDialog& d) {
        auto& u = static_cast<AUbi&>(d);
        u.Bateria()->setCurrentText("B1");
        u.Fila()->setCurrentText("2");
        EXPECT_EQ(items(u.Columna()), (QStringList{"1", "2", "3"}));
        u.Columna()->setCurrentText("2");
        pulsar(d, "Command1");
    });
    pulsar(r, "Command7");
    EXPECT_EQ(texto(r, "Columna"), "2");

    // A tronera male is moved by its own screen, not by this picker.
    escribir(r, "Columna", kTronera);
    EXPECT_TRUE(control<QPushButton>(r, "Command7")->isEnabled());
    pulsar(r, "Command7");
    EXPECT_EQ(dialogos.abiertos(), (QStringList{"AUbi", "AUbi", "AUbi", "AUbiTronera"}));
}

// Two batteries whose names differ only at their end: the picker's box and
// its open lists show every name whole.
TEST(Anew, ElSelectorDeUbicacionMuestraEnteroElNombreMasLargo) {
    AppTemporal app;
    prueba::bateria("Galpon Norte del Arroyo A", 2, 4);
    prueba::bateria("Galpon Norte del Arroyo B", 2, 4);
    abrirComo(true);
    Anew r;
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([&](QDialog& d) {
        auto& u = static_cast<AUbi&>(d);
        u.Bateria()->setCurrentText("Galpon Norte del Arroyo B");
        u.Fila()->setCurrentText("1");
        d.show();
        // Shown and processed so the boxes take their real widths before measuring.
        QCoreApplication::processEvents();
        // The box shows the longest name whole.
        EXPECT_GE(u.Bateria()->width(), u.Bateria()->sizeHint().width());
        // The open lists too, also in a style that opens a list only as
        // wide as its box.
        const std::unique_ptr<QStyle> estilo(QStyleFactory::create(QStringLiteral("Windows")));
        ASSERT_TRUE(estilo);
        for (QComboBox* lista : {u.Bateria(), u.Fila(), u.Columna()}) {
            SCOPED_TRACE(lista->objectName().toStdString());
            lista->setStyle(estilo.get());
            lista->showPopup();
            QAbstractItemView* vista = lista->view();
            ASSERT_TRUE(vista->isVisible());
            // Room taken by the view's focus frame on each side, plus one pixel each, added to
            // each item's text width.
            const int margen = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
            for (int i = 0; i < lista->count(); ++i)
                EXPECT_LE(vista->fontMetrics().horizontalAdvance(lista->itemText(i)) + margen, vista->viewport()->width())
                    << lista->itemText(i).toStdString();
            lista->hidePopup();
        }
        // Styles are restored before the lambda ends, because estilo is destroyed then and the
        // boxes must not keep pointing at it.
        for (QComboBox* lista : {u.Bateria(), u.Fila(), u.Columna()}) lista->setStyle(nullptr);
        // Command2 closes the picker without using the choice.
        pulsar(d, "Command2");
    });
    pulsar(r, "Command7");
}
