// The backup of the benchmark farm (a compacted copy written by the engine
// straight into the chosen folder, its one check, and its rename into place)
// next to a plain copy of the same file flushed to disk: as the user meets
// it, from the dialog's button to its closing message, the bar kept painted
// while it works; and the routine alone, with the time of each step and the
// most memory the backup held above what the program held before it.

#include "GranjaGrande.h"
#include "Memoria.h"
#include "app/CBackUp.h"
#include "app/Respaldo.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What a backup could not be faster than: the file read once and written
// once, in blocks, flushed to disk, into a new file as the backup's copy is.
bool copiaSimple(const QString& origen, const QString& destino) {
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    std::vector<char> bloque(1 << 20);
    for (;;) {
        const qint64 n = entrada.read(bloque.data(), static_cast<qint64>(bloque.size()));
        if (n < 0) return false;
        if (n == 0) break;
        if (salida.write(bloque.data(), n) != n) return false;
    }
    return ::fsync(salida.handle()) == 0;
}

// The plain copies, each into a new file (writing over the last one would
// first throw its blocks away, which the backup never does); the copies
// before are removed with the clock stopped.
class CopiasSimples {
public:
    explicit CopiasSimples(QString viva) : viva_(std::move(viva)) {}
    bool copiar() { return copiaSimple(viva_, QDir(carpeta_.path()).filePath(QStringLiteral("Db%1.mdb").arg(++copias_))); }
    void quitarLasAnteriores() {
        for (const QString& f : QDir(carpeta_.path()).entryList(QDir::Files)) QFile::remove(QDir(carpeta_.path()).filePath(f));
    }

private:
    QString viva_;
    QTemporaryDir carpeta_;
    int copias_ = 0;
};

// The bar's marks at the end of each step of the backup (the copy, its
// check, its rename), and the time since the start when each was reached.
class Pasos {
public:
    static constexpr int kCantidad = 3;

    respaldo::Avance avance() {
        reloj_.start();
        std::fill(std::begin(ms_), std::end(ms_), 0.0);
        return [this](int porcentaje) {
            static constexpr int kMarcas[kCantidad] = {60, 90, 100};
            for (int i = 0; i < kCantidad; ++i)
                if (porcentaje == kMarcas[i]) ms_[i] = static_cast<double>(reloj_.nsecsElapsed()) / 1e6;
        };
    }
    // The time of step i alone.
    double ms(int i) const { return i == 0 ? ms_[0] : ms_[i] - ms_[i - 1]; }

private:
    QElapsedTimer reloj_;
    double ms_[kCantidad] = {};
};

// The dialog's "Generar BackUp" pressed, the folder chosen and the message
// at the end answered; false when it did not tell the backup made.
bool backupDesdeElDialogo(CBackUp& dialogo, const QString& carpeta) {
    dialogos::DialogosGuionados guion;
    guion.alAbrir([carpeta](QDialog& d) {
        auto* selector = qobject_cast<QFileDialog*>(&d);
        if (!selector) return d.reject();
        selector->selectFile(carpeta);
        d.accept();
    });
    mensajes::MensajesGuionados aceptar({mensajes::Respuesta::Aceptar});
    dialogo.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    return aceptar.textos().size() == 1 &&
           aceptar.textos().front().startsWith(QStringLiteral("BACK UP GENERADO CORRECTAMENTE EN: "));
}

void BM_BackUpDesdeElDialogo(benchmark::State& estado) {
    bench::Granja granja;
    QTemporaryDir destino;
    CopiasSimples planas(Modulo::RutaDeBase(QStringLiteral("Db")));
    CBackUp dialogo;
    dialogo.show();
    bench::ContraSql contra(estado);
    for (auto _ : estado)
        contra.ronda(
            [&] {
                if (!backupDesdeElDialogo(dialogo, destino.path())) estado.SkipWithError("el backup falló");
            },
            [&] {
                if (!planas.copiar()) estado.SkipWithError("la copia simple falló");
            },
            [&] { planas.quitarLasAnteriores(); });
    contra.informar();
}
// ms_trabajo is the whole backup, ms_sql the plain copy of the same file,
// veces_SQL how many times slower the backup was, over the rounds after the
// first (one with each going first).
BENCHMARK(BM_BackUpDesdeElDialogo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BackUpDeLaGranja(benchmark::State& estado) {
    bench::Granja granja;
    QTemporaryDir destino;
    const QString viva = Modulo::RutaDeBase(QStringLiteral("Db"));
    CopiasSimples planas(viva);
    bench::ContraSql contra(estado);
    Pasos pasos;
    double pico = 0;
    double msPasos[Pasos::kCantidad] = {};
    int backups = 0;
    for (auto _ : estado) {
        contra.ronda(
            [&] {
                const bench::Crecimiento crecimiento;
                const respaldo::ResultadoBackUp r = respaldo::generarBackUp(destino.path(), pasos.avance());
                if (!r.hecho || r.sinConfirmarEnDisco) estado.SkipWithError("el backup falló");
                pico = std::max(pico, crecimiento.pico());
                for (int i = 0; i < Pasos::kCantidad; ++i) msPasos[i] += pasos.ms(i);
                ++backups;
            },
            [&] {
                if (!planas.copiar()) estado.SkipWithError("la copia simple falló");
            },
            [&] { planas.quitarLasAnteriores(); });
    }
    contra.informar();
    const double n = std::max(1, backups);
    estado.counters["MB_archivo"] = static_cast<double>(QFileInfo(viva).size()) / (1 << 20);
    estado.counters["MB_copia"] =
        static_cast<double>(QFileInfo(QDir(destino.path()).filePath(QStringLiteral("Db.mdb"))).size()) / (1 << 20);
    estado.counters["MB_pico"] = pico / (1 << 20);
    estado.counters["ms_exportar"] = msPasos[0] / n;
    estado.counters["ms_revisar"] = msPasos[1] / n;
    estado.counters["ms_poner_en_lugar"] = msPasos[2] / n;
}
BENCHMARK(BM_BackUpDeLaGranja)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
