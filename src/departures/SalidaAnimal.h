#pragma once
// One animal leaving the farm, without a window: the check that refuses a
// departure (already departed, in a tronera assignment, mother of nursing
// young) and the save that writes it (the state, a death's coming tasks,
// a sale's or pelt's income in the cash book, the departure row, the place).

#include "data/Valores.h"
#include "departures/CabeceraAnimal.h"
#include "departures/Salidas.h"

#include <QDate>
#include <QString>
#include <optional>

namespace salidas {

// The refusals, in the order the check meets them.
enum class Rechazo { Ninguno, NoEncontrado, YaSalio, MachoConHembras, HembraConMacho, ConLactantes };

struct Control {
    // The animal of the code, as the dialogs' header shows it; nothing when
    // no animal has the code.
    std::optional<cabeceraAnimal::Animal> animal;
    Rechazo rechazo = Rechazo::NoEncontrado;
    bool permitida() const { return rechazo == Rechazo::Ninguno; }
};

// The check, in this order: the animal of the code (letter case aside);
// new departures only: not in a departure state; a "Macho" (exactly): no
// live assignment as the male; any other sex: none as the female, then no
// "Lactante" (exactly) young. An assignment refuses whatever its dates.
// Writes nothing.
Control ControlaSalida(const QString& codigo, Clase clase, bool nuevo);

// The message of a refusal (empty when allowed). An already departed animal
// gets its state on the middle line and the kind's own last line.
QString mensajeDeRechazo(const Control& control, Clase clase);

// The values of a departure row but its code and cash id; each kind reads
// its own: a pelt everything but `motivo`, a death `fecha`, `motivo` and
// `detalles`, a sale `fecha`, `pp`, `pd`, `cliente` and `detalles` (its
// remarks).
struct Datos {
    QDate fecha;
    QString tag;
    QString pp;
    QString pd;
    QString cc;
    QString ce;
    QString ccu;
    QString cliente;
    QString detalles;
    QString curtidopor;
    QDate fechacurtido;
    QString motivo;
};

// Whether the kind books an income in the cash book.
bool llevaIngreso(Clase clase);
// The peso price of an income: the typed number, read exactly; nothing
// when the text is empty or not a number.
std::optional<valores::Decimal> precioDeIngreso(const QString& pp);

// The description of the income row of a sale or pelt.
QString detallesDelIngreso(Clase clase, const QString& codigo, const Datos& d);

// The income row of a sale or pelt, as the cash step writes it.
struct Ingreso {
    QDate fecha;
    QString detalles;
    valores::Decimal monto;
};
Ingreso ingresoDe(Clase clase, const QString& codigo, const Datos& d);
// Adds the "ingreso" row; its id.
qint64 AgregaEnCaja(const Ingreso& ingreso);
// Rewrites the row of that id; its id, or nothing (nothing written) when
// the cash book no longer holds it.
std::optional<qint64> ActualizaEnCaja(qint64 idCaja, const Ingreso& ingreso);

// The save, for a code the check allowed, as one transaction (a failure at
// any step leaves everything as it was and reaches the caller as an
// ErrorBase): the animal's state; a new natural death deletes the animal's
// tasks due `hoy` or later; a sale or pelt adds its income (new) or rewrites
// the stored one (modify); the departure row is added (new) or the first
// row of the code rewritten (modify), every text column holding text, never
// null; the animal leaves its place. A sale or pelt needs a price that
// precioDeIngreso reads (std::invalid_argument otherwise, nothing written).
// Returns the departure's cash id (nothing for a death, or for a modified
// row that holds none).
std::optional<qint64> GrabaSalida(Clase clase, bool nuevo, const QString& codigo, const Datos& d,
                                  const QDate& hoy = QDate::currentDate());

}  // namespace salidas
