/*
 * Checks and saves one animal's departure. ControlaSalida reads the animal's header and tests the
 * refusals in a fixed order, and mensajeDeRechazo turns the result into the user's text.
 * GrabaSalida is meant for a code the check allowed. It builds the income before anything else, so
 * a bad price fails with nothing written. Inside one transaction it then sets the state, fills the
 * departure row through llenar, books or rewrites the cash entry and clears the animal's place,
 * and it announces the change only after the commit.
 */
#include "departures/SalidaAnimal.h"

#include "activities/Tareas.h"
#include "animals/Animales.h"
#include "animals/AvisosAnimales.h"
#include "batteries/Jaulas.h"
#include "common/Modulo.h"
#include "economy/Caja.h"

#include <stdexcept>

namespace salidas {

using Modulo::Bd;
using valores::Decimal;

namespace {

// The texts a box may leave null are stored as the empty text.
QVariant texto(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// A mother's young still nursing; the state is compared exactly, whatever
// the column's collation says.
bool tieneLactantes(const QString& madre) {
    // The query stops at the first matching young; COLLATE BINARY keeps a state that differs from
    // "Lactante" only in letter case from counting.
    return Bd().existe(QStringLiteral("SELECT 1 FROM animales WHERE codigomadre = ? "
                                      "AND estado = ? COLLATE BINARY LIMIT 1"),
                       {madre, animales::kLactante});
}

// The cash id column of the kinds that book an income.
int ordinalIdCaja(Clase clase) { return clase == Clase::Piel ? 10 : 6; }

// Every column of the kind's row but the code and the cash id, by position.
void llenar(Registro& r, Clase clase, const Datos& d) {
    r[1] = valores::iso(d.fecha);
    // Column 0 is the code and the cash id column is not touched here: the pelt case skips 10, and
    // a sale stops at 5, just before its cash id at 6.
    switch (clase) {
    case Clase::Piel:
        r[2] = texto(d.tag);
        r[3] = texto(d.pp);
        r[4] = texto(d.pd);
        r[5] = texto(d.cc);
        r[6] = texto(d.ce);
        r[7] = texto(d.ccu);
        r[8] = texto(d.cliente);
        r[9] = texto(d.detalles);
        r[11] = texto(d.curtidopor);
        r[12] = valores::iso(d.fechacurtido);
        break;
    case Clase::Muerte:
        r[2] = texto(d.motivo);
        r[3] = texto(d.detalles);
        break;
    case Clase::Venta:
        r[2] = texto(d.pp);
        r[3] = texto(d.pd);
        r[4] = texto(d.cliente);
        r[5] = texto(d.detalles);
        break;
    }
}

}  // namespace

Control ControlaSalida(const QString& codigo, Clase clase, bool nuevo) {
    Q_UNUSED(clase);
    Control c;
    c.animal = cabeceraAnimal::leer(codigo);
    // Control starts with NoEncontrado, so returning here without an animal reports that refusal.
    if (!c.animal) return c;
    // The stored code: the rules below find the animal's rows by it.
    const QString& suyo = c.animal->codigo;
    // The departure-state test runs only for new departures, so modifying a departure of an animal
    // already in a departure state passes it. A male is judged only by its male assignments and
    // never by nursing young.
    if (nuevo && animales::esEstadoDeSalida(c.animal->estado))
        c.rechazo = Rechazo::YaSalio;
    else if (c.animal->sexo == animales::kMacho)
        c.rechazo = jaulas::tieneAsignacionesComoMacho(suyo) ? Rechazo::MachoConHembras : Rechazo::Ninguno;
    else if (!jaulas::asignacionesDeLaHembra(suyo).empty())
        c.rechazo = Rechazo::HembraConMacho;
    else
        c.rechazo = tieneLactantes(suyo) ? Rechazo::ConLactantes : Rechazo::Ninguno;
    return c;
}

QString mensajeDeRechazo(const Control& control, Clase clase) {
    switch (control.rechazo) {
    case Rechazo::Ninguno: break;
    case Rechazo::NoEncontrado: return QStringLiteral("NO SE ENCONTRO ANIMAL!");
    // Example: an animal in "Vendido" offered a new pelt gets three lines split by carriage
    // returns: the fixed text, "Vendido", and "NO SE PUEDE AGREGAR AL ESTADO -Piel-". The check
    // sets YaSalio only when the animal was found, so reading the state here is backed.
    case Rechazo::YaSalio:
        return QStringLiteral("ESTE ANIMAL YA SE ENCUANTRA EN ESTADO\r") + control.animal->estado +
               QStringLiteral("\rNO SE PUEDE AGREGAR AL ESTADO -") + descripcion(clase).estado + QStringLiteral("-");
    case Rechazo::MachoConHembras:
        return QStringLiteral("ESTE MACHO POSEE HEMBRAS ASIGNADAS, POR FAVOR CIERRE LAS TRONERAS PARA CONTINUAR CON "
                              "ESTA OPERACION");
    case Rechazo::HembraConMacho:
        return QStringLiteral("ESTA HEMBRA POSEE UN MACHO ASIGNADO, POR FAVOR CIERRE LAS TRONERAS PARA CONTINUAR CON "
                              "ESTA OPERACION");
    case Rechazo::ConLactantes:
        return QStringLiteral("ESTA HEMBRA POSEE LACTANTES, POR FAVOR REUBIQUELOS PARA SEGUIR CON ESTA OPERACION");
    }
    // Reached only for Ninguno, which gives the empty text.
    return {};
}

bool llevaIngreso(Clase clase) { return clase != Clase::Muerte; }

std::optional<Decimal> precioDeIngreso(const QString& pp) { return Decimal::leer(pp); }

QString detallesDelIngreso(Clase clase, const QString& codigo, const Datos& d) {
    // Example: pelt code "A12", tag "T3", client "C1" gives "Venta de Piel -> A12 Tag -> T3
    // Vendido a ->C1". A sale leaves out the tag part.
    if (clase == Clase::Piel)
        return QStringLiteral("Venta de Piel -> ") + codigo + QStringLiteral(" Tag -> ") + d.tag +
               QStringLiteral(" Vendido a ->") + d.cliente;
    return QStringLiteral("Venta de Animal -> ") + codigo + QStringLiteral(" Vendido a ->") + d.cliente;
}

Ingreso ingresoDe(Clase clase, const QString& codigo, const Datos& d) {
    const auto monto = precioDeIngreso(d.pp);
    if (!monto) throw std::invalid_argument("the peso price is not a number");
    return {d.fecha, detallesDelIngreso(clase, codigo, d), *monto};
}

qint64 AgregaEnCaja(const Ingreso& i) { return caja::agregar(i.fecha, i.detalles, true, i.monto); }

std::optional<qint64> ActualizaEnCaja(qint64 idCaja, const Ingreso& i) {
    if (!caja::reescribirIngreso(idCaja, i.fecha, i.detalles, i.monto)) return std::nullopt;
    return idCaja;
}

std::optional<qint64> GrabaSalida(Clase clase, bool nuevo, const QString& codigo, const Datos& d, const QDate& hoy) {
    const Descripcion& k = descripcion(clase);
    // Refused before anything is written.
    const std::optional<Ingreso> ingreso =
        llevaIngreso(clase) ? std::optional<Ingreso>(ingresoDe(clase, codigo, d)) : std::nullopt;

    // The income is built before the transaction opens. A death has no income, so ingresoDe never
    // runs for it.
    Conexion& bd = Bd();
    Transaccion t(bd);
    // The state is written first; the departure row, the cash entry and the place follow inside
    // the same transaction.
    bd.ejecutar(QStringLiteral("UPDATE animales SET estado = ? WHERE codigo = ?"), {k.estado, codigo});
    // Only a new death drops tasks. Modifying a death, or saving any sale or pelt, keeps them.
    if (clase == Clase::Muerte && nuevo) actividades::eliminarTareasDesde(codigo, hoy);

    // New: an empty row of the kind's table. Modify: the first stored row of the code, the same
    // one leer and eliminar pick.
    std::optional<Registro> fila = nuevo ? std::optional<Registro>(bd.nuevo(k.tabla)) : leer(clase, codigo);
    if (!fila) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("No hay registro de ") + codigo);
    Registro& r = *fila;
    std::optional<qint64> idCaja;
    if (ingreso) {
        // o is 10 for a pelt and 6 for a sale, matching the columns llenar leaves out.
        const int o = ordinalIdCaja(clase);
        if (nuevo) {
            // A new sale or pelt always books a fresh cash row and stores its id in the departure
            // row.
            idCaja = AgregaEnCaja(*ingreso);
            r[o] = *idCaja;
        } else if (!r[o].isNull()) {
            // A row the cash book no longer holds stays named all the same.
            idCaja = r[o].toLongLong();
            ActualizaEnCaja(*idCaja, *ingreso);
        }
    }
    r[0] = codigo;
    llenar(r, clase, d);
    if (nuevo)
        bd.agregar(r);
    else
        bd.actualizar(r);

    // The battery is set to '-1' and the row and column to -1, so the animal no longer holds a
    // place.
    bd.ejecutar(QStringLiteral("UPDATE animales SET bateria = '-1', fila = -1, columna = -1 WHERE codigo = ?"),
                {codigo});
    t.confirmar();
    // Sent after the commit, so listeners read the saved state.
    avisos::avisarCambios({codigo});
    // Stays empty for a death, and for a modified row with a null cash id.
    return idCaja;
}

}  // namespace salidas
