#pragma once
// The benchmarks' farm: 100,000 animals as a farm grows over ten years, most
// still there and the rest gone as pelts, deaths and sales, with their
// departure rows, diseases, two tasks each (the weaning and a vaccination)
// and the live assignments of the tronera males. It is generated once per run, in a temporary application
// folder, and each benchmark opens it on the shared connection for its
// length.

inline constexpr int kAnimales = 100000;

class GranjaGrande {
public:
    GranjaGrande();
    ~GranjaGrande();
    GranjaGrande(const GranjaGrande&) = delete;
    GranjaGrande& operator=(const GranjaGrande&) = delete;
};
