// The three departure registers driven as a user drives them: opened from
// the animal list, searched with the button, sorted by a header, a departure
// deleted through the toolbar and the list printed.

#include "AppTemporal.h"
#include "Granja.h"

#include "animals/AMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "departures/MuerteTipos.h"
#include "departures/RegistrosSalida.h"
#include "reports/frmReporte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <gtest/gtest.h>

using mensajes::Icono;
using mensajes::Respuesta;
using salidas::Clase;

namespace {

// Read once, so every test uses the same day even if the run crosses midnight.
const QDate kHoy = QDate::currentDate();
// dia gives the ISO form that is stored and corta the dd/MM/yyyy form that the list and print
// table show, both counted in days from kHoy; for example, corta(-1) is yesterday.
QString dia(int desdeHoy) { return valores::iso(kHoy.addDays(desdeHoy)); }
QString corta(int desdeHoy) { return kHoy.addDays(desdeHoy).toString(QStringLiteral("dd/MM/yyyy")); }

// Builds the register for a class, shows it and makes it the active window so keyboard focus and
// key events reach it. The caller owns it, and it is destroyed with the pointer.
std::unique_ptr<RegistroSalidas> abrir(Clase clase) {
    std::unique_ptr<RegistroSalidas> r;
    switch (clase) {
    case Clase::Piel: r = std::make_unique<PielMain>(); break;
    case Clase::Muerte: r = std::make_unique<MuerteMain>(); break;
    case Clase::Venta: r = std::make_unique<VentasMain>(); break;
    }
    r->show();
    QApplication::setActiveWindow(r.get());
    return r;
}

// Returns the texts of column c for every row in the order shown; column 1 holds the animal code
// and column 2 the date.
QStringList columna(const RegistroSalidas& r, int c) {
    QStringList t;
    for (int i = 0; i < r.lista()->modelo()->cantidad(); ++i) t << r.lista()->modelo()->texto(i, c);
    return t;
}

// ASSERT_NE returns only from this helper, so a missing widget records a failure while the caller
// carries on. Here 3 deletes, 4 modifies and 6 prints.
void pulsar(RegistroSalidas& r, int posicion) {
    QWidget* b = r.toolbar()->widgetForAction(r.boton(posicion));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

void clicEncabezado(ListaIconos* lista, int seccion) {
    QHeaderView* h = lista->header();
    // Aims at the middle of the section, using its viewport position so scrolling and widths are
    // accounted for.
    const QPoint centro(h->sectionViewportPosition(seccion) + h->sectionSize(seccion) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, centro);
}

// A click on a check box's square.
void marcar(QCheckBox* caja) { QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(6, caja->height() / 2)); }

// Types into whatever has the focus, as the keyboard does.
void teclear(const QString& texto) {
    QWidget* foco = QApplication::focusWidget();
    // A register that gives the focus to nothing fails here, instead of sending keys nowhere.
    ASSERT_NE(foco, nullptr);
    QTest::keyClicks(foco, texto);
}

class Registros : public ::testing::Test {
protected:
    AppTemporal app;

    // One animal per sex, each in the state that matches one register: M1 skinned, H1 a natural
    // death, I1 sold. The delete tests check that these states change.
    void SetUp() override {
        granja::animal({.codigo = "M1", .sexo = "Macho", .estado = "Piel"});
        granja::animal({.codigo = "H1", .sexo = "Hembra", .estado = "Muerte Natural"});
        granja::animal({.codigo = "I1", .sexo = "Indefinido", .estado = "Vendido"});
    }
};

TEST_F(Registros, LaListaDeAnimalesAbreCadaRegistroConSuBoton) {
    AMain animales;
    animales.show();
    // Pairs a toolbar position of the animal list with the class of the dialog it must open. A
    // fresh script for each button means abiertos holds only that button's dialog.
    const std::vector<std::pair<int, QString>> botones = {
        {7, "PielMain"}, {9, "MuerteMain"}, {10, "VentasMain"}};
    for (const auto& [posicion, pantalla] : botones) {
        dialogos::DialogosGuionados g;
        QString titulo;
        g.alAbrir([&](QDialog& d) { titulo = d.windowTitle(); });
        QTest::mouseClick(animales.toolbar()->widgetForAction(animales.boton(posicion)), Qt::LeftButton);
        EXPECT_EQ(g.abiertos(), QStringList{pantalla});
    }
}

TEST_F(Registros, CadaRegistroLlevaSuTituloSusRotulosYSusColumnas) {
    struct Caso {
        Clase clase;
        QString titulo;
        QStringList rotulos;
    };
    const std::vector<Caso> casos = {
        {Clase::Piel, "Pieles...", {"Fecha Sacrificio Desde:", "Fecha Sacrificio Hasta:", "Detalles:"}},
        {Clase::Muerte, "Muertes...", {"Fecha Deceso Desde:", "Fecha Deceso Hasta:", "Motivo:"}},
        {Clase::Venta, "Ventas", {"Fecha Venta Desde:", "Fecha Venta Hasta:", "Observaciones:"}},
    };
    for (const auto& k : casos) {
        auto r = abrir(k.clase);
        EXPECT_EQ(r->windowTitle(), k.titulo);
        QStringList rotulos;
        for (auto* l : r->findChildren<QLabel*>()) rotulos << l->text();
        for (const QString& t : k.rotulos) EXPECT_TRUE(rotulos.contains(t)) << t.toStdString();
        // accessibleName ties the date box and the word box to the first and third labels.
        EXPECT_EQ(r->desde()->accessibleName(), k.rotulos[0]);
        EXPECT_EQ(r->palabra()->accessibleName(), k.rotulos[2]);
        EXPECT_EQ(r->inicioDeActividades()->text(), QStringLiteral("Inicio de Actividades"));
        EXPECT_EQ(r->lista()->modelo()->encabezados(), salidas::descripcion(k.clase).encabezados);
        // Positions 1 to 6, where an empty string marks a separator.
        const QStringList botones{"", "Agregar", "Eliminar", "Modificar", "", "Imprimir"};
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(r->boton(i)->isSeparator(), botones[i - 1].isEmpty());
            if (!botones[i - 1].isEmpty()) {
                EXPECT_EQ(r->boton(i)->text(), botones[i - 1]);
            }
        }
        // Agregar, Eliminar, Modificar and Imprimir are enabled as soon as the register opens.
        for (int i : {2, 3, 4, 6}) EXPECT_TRUE(r->boton(i)->isEnabled()) << i;
        // Only the death register has Command2, the button that opens the cause list.
        EXPECT_EQ(r->findChild<QWidget*>(QStringLiteral("Command2")) != nullptr, k.clase == Clase::Muerte);
    }
}

TEST_F(Registros, AlAbrirMuestraLoDeHoyYElBotonBuscaLoQueSeEscribio) {
    granja::piel({.codigo = "M1", .fecha = dia(0), .detalles = "Piel OSCURA"});
    granja::piel({.codigo = "H1", .fecha = dia(-1), .detalles = "piel clara"});
    // The third skin has null detalles, although its date will fall inside the searched range.
    granja::piel({.codigo = "I1", .fecha = dia(-2), .detalles = QVariant()});
    auto r = abrir(Clase::Piel);
    EXPECT_EQ(r->desde()->date(), kHoy);
    EXPECT_EQ(r->hasta()->date(), kHoy);
    EXPECT_TRUE(r->palabra()->text().isEmpty());
    EXPECT_FALSE(r->inicioDeActividades()->isChecked());
    // Both dates start at today, so only M1 lists and its row is current.
    EXPECT_EQ(columna(*r, 1), QStringList{"M1"});
    EXPECT_EQ(r->lista()->filaActual(), 0);

    r->desde()->setDate(kHoy.addDays(-5));
    EXPECT_EQ(columna(*r, 1), QStringList{"M1"});  // the list waits for the button
    QTest::mouseClick(r->botonBuscar(), Qt::LeftButton);
    // The older date lists first: H1 before M1.
    EXPECT_EQ(columna(*r, 1), (QStringList{"H1", "M1"}));  // the null remark is never listed

    r->palabra()->setFocus();
    // CLARA in capitals finds piel clara, so the word search ignores case, and the OSCURA row
    // drops out.
    teclear(QStringLiteral("CLARA"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Enter searches, as the button does
    EXPECT_EQ(columna(*r, 1), QStringList{"H1"});
    EXPECT_EQ(columna(*r, 2), QStringList{corta(-1)});
    EXPECT_TRUE(r->isVisible());
}

TEST_F(Registros, InicioDeActividadesPoneLaFechaDesdeSinBuscar) {
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = '2020-02-03'"));
    granja::venta({.codigo = "I1", .fecha = "2021-01-01", .observaciones = "x"});
    auto r = abrir(Clase::Venta);
    marcar(r->inicioDeActividades());
    EXPECT_EQ(r->desde()->date(), QDate(2020, 2, 3));
    // Only desde changes; the list stays empty until Buscar, even though the sale now falls inside
    // the range.
    EXPECT_EQ(r->lista()->modelo()->cantidad(), 0);
    r->desde()->setDate(QDate(2020, 5, 5));
    marcar(r->inicioDeActividades());  // unticked: nothing
    EXPECT_EQ(r->desde()->date(), QDate(2020, 5, 5));
    QTest::mouseClick(r->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(columna(*r, 1), QStringList{"I1"});

    // No start stored: the date stays.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = NULL"));
    // This click ticks the box again, since the previous one unticked it.
    marcar(r->inicioDeActividades());
    EXPECT_EQ(r->desde()->date(), QDate(2020, 5, 5));
}

TEST_F(Registros, UnEncabezadoOrdenaLoMostradoYOtroClicInvierte) {
    granja::muerte({.codigo = "M1", .fecha = "2023-12-10", .motivo = "b"});
    granja::muerte({.codigo = "H1", .fecha = "2024-01-05", .motivo = "c"});
    granja::muerte({.codigo = "I1", .fecha = "2023-11-20", .motivo = "a"});
    auto r = abrir(Clase::Muerte);
    r->desde()->setDate({2023, 1, 1});
    QTest::mouseClick(r->botonBuscar(), Qt::LeftButton);
    // After Buscar the rows list by date ascending, which differs from insertion order.
    EXPECT_EQ(columna(*r, 1), (QStringList{"I1", "M1", "H1"}));
    clicEncabezado(r->lista(), 2);  // dates by date
    EXPECT_EQ(columna(*r, 2), (QStringList{"20/11/2023", "10/12/2023", "05/01/2024"}));
    clicEncabezado(r->lista(), 2);
    EXPECT_EQ(columna(*r, 2), (QStringList{"05/01/2024", "10/12/2023", "20/11/2023"}));
    clicEncabezado(r->lista(), 0);  // ascending again: the male's hidden space sorts last
    EXPECT_EQ(columna(*r, 1).last(), QStringLiteral("M1"));
}

// ---- Deleting ----

TEST_F(Registros, EliminarPreguntaYConSiDevuelveElAnimalANoDefinido) {
    granja::piel({.codigo = "M1", .fecha = dia(0), .detalles = "a"});
    granja::piel({.codigo = "H1", .fecha = dia(0), .detalles = "b"});
    auto r = abrir(Clase::Piel);
    // Both are on the same day and list in insertion order, so row 1 is H1.
    ASSERT_EQ(columna(*r, 1), (QStringList{"M1", "H1"}));
    r->lista()->seleccionarFila(1);
    {
        mensajes::MensajesGuionados guion({Respuesta::No});
        pulsar(*r, 3);
        ASSERT_EQ(guion.mostrados().size(), 1u);
        // The prompt ends with the code and the shown date of the selected row.
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE REGISTRO?\rH1 - ") + corta(0));
        EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
        EXPECT_EQ(guion.ultimo().botones, mensajes::Botones::SiNo);
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
    }
    // Answering No leaves the list, the table and the animal's state as they were.
    EXPECT_EQ(columna(*r, 1), (QStringList{"M1", "H1"}));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM pieles")), 2);
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT estado FROM animales WHERE codigo = 'H1'")).toString(),
              QStringLiteral("Muerte Natural"));
    {
        mensajes::MensajesGuionados guion({Respuesta::Si});
        pulsar(*r, 3);
        EXPECT_EQ(guion.mostrados().size(), 1u);
    }
    // Si removes the row and the record and sets H1 to No Definido, replacing its earlier state.
    EXPECT_EQ(columna(*r, 1), QStringList{"M1"});
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM pieles WHERE codigo = 'H1'")), 0);
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT estado FROM animales WHERE codigo = 'H1'")).toString(),
              QStringLiteral("No Definido"));

    // No row is selected after the delete: "Eliminar" and "Modificar" do nothing.
    EXPECT_EQ(r->lista()->filaActual(), -1);
    mensajes::MensajesGuionados guion;
    // Called directly, bypassing the toolbar. With no current row neither action shows a message,
    // unlike on an empty list, and M1's record stays.
    r->Toolbar1_ButtonClick(3);
    r->Toolbar1_ButtonClick(4);
    EXPECT_TRUE(guion.vacio());
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM pieles WHERE codigo = 'M1'")), 1);
}

TEST_F(Registros, EnUnaListaVaciaEliminarYModificarAvisan) {
    for (Clase c : {Clase::Piel, Clase::Muerte, Clase::Venta}) {
        // Each register opens empty because no record exists for today.
        auto r = abrir(c);
        mensajes::MensajesGuionados guion;
        pulsar(*r, 3);
        r->Toolbar1_ButtonClick(4);  // its button waits for the entry dialog
        // ASSERT ends this pass on a wrong count, so the texts are compared only when there are
        // two messages.
        ASSERT_EQ(guion.mostrados().size(), 2u);
        EXPECT_EQ(guion.textos(),
                  (QStringList{"NO HAY REGISTROS PARA ELIMINAR", "NO HAY REGISTROS PARA MODIFICAR"}));
        for (const auto& m : guion.mostrados()) {
            EXPECT_EQ(m.icono, Icono::Informacion);
            EXPECT_EQ(m.titulo, QStringLiteral("Atencion..."));
        }
    }
}

TEST_F(Registros, UnBorradoQueFallaAvisaYNoCambiaNada) {
    granja::venta({.codigo = "I1", .fecha = dia(0), .observaciones = "x"});
    auto r = abrir(Clase::Venta);
    // A trigger that aborts every delete on ventas makes the store fail.
    Modulo::Bd().ejecutar(
        QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON ventas BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    mensajes::MensajesGuionados guion({Respuesta::Si});
    pulsar(*r, 3);
    // Two messages: the confirmation answered Si, then the critical failure, whose text starts
    // with a fixed line and a carriage return.
    ASSERT_EQ(guion.mostrados().size(), 2u);
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("NO SE PUDO ELIMINAR EL REGISTRO\r")));
    EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
    // After the failure the row stays and remains current, the animal stays Vendido and the table
    // keeps its record, so the state change is not applied on its own.
    EXPECT_EQ(columna(*r, 1), QStringList{"I1"});
    EXPECT_EQ(r->lista()->filaActual(), 0);
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT estado FROM animales WHERE codigo = 'I1'")).toString(),
              QStringLiteral("Vendido"));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM ventas")), 1);
}

// ---- Printing ----

struct Impreso {
    // Classes of the dialogs opened while printing.
    QStringList abiertos;
    // Modulo::ClaveReporte as it stands when the report opens.
    QString clave;
    // Whether the open database path ends in Rep.mdb while the report is shown, that is, whether
    // the print works in that database.
    bool enRep = false;
    QString texto;  // what the report shows
    std::vector<QStringList> filas;  // the print table, "<null>" for null
};

// Presses Imprimir with scripts. When the report opens, the handler records the report key, the
// database path, the report text and every row of the given table while that database is open,
// then accepts. Any message shown while printing fails the expectation, with the texts joined.
Impreso imprimir(RegistroSalidas& r, const QString& tabla) {
    Impreso i;
    mensajes::MensajesGuionados mensajes;
    dialogos::DialogosGuionados g;
    g.alAbrir([&](QDialog& d) {
        i.clave = Modulo::ClaveReporte;
        i.enRep = Modulo::Bd().ruta().endsWith(QLatin1String("Rep.mdb"));
        i.texto = dynamic_cast<frmReporte&>(d).reporte().texto();
        // Ordering by rowid lets the test check the rows against the list order.
        Consulta c(Modulo::Bd(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
        while (c.siguiente()) {
            QStringList f;
            // Null cells become <null> so they stay distinct from empty text.
            for (int k = 0; k < c.columnas(); ++k) f << (c.esNulo(k) ? QStringLiteral("<null>") : c.texto(k));
            i.filas.push_back(f);
        }
        d.accept();
    });
    pulsar(r, 6);
    i.abiertos = g.abiertos();
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QStringLiteral(" | ")).toStdString();
    return i;
}

TEST_F(Registros, LaImpresionDePielesSigueElOrdenDeLaLista) {
    granja::piel({.codigo = "M1", .fecha = dia(0), .tag = "T1", .pp = "100", .pd = "1", .cc = "2", .ce = "3",
                  .ccu = "4", .cliente = "Cli", .detalles = "uno", .idcaja = 1, .curtidopor = "Cur",
                  .fechacurtido = "2024-06-30"});
    granja::piel({.codigo = "H1", .fecha = dia(0), .tag = "T2", .pp = "200", .detalles = "dos"});
    auto r = abrir(Clase::Piel);
    // Two clicks on the tag header give descending tag order, T2 before T1, so H1 leads.
    clicEncabezado(r->lista(), 3);  // by tag, descending after ascending
    clicEncabezado(r->lista(), 3);
    ASSERT_EQ(columna(*r, 1), (QStringList{"H1", "M1"}));
    const Impreso i = imprimir(*r, QStringLiteral("ParamPieles"));
    EXPECT_EQ(i.abiertos, QStringList{"frmReporte"});
    EXPECT_EQ(i.clave, QStringLiteral("Pieles2"));
    EXPECT_TRUE(i.enRep);
    ASSERT_EQ(i.filas.size(), 2u);
    // Print rows follow the list order. Fields left unset for H1 print as empty text, and the
    // tanning date prints as dd/MM/yyyy.
    EXPECT_EQ(i.filas[0], (QStringList{"H1", corta(0), "T2", "200", "", "", "", "", "", "dos", "", ""}));
    EXPECT_EQ(i.filas[1],
              (QStringList{"M1", corta(0), "T1", "100", "1", "2", "3", "4", "Cli", "uno", "30/06/2024", "Cur"}));
    // The report text follows the list too: T2 appears before T1.
    EXPECT_LT(i.texto.indexOf(QStringLiteral("T2")), i.texto.indexOf(QStringLiteral("T1")));
    for (const char* visto : {"Curtido Por", "Cur", "30/06/2024", "Cli", "uno"})
        EXPECT_TRUE(i.texto.contains(QString::fromLatin1(visto))) << visto;
    // Once the print is over, the main database is open again.
    EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")));
    // The register works on after the print.
    QTest::mouseClick(r->botonBuscar(), Qt::LeftButton);
    // Buscar reloads the list, which returns to M1 then H1.
    EXPECT_EQ(columna(*r, 1), (QStringList{"M1", "H1"}));
}

TEST_F(Registros, LaImpresionDeVentasDejaNulasLasColumnasDePielesYBorraLaAnterior) {
    granja::piel({.codigo = "M1", .fecha = dia(0), .tag = "T1", .detalles = "uno"});
    granja::venta({.codigo = "I1", .fecha = dia(0), .pp = "800", .pd = "8", .cliente = "Juan", .observaciones = "ok"});
    // A skin print fills ParamPieles first, so the sale print must clear it; only I1 remains
    // afterwards.
    imprimir(*abrir(Clase::Piel), QStringLiteral("ParamPieles"));
    auto r = abrir(Clase::Venta);
    const Impreso i = imprimir(*r, QStringLiteral("ParamPieles"));
    EXPECT_EQ(i.clave, QStringLiteral("fventas"));
    ASSERT_EQ(i.filas.size(), 1u);
    const QString n = QStringLiteral("<null>");
    // The sale print uses the same table, leaving the skin-only columns null rather than empty.
    EXPECT_EQ(i.filas[0], (QStringList{"I1", corta(0), n, "800", "8", n, n, n, "Juan", "ok", n, n}));
    for (const char* visto : {"F. Venta", "Juan", "800", "ok"})
        EXPECT_TRUE(i.texto.contains(QString::fromLatin1(visto))) << visto;
}

TEST_F(Registros, LaImpresionDeMuertesLlenaParamEnfermedad) {
    granja::muerte({.codigo = "H1", .fecha = dia(0), .motivo = "Vejez", .detalles = QVariant()});
    auto r = abrir(Clase::Muerte);
    const Impreso i = imprimir(*r, QStringLiteral("ParamEnfermedad"));
    EXPECT_EQ(i.clave, QStringLiteral("muerteN"));
    ASSERT_EQ(i.filas.size(), 1u);
    // The null detalles stays null in the fourth column.
    EXPECT_EQ(i.filas[0], (QStringList{"H1", "Vejez", corta(0), "<null>", ""}));
    for (const char* visto : {"Fec Deceso", "H1", "Vejez"})
        EXPECT_TRUE(i.texto.contains(QString::fromLatin1(visto))) << visto;
}

TEST_F(Registros, UnaListaVaciaSeImprimeSinFilas) {
    granja::muerte({.codigo = "H1", .fecha = dia(-3), .motivo = "Vejez"});
    auto r = abrir(Clase::Muerte);
    r->desde()->setDate(kHoy.addDays(-3));
    QTest::mouseClick(r->botonBuscar(), Qt::LeftButton);
    // A print with one row first, so the table has content that the next print must clear.
    imprimir(*r, QStringLiteral("ParamEnfermedad"));
    r->desde()->setDate(kHoy);
    QTest::mouseClick(r->botonBuscar(), Qt::LeftButton);
    // With only today searched the list is empty, yet the report still opens and the table holds
    // no rows.
    const Impreso i = imprimir(*r, QStringLiteral("ParamEnfermedad"));
    EXPECT_EQ(i.abiertos, QStringList{"frmReporte"});
    EXPECT_TRUE(i.filas.empty());
}

TEST_F(Registros, MuertesAbreLosTiposDeMuerteParaMantenerlos) {
    granja::muerte({.codigo = "H1", .fecha = dia(0), .motivo = "Vejez"});
    auto r = abrir(Clase::Muerte);
    // Set to -1 beforehand, so the check inside the handler shows that the register sets
    // maintenance mode 0.
    Modulo::ElegirMotivoMuerte = -1;
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        EXPECT_EQ(Modulo::ElegirMotivoMuerte, 0);
        // Opens the new-cause dialog, which the second script accepts.
        dynamic_cast<MuerteTipos&>(d).Toolbar1_ButtonClick(1);  // a cause added meanwhile
    });
    g.alAbrir([](QDialog& d) { d.accept(); });
    QTest::mouseClick(r->findChild<QWidget*>(QStringLiteral("Command2")), Qt::LeftButton);
    // The dialogs open in this order: the cause list, then the new-cause dialog from inside it.
    EXPECT_EQ(g.abiertos(), (QStringList{"MuerteTipos", "MuerteTiposNew"}));
    // Maintaining the causes leaves the list of deaths unchanged.
    EXPECT_EQ(columna(*r, 1), QStringList{"H1"});

    // botonCerrar hides the register.
    QTest::mouseClick(r->botonCerrar(), Qt::LeftButton);
    EXPECT_FALSE(r->isVisible());
}

}  // namespace
