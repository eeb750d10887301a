/*
 * Tests the battery configuration dialog CBat and the input checks of baterias::controlarAlta
 * behind it. The parameterised suite feeds text as typed and checks which message the first
 * failing check returns and which box it sends focus to. The fixture tests drive the dialog
 * through its handlers, or through real mouse and key events. MensajesGuionados records each
 * message box and answers each question from the list it is given. Results are read back from the
 * list box, the text boxes and the baterias and animales tables.
 */
#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/Baterias.h"
#include "batteries/CBat.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using mensajes::Respuesta;

namespace {

// Lines are broken with \r. The rejection text has the battery name appended after the final \r,
// as the cases add "B1".
const QString kNumeros = QStringLiteral("CONTROLE QUE SEAN DATOS NUMERICOS.\r(FILAS - COLUMNAS)\r");
const QString kNombre = QStringLiteral("INGRESE EL NOMBRE DE LA BATERIA");
const QString kFilas = QStringLiteral("CONTROLE EL NUMERO DE FILAS INGRESADO.\r(DEBE SER UN NUMERO ENTRE 1 Y 6 INCLUSIVE)\r");
const QString kColumnas =
    QStringLiteral("CONTROLE EL NUMERO DE COLUMNAS INGRESADO.\r(DEBE SER UN NUMERO ENTRE 1 Y 50 INCLUSIVE)\r");
const QString kExistente = QStringLiteral("NOMBRE DE BATERIA EXISTENTE POR FAVOR ESCRIBA OTRO NOMBRE");

struct CasoAlta {
    const char* nombre;
    const char* filas;
    const char* columnas;
    // The box the rejection sends focus to. Ninguno means no box.
    QString mensaje;  // empty: accepted
    baterias::Campo foco;
};

class Controles : public ::testing::TestWithParam<CasoAlta> {};

TEST_P(Controles, ElPrimerControlQueFallaEsElRechazo) {
    const CasoAlta& c = GetParam();
    const auto r = baterias::controlarAlta(QString::fromUtf8(c.nombre), QString::fromUtf8(c.filas),
                                           QString::fromUtf8(c.columnas));
    if (c.mensaje.isEmpty()) {
        // The streamed text is evaluated only when the expectation fails, which is when r does
        // hold a rejection, so the dereference is reached only then.
        EXPECT_FALSE(r.has_value()) << r->texto.toStdString();
        return;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->texto, c.mensaje);
    EXPECT_EQ(r->foco, c.foco);
    EXPECT_EQ(r->icono, mensajes::Icono::Exclamacion);
    EXPECT_EQ(r->titulo, QStringLiteral("Error en ingreso de dato"));
}

// The cases fix the order of checks: numbers first (even with an empty name), then the name, then
// rows from 1 to 6, then columns from 1 to 50. "6,5" and "2.5" pass as numbers but fail as rows.
// Surrounding spaces and "50,0" are accepted.
INSTANTIATE_TEST_SUITE_P(
    Bateria, Controles,
    ::testing::Values(CasoAlta{"B1", "", "10", kNumeros + "B1", baterias::Campo::Ninguno},
                      // an empty box is a number message even with no name
                      CasoAlta{"", "", "", kNumeros, baterias::Campo::Ninguno},
                      CasoAlta{"B1", "dos", "10", kNumeros + "B1", baterias::Campo::Ninguno},
                      CasoAlta{"", "2", "10", kNombre, baterias::Campo::Nombre},
                      CasoAlta{"B1", "0", "10", kFilas + "B1", baterias::Campo::Filas},
                      CasoAlta{"B1", "7", "10", kFilas + "B1", baterias::Campo::Filas},
                      CasoAlta{"B1", "6,5", "10", kFilas + "B1", baterias::Campo::Filas},
                      CasoAlta{"B1", "2.5", "10", kFilas + "B1", baterias::Campo::Filas},
                      CasoAlta{"B1", "1", "0", kColumnas + "B1", baterias::Campo::Columnas},
                      CasoAlta{"B1", "1", "51", kColumnas + "B1", baterias::Campo::Columnas},
                      CasoAlta{"B1", "1", "1", {}, baterias::Campo::Ninguno},
                      CasoAlta{"B1", "6", "50", {}, baterias::Campo::Ninguno},
                      CasoAlta{"B1", " 6 ", "50,0", {}, baterias::Campo::Ninguno}));

class PantallaCBat : public ::testing::Test {
protected:
    AppTemporal app;

    // Finds the box by its object name. The helpers below assume the box exists.
    QLineEdit* caja(CBat& d, const char* nombre) { return d.findChild<QLineEdit*>(QString::fromLatin1(nombre)); }
    ListaIconos* lista(CBat& d) { return d.findChild<ListaIconos*>(QStringLiteral("ListaB")); }
    void escribir(CBat& d, const QString& nombre, const QString& filas, const QString& columnas) {
        caja(d, "BNombre")->setText(nombre);
        caja(d, "BFilas")->setText(filas);
        caja(d, "BColumnas")->setText(columnas);
    }
    // Column 1 of the list model holds the battery name. The list is read in display order.
    QStringList nombres(CBat& d) {
        QStringList r;
        for (int i = 0; i < lista(d)->modelo()->cantidad(); ++i) r << lista(d)->modelo()->texto(i, 1);
        return r;
    }
};

TEST_F(PantallaCBat, CargaEnElOrdenDeLaTablaYUnClicLlenaLasCajas) {
    granja::bateria(QStringLiteral("Zeta"), 2, 10);
    granja::bateria(QStringLiteral("Alfa"), 6, 50);
    CBat d;
    // The list keeps the table's order, so Zeta, written first, comes before Alfa.
    EXPECT_EQ(nombres(d), (QStringList{"Zeta", "Alfa"}));
    EXPECT_TRUE(caja(d, "BNombre")->text().isEmpty());
    EXPECT_EQ(caja(d, "BNombre")->maxLength(), 15);
    // Clicking row 1 fills all three boxes from that battery.
    d.ListaB_Click(1);
    EXPECT_EQ(caja(d, "BNombre")->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(caja(d, "BFilas")->text(), QStringLiteral("6"));
    EXPECT_EQ(caja(d, "BColumnas")->text(), QStringLiteral("50"));
    lista(d)->clicEncabezado(1);  // the battery list never sorts
    EXPECT_EQ(nombres(d), (QStringList{"Zeta", "Alfa"}));
}

TEST_F(PantallaCBat, EnterEnUnaCajaNoPulsaNingunBoton) {
    CBat d;
    d.show();
    mensajes::MensajesGuionados guion;
    escribir(d, QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("3"));
    for (const char* nombre : {"BNombre", "BFilas", "BColumnas"}) {
        caja(d, nombre)->setFocus();
        // Return is sent to each box in turn. The checks below show that no button acted: no
        // message, no new battery, and the dialog still open.
        QTest::keyClick(caja(d, nombre), Qt::Key_Return);
    }
    EXPECT_TRUE(guion.vacio());
    EXPECT_TRUE(nombres(d).isEmpty());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(PantallaCBat, AgregarGuardaTalCualYUnNombreRepetidoSinImportarMayusculasSeRechaza) {
    CBat d;
    mensajes::MensajesGuionados guion;
    escribir(d, QStringLiteral("Nave d'Oro"), QStringLiteral("4"), QStringLiteral("12"));
    // Adding stores the name as typed, apostrophe included, and clears the name box afterwards.
    d.Command1_Click();
    EXPECT_TRUE(guion.vacio());
    EXPECT_EQ(nombres(d), QStringList{"Nave d'Oro"});
    EXPECT_TRUE(caja(d, "BNombre")->text().isEmpty());
    // Looking the battery up in upper case still finds it.
    const auto b = baterias::buscar(QStringLiteral("NAVE D'ORO"));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->nombre, QStringLiteral("Nave d'Oro"));
    EXPECT_EQ(b->filas, 4);
    EXPECT_EQ(b->columnas, 12);

    // The same name in other letter case counts as existing. The typed name stays in its box for
    // correction.
    escribir(d, QStringLiteral("nave d'oro"), QStringLiteral("2"), QStringLiteral("3"));
    d.Command1_Click();
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, kExistente);
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(caja(d, "BNombre")->text(), QStringLiteral("nave d'oro"));
    EXPECT_EQ(nombres(d).size(), 1);
}

TEST_F(PantallaCBat, ModificarPreguntaConAmbosValoresYPasaLaFilaAlFinal) {
    granja::bateria(QStringLiteral("B1"), 2, 10);
    granja::bateria(QStringLiteral("B2"), 3, 10);
    CBat d;
    // Row 0 supplies the old values that the confirmation shows before the new ones.
    d.ListaB_Click(0);
    mensajes::MensajesGuionados guion({Respuesta::Si});
    escribir(d, QStringLiteral("B1"), QStringLiteral("5"), QStringLiteral("20"));
    d.Command4_Click();
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE MODIFICAR LA SIGUIENTE BATERIA?\r\rNOMBRE: B1\rFILAS: "
                                                   "2\rCOLUMNAS: 10\r\rPOR\r\rNOMBRE: B1\rFILAS: 5\rCOLUMNAS: 20"));
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Morvane"));
    // The modified battery moves to the end of the list.
    EXPECT_EQ(nombres(d), (QStringList{"B2", "B1"}));
    EXPECT_EQ(baterias::buscar(QStringLiteral("B1"))->columnas, 20);
    EXPECT_TRUE(caja(d, "BFilas")->text().isEmpty());
}

TEST_F(PantallaCBat, ModificarConNombreVacioPreguntaYRechazaDespues) {
    granja::bateria(QStringLiteral("B1"), 2, 10);
    CBat d;
    mensajes::MensajesGuionados guion({Respuesta::Si});
    escribir(d, QString(), QStringLiteral("2"), QStringLiteral("10"));
    // The confirmation is asked before the name is checked. Even answering Si leads to the name
    // message, and the stored rows stay unchanged.
    d.Command4_Click();
    ASSERT_EQ(guion.mostrados().size(), 2u);
    EXPECT_TRUE(guion.mostrados()[0].texto.endsWith(QStringLiteral("NOMBRE: \rFILAS: 2\rCOLUMNAS: 10")));
    EXPECT_EQ(guion.mostrados()[1].texto, kNombre);
    EXPECT_EQ(baterias::buscar(QStringLiteral("B1"))->filas, 2);
}

TEST_F(PantallaCBat, ModificarAlNombreDeOtraSeRechazaYNoCambiaNada) {
    granja::bateria(QStringLiteral("B1"), 2, 10);
    granja::bateria(QStringLiteral("B2"), 3, 10);
    CBat d;
    mensajes::MensajesGuionados guion({Respuesta::Si});
    // "b2" matches B2 without regard to case, so B1 keeps its rows. The typed name stays in the
    // box.
    escribir(d, QStringLiteral("b2"), QStringLiteral("2"), QStringLiteral("10"));
    d.Command4_Click();
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto, kExistente);
    EXPECT_EQ(nombres(d), (QStringList{"B1", "B2"}));
    EXPECT_EQ(baterias::buscar(QStringLiteral("B1"))->filas, 2);
    EXPECT_EQ(caja(d, "BNombre")->text(), QStringLiteral("b2"));
}

TEST_F(PantallaCBat, EliminarPideUnaConfirmacion) {
    granja::bateria(QStringLiteral("B'1"), 2, 10);
    granja::animal({.codigo = "H1"});  // placed nowhere
    CBat d;
    {
        mensajes::MensajesGuionados guion({Respuesta::No});
        // Answering No keeps the battery.
        d.Command2_Click();
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR LA BATERIA B'1?"));
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Pregunta);
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
        EXPECT_TRUE(baterias::hayBaterias());
    }
    mensajes::MensajesGuionados guion({Respuesta::Si});
    d.Command2_Click();
    EXPECT_EQ(guion.mostrados().size(), 1u);
    EXPECT_FALSE(baterias::hayBaterias());
    EXPECT_TRUE(nombres(d).isEmpty());

    // With no battery left, delete shows "NO HAY BATERIAS CARGADAS" without asking for
    // confirmation. Modify checks the numbers in the boxes before that.
    d.Command2_Click();  // nothing left to delete
    d.Command4_Click();  // nor to modify (the boxes hold no numbers: that message first)
    escribir(d, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1"));
    d.Command4_Click();
    EXPECT_EQ(guion.textos(), (QStringList{QStringLiteral("¿ESTA SEGURO DE ELIMINAR LA BATERIA B'1?"),
                                           QStringLiteral("NO HAY BATERIAS CARGADAS"), kNumeros,
                                           QStringLiteral("NO HAY BATERIAS CARGADAS")}));
}

TEST_F(PantallaCBat, ElNombreMenosUnoSeRechazaAlAgregarYAlModificar) {
    const QString reservado = QStringLiteral("EL NOMBRE -1 ESTA RESERVADO PARA LOS LANVEROS SIN UBICACION\r"
                                             "POR FAVOR ESCRIBA OTRO NOMBRE");
    struct Caso {
        const char* que;
        const char* boton;
    };
    granja::bateria(QStringLiteral("B1"), 2, 10);
    granja::animal({.codigo = "H1"});  // placed nowhere
    for (const Caso c : {Caso{"agregar", "Command1"}, Caso{"modificar", "Command4"}}) {
        SCOPED_TRACE(c.que);
        CBat d;
        d.show();
        // Making the dialog active lets the mouse click give the name box keyboard focus, which
        // the key events below rely on.
        QApplication::setActiveWindow(&d);
        d.ListaB_Click(0);
        mensajes::MensajesGuionados guion({Respuesta::Si});
        // The user clicks into the name box, replaces the name and presses the button.
        QLineEdit* nombre = caja(d, "BNombre");
        QTest::mouseClick(nombre, Qt::LeftButton);
        // Ctrl+A selects the whole name, so the typed text replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-1"));
        QTest::mouseClick(d.findChild<QPushButton*>(QString::fromLatin1(c.boton)), Qt::LeftButton);
        // Refused at once: no confirmation is asked for a name that cannot be.
        ASSERT_EQ(guion.textos(), QStringList{reservado});
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Exclamacion);
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Error en ingreso de dato"));
        // After the rejection, focus is back in the name box.
        EXPECT_EQ(QApplication::focusWidget(), nombre);
        EXPECT_EQ(granja::filas(QStringLiteral("SELECT nombre, filas, columnas FROM baterias")),
                  QStringList{"B1|2|10"});
        EXPECT_EQ(nombres(d), QStringList{"B1"});
        EXPECT_EQ(nombre->text(), QStringLiteral("-1"));
        // The animal placed nowhere keeps battery, row and column at -1.
        EXPECT_EQ(granja::filas(QStringLiteral("SELECT bateria, fila, columna FROM animales")),
                  QStringList{"-1|-1|-1"});
    }
}

// A file written before the name "-1" was refused may hold such a battery:
// renaming it carries what stands in its cages, never the animals without a
// place (sold ones included) nor their pending tasks.
TEST_F(PantallaCBat, RenombrarUnaBateriaMenosUnoExistenteNoUbicaALosAnimalesSinLugar) {
    granja::bateria(QStringLiteral("-1"), 2, 10);
    granja::animal({.codigo = "H1"});
    granja::animal({.codigo = "V1", .estado = "Vendido"});
    // J1 has battery "-1" like the unplaced animals, but with row 2 and column 3. Only such a row
    // should move to the renamed battery.
    granja::animal({.codigo = "J1", .fila = 2, .columna = 3});  // in a cage of that battery
    // A pending task recorded on the no-place battery, which the rename must leave as it is.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (realizada, fechatar, asignado, tarea, bateria, fila, "
                                         "columna) VALUES (0, '2009-06-01', 'H1', 'destetar', '-1', '-1', '-1')"));
    CBat d;
    d.show();
    QApplication::setActiveWindow(&d);
    d.ListaB_Click(0);
    mensajes::MensajesGuionados guion({Respuesta::Si});
    QTest::mouseClick(caja(d, "BNombre"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Norte"));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command4")), Qt::LeftButton);
    // The new name passes every check, so only the confirmation is shown, and answering Si applies
    // the rename.
    ASSERT_EQ(guion.mostrados().size(), 1u);  // the confirmation alone
    EXPECT_EQ(nombres(d), QStringList{"Norte"});
    EXPECT_EQ(granja::filas(QStringLiteral("SELECT codigo, bateria, fila, columna FROM animales ORDER BY codigo")),
              (QStringList{"H1|-1|-1|-1", "J1|Norte|2|3", "V1|-1|-1|-1"}));
    EXPECT_EQ(granja::filas(QStringLiteral("SELECT bateria, fila, columna FROM tareas")), QStringList{"-1|-1|-1"});
}

}  // namespace
