#pragma once
// Pictures of the economy screens, drawn at run time: the one small icon of
// every row of the stock list and of the suppliers and clients list, and the
// toolbar pictures (a figure with a sign).

#include <QIcon>
#include <QString>

namespace iconosEconomia {

// Row icon keys (registered with iconos::registrar).
inline const QString kInsumo = QStringLiteral("Economia.Insumo");
inline const QString kPersona = QStringLiteral("Economia.Persona");
inline const QString kMovimiento = QStringLiteral("Economia.Movimiento");

// Registers the row icons; harmless when called again.
void registrar();

enum class Herramienta { Nuevo, Eliminar, Modificar, Imprimir, Proveedores, Clientes, Caja };

// A 48 x 48 toolbar picture of the stock screen: a sack of supplies with the
// button's sign, or the supplier, client and cash-box figures.
QIcon deStock(Herramienta h);
// A 48 x 48 toolbar picture of the suppliers and clients list: one set for
// suppliers, another (other colours) for clients.
QIcon dePersonas(Herramienta h, bool clientes);
// A 48 x 48 toolbar picture of the cash book: the cash box with the button's sign.
QIcon deCaja(Herramienta h);

}  // namespace iconosEconomia
