// The genetics print-out staged in Rep.mdb, and the manual history grid:
// what it shows, its keys, and the past services it adds.

#include "AppTemporal.h"
#include "Granja.h"
#include "Linaje.h"
#include "breeding/HistManual.h"
#include "breeding/MGene.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "reports/frmReporte.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using linaje::animal;
using linaje::servicio;

// ---- The print-out ----

class ImpresionGenetica : public ::testing::Test {
protected:
    ImpresionGenetica() {
        animal("MA", "PA", "MAD", "+", "Macho");
        animal("PA", "", "", "=", "Macho");
        animal("MAD", "", "", "- -", "Hembra");
        animal("IN", "MA", "MAD", "+ +", "Indefinido", "2020-01-01");
        servicio("MA", "MAD", "2019-09-01", "2019-09-10");
        animal("K1", "MA", "MAD", "No Definido", "Hembra", "2019-12-22");
    }
    // Prints from the screen; the staged rows are read while the report shows.
    struct Impreso {
        // Report key the module holds while the report dialog is open: mgene for MA, mgene1 for
        // MAD and IN.
        QString clave;
        QString texto;
        QStringList genetica;              // the Genetica row, every column
        std::vector<QStringList> pedigree;  // parampedigree rows
        // Row count of Genetica read during the print; after two prints from one form it must
        // still be 1.
        qint64 filasGenetica = 0;
    };
    // Reads the staged tables from inside the report dialog's opening callback. Only while that
    // dialog is open does Modulo::Bd() hold Genetica and parampedigree, so reading after click()
    // returns would miss them. Afterwards exactly one frmReporte must have opened, and the module
    // must be back on the file ending in Db.mdb.
    Impreso imprimir(MGene& g) {
        Impreso r;
        dialogos::DialogosGuionados dialogos;
        dialogos.alAbrir([&](QDialog& d) {
            r.clave = Modulo::ClaveReporte;
            r.texto = dynamic_cast<frmReporte&>(d).reporte().texto();
            auto& rep = Modulo::Bd();
            r.filasGenetica = rep.valor(QStringLiteral("SELECT count(*) FROM Genetica")).toLongLong();
            Consulta c(rep, QStringLiteral("SELECT * FROM Genetica"));
            // Only the first Genetica row is kept; its columns are read in table order, which the
            // tests index by position.
            if (c.siguiente())
                for (int i = 0; i < c.columnas(); ++i) r.genetica << c.texto(i);
            // Ordering by rowid keeps the pedigree rows in the order they were staged.
            Consulta p(rep, QStringLiteral("SELECT * FROM parampedigree ORDER BY rowid"));
            while (p.siguiente()) {
                QStringList fila;
                for (int i = 0; i < p.columnas(); ++i) fila << p.texto(i);
                r.pedigree.push_back(fila);
            }
            d.accept();
        });
        g.botonImprimir()->click();
        EXPECT_EQ(dialogos.abiertos(), QStringList{QStringLiteral("frmReporte")});
        EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")));
        return r;
    }
    AppTemporal app;
    mensajes::MensajesGuionados mensajes;
};

// A male with the marks hidden: columns 15 to 29 of Genetica stay empty and no Calidad: line is
// printed. With the marks shown, MAD gets "- -" in column 15 and a Calidad line.
TEST_F(ImpresionGenetica, UnMachoConLasMarcasOcultas) {
    Modulo::CodigoActual = QStringLiteral("MA");
    MGene g;
    const Impreso r = imprimir(g);
    EXPECT_EQ(r.clave, QStringLiteral("mgene"));
    ASSERT_EQ(r.genetica.size(), 32);
    EXPECT_EQ(r.genetica[0], QStringLiteral("MA"));
    EXPECT_EQ(r.genetica[1], QStringLiteral("PA"));
    EXPECT_EQ(r.genetica[2], QStringLiteral("MAD"));
    for (int k = 15; k < 30; ++k) EXPECT_EQ(r.genetica[k], QString()) << k;
    EXPECT_EQ(r.genetica[30], QStringLiteral("01/03/2009"));
    EXPECT_EQ(r.genetica[31], QStringLiteral("obs de MA"));
    ASSERT_EQ(r.pedigree.size(), 1u);
    // For the male the one service gives one row: the period, the female, six empty columns, and
    // the births count "1 Nacimiento/s" from K1.
    EXPECT_EQ(r.pedigree[0], (QStringList{"01/09/2019 - 10/09/2019", "MAD", "", "", "", "", "", "", "1 Nacimiento/s"}));
    // The layout prints the staged values, no quality line for a hidden mark.
    for (const char* visto : {"MA", "PA", "MAD", "01/09/2019 - 10/09/2019", "1 Nacimiento/s", "obs de MA"})
        EXPECT_TRUE(r.texto.contains(QString::fromUtf8(visto))) << visto;
    EXPECT_FALSE(r.texto.contains(QStringLiteral("Calidad:")));
}

// Showing the marks, then opening pedigree position 0, raises an Anew record that is rejected.
// CodigoActual is then left as PA, and the print must still use the form's own animal, MAD.
TEST_F(ImpresionGenetica, UnIndefinidoConLasMarcasVistasYTrasAbrirUnAncestro) {
    Modulo::CodigoActual = QStringLiteral("MAD");
    MGene g;
    g.botonMarcas()->click();
    dialogos::DialogosGuionados registro;
    registro.alAbrir([](QDialog& d) { d.reject(); });
    g.posicion(0)->click();
    ASSERT_EQ(registro.abiertos(), QStringList{QStringLiteral("Anew")});
    Modulo::CodigoActual = QStringLiteral("PA");  // what an opened ancestor leaves
    const Impreso r = imprimir(g);
    EXPECT_EQ(r.clave, QStringLiteral("mgene1"));
    EXPECT_EQ(r.genetica[0], QStringLiteral("MAD"));
    EXPECT_EQ(r.genetica[15], QStringLiteral("- -"));
    ASSERT_EQ(r.pedigree.size(), 1u);
    // For the female the same service fills the middle columns instead: the male, K1's birth
    // 22/12/2019 and "K1 - ". The last column, the male's births count, is empty.
    EXPECT_EQ(r.pedigree[0], (QStringList{"01/09/2019 - 10/09/2019", "MA", "22/12/2019", "1", "K1 - ", "1", "1", "1,00", ""}));
    EXPECT_TRUE(r.texto.contains(QStringLiteral("Calidad: - -")));
}

// IN has no service, so parampedigree stays empty. Printing twice from one form must leave one
// Genetica row and one pedigree row, so the staged rows do not pile up.
TEST_F(ImpresionGenetica, SinServiciosYDosVecesSeguidas) {
    Modulo::CodigoActual = QStringLiteral("IN");
    MGene g;
    const Impreso primera = imprimir(g);
    EXPECT_TRUE(primera.pedigree.empty());
    EXPECT_EQ(primera.clave, QStringLiteral("mgene1"));
    Modulo::CodigoActual = QStringLiteral("MA");
    MGene otra;
    imprimir(otra);
    const Impreso segunda = imprimir(otra);
    EXPECT_EQ(segunda.filasGenetica, 1);
    EXPECT_EQ(segunda.genetica[0], QStringLiteral("MA"));
    EXPECT_EQ(segunda.pedigree.size(), 1u);
}

// With Genetica emptied in Rep.mdb, the print opens no report, shows a message and returns to
// Db.mdb. Genetica still has 0 rows afterwards, so the print does not create the row itself.
TEST_F(ImpresionGenetica, SinLaFilaDeGeneticaAvisaYVuelveADb) {
    {
        // This connection goes out of scope at the end of the block, before the form uses Rep.mdb.
        auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
        rep->ejecutar(QStringLiteral("DELETE FROM Genetica"));
    }
    Modulo::CodigoActual = QStringLiteral("MA");
    MGene g;
    dialogos::DialogosGuionados dialogos;
    g.botonImprimir()->click();
    EXPECT_TRUE(dialogos.abiertos().isEmpty());
    EXPECT_FALSE(mensajes.vacio());
    EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")));
    auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT count(*) FROM Genetica")).toLongLong(), 0);
}

// ---- The manual history grid ----

class Historial : public ::testing::Test {
protected:
    // X1 is a male with no history, used by the rejection cases so the rows they type are free.
    Historial() {
        // The animals whose histories the grids show.
        animal("MA", "", "", "No Definido", "Macho");
        animal("HE", "", "", "No Definido", "Hembra");
        animal("IN", "", "", "No Definido", "Indefinido");
        animal("X1", "", "", "No Definido", "Macho");
    }
    // The two globals must be set before HistManual is built, as it shows them in its title and
    // picks the partner header from them. Showing, activating and focusing the grid matter because
    // tecla and escribir send keys to QApplication::focusWidget(), which needs an active window.
    void abrir(const QString& codigo, const QString& sexo) {
        Modulo::CodigoGenetica = codigo;
        Modulo::SexoGenetica = sexo;
        h = std::make_unique<HistManual>();
        h->show();
        QApplication::setActiveWindow(h.get());
        h->grilla()->setFocus();
    }
    // Every cell of the grid is expected to hold an item, empty rows included.
    QString celda(int fila, int columna) const { return h->grilla()->item(fila, columna)->text(); }
    void tecla(Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, k, Qt::NoModifier);
    }
    void escribir(const QString& texto) {
        // The focus widget is read again for each character. The first letter goes to the grid and
        // opens the cell editor, and the following ones must reach that editor.
        for (const QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // A click on each cell of the row, its text typed, Enter.
    void escribirFila(int fila, const QStringList& textos) {
        QTableWidget* g = h->grilla();
        for (int c = 0; c < textos.size(); ++c) {
            // An empty text leaves that cell untouched.
            if (textos[c].isEmpty()) continue;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila, c)).center());
            escribir(textos[c]);
            tecla(Qt::Key_Return);
        }
    }
    AppTemporal app;
    mensajes::MensajesGuionados mensajes;
    std::unique_ptr<HistManual> h;
};

// A male with no history: the code column is headed Hembra, his partners' sex. The grid still
// offers 49 empty rows, the first cell tinted (255, 255, 192).
TEST_F(Historial, UnMachoSinHistorialMuestraCuarentaYNueveFilasVacias) {
    abrir(QStringLiteral("MA"), QStringLiteral("Macho"));
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Carga Historial Manual"));
    EXPECT_EQ(h->titulo()->text(), QStringLiteral("MA ( Macho )"));
    EXPECT_EQ(h->encabezadoCodigo()->text(), QStringLiteral("Hembra"));
    QStringList encabezados;
    for (int c = 0; c < 4; ++c) encabezados << h->grilla()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(encabezados, (QStringList{"Fecha Apertura", "Fecha Cierre", "Código", "Observaciones"}));
    ASSERT_EQ(h->grilla()->rowCount(), 49);
    for (int f = 0; f < 49; ++f)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(celda(f, c), QString());
    EXPECT_EQ(h->grilla()->item(0, 0)->background().color(), QColor(255, 255, 192));
}

// Four HistHembra rows are staged, one of another animal, and only IN's three load. A NULL and an
// empty closing date both show blank, and an opening of 1900-01-01 is shown as it is, 01/01/1900.
TEST_F(Historial, LaHembraVeSusServiciosBajoMachoSinCierreYSinFechaComoEstan) {
    auto& bd = Modulo::Bd();
    bd.ejecutar(QStringLiteral("INSERT INTO HistHembra (codH, apertura, cierre, observaciones, codM) VALUES "
                               "('IN', '2019-05-01', '2019-05-09', 'x', 'M1'), ('IN', '2020-02-01', NULL, '', 'M2'), "
                               "('IN', '1900-01-01', '', '', 'M3'), ('OTRA', '2020-02-01', NULL, '', 'M9')"));
    abrir(QStringLiteral("IN"), QStringLiteral("Hembra"));
    EXPECT_EQ(h->encabezadoCodigo()->text(), QStringLiteral("Macho"));
    EXPECT_EQ(h->filasCargadas(), 3);
    // Saves a picture of the window only when that variable is set, for a person to look at.
    if (qEnvironmentVariableIsSet("MORVANE_VER_PANTALLAS")) h->grab().save(QStringLiteral("/tmp/histmanual.png"));
    const QStringList filas[] = {{"01/05/2019", "09/05/2019", "M1", ""}, {"01/02/2020", "", "M2", ""},
                                 {"01/01/1900", "", "M3", ""}};
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(celda(f, c), filas[f][c]) << f << "," << c;
    // Row 3, the first after the loaded rows, starts empty.
    EXPECT_EQ(celda(3, 2), QString());
}

// Sixty services on equal dates push the grid past its 49 rows. H59 on row 59 means rows keep the
// order the services were added; sorted as text, H59 would land on row 55.
TEST_F(Historial, UnHistorialLargoSeVeEntero) {
    for (int i = 0; i < 60; ++i)
        servicio(QStringLiteral("MA"), QStringLiteral("H%1").arg(i), QStringLiteral("2019-01-01"), QStringLiteral("2019-01-05"));
    abrir(QStringLiteral("MA"), QStringLiteral("Macho"));
    EXPECT_GE(h->grilla()->rowCount(), 61);
    EXPECT_EQ(celda(59, 2), QStringLiteral("H59"));
}

// The cases run in sequence on one grid, and later ones build on earlier ones. The third reopens
// row 1 with the "abc" left by the first. Row 0 holds the loaded service H0, which typing and Up
// do not change.
TEST_F(Historial, LasTeclasDelEditorDeCeldas) {
    servicio(QStringLiteral("MA"), QStringLiteral("H0"), QStringLiteral("2019-01-01"), QStringLiteral("2019-01-05"));
    abrir(QStringLiteral("MA"), QStringLiteral("Macho"));
    QTableWidget* g = h->grilla();
    QLineEdit* editor = h->editor();
    struct Caso {
        const char* que;
        int fila;
        std::function<void()> teclas;
        QString celda;    // the edited cell afterwards
        int filaDespues;  // the current row afterwards
    };
    const int ultima = g->rowCount() - 1;
    const std::vector<Caso> casos = {
        {"una letra abre el editor con ella y Enter la guarda", 1, [&] { escribir("a"); escribir("bc"); tecla(Qt::Key_Return); }, "abc", 1},
        {"Escape deja la celda como estaba", 2, [&] { escribir("x"); tecla(Qt::Key_Escape); }, "", 2},
        {"el blanco abre con el texto de la celda", 1, [&] { tecla(Qt::Key_Space); escribir("d"); tecla(Qt::Key_Return); }, "abcd", 1},
        {"Abajo guarda y baja", 3, [&] { escribir("7"); tecla(Qt::Key_Down); }, "7", 4},
        {"Arriba guarda y sube", 5, [&] { escribir("8"); tecla(Qt::Key_Up); }, "8", 4},
        {"Abajo en la ultima fila guarda y se queda", ultima, [&] { escribir("9"); tecla(Qt::Key_Down); }, "9", ultima},
        {"Arriba en la primera fila no edita una fila guardada", 0, [&] { escribir("z"); tecla(Qt::Key_Up); }, "H0", 0},
    };
    // Each case starts on column 2 of its row with the grid focused, so the first key reaches the
    // grid, not an editor.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        g->setCurrentCell(c.fila, 2);
        g->setFocus();
        c.teclas();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(celda(c.fila, 2), c.celda);
        EXPECT_EQ(g->currentRow(), c.filaDespues);
    }
    // A click on another cell stores what was being typed.
    g->setCurrentCell(6, 0);
    g->setFocus();
    escribir("1");
    ASSERT_TRUE(editor->isVisible());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(7, 1)).center());
    EXPECT_EQ(celda(6, 0), QStringLiteral("1"));
    EXPECT_FALSE(editor->isVisible());
}

// Texts are set on the items directly, without the editor. Row 2 stays empty and is skipped, so MA
// ends with 3 rows: H0 plus H7 and H8. Dates typed as dd/MM/yyyy are stored as yyyy-MM-dd, and the
// loaded count goes from 1 to 3.
TEST_F(Historial, GuardaLasFilasEscritasDeUnMachoYDeUnaHembra) {
    servicio(QStringLiteral("MA"), QStringLiteral("H0"), QStringLiteral("2019-01-01"), QStringLiteral("2019-01-05"));
    abrir(QStringLiteral("MA"), QStringLiteral("Macho"));
    auto poner = [&](int fila, const QStringList& textos) {
        for (int c = 0; c < 4; ++c) h->grilla()->item(fila, c)->setText(textos[c]);
    };
    poner(1, {"02/03/2018", "10/03/2018", "H7", "antes del sistema"});
    poner(3, {"05/06/2018", "09/06/2018", "H8", ""});
    h->findChild<QPushButton*>(QStringLiteral("GuardaHist"))->click();
    EXPECT_TRUE(mensajes.vacio());
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM MachosTronerasHist WHERE codigom = 'MA'")), 3);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM MachosTronerasHist WHERE codigom = 'MA' AND codigoh = 'H7' "
                                            "AND f_apertura = '2018-03-02' AND f_clausura = '2018-03-10' AND "
                                            "observaciones = 'antes del sistema'")),
              1);
    EXPECT_EQ(h->filasCargadas(), 3);

    // A female's rows go to HistHembra, and an empty closing date is stored as NULL.
    abrir(QStringLiteral("HE"), QStringLiteral("Hembra"));
    poner(0, {"02/03/2018", "", "M7", ""});
    h->findChild<QPushButton*>(QStringLiteral("GuardaHist"))->click();
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM HistHembra WHERE codH = 'HE' AND codM = 'M7' AND "
                                            "apertura = '2018-03-02' AND cierre IS NULL")),
              1);
}

// Each case writes a valid row 0 and a faulty row 1, then saves. Exactly one message names the
// faulty row counted from 1 (FILA 2). Neither history table gains any row, the valid one included.
// Males need a closing date and females do not. A code of only a space counts as missing.
TEST_F(Historial, UnaFilaIncompletaOMalEscritaSeRechazaYNoSeGuardaNada) {
    struct Caso {
        const char* sexo;
        QStringList fila;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"Macho", {"31/02/2018", "10/03/2018", "H7", ""}, "LA FECHA DE APERTURA DE LA FILA 2 NO ES UNA FECHA VALIDA"},
        {"Macho", {"01/02/2018", "", "H7", ""}, "LA FILA 2 NO TIENE FECHA DE CIERRE"},
        {"Hembra", {"", "10/03/2018", "M7", ""}, "LA FILA 2 NO TIENE FECHA DE APERTURA"},
        {"Hembra", {"01/02/2018", "ayer", "M7", ""}, "LA FECHA DE CIERRE DE LA FILA 2 NO ES UNA FECHA VALIDA"},
        // 01/01/1900 is "no date" in the history, and nothing comes before it.
        {"Macho", {"01/01/1900", "10/03/2018", "H7", ""},
         "LA FECHA DE APERTURA DE LA FILA 2 DEBE SER POSTERIOR AL 01/01/1900"},
        {"Hembra", {"15/06/1899", "", "M7", ""}, "LA FECHA DE APERTURA DE LA FILA 2 DEBE SER POSTERIOR AL 01/01/1900"},
        {"Macho", {"01/02/2018", "01/01/1900", "H7", ""},
         "LA FECHA DE CIERRE DE LA FILA 2 DEBE SER POSTERIOR AL 01/01/1900"},
        {"Hembra", {"01/02/2018", "1/1/1900", "M7", ""},
         "LA FECHA DE CIERRE DE LA FILA 2 DEBE SER POSTERIOR AL 01/01/1900"},
        // A service is with someone.
        {"Macho", {"01/02/2018", "10/02/2018", "", "sin hembra"}, "LA FILA 2 NO TIENE EL CODIGO DE LA HEMBRA"},
        {"Hembra", {"01/02/2018", "", " ", ""}, "LA FILA 2 NO TIENE EL CODIGO DEL MACHO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Males use X1 and females HE, both without history, so rows 0 and 1 are free to type.
        abrir(QString::fromLatin1(std::strcmp(c.sexo, "Macho") == 0 ? "X1" : "HE"), QString::fromLatin1(c.sexo));
        escribirFila(0, {"01/01/2018", "02/01/2018", "OK"});
        escribirFila(1, c.fila);
        // Counting before the click lets the check require exactly one new message.
        const size_t antes = mensajes.mostrados().size();
        QTest::mouseClick(h->findChild<QPushButton*>(QStringLiteral("GuardaHist")), Qt::LeftButton);
        ASSERT_EQ(mensajes.mostrados().size(), antes + 1);
        EXPECT_EQ(mensajes.ultimo().texto,
                  QString::fromLatin1(c.mensaje) + QStringLiteral("\rNO SE GUARDO NINGUN CAMBIO"));
        EXPECT_EQ(mensajes.ultimo().titulo, QStringLiteral("Error en ingreso de dato"));
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM MachosTronerasHist")) +
                      granja::contar(QStringLiteral("SELECT count(*) FROM HistHembra")),
                  0);
    }
}

// From MA's genetics form, the history button shows an Atención notice and opens the grid for MA.
// The grid's Command1 then opens a genetics form on MA, not on the PA left in CodigoActual, and
// that form is not modal.
TEST_F(Historial, DesdeLaGeneticaConSuAvisoYCancelarVuelveALaGenetica) {
    animal("PA", "", "", "No Definido", "Macho");
    Modulo::CodigoActual = QStringLiteral("MA");
    auto* g = new MGene;
    // Created on the heap and deleted by Qt when closed.
    g->setAttribute(Qt::WA_DeleteOnClose);
    g->show();
    g->botonHistorial()->click();
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_EQ(mensajes.ultimo().titulo, QStringLiteral("Atención"));
    EXPECT_TRUE(mensajes.ultimo().texto.contains(QStringLiteral("Automátcamente a traves")));
    HistManual* grilla = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* hm = qobject_cast<HistManual*>(w); hm && hm->isVisible()) grilla = hm;
    ASSERT_NE(grilla, nullptr);
    EXPECT_EQ(grilla->titulo()->text(), QStringLiteral("MA ( Macho )"));

    Modulo::CodigoActual = QStringLiteral("PA");  // an ancestor opened meanwhile
    grilla->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Runs pending events before the top-level windows are searched for the new genetics form.
    QApplication::processEvents();
    MGene* otra = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MGene*>(w); m && m->isVisible()) otra = m;
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(otra->posicion(0)->text(), QStringLiteral("MA"));
    EXPECT_FALSE(otra->isModal());
    otra->close();
}

}  // namespace
