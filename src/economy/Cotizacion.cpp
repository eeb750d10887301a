/*
 * Reads and stores the single "dolar" row of `cotizaciones`. leer keeps the fetched rows in the
 * shared Modulo::RsCompartido and reads only the first. guardar rewrites that row or adds it, and
 * sets Modulo::ValorDolar only after the write returns.
 */
#include "economy/Cotizacion.h"

#include "common/Modulo.h"

namespace cotizacion {

using Modulo::Bd;

namespace {

// Ordinals of `cotizaciones`.
enum Ordinal { oMoneda = 1, oValor = 2, oFecha = 3 };

const QString kTabla = QStringLiteral("cotizaciones");
const QString kDelDolar = QStringLiteral("moneda = 'dolar'");

}  // namespace

std::optional<Dolar> leer() {
    Modulo::RsCompartido = Bd().registros(kTabla, kDelDolar, {}, {}, 1);
    if (Modulo::RsCompartido.empty()) return std::nullopt;
    const Registro& r = Modulo::RsCompartido.front();
    Dolar d;
    const QVariant v = r[oValor];
    // A rate stored as a double goes through deReal, falling back to 0 when that yields none; any
    // other value is read as text.
    if (v.typeId() == QMetaType::Double)
        d.valor = valores::Decimal::deReal(v.toDouble()).value_or(valores::Decimal());
    else
        d.valor = valores::Decimal::inicial(v.toString());
    d.fecha = valores::fecha(r[oFecha]);
    return d;
}

void guardar(const Dolar& d) {
    auto existente = Bd().registro(kTabla, kDelDolar);
    Registro r = existente ? *existente : Bd().nuevo(kTabla);
    r[oMoneda] = QStringLiteral("dolar");
    r[oValor] = d.valor.aReal();
    r[oFecha] = valores::iso(d.fecha);
    if (existente)
        Bd().actualizar(r);
    else
        Bd().agregar(r);
    Modulo::ValorDolar = d.valor.aReal();
}

}  // namespace cotizacion
