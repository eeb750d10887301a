#pragma once
// Backup and restore of the farm database. The live Db.mdb is never deleted
// nor renamed over: another program may hold it open, and its pending write
// would be lost and its connection left writing into a replaced file. Its
// content changes only through the engine (a checked copy written into it
// as one transaction), which takes the locks the other programs respect;
// when they cannot be had in the usual wait nothing is changed.

#include "data/Revision.h"

#include <QString>
#include <functional>
#include <vector>

namespace respaldo {

// Told how far a long operation went, 0 to 100, or -1 for "still at it";
// the window that shows it is kept painted.
using Avance = std::function<void(int porcentaje)>;

// Whether a file is a farm database of this system that can take the live
// one's place, and if not, why: it opens with the installation's password,
// holds the marker table `confirma`, has exactly the schema the installer
// makes (the same tables with their columns in order and constraints, and
// nothing more: no trigger, no view, no other table; any of the program's
// own indexes may be missing), and every page passes the engine's quick
// check. Rows are read by position and the rules lean on the unique keys,
// and a trigger would act on the farm's rows at the next save. An index
// that does not hold its table's rows, or not in its order, is no refusal:
// the restore rebuilds it from the rows in its own copy. The file is only
// read: opened so that it cannot be written, never with a journal beside
// it played into it (that is refused, SQLITE_READONLY_ROLLBACK).
revision::Resultado revisarEleccion(const QString& ruta, const Avance& avance = {});
bool esBaseDelSistema(const QString& ruta, const Avance& avance = {});

struct ResultadoBackUp {
    // The copy is complete in the folder under the name Db.mdb.
    bool hecho = false;
    // It is, but the folder could not be flushed to disk afterwards: the
    // new name may not survive a power cut.
    bool sinConfirmarEnDisco = false;
    // The folder chosen is the application folder: nothing was done.
    bool carpetaDelPrograma = false;
    // The engine's code of the failure (0 when none), or for a failure of
    // the file system (a full disk, a folder that cannot be written) the
    // engine's code of the same kind. A lock another program held past the
    // usual wait left everything as it was.
    int codigo = 0;
    // The copy is whole, but the live file was found with indexes out of
    // order, not holding its rows, or on a damaged page, and could not be
    // mended now: the engine's code of why (SQLITE_CORRUPT for damage).
    // It is remembered as damage is: the next start checks it whole.
    int vivaSinReparar = 0;
    // The copy is whole, but the live file could not be checked now (a read
    // the disk failed, a lock): the engine's code of why. Nothing is known
    // to be wrong with it; it is remembered as damage is, so that the next
    // start checks it whole.
    int vivaSinRevisar = 0;
    // Rows of the copy (as of the live file) that share a unique key: two
    // animals with one code, which the next start separates.
    std::vector<revision::ClaveRepetida> repetidas;
    // Rows that shared a unique key, separated where the indexes were
    // rebuilt (in the live file, or else in the copy).
    std::vector<revision::ClaveSeparada> separadas;
};

// Writes a compacted copy of the live Db.mdb through the engine straight
// into the folder (with the same password and order stamp), checked once
// before it takes the name Db.mdb there: the live file is read once and
// never written, and memory stays flat whatever its size. The leftovers of
// a backup killed half-way in that folder (files under the program's own
// temporary name, nothing else) are removed first. A live file that still
// reads is always backed up, even with a damaged index or one out of order
// (rebuilt from the rows in the copy and in the live file). A damaged page
// met on the way is told as such (SQLITE_CORRUPT) and remembered: the run
// does not vouch for the live file. The shared connection
// stays open on the live file throughout. The application folder itself is
// refused, with nothing done.
ResultadoBackUp generarBackUp(const QString& carpeta, const Avance& avance = {});

struct ResultadoRestauracion {
    bool hecha = false;
    int codigo = 0;  // as ResultadoBackUp's
    // Rows of the backup that shared a unique key, separated in its copy.
    std::vector<revision::ClaveSeparada> separadas;
};

// Writes the file's content into the live Db.mdb (the caller has checked it
// with esBaseDelSistema and asked the user): a copy of it is made beside the
// live file, checked again, brought to today's text order and indexes, and
// written into the live file as one transaction of the engine. On any
// failure the live file stays whole as it was. The shared connection stays
// open on it throughout.
ResultadoRestauracion restaurar(const QString& ruta, const Avance& avance = {});

// Removes the copies a restore killed half-way left in the application
// folder: only files under the program's own temporary name, never a
// database file, a db2.mdb or a user's copy such as Db.mdb.202611.
void BorrarRestos();

// "C:\copias" in this system's form, as the chooser gives a folder: without
// a trailing separator except for the root.
QString rutaDeCarpeta(const QString& carpeta);

}  // namespace respaldo
