#pragma once
// The rules of the animal list, without a window: which animals it shows and
// how each row reads, the search by code, and deleting an animal with every
// row that goes with it.

#include "common/ListaIconos.h"
#include "data/Conexion.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace listaAnimales {

// Column headers of the list; column 0 holds the icon and the row text.
QStringList encabezados();
// Column widths in twips.
std::vector<int> anchosTw();

enum Columna { ColIcono = 0, ColCodigo, ColSexo, ColMadre, ColPadre, ColNacimiento, ColBateria, ColFila,
               ColColumna, ColEstado };

// Two sets of row texts exist: the one of the load (and of the rows the
// animal record appends) and the one of the searches. They only differ in
// the text beside the icon, which is what column 0 sorts by.
enum class Juego { Carga, Busqueda };

// What the screen shows when it opens: the animals still on the farm, newest
// birth date first, and the entries of the search box's drop-down list: the
// codes of those rows in the same order, then every code of the register in
// code order (a code on the farm so occurs twice).
struct Carga {
    std::vector<FilaLista> filas;
    QStringList codigos;
};
Carga cargar();
// The statements of the load: the rows of the list, then every code.
QStringList sentenciasDeCarga();

// The animals of every state whose code contains the text (the users'
// pattern syntax applies to what they typed), newest birth date first.
std::vector<FilaLista> buscar(const QString& texto);
// The statement of that search and its parameters, as buscar runs them.
QString sentenciaDeBusqueda();
Parametros parametrosDeBusqueda(const QString& texto);

// The row of one animal as the load builds it; empty when no animal has the code.
std::optional<FilaLista> fila(const QString& codigo);

// Deletes the animal with its pelts, deaths, sales, disease episodes and fur
// sheets and every live assignment in which it is the male or the female;
// its nursing young leave the battery with it. Either every row goes or none
// does: a failure rolls everything back and the ErrorBase reaches the
// caller. Tasks, history, cash rows and the offspring's parent codes stay.
void eliminar(const QString& codigo);

}  // namespace listaAnimales
