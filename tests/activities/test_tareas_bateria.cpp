// Battery-wide tasks, opened from the cage map: one task for the battery,
// or one for each ticked animal of it with its proposed due date.

#include "Agenda.h"
#include "TareasGuardadas.h"
#include "Teclas.h"
#include "batteries/BActi.h"
#include "activities/Tareas.h"
#include "batteries/BMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>

using dialogos::DialogosGuionados;
using mensajes::MensajesGuionados;

namespace {

// Formats a date as day/month/four-digit year, the form the list's date column shows, so
// expectations compare as text: 1 March 2024 gives "01/03/2024".
QString corta(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

// Inserts one catalogue row with its values bound in order; `activa` defaults to true, so only the
// inactive "marcar" in the fixture passes false, and `detalles` is always 'x'.
void actividad(const QString& nombre, int intervalo, bool unicavez, bool standar, const QString& tipo,
               bool activa = true) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar, "
                                         "detalles, unicavez) VALUES (?, ?, ?, ?, ?, 'x', ?)"),
                          {nombre, tipo, intervalo, activa, standar, unicavez});
}

// Stores one animal through granja::animal; the battery defaults to B1 and the birth date to
// 2024-03-01, which is why listed rows expect "01/03/2024" in the birth column.
void animal(const QString& codigo, const QString& sexo, const QString& estado, int fila, int columna,
            const QString& bateria = QStringLiteral("B1"), const QVariant& fnac = QStringLiteral("2024-03-01")) {
    granja::Animal a;
    a.codigo = codigo;
    a.sexo = sexo;
    a.estado = estado;
    a.bateria = bateria;
    a.fila = fila;
    a.columna = columna;
    a.fnac = fnac;
    granja::animal(a);
}

// `realizada` is true exactly when a completion date is given, and `fecharea` is then that date;
// without one the task is stored pending, with a null completion date.
void tarea(const QString& asignado, const QString& nombre, const QDate& vence, std::optional<QDate> hecha = {}) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (realizada, fechatar, fecharea, asignado, tarea) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {hecha.has_value(), vence, hecha ? QVariant(*hecha) : QVariant(), asignado, nombre});
}

// Battery B1: a female, a tronera male, her nursing young and a young one;
// another battery's animal. The catalogue: two individual activities (one
// inactive), one battery-wide.
struct Fixture {
    // Declared before `mapa`, so it is constructed first and destroyed last, around the map
    // window.
    AppTemporal app;
    std::unique_ptr<BMain> mapa;
    Fixture() {
        granja::bateria("B1", 2, 3);
        granja::bateria("B2", 1, 1);
        // H1 and her nursing young L1 share cell 1,1; X1 sits in B2 and must never appear in B1's
        // list.
        animal("H1", "Hembra", "Cria", 1, 1);
        animal("M1", "Macho", "Cria", 1, 0);
        animal("L1", "Indefinido", "Lactante", 1, 1);
        animal("G1", "Hembra", "Gazapo", 1, 2);
        animal("X1", "Hembra", "Cria", 1, 1, "B2");
        // "vacunar" is periodic with a 10-day interval, "marcar" is once-only with 30 days and
        // inactive, "limpiar jaulas" is battery-wide with 7 days; the tests' expected dates are
        // built from these intervals.
        actividad("vacunar", 10, false, true, actividades::kIndividual);
        actividad("marcar", 30, true, false, actividades::kIndividual, false);
        actividad("limpiar jaulas", 7, false, true, actividades::kDeCriadero);
        // The map is built only after the data exists and is set to B1, so every BActi opened from
        // it targets that battery.
        mapa = std::make_unique<BMain>();
        mapa->fijarBateria("B1");
    }
};

// Shows the window and waits until it is active; the wait's result is discarded. Visibility checks
// such as `isVisible()` only hold on a shown window.
void mostrar(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w);
}

QStringList columna(const BActi& p, BActi::Columna c) { return agenda::columna(p.Lista, c); }

// The space bar on a row's box, as the user ticks it.
void tildar(BActi& p, const QString& codigo) {
    // Finds the row whose code column holds `codigo`; if it is missing, the assertion ends only
    // this helper and fails the test, printing the code.
    const int i = p.Lista->modelo()->buscarTexto(BActi::cCodigo, codigo);
    ASSERT_GE(i, 0) << codigo.toStdString();
    // Selects the row, then presses Space, so the tick goes through the same key handling a user
    // would trigger.
    agenda::clic(p.Lista, i);
    teclas::teclear(Qt::Key_Space);
}

using guardadas::Guardada;

// Reads tasks with an id above `desdeId`; taking `ultimaId()` before acting makes it return just
// the rows the test added.
std::vector<Guardada> agregadas(qint64 desdeId = 0) { return guardadas::leer(QStringLiteral("id > ?"), {desdeId}); }

// COALESCE yields 0 on an empty table, so the id taken then still works as a lower bound.
qint64 ultimaId() { return Modulo::Bd().valor(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM tareas")).toLongLong(); }

}  // namespace

TEST(TareasDeBateria, ElBotonDelMapaAbreLaPantallaConSuEncabezado) {
    Fixture f;
    auto* boton = f.mapa->findChild<QPushButton*>("Command3");
    ASSERT_TRUE(boton->isEnabled());
    // The scripted dialogs hand each dialog that opens to the `alAbrir` callback for checks, and
    // record its class name for `abiertos()`.
    DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) {
        auto& p = dynamic_cast<BActi&>(d);
        EXPECT_EQ(p.windowTitle(), "Actividades de Bateria...");
        EXPECT_EQ(p.Cod->text(), "Actividades para la Bateria: B1");
        // At opening: "Individual", its first activity (inactive ones too), the date today and enabled.
        EXPECT_EQ(p.Tipo->currentText(), "Individual");
        // Two activities are listed because the inactive "marcar" is offered alongside "vacunar".
        EXPECT_EQ(p.Tareas->currentText(), "vacunar");
        EXPECT_EQ(p.Tareas->count(), 2);
        EXPECT_EQ(p.Fecha->date(), QDate::currentDate());
        EXPECT_TRUE(p.Fecha->isEnabled());
        EXPECT_FALSE(p.Check1->isChecked());
        EXPECT_FALSE(p.Check2->isChecked());
        EXPECT_EQ(p.height(), tw(7620));
    });
    boton->click();
    EXPECT_EQ(dialogos.abiertos(), QStringList{"BActi"});
}

TEST(TareasDeBateria, LaListaConYSinLactantes) {
    Fixture f;
    BActi p(*f.mapa);
    mostrar(p);
    // Command3 fills the list; until it is pressed the list stays empty.
    p.Command3->click();
    // Without nursing young, by state.
    EXPECT_EQ(columna(p, BActi::cCodigo), (QStringList{"H1", "M1", "G1"}));
    EXPECT_EQ(p.Lista->modelo()->encabezados(),
              (QStringList{"", "Codigo", "Estado", "F. Nac", "B", "F", "C", "F a Realizar"}));
    const FilaLista& macho = p.Lista->modelo()->fila(1);
    // A periodic activity never done proposes today plus its interval: 10 days for "vacunar".
    EXPECT_EQ(macho.textos, (QStringList{" ", "M1", "Cria", "01/03/2024", "B1", "1", "0", corta(agenda::dia(10))}));
    EXPECT_EQ(macho.icono, "Macho");
    EXPECT_EQ(p.Lista->modelo()->fila(0).textos[0], "");
    EXPECT_EQ(p.Lista->modelo()->fila(0).icono, "Hembra");
    // `value_or(true)` makes the check fail when the row has no box at all, so it asserts that an
    // unticked box exists.
    EXPECT_FALSE(p.Lista->modelo()->fila(0).marcada.value_or(true));
    // With them, every animal of the battery in the table's order.
    p.Check1->click();
    p.Command3->click();
    EXPECT_EQ(columna(p, BActi::cCodigo), (QStringList{"H1", "M1", "L1", "G1"}));
    // L1's sex is "Indefinido", yet its icon is the female one, since only males get the male
    // icon.
    EXPECT_EQ(p.Lista->modelo()->fila(2).icono, "Hembra");  // any sex but male
}

TEST(TareasDeBateria, LasFechasPropuestas) {
    struct Caso {
        const char* descripcion;
        std::function<void(BActi&)> preparar;
        QString esperada;
    };
    // Each case gets a fresh fixture and dialog, so database changes made by one case never reach
    // the next.
    const std::vector<Caso> casos = {
        {"una vez: nacimiento y el intervalo",
         [](BActi& p) { agenda::elegir(p.Tareas, "marcar"); }, "31/03/2024"},
        {"una vez sin fecha de nacimiento: hoy y el intervalo",
         [](BActi& p) {
             // Without a birth date, the once-only proposal falls back to today plus 30 days.
             Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET fnac = NULL WHERE codigo = 'H1'"));
             agenda::elegir(p.Tareas, "marcar");
         },
         corta(agenda::dia(30))},
        {"periódica nunca hecha: hoy y el intervalo", [](BActi&) {}, corta(agenda::dia(10))},
        {"periódica hecha varias veces: la última y el intervalo",
         [](BActi&) {
             // Inserted as May, September, July: the proposal counts from the latest date,
             // 2024-09-01 plus 10 days giving 2024-09-11, and not from the last row inserted.
             for (const QDate& d : {QDate(2024, 5, 1), QDate(2024, 9, 1), QDate(2024, 7, 1)})
                 tarea("H1", "vacunar", d, d);
         },
         "11/09/2024"},
        {"una fecha fija, también para una vez",
         [](BActi& p) {
             // A fixed date set with Check2 replaces the computed proposal, even for a once-only
             // activity.
             agenda::elegir(p.Tareas, "marcar");
             p.Check2->click();
             p.Fecha->setDate(QDate(2025, 1, 15));
         },
         "15/01/2025"},
        {"una pendiente: su marca",
         [](BActi&) {
             tarea("H1", "vacunar", QDate(2024, 8, 1), QDate(2024, 8, 2));
             // "h1" and "VACUNAR" still match H1's "vacunar", so code and name are compared
             // without case; the task done on 176 is ignored and only the pending one shows, as
             // text instead of a date.
             tarea("h1", "VACUNAR", QDate(2024, 9, 20));
         },
         "- a Realizar el dia 20/09/2024"},
    };
    for (const auto& c : casos) {
        Fixture f;
        BActi p(*f.mapa);
        mostrar(p);
        // `preparar` runs after the dialog opens but before Command3, so its database changes
        // still reach the listing.
        c.preparar(p);
        p.Command3->click();
        EXPECT_EQ(p.Lista->modelo()->texto(0, BActi::cFecha), c.esperada) << c.descripcion;
    }
}

TEST(TareasDeBateria, GuardaLosTildadosSinMarcaConElLugarGuardado) {
    Fixture f;
    // A pending "vacunar" for G1 marks its row; such rows must never be saved.
    tarea("G1", "vacunar", QDate(2024, 9, 20));  // pending: marked, never saved
    const qint64 antes = ultimaId();
    BActi p(*f.mapa);
    mostrar(p);
    p.Command3->click();
    p.Command4->click();  // every row, the marked one too
    // After ticking every row and unticking H1, M1 and G1 remain ticked, but G1 is pending, so
    // only M1 is written.
    tildar(p, "H1");      // and H1 cleared again
    EXPECT_EQ(p.Lista->modelo()->fila(0).marcada, std::optional<bool>(false));
    MensajesGuionados guion;
    p.Command1->click();
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto, "LA ACTIVIDAD vacunar FUE CARGADA CON EXITO!");
    EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
    EXPECT_EQ(p.result(), QDialog::Accepted);
    const QString fecha = valores::iso(agenda::dia(10));
    // The saved row carries M1's battery B1, row 1 and column 0, with today plus 10 days as its
    // due date in ISO form.
    EXPECT_EQ(agregadas(antes), (std::vector<Guardada>{{fecha, "M1", "vacunar", "B1", "1", "0", false, true}}));
}

TEST(TareasDeBateria, DeCriaderoDosVecesSonDosFilas) {
    Fixture f;
    const qint64 antes = ultimaId();
    // Two separate dialogs save the same battery-wide task, and no duplicate check stops the
    // second.
    for (int vez = 0; vez < 2; ++vez) {
        BActi p(*f.mapa);
        mostrar(p);
        agenda::elegir(p.Tipo, "de Criadero");
        // For "de Criadero" the list, the nursing-young box and Frame3 are hidden, and Check2
        // starts ticked.
        EXPECT_FALSE(p.Lista->isVisible());
        EXPECT_FALSE(p.Check1->isVisible());
        EXPECT_FALSE(p.Frame3->isVisible());
        EXPECT_TRUE(p.Check2->isChecked());
        EXPECT_EQ(p.height(), tw(3360));
        EXPECT_EQ(p.Tareas->currentText(), "limpiar jaulas");
        p.Fecha->setDate(QDate(2025, 4, 1));
        p.Check2->click();  // unticked: the picker is off, its date still saved
        EXPECT_FALSE(p.Fecha->isEnabled());
        MensajesGuionados guion;
        p.Command1->click();
        EXPECT_EQ(guion.textos(), QStringList{"LA ACTIVIDAD limpiar jaulas FUE CARGADA CON EXITO!"});
    }
    // A battery-wide row is assigned to "Bateria: B1", with "-" in the battery, row and column
    // fields.
    const Guardada fila{"2025-04-01", "Bateria: B1", "limpiar jaulas", "-", "-", "-", false, true};
    EXPECT_EQ(agregadas(antes), (std::vector<Guardada>{fila, fila}));
}

TEST(TareasDeBateria, OtraActividadUOtroTipoVaciaLaLista) {
    Fixture f;
    BActi p(*f.mapa);
    mostrar(p);
    p.Command3->click();
    ASSERT_EQ(p.Lista->modelo()->cantidad(), 3);
    // Changing the activity empties the list, so the rows never show dates computed for another
    // activity.
    agenda::elegir(p.Tareas, "marcar");
    EXPECT_EQ(p.Lista->modelo()->cantidad(), 0);
    p.Command3->click();
    ASSERT_EQ(p.Lista->modelo()->cantidad(), 3);
    // Switching the type away and back also clears the rows, even though the activity shown ends
    // up the same.
    agenda::elegir(p.Tipo, "de Criadero");
    agenda::elegir(p.Tipo, "Individual");
    EXPECT_EQ(p.Lista->modelo()->cantidad(), 0);
    // "Establecer una Fecha:" after the listing changes no row.
    p.Command3->click();
    // Ticking Check2 after listing leaves the computed date in place; it only takes effect on the
    // next listing.
    p.Check2->click();
    EXPECT_EQ(p.Lista->modelo()->texto(0, BActi::cFecha), corta(agenda::dia(10)));
}

TEST(TareasDeBateria, NadaQueGuardarSeDiceYLaPantallaSigue) {
    Fixture f;
    const qint64 antes = ultimaId();
    tarea("H1", "vacunar", QDate(2024, 9, 20));
    BActi p(*f.mapa);
    mostrar(p);
    MensajesGuionados guion;
    // Command1 with an empty list and Command1 with only pending rows ticked give the same
    // message, and the dialog stays open.
    p.Command1->click();  // nothing listed
    p.Command3->click();
    tildar(p, "H1");  // marked: not saved
    p.Command1->click();
    EXPECT_EQ(guion.textos(),
              QStringList(2, "No se cargó ninguna tarea: marque en la lista los animales que no tienen la actividad "
                             "pendiente."));
    EXPECT_NE(p.result(), QDialog::Accepted);
    // The single row counted is the pending task inserted on 257, after `antes` was taken.
    EXPECT_EQ(agregadas(antes).size(), 1u);  // only the pending task of the fixture

    // No activity of the chosen type: neither "Buscar" nor "Aceptar" writes.
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM CatActividades WHERE tipo = 'de Criadero'"));
    agenda::elegir(p.Tipo, "de Criadero");
    EXPECT_EQ(p.Tareas->count(), 0);
    p.Command1->click();
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto, "No hay ninguna actividad del tipo de Criadero en el catálogo de actividades.");
    EXPECT_EQ(agregadas(antes).size(), 1u);
    EXPECT_NE(p.result(), QDialog::Accepted);
}
