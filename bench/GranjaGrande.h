#pragma once
// The benchmark farm: 100,000 animals (or the size given on the command line:
// --granja=10000, --granja=1000000) with ten years of departures, diseases,
// assignments, the busiest males' services, ten tasks, two history rows and two
// cash movements an animal, generated once per run in a temporary application
// folder and opened on the shared connection by each benchmark.

#include "data/Conexion.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace bench {

inline constexpr int kAnimalesPorDefecto = 100000;
// The farm's size, for this run: the default unless the command line said
// otherwise (before the first farm is generated).
int animales();
void fijarAnimales(int cantidad);
// Takes "--granja=N" out of the command line, if there; false when N is not a
// positive number.
bool leerTamanoDeLaLinea(int& argc, char** argv);
// Cash-book movements over the ten years the farm covers.
inline int movimientos() { return 2 * animales(); }
inline const QDate kInicio{2000, 1, 1};
inline const QDate kFin{2009, 12, 31};
// The busiest tronera males ("11", the first of them, among them) and their
// services; the female served most often.
inline constexpr int kMachosOcupados = 5;
inline constexpr int kServiciosPorMacho = 300;
inline constexpr const char* kMachoOcupado = "11";
// The last animal of the farm ("99999" on the default farm).
inline QString hembraServida() { return QString::number(animales() - 1); }
// Tasks over the last ten years, most of them done, on a catalogue of
// activities.
inline int tareas() { return 10 * animales(); }
// The activity most tasks carry, for the measures with an activity filter.
inline constexpr const char* kActividadFrecuente = "vacunar";

// The plan of a statement on the farm, its steps printed under a title.
QStringList plan(const char* titulo, const QString& sql, const Parametros& parametros = {});
// The time in milliseconds of one run of a statement straight on the farm's
// connection: bound as the connection binds each kind of value, every row
// stepped and each of its columns read as text, by the engine's own calls
// alone (the raw SQL a job is compared with).
double msDeSql(const QString& sql, const Parametros& parametros = {});

// A statement as a job ran it: its text and the values bound to it.
struct Desnuda {
    QString sql;
    Parametros parametros;
};

// The statements run on the farm's connection while it lives, in order, each
// with the values it ran with (read back from the engine's own account of
// the run). A statement run again is there again. The connection stays open
// while it lives.
class Traza {
public:
    Traza();
    ~Traza();
    Traza(const Traza&) = delete;
    Traza& operator=(const Traza&) = delete;
    const std::vector<Desnuda>& sentencias() const { return sentencias_; }
    // Their texts alone.
    QStringList textos() const;
    // A statement whose values could not be read back.
    bool ilegibles() const { return ilegibles_; }

private:
    static int anotar(unsigned tipo, void* traza, void* sentencia, void* texto);
    sqlite3* db_;
    std::vector<Desnuda> sentencias_;
    bool ilegibles_ = false;
};

// The statements of a job as a trace took them, and the same run again bare,
// each by msDeSql: the bare side of the job's comparison (where the job
// writes, the farm is put back before each of the two).
std::vector<Desnuda> sentenciasDe(const std::function<void()>& trabajo);
void repetirDesnudas(const std::vector<Desnuda>& sentencias);

// A job as the user meets it next to the same statements run bare, one
// round of each per turn of the benchmark's loop (its timing running): the
// benchmark times the job, not the bare statements. Whichever of the two goes
// first may find the farm's pages cold, so they take turns at going first;
// the first round (the first time the process does either) is kept apart,
// and the ratios are of the warm rounds after it.
class ContraSql {
public:
    explicit ContraSql(benchmark::State& estado) : estado_(estado) {}
    ContraSql(const ContraSql&) = delete;
    ContraSql& operator=(const ContraSql&) = delete;
    // Before the benchmark's loop (untimed): the job and the bare side run
    // once each under a trace; false (the two lists printed and the benchmark
    // marked failed) when the bare side runs other statements than the job,
    // in any order, each as often. antes as in ronda.
    bool mismasSentencias(const std::function<void()>& trabajo, const std::function<void()>& desnudo,
                          const std::function<void()>& antes = {});
    // antes, when given, runs before each of the two with the clock stopped
    // (a connection opened afresh, a dialog opened as the user opens it).
    void ronda(const std::function<void()>& trabajo, const std::function<void()>& desnudo,
               const std::function<void()>& antes = {});
    // The counters, of the warm rounds: ms_trabajo, the job a round, and
    // ms_sql, the bare statements; veces_SQL, how many times slower the job
    // was than they, the same for the rounds where the bare statements went
    // first and for those where the job did; and veces_SQL_primera, the
    // first round's. (The benchmark's own time counts the first round too.)
    void informar() const;

private:
    benchmark::State& estado_;
    QElapsedTimer reloj_;
    int rondas_ = 0;
    // Nanoseconds of the warm rounds by which of the two went first: [0] the
    // bare statements.
    qint64 nsTrabajo_[2] = {0, 0}, nsDesnudo_[2] = {0, 0};
    int calientes_ = 0;
    qint64 nsPrimerTrabajo_ = 0, nsPrimerDesnudo_ = 0;
};

// A job that only reads, next to the statements it ran (traced at a first
// run before the rounds) stepped bare, round after round as ContraSql takes
// them; despues, when given, runs after the first run and after each round
// with the clock stopped (the screen closed). ContraSql's counters, and
// "sentencias", how many statements the job runs.
void contraSusSentencias(benchmark::State& estado, const std::function<void()>& trabajo,
                         const std::function<void()>& despues = {});

// The generated farm, open for the length of one benchmark.
class Granja {
public:
    Granja();
    ~Granja();
    Granja(const Granja&) = delete;
    Granja& operator=(const Granja&) = delete;
    // The application folder that holds it.
    static QString carpeta();
};

}  // namespace bench
