#pragma once
// A disk that fails once, at a chosen write, read or open: while one of
// these lives, every connection opened reaches its files through a thin
// layer over the engine's usual one that counts the writes and flushes of
// all of them (the database, its journal, the engine's temporary files) and
// the reads of a file of a chosen name, and makes the chosen one fail as
// the system would: an I/O error, a full disk. An open fails lower down,
// in the system's own call (DiscoQueFalla.cpp), whoever makes it (the
// engine, the program, the toolkit), so that whatever the engine tries
// again after a failed open runs as it does on a real disk. Connections
// opened meanwhile keep the layer after it ends; it then only passes every
// call on (but flushes, which it never passes on). Each write and flush
// counted is also noted with the file it went to, so that a sweep can fail
// once at each step that differs in kind (see pasosDistintos) rather than
// at every one of them.

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

class DiscoQueFalla {
public:
    // The file a counted write or flush went to.
    enum class Destino { Base, Diario, Otro };
    struct Paso {
        Destino destino;
        std::string archivo;
        bool escritura;  // false: a flush
        bool alComienzo; // a write at the file's first byte (a header)
        bool operator==(const Paso&) const = default;
    };

    DiscoQueFalla() {
        static_cast<void>(aperturasInterpuestas());
        if (!capa().zName) preparar();
        sqlite3_vfs_register(&capa(), 1);
        activo() = this;
    }
    ~DiscoQueFalla() {
        activo() = nullptr;
        sqlite3_vfs_unregister(&capa());
    }
    DiscoQueFalla(const DiscoQueFalla&) = delete;
    DiscoQueFalla& operator=(const DiscoQueFalla&) = delete;

    // From now on the enesima write or flush (counting from 1) fails with
    // codigo (SQLITE_IOERR or SQLITE_FULL); the others pass.
    void armar(int enesima, int codigo) {
        muerte_ = false;
        vistas_ = 0;
        pasos_.clear();
        enesima_ = enesima;
        codigo_ = codigo;
        fallo_ = false;
    }
    void desarmar() { enesima_ = 0; }
    // From now on the process ends at the enesima write or flush (counting
    // from 1), before it reaches the disk, as a program killed there: with
    // the exit code kMuerto, nothing of it run after (no destructor, no
    // rollback). For a copy of the process (EnUnaCopia.h).
    static constexpr int kMuerto = 77;
    void armarMuerte(int enesima) {
        armar(enesima, SQLITE_OK);
        muerte_ = true;
    }
    // From now on every write and flush passes and is only counted and noted.
    void contar() { armar(-1, SQLITE_OK); }
    // From now on the enesima open for writing of a file whose name ends in
    // archivo (counting from 1), and with enAdelante every later one too,
    // meets a disk error (EIO), or errorDelSistema: the engine then opens
    // that file only for reading, as it does on a disk when the open for
    // writing fails.
    void armarApertura(const char* archivo, int enesima, bool enAdelante = false, int errorDelSistema = EIO) {
        armarAperturas(archivo, enesima, enAdelante, false, errorDelSistema);
    }
    // From now on the enesima create (counting from 1) of a file whose name
    // ends in archivo (an open that would make it, or the system's own
    // mkstemps, while no such file exists) fails with errorDelSistema (EIO,
    // ENOSPC...), as the disk fails it: the engine's read-only try of the
    // same file, which it makes then, finds none (ENOENT).
    void armarCreacion(const char* archivo, int enesima, int errorDelSistema) {
        armarAperturas(archivo, enesima, false, true, errorDelSistema);
    }
    // From now on the enesima read (counting from 1) of a database file
    // whose name ends in archivo fails with the system's EIO, as a sector
    // the disk cannot read once; with enAdelante every later one too.
    void armarLectura(const char* archivo, int enesima, bool enAdelante = false) {
        lectura_ = {archivo, enesima, enAdelante};
        soloElComienzo_ = false;
        fallo_ = false;
    }
    // From now on every read of the first bytes alone of a database file
    // whose name ends in archivo (a read of its first 16 bytes alone: the
    // key's salt) fails with the system's EIO; its header and pages are read.
    void armarLecturaDelComienzo(const char* archivo) {
        armarLectura(archivo, 1, true);
        soloElComienzo_ = true;
    }
    // From now on the enesima read(2) (counting from 1) of a file whose name
    // ends in archivo, made by the program outside the engine (a plain copy
    // of the file), fails with the system's EIO.
    void armarLecturaDelSistema(const char* archivo, int enesima) {
        lecturaDelSistema_ = {archivo, enesima, false};
        fallo_ = false;
    }
    // From now on the enesima write(2) (counting from 1) to a file in the
    // folder carpeta, whatever its name (a file made without one too), made
    // outside the engine (the program's or the toolkit's own writes), fails
    // with errorDelSistema (ENOSPC, EIO...), as the disk fails it; with
    // enAdelante every later one too.
    void armarEscrituraDelSistema(const std::string& carpeta, int enesima, int errorDelSistema,
                                  bool enAdelante = false) {
        carpetaEscrita_ = carpeta + '/';
        escrituraDelSistema_ = {"", enesima, enAdelante};
        errorDeEscritura_ = errorDelSistema;
        fallo_ = false;
    }
    // From now on every fsync(2) of a file in the folder carpeta, made
    // outside the engine, fails with errorDelSistema, as a disk tells then a
    // write it could not finish (a stick pulled out, a sector it cannot
    // write).
    void armarSincronizacionDelSistema(const std::string& carpeta, int errorDelSistema) {
        carpetaSincronizada_ = carpeta + '/';
        errorDeSincronizacion_ = errorDelSistema;
        fallo_ = false;
    }
    // Whether the armed failure happened.
    bool fallo() const { return fallo_; }

    // Called by the system's opens (DiscoQueFalla.cpp) before each: the
    // system's error it fails with, 0 when it goes on.
    static int alAbrir(const char* ruta, int banderas) {
        DiscoQueFalla* d = activo();
        if (!d || !d->apertura_.nombra(ruta)) return 0;
        if (d->soloCreaciones_ ? !crearia(ruta, banderas) : (banderas & O_ACCMODE) == O_RDONLY) return 0;
        if (!d->apertura_.toca()) return 0;
        d->fallo_ = true;
        return d->errorDeApertura_;
    }
    // Called by the system's read (DiscoQueFalla.cpp) before each, with the
    // name of the file it reads: the system's error it fails with, 0 when
    // it goes on.
    static int alLeer(const char* ruta) {
        DiscoQueFalla* d = activo();
        if (!d || !d->lecturaDelSistema_.nombra(ruta) || !d->lecturaDelSistema_.toca()) return 0;
        d->fallo_ = true;
        return EIO;
    }
    // Whether a read of the system's is armed to fail (only then is the
    // name of the file it reads asked).
    static bool leeArmado() {
        const DiscoQueFalla* d = activo();
        return d && d->lecturaDelSistema_.enesima != 0;
    }
    // Called by the system's write (DiscoQueFalla.cpp) before each, with the
    // name of the file it writes: the system's error it fails with, 0 when
    // it goes on.
    static int alEscribir(const std::string& ruta) {
        DiscoQueFalla* d = activo();
        if (!d || ruta.compare(0, d->carpetaEscrita_.size(), d->carpetaEscrita_) != 0) return 0;
        if (!d->escrituraDelSistema_.toca()) return 0;
        d->fallo_ = true;
        return d->errorDeEscritura_;
    }
    // Whether a write of the system's is armed to fail (only then is the
    // name of the file it writes asked).
    static bool escribeArmado() {
        const DiscoQueFalla* d = activo();
        return d && d->escrituraDelSistema_.enesima != 0;
    }
    // Called by the system's fsync (DiscoQueFalla.cpp) before each, with the
    // name of the file it flushes: the system's error it fails with, 0 when
    // it goes on.
    static int alSincronizar(const std::string& ruta) {
        DiscoQueFalla* d = activo();
        if (!d || d->errorDeSincronizacion_ == 0 ||
            ruta.compare(0, d->carpetaSincronizada_.size(), d->carpetaSincronizada_) != 0)
            return 0;
        d->fallo_ = true;
        return d->errorDeSincronizacion_;
    }
    static bool sincronizaArmado() {
        const DiscoQueFalla* d = activo();
        return d && d->errorDeSincronizacion_ != 0;
    }
    // The writes and flushes counted since armar or contar, in their order.
    const std::vector<Paso>& pasos() const { return pasos_; }

private:
    struct Archivo {
        sqlite3_file base;
        Destino destino;
        const char* nombre;  // the engine's, alive while the file is open
        sqlite3_file* real;  // the usual layer's file, right after this one
    };

    static sqlite3_vfs& capa() {
        static sqlite3_vfs v{};
        return v;
    }
    static sqlite3_vfs*& usual() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static DiscoQueFalla*& activo() {
        static DiscoQueFalla* d = nullptr;
        return d;
    }
    static sqlite3_io_methods& metodos() {
        static sqlite3_io_methods m{};
        return m;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }

    static Destino destinoDe(int flags) {
        if (flags & SQLITE_OPEN_MAIN_DB) return Destino::Base;
        if (flags & SQLITE_OPEN_MAIN_JOURNAL) return Destino::Diario;
        return Destino::Otro;
    }

    // Whether this write or flush is the one that fails, and with what.
    static int tocaFallar(sqlite3_file* f, bool escritura, sqlite3_int64 desde = -1) {
        DiscoQueFalla* d = activo();
        if (!d || d->enesima_ == 0) return SQLITE_OK;
        const Archivo* a = reinterpret_cast<Archivo*>(f);
        d->pasos_.push_back({a->destino, a->nombre ? a->nombre : "", escritura, desde == 0});
        if (++d->vistas_ != d->enesima_) return SQLITE_OK;
        if (d->muerte_) ::_exit(kMuerto);
        d->fallo_ = true;
        if (d->codigo_ == SQLITE_FULL) return SQLITE_FULL;
        return escritura ? SQLITE_IOERR_WRITE : SQLITE_IOERR_FSYNC;
    }

    static bool terminaEn(const char* nombre, const char* fin) {
        if (!nombre) return false;
        const std::string_view n(nombre), f(fin);
        return n.size() >= f.size() && n.substr(n.size() - f.size()) == f;
    }

    // An open that makes the file it names: one that may create it, of a
    // file not there.
    static bool crearia(const char* ruta, int banderas) {
        return (banderas & O_CREAT) != 0 && ::faccessat(AT_FDCWD, ruta, F_OK, 0) != 0 && errno == ENOENT;
    }

    // Whether the system's opens are this fixture's (DiscoQueFalla.cpp, which
    // a program that uses it links with).
    static bool aperturasInterpuestas();

    void armarAperturas(const char* archivo, int enesima, bool enAdelante, bool soloCreaciones, int error) {
        apertura_ = {archivo, enesima, enAdelante};
        soloCreaciones_ = soloCreaciones;
        errorDeApertura_ = error;
        fallo_ = false;
    }

    static int tocaFallarLectura(sqlite3_file* f, int largo, sqlite3_int64 desde) {
        DiscoQueFalla* d = activo();
        if (!d || !d->lectura_.nombra(reinterpret_cast<Archivo*>(f)->nombre)) return SQLITE_OK;
        if (d->soloElComienzo_ && (desde != 0 || largo > 16)) return SQLITE_OK;
        if (!d->lectura_.toca()) return SQLITE_OK;
        d->fallo_ = true;
        errno = EIO;
        return SQLITE_IOERR_READ;
    }

    static void preparar() {
        usual() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& v = capa();
        v = *usual();
        v.zName = "disco_que_falla";
        v.pNext = nullptr;
        v.szOsFile = static_cast<int>(sizeof(Archivo)) + usual()->szOsFile;
        v.xOpen = [](sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* salida) {
            auto* a = reinterpret_cast<Archivo*>(f);
            a->real = reinterpret_cast<sqlite3_file*>(a + 1);
            a->nombre = nombre;
            a->base.pMethods = nullptr;
            a->destino = destinoDe(flags);
            const int rc = usual()->xOpen(usual(), nombre, a->real, flags, salida);
            if (a->real->pMethods) a->base.pMethods = &metodos();
            return rc;
        };
        sqlite3_io_methods& m = metodos();
        // The usual layer's files (unix) have the methods of version 3.
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            if (const int rc = tocaFallarLectura(f, n, o)) return rc;
            return real(f)->pMethods->xRead(real(f), b, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (const int rc = tocaFallar(f, true, o)) return rc;
            return real(f)->pMethods->xWrite(real(f), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        // A test's files need not outlive a crash: a flush is counted, never
        // waited for.
        m.xSync = [](sqlite3_file* f, int) { return tocaFallar(f, false); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        m.xShmMap = [](sqlite3_file* f, int i, int t, int e, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), i, t, e, p);
        };
        m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int b) { return real(f)->pMethods->xShmUnmap(real(f), b); };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
    }

    // The opens or reads of files of one name that are counted, and which
    // of them fail.
    struct Armado {
        const char* archivo = "";
        int enesima = 0;  // 0: none
        bool enAdelante = false;
        int vistas = 0;
        bool nombra(const char* nombre) const { return enesima != 0 && terminaEn(nombre, archivo); }
        // Counts one more: whether it fails.
        bool toca() {
            ++vistas;
            return vistas == enesima || (enAdelante && vistas > enesima);
        }
    };
    Armado apertura_;
    bool soloCreaciones_ = false;
    int errorDeApertura_ = 0;
    Armado lectura_;
    Armado lecturaDelSistema_;
    Armado escrituraDelSistema_;
    std::string carpetaEscrita_;
    int errorDeEscritura_ = 0;
    std::string carpetaSincronizada_;
    int errorDeSincronizacion_ = 0;
    bool soloElComienzo_ = false;
    int vistas_ = 0;
    int enesima_ = 0;
    int codigo_ = SQLITE_IOERR;
    bool fallo_ = false;
    bool muerte_ = false;
    std::vector<Paso> pasos_;
};

// The positions (counting from 1) of the steps that differ in kind from the
// one before or the one after: the first and the last of each run of writes
// or flushes to one file (a journal's first write, its first and last
// page, its flush, the rewrite of its header, the file's first page, its
// last, its flush). Failing at each of them meets each way a disk can fail
// the job at a fraction of the cost of failing at every step.
inline std::vector<int> pasosDistintos(const std::vector<DiscoQueFalla::Paso>& pasos) {
    std::vector<int> r;
    const int n = static_cast<int>(pasos.size());
    for (int i = 0; i < n; ++i)
        if (i == 0 || i == n - 1 || !(pasos[i] == pasos[i - 1]) || !(pasos[i] == pasos[i + 1])) r.push_back(i + 1);
    return r;
}
