// The activity catalogue and its entry dialog: the checks of a new activity,
// the two boxes, modifying a row whose look differs from what is stored, the
// standard toggle, "Aceptar", deleting and sorting.

#include "Agenda.h"
#include "activities/CActMAin.h"
#include "activities/CActNew.h"
#include "activities/IconosActividades.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using dialogos::DialogosGuionados;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// The stored pair of flags for one catalogue row; the defaulted comparison lets EXPECT_EQ check
// both flags at once against a braced pair such as {true, false}.
struct Guardada {
    bool activa, standar;
    bool operator==(const Guardada&) const = default;
};

// Reads the stored flags by activity name. A missing row is reported with its name, and any
// nonzero column counts as true.
Guardada guardada(const QString& nombre) {
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT activa, standar FROM CatActividades WHERE actividad = ?"),
               {nombre});
    // The name is streamed into the failure so a table-driven case shows which activity was not
    // found.
    EXPECT_TRUE(c.siguiente()) << nombre.toStdString();
    return {c.entero(0) != 0, c.entero(1) != 0};
}

// Every row gets interval 10, the details text 'detalle' and unicavez 0. The list test expects
// "10" and "Periodo de Tiempo" from these, and the modify test expects "detalle" in the dialog.
void catalogo(const QString& nombre, bool activa, bool standar, const QString& tipo = QStringLiteral("Individual")) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar, "
                                         "detalles, unicavez) VALUES (?, ?, 10, ?, ?, 'detalle', 0)"),
                          {nombre, tipo, activa, standar});
}

// A catalogue of four: a standard active, a standard inactive, a custom
// active and a custom inactive activity.
class Catalogo : public ::testing::Test {
protected:
    // Built before the constructor body runs, so whatever it prepares is in place when the four
    // rows are inserted.
    AppTemporal app;
    Catalogo() {
        catalogo(QStringLiteral("vacunar"), true, true);
        catalogo(QStringLiteral("destetar"), false, true);
        catalogo(QStringLiteral("peinar"), true, false);
        // The only row of type "de Criadero", which the list test reads back in column 4.
        catalogo(QStringLiteral("limpiar"), false, false, QStringLiteral("de Criadero"));
    }
};

// Keyboard-driven steps send keys to QApplication::focusWidget(), so the window must be shown and
// active first. The result of the wait is ignored.
void mostrar(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w);
}

// Looks the name up in column 1 of the list model; a row that is gone gives -1, as the delete test
// expects.
int filaDe(const CActMAin& c, const QString& nombre) { return c.Lista->modelo()->buscarTexto(1, nombre); }
// Uses filaDe without checking for -1, so the name must be listed.
FilaLista fila(const CActMAin& c, const QString& nombre) { return c.Lista->modelo()->fila(filaDe(c, nombre)); }
// A row looks standard only with all three marks together: the standard icon, bold text and a
// single space in column 0. That space is what makes these rows sort after plain ones in the
// "Activa" column.
bool pareceStandard(const FilaLista& f) {
    return f.icono == iconosActividades::kStandard && f.negrita && f.textos[0] == QLatin1String(" ");
}
// The plain look is the exact opposite: custom icon, no bold and an empty column 0.
bool parecePersonalizada(const FilaLista& f) {
    return f.icono == iconosActividades::kPersonalizada && !f.negrita && f.textos[0].isEmpty();
}

void elegirFila(CActMAin& c, const QString& nombre) { c.Lista->seleccionarFila(filaDe(c, nombre)); }

// The space bar on the row flips its box, as the user does.
void flipCasilla(CActMAin& c, const QString& nombre) {
    // The row is selected first, so the space key acts on that row's box.
    elegirFila(c, nombre);
    // Focus is set so the key below reaches the list; the window must already be shown with
    // mostrar.
    c.Lista->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}


// Finds the tool button that shows an action, so a click goes through the toolbar as a user's
// would; qobject_cast gives nullptr if no such button exists.
QToolButton* botonDe(CActMAin& c, QAction* a) { return qobject_cast<QToolButton*>(c.Toolbar1->widgetForAction(a)); }

// A reference dynamic_cast throws std::bad_cast if the opened dialog is not a CActNew.
CActNew& entrada(QDialog& d) { return dynamic_cast<CActNew&>(d); }

}  // namespace

TEST_F(Catalogo, LaListaMuestraCadaActividadConSuCasillaYSuAspectoPorNombre) {
    CActMAin c;
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Actividades"));
    EXPECT_EQ(c.Lista->modelo()->encabezados(),
              (QStringList{"Activa", "Nombre de Actividad", "Intervalo", "Dias", "Tipo"}));
    // The rows were inserted as vacunar, destetar, peinar, limpiar but appear by name.
    EXPECT_EQ(agenda::columna(c.Lista, 1), (QStringList{"destetar", "limpiar", "peinar", "vacunar"}));
    // With unicavez 0 the third column reads "Periodo de Tiempo", and the interval 10 set by
    // catalogo shows as text.
    EXPECT_EQ(fila(c, "vacunar").textos, (QStringList{" ", "vacunar", "Periodo de Tiempo", "10", "Individual"}));
    EXPECT_TRUE(pareceStandard(fila(c, "vacunar")));
    EXPECT_TRUE(pareceStandard(fila(c, "destetar")));
    EXPECT_TRUE(parecePersonalizada(fila(c, "peinar")));
    EXPECT_EQ(fila(c, "vacunar").marcada, true);
    EXPECT_EQ(fila(c, "destetar").marcada, false);
    EXPECT_EQ(fila(c, "limpiar").textos[4], QStringLiteral("de Criadero"));
    // Collects the toolbar's action texts in order; the first one has no text.
    QStringList herramientas;
    for (QAction* a : c.Toolbar1->actions()) herramientas << a->text();
    EXPECT_EQ(herramientas, (QStringList{"", "Nuevo", "Eliminar", "Modificar"}));  // buttons 2 to 4
    EXPECT_EQ(c.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Actividades Standar"));
    EXPECT_EQ(c.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Actividades Personalizadas"));
}

// Each case opens the entry dialog on a fresh main window, fills it and clicks Command1. The case
// either gets one exclamation message with the focus on the field named by foco, or gets a stored
// row.
TEST_F(Catalogo, UnaActividadNuevaSeControlaEnOrdenYSeAgregaAlFinal) {
    struct Caso {
        const char* nombre;
        const char* intervalo;
        const char* detalles;
        const char* mensaje;  // nullptr: stored
        // objectName of the widget that must have the focus after the error.
        const char* foco;
    };
    // Intervals "", "abc", "-1", "7,5" and "40000" are refused, while "0" and "32767" are stored.
    // "VACUNAR" collides with "vacunar" despite the case, and details of two spaces count as
    // given.
    const Caso casos[] = {
        {"", "0", "algo", "INGRESE UN NOMBRE PARA LA ACTIVIDAD", "Nombre"},
        {"pesar", "", "algo", "INGRESE EL INTERVALO EN DIAS PARA LA ACTIVIDAD \rpesar", "Intervalo"},
        {"pesar", "abc", "algo", "INGRESE EL INTERVALO EN DIAS PARA LA ACTIVIDAD \rpesar", "Intervalo"},
        {"pesar", "-1", "algo", "INGRESE EL INTERVALO EN DIAS PARA LA ACTIVIDAD \rpesar", "Intervalo"},
        {"pesar", "7,5", "algo", "INGRESE EL INTERVALO EN DIAS PARA LA ACTIVIDAD \rpesar", "Intervalo"},
        {"pesar", "40000", "algo", "INGRESE EL INTERVALO EN DIAS PARA LA ACTIVIDAD \rpesar", "Intervalo"},
        {"pesar", "0", "", "INGRESE EL DETALLE DE LA ACTIVIDAD \rpesar", "Detalles"},
        {"VACUNAR", "5", "algo", "YA EXISTE UNA ACTIVIDAD CON ESE NOMBRE \rVACUNAR", "Nombre"},
        {"pesar", "0", "algo", nullptr, nullptr},
        {"cepillar", "32767", "  ", nullptr, nullptr},
    };
    for (const Caso& caso : casos) {
        // Names the failing case by its three inputs.
        SCOPED_TRACE(std::string(caso.nombre) + " / " + caso.intervalo + " / " + caso.detalles);
        CActMAin c;
        // Taken before the dialog opens, so a refused case can show the table is unchanged.
        const qint64 antes = granja::contar(QStringLiteral("SELECT count(*) FROM CatActividades"));
        MensajesGuionados guion;
        DialogosGuionados g;
        // The callback drives the entry dialog while it is open.
        g.alAbrir([&caso](QDialog& d) {
            CActNew& n = entrada(d);
            mostrar(n);
            EXPECT_EQ(n.windowTitle(), QStringLiteral("Nueva Actividad"));
            // The interval field starts at "0", so it is cleared before the case's text is typed.
            EXPECT_EQ(n.Intervalo->text(), QStringLiteral("0"));
            QTest::keyClicks(n.Nombre, caso.nombre);
            n.Intervalo->clear();
            QTest::keyClicks(n.Intervalo, caso.intervalo);
            QTest::keyClicks(n.Detalles, caso.detalles);
            QTest::mouseClick(n.Command1, Qt::LeftButton);
            // A refused entry keeps the dialog open with the typed text intact.
            if (caso.foco) {
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(caso.foco));
                EXPECT_EQ(n.Nombre->text(), QString::fromUtf8(caso.nombre));  // what was typed stays
                EXPECT_EQ(n.Intervalo->text(), QString::fromUtf8(caso.intervalo));
            }
        });
        QTest::mouseClick(botonDe(c, c.Nuevo), Qt::LeftButton);
        ASSERT_EQ(g.abiertos(), QStringList{"CActNew"});
        // Opening through "Nuevo" leaves the mode at -1; the modify test expects 0 instead.
        EXPECT_EQ(Modulo::ModoCActNew, -1);
        if (caso.mensaje) {
            ASSERT_EQ(guion.mostrados().size(), 1u);
            EXPECT_EQ(guion.ultimo().texto, QString::fromUtf8(caso.mensaje));
            EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Exclamacion);
            EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Error en ingreso de dato"));
            EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM CatActividades")), antes);
            // The list still matches the four stored rows.
            EXPECT_EQ(c.Lista->modelo()->cantidad(), antes);
            // A refused case has nothing stored to check.
            continue;
        }
        EXPECT_TRUE(guion.vacio());
        // The new row is found by exact name in the stored catalogue.
        const auto a = actividades::catalogo();
        const auto nueva = std::find_if(a.begin(), a.end(), [&](const auto& x) { return x.actividad == caso.nombre; });
        ASSERT_NE(nueva, a.end());
        // The intervals are compared as numbers, so "0" and "32767" are checked by value.
        EXPECT_EQ(nueva->intervalo.toLongLong(), QString::fromUtf8(caso.intervalo).toLongLong());
        // Type and flags are left as the dialog opens them, so a new activity is stored as
        // "Individual", inactive, not standard and not one-time.
        EXPECT_EQ(nueva->tipo, QStringLiteral("Individual"));
        EXPECT_FALSE(nueva->activa);
        EXPECT_FALSE(nueva->standar);
        EXPECT_FALSE(nueva->unicavez);
        const ModeloLista* m = c.Lista->modelo();
        // The list held antes rows, so index antes is one past the old end. "cepillar" lands there
        // although it would sort first by name: new rows are appended, not sorted.
        const int ultima = static_cast<int>(antes);
        ASSERT_EQ(m->cantidad(), ultima + 1);
        EXPECT_EQ(m->fila(ultima).clave.toLongLong(), nueva->id);  // at the end, with its key
        EXPECT_EQ(m->fila(ultima).textos[1], QString::fromUtf8(caso.nombre));
    }
}

// Moving the type box down one entry picks "de Criadero" and changes the help text. Ticking Check2
// also ticks Check1, and Check1 cannot be cleared while Check2 is ticked.
TEST_F(Catalogo, LasCasillasDelDialogoYElTextoDeAyuda) {
    CActMAin c;
    DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        CActNew& n = entrada(d);
        mostrar(n);
        EXPECT_EQ(n.Ayuda->text(), QStringLiteral("Esta Actividad afectara a cada Lanvero"));
        n.Tipo->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(n.Tipo->currentText(), QStringLiteral("de Criadero"));
        EXPECT_EQ(n.Ayuda->text(), QStringLiteral("Esta Actividad afectara a toda la bateria o criadero"));

        QTest::mouseClick(n.Check2, Qt::LeftButton);  // "Predeterminada" ticks "Iniciar Activa"
        EXPECT_TRUE(n.Check1->isChecked());
        QTest::mouseClick(n.Check1, Qt::LeftButton);  // and keeps it ticked
        EXPECT_TRUE(n.Check1->isChecked());
        QTest::mouseClick(n.Check2, Qt::LeftButton);  // clearing it leaves "Iniciar Activa"
        EXPECT_FALSE(n.Check2->isChecked());
        EXPECT_TRUE(n.Check1->isChecked());
        // Once Check2 is clear, Check1 can be cleared on its own.
        QTest::mouseClick(n.Check1, Qt::LeftButton);
        EXPECT_FALSE(n.Check1->isChecked());
        // Command2 leaves without storing, so the table and the list still have four rows.
        QTest::mouseClick(n.Command2, Qt::LeftButton);
    });
    QTest::mouseClick(botonDe(c, c.Nuevo), Qt::LeftButton);
    EXPECT_EQ(g.abiertos(), QStringList{"CActNew"});
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM CatActividades")), 4);
    EXPECT_EQ(c.Lista->modelo()->cantidad(), 4);
}

// The dialog opened by "Modificar" takes its boxes from the row as shown, not from the stored
// flags.
TEST_F(Catalogo, ModificarTomaLaCasillaYElAspectoDeLaFilaNoLoGuardado) {
    CActMAin c;
    mostrar(c);
    // Clearing a standard row's box turns it plain at once; nothing is stored.
    flipCasilla(c, "vacunar");
    // Only the look and the box changed on screen.
    EXPECT_TRUE(parecePersonalizada(fila(c, "vacunar")));
    EXPECT_EQ(fila(c, "vacunar").marcada, false);
    // The stored flags are untouched until the dialog saves.
    EXPECT_EQ(guardada("vacunar"), (Guardada{true, true}));

    struct Caso {
        const char* nombre;
        bool activa, predeterminada;  // as the dialog opens
        Guardada guardada;            // after saving
    };
    // vacunar is stored {true, true} but opens with both boxes clear and saves {false, false}.
    // destetar is stored {false, true} and opens with both boxes ticked, so it saves {true, true}.
    const Caso casos[] = {
        {"vacunar", false, false, {false, false}},  // its box was cleared on the list
        {"destetar", true, true, {true, true}},     // standard look, empty box
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The key is taken before saving, so the moved row can be matched.
        const qint64 id = fila(c, caso.nombre).clave.toLongLong();
        elegirFila(c, caso.nombre);
        DialogosGuionados g;
        g.alAbrir([&caso](QDialog& d) {
            CActNew& n = entrada(d);
            EXPECT_EQ(n.windowTitle(), QStringLiteral("Modificar Actividad"));
            EXPECT_EQ(n.Nombre->text(), QString::fromUtf8(caso.nombre));
            EXPECT_TRUE(n.Nombre->isReadOnly());
            EXPECT_EQ(n.Check1->isChecked(), caso.activa);
            EXPECT_EQ(n.Check2->isChecked(), caso.predeterminada);
            EXPECT_EQ(n.Detalles->toPlainText(), QStringLiteral("detalle"));
            // The name field is read-only, so the typed text is ignored and the row keeps its
            // name.
            QTest::keyClicks(n.Nombre, "xyz");  // locked
            QTest::mouseClick(n.Command1, Qt::LeftButton);
        });
        QTest::mouseClick(botonDe(c, c.Modificar), Qt::LeftButton);
        ASSERT_EQ(g.abiertos(), QStringList{"CActNew"});
        // The mode after "Modificar" is 0, not the -1 of "Nuevo".
        EXPECT_EQ(Modulo::ModoCActNew, 0);
        EXPECT_EQ(guardada(caso.nombre), caso.guardada);
        const ModeloLista* m = c.Lista->modelo();
        EXPECT_EQ(m->cantidad(), 4);
        EXPECT_EQ(m->fila(3).clave.toLongLong(), id);  // moved to the end with its key
        EXPECT_EQ(m->fila(3).textos[1], QString::fromUtf8(caso.nombre));
        // The moved row's box and look follow what was just saved.
        EXPECT_EQ(m->fila(3).marcada, caso.guardada.activa);
        EXPECT_EQ(pareceStandard(m->fila(3)), caso.guardada.standar);
    }
}

// Command1 and a double-click both toggle the standard mark, and they decide by the stored flag,
// not by the row's look. "Aceptar" then writes every box's activa without touching standar.
TEST_F(Catalogo, LaMarcaStandardSigueLoGuardadoYAceptarGuardaLasCasillas) {
    CActMAin c;
    mostrar(c);
    flipCasilla(c, "vacunar");  // standard, its box cleared on screen: now plain
    struct Caso {
        const char* nombre;
        bool porDobleClic;
        Guardada guardada;
        bool marcada, standard;  // the row after the toggle
    };
    // Custom rows become stored {true, true}, ticked and standard. destetar, stored standard,
    // becomes {false, false}. vacunar is stored standard but looks plain, so it loses standar yet
    // keeps its stored activa true while its box stays clear.
    const Caso casos[] = {
        {"limpiar", false, {true, true}, true, true},     // custom, unticked
        {"peinar", true, {true, true}, true, true},       // custom, ticked
        {"destetar", false, {false, false}, false, false},  // standard: its box and activa stay
        {"vacunar", true, {true, false}, false, false},     // stored standard although it looks plain
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const int f = filaDe(c, caso.nombre);
        // Either path must give the same stored flags and the same look.
        if (caso.porDobleClic) {
            agenda::dobleClic(c.Lista, f);
        } else {
            elegirFila(c, caso.nombre);
            QTest::mouseClick(c.Command1, Qt::LeftButton);
        }
        EXPECT_EQ(guardada(caso.nombre), caso.guardada);
        EXPECT_EQ(fila(c, caso.nombre).marcada, caso.marcada);
        EXPECT_EQ(pareceStandard(fila(c, caso.nombre)), caso.standard);
    }
    // "Aceptar" stores every box as it stands.
    flipCasilla(c, "destetar");
    QTest::mouseClick(c.Aceptar, Qt::LeftButton);
    EXPECT_EQ(c.result(), QDialog::Accepted);
    EXPECT_EQ(guardada("limpiar"), (Guardada{true, true}));
    EXPECT_EQ(guardada("peinar"), (Guardada{true, true}));
    EXPECT_EQ(guardada("destetar"), (Guardada{true, false}));
    // vacunar's box was cleared on screen, so Aceptar stores it inactive, and its standar stays as
    // the toggle left it.
    EXPECT_EQ(guardada("vacunar"), (Guardada{false, false}));
}

// Two tasks of "peinar" exist before the catalogue opens.
TEST_F(Catalogo, EliminarPreguntaYDejaLasTareasDeLaActividad) {
    agenda::tarea({QStringLiteral("A1"), QStringLiteral("peinar"), 0});
    agenda::tarea({QStringLiteral("A2"), QStringLiteral("peinar"), -3, -1});
    CActMAin c;
    elegirFila(c, "peinar");
    {
        // The scripted No answers the question, so nothing is deleted and the list keeps four
        // rows.
        MensajesGuionados guion({Respuesta::No});
        QTest::mouseClick(botonDe(c, c.BotonEliminar), Qt::LeftButton);
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, QString::fromUtf8("¿ESTA SEGURO DE ELIMINAR ESTA ACTIVIDAD?\rpeinar"));
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Pregunta);
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
        EXPECT_EQ(c.Lista->modelo()->cantidad(), 4);
    }
    // The Yes answer lets the second click delete the selected activity.
    MensajesGuionados si({Respuesta::Si});
    QTest::mouseClick(botonDe(c, c.BotonEliminar), Qt::LeftButton);
    EXPECT_EQ(filaDe(c, "peinar"), -1);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM CatActividades WHERE actividad = 'peinar'")), 0);
    // Deleting an activity leaves both of its tasks in place.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM tareas WHERE tarea = 'peinar'")), 2);
}

// With no activities, Eliminar shows an information message instead of asking.
TEST(CatalogoVacio, EliminarAvisaQueNoHayActividades) {
    AppTemporal app;
    CActMAin c;
    EXPECT_EQ(c.Lista->modelo()->cantidad(), 0);
    MensajesGuionados guion;
    QTest::mouseClick(botonDe(c, c.BotonEliminar), Qt::LeftButton);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("No hay actividades cargadas"));
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
    DialogosGuionados g;
    // With no row, Modificar and Command1 neither open a dialog nor show a message.
    QTest::mouseClick(botonDe(c, c.Modificar), Qt::LeftButton);  // no row: nothing opens
    QTest::mouseClick(c.Command1, Qt::LeftButton);
    EXPECT_TRUE(g.abiertos().isEmpty());
}

// An empty current index counts as no row chosen for all three buttons.
TEST_F(Catalogo, SinFilaElegidaNadaSeGuardaNiSeAbre) {
    CActMAin c;
    c.Lista->setCurrentIndex({});
    MensajesGuionados guion;
    DialogosGuionados g;
    QTest::mouseClick(c.Command1, Qt::LeftButton);
    QTest::mouseClick(botonDe(c, c.Modificar), Qt::LeftButton);
    QTest::mouseClick(botonDe(c, c.BotonEliminar), Qt::LeftButton);
    EXPECT_TRUE(g.abiertos().isEmpty());
    EXPECT_TRUE(guion.vacio());
    // peinar and limpiar, the two non-standard rows, keep their stored flags.
    EXPECT_EQ(guardada("peinar"), (Guardada{true, false}));
    EXPECT_EQ(guardada("limpiar"), (Guardada{false, false}));
    EXPECT_EQ(c.Lista->modelo()->cantidad(), 4);
}

TEST_F(Catalogo, OrdenarPorActivaAgrupaLasStandard) {
    CActMAin c;
    mostrar(c);
    const QHeaderView* h = c.Lista->header();
    // The click lands 10 pixels into section 0 of the header, which sorts by "Activa".
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 10, h->height() / 2));
    // The first click sorts ascending, and "" comes before " ", so the two plain rows come first.
    EXPECT_EQ(agenda::columna(c.Lista, 0), (QStringList{"", "", " ", " "}));  // ascending first
    // The order inside the standard group is not fixed, so the names are sorted before comparing.
    QStringList standard = agenda::columna(c.Lista, 1).mid(2);
    standard.sort();
    EXPECT_EQ(standard, (QStringList{"destetar", "vacunar"}));
}

// Command3 of the agenda opens the catalogue. An activity added while it is open appears in the
// agenda's activity filter once the catalogue closes.
TEST_F(Catalogo, LaAgendaAbreElCatalogoYRenuevaSuFiltro) {
    AcMain agenda;
    const int filtro = agenda.Actividades->count();
    DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        auto& c = dynamic_cast<CActMAin&>(d);
        actividades::Actividad a;
        a.actividad = QStringLiteral("pesar");
        a.intervalo = 3;
        a.detalles = QStringLiteral("x");
        // The activity is stored directly, without the entry dialog, before accepting.
        actividades::agregarActividad(a);
        c.accept();
    });
    QTest::mouseClick(agenda.Command3, Qt::LeftButton);
    EXPECT_EQ(g.abiertos(), QStringList{"CActMAin"});
    EXPECT_EQ(agenda.Actividades->count(), filtro + 1);
    // The new activity is the last entry, at the old count.
    EXPECT_EQ(agenda.Actividades->itemText(filtro), QStringLiteral("pesar"));
}
