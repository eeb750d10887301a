#pragma once
// Backup and restore of the farm database. The live Db.mdb is never deleted
// nor written in place: its replacement is built beside it under another
// name, flushed to disk and renamed over it, so at every moment the
// application folder holds a complete farm database.

#include <QString>
#include <functional>

namespace respaldo {

// The name of the compacted copy made during a backup, in the application
// folder.
inline constexpr const char* kCompactado = "db2.mdb";

// Told how far a long operation went, 0 to 100, or -1 for "still at it";
// the window that shows it is kept painted.
using Avance = std::function<void(int porcentaje)>;

// Whether a file is a farm database of this system that can take the live
// one's place: it opens with the installation's password, holds the marker
// table `confirma`, passes SQLite's integrity check, and has exactly the
// schema the installer makes: the same tables with their columns in order,
// indexes and constraints, and nothing more (no trigger, no view, no other
// table). Rows are read by position and the rules lean on the unique keys,
// and a trigger would act on the farm's rows at the next save.
bool esBaseDelSistema(const QString& ruta, const Avance& avance = {});

struct ResultadoBackUp {
    bool hecho = false;
    // A db2.mdb left by an interrupted run was kept because the live
    // database did not open: it may be the only copy.
    bool compactadoConservado = false;
    // The folder chosen is the application folder: nothing was done.
    bool carpetaDelPrograma = false;
};

// Compacts the live Db.mdb (an encrypted export with the same password) into
// db2.mdb, puts it in the live file's place, and copies it as Db.mdb into the
// folder. A live file that still reads is always backed up, even with a
// damaged index (the export builds the indexes anew); the copy is checked
// once. Whatever happens, the shared connection ends on the application's
// Db.mdb, which is the old file unless the new one was complete. The
// application folder itself is refused, with nothing done.
ResultadoBackUp generarBackUp(const QString& carpeta, const Avance& avance = {});

// Puts a copy of the file in the live Db.mdb's place (the caller has checked
// it with esBaseDelSistema and asked the user). The copy is checked again
// before it takes the live file's name; on any failure the old database
// stays in place. The shared connection ends on the application's Db.mdb.
bool restaurar(const QString& ruta, const Avance& avance = {});

// Removes the copies a restore or backup killed half-way left in the
// application folder (never a database file nor a db2.mdb, which may be the
// only copy of the farm).
void BorrarRestos();

// "C:\copias" in this system's form, as the chooser gives a folder: without
// a trailing separator except for the root.
QString rutaDeCarpeta(const QString& carpeta);

}  // namespace respaldo
