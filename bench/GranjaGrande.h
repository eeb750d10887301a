#pragma once
// The benchmark farm: 100,000 animals with ten years of departures,
// diseases, tasks and assignments, generated once per run in a temporary
// application folder and opened on the shared connection by each benchmark.

#include <QString>

namespace bench {

inline constexpr int kAnimales = 100000;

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
