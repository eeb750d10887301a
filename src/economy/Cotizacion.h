#pragma once
// The dollar rate (`cotizaciones`): one "dolar" row with the pesos per
// dollar and the day it was set, mirrored during a run in Modulo::ValorDolar.

#include "data/Valores.h"

#include <QDate>
#include <optional>

namespace cotizacion {

struct Dolar {
    valores::Decimal valor;  // pesos per dollar
    QDate fecha;
};

// The "dolar" row, when one was ever stored.
std::optional<Dolar> leer();

// Stores the rate: the first save makes the "dolar" row, every later one
// rewrites it. ValorDolar follows once the row is stored; a refusal of the
// engine reaches the caller as ErrorBase and leaves it as it was.
void guardar(const Dolar& d);

}  // namespace cotizacion
