// The animal list on a farm of 100,000 animals: opening and showing it (warm
// and in a fresh process), one keystroke in the search box, a header sort
// and a deletion.
// The farm (GranjaGrande.h) is generated once per run.

#include "GranjaGrande.h"
#include "Hijo.h"
#include "Listas.h"
#include "Memoria.h"
#include "animals/ACod.h"
#include "animals/AMain.h"
#include "animals/Anew.h"
#include "animals/ListaAnimales.h"
#include "app/MDIMain.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

using bench::Granja;

using bench::procesar;

void teclear(QWidget* destino, Qt::Key tecla, const QString& texto) {
    QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(destino, &abajo);
    QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(destino, &arriba);
}

// Where a key typed now goes: the open drop-down list or the search box
// (the box itself, which hands the characters on to its text).
QWidget* foco(AMain& pantalla) {
    if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
    return pantalla.comboLanv();
}

// The screen opened and painted, as the main window's button shows it.
std::unique_ptr<AMain> abrirPantalla() {
    auto pantalla = std::make_unique<AMain>();
    pantalla->resize(1280, 900);
    pantalla->show();
    procesar();
    return pantalla;
}

// The main window up and painted on the farm, as the list's measures open
// the list from it.
struct Principal {
    Principal() {
        ventana.resize(1280, 900);
        ventana.show();
        procesar();
    }
    // Its "Animales" button pressed: the list shown and painted in it. A
    // list open before is closed by the button and deleted when the program
    // gets back to its event loop, before the new list is painted (here,
    // outside any loop, its deletion is asked for as the loop would).
    AMain* abrirLista() {
        ventana.Command1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        procesar();
        return qobject_cast<AMain*>(ventana.PantallaAbierta());
    }
    // The list closed and gone, as the user closes it before opening it
    // again.
    void cerrarLista() {
        ventana.CerrarPantallas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        procesar();
    }
    MDIMain ventana;
};

// The statements the list runs as it opens: how many animals the register
// holds at most (the room its rows are read into), then the load's.
QStringList sentenciasDeLaApertura() {
    return QStringList{QStringLiteral("SELECT max(rowid) FROM animales")} + listaAnimales::sentenciasDeCarga();
}

void abrirDesnuda() {
    for (const QString& s : sentenciasDeLaApertura()) bench::msDeSql(s);
}

// Opening the list warm, as the user opens it again: the main window's
// "Animales" button pressed, the list shown and painted, next to the
// statements of its opening run bare (the two taking turns at going first).
// Argument 1: the list was still open, and the button closes it first (the
// old list's deletion is part of the wait); 0: the user had closed it. The
// first open also gives the memory the open screen holds, a row, and the
// most the process held while it opened.
void BM_AbrirYMostrarLista(benchmark::State& estado) {
    const bool abierta = estado.range(0) != 0;
    Granja granja;
    Principal principal;
    double primera = -1, memoria = 0, picoAbrir = 0;
    int filas = 0;
    bench::ContraSql comparacion(estado);
    // The trace opens the list once: the rounds find the farm's pages warm.
    if (!comparacion.mismasSentencias([&] { principal.abrirLista(); }, abrirDesnuda)) return;
    if (!abierta) principal.cerrarLista();
    for (auto _ : estado) {
        std::optional<bench::Crecimiento> crecimiento;
        // With a list open before, what the new one holds is not told apart.
        if (primera < 0 && !abierta) crecimiento.emplace();
        AMain* pantalla = nullptr;
        QElapsedTimer reloj;
        comparacion.ronda(
            [&] {
                reloj.start();
                pantalla = principal.abrirLista();
            },
            abrirDesnuda);
        estado.PauseTiming();
        if (!pantalla) {
            estado.SkipWithError("the button did not open the list");
            break;
        }
        // The first open: later ones reuse what the closed screens gave back.
        // Its memory counts the completion's index too, which is built
        // beside the opening and which the first key typed waits for.
        if (primera < 0) {
            primera = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
            teclear(foco(*pantalla), Qt::Key_9, QStringLiteral("9"));
            procesar();
            pantalla->comboLanv()->hidePopup();
            if (crecimiento) {
                memoria = crecimiento->ahora();
                picoAbrir = crecimiento->pico();
            }
        }
        filas = pantalla->lista()->modelo()->cantidad();
        if (!abierta) principal.cerrarLista();
        estado.ResumeTiming();
    }
    comparacion.informar();
    estado.counters["primera_ms"] = primera;
    estado.counters["filas"] = filas;
    estado.counters["MB"] = memoria / (1024 * 1024);
    estado.counters["pico_MB"] = picoAbrir / (1024 * 1024);
    estado.counters["bytes_fila"] = filas > 0 ? memoria / filas : 0.0;
}
BENCHMARK(BM_AbrirYMostrarLista)->Arg(0)->Arg(1)->ArgName("lista_abierta")->Unit(benchmark::kMillisecond)->Iterations(7);

// The first open of the list in a fresh process: the main window up and
// painted on the farm (its key derived, its schema read, fonts and style
// made), then, timed, either its "Animales" button pressed and the list
// shown and painted, or the statements of the load run bare. Both start
// from the engine's empty cache.
QByteArray primeraApertura(const QStringList& argumentos) {
    instalacion::fijarCarpetaAplicacion(argumentos.value(0));
    Modulo::AbrirBase(QStringLiteral("db"));
    Principal principal;
    QElapsedTimer reloj;
    reloj.start();
    if (argumentos.value(1) == QLatin1String("pantalla")) {
        if (!principal.abrirLista()) return {};
    } else {
        abrirDesnuda();
    }
    const double ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    principal.ventana.CerrarPantallas();
    Modulo::CerrarBase();
    return QByteArray::number(ms);
}
const bool kPrimeraApertura = bench::registrarHijo("primera-apertura-lista", primeraApertura);

// Each round two fresh processes on the farm, one opening the list and one
// running its statements, taking turns at going first.
void BM_PrimeraAperturaDeLaLista(benchmark::State& estado) {
    Granja granja;
    const QString carpeta = Granja::carpeta();
    double ms[2][2] = {{0, 0}, {0, 0}};  // [the list went first][0 bare, 1 the list]
    int rondas = 0;
    for (auto _ : estado) {
        const int listaPrimero = rondas++ % 2;
        const auto esta =
            bench::rondaAlternada("primera-apertura-lista",
                                  {QStringList{carpeta, QStringLiteral("sql")}, QStringList{carpeta, QStringLiteral("pantalla")}},
                                  listaPrimero == 1);
        if (!esta) {
            estado.SkipWithError("the child process failed");
            return;
        }
        estado.SetIterationTime((*esta)[1] / 1e3);
        ms[listaPrimero][0] += (*esta)[0];
        ms[listaPrimero][1] += (*esta)[1];
    }
    const auto veces = [](double trabajo, double desnudo) { return desnudo > 0 ? trabajo / desnudo : 0.0; };
    estado.counters["ms_sql"] = (ms[0][0] + ms[1][0]) / rondas;
    estado.counters["veces_SQL"] = veces(ms[0][1] + ms[1][1], ms[0][0] + ms[1][0]);
    estado.counters["veces_SQL_sql_antes"] = veces(ms[0][1], ms[0][0]);
    estado.counters["veces_SQL_trabajo_antes"] = veces(ms[1][1], ms[1][0]);
}
BENCHMARK(BM_PrimeraAperturaDeLaLista)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// The load's rows and codes (read, then put newest birth first by the
// program), next to the same statements of the load run bare.
void BM_ConsultaDeCarga(benchmark::State& estado) {
    Granja granja;
    for (const QString& s : sentenciasDeLaApertura()) bench::plan("carga", s);
    bench::ContraSql comparacion(estado);
    const auto cargar = [] { benchmark::DoNotOptimize(listaAnimales::cargar()); };
    if (!comparacion.mismasSentencias(cargar, abrirDesnuda)) return;
    for (auto _ : estado) comparacion.ronda(cargar, abrirDesnuda);
    comparacion.informar();
}
BENCHMARK(BM_ConsultaDeCarga)->Unit(benchmark::kMillisecond)->Iterations(5);

// One character typed into the search box: the drop-down list opens (or is
// open), the text is completed from its 170,000 entries and the list shows
// the entry. "9" completes at once; "Z" matches nothing, the whole list is
// walked.
void teclaEnBusqueda(benchmark::State& estado, const QString& caracter, bool listaAbierta) {
    Granja granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    QLineEdit* caja = pantalla.comboLanv()->lineEdit();
    const Qt::Key tecla = caracter == QLatin1String("9") ? Qt::Key_9 : Qt::Key_Z;
    // With the list open, the key that opened it (and laid its entries out)
    // came before.
    if (listaAbierta) {
        teclear(foco(pantalla), tecla, caracter);
        procesar();
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        if (!listaAbierta) pantalla.comboLanv()->hidePopup();
        caja->clear();
        procesar();
        estado.ResumeTiming();
        teclear(foco(pantalla), tecla, caracter);
        procesar();
    }
    if (caja->text().isEmpty()) estado.SkipWithError("the key did not reach the box");
    pantalla.comboLanv()->hidePopup();
}
void BM_TeclaQueAbreLaLista(benchmark::State& e) { teclaEnBusqueda(e, QStringLiteral("9"), false); }
void BM_TeclaConListaAbierta(benchmark::State& e) { teclaEnBusqueda(e, QStringLiteral("9"), true); }
void BM_TeclaSinCoincidencia(benchmark::State& e) { teclaEnBusqueda(e, QStringLiteral("Z"), true); }
BENCHMARK(BM_TeclaQueAbreLaLista)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TeclaConListaAbierta)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TeclaSinCoincidencia)->Unit(benchmark::kMillisecond)->Iterations(50);

// Enter in the search box: the list filled with the animals whose code
// contains the text, next to the search's own statement run straight.
void BM_BusquedaConEnter(benchmark::State& estado) {
    Granja granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    const QString texto = QStringLiteral("777");
    const QString sql = listaAnimales::sentenciaDeBusqueda();
    const Parametros parametros = listaAnimales::parametrosDeBusqueda(texto);
    bench::plan("busqueda", sql, parametros);
    bench::ContraSql comparacion(estado);
    const auto enter = [&] {
        teclear(foco(pantalla), Qt::Key_Return, QStringLiteral("\r"));
        procesar();
    };
    const auto desnuda = [&] { bench::msDeSql(sql, parametros); };
    pantalla.comboLanv()->lineEdit()->setText(texto);
    if (!comparacion.mismasSentencias(enter, desnuda)) return;
    for (auto _ : estado) {
        estado.PauseTiming();
        pantalla.comboLanv()->lineEdit()->setText(texto);
        estado.ResumeTiming();
        comparacion.ronda(enter, desnuda);
    }
    estado.counters["filas"] = pantalla.lista()->modelo()->cantidad();
    comparacion.informar();
}
BENCHMARK(BM_BusquedaConEnter)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OrdenarPorEncabezado(benchmark::State& estado) {
    Granja granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    int columna = 0;
    for (auto _ : estado) {
        pantalla.lista()->clicEncabezado(1 + columna++ % 9);
        procesar();
    }
}
BENCHMARK(BM_OrdenarPorEncabezado)->Unit(benchmark::kMillisecond)->Iterations(18);

// The statements of a deletion as a trace took them, for another animal:
// each value that was the deleted animal's code made the other's.
std::vector<bench::Desnuda> paraOtro(std::vector<bench::Desnuda> sentencias, const QString& codigo,
                                     const QString& otro) {
    for (bench::Desnuda& s : sentencias)
        for (QVariant& v : s.parametros)
            if (v.typeId() == QMetaType::QString && v.toString() == codigo) v = otro;
    return sentencias;
}

// Deleting the selected animal once the user said Yes: the cascade in one
// transaction and the row leaving the list; next to the statements of the
// deletion before (traced) run bare on the animal listed after it.
void BM_EliminarAnimal(benchmark::State& estado) {
    Granja granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    ModeloLista& modelo = *pantalla.lista()->modelo();
    for (const char* t : {"machostroneras WHERE codigom = ?", "machostroneras WHERE codigoh = ?",
                          "animales WHERE codigo = ?", "pieles WHERE codigo = ?"})
        bench::plan("eliminar", QStringLiteral("DELETE FROM ") + QLatin1String(t), {QStringLiteral("1")});
    bench::plan("eliminar, las crias",
                QStringLiteral("UPDATE animales SET bateria = ?, fila = ?, columna = ?, umov = ? WHERE codigomadre = ? "
                               "AND +estado = ? AND +bateria = ? AND +fila = ? AND +columna = ?"),
                {QStringLiteral("-1"), -1, -1, QStringLiteral("2020-01-01"), QStringLiteral("1"),
                 QStringLiteral("Lactante"), QStringLiteral("-1"), -1, -1});
    // Rows spread over the list, whatever the farm's size.
    const int paso = qMax(1, modelo.cantidad() / 150);
    int fila = 0;
    QString codigo;
    const auto seleccionar = [&] {
        fila += paso;
        codigo = modelo.texto(fila, listaAnimales::ColCodigo);
        pantalla.lista()->seleccionarFila(fila);
        procesar();
    };
    const auto eliminar = [&] {
        mensajes::MensajesGuionados si({mensajes::Respuesta::Si});
        pantalla.Eliminar();
        procesar();
    };
    seleccionar();
    const QString trazado = codigo;
    const std::vector<bench::Desnuda> deUnaEliminacion = bench::sentenciasDe(eliminar);
    bench::ContraSql comparacion(estado);
    for (auto _ : estado) {
        estado.PauseTiming();
        seleccionar();
        const auto desnudas = paraOtro(deUnaEliminacion, trazado, modelo.texto(fila + 1, listaAnimales::ColCodigo));
        estado.ResumeTiming();
        comparacion.ronda(eliminar, [&] { bench::repetirDesnudas(desnudas); });
    }
    estado.counters["filas"] = modelo.cantidad();
    estado.counters["sentencias"] = static_cast<double>(deUnaEliminacion.size());
    comparacion.informar();
}
BENCHMARK(BM_EliminarAnimal)->Unit(benchmark::kMillisecond)->Iterations(100);

// One row leaving the list, the view painted again: what the list itself
// adds to a deletion, at the list's size.
void BM_QuitarFilaDeLaLista(benchmark::State& estado) {
    Granja granja;
    auto p = abrirPantalla();
    bench::quitarFilasMidiendo(estado, *p->lista());
}
BENCHMARK(BM_QuitarFilaDeLaLista)->Unit(benchmark::kMillisecond)->Iterations(300);

// The mother picker as the record opens it: built (the breeding females
// read in code order into its drop-down), shown, and its drop-down opened and
// painted; next to its statement run bare.
void BM_SelectorDeMadre(benchmark::State& estado) {
    Granja granja;
    Modulo::ModoAnew = -1;
    Modulo::ElegirPadre = 0;
    Anew registro;
    const QString sql = QStringLiteral("SELECT codigo FROM animales WHERE sexo = ? AND estado = ? ORDER BY codigo");
    const Parametros parametros{QStringLiteral("Hembra"), QStringLiteral("Cria")};
    bench::plan("selector", sql, parametros);
    int codigos = 0;
    bench::ContraSql comparacion(estado);
    std::unique_ptr<ACod> selector;
    const auto abrir = [&] {
        selector = std::make_unique<ACod>(registro);
        selector->show();
        selector->Codigo()->showPopup();
        procesar();
    };
    const auto desnuda = [&] { bench::msDeSql(sql, parametros); };
    const auto cerrar = [&] {
        selector->Codigo()->hidePopup();
        selector.reset();
        procesar();
    };
    if (!comparacion.mismasSentencias(abrir, desnuda)) return;
    cerrar();
    for (auto _ : estado) {
        comparacion.ronda(abrir, desnuda);
        estado.PauseTiming();
        if (!selector->Codigo()->view()->isVisible()) estado.SkipWithError("the drop-down did not open");
        codigos = selector->Codigo()->count();
        cerrar();
        estado.ResumeTiming();
    }
    estado.counters["codigos"] = codigos;
    comparacion.informar();
}
BENCHMARK(BM_SelectorDeMadre)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
