#pragma once
// The application folder and the settings of this installation: where the
// database files and layouts lie, and the database password.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Conexion;

namespace instalacion {

inline constexpr const char* kArchivoAjustes = "morvane.ini";

QString carpetaAplicacion();
// Tests and the installer point the program at another folder.
void fijarCarpetaAplicacion(const QString& carpeta);

// The file of the application folder with this name, whatever the letter
// case of the name or of the file on disk; when none exists, the name as given.
QString rutaEnAplicacion(const QString& nombreArchivo);

// The database password of this installation; nullopt when the settings file
// is missing, cannot be read or holds none.
std::optional<QString> claveBase();

enum class EstadoAjustes { Correctos, Faltantes, Ilegibles, SinClave };
// Why claveBase() has no password, or Correctos when it has one.
EstadoAjustes estadoAjustes();

struct Resultado {
    QStringList creados;
    QStringList conservados;  // already there, left untouched
};

// Makes (or completes) an application folder: Db.mdb keyed with the
// password, Rep.mdb with none, the settings file (which records the
// password) and the report layouts. An existing Db.mdb, Rep.mdb or settings
// file, whatever the letter case of its name, is never overwritten; with an
// existing settings file its password is the one used.
Resultado instalar(const QString& carpeta, const QString& clave, const QString& carpetaLayouts = {});

// The statements that make a new file, as kept with the program.
QString esquemaDb();
QString esquemaRep();

// One object of a database's schema: a table, an index, a trigger or a view,
// with the statement that made it (blanks folded).
struct ObjetoDelEsquema {
    QString tipo;
    QString nombre;
    QString tabla;
    QString sql;
    bool operator==(const ObjetoDelEsquema&) const = default;
};
using Esquema = std::vector<ObjetoDelEsquema>;
// The schema of an open database, in a fixed order.
Esquema esquemaDe(Conexion& con);
// The schema of a new Db.mdb as the installer makes it.
const Esquema& esquemaDeUnaBaseNueva();
// Whether a schema is a new Db.mdb's: the same tables with their columns,
// no trigger, view or other table (the engine's statistics tables, made by
// ANALYZE, aside). Any of the program's indexes may be missing, as in a file
// made before it was added: completarIndices makes it when the file is
// opened for use.
bool esEsquemaDelSistema(const Esquema& esquema);
// What makes the schema of an open file another than a new Db.mdb's, as
// the user reads it: one line for each difference (a table missing or more,
// a column missing or more, a table otherwise made, an index, trigger or
// view more, an index otherwise made), in capitals but for the names, which
// are as the file spells them. Empty when esEsquemaDelSistema takes it.
QStringList diferenciasConUnaBaseNueva(Conexion& con);
// Creates every index of the program's that the file lacks. A read-only
// file is left as it is.
void completarIndices(Conexion& con);

// Rep.mdb holds only what the program derives from Db.mdb: the heading's
// copy and the print-outs' working rows. Whether the file at ruta is one the
// print-outs can use: it is there, opens, has exactly the schema of a new
// one (its tables and columns; no trigger, view or other table, which would
// run or be read at a print-out), and the engine's quick check finds it
// whole. An error that says nothing of the file itself (a lock, a disk that
// fails, no permission to read) reaches the caller as an ErrorBase; any
// other (damage, a format the engine does not read) makes it unusable.
bool esRepUtilizable(const QString& ruta);
// Makes Rep.mdb anew at ruta, as the installer does. A file found there is
// first put aside in the same folder under a name that says it was found
// damaged ("Rep-dañado-<date>-<time>.mdb", never over another file),
// with its journal (a journal found without its file goes there too); that
// name is returned (empty when neither was there).
// An ErrorBase when it cannot be done: then ruta is as it was.
QString rehacerRep(const QString& ruta);

}  // namespace instalacion
