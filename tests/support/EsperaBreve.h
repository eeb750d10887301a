#pragma once
// Locks waited for only briefly while one of these lives; the wait in force
// before (the one the program ships with, unless a test changed it) comes
// back after, so that a case testing the shipped wait sees it whatever ran
// before it.

#include "data/Conexion.h"

#include <QTemporaryDir>

// How long a connection opened now waits for another's lock, in milliseconds.
inline int esperaDeUnaConexionNueva() {
    QTemporaryDir dir;
    auto con = Conexion::crear(dir.filePath(QStringLiteral("espera.db")), std::nullopt);
    return con->valor(QStringLiteral("PRAGMA busy_timeout")).toInt();
}

class EsperaBreve {
public:
    explicit EsperaBreve(int milisegundos = 50) : anterior_(esperaDeUnaConexionNueva()) {
        Conexion::fijarEsperaPorBloqueo(milisegundos);
    }
    ~EsperaBreve() { Conexion::fijarEsperaPorBloqueo(anterior_); }
    EsperaBreve(const EsperaBreve&) = delete;
    EsperaBreve& operator=(const EsperaBreve&) = delete;

private:
    int anterior_;
};
