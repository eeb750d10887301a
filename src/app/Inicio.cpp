/*
 * Spells a date in Spanish words for the status line, and loads two start values from the database
 * into Modulo's shared fields: the farm's start date and the dollar quote. Errors from the
 * database calls are not caught here; MDIMain::Form_Load catches them as ErrorBase.
 */
#include "app/Inicio.h"

#include "common/Modulo.h"
#include "data/Valores.h"

namespace inicio {

QString FechaEnPalabras(const QDate& fecha) {
    // Qt counts Monday as day 1.
    static const char* const kDias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    static const char* const kMeses[] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                          "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // An invalid date gives an empty string, so the tables are never indexed with day or month 0
    // minus one.
    if (!fecha.isValid()) return {};
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromLatin1(kDias[fecha.dayOfWeek() - 1]))
        .arg(fecha.day())
        .arg(QString::fromLatin1(kMeses[fecha.month() - 1]))
        .arg(fecha.year(), 4, 10, QLatin1Char('0'));
}

QDate FinicioGuardada() {
    return valores::fecha(Modulo::Bd().valor(QStringLiteral("SELECT finicio FROM usuario ORDER BY id LIMIT 1")));
}

void LeerFechaInicio() {
    const QDate f = FinicioGuardada();
    // Only a valid stored date replaces Modulo::FechaInicio; an empty table or an unreadable value
    // keeps the previous one.
    if (f.isValid()) Modulo::FechaInicio = f;
}

void LeerValorDolar() {
    Modulo::RsCompartido = Modulo::Bd().registros(QStringLiteral("cotizaciones"), QStringLiteral("moneda = ?"),
                                                  {QStringLiteral("dolar")}, {}, 1);
    if (Modulo::RsCompartido.empty()) return;
    // The rows stay in the shared RsCompartido. Column 2 of the first row is read as the amount,
    // and an amount that does not parse leaves ValorDolar unchanged.
    if (const auto valor = valores::leerImporte(Modulo::RsCompartido.front().texto(2))) Modulo::ValorDolar = *valor;
}

}  // namespace inicio
