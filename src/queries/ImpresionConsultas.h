#pragma once
// What the queries screen's print button stages in Rep.mdb: by the mode,
// the list it copies, the report table, the heading and the report key.
// Rows are copied as shown, in the order shown. No widgets here.

#include "common/ListaIconos.h"
#include "data/Conexion.h"

#include <QString>
#include <optional>
#include <vector>

namespace impresionConsultas {

// What the screen holds when the print is asked for.
struct Pantalla {
    QString modo;               // the text of the mode list
    const ModeloLista* lista;   // the animal list
    const ModeloLista* libro;   // the births book
    QString codigo;             // the siblings' box
    QString codigoH;            // the offspring's box
    QString anio;               // the births book's year
};

struct Impresion {
    QString tabla;
    QString clave;
    std::optional<QString> encabezado;  // none: the heading stays as it was
    std::vector<Parametros> filas;
};

Impresion preparar(const Pantalla& p);

// Empties the table, writes the rows and, when there is one, the heading.
void escribir(Conexion& rep, const Impresion& impresion);

}  // namespace impresionConsultas
