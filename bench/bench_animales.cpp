// The animal list on the farm of 100,000 animals (GranjaGrande.h): opening
// and showing it, one keystroke in the search box, a header sort and a
// deletion.

#include "GranjaGrande.h"

#include "animals/AMain.h"
#include "animals/ListaAnimales.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void procesar() { QCoreApplication::processEvents(); }

void teclear(QWidget* destino, Qt::Key tecla, const QString& texto) {
    QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(destino, &abajo);
    QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(destino, &arriba);
}

// Where a key typed now goes: the open drop-down list or the search box.
QWidget* foco(AMain& pantalla) {
    if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
    return pantalla.comboLanv()->lineEdit();
}

// The screen opened and painted, as the main window's button shows it.
std::unique_ptr<AMain> abrirPantalla() {
    auto pantalla = std::make_unique<AMain>();
    pantalla->resize(1280, 900);
    pantalla->show();
    procesar();
    return pantalla;
}

void BM_AbrirYMostrarLista(benchmark::State& estado) {
    GranjaGrande granja;
    for (auto _ : estado) {
        auto pantalla = abrirPantalla();
        estado.PauseTiming();
        pantalla.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirYMostrarLista)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConsultaDeCarga(benchmark::State& estado) {
    GranjaGrande granja;
    for (auto _ : estado) benchmark::DoNotOptimize(listaAnimales::cargar());
}
BENCHMARK(BM_ConsultaDeCarga)->Unit(benchmark::kMillisecond)->Iterations(5);

// One character typed into the search box: the drop-down list opens (or is
// open), the text is completed from its 170,000 entries and the list shows
// the entry. "9" completes at once; "Z" matches nothing, the whole list is
// walked.
void teclaEnBusqueda(benchmark::State& estado, const QString& caracter, bool listaAbierta) {
    GranjaGrande granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    QLineEdit* caja = pantalla.comboLanv()->lineEdit();
    const Qt::Key tecla = caracter == QLatin1String("9") ? Qt::Key_9 : Qt::Key_Z;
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

void BM_BusquedaConEnter(benchmark::State& estado) {
    GranjaGrande granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    for (auto _ : estado) {
        estado.PauseTiming();
        pantalla.comboLanv()->lineEdit()->setText(QStringLiteral("777"));
        estado.ResumeTiming();
        teclear(pantalla.comboLanv()->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
        procesar();
    }
}
BENCHMARK(BM_BusquedaConEnter)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OrdenarPorEncabezado(benchmark::State& estado) {
    GranjaGrande granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    int columna = 0;
    for (auto _ : estado) {
        pantalla.lista()->clicEncabezado(1 + columna++ % 9);
        procesar();
    }
}
BENCHMARK(BM_OrdenarPorEncabezado)->Unit(benchmark::kMillisecond)->Iterations(18);

// Deleting the selected animal once the user said Yes: the cascade in one
// transaction and the row leaving the list.
void BM_EliminarAnimal(benchmark::State& estado) {
    GranjaGrande granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    int fila = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        pantalla.lista()->seleccionarFila(fila += 97);
        mensajes::MensajesGuionados si({mensajes::Respuesta::Si});
        procesar();
        estado.ResumeTiming();
        pantalla.Eliminar();
        procesar();
    }
}
BENCHMARK(BM_EliminarAnimal)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
