#pragma once
// The one check of a farm database, wherever a Db.mdb is about to be used:
// at start, before a restore, and on a backup's copy. Its schema is always
// checked; the whole file (every page, and every index against its table and
// in its own order) where that is due.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Conexion;
class ErrorBase;

namespace revision {

enum class Estado {
    Sana,
    // Whole, but a unique index holds two rows whose keys its collation
    // takes as one ("A1" and "a1" as an animal's code), in its order: a
    // fault in the engine's own terms, where a search, an update or a delete
    // by that key may land on either. The rebuild separates them.
    ClavesRepetidas,
    // Every index holds its table's rows, but some not in the order their
    // collation sorts them today (a file written under another text order):
    // the engine would not find rows that are there, nor see a key that is
    // already used. Rebuilding the indexes from the rows mends it.
    IndicesDesordenados,
    // Some index does not hold exactly its table's rows: rebuilding the
    // indexes from the rows mends it, when the rows are whole.
    IndicesDistintos,
    // A page the engine finds damaged, or a row with no value in a column
    // its table requires (no engine writes one, and no rebuilding of the
    // indexes mends it).
    Danada,
    // Not the schema the installer makes: another table or a missing one, a
    // column more, less or elsewhere, a trigger, a view, another index or
    // constraint. The program's own indexes added since a file was made may
    // be missing (they are added when it is opened for use).
    Ajena,
};

// An index too large to search whole (more than 20,000 entries) has one of
// every kPartes entries searched by its whole key at each check: the
// check's share of them. Each check of a file searches the share after the
// one its last check searched to its end, so that kPartes checks of the
// file in a row, in one run of the program or across many, search every
// entry. Where the last check stopped is kept by one of these.
inline constexpr int kPartes = 128;

class Turnos {
public:
    virtual ~Turnos() = default;
    // The share this check searches, from 0 to kPartes - 1.
    virtual int parte() = 0;
    // This check searched its share to its end: the next one takes the next.
    virtual void terminada() = 0;
};

// Turns kept in a small file (the farm's, beside its Db.mdb), read at each
// check: one that is missing, cannot be read or holds anything but a share
// gives a share drawn by chance. The next share is written as a save is,
// whole or not at all; a file that cannot be written keeps what it held,
// and is no failure of the farm's (nothing is told: it is the program's
// bookkeeping, and the check itself was done).
class TurnosEnArchivo : public Turnos {
public:
    explicit TurnosEnArchivo(QString ruta) : ruta_(std::move(ruta)) {}
    int parte() override;
    void terminada() override;

private:
    QString ruta_;
    std::optional<int> parte_;
};

// The file, in the application folder, where the checks of its Db.mdb keep
// their turn.
inline constexpr const char* kArchivoDeTurnos = "morvane.revision";

// The turns of the checks of the file con holds: the farm's Db.mdb, open
// for writing, keeps them in kArchivoDeTurnos beside it; any other file (a
// backup's copy, a restore's, a file opened only to be read) takes them
// within this run, from a share drawn by chance.
std::unique_ptr<Turnos> turnosDe(Conexion& con);

// The check of the open file. Without completa only its schema is read.
// With it, every page is read and checked once by the engine and each index
// is read once in its own order against one read of its table: linear in the
// file. Reading the pages is what costs (each one is decrypted): where a
// second connection to the file opens, the reads are shared by two threads.
// All the reads of the file, on both connections, see one state of it: a
// read transaction is held on each for the whole check (the second begun
// while the first holds its lock, so no commit lands between them).
// A file that records another text order than today's is read whole too;
// any fault of its indexes, its order included, is mended by rebuilding
// them all. Errors of a read that the damage stopped reach the caller.
// The share of a large index's entries it searches is turnos' (turnosDe
// the file where none is given).
Estado revisar(Conexion& con, bool completa, Turnos* turnos = nullptr);

// Only the indexes, each against its table and in its own order, of a file
// whose pages were read whole otherwise (the live file a backup copied).
Estado revisarIndices(Conexion& con, Turnos* turnos = nullptr);

// Rows that shared a key of a unique index, separated: the first row (the
// lowest) kept its key; this one was given a free key made from its own.
struct ClaveSeparada {
    QString tabla;
    QString primera;  // the key the first row kept
    QString anterior;  // this row's key as it was
    QString nueva;     // its key now
    // The rows that named it by its bytes went with it, unless an earlier
    // row held the very same bytes: then they stayed with that row, whose
    // key this is.
    QString datosCon;
    QString columna;  // the key's column in tabla
    bool operator==(const ClaveSeparada&) const = default;
};

// Where separations are written down before the transaction that makes
// them commits, so that the user is told which record got which key
// whatever fails or dies after it. anotar throws the failure (an ErrorBase)
// when it cannot write them: then nothing is separated. olvidar takes back
// what anotar wrote when the transaction did not commit after all.
class AnotadorDeSeparadas {
public:
    virtual ~AnotadorDeSeparadas() = default;
    virtual void anotar(const std::vector<ClaveSeparada>& separadas) = 0;
    virtual void olvidar() noexcept = 0;
};

// Rebuilds every index from its table's rows, in today's text order (which
// the file then records), and checks the whole file again. Rows that share
// a key of a unique index are separated first (and told in separadas): the
// first keeps its key, each other one gets its key with "-2", "-3"... added
// (the first such key free; a battery's name cut at its end where it would
// not fit the 15 characters of its box), and the rows of other tables that
// name it by its exact bytes (an animal's tasks, offspring, sheets,
// services, departures, diseases; a battery's animals, assignments and
// tasks) go with it. A key is free where no record of its table and no row
// of a column that names that kind of record names it (as the collation
// compares), read from the rows once, never through the indexes being
// mended: a record deleted long ago whose rows still name "A1-2" keeps
// that key from being given. Rows that name texts of the very same bytes
// cannot be told apart: they stay with the earliest such row. With an
// anotador, the separations are written down through it before they are
// committed. What the check after the rebuild still finds in the indexes
// is judged by the engine's own whole check: the file is sound where it
// finds nothing, damaged where it finds a fault.
Estado rehacerIndices(Conexion& con, std::vector<ClaveSeparada>* separadas = nullptr,
                      AnotadorDeSeparadas* anotador = nullptr);

// Rows that share a key of a unique index: the table, and the key of each
// row as it is written ("A1", "a1").
struct ClaveRepetida {
    QString tabla;
    QStringList claves;
};
// Every group of rows that share the key of a unique index of one column,
// read from the tables (not trusting the indexes), in the order of their
// rows.
std::vector<ClaveRepetida> clavesRepetidas(Conexion& con);

// What a check of a file about to be used found, as the user is told it.
enum class Causa {
    Sana,
    // Sound once its indexes were rebuilt from its rows.
    IndicesRehechos,
    // Not a farm file of this program (its schema).
    Ajena,
    // A damaged page, or indexes that rebuilding could not mend.
    Danada,
    // The check could not be done to its end (codigo tells why: a disk
    // error, a full disk, another program's lock, no memory...): nothing is
    // known against the file, and nothing of it was changed.
    NoSeLeyo,
};

struct Resultado {
    Resultado() = default;
    Resultado(Causa c, int cod = 0, std::vector<ClaveRepetida> r = {}) : causa(c), codigo(cod), repetidas(std::move(r)) {}
    Causa causa = Causa::Sana;
    int codigo = 0;  // the engine's code of what stopped a NoSeLeyo
    // A usable file's rows that share a unique key, where the file was
    // only read (a file chosen for a restore): its copy separates them.
    std::vector<ClaveRepetida> repetidas;
    // Rows that shared a unique key, separated by the check's rebuild.
    std::vector<ClaveSeparada> separadas;
    bool utilizable() const { return causa == Causa::Sana || causa == Causa::IndicesRehechos; }
};

// The cause an error the engine met during a check stands for: damage when
// it says the file is damaged, otherwise a check that could not be done.
Resultado causaDe(const ErrorBase& error);

// The check of an open file about to be used (at start, a restore's private
// copy), which mends what it can: indexes that do not hold their rows, or
// not in their order, are rebuilt from the rows and the file checked again.
// Rows that share a unique key are separated by that rebuild, and named;
// so is a file of another text order met by the check of its schema alone
// (its rows could be what only its order told apart).
// Errors are told as their cause, never thrown. The separations are
// written down through the anotador, where one is given, before they are
// committed.
Resultado revisarParaUsar(Conexion& con, bool completa, AnotadorDeSeparadas* anotador = nullptr);

}  // namespace revision
