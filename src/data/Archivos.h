#pragma once
// What the program's own files need of the file system, its failures told
// as the store's failures of the same kind (a full disk, a disk error, a
// folder that cannot be written), so that the user reads the same reason.

#include <QString>
#include <QtGlobal>

namespace archivos {

// Throws the failure (an ErrorBase) of the system's error, which the caller
// read at once, with the store's code of its kind or the one given.
[[noreturn]] void fallarPorErrno(int error, const QString& motivo, int codigo);
[[noreturn]] void fallarPorErrno(int error, const QString& motivo);

// Every byte of datos written to fd, going on after an interrupted or short
// write: 0, or the system's error of the write that failed.
int escribirTodo(int fd, const char* datos, qint64 largo);

// The file, or the folder (O_DIRECTORY), flushed to disk.
void sincronizar(const QString& ruta, int banderas);
// The folder that holds the file flushed: a name the file took there
// survives a power cut.
void sincronizarCarpeta(const QString& archivo);

}  // namespace archivos
