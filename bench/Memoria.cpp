#include "Memoria.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <malloc.h>

namespace bench {
namespace {

// A field of the process's memory status (VmRSS: resident now, VmHWM: the
// most resident since the mark was last reset), in kB.
long kbDeEstado(const QByteArray& campo) {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(campo + ':')) return linea.mid(campo.size() + 1).trimmed().split(' ').value(0).toLong();
    return 0;
}

double bytesSobre(long kb, long inicioKb) { return 1024.0 * static_cast<double>(std::max(0L, kb - inicioKb)); }

}  // namespace

Crecimiento::Crecimiento() {
    malloc_trim(0);
    QFile marca(QStringLiteral("/proc/self/clear_refs"));
    if (marca.open(QIODevice::WriteOnly)) marca.write("5");
    inicioKb_ = kbDeEstado("VmRSS");
}

double Crecimiento::pico() const { return bytesSobre(kbDeEstado("VmHWM"), inicioKb_); }

double Crecimiento::ahora() const { return bytesSobre(kbDeEstado("VmRSS"), inicioKb_); }

}  // namespace bench
