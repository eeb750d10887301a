#pragma once
// While one of these lives, every database keyed in this process derives its
// key from the password in a few rounds, not the engine's many (the program
// never sets them: it keys with the engine's default, which this changes).
// A sweep that opens the farm hundreds of times spends most of its time
// deriving keys; its files are made and opened inside the scope, which
// changes nothing else of what the program does with them. A file made
// outside the scope does not open inside it, nor the other way round.

#include <cstdlib>
#include <sqlite3.h>
#include <string>

// The rounds a database keyed now derives its key in.
inline int rondasDeDerivacion() {
    sqlite3* db = nullptr;
    int rondas = 0;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK)
        sqlite3_exec(
            db, "PRAGMA cipher_default_kdf_iter",
            [](void* r, int, char** valores, char**) {
                *static_cast<int*>(r) = valores[0] ? std::atoi(valores[0]) : 0;
                return 0;
            },
            &rondas, nullptr);
    sqlite3_close(db);
    return rondas;
}

inline void fijarRondasDeDerivacion(int rondas) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK)
        sqlite3_exec(db, ("PRAGMA cipher_default_kdf_iter = " + std::to_string(rondas)).c_str(), nullptr, nullptr,
                     nullptr);
    sqlite3_close(db);
}

class DerivacionBreve {
public:
    DerivacionBreve() : anteriores_(rondasDeDerivacion()) { fijarRondasDeDerivacion(2); }
    ~DerivacionBreve() { fijarRondasDeDerivacion(anteriores_); }
    DerivacionBreve(const DerivacionBreve&) = delete;
    DerivacionBreve& operator=(const DerivacionBreve&) = delete;

private:
    int anteriores_;
};
