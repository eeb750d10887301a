#pragma once
// The large farm the benchmarks measure: 100,000 animals over ten years with
// their departures, diseases and assignments, a catalogue of activities and
// 1,000,000 tasks over the last ten years, most of them done. It is
// generated once per run, in a temporary application folder, and each
// benchmark opens it on the shared connection for its length.

namespace granjaBench {

constexpr int kAnimales = 100000;
constexpr int kTareas = 1000000;

// The activity most tasks carry, for the measures with an activity filter.
inline constexpr const char* kActividadFrecuente = "vacunar";

class Granja {
public:
    Granja();
    ~Granja();
    Granja(const Granja&) = delete;
    Granja& operator=(const Granja&) = delete;
};

}  // namespace granjaBench
