#pragma once
// A large farm for the benchmarks: a freshly installed application folder in
// a temporary directory, its Db.mdb open on the shared connection.

#include <QTemporaryDir>

class GranjaGrande {
public:
    GranjaGrande();
    ~GranjaGrande();
    GranjaGrande(const GranjaGrande&) = delete;
    GranjaGrande& operator=(const GranjaGrande&) = delete;

private:
    QTemporaryDir dir_;
};
