// Every control a user can reach carries a name that a screen reader (and
// UI automation) can read: a picture button the text its picture reads, a
// box the caption of its label, a list its name. A drop-down, whose value a
// reader may take for its name, is heard with its caption: the label that
// names it (its buddy) or its description.

#include "AppTemporal.h"
#include "animals/AActi.h"
#include "activities/AcMain.h"
#include "batteries/BActi.h"
#include "activities/AcObser.h"
#include "activities/CActMAin.h"
#include "activities/CActNew.h"
#include "animals/ACaPi.h"
#include "animals/ACod.h"
#include "animals/AMain.h"
#include "batteries/AUbi.h"
#include "animals/Anew.h"
#include "app/CBackUp.h"
#include "app/CCab.h"
#include "app/CMain.h"
#include "app/MDIMain.h"
#include "app/frmAcerca.h"
#include "batteries/BCrias.h"
#include "batteries/BMain.h"
#include "batteries/BMove.h"
#include "batteries/BOpc.h"
#include "batteries/CBat.h"
#include "breeding/AUbiTronera.h"
#include "breeding/BFechas.h"
#include "breeding/Bmachos.h"
#include "breeding/BmachosHembras.h"
#include "breeding/HistManual.h"
#include "breeding/MGene.h"
#include "batteries/ElegirAnimal.h"
#include "common/Modulo.h"
#include "queries/COGral.h"
#include "queries/COMain.h"
#include "economy/CMoneda.h"
#include "economy/CajaMain.h"
#include "economy/CajaNew.h"
#include "economy/CrMain.h"
#include "economy/CrNew.h"
#include "economy/PMain.h"
#include "economy/PNew.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/EnferMain.h"
#include "departures/EnferNew.h"
#include "departures/EntradasSalida.h"
#include "departures/EnferTipos.h"
#include "departures/MuerteTipos.h"
#include "departures/RegistrosSalida.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Parts of a composite control (the edit of a combo box or a date picker,
// a list's scroll bars) are named through the control that holds them.
bool esParteDeOtroControl(const QWidget* w, const QWidget* raiz) {
    // The walk starts at the parent and stops after raiz itself has been checked, so a control
    // inside a combo box, spin box (date pickers included), item view, calendar, tab bar or
    // toolbar extension is reported as a part. For a top-level raiz the stop value is null and the
    // walk goes to the top.
    for (const QWidget* p = w->parentWidget(); p && p != raiz->parentWidget(); p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || p->inherits("QCalendarWidget") ||
            p->inherits("QTabBar") || p->inherits("QToolBarExtension"))
            return true;
    // No composite ancestor was found between w and raiz, so w is checked on its own.
    return false;
}

// The kinds of widget that count as a control a user can reach and that must carry a name.
bool esControl(const QWidget* w) {
    // A toolbar extension is a tool button and would pass the button test below, so it is ruled
    // out first.
    if (qobject_cast<const QScrollBar*>(w) || w->inherits("QToolBarExtension")) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w);
}

// What a reader says a drop-down's value belongs to: the labels it is
// labelled by and its description.
QStringList rotulosOidos(QWidget* w) {
    // With no accessible interface the list stays empty, and a drop-down is then reported as
    // unheard.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    QStringList r;
    if (!i) return r;
    // Only label relations whose object is a QLabel count, and each contributes the name that
    // label exposes, usually its caption.
    for (const auto& [etiqueta, relacion] : i->relations(QAccessible::Label))
        if (qobject_cast<QLabel*>(etiqueta->object())) r << etiqueta->text(QAccessible::Name);
    // The description is added after the labels, so callers test for membership rather than
    // position.
    r << i->text(QAccessible::Description);
    // QString compares null and empty as equal, so this drops any label or description that is
    // empty, leaving the list empty when nothing would be heard.
    r.removeAll(QString());
    return r;
}

// Returns one entry per unnamed control under raiz, found recursively; an empty list means every
// control passed.
QStringList sinNombre(QWidget* raiz) {
    QStringList faltan;
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        // Qt's own helpers (a menu bar's overflow button and the like).
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // Non-controls and the inner parts of composite controls are skipped, because the
        // enclosing control carries the name.
        if (!esControl(w) || esParteDeOtroControl(w, raiz)) continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        // Only drop-downs need a caption as well as a name; every other control counts as heard.
        const bool oido = !qobject_cast<QComboBox*>(w) || !rotulosOidos(w).isEmpty();
        // A missing interface, or a name that is only blanks once trimmed, leaves the control
        // reported.
        if (i && !i->text(QAccessible::Name).trimmed().isEmpty() && oido) continue;
        // Each entry is the class and the object name, for example "QLineEdit 'TxtSuelta'".
        faltan << QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    }
    return faltan;
}

// Seeds one battery, B1, with 2 rows and 3 columns, plus the female H1 at row 1, column 1 and the
// male M1 at row 1, column 0. The screens below are built over this data.
void granja() {
    auto& bd = Modulo::Bd();
    bd.ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('B1', 2, 3)"));
    bd.ejecutar(QStringLiteral(
        "INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, estado, categoria, "
        "calidad, umov) VALUES ('H1', 'Hembra', '', '', '2009-03-01', 'B1', 1, 1, 'Cria', 1, 'No Definido', "
        "'2009-03-01'), ('M1', 'Macho', '', '', '2009-03-01', 'B1', 1, 0, 'Cria', 1, 'No Definido', '2009-03-01')"));
}

// A label that is streamed on failure, paired with a factory that builds the screen.
struct Pantalla {
    const char* nombre;
    // A factory rather than a built widget, so that the Modulo values a screen reads are set just
    // before it is constructed.
    std::function<std::unique_ptr<QWidget>()> crear;
};

}  // namespace

// AppTemporal is created before any widget or database call and lives for the whole test.
TEST(Accesibilidad, CadaControlDeCadaPantallaTieneNombre) {
    AppTemporal app;
    granja();
    Modulo::CodigoActual = QStringLiteral("H1");
    // mapa and tronera outlive the table because several factories capture them by reference
    // (BOpc, BmachosHembras, BFechas) and so does BActi further down.
    BMain mapa;
    mapa.Command5_Click();
    // FilaTronera is set before Bmachos is constructed.
    Modulo::FilaTronera = 1;
    Bmachos tronera;

    // Factories run in table order inside the loop, so a Modulo value set by one case remains in
    // effect for the cases after it.
    const std::vector<Pantalla> pantallas = {
        {"MDIMain", [] { return std::make_unique<MDIMain>(); }},
        {"CMain", [] { return std::make_unique<CMain>(); }},
        {"frmAcerca", [] { return std::make_unique<frmAcerca>(); }},
        {"CCab", [] { return std::make_unique<CCab>(); }},
        {"CBackUp", [] { return std::make_unique<CBackUp>(); }},
        {"CBat", [] { return std::make_unique<CBat>(); }},
        {"AMain", [] { return std::make_unique<AMain>(); }},
        {"Anew nuevo", [] {
             // Anew is checked in two modes, -1 and 0, each under its own label so a failure names
             // the mode.
             Modulo::ModoAnew = -1;
             Modulo::AnewDesdeBopc = 0;
             Modulo::AnewDesdeCrias = 0;
             return std::make_unique<Anew>();
         }},
        {"Anew modificar", [] {
             Modulo::ModoAnew = 0;
             Modulo::AnewDesdeBopc = 0;
             Modulo::AnewDesdeCrias = 0;
             // CodigoActual is set again here so that this case does not rely on the value from
             // the start of the test.
             Modulo::CodigoActual = QStringLiteral("H1");
             return std::make_unique<Anew>();
         }},
        {"ACaPi", [] {
             return std::make_unique<ACaPi>(DatosAnimalFicha{QStringLiteral("H1"), QStringLiteral("Hembra"),
                                                             QDate(2009, 3, 1), QStringLiteral("B1 1 1"),
                                                             QStringLiteral("No Definido")});
         }},
        {"BMain", [] {
             auto m = std::make_unique<BMain>();
             // The fresh map gets the same Command5_Click call that mapa received before it is
             // checked.
             m->Command5_Click();
             return m;
         }},
        {"BOpc", [&mapa] { return std::make_unique<BOpc>(&mapa); }},
        {"BCrias", [] {
             return std::make_unique<BCrias>(QStringLiteral("H1"), BCrias::LugarOpciones{QStringLiteral("B1"),
                                                                                          QStringLiteral("1"),
                                                                                          QStringLiteral("1")});
         }},
        {"Bmachos", [] { return std::make_unique<Bmachos>(); }},
        {"BmachosHembras", [&tronera] { return std::make_unique<BmachosHembras>(tronera); }},
        {"BFechas", [&tronera] { return std::make_unique<BFechas>(tronera); }},
        {"MGene", [] {
             Modulo::CodigoActual = QStringLiteral("H1");
             return std::make_unique<MGene>();
         }},
        {"HistManual", [] {
             Modulo::CodigoGenetica = QStringLiteral("H1");
             Modulo::SexoGenetica = QStringLiteral("Hembra");
             return std::make_unique<HistManual>();
         }},
        {"BMove", [] {
             return std::make_unique<BMove>(BMove::DesdeOpciones{QStringLiteral("H1"), QStringLiteral("Hembra"),
                                                                 QStringLiteral("B1"), QStringLiteral("1"),
                                                                 QStringLiteral("1")});
         }},
        {"COMain", [] { return std::make_unique<COMain>(); }},
        {"COGral", [] {
             // Returning the parent screen means a single pass of sinNombre covers both the screen
             // and the dialog parented to it.
             auto consultas = std::make_unique<COMain>();
             new COGral(*consultas);  // the dialog and its controls are the screen's children
             return consultas;
         }},
        {"ElegirAnimal",
         [] { return std::make_unique<ElegirAnimal>(QStringList{QStringLiteral("A1"), QStringLiteral("B2")}); }},
        {"AcMain", [] { return std::make_unique<AcMain>(); }},
        {"CActMAin", [] { return std::make_unique<CActMAin>(); }},
        {"PielMain", [] { return std::make_unique<PielMain>(); }},
        {"MuerteMain", [] { return std::make_unique<MuerteMain>(); }},
        {"VentasMain", [] { return std::make_unique<VentasMain>(); }},
        {"MuerteTipos", [] {
             // The selection flag is cleared before the list is built; EnferTipos below does the
             // same with its own flag.
             Modulo::ElegirMotivoMuerte = 0;
             return std::make_unique<MuerteTipos>();
         }},
        {"EnferMain", [] { return std::make_unique<EnferMain>(); }},
        {"EnferTipos", [] {
             Modulo::ElegirEnfermedad = 0;
             return std::make_unique<EnferTipos>();
         }},
    };
    for (const auto& p : pantallas) {
        // Each screen is destroyed at the end of its iteration, before the next factory runs.
        auto w = p.crear();
        // Joining the misses and comparing with "" makes a failure print exactly the controls that
        // lack a name.
        EXPECT_EQ(sinNombre(w.get()).join(QStringLiteral(", ")).toStdString(), "") << p.nombre;
    }

    // The dialogs below take an existing record, so a single Anew is built in mode 0 over H1 and
    // shared by all of them.
    Modulo::ModoAnew = 0;
    Modulo::CodigoActual = QStringLiteral("H1");
    Anew registro;
    // The temporary dialog survives until sinNombre has returned, then is destroyed at the end of
    // the full statement.
    EXPECT_EQ(sinNombre(std::make_unique<ACod>(registro).get()).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(sinNombre(std::make_unique<AUbi>(registro).get()).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(sinNombre(std::make_unique<AUbiTronera>(registro).get()).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(sinNombre(std::make_unique<AActi>(registro).get()).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(sinNombre(std::make_unique<AActiFecha>().get()).join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(sinNombre(std::make_unique<BActi>(mapa).get()).join(QStringLiteral(", ")).toStdString(), "");

    // A task dated today is inserted so that the closing dialog has something to load.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES (?, 'H1', 'peinar')"),
                          {QDate::currentDate()});
    AcMain agenda;
    Modulo::VistaActividades = QStringLiteral("Predeterminada");
    Modulo::SubListaActividades = QStringLiteral("parahoy");
    AcObser cierre(agenda);
    // ASSERT stops the test if cargada() is false, instead of checking a dialog that did not load.
    ASSERT_TRUE(cierre.cargada());
    EXPECT_EQ(sinNombre(&cierre).join(QStringLiteral(", ")).toStdString(), "");

    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar, "
                                         "detalles, unicavez) VALUES ('peinar', 'Individual', 5, 1, 0, 'x', 0)"));
    CActMAin catalogo;
    // CActNew is checked in both modes, one dialog per iteration, each over the same catalogue.
    for (int modo : {-1, 0}) {
        Modulo::ModoCActNew = modo;
        CActNew entrada(catalogo);
        EXPECT_EQ(sinNombre(&entrada).join(QStringLiteral(", ")).toStdString(), "") << modo;
    }

    // The supplies stock, its entry and the suppliers and clients list with its entry.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO proveedores (nombre, escliente) VALUES ('Zeta', 0), ('Ana', -1)"));
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO criadero (detalles, Prove, cantidad, cantmin, umedida, precio) "
                                         "VALUES ('Heno', 1, '2', '1', 'Fardos', '10,00')"));
    CrMain stock;
    EXPECT_EQ(sinNombre(&stock).join(QStringLiteral(", ")).toStdString(), "") << "CrMain";
    for (int modo : {-1, 0}) {
        Modulo::ModoCrNew = modo;
        EXPECT_EQ(sinNombre(std::make_unique<CrNew>(stock).get()).join(QStringLiteral(", ")).toStdString(), "")
            << "CrNew " << modo;
    }
    // VerClientes and ModoPNew take the same value, so the list and its entry are checked together
    // for suppliers and then for clients.
    for (int clientes : {0, -1}) {
        Modulo::VerClientes = clientes;
        PMain lista;
        EXPECT_EQ(sinNombre(&lista).join(QStringLiteral(", ")).toStdString(), "") << "PMain " << clientes;
        Modulo::ModoPNew = clientes;
        EXPECT_EQ(sinNombre(std::make_unique<PNew>(lista).get()).join(QStringLiteral(", ")).toStdString(), "")
            << "PNew " << clientes;
    }

    // The cash book, its entry and the dollar rate.
    CajaMain libro;
    EXPECT_EQ(sinNombre(&libro).join(QStringLiteral(", ")).toStdString(), "") << "CajaMain";
    EXPECT_EQ(sinNombre(std::make_unique<CajaNew>(libro).get()).join(QStringLiteral(", ")).toStdString(), "")
        << "CajaNew";
    EXPECT_EQ(sinNombre(std::make_unique<CMoneda>().get()).join(QStringLiteral(", ")).toStdString(), "") << "CMoneda";

    // EnferNew is built with ModoEnferNew set to -1. The EnferTipos below is constructed while
    // ElegirEnfermedad still holds the 0 that its factory set earlier.
    ListaIconos episodios;
    Modulo::ModoEnferNew = -1;
    EXPECT_EQ(sinNombre(std::make_unique<EnferNew>(episodios).get()).join(QStringLiteral(", ")).toStdString(), "");
    EnferTipos tipos;
    for (int modo : {-1, 0}) {
        Modulo::ModoEnferTiposNew = modo;
        EXPECT_EQ(sinNombre(std::make_unique<EnferTiposNew>(tipos).get()).join(QStringLiteral(", ")).toStdString(),
                  "");
    }

    // The departure entry dialogs (a modify dialog with no row selected opens empty).
    ListaIconos salidas;
    for (int modo : {-1, 0}) {
        // A chained assignment, so all three departure modes hold the same value in each
        // iteration.
        Modulo::ModoPielNew = Modulo::ModoMuerteNew = Modulo::ModoVentasNew = modo;
        EXPECT_EQ(sinNombre(std::make_unique<PielNew>(salidas).get()).join(QStringLiteral(", ")).toStdString(), "");
        EXPECT_EQ(sinNombre(std::make_unique<MuerteNew>(salidas).get()).join(QStringLiteral(", ")).toStdString(), "");
        EXPECT_EQ(sinNombre(std::make_unique<VentasNew>(salidas).get()).join(QStringLiteral(", ")).toStdString(), "");
    }

    MuerteTipos causas;
    for (int modo : {-1, 0}) {
        Modulo::ModoMuerteTiposNew = modo;
        EXPECT_EQ(sinNombre(std::make_unique<MuerteTiposNew>(causas).get()).join(QStringLiteral(", ")).toStdString(),
                  "");
    }
}

// Checks the checker itself: each widget is owned by ventana, and the expected list is compared in
// the order findChildren returns.
TEST(Accesibilidad, LaRevisionSeñalaUnaCajaSinNombre) {
    QWidget ventana;
    // An object name but no accessible name, so it must be reported.
    auto* caja = new QLineEdit(&ventana);
    caja->setObjectName(QStringLiteral("TxtSuelta"));
    // The drop-down passed to nombrar is expected to be absent from the list.
    nombrar(new QComboBox(&ventana), QStringLiteral("Bateria"));
    // Named in code only: on some platforms a reader says its value alone.
    auto* callada = new QComboBox(&ventana);
    callada->setObjectName(QStringLiteral("CmbCallada"));
    // This one has an accessible name but no label and no description, so rotulosOidos finds
    // nothing to say and it is reported.
    callada->setAccessibleName(QStringLiteral("Fila"));
    callada->addItem(QStringLiteral("Sin Asignar"));
    EXPECT_EQ(sinNombre(&ventana),
              (QStringList{QStringLiteral("QLineEdit 'TxtSuelta'"), QStringLiteral("QComboBox 'CmbCallada'")}));
}

// The drop-downs a user finds on the record, the location picker, the
// queries and the cash book are each heard with their own caption.
TEST(Accesibilidad, CadaListaDesplegableSeOyeConSuRotulo) {
    // Only the record, the location picker, the queries screen and the cash book are built here.
    // Each drop-down is looked up by its object name on its own screen.
    AppTemporal app;
    granja();
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    Anew registro;
    AUbi ubicacion(registro);
    COMain consultas;
    CajaMain libro;
    // Each row holds the screen, the drop-down's object name and the exact caption a reader must
    // say with it, colon included.
    const std::vector<std::tuple<QWidget*, const char*, const char*>> listas = {
        {&registro, "Sexo", "Sexo:"},
        {&registro, "Categoria", "Categoria de Piel:"},
        {&registro, "Calidad", "Calidad Genetica:"},
        {&registro, "Estado", "Estado:"},
        {&ubicacion, "Bateria", "Bateria:"},
        {&ubicacion, "Fila", "Filas:"},
        {&ubicacion, "Columna", "Columnas:"},
        {&consultas, "Tipos", "Consulta"},
        {&libro, "Combo1", "Movimientos:"},
    };
    for (const auto& [pantalla, nombre, rotulo] : listas) {
        auto* lista = pantalla->findChild<QComboBox*>(QString::fromLatin1(nombre));
        // ASSERT ends the test at the first drop-down that is missing, since the caption check
        // below would dereference a null pointer.
        ASSERT_NE(lista, nullptr) << nombre;
        // The match is exact against a label name or the description; on failure every caption
        // that is heard is printed, separated by " / ".
        EXPECT_TRUE(rotulosOidos(lista).contains(QString::fromUtf8(rotulo)))
            << nombre << ": " << rotulosOidos(lista).join(" / ").toStdString();
    }
}
