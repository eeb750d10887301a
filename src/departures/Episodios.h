#pragma once
// The disease episodes of the animals (`enfermedad`), without a window: the
// clinical history's list, one episode with its type's period and
// description, storing and deleting an episode, and the discharge date an
// episode proposes.

#include "common/ListaIconos.h"
#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace episodios {

// The list's columns: the icon, then these.
enum Columna { ColIcono = 0, ColCodigo, ColEnfermedad, ColInicio, ColAlta, ColTratamiento };
QStringList encabezados();

// The episodes of existing animals (an episode whose code names no animal
// is left out), in the order the database gives them: the sex icon with its
// hidden sort text (a space for a male, none for a female, two spaces for
// any other sex), the code, the type, the start, the discharge ("-" unless
// finished) and the treatment; the key is the episode's id.
std::vector<FilaLista> cargar();

struct Episodio {
    qint64 id = 0;
    QString codigo;
    QString tipo;
    QDate inicio;
    QDate fin;  // the stored discharge date, invalid when none
    QString tratamiento;
    bool termino = false;
    // Of its type, when the catalogue still holds its name (the first of
    // that name by id): the period and the description.
    std::optional<QString> dias;
    QString descripcion;
};

// An episode of an existing animal, with its type's period and description.
std::optional<Episodio> leer(qint64 id);

// What the dialog stores. A finished episode writes its discharge date; an
// unfinished one keeps the date it had.
struct Datos {
    QString codigo;
    QString tipo;
    QDate inicio;
    bool termino = false;
    QDate fin;
    QString tratamiento;
};
// Adds an episode (no id) or rewrites the one of that id; returns its id.
qint64 guardar(std::optional<qint64> id, const Datos& datos);

void eliminar(qint64 id);

// The discharge date a period proposes: the start plus the period in
// calendar days; the start itself when the period is not a number of days.
QDate altaPropuesta(const QDate& inicio, const QString& dias);

// The row the episode dialog appends for what it stored (no hidden text).
FilaLista fila(const QString& sexo, qint64 id, const Datos& datos);

// The print's rows: ParamEnfermedad's five columns from the list's cells.
std::vector<Parametros> filasDeImpresion(const ModeloLista& lista);

// Stages the list in ParamEnfermedad in its current order and shows the
// report "Clinica"; false, after telling the user, when it failed.
bool imprimir(const ModeloLista& lista, QWidget* padre = nullptr);

}  // namespace episodios
