// The queries screen as a farmer drives it: the mode list, the code boxes
// and their buttons, the births choices, the count label, header clicks and
// the window's size; and the main window's "Consultas" button.

#include "FamiliaConsultas.h"
#include "Usuario.h"
#include "animals/IconosAnimales.h"
#include "app/MDIMain.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "queries/COMain.h"
#include "queries/Consultas.h"
#include "reports/ClaveReporte.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using familia::columna;
using namespace consultas;
using namespace usuario;

namespace {

// The header texts exactly as the list's model stores them, the icon column's empty header
// included.
QStringList encabezados(const ListaIconos* l) { return l->modelo()->encabezados(); }

// The headers of the twelve-column layout from columnasLista(), which the list must get back after
// leaving a births mode.
QStringList encabezadosLista() {
    QStringList r;
    for (const auto& c : columnasLista()) r << c.encabezado;
    return r;
}


}  // namespace

TEST(COMain, AlAbrirMuestraLosHermanosConLasListasVaciasYElRotuloDeDiseno) {
    familia::Familia f;
    Pantalla s;
    COMain& p = s.p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Consultas"));
    QStringList items;
    for (int i = 0; i < p.Tipos->count(); ++i) items << p.Tipos->itemText(i);
    EXPECT_EQ(items, (QStringList{"Ver Hermanos", "Ver Hijos", "Ver Nacimientos por Hembras",
                                  "Ver Nacimientos por Macho", "Busqueda General", "Libro de Nacimientos",
                                  "Estadisticas"}));
    EXPECT_FALSE(p.Tipos->isEditable());
    // The screen opens in the siblings mode, with only its panel among the mode panels showing.
    EXPECT_EQ(p.modo(), kVerHermanos);
    EXPECT_TRUE(p.Hermanos->isVisible());
    for (QFrame* oculto : {p.Hijos, p.FrHembras, p.Frame2, p.Frame3}) EXPECT_FALSE(oculto->isVisible());
    EXPECT_TRUE(p.Frame4->isVisible());
    EXPECT_TRUE(p.Lista->isVisible());
    EXPECT_FALSE(p.ListNac->isVisible());
    EXPECT_EQ(s.lista().cantidad(), 0);
    EXPECT_EQ(p.ListNac->modelo()->cantidad(), 0);
    // Before any query runs, the label shows only its text, with no count.
    EXPECT_EQ(p.Label1->text(), kEtiqueta);
    EXPECT_TRUE(p.Codigo->text().isEmpty());
    EXPECT_TRUE(p.CodigoH->text().isEmpty());

    EXPECT_EQ(encabezados(p.Lista), (QStringList{"", "Codigo", "Sexo", "Madre", "Padre", "Nacimiento", "B", "F", "C",
                                                 "Estado", "Calidad Gen", "Cat Piel"}));
    // A window that holds the lists as drawn gives each column its drawn width.
    p.resize(1400, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.Lista->columnWidth(ColCodigo), tw(1600));
    EXPECT_EQ(p.Lista->modelo()->alineacion(ColB), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(p.Lista->modelo()->alineacion(ColEstado), Qt::AlignCenter);
    EXPECT_TRUE(p.Lista->font().bold());
    EXPECT_EQ(encabezados(p.ListNac), (QStringList{"", "Codigo", "Sexo", "Padre", "Madre", "Nacio", "Color",
                                                   "F. Destete", "B", "F", "C", "Piel Nº", "Precio"}));
    // ListNac's widths and alignments are checked once the births book is on screen.
    elegir(p.Tipos, kLibroNacimientos);  // the births book shown
    EXPECT_EQ(p.ListNac->columnWidth(12), tw(2500));
    EXPECT_EQ(p.ListNac->modelo()->alineacion(0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(p.ListNac->modelo()->alineacion(5), Qt::AlignCenter);

    // A separator, two buttons, a separator and the two-state button.
    QStringList textos;
    // Separators are written as "|", so the expected list also fixes where they sit.
    for (QAction* a : p.Toolbar1->actions()) textos << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(textos, (QStringList{"|", "Imprimir Listado", "Busqueda General", "|", "Estadisticas"}));
    EXPECT_TRUE(p.Estadisticas->isCheckable());
    EXPECT_FALSE(p.Estadisticas->isChecked());
}

TEST(COMain, VerHermanosListaLosTresGruposYCuentaLasFilas) {
    familia::Familia f;
    Pantalla s;
    COMain& p = s.p;
    escribir(p.Codigo, QStringLiteral("A1"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    // A2 and A3 share both parents with A1, D1 only the father M1 and C1 only the mother H1; the
    // groups come in that order, and the colours below match it.
    EXPECT_EQ(s.codigos(), (QStringList{"A2", "A3", "D1", "C1"}));
    EXPECT_EQ(p.Label1->text(), cuenta(4));
    const ModeloLista& m = s.lista();
    const QColor colores[] = {kColorCompletos, kColorCompletos, kColorPaternos, kColorMaternos};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.data(m.index(i, ColEstado), Qt::ForegroundRole).value<QBrush>().color(), colores[i]);
        // Only the Estado column is coloured; the icon and Cat Piel columns have no foreground
        // colour.
        EXPECT_FALSE(m.data(m.index(i, ColIcono), Qt::ForegroundRole).isValid());
        EXPECT_FALSE(m.data(m.index(i, ColCatPiel), Qt::ForegroundRole).isValid());
    }

    // A code no animal has empties the list: never the last animal's siblings.
    escribir(p.Codigo, QStringLiteral("ZZ"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    EXPECT_EQ(m.cantidad(), 0);
    EXPECT_EQ(p.Label1->text(), cuenta(0));
}

TEST(COMain, VerHijosListaLosHijosDelCodigoEscrito) {
    familia::Familia f;
    Pantalla s;
    COMain& p = s.p;
    elegir(p.Tipos, kVerHijos);
    EXPECT_EQ(p.modo(), kVerHijos);
    EXPECT_TRUE(p.Hijos->isVisible());
    EXPECT_FALSE(p.Hermanos->isVisible());

    escribir(p.CodigoH, QStringLiteral("H2"));
    QTest::mouseClick(p.Command2, Qt::LeftButton);
    EXPECT_EQ(s.codigos(), (QStringList{"B1", "B2", "B3"}));
    // B2, whose sex is Indefinido, is expected to get the female icon.
    EXPECT_EQ(s.lista().fila(0).icono, iconosAnimales::kMacho);
    EXPECT_EQ(s.lista().fila(1).icono, iconosAnimales::kHembra);
    EXPECT_FALSE(s.lista().data(s.lista().index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_EQ(p.Label1->text(), cuenta(3));

    escribir(p.CodigoH, QStringLiteral("M1"));
    QTest::mouseClick(p.Command2, Qt::LeftButton);
    // M1 fathered A1, A2 and A3 with H1 and D1 with H3, the dead A2 included.
    EXPECT_EQ(s.codigos(), (QStringList{"A1", "A2", "A3", "D1"}));

    // A list full of H2's offspring must be emptied both by a code no animal has and by an empty
    // box.
    for (const QString& nadie : {QStringLiteral("ZZ"), QString()}) {
        escribir(p.CodigoH, QStringLiteral("H2"));
        QTest::mouseClick(p.Command2, Qt::LeftButton);
        escribir(p.CodigoH, nadie);
        QTest::mouseClick(p.Command2, Qt::LeftButton);
        EXPECT_EQ(s.lista().cantidad(), 0) << nadie.toStdString();
        EXPECT_EQ(p.Label1->text(), cuenta(0));
    }
}

TEST(COMain, LosModosDeNacimientosMuestranLaPrimeraClaseYDevuelvenLasDoceColumnas) {
    familia::Criadores g;
    Pantalla s;
    COMain& p = s.p;
    // Choosing the mode alone runs the first class, "1 Nacimiento".
    elegir(p.Tipos, kNacHembras);
    EXPECT_TRUE(p.FrHembras->isVisible());
    EXPECT_TRUE(p.CHembras->isVisible());
    EXPECT_FALSE(p.CMachos->isVisible());
    EXPECT_EQ(p.CHembras->currentText(), QStringLiteral("1 Nacimiento"));
    // The switch ends with the first class listed and counted.
    EXPECT_EQ(s.codigos(), QStringList{"F1"});
    EXPECT_EQ(p.Label1->text(), cuenta(1));
    // The three inserts go at the same position in reverse order, so Partos, Hijos and Promedio
    // end up in that order: 12 + 3 = 15 columns.
    QStringList quince = encabezadosLista();
    quince.insert(kPosPartos, QStringLiteral("Promedio"));
    quince.insert(kPosPartos, QStringLiteral("Hijos"));
    quince.insert(kPosPartos, QStringLiteral("Partos"));
    EXPECT_EQ(encabezados(p.Lista), quince);
    p.resize(1400, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.Lista->columnWidth(kPosHijos), tw(700));
    EXPECT_EQ(p.Lista->modelo()->alineacion(kPosHijos), Qt::AlignLeft | Qt::AlignVCenter);

    elegir(p.CHembras, QStringLiteral("3 o Mas Nacimientos"));
    // F2 has two offspring and is left out; F3 has three and F5 five.
    EXPECT_EQ(s.codigos(), (QStringList{"F3", "F5"}));
    EXPECT_EQ(columna(s.lista(), kPosHijos), (QStringList{"3", "5"}));
    EXPECT_EQ(columna(s.lista(), kPosCatPielNacimientos), (QStringList{"Negro", "Negro"}));
    EXPECT_EQ(p.Label1->text(), cuenta(2));
    // The same pick again rebuilds the list and adds no column.
    elegir(p.CHembras, QStringLiteral("3 o Mas Nacimientos"));
    EXPECT_EQ(s.codigos(), (QStringList{"F3", "F5"}));
    EXPECT_EQ(encabezados(p.Lista).size(), 15);

    // From the females' mode to the males': centred columns, "---".
    elegir(p.Tipos, kNacMachos);
    EXPECT_TRUE(p.CMachos->isVisible());
    EXPECT_FALSE(p.CHembras->isVisible());
    EXPECT_EQ(p.Lista->modelo()->alineacion(kPosPartos), Qt::AlignCenter);
    // P2 has three offspring and P9 nine, and P0 has none, so no male has exactly one.
    EXPECT_EQ(s.lista().cantidad(), 0);  // no male has exactly one
    EXPECT_EQ(p.Label1->text(), cuenta(0));
    elegir(p.CMachos, QStringLiteral("Sin Nacimientos de Machos"));
    // FX's offspring have an empty father code, so only P0 qualifies as a male with no births.
    EXPECT_EQ(s.codigos(), QStringList{"P0"});
    EXPECT_EQ(s.lista().fila(0).icono, iconosAnimales::kMacho);
    // Partos and Promedio show "---" for males, and P0's Hijos is 0.
    EXPECT_EQ(s.lista().fila(0).textos.mid(kPosPartos, 3), (QStringList{"---", "0", "---"}));
    elegir(p.CMachos, QStringLiteral("3 o Mas Nacimientos"));
    // P2 with three offspring and P9 with nine.
    EXPECT_EQ(s.codigos(), (QStringList{"P2", "P9"}));

    // Any other mode gives back the twelve columns in order, and an empty
    // list: the births rows are not the new mode's.
    elegir(p.Tipos, kVerHijos);
    EXPECT_EQ(encabezados(p.Lista), encabezadosLista());
    EXPECT_EQ(p.Lista->modelo()->alineacion(ColCatPiel), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(s.lista().cantidad(), 0);
    EXPECT_EQ(p.Label1->text(), cuenta(0));
    EXPECT_TRUE(p.Hijos->isVisible());
    EXPECT_FALSE(p.FrHembras->isVisible());
}

TEST(COMain, BusquedaGeneralEstadisticasYLibroSoloCambianElPanelYVacianLaLista) {
    familia::Familia f;
    mensajes::MensajesGuionados guion;
    Pantalla s;
    COMain& p = s.p;
    escribir(p.Codigo, QStringLiteral("A1"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    // The same mode picked again keeps its rows.
    elegir(p.Tipos, kVerHermanos);
    // Picking the mode already shown keeps the four siblings on the list.
    EXPECT_EQ(s.lista().cantidad(), 4);

    for (const QString& m : {kBusquedaGeneral, kEstadisticas}) {
        elegir(p.Tipos, m);
        for (QFrame* panel : {p.Hermanos, p.Hijos, p.FrHembras, p.Frame2, p.Frame3}) EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(p.Lista->isVisible());
        EXPECT_EQ(s.lista().cantidad(), 0);
        EXPECT_EQ(p.Label1->text(), cuenta(0));
    }
    elegir(p.Tipos, kLibroNacimientos);
    EXPECT_TRUE(p.Frame2->isVisible());
    EXPECT_FALSE(p.Lista->isVisible());
    EXPECT_TRUE(p.ListNac->isVisible());
    EXPECT_EQ(p.Label1->text(), cuenta(0));
    elegir(p.Tipos, kVerHermanos);
    EXPECT_EQ(p.Label1->text(), cuenta(0));
    // The code box keeps A1 even though each switch emptied the list.
    EXPECT_EQ(p.Codigo->text(), QStringLiteral("A1"));
    // No message box was shown by any of these switches.
    EXPECT_TRUE(guion.vacio());
}

TEST(COMain, UnClicEnUnEncabezadoOrdenaComoTextoAlternandoElOrdenDeLaLista) {
    familia::Familia f;
    // Codes 9, 10 and 8 share the mother Z, so their offspring list holds three rows whose text
    // order differs from their numeric order.
    for (const char* k : {"9", "10"}) granja::animal(familia::hijo(k, "Macho", "Z", "Y"));
    granja::animal(familia::hijo("8", "Hembra", "Z", "Y"));
    Pantalla s;
    COMain& p = s.p;
    elegir(p.Tipos, kVerHijos);
    escribir(p.CodigoH, QStringLiteral("Z"));
    QTest::mouseClick(p.Command2, Qt::LeftButton);
    EXPECT_EQ(s.codigos(), (QStringList{"10", "8", "9"}));

    clicEncabezado(p.Lista, ColCodigo);  // ascending: "10" before "9"
    EXPECT_EQ(s.codigos(), (QStringList{"10", "8", "9"}));
    clicEncabezado(p.Lista, ColCodigo);  // descending
    EXPECT_EQ(s.codigos(), (QStringList{"9", "8", "10"}));
    clicEncabezado(p.Lista, ColIcono);  // ascending again, by the text beside the icon: males first
    // Males have an empty icon text and the female a single space, so an ascending sort puts 8
    // last.
    EXPECT_EQ(columna(s.lista(), ColIcono), (QStringList{"", "", " "}));
    EXPECT_EQ(s.codigos().last(), QStringLiteral("8"));
}

TEST(COMain, LasListasSiguenElTamanoDeLaVentanaYUnTamanoImposibleSeIgnora) {
    familia::Familia f;
    Pantalla s;
    COMain& p = s.p;
    p.resize(1100, 900);
    QCoreApplication::processEvents();
    const QSize exterior = p.frameGeometry().size();
    // Both lists track the window's outer frame size less fixed margins, whether or not they are
    // shown.
    for (ListaIconos* l : {p.Lista, p.ListNac}) {
        EXPECT_EQ(l->width(), exterior.width() - tw(500));
        EXPECT_EQ(l->height(), exterior.height() - tw(2900));
    }
    const QSize antes = p.Lista->size();
    // A size too small for the lists leaves them as they were.
    p.resize(20, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.Lista->size(), antes);
}

TEST(COMain, ElVisorDeReportesLeeElModoMientrasLaPantallaEstaAbierta) {
    familia::Familia f;
    auto s = std::make_unique<Pantalla>();
    // While the screen is open, the "comain" key resolves to the current mode's layout and changes
    // with each mode picked.
    EXPECT_EQ(reportes::layoutDeClave(QStringLiteral("comain")), std::optional<QString>(QStringLiteral("Hermanos.rpt")));
    elegir(s->p.Tipos, kVerHijos);
    EXPECT_EQ(reportes::layoutDeClave(QStringLiteral("comain")), std::optional<QString>(QStringLiteral("Hijos.rpt")));
    elegir(s->p.Tipos, kNacHembras);
    EXPECT_EQ(reportes::layoutDeClave(QStringLiteral("comain")), std::optional<QString>(QStringLiteral("NHembras.rpt")));
    // Once the screen is destroyed, the mode reads empty and the key resolves to no layout.
    s.reset();
    EXPECT_EQ(reportes::modoConsultas(), QString());
    EXPECT_EQ(reportes::layoutDeClave(QStringLiteral("comain")), std::nullopt);
}

TEST(COMain, ElBotonConsultasDeLaVentanaPrincipalLaAbreDeNuevoCadaVez) {
    familia::Familia f;
    MDIMain m;
    m.Mostrar();
    m.Command6->click();
    m.Command4->click();
    // A QPointer is used so the first screen can still be compared against safely after the second
    // click replaces it.
    QPointer<QWidget> primera = m.PantallaAbierta();
    ASSERT_TRUE(qobject_cast<COMain*>(primera));
    auto* consultas = qobject_cast<COMain*>(primera.data());
    elegir(consultas->Tipos, kVerHijos);
    m.Command4->click();
    QCoreApplication::processEvents();
    auto* segunda = qobject_cast<COMain*>(m.PantallaAbierta());
    ASSERT_TRUE(segunda);
    // A second click opens a new screen in the siblings mode instead of reusing the first one, and
    // only one subwindow is left in the area.
    EXPECT_NE(segunda, primera.data());
    EXPECT_EQ(segunda->modo(), kVerHermanos);
    EXPECT_EQ(m.area()->subWindowList().size(), 1);
    m.CerrarPantallas();
    QCoreApplication::processEvents();
    // Closing the screens also clears the mode the report viewer reads.
    EXPECT_EQ(reportes::modoConsultas(), QString());
}
