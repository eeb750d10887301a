#pragma once
// The print pattern every print-out follows: stage the rows in Rep.mdb, name
// the layout by its key, show a new report host, and be back on Db.mdb
// afterwards whatever happened in between.

#include "data/Conexion.h"

#include <QString>
#include <functional>

class QWidget;

namespace reportes {

enum class ConexionReporte {
    // The shared connection moves to Rep.mdb for the print-out and back to
    // Db.mdb when it ends.
    Compartida,
    // A second connection of the print-out's own opens Rep.mdb; the shared
    // one stays on Db.mdb throughout (the battery sheets).
    Propia,
};

// Runs the print-out: `preparar` empties and refills the staging tables on
// the connection it is given, all in one transaction (a failure leaves the
// tables as they were); then ClaveReporte takes `clave` and a new report host
// is shown modally. Returns false, after telling the user why, when staging
// or the layout failed.
bool imprimir(const QString& clave, const std::function<void(Conexion& rep)>& preparar, QWidget* padre = nullptr,
              ConexionReporte conexion = ConexionReporte::Compartida);

// Staging helpers for `preparar`.
// Deletes every row of a staging table.
void vaciarTabla(Conexion& rep, const QString& tabla);
// Adds one row whose columns, by position from the first, take these values.
// An unset value (QVariant()) leaves the column to the table's default.
void agregarFila(Conexion& rep, const QString& tabla, const Parametros& valores);
void agregarFilas(Conexion& rep, const QString& tabla, const std::vector<Parametros>& filas);
// Overwrites the heading of the print-outs (the one row of ParamDato).
void fijarEncabezado(Conexion& rep, const QString& dato);

}  // namespace reportes
