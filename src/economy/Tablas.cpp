/*
 * Provides the shared storage steps for the economy's tables. guardarFila inserts or rewrites one
 * row of the main database, and volcarFilas replaces a report table's contents with the given
 * rows.
 */
#include "economy/Tablas.h"

#include "common/Modulo.h"
#include "reports/Impresion.h"

namespace tablas {

qint64 guardarFila(const QString& tabla, const QString& columnaClave, qint64 clave,
                   const std::function<void(Registro&)>& escribir) {
    Conexion& bd = Modulo::Bd();
    if (clave == 0) {
        Registro r = bd.nuevo(tabla);
        escribir(r);
        bd.agregar(r);
        // After agregar, ordinal 0 of the added row holds the counter key the engine assigned,
        // which becomes the new row's id.
        return r[0].toLongLong();
    }
    auto r = bd.registro(tabla, columnaClave + QStringLiteral(" = ?"), {clave});
    // A vanished row throws instead of being re-inserted, so a record deleted elsewhere is not
    // quietly recreated.
    if (!r) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("la fila %1 de %2 ya no existe").arg(clave).arg(tabla));
    escribir(*r);
    bd.actualizar(*r);
    return clave;
}

void volcarFilas(Conexion& rep, const QString& tabla, const std::vector<QStringList>& filas) {
    // The table is emptied first, so a print-out never carries rows staged for an earlier one.
    reportes::vaciarTabla(rep, tabla);
    std::vector<Parametros> valores;
    valores.reserve(filas.size());
    // Each row's texts become one parameter list in the same order, filling the table's columns
    // from the first.
    for (const QStringList& f : filas) valores.emplace_back(f.begin(), f.end());
    reportes::agregarFilas(rep, tabla, valores);
}

}  // namespace tablas
