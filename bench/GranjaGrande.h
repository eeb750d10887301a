#pragma once
// The large farm the benchmarks measure: 100,000 animals grown over ten
// years with their departures, diseases, tasks and assignments, and 200,000
// cash-book movements over the same ten years. It is generated once per run,
// in a temporary application folder; each benchmark opens it on the shared
// connection for its length.

#include <QDate>

namespace granjaGrande {

inline constexpr int kAnimales = 100000;
inline constexpr int kMovimientos = 200000;
// The ten years the farm covers.
inline const QDate kInicio{2000, 1, 1};
inline const QDate kFin{2009, 12, 31};

class Granja {
public:
    Granja();
    ~Granja();
    Granja(const Granja&) = delete;
    Granja& operator=(const Granja&) = delete;
};

}  // namespace granjaGrande
