/*
 * Reads and writes the cash book table `caja` through Modulo::Bd(), addressing each column by its
 * position, so the Ordinal values must follow the table's column order. buscar runs one
 * parameterised query ordered by date and id, turns each row into a Movimiento, adds its amount to
 * the income or the expense total by esIngreso, and builds the display rows, then appends a blank
 * row and the income, expense and balance rows. agregar, reescribirIngreso and eliminar each make
 * one write and leave any refresh of the list to the caller.
 */
#include "economy/Caja.h"

#include "common/Modulo.h"
#include "common/ValoresRepetidos.h"
#include "reports/Impresion.h"

namespace caja {

using Modulo::Bd;
using valores::Decimal;

namespace {

// Ordinals of `caja`: the rows are written by position.
enum Ordinal { oId = 0, oFecha = 1, oDetalles = 2, oIngresos = 3, oEgresos = 4, oMovimiento = 5 };

const QString kGuion = QStringLiteral("-");

// A stored amount: a real, or the text an older file may hold; an empty
// column is no amount.
std::optional<Decimal> importeDe(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    // A double goes through deReal and an integer through deEntero; any other type is read as
    // trimmed text, so a column holding only spaces also reads as no amount.
    if (v.typeId() == QMetaType::Double) return Decimal::deReal(v.toDouble());
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return Decimal::deEntero(v.toLongLong());
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return Decimal::inicial(t);
}

// "Ingresos" and "Egresos" match the exact words stored in `movimiento`; "Indistinto" or any other
// text becomes "*", which lets every kind through.
QString patronDelTipo(const QString& tipo) {
    if (tipo == QLatin1String("Ingresos")) return QStringLiteral("ingreso");
    if (tipo == QLatin1String("Egresos")) return QStringLiteral("egreso");
    return QStringLiteral("*");
}

// fecha: the movement's date as the list shows it.
Fila filaDe(const Movimiento& m, const QString& fecha) {
    // An amount the row lacks shows and counts as 0.
    const QString ingreso = m.esIngreso() ? m.ingresos->general() : kGuion;
    // An income row shows "-" under Egresos even when the row also holds an expense amount; an
    // expense row with no stored amount shows 0.
    const QString egreso = m.esIngreso() ? kGuion : m.egresos.value_or(Decimal()).general();
    return {{QString(), fecha, m.detalles, ingreso, egreso, QString()}, m.id, Estilo::Movimiento};
}

// The balance lands in the column of its sign: a positive balance under Ingresos, a negative one
// under Egresos, and 0 as "-" in both, with its state word in the sixth column.
Fila filaSaldo(const Decimal& saldo) {
    const QString estado = estadoDelSaldo(saldo);
    switch (saldo.signo()) {
    case 1: return {{QString(), QString(), QStringLiteral("Saldo"), saldo.general(), QString(), estado}, {}, Estilo::Saldo};
    case 0: return {{QString(), QString(), QStringLiteral("Saldo"), kGuion, kGuion, estado}, {}, Estilo::Saldo};
    default: return {{QString(), QString(), QStringLiteral("Saldo"), QString(), saldo.general(), estado}, {}, Estilo::Saldo};
    }
}

}  // namespace

QStringList tipos() { return {QStringLiteral("Indistinto"), QStringLiteral("Ingresos"), QStringLiteral("Egresos")}; }

QStringList encabezados() {
    return {QString(), QStringLiteral("Fecha"), QStringLiteral("Detalles"), QStringLiteral("Ingresos"),
            QStringLiteral("Egresos"), QString()};
}

QString estadoDelSaldo(const Decimal& saldo) {
    switch (saldo.signo()) {
    case 1: return QStringLiteral("Acreedor");
    case 0: return QStringLiteral("Saldado");
    default: return QStringLiteral("Deudor");
    }
}

Resultado buscar(const Filtro& f) {
    Resultado r;
    Consulta c(Bd(),
               QStringLiteral("SELECT id, fecha, detalles, ingresos, egresos, movimiento FROM caja "
                              "WHERE fecha BETWEEN ? AND ? AND movimiento LIKE ? AND detalles LIKE ? "
                              "ORDER BY fecha, id"),
               {valores::iso(f.desde), valores::iso(f.hasta), patronDelTipo(f.tipo),
                QStringLiteral("*") + f.palabra + QStringLiteral("*")});
    // Descriptions, kinds and days repeat from row to row (the rows come by
    // date): each is made once and shared.
    ValoresRepetidos repetidos;
    FechasCortas fechas;
    while (c.siguiente()) {
        Movimiento m;
        m.id = c.entero(oId);
        m.fecha = repetidos.fecha(c, oFecha);
        m.detalles = repetidos.texto(c, oDetalles);
        m.ingresos = importeDe(c.valor(oIngresos));
        m.egresos = importeDe(c.valor(oEgresos));
        m.movimiento = repetidos.texto(c, oMovimiento);
        // Totals follow esIngreso, not `movimiento`: a row holding income 0 and expense 50 adds 50
        // to the expenses.
        if (m.esIngreso())
            r.totalIngresos += *m.ingresos;
        else
            r.totalEgresos += m.egresos.value_or(Decimal());
        r.filas.push_back(filaDe(m, fechas.de(m.fecha)));
        r.movimientos.push_back(std::move(m));
    }
    // Only the balance is rounded to cents; the totals keep full precision. For example, incomes
    // 100.50 and expenses 40.25 give 60.25, a positive balance shown as "Acreedor".
    r.saldo = (r.totalIngresos - r.totalEgresos).redondeado(2);
    // The blank row and the three totals rows have an empty date and no key; the cash book screen
    // refuses to delete a row whose date column is empty.
    r.filas.push_back({QStringList(6, QString()), {}, Estilo::Blanco});
    r.filas.push_back({{QString(), QString(), QStringLiteral("Ingresos"), r.totalIngresos.general(), kGuion, QString()},
                       {},
                       Estilo::TotalIngresos});
    r.filas.push_back({{QString(), QString(), QStringLiteral("Egresos"), kGuion, r.totalEgresos.general(), QString()},
                       {},
                       Estilo::TotalEgresos});
    r.filas.push_back(filaSaldo(r.saldo));
    return r;
}

// Only the amount column of the chosen kind is written, as a double; the id is read back from the
// record after Bd().agregar has stored it.
qint64 agregar(const QDate& fecha, const QString& detalles, bool ingreso, const Decimal& monto) {
    Registro r = Bd().nuevo(QStringLiteral("caja"));
    r[oFecha] = valores::iso(fecha);
    r[oDetalles] = detalles;
    r[ingreso ? oIngresos : oEgresos] = monto.aReal();
    r[oMovimiento] = ingreso ? QStringLiteral("ingreso") : QStringLiteral("egreso");
    Bd().agregar(r);
    return r[oId].toLongLong();
}

// The row is fetched by id first; its expense column is not touched, so a row that held an expense
// keeps it beside the new income.
bool reescribirIngreso(qint64 id, const QDate& fecha, const QString& detalles, const Decimal& monto) {
    auto r = Bd().registro(QStringLiteral("caja"), QStringLiteral("id = ?"), {id});
    if (!r) return false;
    (*r)[oFecha] = valores::iso(fecha);
    (*r)[oDetalles] = detalles;
    (*r)[oIngresos] = monto.aReal();
    (*r)[oMovimiento] = QStringLiteral("ingreso");
    Bd().actualizar(*r);
    return true;
}

void eliminar(qint64 id) { Bd().ejecutar(QStringLiteral("DELETE FROM caja WHERE id = ?"), {id}); }

// Each row becomes one parameter set: slot 0 an empty value, and slots 1 to 5 the row's texts 0 to
// 4. A row with fewer than five texts fills the remaining slots with empty strings.
void prepararImpresion(Conexion& rep, const std::vector<QStringList>& filas) {
    reportes::vaciarTabla(rep, QStringLiteral("paramProveedores"));
    std::vector<Parametros> valores;
    valores.reserve(filas.size());
    for (const QStringList& f : filas) {
        Parametros p{QVariant()};  // campo0 is not written
        for (int i = 0; i < 5; ++i) p.push_back(f.value(i));
        valores.push_back(std::move(p));
    }
    reportes::agregarFilas(rep, QStringLiteral("paramProveedores"), valores);
}

}  // namespace caja
