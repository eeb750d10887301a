/*
 * Low-level file writing and flushing for the program's own files; any system error becomes an
 * ErrorBase with the store's matching code.
 */
#include "data/Archivos.h"

#include "data/Conexion.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace archivos {

void fallarPorErrno(int error, const QString& motivo, int codigo) {
    throw ErrorBase(ErrorBase::Tipo::Otro, codigo,
                    motivo + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
}

void fallarPorErrno(int error, const QString& motivo) { fallarPorErrno(error, motivo, codigoDeErrno(error)); }

int escribirTodo(int fd, const char* datos, qint64 largo) {
    for (qint64 hecho = 0; hecho < largo;) {
        const ssize_t n = ::write(fd, datos + hecho, static_cast<size_t>(largo - hecho));
        // A write cut off by a signal is retried, and a short write just moves the offset forward
        // for the remaining bytes.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        hecho += n;
    }
    return 0;
}

void sincronizar(const QString& ruta, int banderas) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), banderas);
    if (fd < 0) {
        const int error = errno;
        fallarPorErrno(error, QStringLiteral("no se pudo abrir ") + ruta);
    }
    const int rc = ::fsync(fd);
    // errno is kept before close, which could overwrite it.
    const int error = errno;
    ::close(fd);
    if (rc != 0) fallarPorErrno(error, QStringLiteral("no se pudo llevar al disco ") + ruta);
}

void sincronizarCarpeta(const QString& archivo) {
    // O_DIRECTORY makes the open fail unless the path is a folder.
    sincronizar(QFileInfo(archivo).absolutePath(), O_RDONLY | O_DIRECTORY);
}

}  // namespace archivos
