#pragma once
// While alive the store refuses the program's writes for one of the reasons a
// farm meets: another program holding the file locked (reads wait too), a
// read-only file, a full disk. Where the reason needs it the shared
// connection is opened again, inside the scope and after it.

#include "AppTemporal.h"
#include "DiscoLleno.h"
#include "EsperaBreve.h"
#include "SoloLectura.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

enum class Rechazo { Bloqueada, SoloLectura, DiscoLleno };

class AlmacenQueRechaza {
public:
    AlmacenQueRechaza(const AppTemporal& app, Rechazo rechazo) : rechazo_(rechazo) {
        switch (rechazo) {
        case Rechazo::Bloqueada:
            // A short wait for the lock, so that the refusal comes soon.
            espera_.emplace();
            reabrir();
            otra_ = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
            otra_->ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
            break;
        case Rechazo::SoloLectura:
            Modulo::CerrarBase();
            soloLectura_.emplace(app.carpeta(), QStringList{app.ruta(QStringLiteral("Db.mdb"))});
            Modulo::AbrirBase(QStringLiteral("db"));
            break;
        case Rechazo::DiscoLleno:
            lleno_.emplace(512);
            break;
        }
    }
    ~AlmacenQueRechaza() {
        if (otra_) {
            otra_->ejecutar(QStringLiteral("ROLLBACK"));
            otra_.reset();
            espera_.reset();
        }
        lleno_.reset();
        if (rechazo_ == Rechazo::DiscoLleno) return;
        Modulo::CerrarBase();
        soloLectura_.reset();
        Modulo::AbrirBase(QStringLiteral("db"));
    }
    AlmacenQueRechaza(const AlmacenQueRechaza&) = delete;
    AlmacenQueRechaza& operator=(const AlmacenQueRechaza&) = delete;

private:
    static void reabrir() {
        Modulo::CerrarBase();
        Modulo::AbrirBase(QStringLiteral("db"));
    }
    Rechazo rechazo_;
    std::optional<EsperaBreve> espera_;
    std::unique_ptr<Conexion> otra_;
    std::optional<SoloLectura> soloLectura_;
    std::optional<DiscoLleno> lleno_;
};

// A refusal as the user reads it: what was not done, then on a line of its
// own the reason in Spanish, the engine's own words only in parentheses
// after it.
inline ::testing::AssertionResult diceElMotivo(const QString& texto, const char* queFallo, const char* motivo) {
    const QStringList lineas = texto.split(QLatin1Char('\r'));
    const QString conMotivo = QString::fromUtf8(motivo) + QStringLiteral(" (");
    if (lineas.size() == 2 && lineas[0] == QString::fromUtf8(queFallo) && lineas[1].startsWith(conMotivo) &&
        lineas[1].endsWith(QLatin1Char(')')) && lineas[1].size() > conMotivo.size() + 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << QString(texto).replace(QLatin1Char('\r'), QLatin1String(" | ")).toStdString();
}
