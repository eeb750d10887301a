#pragma once
// The benchmark farm: 100,000 animals as a farm grows over ten years, most
// still there, the rest gone as pelts, deaths and sales with their departure
// rows, diseases, tasks and the live assignments of the tronera males. It is
// generated once per benchmark run, in a temporary application folder, and
// every benchmark that opens a GranjaGrande finds it on the shared connection.

constexpr int kAnimalesGranjaGrande = 100000;

class GranjaGrande {
public:
    GranjaGrande();
    ~GranjaGrande();
    GranjaGrande(const GranjaGrande&) = delete;
    GranjaGrande& operator=(const GranjaGrande&) = delete;
};
