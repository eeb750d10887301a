#pragma once
// The three departure tables, `pieles`, `muertes` and `ventas`, without a
// window: what differs between the three kinds, a register's search, reading
// a departure row, deleting a departure, and the rows a register prints.

#include "common/ListaIconos.h"
#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace salidas {

enum class Clase { Piel, Muerte, Venta };

// What differs between the three kinds of departure and their registers.
struct Descripcion {
    QString tabla;           // the departure table
    QString columnaFecha;    // searched and ordered by
    QString columnaPalabra;  // the keyword column
    QString estado;          // the state a departure gives its animal
    // The list: its headers (the first, over the icon, empty) and, from its
    // third column on, the departure column each shows.
    QStringList encabezados;
    QStringList columnasLista;
    QStringList columnasFecha;  // the departure columns shown as short dates
    // The print: its table in Rep.mdb, its report key and, for each list
    // column from "Codigo" on, the column of the print table it fills.
    QString tablaImpresion;
    QString claveReporte;
    std::vector<int> ordinalesImpresion;
};

const Descripcion& descripcion(Clase clase);

// The icon of a departure's row by its animal's sex: "Macho", "Hembra", or
// "Indefinido" for any other sex.
QString iconoDeSexo(const QString& sexo);

// The state an animal goes back to when its departure is deleted.
inline const QString kSinSalida = QStringLiteral("No Definido");

// The departures of the kind whose date lies between both days (both
// included; a from-day after the to-day finds nothing) and whose keyword
// column matches "*" + keyword + "*" in the users' pattern syntax (an empty
// keyword gives "*"; a null column never matches), joined with their animal
// (a code no animal has is not listed), earliest first. Each row: the sex
// icon ("Macho", "Hembra", "Indefinido" for any other sex), a single space
// beside it for a male, the cells as text (null as empty, dates short) and
// the departure's code as its key.
std::vector<FilaLista> buscar(Clase clase, const QDate& desde, const QDate& hasta, const QString& palabra);
// The search's one statement, bound to the from-day, the to-day (ISO) and
// the pattern.
QString consultaDeBusqueda(Clase clase);

// The departure row of a code: the first one stored, when there are several.
std::optional<Registro> leer(Clase clase, const QString& codigo);

// Deletes the departure of a code: the animal goes back to "No Definido",
// then the first departure row of that code is deleted. Both writes or
// neither: a failure rolls back and reaches the caller as an ErrorBase.
// Nothing else changes (place, tasks and the income row stay).
void eliminar(Clase clase, const QString& codigo);

// The rows of a print in the list's current order: each row the list's cells
// from "Codigo" on, as text, in the print table's columns that the kind pairs
// with them; the columns it does not pair stay unset (null).
std::vector<Parametros> filasDeImpresion(Clase clase, const ModeloLista& lista);

// The same for any list: list column i + 1 (from "Codigo" on) fills print
// column ordinales[i].
std::vector<Parametros> filasDeLista(const ModeloLista& lista, const std::vector<int>& ordinales);
// Empties a print table of Rep.mdb, fills it with the list's rows in their
// current order and shows the report of the key.
bool imprimirLista(const QString& clave, const QString& tabla, const ModeloLista& lista,
                   const std::vector<int>& ordinales, QWidget* padre);

// Stages the list in Rep.mdb (no earlier row stays, no heading is written)
// and shows the kind's report; the shared connection is on Db.mdb again when
// it returns. False, after telling the user, when the print failed.
bool imprimir(Clase clase, const ModeloLista& lista, QWidget* padre = nullptr);

}  // namespace salidas
