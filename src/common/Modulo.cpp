#include "common/Modulo.h"

#include "data/Instalacion.h"

namespace Modulo {

QString RutaDeBase(const QString& nombre) {
    const QString n = nombre.toUpper();
    if (n == QLatin1String("DB")) return instalacion::rutaEnAplicacion(QStringLiteral("Db.mdb"));
    if (n == QLatin1String("REP")) return instalacion::rutaEnAplicacion(QStringLiteral("Rep.mdb"));
    return instalacion::rutaEnAplicacion(nombre + QStringLiteral(".mdb"));
}

void AbrirBase(const QString& nombre) {
    std::optional<QString> clave;
    if (nombre.toUpper() == QLatin1String("DB")) {
        clave = instalacion::claveBase();
        if (!clave)
            throw ErrorBase(ErrorBase::Tipo::NoEsBase, 0,
                            QStringLiteral("la instalación no tiene la clave de la base de datos"));
    }
    auto nueva = Conexion::abrir(RutaDeBase(nombre), clave);
    nueva->reindexarSiCambioElOrden();
    // A farm file made before an index was added gets it now; without it
    // the program still works, only slower.
    if (clave) {
        try {
            instalacion::completarIndices(*nueva);
        } catch (const ErrorBase&) {
        }
    }
    RsCompartido.clear();
    BaseDatos = std::move(nueva);
}

void CerrarBase() {
    RsCompartido.clear();
    BaseDatos.reset();
}

Conexion& Bd() {
    if (!BaseDatos) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no hay base de datos abierta"));
    return *BaseDatos;
}

EnBaseRep::EnBaseRep() {
    CerrarBase();
    try {
        AbrirBase(QStringLiteral("Rep"));
    } catch (...) {
        AbrirBase(QStringLiteral("Db"));
        throw;
    }
}

void EnBaseRep::volver() {
    if (vuelto_) return;
    vuelto_ = true;
    CerrarBase();
    AbrirBase(QStringLiteral("Db"));
}

EnBaseRep::~EnBaseRep() {
    try {
        volver();
    } catch (...) {
        // A caller that did not call volver() finds BaseDatos empty and
        // tells the user.
    }
}

}  // namespace Modulo
