// The system's opens, as every library of a test program reaches them (the
// engine's unix layer, the toolkit's files, the program's own calls) under
// the names they are linked with (open, open64, mkstemps, read, write, fsync): while
// a DiscoQueFalla is armed for it, the open it names fails here, below every
// retry the engine makes of its own, as a disk fails it.

// The system's own names are defined here, whatever the build asks of the
// system's headers (64-bit offsets make open a second name of open64).
#undef _FILE_OFFSET_BITS
#undef _FORTIFY_SOURCE

#include "DiscoQueFalla.h"

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

template <typename Funcion>
Funcion real(const char* nombre) {
    return reinterpret_cast<Funcion>(::dlsym(RTLD_NEXT, nombre));
}

// The mode travels only with a create.
int modoDe(int banderas, va_list& resto) {
    return (banderas & O_CREAT) != 0 || (banderas & O_TMPFILE) == O_TMPFILE ? va_arg(resto, int) : 0;
}

int fallarCon(int error) {
    errno = error;
    return -1;
}

// The name of the file a descriptor reads, as the system keeps it.
std::string nombreDe(int fd) {
    char nombre[4096];
    const std::string enlace = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(enlace.c_str(), nombre, sizeof nombre);
    return n > 0 ? std::string(nombre, static_cast<size_t>(n)) : std::string();
}

}  // namespace

bool DiscoQueFalla::aperturasInterpuestas() { return true; }

extern "C" {

int open64(const char* ruta, int banderas, ...) {
    va_list resto;
    va_start(resto, banderas);
    const int modo = modoDe(banderas, resto);
    va_end(resto);
    if (const int error = DiscoQueFalla::alAbrir(ruta, banderas)) return fallarCon(error);
    static const auto sistema = real<int (*)(const char*, int, ...)>("open64");
    return sistema(ruta, banderas, modo);
}

// One call of the system's under two names (files are 64-bit here).
int open(const char* ruta, int banderas, ...) __attribute__((alias("open64")));

// The system library makes this file with an open of its own that nothing
// outside it reaches: the create is failed here, where it is asked.
int mkstemps(char* plantilla, int largoDelSufijo) {
    if (const int error = DiscoQueFalla::alAbrir(plantilla, O_CREAT | O_EXCL | O_RDWR)) return fallarCon(error);
    static const auto sistema = real<int (*)(char*, int)>("mkstemps");
    return sistema(plantilla, largoDelSufijo);
}

ssize_t read(int fd, void* destino, size_t largo) {
    if (DiscoQueFalla::leeArmado())
        if (const int error = DiscoQueFalla::alLeer(nombreDe(fd).c_str())) return fallarCon(error);
    static const auto sistema = real<ssize_t (*)(int, void*, size_t)>("read");
    return sistema(fd, destino, largo);
}

ssize_t write(int fd, const void* origen, size_t largo) {
    if (DiscoQueFalla::escribeArmado())
        if (const int error = DiscoQueFalla::alEscribir(nombreDe(fd))) return fallarCon(error);
    static const auto sistema = real<ssize_t (*)(int, const void*, size_t)>("write");
    return sistema(fd, origen, largo);
}

int fsync(int fd) {
    if (DiscoQueFalla::sincronizaArmado())
        if (const int error = DiscoQueFalla::alSincronizar(nombreDe(fd))) return fallarCon(error);
    static const auto sistema = real<int (*)(int)>("fsync");
    return sistema(fd);
}

}  // extern "C"
