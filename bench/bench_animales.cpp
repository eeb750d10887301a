// The animal list on a farm of 100,000 animals: opening and showing it, one
// keystroke in the search box, a header sort and a deletion.
// The farm is generated once, in a temporary application folder, and each
// benchmark opens it on the shared connection.

#include "animals/AMain.h"
#include "animals/ListaAnimales.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kAnimales = 100000;

const char* const kEstados[] = {"No Definido", "Gazapo", "Lactante", "Cria", "Cria", "Cria", "Cria",
                                "Piel", "Muerte Natural", "Vendido"};
const char* const kSexos[] = {"Indefinido", "Macho", "Hembra", "Hembra"};

// A farm as it grows over ten years: most animals still there, the rest
// gone as pelts, deaths and sales, with their departure rows, diseases,
// tasks and the live assignments of the tronera males.
void generarGranja() {
    Conexion& bd = Modulo::Bd();
    QRandomGenerator azar(20090102);
    const QDate inicio(2000, 1, 1);
    Transaccion t(bd);
    for (int i = 1; i <= kAnimales; ++i) {
        const QString codigo = QString::number(i);
        const QString estado = QString::fromLatin1(kEstados[azar.bounded(10)]);
        const QString sexo = QString::fromLatin1(kSexos[azar.bounded(4)]);
        const bool enGranja = estado != QLatin1String("Piel") && estado != QLatin1String("Muerte Natural") &&
                              estado != QLatin1String("Vendido");
        const bool ubicado = enGranja && azar.bounded(10) < 8;
        const int columna = sexo == QLatin1String("Macho") && azar.bounded(4) == 0 ? 0 : 1 + azar.bounded(50);
        const QString madre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        const QString padre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        const QDate fnac = inicio.addDays(i * 3650 / kAnimales);
        bd.ejecutar(QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, "
                                   "columna, preciop, preciod, estado, categoria, calidad, observaciones, umov) "
                                   "VALUES (?,?,?,?,?,?,?,?,0,0,?,1,'No Definido','',?)"),
                    {codigo, sexo, madre, padre, fnac, ubicado ? QStringLiteral("B%1").arg(1 + azar.bounded(200))
                                                               : QStringLiteral("-1"),
                     ubicado ? 1 + azar.bounded(6) : -1, ubicado ? columna : -1, estado, fnac});
        if (estado == QLatin1String("Piel"))
            bd.ejecutar(QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio, pp, pd, idcaja) VALUES (?,?,'100','25',?)"),
                        {codigo, fnac.addDays(200), i});
        else if (estado == QLatin1String("Muerte Natural"))
            bd.ejecutar(QStringLiteral("INSERT INTO muertes (codigo, fdeceso, motivo) VALUES (?,?,'Vejez')"),
                        {codigo, fnac.addDays(300)});
        else if (estado == QLatin1String("Vendido"))
            bd.ejecutar(QStringLiteral("INSERT INTO ventas (codigo, fventa, pp, pd, idcaja) VALUES (?,?,'80','20',?)"),
                        {codigo, fnac.addDays(150), i});
        if (azar.bounded(10) == 0)
            bd.ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo, finicio) VALUES (?,'Sin Asignar',?)"),
                        {codigo, fnac.addDays(40)});
        if (ubicado && columna == 0)
            for (int h = 0; h < 3; ++h)
                bd.ejecutar(QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, codigoh, f_apertura, "
                                           "f_clausura, color, columna) VALUES (?,?,'B1','1',?,?,'1900-01-01','255','3')"),
                            {fnac, codigo, QString::number(1 + azar.bounded(kAnimales)), fnac.addDays(300)});
        bd.ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES (?,?,'destetar')"),
                    {fnac.addDays(45), codigo});
    }
    t.confirmar();
}

// The generated farm, open for the length of one benchmark.
class Granja {
public:
    Granja() {
        static std::unique_ptr<QTemporaryDir> carpeta;
        const bool nueva = !carpeta;
        if (nueva) {
            carpeta = std::make_unique<QTemporaryDir>();
            instalacion::instalar(carpeta->path(), std::nullopt);
        }
        instalacion::fijarCarpetaAplicacion(carpeta->path());
        Modulo::AbrirBase(QStringLiteral("db"));
        if (nueva) {
            QElapsedTimer reloj;
            reloj.start();
            generarGranja();
            std::fprintf(stderr, "Granja de %d animales generada en %lld ms\n", kAnimales,
                         static_cast<long long>(reloj.elapsed()));
        }
    }
    ~Granja() {
        Modulo::CerrarBase();
        instalacion::fijarCarpetaAplicacion({});
    }
    Granja(const Granja&) = delete;
    Granja& operator=(const Granja&) = delete;
};

void procesar() { QCoreApplication::processEvents(); }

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

void BM_AbrirYMostrarLista(benchmark::State& estado) {
    Granja granja;
    for (auto _ : estado) {
        auto pantalla = abrirPantalla();
        estado.PauseTiming();
        pantalla.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirYMostrarLista)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConsultaDeCarga(benchmark::State& estado) {
    Granja granja;
    for (auto _ : estado) benchmark::DoNotOptimize(listaAnimales::cargar());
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
    Granja granja;
    auto p = abrirPantalla();
    AMain& pantalla = *p;
    for (auto _ : estado) {
        estado.PauseTiming();
        pantalla.comboLanv()->lineEdit()->setText(QStringLiteral("777"));
        estado.ResumeTiming();
        teclear(foco(pantalla), Qt::Key_Return, QStringLiteral("\r"));
        procesar();
    }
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

// Deleting the selected animal once the user said Yes: the cascade in one
// transaction and the row leaving the list.
void BM_EliminarAnimal(benchmark::State& estado) {
    Granja granja;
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
