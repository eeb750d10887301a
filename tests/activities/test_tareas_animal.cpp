// The tasks of one animal, opened from its record: what can still be
// assigned, the proposed due dates, removing, re-dating and saving the
// pending list with the record's current place.

#include "Agenda.h"
#include "TareasGuardadas.h"
#include "animals/AActi.h"
#include "activities/IconosActividades.h"
#include "activities/Tareas.h"
#include "animals/Anew.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

// Dates read as dates in the failures of these tests.
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }

using dialogos::DialogosGuionados;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// dd/MM/yyyy, the form the lists show their dates in.
QString corta(const QDate& f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

// Inserts a catalogue row directly. By default it repeats, is not standard, is active and belongs
// to one animal. detalles is always 'x'.
void actividad(const QString& nombre, int intervalo, bool unicavez = false, bool standar = false,
               bool activa = true, const QString& tipo = actividades::kIndividual) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar, "
                                         "detalles, unicavez) VALUES (?, ?, ?, ?, ?, 'x', ?)"),
                          {nombre, tipo, intervalo, activa, standar, unicavez});
}

// A task of A1 due (or done) on a day.
qint64 tarea(const QString& nombre, const QDate& vence, std::optional<QDate> hecha = {},
             const QString& obser = {}) {
    // Every task belongs to A1 in B1, row '1', column '2'. realizada is set exactly when a done
    // date is given, and fecharea stays null otherwise.
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO tareas (realizada, fechatar, fecharea, asignado, tarea, bateria, fila, columna, "
                       "obser) VALUES (?, ?, ?, 'A1', ?, 'B1', '1', '2', ?)"),
        {hecha.has_value(), vence, hecha ? QVariant(*hecha) : QVariant(), nombre, obser});
    // Returns the new row's id, so a test can later check whether the row was kept, changed or
    // removed.
    return Modulo::Bd().ultimoId();
}

// A1, a female born on 1 March 2024 in cage 2 of row 1 of B1.
struct Fixture {
    AppTemporal app;
    // The birth date 2024-03-01 is what a one-time activity counts from: 30 days later gives
    // 31/03/2024.
    Fixture() {
        granja::Animal a;
        a.codigo = QStringLiteral("A1");
        a.fnac = QStringLiteral("2024-03-01");
        a.bateria = QStringLiteral("B1");
        a.fila = 1;
        a.columna = 2;
        granja::animal(a);
    }
};

// The stored animal's record, open as the animal list opens it.
std::unique_ptr<Anew> registroDe(const QString& codigo) {
    // The record screen reads these globals when it is built. They are reset first so a value left
    // by an earlier test does not change how A1's record opens.
    Modulo::ModoAnew = 0;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    Modulo::CodigoActual = codigo;
    return std::make_unique<Anew>();
}

// Waits for activation so isVisible checks and clicks reach a shown window. The wait's result is
// ignored.
void mostrar(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w);
}

// Selects the activity in the assignable list and presses the left arrow.
void asignar(AActi& p, const QString& nombre) {
    // Column 1 of the assignable list holds the names. A missing name stops this helper only, with
    // the name in the failure text.
    const int i = p.Lista2->modelo()->buscarTexto(1, nombre);
    ASSERT_GE(i, 0) << nombre.toStdString();
    agenda::clic(p.Lista2, i);
    p.Command9->click();
}

using guardadas::Guardada;

// Reads the stored pending tasks (realizada = 0) in the form the save writes them.
std::vector<Guardada> pendientesGuardadas() { return guardadas::leer(QStringLiteral("realizada = 0")); }

}  // namespace

TEST(TareasDelAnimal, LasActividadesQueQuedanParaAsignar) {
    struct Caso {
        const char* descripcion;
        std::function<void()> preparar;
        QStringList ofrecidas;
    };
    // The active single-animal activities in catalogue order. "dormida" (inactive) and "limpiar"
    // (battery-wide) are never offered.
    const QStringList todas{"Vacuna", "Vacuna anual", "peinar", "2"};
    // A pending "Vacuna anual" hides only itself, not "Vacuna", and the reverse holds too. A done
    // "peinar" hides peinar as well. "VACUNA" hides "Vacuna", so case is ignored. A peinar task
    // due 2024-05-20 does not hide the activity named "2": names are matched whole, not against
    // dates.
    const std::vector<Caso> casos = {
        {"sin tareas: cada activa individual", [] {}, todas},
        {"una pendiente larga no esconde la corta", [] { tarea("Vacuna anual", QDate(2024, 5, 20)); },
         {"Vacuna", "peinar", "2"}},
        {"una pendiente corta no esconde la larga", [] { tarea("Vacuna", QDate(2024, 5, 20)); },
         {"Vacuna anual", "peinar", "2"}},
        {"una realizada", [] { tarea("peinar", QDate(2024, 5, 1), QDate(2024, 5, 2)); }, {"Vacuna", "Vacuna anual", "2"}},
        {"otra caja de letras", [] { tarea("VACUNA", QDate(2024, 5, 20)); }, {"Vacuna anual", "peinar", "2"}},
        {"una fecha que empieza con el nombre", [] { tarea("peinar", QDate(2024, 5, 20)); },
         {"Vacuna", "Vacuna anual", "2"}},
    };
    // Each case gets a fresh database, the same six catalogue rows, and then its own tasks.
    for (const auto& c : casos) {
        Fixture f;
        actividad("Vacuna", 30);
        actividad("Vacuna anual", 365);
        actividad("peinar", 7, false, true);
        actividad("2", 2);
        actividad("dormida", 5, false, false, false);                          // inactive
        actividad("limpiar", 7, false, false, true, actividades::kDeCriadero);  // battery-wide
        c.preparar();
        auto r = registroDe("A1");
        AActi p(*r);
        EXPECT_EQ(agenda::columna(p.Lista2, 1), c.ofrecidas) << c.descripcion;
    }
}

TEST(TareasDelAnimal, LasListasAlAbrir) {
    Fixture f;
    actividad("peinar", 7, false, true);
    actividad("vacunar", 30, true);
    tarea("peinar", QDate(2024, 6, 1));
    // Only the peinar row exists at this point, so only it becomes standard. The later rows keep
    // standar unset.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE tareas SET standar = 1"));
    tarea("vacunar", QDate(2024, 4, 1), QDate(2024, 4, 3), "sin novedad");
    tarea("otra", QDate(2024, 7, 1));
    auto r = registroDe("A1");
    AActi p(*r);
    EXPECT_EQ(p.windowTitle(), "Tareas de la Lanvero");
    // tw(6450) is the narrow width with the catalogue part hidden.
    EXPECT_EQ(p.width(), tw(6450));
    EXPECT_EQ(p.Lista->modelo()->encabezados(), (QStringList{"", "Nombre de Actividad", "A Realizar"}));
    const FilaLista& estandar = p.Lista->modelo()->fila(0);
    // The standard row shows a single space in its first column, the standard icon and bold text.
    EXPECT_EQ(estandar.textos, (QStringList{" ", "peinar", "01/06/2024"}));
    EXPECT_EQ(estandar.icono, iconosActividades::kStandard);
    EXPECT_TRUE(estandar.negrita);
    const FilaLista& comun = p.Lista->modelo()->fila(1);
    // "otra" has no catalogue entry but is still listed, with an empty first column and normal
    // weight.
    EXPECT_EQ(comun.textos, (QStringList{"", "otra", "01/07/2024"}));
    EXPECT_FALSE(comun.negrita);
    // The done list shows the date the task was done (3 April), not its due date, with the done
    // icon.
    EXPECT_EQ(p.ListaRealizadas->modelo()->fila(0).textos, (QStringList{"", "vacunar", "03/04/2024"}));
    EXPECT_EQ(p.ListaRealizadas->modelo()->fila(0).icono, iconosActividades::kHecha);

    // The done list: its remarks on a click, no sorting.
    mostrar(p);
    // Option2 swaps the frames: Frame4 with the done list shows, and Frame3 hides.
    p.Option2->click();
    EXPECT_TRUE(p.Frame4->isVisible());
    EXPECT_FALSE(p.Frame3->isVisible());
    agenda::clic(p.ListaRealizadas, 0);
    // The remarks are shown after "Observaciones:" and two spaces.
    EXPECT_EQ(p.Obser->toPlainText(), "Observaciones:  sin novedad");

    // The catalogue part widens the window to the left and back.
    const int x = p.x();
    // Showing the catalogue widens the window to tw(13965) and moves it left by tw(3500). The
    // second click restores the width and the label.
    p.Command5->click();
    EXPECT_EQ(p.width(), tw(13965));
    EXPECT_EQ(p.x(), x - tw(3500));
    EXPECT_EQ(p.Command5->etiqueta(), "Ocultar Lista Actividades");
    p.Command5->click();
    EXPECT_EQ(p.width(), tw(6450));
    EXPECT_EQ(p.Command5->etiqueta(), "Mostrar Lista Actividades");
}

TEST(TareasDelAnimal, AsignarProponeLaFecha) {
    Fixture f;
    actividad("unica", 30, true);
    actividad("periodica", 10);
    actividad("media", 7, true);
    // The interval is stored as the text '7.5' to check how a fractional text is read.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE CatActividades SET intervalo = '7.5' WHERE actividad = 'media'"));
    auto r = registroDe("A1");
    // The record's date box is set before AActi is built, and "unica" counts from it: 2024-03-01
    // plus 30 days gives 31/03/2024.
    r->DtFecha()->setDate(QDate(2024, 3, 1));
    AActi p(*r);
    mostrar(p);
    // Command5 shows the catalogue part, where the assignable list is.
    p.Command5->click();
    asignar(p, "unica");
    asignar(p, "periodica");
    asignar(p, "media");
    EXPECT_EQ(agenda::columna(p.Lista, 1), (QStringList{"unica", "periodica", "media"}));
    // 7.5 days read as the nearest whole number: 8.
    EXPECT_EQ(agenda::columna(p.Lista, 2), (QStringList{"31/03/2024", corta(agenda::dia(10)), "09/03/2024"}));
    // A row assigned here has no key yet, since it is not in the table until the save.
    EXPECT_EQ(p.Lista->modelo()->fila(0).clave, QVariant());
    // All three assigned activities leave the assignable list.
    EXPECT_EQ(p.Lista2->modelo()->cantidad(), 0);
    EXPECT_TRUE(pendientesGuardadas().empty());  // nothing written until the save
}

TEST(TareasDelAnimal, LasPropuestas) {
    Fixture f;
    // Three done "repetida" rows are inserted out of date order, so the proposal must take the
    // latest, not the last inserted.
    for (const QDate& d : {QDate(2024, 3, 10), QDate(2024, 6, 1), QDate(2024, 4, 2)})
        tarea("repetida", d, d);
    tarea("repetida", QDate(2024, 8, 1));  // pending: not a date done
    struct Caso {
        const char* descripcion;
        actividades::PedidoFecha pedido;
        QDate esperada;
    };
    const QDate hoy = QDate(2025, 2, 10);
    // Values in each request, as the cases use them: code, activity, one-time flag, interval,
    // birth date, an optional fixed date, and today.
    const std::vector<Caso> casos = {
        {"una vez: nacimiento y el intervalo", {"A1", "unica", true, 30, QDate(2024, 3, 1), {}, hoy},
         QDate(2024, 3, 31)},
        {"una vez sin fecha de nacimiento: hoy", {"A1", "unica", true, 30, QDate(), {}, hoy}, QDate(2025, 3, 12)},
        {"periódica nunca hecha: hoy", {"A1", "nueva", false, 10, QDate(2024, 3, 1), {}, hoy}, QDate(2025, 2, 20)},
        {"periódica hecha varias veces: la última", {"A1", "repetida", false, 10, QDate(2024, 3, 1), {}, hoy},
         QDate(2024, 6, 11)},
        {"otro animal no cuenta", {"A2", "repetida", false, 10, QDate(2024, 3, 1), {}, hoy}, QDate(2025, 2, 20)},
        {"una fecha fija", {"A1", "repetida", false, 10, QDate(2024, 3, 1), QDate(2024, 12, 24), hoy},
         QDate(2024, 12, 24)},
    };
    for (const auto& c : casos) EXPECT_EQ(actividades::proponerFecha(c.pedido), c.esperada) << c.descripcion;
}

TEST(TareasDelAnimal, QuitarBorraEnElActoAunqueSeCancele) {
    Fixture f;
    actividad("vacunar", 30);
    const qint64 id = tarea("vacunar", QDate(2024, 6, 1));
    auto r = registroDe("A1");
    AActi p(*r);
    // vacunar is not offered while A1 has a pending task for it.
    EXPECT_EQ(agenda::columna(p.Lista2, 1), QStringList{});
    MensajesGuionados guion;
    p.Lista->seleccionarFila(0);
    // Command8 removes the selected row and puts vacunar back on offer.
    p.Command8->click();
    EXPECT_EQ(p.Lista->modelo()->cantidad(), 0);
    EXPECT_EQ(agenda::columna(p.Lista2, 1), QStringList{"vacunar"});  // offered again
    // Leaving with Command2 does not bring the task back: it was deleted at once, with no question
    // asked.
    p.Command2->click();
    EXPECT_FALSE(actividades::tarea(id).has_value());
    EXPECT_TRUE(guion.vacio());  // no question asked

    // Assigned and removed before saving: nothing written, offered again.
    AActi otra(*r);
    asignar(otra, "vacunar");
    otra.Lista->seleccionarFila(0);
    otra.Command8->click();
    EXPECT_EQ(agenda::columna(otra.Lista2, 1), QStringList{"vacunar"});
    EXPECT_TRUE(pendientesGuardadas().empty());
}

TEST(TareasDelAnimal, UnaFechaNuevaNoSeGuardaAlCancelar) {
    Fixture f;
    actividad("vacunar", 30);
    const qint64 id = tarea("vacunar", QDate(2024, 6, 1));
    auto r = registroDe("A1");
    AActi p(*r);
    mostrar(p);
    DialogosGuionados dialogos;
    // The date dialog opens preloaded with the row's due date. Command1 takes the new date into
    // the list.
    dialogos.alAbrir([](QDialog& d) {
        auto& fechas = dynamic_cast<AActiFecha&>(d);
        EXPECT_EQ(fechas.windowTitle(), "Fechas...");
        EXPECT_EQ(fechas.Label1->text(), "Seleccione una nueva fecha:");
        EXPECT_EQ(fechas.Fecha->date(), QDate(2024, 6, 1));
        fechas.Fecha->setDate(QDate(2024, 7, 15));
        fechas.Command1->click();
    });
    agenda::dobleClic(p.Lista, 0);
    EXPECT_EQ(p.Lista->modelo()->texto(0, 2), "15/07/2024");
    // "Cancelar" in "Fechas..." changes nothing.
    dialogos.alAbrir([](QDialog& d) {
        auto& fechas = dynamic_cast<AActiFecha&>(d);
        fechas.Fecha->setDate(QDate(2030, 1, 1));
        fechas.Command2->click();
    });
    // Command6 reopens the dialog for the selected row. Command2 there discards the 2030 date.
    p.Command6->click();
    EXPECT_EQ(p.Lista->modelo()->texto(0, 2), "15/07/2024");
    EXPECT_EQ(dialogos.abiertos(), (QStringList{"AActiFecha", "AActiFecha"}));
    // New dates live only in the list: closing with Command2 leaves the stored due date at 1 June.
    p.Command2->click();
    EXPECT_EQ(actividades::tarea(id)->fechatar, QDate(2024, 6, 1));
}

TEST(TareasDelAnimal, GuardarEscribeLasGuardadasYLasNuevasConElLugarActual) {
    Fixture f;
    actividad("vacunar", 30, true);       // a stored task written when it repeated
    actividad("peinar", 7, false, true);  // standard
    actividad("castrar", 5);              // custom, stored as standard
    tarea("vacunar", QDate(2024, 6, 1));
    const qint64 castrar = tarea("castrar", QDate(2024, 6, 5));
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE tareas SET standar = 1 WHERE id = ?"), {castrar});
    tarea("olvidada", QDate(2024, 6, 9));  // its activity left the catalogue
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE tareas SET unicavez = 1 WHERE tarea = 'olvidada'"));
    auto r = registroDe("A1");
    // Moved by a picker and not saved yet: the boxes as shown.
    r->Bateria()->setText("B2");
    r->Fila()->setText("3");
    r->Columna()->setText("Tronera");
    r->TxtCodigo()->setText("TECLEADO");  // typed over, not saved: the stored code holds
    AActi p(*r);
    p.Cod->setText("Animal Codigo: A1");
    mostrar(p);
    asignar(p, "peinar");
    // peinar was added after the three stored rows, so it is row 3. Its proposed date is read to
    // build the expected stored row.
    const QString peinar = p.Lista->modelo()->texto(3, 2);

    // Answering No keeps the window open and leaves the three stored pending rows as they were.
    MensajesGuionados guion({Respuesta::No});
    p.Command1->click();
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto, "¿Esta seguro de AGREGAR las TAREAS para el Animal Codigo: A1 en las fechas "
                                    "ingresadas?");
    EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Pregunta);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(pendientesGuardadas().size(), 3u);

    // With Si the save runs, confirms with a message and accepts the dialog.
    guion.responder(Respuesta::Si);
    p.Command1->click();
    EXPECT_EQ(guion.ultimo().texto, "Tareas Cargadas exitosamente");
    EXPECT_EQ(guion.ultimo().titulo, "Atencion");
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // Every row carries code A1 and the new place. The rows are in list order, with the new peinar
    // last.
    const std::vector<Guardada> esperadas = {
        {"2024-06-01", "A1", "vacunar", "B2", "3", "Tronera", true, false},
        {"2024-06-05", "A1", "castrar", "B2", "3", "Tronera", false, true},
        {"2024-06-09", "A1", "olvidada", "B2", "3", "Tronera", true, false},
        {valores::iso(valores::leerFechaCorta(peinar)), "A1", "peinar", "B2", "3", "Tronera", false, true},
    };
    EXPECT_EQ(pendientesGuardadas(), esperadas);
    // castrar's id survives, so stored rows are updated where they are rather than deleted and
    // inserted again.
    EXPECT_TRUE(actividades::tarea(castrar).has_value());  // rewritten in place
}

TEST(TareasDelAnimal, UnaListaVaciaTambienSeGuarda) {
    Fixture f;
    auto r = registroDe("A1");
    AActi p(*r);
    // Even with no tasks the question is asked, and Si still ends with the success message and
    // acceptance.
    MensajesGuionados guion({Respuesta::Si});
    p.Command1->click();
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.textos().last(), "Tareas Cargadas exitosamente");
    EXPECT_EQ(p.result(), QDialog::Accepted);
}

TEST(TareasDelAnimal, ElBotonDelRegistroEsperaUnAnimalGuardado) {
    Fixture f;
    // Mode -1 opens a record for a new animal. Its tasks button is disabled, and a click opens no
    // dialog.
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    {
        Anew nuevo;
        nuevo.TxtCodigo()->setText("NUEVO");
        auto* boton = nuevo.findChild<QPushButton*>("Command5");
        EXPECT_FALSE(boton->isEnabled());
        DialogosGuionados dialogos;
        boton->click();
        EXPECT_TRUE(dialogos.abiertos().isEmpty());
    }
    // Opening "a1" and typing "OTRO" over the code still shows "Animal Codigo: A1" in the tasks
    // window, the code of the stored row.
    auto r = registroDe("a1");
    r->TxtCodigo()->setText("OTRO");
    auto* boton = r->findChild<QPushButton*>("Command5");
    ASSERT_TRUE(boton->isEnabled());
    DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) { EXPECT_EQ(dynamic_cast<AActi&>(d).Cod->text(), "Animal Codigo: A1"); });
    boton->click();
    EXPECT_EQ(dialogos.abiertos(), QStringList{"AActi"});
}

TEST(TareasDelAnimal, UnClicEnElEncabezadoOrdenaSalvoLasRealizadas) {
    Fixture f;
    actividad("b", 1);
    actividad("a", 1);
    tarea("z", QDate(2024, 6, 1));
    tarea("y", QDate(2024, 6, 2));
    tarea("r2", QDate(2024, 5, 1), QDate(2024, 5, 2));
    tarea("r1", QDate(2024, 5, 1), QDate(2024, 5, 1));
    auto r = registroDe("A1");
    AActi p(*r);
    mostrar(p);
    p.Command5->click();
    const auto clicEnNombre = [](ListaIconos* l) {
        QHeaderView* h = l->header();
        // Clicks the middle of header section 1 (the name column) inside the header's viewport,
        // where header clicks are received.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2));
    };
    clicEnNombre(p.Lista);
    clicEnNombre(p.Lista2);
    EXPECT_EQ(agenda::columna(p.Lista, 1), (QStringList{"y", "z"}));
    EXPECT_EQ(agenda::columna(p.Lista2, 1), (QStringList{"a", "b"}));
    clicEnNombre(p.Lista);
    // A second click on the same header reverses the order.
    EXPECT_EQ(agenda::columna(p.Lista, 1), (QStringList{"z", "y"}));
    p.Option2->click();
    clicEnNombre(p.ListaRealizadas);
    // The done list keeps its stored order, r2 then r1, after a header click: it does not sort.
    EXPECT_EQ(agenda::columna(p.ListaRealizadas, 1), (QStringList{"r2", "r1"}));
}
