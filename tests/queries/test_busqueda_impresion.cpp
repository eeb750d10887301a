// The queries screen's births book, its statistics panel, the general search
// dialog and the print of each list, as a farmer drives them.

#include "Granja.h"
#include "Usuario.h"
#include "animals/IconosAnimales.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "queries/COGral.h"
#include "reports/frmReporte.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using familia::columna;
using namespace consultas;
using namespace usuario;
using dialogos::DialogosGuionados;
using mensajes::MensajesGuionados;

namespace {

// Keeps the entries in their stored order, so each comparison also checks the order the user sees
// when the list opens.
QStringList items(const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
}

// What a print left in Rep.mdb, read while its report host is on screen.
struct Visto {
    // Modulo::ClaveReporte when the host opened: "comain" for the list modes, "comain2" for the
    // births book and "estadis" for the statistics, as the print test expects.
    QString clave;
    // What host.archivo() returned, compared against the .rpt layout each mode is expected to
    // print to.
    std::optional<QString> archivo;
    // The first value of ParamDato: the typed code, the year, or an empty QString for the general
    // search.
    QString encabezado;
    // One QStringList of cell texts per staged row, as granja::filasDe reads the table.
    std::vector<QStringList> filas;
    QString tipoCantidad;  // how the top breeders' count is stored
};

using granja::filasDe;

// Clicks "Imprimir Listado" and reads the staged table while the host shows.
Visto imprimir(COMain& p, const QString& tabla) {
    // The guion must exist before the click, so the dialog that pulsar opens is caught by alAbrir
    // and no user is waited for.
    DialogosGuionados guion;
    Visto v;
    // The callback fills v by reference while pulsar is still running; v is already declared here
    // and still alive when the lambda runs.
    guion.alAbrir([&](QDialog& d) {
        // A reference dynamic_cast throws std::bad_cast if some other dialog opens first, which
        // fails the test instead of reading the wrong window.
        auto& host = dynamic_cast<frmReporte&>(d);
        v.clave = Modulo::ClaveReporte;
        v.archivo = host.archivo();
        v.encabezado = Modulo::Bd().valor(QStringLiteral("SELECT dato FROM ParamDato")).toString();
        v.filas = filasDe(tabla);
        v.tipoCantidad = Modulo::Bd().valor(QStringLiteral("SELECT typeof(cantidad) FROM paramestadisticas")).toString();
        // Accepting closes the host, so the click in pulsar returns and imprimir can hand back
        // what was read.
        d.accept();
    });
    pulsar(p.Toolbar1, p.ImprimirListado);
    // Exactly one dialog, frmReporte, may open for one click of "Imprimir Listado".
    EXPECT_EQ(guion.abiertos(), QStringList{QStringLiteral("frmReporte")});
    // The staged rows were read through Modulo::Bd() while the host was open; once it closes, the
    // open database must be Db.mdb again so the rest of the test queries the farm.
    EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")));
    return v;
}

}  // namespace

// Familia holds thirteen animals, five parents and eight offspring with the dead A2 among them,
// and the test expects all of them in the 2009 book.
TEST(LibroEnPantalla, EnterEnElAnioListaElLibroYLoCuenta) {
    familia::Familia f;
    // This weaning task is what fills B1's column 7, F. Destete, with 15/04/2009.
    granja::tarea(QStringLiteral("B1"), QStringLiteral("destetar"), QStringLiteral("2009-04-15"));
    Pantalla s;
    COMain& p = s.p;
    elegir(p.Tipos, kLibroNacimientos);
    escribir(p.Anio, QStringLiteral("2009"));
    EXPECT_EQ(p.ListNac->modelo()->cantidad(), 0);  // typing alone builds nothing
    enter(p.Anio);
    const ModeloLista& libro = *p.ListNac->modelo();
    EXPECT_EQ(libro.cantidad(), 13);
    EXPECT_EQ(p.Label1->text(), cuenta(13));
    // Column 1 is the code; the row is searched for because its position depends on the book's
    // order.
    const int b1 = libro.buscarTexto(1, QStringLiteral("B1"));
    ASSERT_GE(b1, 0);
    EXPECT_EQ(libro.texto(b1, 7), QStringLiteral("15/04/2009"));
    // Column 10 is C; B1 sits at columna 0, which Familia's note calls the tronera, and the book
    // shows it as "T".
    EXPECT_EQ(libro.texto(b1, 10), QStringLiteral("T"));

    // A year with no births rebuilds the book empty and the label drops to 0, so none of the 2009
    // rows are kept.
    escribir(p.Anio, QStringLiteral("2010"));
    enter(p.Anio);
    EXPECT_EQ(libro.cantidad(), 0);
    EXPECT_EQ(p.Label1->text(), cuenta(0));
}

TEST(EstadisticasEnPantalla, ElBotonDeDosEstadosCambiaElPanelYAlSoltarseVaciaLaLista) {
    familia::Familia f;
    // Only H1 and H2 become Cria; H3, D1's mother, is left out of the females' ranking, as the
    // later expectation of just two rows shows.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET estado = 'Cria' WHERE codigo IN ('H1', 'H2')"));
    Pantalla s;
    COMain& p = s.p;
    // The siblings list is filled first, so the panel switch at the end can be seen to empty it.
    escribir(p.Codigo, QStringLiteral("A1"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);

    pulsar(p.Toolbar1, p.Estadisticas);
    EXPECT_TRUE(p.Estadisticas->isChecked());
    EXPECT_TRUE(p.Frame3->isVisible());
    EXPECT_FALSE(p.Frame4->isVisible());
    // While the statistics panel is on, the general search button is disabled, but printing stays
    // available.
    EXPECT_FALSE(p.BusquedaGeneral->isEnabled());
    EXPECT_TRUE(p.ImprimirListado->isEnabled());
    EXPECT_EQ(p.modo(), kEstadisticas);
    EXPECT_EQ(items(p.TipoEst), (QStringList{kEstHembras, kEstMachos}));
    // Index -1 means no ranking is chosen, which is why the first Command3 click finds nothing.
    EXPECT_EQ(p.TipoEst->currentIndex(), -1);

    // Nothing picked: the list stays empty.
    QTest::mouseClick(p.Command3, Qt::LeftButton);
    EXPECT_EQ(s.lista().cantidad(), 0);
    elegir(p.TipoEst, kEstHembras);
    EXPECT_EQ(s.lista().cantidad(), 0);  // picking runs nothing by itself
    QTest::mouseClick(p.Command3, Qt::LeftButton);
    // H1 has four offspring (A1, A2, A3 and C1, the dead A2 counted) and H2 three (B1 to B3); the
    // higher count comes first.
    EXPECT_EQ(s.codigos(), (QStringList{"H1 (4)", "H2 (3)"}));
    // The row's clave holds the bare count, 4 for H1, apart from the "H1 (4)" text.
    EXPECT_EQ(s.lista().fila(0).clave.toLongLong(), 4);

    // A second click unchecks the button, which goes back to the general search mode and empties
    // the list.
    pulsar(p.Toolbar1, p.Estadisticas);
    EXPECT_FALSE(p.Frame3->isVisible());
    EXPECT_TRUE(p.Frame4->isVisible());
    EXPECT_TRUE(p.BusquedaGeneral->isEnabled());
    EXPECT_EQ(p.modo(), kBusquedaGeneral);
    EXPECT_EQ(s.lista().cantidad(), 0);
    EXPECT_EQ(p.Label1->text(), cuenta(0));
}

namespace {

// The general search opened from the toolbar; `accion` drives it on screen.
void buscar(COMain& p, const std::function<void(COGral&)>& accion) {
    // The dialog is shown and made the active window before accion runs, so its keys and clicks
    // reach COGral's own widgets; Command2 is clicked after accion, inside the same callback.
    DialogosGuionados guion;
    guion.alAbrir([&](QDialog& d) {
        // Throws std::bad_cast if the toolbar opens any dialog other than COGral.
        auto& b = dynamic_cast<COGral&>(d);
        b.show();
        QApplication::setActiveWindow(&b);
        QCoreApplication::processEvents();
        accion(b);
        QTest::mouseClick(b.Command2, Qt::LeftButton);
    });
    pulsar(p.Toolbar1, p.BusquedaGeneral);
    EXPECT_EQ(guion.abiertos(), QStringList{QStringLiteral("COGral")});
}

// Format d/M/yyyy writes 1 March 2009 as "1/3/2009", with no leading zeros.
void fecha(SelectorFecha* d, const QDate& f) {
    d->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Tabbing in selects the day; each "/" moves on to the next part.
    QTest::keyClicks(QApplication::focusWidget(), f.toString(QStringLiteral("d/M/yyyy")));
}

}  // namespace

// "Desde:" and "Hasta:" take the date typed, with a click into the box and
// its text selected, with or without separators.
TEST(BusquedaEnPantalla, LasFechasTecleadasSonLasQueQuedan) {
    familia::Familia f;
    Pantalla s;
    buscar(s.p, [](COGral& b) {
        // Dt1 gets the date with its separators and Dt2 the same date without them; both must end
        // up as 31 December 2011.
        for (const auto& [d, tecleado] : {std::pair{b.Dt1, "31/12/2011"}, std::pair{b.Dt2, "31122011"}}) {
            const QPoint centro = d->rect().center();
            // The click goes to the inner child under the centre, mapped to its own coordinates,
            // as a real click would; with no child there, the selector itself is clicked.
            QWidget* parte = d->childAt(centro);
            QTest::mouseClick(parte ? parte : d, Qt::LeftButton, {}, parte ? parte->mapFrom(d, centro) : centro);
            // The click must leave the focus on the selector, or the keys typed next would go
            // elsewhere.
            ASSERT_EQ(QApplication::focusWidget(), d);
            // Ctrl+A selects the whole text, so the typed date replaces the old one instead of
            // being added to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(tecleado));
            EXPECT_EQ(d->date(), QDate(2011, 12, 31)) << tecleado;
        }
    });
}

TEST(BusquedaEnPantalla, AbreEnSuModoConSusListasYEscribeLaListaDeLaPantalla) {
    familia::Familia f;
    // B2 is made before B1, yet the battery list is expected sorted as B1, B2.
    granja::bateria(QStringLiteral("B2"), 2, 5);
    granja::bateria(QStringLiteral("B1"), 2, 5);
    granja::categoria(2, QStringLiteral("Negro"));
    granja::categoria(5, QStringLiteral("Vieja"));
    granja::categoria(6, QStringLiteral("Nueva"));
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET categoria = 5 WHERE codigo = 'B3'"));
    // finicio 2005-04-01 is the start date that ticking Check1 copies into Dt1.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = '2005-04-01'"));
    Pantalla s;
    COMain& p = s.p;
    bool mirado = false;
    buscar(p, [&](COGral& b) {
        mirado = true;
        EXPECT_EQ(p.modo(), kBusquedaGeneral);
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Busqueda General"));
        EXPECT_EQ(b.height(), tw(3930));
        EXPECT_GE(b.width(), tw(8040));
        for (QWidget* w : std::initializer_list<QWidget*>{b.Check1, b.Check2, b.Check3, b.Command2})
            EXPECT_LE(w->geometry().right(), b.width());
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT COUNT(*) FROM animales WHERE categoria = 5")), 0);
        // The defined categories and the built-in Indistinto and No Definido are listed in
        // alphabetical order.
        EXPECT_EQ(items(b.CmbCategoria), (QStringList{"Indistinto", "Negro", "No Definido", "Nueva", "Vieja"}));
        EXPECT_EQ(items(b.CmbBateria), (QStringList{"B1", "B2", "Indistinto"}));
        EXPECT_EQ(items(b.CmbSexo), (QStringList{"Indistinto", "Macho", "Hembra"}));
        EXPECT_EQ(items(b.CmbCalidad), (QStringList{"-", "- -", "=", "+", "+ +", "Indistinto"}));
        EXPECT_EQ(items(b.CmbEstado),
                  (QStringList{"Cria", "Gazapo", "Indistinto", "Lactante", "Muerte Natural", "Piel"}));
        for (QComboBox* c : {b.CmbSexo, b.CmbCategoria, b.CmbCalidad, b.CmbEstado, b.CmbBateria})
            EXPECT_EQ(c->currentText(), kIndistinto);
        // Both dates open on 1 March 2007, not on today's date.
        EXPECT_EQ(b.Dt1->date(), QDate(2007, 3, 1));
        EXPECT_EQ(b.Dt2->date(), QDate(2007, 3, 1));
        EXPECT_EQ(b.Check3->text(), QStringLiteral("Incluir animales en estado \"Muerte Natural\""));

        // Inicio de Actividades: the farm's start date; cleared: today.
        QTest::mouseClick(b.Check1, Qt::LeftButton);
        EXPECT_EQ(b.Dt1->date(), QDate(2005, 4, 1));
        QTest::mouseClick(b.Check1, Qt::LeftButton);
        // Unticking Check1 replaces the start date with QDate::currentDate().
        EXPECT_EQ(b.Dt1->date(), QDate::currentDate());

        fecha(b.Dt1, QDate(2009, 3, 1));
        fecha(b.Dt2, QDate(2009, 3, 1));
        EXPECT_EQ(b.Dt1->date(), QDate(2009, 3, 1));
        QTest::mouseClick(b.Command1, Qt::LeftButton);
        // The dead A2 is left out.
        EXPECT_EQ(s.lista().cantidad(), 12);
        // Thirteen animals in Familia less the dead A2 gives 12, and the label counts the same
        // rows.
        EXPECT_EQ(p.Label1->text(), cuenta(12));

        elegir(b.CmbSexo, QStringLiteral("Macho"));
        elegir(b.CmbBateria, QStringLiteral("B1"));
        QTest::mouseClick(b.Command1, Qt::LeftButton);
        // B1 is the only male placed in battery B1; B3 is there too, but she is a female.
        EXPECT_EQ(s.codigos(), QStringList{"B1"});

        // Without location: the battery list goes back to "Indistinto" and off.
        QTest::mouseClick(b.Check2, Qt::LeftButton);
        EXPECT_FALSE(b.CmbBateria->isEnabled());
        EXPECT_EQ(b.CmbBateria->currentText(), kIndistinto);
        QTest::mouseClick(b.Command1, Qt::LeftButton);
        // Males with no battery are D1, M1 and M2; B1 has a place and A2 is dead.
        EXPECT_EQ(s.codigos(), (QStringList{"D1", "M1", "M2"}));
        QTest::mouseClick(b.Check2, Qt::LeftButton);
        EXPECT_TRUE(b.CmbBateria->isEnabled());

        // "Muerte Natural" ticks its box; the dead male shows the dead icon.
        elegir(b.CmbEstado, kMuerteNatural);
        EXPECT_TRUE(b.Check3->isChecked());
        QTest::mouseClick(b.Command1, Qt::LeftButton);
        EXPECT_EQ(s.codigos(), QStringList{"A2"});
        EXPECT_EQ(s.lista().fila(0).icono, iconosAnimales::kMuerto);
        QTest::mouseClick(b.Check3, Qt::LeftButton);
        QTest::mouseClick(b.Command1, Qt::LeftButton);
        // With Check3 unticked and the state still "Muerte Natural", no row qualifies.
        EXPECT_EQ(s.lista().cantidad(), 0);
        elegir(b.CmbEstado, QStringLiteral("Cria"));
        // Picking any other state unticks the box again.
        EXPECT_FALSE(b.Check3->isChecked());
    });
    // Shows that the callback ran, so its expectations were really checked.
    EXPECT_TRUE(mirado);
    // The list keeps what the search wrote.
    EXPECT_EQ(p.modo(), kBusquedaGeneral);
}

TEST(BusquedaEnPantalla, UnaConsultaQueFallaAvisaYDejaLaListaVacia) {
    familia::Familia f;
    MensajesGuionados mensajes;
    Pantalla s;
    COMain& p = s.p;
    escribir(p.Codigo, QStringLiteral("A1"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    // A1's four siblings, listed while the table still exists.
    ASSERT_EQ(s.lista().cantidad(), 4);
    // Renaming the table makes the next siblings query fail in the database.
    Modulo::Bd().ejecutar(QStringLiteral("ALTER TABLE animales RENAME TO animales_viejos"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    EXPECT_EQ(s.lista().cantidad(), 0);
    EXPECT_EQ(p.Label1->text(), cuenta(0));
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    // Only the opening of the text is fixed: the words, then a carriage return.
    EXPECT_TRUE(mensajes.ultimo().texto.startsWith(QStringLiteral("NO SE PUDO REALIZAR LA CONSULTA\r")));
    // The failure is shown as one message with the critical icon, and the list is emptied rather
    // than keeping the old rows.
    EXPECT_EQ(mensajes.ultimo().icono, mensajes::Icono::Critico);
}

TEST(ImpresionConsultas, CadaModoImprimeSuListaEnSuTablaConSuEncabezadoYSuClave) {
    familia::Criadores g;
    // P2 now has four offspring (k21, k22, kg1 and k9), which the statistics print expects as "P2
    // (4)".
    granja::animal(familia::hijo("k9", "Macho", "F2", "P2"));  // F2 now has three
    MensajesGuionados mensajes;
    Pantalla s;
    COMain& p = s.p;
    // CodigoH is filled while still in the siblings mode; the offspring print later uses it as its
    // heading.
    escribir(p.CodigoH, QStringLiteral("F2"));

    // The siblings: the typed code heads the print; "Cat Piel" is not copied.
    escribir(p.Codigo, QStringLiteral("k21"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    Visto v = imprimir(p, QStringLiteral("paramanimales"));
    EXPECT_EQ(v.clave, QStringLiteral("comain"));
    EXPECT_EQ(v.archivo, std::optional<QString>(QStringLiteral("Hermanos.rpt")));
    EXPECT_EQ(v.encabezado, QStringLiteral("k21"));
    // k22 and k9 share both parents with k21, and kg1 only the father P2: three rows, with k9
    // second.
    ASSERT_EQ(v.filas.size(), 3u);
    // Ten cells: the icon column and Cat Piel are not copied, and B, F and C print -1 for an
    // animal with no place.
    EXPECT_EQ(v.filas[1], (QStringList{"k9", "Macho", "F2", "P2", "01/03/2009", "-1", "-1", "-1", "Gazapo",
                                       "No Definido"}));

    // The offspring, headed by their own box; a second print replaces the first.
    elegir(p.Tipos, kVerHijos);
    QTest::mouseClick(p.Command2, Qt::LeftButton);
    v = imprimir(p, QStringLiteral("paramanimales"));
    EXPECT_EQ(v.archivo, std::optional<QString>(QStringLiteral("Hijos.rpt")));
    EXPECT_EQ(v.encabezado, QStringLiteral("F2"));
    // F2's three offspring are k21, k22 and k9, with k9 last.
    EXPECT_EQ(v.filas.size(), 3u);
    EXPECT_EQ(v.filas[2].value(0), QStringLiteral("k9"));

    // Births per female: fourteen cells; the heading is left as it was.
    elegir(p.Tipos, kNacHembras);
    elegir(p.CHembras, QStringLiteral("3 o Mas Nacimientos"));
    v = imprimir(p, QStringLiteral("cantNac"));
    EXPECT_EQ(v.archivo, std::optional<QString>(QStringLiteral("NHembras.rpt")));
    EXPECT_EQ(v.encabezado, QStringLiteral("F2"));
    // F2 (now three), F3 and F5 reach three births, so F5 is the third row.
    ASSERT_EQ(v.filas.size(), 3u);
    // F5's Partos 2 and Promedio 2.5 come from the UPDATE in Criadores, printed as "2,50"; Hijos
    // counts her five; B, F and C are "-" in this table, not -1.
    EXPECT_EQ(v.filas[2], (QStringList{"F5", "Hembra", "", "", "01/03/2009", "-", "-", "-", "Cria", "No Definido", "2",
                                       "5", "2,50", "Negro"}));

    // Births per male print the same way, to the layout that reads them.
    elegir(p.Tipos, kNacMachos);
    elegir(p.CMachos, QStringLiteral("3 o Mas Nacimientos"));
    v = imprimir(p, QStringLiteral("cantNac"));
    EXPECT_EQ(v.archivo, std::optional<QString>(QStringLiteral("NMachos.rpt")));
    // Only P2 (four) and P9 (nine) reach three births; P0 has none.
    EXPECT_EQ(v.filas.size(), 2u);
    // From cell 10 on, P2's row has "---" for Partos and Promedio, 4 Hijos and category Negro.
    EXPECT_EQ(v.filas[0].mid(10), (QStringList{"---", "4", "---", "Negro"}));

    // The births book: the marker, no price, the year in the heading.
    elegir(p.Tipos, kLibroNacimientos);
    escribir(p.Anio, QStringLiteral("2009"));
    enter(p.Anio);
    clicEncabezado(p.ListNac, 1);
    // Two clicks on the code column sort it ascending, then descending, and the print must follow
    // the order on screen.
    clicEncabezado(p.ListNac, 1);  // descending: the rows go in the order shown
    v = imprimir(p, QStringLiteral("paramNacimientos"));
    EXPECT_EQ(v.clave, QStringLiteral("comain2"));
    EXPECT_EQ(v.archivo, std::optional<QString>(QStringLiteral("LNacimientos.rpt")));
    EXPECT_EQ(v.encabezado, QStringLiteral("2009"));
    ASSERT_EQ(v.filas.size(), static_cast<size_t>(p.ListNac->modelo()->cantidad()));
    EXPECT_EQ(v.filas[0].value(1), p.ListNac->modelo()->texto(0, 1));
    EXPECT_EQ(v.filas[0].value(1), QStringLiteral("P9"));
    // The book shows thirteen columns; the print keeps twelve, with no Precio.
    EXPECT_EQ(v.filas[0].size(), 12);
    EXPECT_EQ(v.filas[0].value(0), QStringLiteral(" "));

    // The general search: no heading; an empty list prints no rows.
    buscar(p, [](COGral& b) { QTest::mouseClick(b.Command1, Qt::LeftButton); });
    v = imprimir(p, QStringLiteral("paramanimales"));
    EXPECT_EQ(v.archivo, std::optional<QString>(QStringLiteral("ListadoGeneral.rpt")));
    EXPECT_EQ(v.encabezado, QString());
    EXPECT_TRUE(v.filas.empty());

    // The top breeders, with each row's count as a number.
    pulsar(p.Toolbar1, p.Estadisticas);
    elegir(p.TipoEst, kEstMachos);
    QTest::mouseClick(p.Command3, Qt::LeftButton);
    v = imprimir(p, QStringLiteral("paramestadisticas"));
    EXPECT_EQ(v.clave, QStringLiteral("estadis"));
    EXPECT_EQ(v.archivo, std::optional<QString>(QStringLiteral("Estadistica.rpt")));
    ASSERT_EQ(v.filas.size(), 2u);
    // P9's nine offspring are k11, k31 to k33 and k51 to k55; cell 11 holds the same 9 on its own.
    EXPECT_EQ(v.filas[0].value(0), QStringLiteral("P9 (9)"));
    EXPECT_EQ(v.filas[0].value(11), QStringLiteral("9"));
    EXPECT_EQ(v.filas[1].value(0), QStringLiteral("P2 (4)"));
    EXPECT_EQ(v.tipoCantidad, QStringLiteral("integer"));
    // No message box appeared during any of the prints.
    EXPECT_EQ(mensajes.textos(), QStringList());
}
