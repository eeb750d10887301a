#include "common/Modulo.h"

#include "data/Instalacion.h"

namespace Modulo {

QString RutaDeBase(const QString& nombre) {
    const QString n = nombre.toUpper();
    if (n == QLatin1String("DB")) return instalacion::rutaEnAplicacion(QStringLiteral("Db.mdb"));
    if (n == QLatin1String("REP")) return instalacion::rutaEnAplicacion(QStringLiteral("Rep.mdb"));
    return instalacion::rutaEnAplicacion(nombre + QStringLiteral(".mdb"));
}

namespace {
// A way back to Db.mdb failed: the program cannot work without it, so the
// next use of the connection opens it again.
bool volverPendiente = false;
}  // namespace

void AbrirBase(const QString& nombre, Acceso acceso) {
    std::optional<QString> clave;
    const bool esDb = nombre.toUpper() == QLatin1String("DB");
    if (esDb) {
        clave = instalacion::claveBase();
        if (!clave)
            throw ErrorBase(ErrorBase::Tipo::NoEsBase, 0,
                            QStringLiteral("la instalación no tiene la clave de la base de datos"));
    }
    auto nueva = Conexion::abrir(RutaDeBase(nombre), clave, acceso);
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
    if (esDb) volverPendiente = false;
}

void CerrarBase() {
    RsCompartido.clear();
    BaseDatos.reset();
    // Whoever closes it now decides what opens next.
    volverPendiente = false;
}

void VolverADb() {
    CerrarBase();
    try {
        AbrirBase(QStringLiteral("Db"), Acceso::EscrituraExigida);
    } catch (...) {
        volverPendiente = true;
        throw;
    }
}

Conexion& Bd() {
    if (!BaseDatos && volverPendiente) AbrirBase(QStringLiteral("Db"), Acceso::EscrituraExigida);
    if (!BaseDatos) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no hay base de datos abierta"));
    return *BaseDatos;
}

EnBaseRep::EnBaseRep() {
    CerrarBase();
    try {
        AbrirBase(QStringLiteral("Rep"));
    } catch (...) {
        VolverADb();
        throw;
    }
}

void EnBaseRep::volver() {
    if (vuelto_) return;
    vuelto_ = true;
    VolverADb();
}

EnBaseRep::~EnBaseRep() {
    try {
        volver();
    } catch (...) {
        // A caller that did not call volver() is told by the next use of the
        // connection, which opens Db.mdb again.
    }
}

}  // namespace Modulo
