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
// Whether a schema is a new Db.mdb's, or an older file's that lacks only
// indexes added since it was made (completarIndices adds them when it is
// opened for use).
bool esEsquemaDelSistema(const Esquema& esquema);
// Creates the indexes added since an older Db.mdb was made, once. A
// read-only file is left as it is.
void completarIndices(Conexion& con);

}  // namespace instalacion
