#pragma once
// Backup and restore of the farm database. The live Db.mdb is never deleted
// nor written in place: its replacement is built beside it under another
// name, flushed to disk and renamed over it, so at every moment the
// application folder holds a complete farm database.

#include <QString>

namespace respaldo {

// The name of the compacted copy made during a backup, in the application
// folder.
inline constexpr const char* kCompactado = "db2.mdb";

// Whether a file is a farm database of this system that can take the live
// one's place: it opens with the installation's password, holds the marker
// table `confirma`, passes SQLite's integrity check, and has every table of
// this system with its columns in the expected order (rows are read by
// position, so another layout would be misread).
bool esBaseDelSistema(const QString& ruta);

struct ResultadoBackUp {
    bool hecho = false;
    // A db2.mdb left by an interrupted run was kept because the live
    // database did not open: it may be the only copy.
    bool compactadoConservado = false;
};

// Compacts the live Db.mdb (an encrypted export with the same password) into
// db2.mdb, puts it in the live file's place, and copies it as Db.mdb into the
// folder. Whatever happens, the shared connection ends on the application's
// Db.mdb, which is the old file unless the new one was complete.
ResultadoBackUp generarBackUp(const QString& carpeta);

// Puts a copy of the file in the live Db.mdb's place (the caller has checked
// it with esBaseDelSistema and asked the user). The copy is checked again
// before it takes the live file's name; on any failure the old database
// stays in place. The shared connection ends on the application's Db.mdb.
bool restaurar(const QString& ruta);

// Removes the copies a restore or backup killed half-way left in the
// application folder (never a database file nor a db2.mdb, which may be the
// only copy of the farm).
void BorrarRestos();

// "C:\copias" in this system's form, as the chooser gives a folder: without
// a trailing separator except for the root.
QString rutaDeCarpeta(const QString& carpeta);

}  // namespace respaldo
