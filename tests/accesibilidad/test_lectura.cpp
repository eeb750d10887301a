// What a screen reader hears, read from the accessibility tree of the window
// the user opened: a label showing a value reads that value (its caption as
// the description), a pedigree button the code it shows, a window its title
// as it reads now, and Qt's print dialog its options in Spanish.

#include "AppTemporal.h"
#include "Granja.h"

#include "activities/AcMain.h"
#include "activities/AcObser.h"
#include "animals/ACaPi.h"
#include "animals/Anew.h"
#include "batteries/BMain.h"
#include "batteries/BOpc.h"
#include "breeding/Bmachos.h"
#include "breeding/MGene.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::Pair;

namespace {

using Lectura = std::pair<QString, QString>;  // what is read: name, description

// Every element under the window, as a screen reader walks it.
void recorrer(QAccessibleInterface* i, std::vector<Lectura>& leido) {
    // A child index with no interface is skipped, not walked.
    if (!i) return;
    // Each element records its name and description, parents before their children.
    leido.emplace_back(i->text(QAccessible::Name), i->text(QAccessible::Description));
    for (int k = 0; k < i->childCount(); ++k) recorrer(i->child(k), leido);
}

// Starts the walk at the window itself, so the window's own name is the first entry.
std::vector<Lectura> leer(QWidget& ventana) {
    std::vector<Lectura> leido;
    recorrer(QAccessible::queryAccessibleInterface(&ventana), leido);
    return leido;
}

QString nombreDeVentana(QWidget& ventana) {
    return QAccessible::queryAccessibleInterface(&ventana)->text(QAccessible::Name);
}

// Built from UTF-8 so accented expectations such as "Inoculación" compare equal.
Lectura l(const char* nombre, const char* descripcion) {
    return {QString::fromUtf8(nombre), QString::fromUtf8(descripcion)};
}

// The window is shown, made active and given one pass of the event loop so its accessible texts
// are current before reading.
void mostrar(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
}

// dialogos intercepts modal dialogs; here the handlers run for the dialogs in the order they open,
// as the abiertos check confirms.
class LoQueSeLee : public ::testing::Test {
protected:
    AppTemporal app;
    dialogos::DialogosGuionados dialogos;
};

// Row 1 of B1: the tronera male T1 with the female H1 assigned to him.
TEST_F(LoQueSeLee, LaTroneraYSusFechasLeenLosValoresQueMuestranYElTituloQueSeLesDio) {
    // B1 has 2 rows and 4 columns; T1 sits in row 1, column 0 and H1 beside him in column 1.
    granja::bateria(QStringLiteral("B1"), 2, 4);
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::asignacion({.macho = "T1", .hembra = "H1"});
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("B1"));
    mapa.Command5_Click();

    std::vector<Lectura> tronera, fechas;
    QString titulo;
    // First dialog, BOpc: its Command6 opens the tronera screen.
    dialogos.alAbrir([](QDialog& opciones) {
        mostrar(opciones);
        QTest::mouseClick(opciones.findChild<QAbstractButton*>(QStringLiteral("Command6")), Qt::LeftButton);
    });
    // Second dialog, Bmachos: title and tree are read before its first row's column 1 is clicked
    // and Command4 opens the dates.
    dialogos.alAbrir([&](QDialog& d) {
        mostrar(d);
        titulo = nombreDeVentana(d);
        tronera = leer(d);
        auto* lista = d.findChild<ListaIconos*>(QStringLiteral("Lista"));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->modelo()->index(0, 1)).center());
        QTest::mouseClick(d.findChild<QAbstractButton*>(QStringLiteral("Command4")), Qt::LeftButton);
    });
    // Third dialog, BFechas: only read, not acted on.
    dialogos.alAbrir([&](QDialog& d) { fechas = leer(d); });
    QTest::mouseClick(mapa.machos(1).front(), Qt::LeftButton);
    ASSERT_EQ(dialogos.abiertos(), (QStringList{"BOpc", "Bmachos", "BFechas"}));

    EXPECT_EQ(titulo, QStringLiteral("Tronera: 1"));
    EXPECT_THAT(tronera, IsSupersetOf({l("B1", "Bateria:"), l("1", "Fila:"), l("Tronera", "Columna:"),
                                       l("T1", "Macho")}));
    EXPECT_THAT(fechas, Contains(l("H1", "Hembra")));
    // A label must not read its caption as its value: no entry may have the caption as both name
    // and description.
    for (const char* rotulo : {"Bateria:", "Fila:", "Columna:", "Macho"})
        EXPECT_THAT(tronera, Not(Contains(Pair(QString::fromUtf8(rotulo), QString::fromUtf8(rotulo)))));
}

// One task dated today for H-001, so the today list set below finds it.
TEST_F(LoQueSeLee, ElCierreDeUnaTareaLeeElAnimalYLaActividad) {
    granja::animal({.codigo = "H-001"});
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES (?, 'H-001', 'peinar')"),
                          {QDate::currentDate()});
    AcMain agenda;
    // View and sub-list are set before the closing screen is built, which must report it loaded.
    Modulo::VistaActividades = QStringLiteral("Predeterminada");
    Modulo::SubListaActividades = QStringLiteral("parahoy");
    AcObser cierre(agenda);
    ASSERT_TRUE(cierre.cargada());
    EXPECT_THAT(leer(cierre), IsSupersetOf({l("H-001", "Animal:"), l("peinar", "Actividad:")}));
}

TEST_F(LoQueSeLee, LaFichaYLasFechasDelRegistroLeenElValorQueMuestran) {
    granja::animal({.codigo = "A1", .sexo = "Macho"});
    // The birth date 2008-12-31 is expected to read as "31/12/2008", day first.
    ACaPi ficha({QStringLiteral("A1"), QStringLiteral("Macho"), QDate(2008, 12, 31), QStringLiteral("B1 2 Tronera"),
                 QStringLiteral("No Definido")});
    EXPECT_THAT(leer(ficha), IsSupersetOf({l("A1", "Codigo:"), l("Macho", "Sexo"), l("31/12/2008", "Fecha de Nacimiento"),
                                           l("B1 2 Tronera", "Ubicacion")}));
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    Anew registro;
    // A new record has no dates yet, and each date label reads "..." as its value.
    EXPECT_THAT(leer(registro), IsSupersetOf({l("...", "Destete:"), l("...", "Inoculación:"), l("...", "Sacrificio:")}));
}

TEST_F(LoQueSeLee, LosBotonesDelPedigreeLeenElCodigoQueMuestran) {
    // P1 and M1 have empty parents, so C1's grandparents' places stay empty.
    granja::animal({.codigo = "P1", .sexo = "Macho", .madre = "", .padre = ""});
    granja::animal({.codigo = "M1", .madre = "", .padre = ""});
    granja::animal({.codigo = "C1", .madre = "M1", .padre = "P1"});
    Modulo::CodigoActual = QStringLiteral("C1");
    MGene genetica;
    // The grandparents are not recorded: an empty place is read by its position.
    EXPECT_THAT(leer(genetica), IsSupersetOf({l("C1", "Posicion 0"), l("P1", "Posicion 1"), l("M1", "Posicion 2"),
                                              l("Posicion 3", "Posicion 3")}));
}

TEST(Impresion, LasOpcionesDelDialogoDeImpresionSeLeenEnEspanol) {
    QPrinter impresora;
    QPrintDialog dialogo(&impresora);
    dialogo.show();
    QCoreApplication::processEvents();
    QAbstractButton* opciones = nullptr;
    // The button is found by its Spanish text; if several match, the last one is kept.
    for (auto* b : dialogo.findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("&Opciones >>")) opciones = b;
    ASSERT_NE(opciones, nullptr);
    // Expanding the options brings the duplex controls into the accessibility tree before it is
    // read.
    QTest::mouseClick(opciones, Qt::LeftButton);
    QStringList nombres;
    for (const auto& [nombre, descripcion] : leer(dialogo)) nombres << nombre;
    EXPECT_THAT(nombres, IsSupersetOf({QStringLiteral("Páginas"), QStringLiteral("Impresión a doble cara"),
                                       QStringLiteral("Desactivada"), QStringLiteral("Encuadernado por el lado largo"),
                                       QStringLiteral("Encuadernado por el lado corto")}));
    // The English captions must be absent, not merely joined by Spanish ones.
    for (const char* ingles : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"})
        EXPECT_THAT(nombres, Not(Contains(QString::fromLatin1(ingles))));
}

}  // namespace
