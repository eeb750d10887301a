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
#include "common/Modulo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
