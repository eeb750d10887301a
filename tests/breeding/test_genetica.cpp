// The genetics screen: the pedigree with its quality marks, the ancestors
// opened in the record, and the services with the births matched to them.

#include "AppTemporal.h"
#include "Granja.h"
#include "Linaje.h"
#include "animals/AMain.h"
#include "animals/Anew.h"
#include "animals/ListaAnimales.h"
#include "breeding/Genetica.h"
#include "breeding/MGene.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using linaje::animal;
using linaje::servicio;

// Returns the ISO date that lies dias days after base; dia(2020-01-01, 111) is "2020-04-21".
QString dia(const QDate& base, int dias) { return base.addDays(dias).toString(Qt::ISODate); }

// Three generations with a parent left out, a parent code that names no
// animal and an animal recorded as its own great-grandfather.
class Pedigree : public ::testing::Test {
protected:
    // animal takes code, father, mother, quality and sex, as the positions and marks checked below
    // show.
    Pedigree() {
        animal("A", "P", "M", "+ +", "Macho");
        animal("P", "PP", "", "-", "Macho");
        animal("M", "FANTASMA", "MM", "No Definido");
        animal("PP", "A", "PPM", "=", "Macho");
        animal("MM", "MMP", "MMM", "Muy buena");
        animal("MMP", "", "", "- -", "Macho");
        animal("MMM", "", "", "+");
        // Each MGene in these tests opens on A.
        Modulo::CodigoActual = QStringLiteral("A");
    }
    AppTemporal app;
};

// Position k's father sits at 2k+1 and its mother at 2k+2. A(0) gives P(1) and M(2); P gives PP(3)
// and nothing(4); M gives FANTASMA(5) and MM(6); PP gives A again(7) and PPM(8). The empty slot 4
// and FANTASMA, which has no record, leave 9 to 12 blank, and MM gives MMP(13) and MMM(14).
TEST_F(Pedigree, LasQuincePosicionesPadreEn2kMas1MadreEn2kMas2) {
    const QStringList esperado = {"A", "P", "M", "PP", "", "FANTASMA", "MM", "A", "PPM", "", "", "", "", "MMP", "MMM"};
    MGene g;
    for (int k = 0; k < genetica::kPosiciones; ++k) EXPECT_EQ(g.posicion(k)->text(), esperado[k]) << k;
    EXPECT_EQ(Modulo::CodigoGenetica, QStringLiteral("A"));
    EXPECT_EQ(Modulo::SexoGenetica, QStringLiteral("Macho"));
    // The male colour for A at position 0 and the female one for M at position 2; an Indefinido
    // animal gets the female one further down.
    EXPECT_EQ(g.posicion(0)->palette().color(QPalette::Button), QColor(192, 255, 255));
    EXPECT_EQ(g.posicion(2)->palette().color(QPalette::Button), QColor(255, 192, 255));
    EXPECT_TRUE(g.posicion(0)->font().bold() || g.posicion(0)->styleSheet().contains(QLatin1String("bold")));
    EXPECT_EQ(g.fnac()->text(), QStringLiteral("01/03/2009"));
    // Only when this variable is set, the marks are shown and the screen is saved as an image for
    // looking at by hand.
    if (qEnvironmentVariableIsSet("MORVANE_VER_PANTALLAS")) {
        g.botonMarcas()->click();
        g.grab().save(QStringLiteral("/tmp/mgene.png"));
    }
}

TEST_F(Pedigree, LasMarcasSeMuestranConSuCalidadYSeOcultanSinAyuda) {
    MGene g;
    // Marks start hidden, before the button is pressed.
    for (int k = 0; k < genetica::kPosiciones; ++k) EXPECT_FALSE(g.marca(k)->isVisibleTo(&g)) << k;
    g.botonMarcas()->click();
    EXPECT_FALSE(g.geneticaOculta());
    EXPECT_EQ(g.botonMarcas()->etiqueta(), QStringLiteral("Ocultar Genética"));
    struct Caso {
        int posicion;
        const char* calidad;  // nullptr: no mark
        int dibujo;
    };
    // Positions 4 (empty), 5 (FANTASMA, no record) and 8 (PPM, no record) show no mark. The rest
    // show the drawing numbered by their quality text, with the text as tooltip.
    const Caso casos[] = {{0, "+ +", 5},       {1, "-", 2},       {2, "No Definido", 6}, {3, "=", 3},
                          {4, nullptr, 0},     {5, nullptr, 0},   {6, "Muy buena", 6},   {7, "+ +", 5},
                          {8, nullptr, 0},     {13, "- -", 1},    {14, "+", 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.posicion);
        QLabel* m = g.marca(c.posicion);
        EXPECT_EQ(m->isVisibleTo(&g), c.calidad != nullptr);
        if (!c.calidad) continue;
        EXPECT_EQ(m->toolTip(), QString::fromUtf8(c.calidad));
        EXPECT_EQ(m->pixmap().toImage(), MGene::dibujoMarca(c.dibujo).toImage());
    }
    // A quality changed meanwhile shows at the next showing.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET calidad = '=' WHERE codigo = 'P'"));
    g.botonMarcas()->click();
    EXPECT_TRUE(g.geneticaOculta());
    EXPECT_EQ(g.botonMarcas()->etiqueta(), QStringLiteral("Mostrar Genética"));
    // Hiding clears the tooltips as well as hiding the marks.
    for (int k = 0; k < genetica::kPosiciones; ++k) {
        EXPECT_FALSE(g.marca(k)->isVisibleTo(&g)) << k;
        EXPECT_EQ(g.marca(k)->toolTip(), QString()) << k;
    }
    g.botonMarcas()->click();
    EXPECT_EQ(g.marca(1)->toolTip(), QStringLiteral("="));
}

TEST(MarcasDeCalidad, CadaGradoTieneSuDibujoPorSuTextoExacto) {
    // The text must match exactly: "++" without the space is not "+ +", and like "No Definido" and
    // the empty text it gets drawing 6.
    const std::pair<const char*, int> casos[] = {{"- -", 1}, {"-", 2},  {"=", 3},           {"+", 4},
                                                 {"+ +", 5}, {"++", 6}, {"No Definido", 6}, {"", 6}};
    for (const auto& [calidad, dibujo] : casos) EXPECT_EQ(MGene::numeroMarca(QString::fromUtf8(calidad)), dibujo) << calidad;
    // Drawings 1 to 6 all share one 35x16 size.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(MGene::dibujoMarca(i).size(), QSize(35, 16));
    EXPECT_NE(MGene::dibujoMarca(1).toImage(), MGene::dibujoMarca(5).toImage());
}

TEST_F(Pedigree, UnAncestroSeAbreEnElRegistroYNadaSeRecarga) {
    MGene g;
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) {
        EXPECT_EQ(Modulo::ModoAnew, 0);
        EXPECT_EQ(Modulo::CodigoActual, QStringLiteral("MM"));
        EXPECT_EQ(dynamic_cast<Anew&>(d).TxtCodigo()->text(), QStringLiteral("MM"));
        d.reject();
    });
    // Position 6 holds MM, which opens the record in mode 0 with CodigoActual set to MM.
    g.posicion(6)->click();
    // Empty, and a code that names no animal: nothing opens.
    g.posicion(4)->click();
    g.posicion(5)->click();
    // Only the click on MM opened a dialog.
    EXPECT_EQ(dialogos.abiertos(), QStringList{QStringLiteral("Anew")});
    EXPECT_EQ(Modulo::CodigoActual, QStringLiteral("MM"));
    // CodigoActual now names MM, yet the pedigree's own code and position 0 still show A: nothing
    // was reloaded.
    EXPECT_EQ(Modulo::CodigoGenetica, QStringLiteral("A"));
    EXPECT_EQ(g.posicion(0)->text(), QStringLiteral("A"));
}

TEST(PedigreeSinDatos, UnCodigoSinAnimalMuestraSoloLaPrimeraPosicion) {
    AppTemporal app;
    // A code holding a quote character with no animal behind it still shows at position 0 exactly
    // as given.
    Modulo::CodigoActual = QStringLiteral("O'Brien");
    MGene g;
    EXPECT_EQ(g.posicion(0)->text(), QStringLiteral("O'Brien"));
    for (int k = 1; k < genetica::kPosiciones; ++k) EXPECT_EQ(g.posicion(k)->text(), QString()) << k;
    EXPECT_EQ(g.fnac()->text(), QString());
    EXPECT_EQ(g.obs()->toPlainText(), QString());
    EXPECT_EQ(g.listaH()->modelo()->cantidad(), 0);
}

TEST(PedigreeSinDatos, UnAnimalIndefinidoSeMuestraComoHembra) {
    AppTemporal app;
    // An animal whose sex is Indefinido gets the female colour, a SexoGenetica of Hembra, and the
    // female list instead of the male one.
    animal("I1", "", "", {}, "Indefinido");
    Modulo::CodigoActual = QStringLiteral("I1");
    MGene g;
    EXPECT_EQ(g.posicion(0)->palette().color(QPalette::Button), QColor(255, 192, 255));
    EXPECT_EQ(Modulo::SexoGenetica, QStringLiteral("Hembra"));
    EXPECT_TRUE(g.listaH()->isVisibleTo(&g));
    EXPECT_FALSE(g.listaM()->isVisibleTo(&g));
}

// ---- Services and their births ----

TEST(Servicios, UnHijoCuentaSiNaceEntre111DiasTrasLaAperturaY111TrasLaClausura) {
    AppTemporal app;
    const QDate apertura(2020, 1, 1), clausura(2020, 1, 20);
    struct Caso {
        const char* hijo;
        QString fnac;
        const char* padre;
        const char* madre;
        bool cuenta;
    };
    // A birth counts from opening + 111 to closing + 111 days, both ends included: D110 is a day
    // early, D111 and C111 sit on the edges, and C112 is a day late. A different father or mother
    // never counts. HORA, with a time on the last day, still counts, so the check goes by date.
    const Caso casos[] = {
        {"D110", dia(apertura, 110), "MA", "HE", false}, {"D111", dia(apertura, 111), "MA", "HE", true},
        {"C111", dia(clausura, 111), "MA", "HE", true},  {"C112", dia(clausura, 112), "MA", "HE", false},
        {"OTROP", dia(apertura, 120), "XX", "HE", false}, {"OTRAM", dia(apertura, 120), "MA", "XX", false},
        {"HORA", dia(clausura, 111) + "T18:00:00", "MA", "HE", true},
    };
    for (const Caso& c : casos) animal(c.hijo, c.padre, c.madre, {}, "Hembra", c.fnac);
    servicio("MA", "HE", apertura.toString(Qt::ISODate), clausura.toString(Qt::ISODate));
    const auto s = genetica::serviciosComoMacho(QStringLiteral("MA"));
    ASSERT_EQ(s.size(), 1u);
    QStringList hijos;
    for (const auto& h : s[0].hijos) hijos << h.codigo;
    // The expected children follow the order of the cases, which is also their birth-date order.
    QStringList esperados;
    for (const Caso& c : casos)
        if (c.cuenta) esperados << QString::fromLatin1(c.hijo);
    EXPECT_EQ(hijos, esperados);
}

TEST(Servicios, UnServicioDeUnDiaYUnoSinFecha) {
    AppTemporal app;
    const QDate d(2021, 5, 10);
    // For a service that opens and closes on one day, the window is exactly day 111: H1 counts and
    // H2, a day later, does not.
    animal("H1", "MA", "HE", {}, "Hembra", dia(d, 111));
    animal("H2", "MA", "HE", {}, "Hembra", dia(d, 112));
    servicio("MA", "HE", d.toString(Qt::ISODate), d.toString(Qt::ISODate));
    // A service with no closing date matches no births and shows its date with nothing after the
    // dash.
    servicio("MA", "HE", d.toString(Qt::ISODate), QVariant());
    const auto s = genetica::serviciosComoHembra(QStringLiteral("HE"));
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(s[0].hijos.size(), 1u);
    EXPECT_EQ(s[0].hijos[0].codigo, QStringLiteral("H1"));
    EXPECT_TRUE(s[1].hijos.empty());
    EXPECT_EQ(genetica::filasHembra(s)[1].fechaServicio, QStringLiteral("10/05/2021 - "));
}

TEST(Servicios, LaHembraAcumulaPartosNacimientosYSuPromedio) {
    AppTemporal app;
    const QDate primero(2019, 1, 1), segundo(2019, 8, 1), tercero(2020, 3, 1);
    servicio("MA", "HE", primero.toString(Qt::ISODate), primero.addDays(10).toString(Qt::ISODate));
    servicio("MB", "HE", segundo.toString(Qt::ISODate), segundo.addDays(10).toString(Qt::ISODate));
    servicio("MA", "HE", tercero.toString(Qt::ISODate), tercero.addDays(10).toString(Qt::ISODate));
    // S2 is added before S1, yet row 1 names S1 first, so the names are listed by code.
    animal("S2", "MB", "HE", {}, "Hembra", dia(segundo, 115));
    animal("S1", "MB", "HE", {}, "Hembra", dia(segundo, 115));
    for (const char* c : {"T1", "T2"}) animal(c, "MA", "HE", {}, "Hembra", dia(tercero, 113));
    animal("T3", "MA", "HE", {}, "Hembra", dia(tercero, 118));
    Modulo::CodigoActual = QStringLiteral("HE");
    MGene g;
    ASSERT_TRUE(g.listaH()->isVisibleTo(&g));
    const ModeloLista* m = g.listaH()->modelo();
    ASSERT_EQ(m->cantidad(), 3);
    // Columns 3 to 8 hold the last birth date, the births of this service, their names, the
    // services with births so far, the births so far, and their average with a decimal comma. Row
    // 1 has no births. Row 2 gives 2 births, 1 service and 2/1 = "2,00". Row 3 gives 3 births, 2
    // services, 2 + 3 = 5 and 5/2 = "2,50", with the date of T3, the latest.
    const QStringList filas[] = {
        {"", "01/01/2019 - 11/01/2019", "MA", "", "0", "", "0", "0", ""},
        {"", "01/08/2019 - 11/08/2019", "MB", segundo.addDays(115).toString(QStringLiteral("dd/MM/yyyy")), "2", "S1 - S2 - ", "1", "2", "2,00"},
        {"", "01/03/2020 - 11/03/2020", "MA", tercero.addDays(118).toString(QStringLiteral("dd/MM/yyyy")), "3", "T1 - T2 - T3 - ", "2", "5",
         "2,50"},
    };
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 9; ++c) EXPECT_EQ(m->texto(f, c), filas[f][c]) << f << "," << c;
}

TEST(Servicios, ElMachoCuentaSusNacimientosYLosNombraEnLaAyudaDeLaFila) {
    AppTemporal app;
    animal("MA", "", "", {}, "Macho");
    const QDate a(2022, 2, 1);
    servicio("MA", "HE", a.toString(Qt::ISODate), a.addDays(5).toString(Qt::ISODate));
    servicio("MA", "HF", a.toString(Qt::ISODate), a.addDays(5).toString(Qt::ISODate));
    // Born 112 days after opening, inside HE's window of opening + 111 to opening + 5 + 111, so
    // all three count for the HE row.
    for (const char* c : {"K1", "K2", "K3"}) animal(c, "MA", "HE", {}, "Hembra", dia(a, 112));
    Modulo::CodigoActual = QStringLiteral("MA");
    MGene g;
    ASSERT_TRUE(g.listaM()->isVisibleTo(&g));
    const ModeloLista* m = g.listaM()->modelo();
    ASSERT_EQ(m->cantidad(), 2);
    EXPECT_EQ(m->texto(0, 1), QStringLiteral("01/02/2022 - 06/02/2022"));
    EXPECT_EQ(m->texto(0, 2), QStringLiteral("HE"));
    EXPECT_EQ(m->texto(0, 3), QStringLiteral("3 Nacimiento/s"));
    // The tooltip puts " - " before each child code; the HF row, with no births, has no tooltip at
    // all.
    EXPECT_EQ(m->data(m->index(0, 1), Qt::ToolTipRole).toString(), QStringLiteral(" - K1 - K2 - K3"));
    EXPECT_EQ(m->texto(1, 3), QStringLiteral("0 Nacimiento/s"));
    EXPECT_FALSE(m->data(m->index(1, 1), Qt::ToolTipRole).isValid());
}

// ---- From the animal list ----

TEST(GeneticaDesdeLaLista, MuestraElAnimalDeLaFilaYUnAncestroGuardadoDejaLaFilaElegida) {
    AppTemporal app;
    mensajes::MensajesGuionados respuestas;
    animal("A", "P", "M", {}, "Macho");
    animal("B", "P", "M");
    animal("P", "", "", {}, "Macho");
    animal("M", "", "");
    AMain lista;
    const int filaB = lista.lista()->modelo()->buscarTexto(listaAnimales::ColCodigo, QStringLiteral("B"));
    lista.lista()->seleccionarFila(filaB);
    // CodigoActual is set to P, yet the screen must show row B, so button 6 takes the code from
    // the selected row.
    Modulo::CodigoActual = QStringLiteral("P");  // left by another screen
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) {
        auto& g = dynamic_cast<MGene&>(d);
        EXPECT_EQ(g.posicion(0)->text(), QStringLiteral("B"));
        EXPECT_EQ(Modulo::SexoGenetica, QStringLiteral("Hembra"));
        // Clicking the mother opens the record; Command1 in that record saves it.
        g.posicion(2)->click();  // the mother, saved in the record
        d.accept();
    });
    dialogos.alAbrir([](QDialog& d) {
        auto& r = dynamic_cast<Anew&>(d);
        EXPECT_EQ(r.TxtCodigo()->text(), QStringLiteral("M"));
        d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    lista.boton(6)->trigger();
    EXPECT_EQ(dialogos.abiertos(), (QStringList{"MGene", "Anew"}));
    // The saved ancestor's row went last; the row picked stays picked.
    const ModeloLista* m = lista.lista()->modelo();
    // The saved animal's row is put back at the end of the list.
    EXPECT_EQ(m->texto(m->cantidad() - 1, listaAnimales::ColCodigo), QStringLiteral("M"));
    EXPECT_EQ(lista.lista()->textoActual(listaAnimales::ColCodigo), QStringLiteral("B"));
}

TEST(GeneticaDesdeLaLista, UnaListaVaciaNoAbreNada) {
    AppTemporal app;
    AMain lista;
    dialogos::DialogosGuionados dialogos;
    // With no rows there is no code, so button 6 opens no dialog.
    lista.boton(6)->trigger();
    EXPECT_TRUE(dialogos.abiertos().isEmpty());
}

}  // namespace
