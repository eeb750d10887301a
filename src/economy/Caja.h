#pragma once
// The cash book (`caja`): every income and expense of the farm in pesos, one
// row each. Rows come from the cash entry and from the income that sales and
// pelts book; the cash book lists, totals and deletes them. No widgets here:
// the screen and the tests read the search, its rows, totals and balance
// through these calls.

#include "data/Conexion.h"
#include "data/Valores.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace caja {

// The kinds the list filters by, in the order offered.
QStringList tipos();  // "Indistinto", "Ingresos", "Egresos"

struct Filtro {
    QDate desde;
    QDate hasta;
    QString tipo = QStringLiteral("Indistinto");
    QString palabra;
};

// One stored movement. An amount the row does not hold reads as absent.
struct Movimiento {
    qint64 id = 0;
    QDate fecha;
    QString detalles;
    std::optional<valores::Decimal> ingresos;
    std::optional<valores::Decimal> egresos;
    QString movimiento;
    // The list and the totals count a movement as an income exactly when its
    // income amount is there and not 0, whatever `movimiento` says.
    bool esIngreso() const { return ingresos && !ingresos->esCero(); }
};

// A row of the list as shown: the six column texts (the icon column's empty
// text first), its key (none on the closing rows) and how it is drawn.
enum class Estilo { Movimiento, Blanco, TotalIngresos, TotalEgresos, Saldo };
struct Fila {
    QStringList textos;
    std::optional<qint64> clave;
    Estilo estilo = Estilo::Movimiento;
};

struct Resultado {
    std::vector<Movimiento> movimientos;
    valores::Decimal totalIngresos;
    valores::Decimal totalEgresos;
    valores::Decimal saldo;  // rounded to cents
    std::vector<Fila> filas;  // the movements, then the blank row and the three totals rows
};

// The movements dated from desde to hasta (both days included; none when
// desde is later), of the kind chosen (by `movimiento`) and whose
// description matches "*" + palabra + "*" in the farm's pattern syntax, by
// date; with their totals and balance.
Resultado buscar(const Filtro& f);

// The list's column headings and widths in twips.
QStringList encabezados();

// "Acreedor", "Saldado" or "Deudor" for a balance.
QString estadoDelSaldo(const valores::Decimal& saldo);

// Adds a movement: an income writes `ingresos` and "ingreso", anything else
// `egresos` and "egreso"; returns the id the engine gave it.
qint64 agregar(const QDate& fecha, const QString& detalles, bool ingreso, const valores::Decimal& monto);
// Rewrites an income in place: its date, description and amount, and
// "ingreso" (its expense untouched). False, writing nothing, when no row
// holds that id.
bool reescribirIngreso(qint64 id, const QDate& fecha, const QString& detalles, const valores::Decimal& monto);
void eliminar(qint64 id);

// Printing the list: its key, and the rows shown (closing rows too) into
// `paramProveedores` slots 1 to 5 ("Fecha" to the sixth column; slot 0 unwritten).
inline const QString kClaveReporte = QStringLiteral("cajamain");
void prepararImpresion(Conexion& rep, const std::vector<QStringList>& filas);

}  // namespace caja
