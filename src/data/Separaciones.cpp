#include "data/Separaciones.h"

#include "data/Archivos.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <sqlite3.h>

namespace separaciones {
namespace {

const QByteArray kCabecera = QByteArrayLiteral("morvane separados 1");

QString ruta() { return instalacion::rutaEnAplicacion(QString::fromLatin1(kArchivo)); }

QByteArray nativa(const QString& r) { return QFile::encodeName(r); }

using archivos::fallarPorErrno;
using archivos::sincronizarCarpeta;

// One line each: its fields, each written so that no blank or line break of
// a key can be taken for the end of one.
QByteArray comoLinea(const revision::ClaveSeparada& s) {
    QByteArrayList campos;
    for (const QString* c : {&s.tabla, &s.columna, &s.primera, &s.anterior, &s.nueva, &s.datosCon})
        campos << (c->isEmpty() ? QByteArrayLiteral("-") : QUrl::toPercentEncoding(*c));
    return campos.join(' ');
}

std::optional<revision::ClaveSeparada> deLinea(const QByteArray& linea) {
    const QByteArrayList campos = linea.split(' ');
    if (campos.size() != 6) return std::nullopt;
    QStringList v;
    for (const QByteArray& c : campos) v << (c == "-" ? QString() : QUrl::fromPercentEncoding(c));
    revision::ClaveSeparada s;
    s.tabla = v[0];
    s.columna = v[1];
    s.primera = v[2];
    s.anterior = v[3];
    s.nueva = v[4];
    s.datosCon = v[5];
    return s;
}

// The pending separations; none when there is no file. A file that cannot
// be read throws; lines that are not the program's are skipped.
std::vector<revision::ClaveSeparada> leer() {
    QFile f(ruta());
    if (!f.open(QIODevice::ReadOnly)) {
        if (!f.exists()) return {};
        throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_IOERR_READ, QStringLiteral("no se pudo leer ") + ruta());
    }
    const QByteArray todo = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_IOERR_READ, QStringLiteral("no se pudo leer ") + ruta());
    QByteArrayList lineas = todo.split('\n');
    std::vector<revision::ClaveSeparada> r;
    if (lineas.isEmpty() || lineas.front() != kCabecera) return r;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (auto s = deLinea(lineas[i])) r.push_back(std::move(*s));
    return r;
}

// The list's new file, which goes with its failure: nothing of a list
// that could not be written is left beside the file.
[[noreturn]] void fallarConElNuevo(int fd, const QString& nueva, int error, const QString& motivo) {
    ::close(fd);
    ::unlink(nativa(nueva).constData());
    fallarPorErrno(error, motivo + nueva);
}

// The list written whole beside the file and flushed, then put in its place
// in one step: at every moment the file is the old list or the new one.
// An empty list removes it.
void escribir(const std::vector<revision::ClaveSeparada>& lista) {
    const QString destino = ruta();
    if (lista.empty()) {
        if (::unlink(nativa(destino).constData()) != 0 && errno != ENOENT) {
            const int error = errno;
            fallarPorErrno(error, QStringLiteral("no se pudo borrar ") + destino);
        }
        sincronizarCarpeta(destino);
        return;
    }
    QByteArray datos = kCabecera + '\n';
    for (const revision::ClaveSeparada& s : lista) datos += comoLinea(s) + '\n';
    const QString nueva = destino + QStringLiteral(".nuevo");
    const int fd = ::open(nativa(nueva).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        fallarPorErrno(error, QStringLiteral("no se pudo crear ") + nueva);
    }
    if (const int error = archivos::escribirTodo(fd, datos.constData(), datos.size()))
        fallarConElNuevo(fd, nueva, error, QStringLiteral("no se pudo escribir "));
    if (::fsync(fd) != 0) fallarConElNuevo(fd, nueva, errno, QStringLiteral("no se pudo llevar al disco "));
    ::close(fd);
    if (::rename(nativa(nueva).constData(), nativa(destino).constData()) != 0) {
        const int error = errno;
        ::unlink(nativa(nueva).constData());
        fallarPorErrno(error, QStringLiteral("no se pudo reemplazar ") + destino);
    }
    sincronizarCarpeta(destino);
}

}  // namespace

void Anotador::anotar(const std::vector<revision::ClaveSeparada>& separadas) {
    std::vector<revision::ClaveSeparada> antes = leer();
    std::vector<revision::ClaveSeparada> todas = antes;
    for (const revision::ClaveSeparada& s : separadas)
        if (std::find(todas.begin(), todas.end(), s) == todas.end()) todas.push_back(s);
    escribir(todas);
    antes_ = std::move(antes);
}

void Anotador::olvidar() noexcept {
    if (!antes_) return;
    try {
        escribir(*antes_);
    } catch (const ErrorBase&) {
        // What stays is confirmed by the rows before it is told: the
        // separations that did not commit are not.
    }
    antes_.reset();
}

std::optional<std::vector<revision::ClaveSeparada>> confirmadas(Conexion& con) {
    if (!QFileInfo::exists(ruta())) return std::vector<revision::ClaveSeparada>{};
    try {
        const std::vector<revision::ClaveSeparada> pendientes = leer();
        // Each table's keys read once from its rows.
        QHash<QString, QSet<QString>> claves;
        for (const revision::ClaveSeparada& s : pendientes) {
            const QString donde = s.tabla + QLatin1Char('.') + s.columna;
            if (claves.contains(donde)) continue;
            QSet<QString>& deLaTabla = claves[donde];
            Consulta c(con, QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(nombreEnSql(s.columna), nombreEnSql(s.tabla)));
            while (c.siguiente()) deLaTabla.insert(c.texto(0));
        }
        std::vector<revision::ClaveSeparada> r;
        for (const revision::ClaveSeparada& s : pendientes)
            if (claves[s.tabla + QLatin1Char('.') + s.columna].contains(s.nueva)) r.push_back(s);
        return r;
    } catch (const ErrorBase&) {
        return std::nullopt;
    }
}

void dichas() {
    ::unlink(nativa(ruta()).constData());
    ::unlink(nativa(ruta() + QStringLiteral(".nuevo")).constData());
}

}  // namespace separaciones
