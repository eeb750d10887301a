#pragma once
// The application folder and the settings of this installation: where the
// database files and layouts lie, and the database password.

#include <QString>
#include <QStringList>
#include <optional>

namespace instalacion {

inline constexpr const char* kArchivoAjustes = "morvane.ini";

QString carpetaAplicacion();
// Tests and the installer point the program at another folder.
void fijarCarpetaAplicacion(const QString& carpeta);

// The file of the application folder with this name, whatever the letter
// case of the name or of the file on disk; when none exists, the name as given.
QString rutaEnAplicacion(const QString& nombreArchivo);

// The database password of this installation; nullopt when the settings file
// is missing or holds none.
std::optional<QString> claveBase();

struct Resultado {
    QStringList creados;
    QStringList conservados;  // already there, left untouched
};

// Makes (or completes) an application folder: Db.mdb keyed with the given
// password, Rep.mdb with none, the settings file and the report layouts.
// An existing Db.mdb, Rep.mdb or settings file is never overwritten.
// When clave is nullopt the installation's default password is used.
Resultado instalar(const QString& carpeta, const std::optional<QString>& clave,
                   const QString& carpetaLayouts = {});

// The statements that make a new file, as kept with the program.
QString esquemaDb();
QString esquemaRep();

}  // namespace instalacion
