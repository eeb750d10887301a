#pragma once
// The benchmark farm: 100,000 animals with ten years of departures,
// diseases, assignments, a service history, 1,000,000 tasks and 200,000
// cash movements, generated once per run in a temporary
// application folder and opened on the shared connection by each benchmark.

#include <QDate>
#include <QString>

namespace bench {

inline constexpr int kAnimales = 100000;
// Cash-book movements over the ten years the farm covers.
inline constexpr int kMovimientos = 200000;
inline const QDate kInicio{2000, 1, 1};
inline const QDate kFin{2009, 12, 31};
// The busiest tronera males ("11", the first of them, among them) and their
// services; the female served most often.
inline constexpr int kMachosOcupados = 5;
inline constexpr int kServiciosPorMacho = 300;
inline constexpr const char* kMachoOcupado = "11";
inline constexpr const char* kHembraServida = "99999";
// Tasks over the last ten years, most of them done, on a catalogue of
// activities.
inline constexpr int kTareas = 1000000;
// The activity most tasks carry, for the measures with an activity filter.
inline constexpr const char* kActividadFrecuente = "vacunar";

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
