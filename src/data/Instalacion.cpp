#include "data/Instalacion.h"

#include "data/Conexion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

// The schema lives in a static library: its resources are registered by hand.
static void registrarRecursos() {
    static const bool hecho = [] {
        Q_INIT_RESOURCE(datos);
        return true;
    }();
    (void)hecho;
}

namespace instalacion {
namespace {

QString& carpetaFijada() {
    static QString carpeta;
    return carpeta;
}

QString leerRecurso(const QString& ruta) {
    registrarRecursos();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorBase(ErrorBase::Tipo::ArchivoFaltante, 0, QStringLiteral("falta el recurso ") + ruta);
    return QString::fromUtf8(f.readAll());
}

struct Ajustes {
    EstadoAjustes estado;
    std::optional<QString> clave;
};

Ajustes leerAjustes(const QString& archivo) {
    if (!QFileInfo(archivo).isFile()) return {EstadoAjustes::Faltantes, std::nullopt};
    {
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly)) return {EstadoAjustes::Ilegibles, std::nullopt};
    }
    QSettings ajustes(archivo, QSettings::IniFormat);
    if (ajustes.status() != QSettings::NoError) return {EstadoAjustes::Ilegibles, std::nullopt};
    const QString clave = ajustes.value(QStringLiteral("base/clave")).toString();
    if (clave.isEmpty()) return {EstadoAjustes::SinClave, std::nullopt};
    return {EstadoAjustes::Correctos, clave};
}

std::optional<QString> claveDeAjustes(const QString& archivo) { return leerAjustes(archivo).clave; }

// The file of a folder with this name, whatever the letter case of the name
// or of the file on disk; when none exists, the name as given.
QString rutaEnCarpeta(const QDir& carpeta, const QString& nombreArchivo) {
    if (carpeta.exists(nombreArchivo)) return carpeta.filePath(nombreArchivo);
    const QStringList entradas = carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entradas)
        if (e.compare(nombreArchivo, Qt::CaseInsensitive) == 0) return carpeta.filePath(e);
    return carpeta.filePath(nombreArchivo);
}

QString sinBlancosDeMas(const QString& sql) { return sql.simplified(); }

// Renames a file, telling a failure as the engine's failure of its kind.
void renombrar(const QString& de, const QString& a) {
    if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0) return;
    const int error = errno;
    throw ErrorBase(ErrorBase::Tipo::Otro, codigoDeErrno(error),
                    QStringLiteral("no se pudo renombrar %1: %2").arg(de, QString::fromLocal8Bit(std::strerror(error))));
}

// The new file is made under a temporary name of the program's own (no
// user's file is ever taken for it) and renamed only when complete, so that
// an interrupted install never leaves a half-made database behind.
void crearBase(const QString& destino, const QString& esquema, const std::optional<QString>& clave) {
    const QFileInfo info(destino);
    const QString temporal =
        info.dir().filePath(QStringLiteral(".morvane-") + info.fileName() + QStringLiteral(".nuevo.tmp"));
    const auto borrarTemporal = [&temporal] {
        QFile::remove(temporal);
        QFile::remove(temporal + QStringLiteral("-journal"));
    };
    borrarTemporal();
    try {
        {
            auto con = Conexion::crear(temporal, clave);
            con->ejecutarScript(QStringLiteral("BEGIN;") + esquema + QStringLiteral(";COMMIT;"));
        }
        renombrar(temporal, destino);
    } catch (const ErrorBase&) {
        borrarTemporal();
        throw;
    }
}

}  // namespace

QString carpetaAplicacion() {
    if (!carpetaFijada().isEmpty()) return carpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void fijarCarpetaAplicacion(const QString& carpeta) { carpetaFijada() = carpeta; }

QString rutaEnAplicacion(const QString& nombreArchivo) { return rutaEnCarpeta(QDir(carpetaAplicacion()), nombreArchivo); }

std::optional<QString> claveBase() { return claveDeAjustes(rutaEnAplicacion(QString::fromLatin1(kArchivoAjustes))); }

EstadoAjustes estadoAjustes() { return leerAjustes(rutaEnAplicacion(QString::fromLatin1(kArchivoAjustes))).estado; }

Esquema esquemaDe(Conexion& con) {
    Esquema r;
    Consulta c(con, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    while (c.siguiente()) r.push_back({c.texto(0), c.texto(1), c.texto(2), sinBlancosDeMas(c.texto(3))});
    return r;
}

namespace {

// What leer reads of a database made by this script alone, in memory: no
// file is written, so a full or missing temporary folder changes nothing.
template <typename Leer>
auto deUnArchivoNuevo(const QString& script, Leer leer) {
    auto con = Conexion::crear(QStringLiteral(":memory:"), std::nullopt);
    con->ejecutarScript(QStringLiteral("BEGIN;") + script + QStringLiteral("COMMIT;"));
    return leer(*con);
}

// The engine's own statistics tables, made by ANALYZE in any database tool:
// they only guide its plans.
bool esDeEstadisticas(const ObjetoDelEsquema& o) {
    return o.tipo == QLatin1String("table") && o.nombre.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive) &&
           o.nombre.size() == 12 && o.nombre.back() >= QLatin1Char('1') && o.nombre.back() <= QLatin1Char('4');
}

bool esta(const Esquema& esquema, const ObjetoDelEsquema& objeto) {
    return std::find(esquema.begin(), esquema.end(), objeto) != esquema.end();
}

// An index the program makes by its own statement (a unique key's index is
// part of its table).
bool esIndicePropio(const ObjetoDelEsquema& o) { return o.tipo == QLatin1String("index") && !o.sql.isEmpty(); }

// Whether a file's schema is a new one's: nothing more than it and the
// engine's statistics, nothing less than it but indexes. An index holds
// nothing of its own: one missing is made when the file is opened for use.
bool esEsquemaDeUnoNuevo(const Esquema& esquema, const Esquema& nuevo) {
    for (const ObjetoDelEsquema& o : esquema)
        if (!esta(nuevo, o) && !esDeEstadisticas(o)) return false;
    for (const ObjetoDelEsquema& o : nuevo)
        if (!esta(esquema, o) && !esIndicePropio(o)) return false;
    return true;
}

}  // namespace

const Esquema& esquemaDeUnaBaseNueva() {
    static const Esquema esquema = deUnArchivoNuevo(esquemaDb(), [](Conexion& con) { return esquemaDe(con); });
    return esquema;
}

bool esEsquemaDelSistema(const Esquema& esquema) { return esEsquemaDeUnoNuevo(esquema, esquemaDeUnaBaseNueva()); }

namespace {

const ObjetoDelEsquema* llamado(const Esquema& esquema, const QString& tipo, const QString& nombre) {
    for (const ObjetoDelEsquema& o : esquema)
        if (o.tipo == tipo && o.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &o;
    return nullptr;
}

QString articuloYTipo(const QString& tipo) {
    if (tipo == QLatin1String("table")) return QStringLiteral("LA TABLA");
    if (tipo == QLatin1String("view")) return QStringLiteral("LA VISTA");
    if (tipo == QLatin1String("trigger")) return QStringLiteral("EL DISPARADOR");
    return QStringLiteral("EL INDICE");
}

// How a table of the file differs from the new one's of the same name.
QStringList diferenciasDeLaTabla(Conexion& con, const QString& tabla, const QStringList& nuevas) {
    const QStringList columnas = con.columnasDe(tabla);
    QStringList r;
    for (const QString& c : nuevas)
        if (!columnas.contains(c, Qt::CaseInsensitive))
            r << QStringLiteral("A LA TABLA %1 LE FALTA LA COLUMNA %2").arg(tabla, c);
    for (const QString& c : columnas)
        if (!nuevas.contains(c, Qt::CaseInsensitive))
            r << QStringLiteral("LA TABLA %1 TIENE LA COLUMNA %2 DE MAS").arg(tabla, c);
    if (r.isEmpty())
        r << QStringLiteral("LA TABLA %1 TIENE SUS COLUMNAS EN OTRO ORDEN, DE OTRO TIPO O CON OTRAS RESTRICCIONES")
                 .arg(tabla);
    return r;
}

}  // namespace

QStringList diferenciasConUnaBaseNueva(Conexion& con) {
    const Esquema archivo = esquemaDe(con);
    const Esquema& nuevo = esquemaDeUnaBaseNueva();
    QStringList r;
    for (const ObjetoDelEsquema& o : nuevo)
        if (o.tipo == QLatin1String("table") && !llamado(archivo, o.tipo, o.nombre))
            r << QStringLiteral("FALTA LA TABLA %1").arg(o.nombre);
    for (const ObjetoDelEsquema& o : archivo) {
        if (esta(nuevo, o) || esDeEstadisticas(o)) continue;
        const ObjetoDelEsquema* propio = llamado(nuevo, o.tipo, o.nombre);
        if (!propio) {
            // A unique key's index comes with its table, told there.
            if (o.tipo != QLatin1String("index") || !o.sql.isEmpty())
                r << QStringLiteral("TIENE %1 %2 DE MAS").arg(articuloYTipo(o.tipo), o.nombre);
        } else if (o.tipo == QLatin1String("table")) {
            static const QHash<QString, QStringList> columnasNuevas = deUnArchivoNuevo(esquemaDb(), [](Conexion& c) {
                QHash<QString, QStringList> h;
                for (const ObjetoDelEsquema& t : esquemaDe(c))
                    if (t.tipo == QLatin1String("table")) h.insert(t.nombre.toLower(), c.columnasDe(t.nombre));
                return h;
            });
            r << diferenciasDeLaTabla(con, o.nombre, columnasNuevas.value(propio->nombre.toLower()));
        } else if (!o.sql.isEmpty()) {
            r << QStringLiteral("%1 %2 ESTA HECHO DE OTRA MANERA").arg(articuloYTipo(o.tipo), o.nombre);
        }
    }
    return r;
}

void completarIndices(Conexion& con) {
    if (sqlite3_db_readonly(con.handle(), "main") == 1) return;
    const Esquema actual = esquemaDe(con);
    std::vector<const ObjetoDelEsquema*> faltantes;
    for (const ObjetoDelEsquema& o : esquemaDeUnaBaseNueva())
        if (esIndicePropio(o) && !esta(actual, o)) faltantes.push_back(&o);
    // A file that has them all is only read: opening it never waits for
    // another program's write lock.
    if (faltantes.empty()) return;
    Transaccion t(con);
    for (const ObjetoDelEsquema* o : faltantes) con.ejecutar(o->sql);
    t.confirmar();
}

QString esquemaDb() { return leerRecurso(QStringLiteral(":/datos/schema/db.sql")); }
QString esquemaRep() { return leerRecurso(QStringLiteral(":/datos/schema/rep.sql")); }

namespace {

const Esquema& esquemaDeUnRepNuevo() {
    static const Esquema esquema = deUnArchivoNuevo(esquemaRep(), [](Conexion& con) { return esquemaDe(con); });
    return esquema;
}

// What says nothing of the file itself: another program's lock, a file or
// folder the program may not read, a disk that fails. Anything else the
// engine meets in Rep.mdb (damage, an unsupported format, a schema of its
// own) is the file's.
bool esFalloAjenoAlArchivo(const ErrorBase& e) {
    switch (e.codigo() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
        return true;
    default:
        return false;
    }
}

// The name a damaged Rep.mdb is kept under: free, in its own folder.
QString nombreParaApartar(const QString& ruta) {
    const QDir carpeta = QFileInfo(ruta).dir();
    const QString base = QStringLiteral("Rep-dañado-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nombre = carpeta.filePath(base + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(nombre) || QFileInfo::exists(nombre + QStringLiteral("-journal")); ++n)
        nombre = carpeta.filePath(base + QStringLiteral("-%1.mdb").arg(n));
    return nombre;
}

}  // namespace

bool esRepUtilizable(const QString& ruta) {
    if (!QFileInfo(ruta).isFile()) return false;
    try {
        auto con = Conexion::abrir(ruta, std::nullopt);
        // Read once, page after page: the engine's own small cache does
        // it as fast as the check can go, where a large one only costs
        // the time to fill it.
        con->ejecutar(QStringLiteral("PRAGMA cache_size = -2000"));
        // A trigger, a view or a table of its own would run or be read at
        // the next print-out: only what the installer makes is kept.
        if (!esEsquemaDeUnoNuevo(esquemaDe(*con), esquemaDeUnRepNuevo())) return false;
        const RevisionDePaginas paginas = revisarPaginas(con->handle());
        if (paginas.fallo) con->fallar(paginas.fallo, QStringLiteral("PRAGMA quick_check"));
        return paginas.sanas;
    } catch (const ErrorBase& e) {
        if (esFalloAjenoAlArchivo(e)) throw;
        return false;
    }
}

QString rehacerRep(const QString& ruta) {
    QString apartado;
    const QString diario = ruta + QStringLiteral("-journal");
    const bool hayArchivo = QFileInfo::exists(ruta);
    // Its journal belongs to it, even one left without it: left behind, it
    // would be played into the new file.
    if (hayArchivo || QFileInfo::exists(diario)) {
        apartado = nombreParaApartar(ruta);
        if (QFileInfo::exists(diario)) renombrar(diario, apartado + QStringLiteral("-journal"));
        try {
            if (hayArchivo) renombrar(ruta, apartado);
        } catch (const ErrorBase&) {
            ::rename(QFile::encodeName(apartado + QStringLiteral("-journal")).constData(),
                     QFile::encodeName(diario).constData());
            throw;
        }
    }
    try {
        crearBase(ruta, esquemaRep(), std::nullopt);
    } catch (const ErrorBase&) {
        // The damaged file stays where it was found.
        if (!apartado.isEmpty()) {
            ::rename(QFile::encodeName(apartado).constData(), QFile::encodeName(ruta).constData());
            ::rename(QFile::encodeName(apartado + QStringLiteral("-journal")).constData(),
                     QFile::encodeName(diario).constData());
        }
        throw;
    }
    return apartado;
}

Resultado instalar(const QString& carpeta, const QString& claveNueva, const QString& carpetaLayouts) {
    Resultado r;
    QDir dir(carpeta);
    if (!dir.exists() && !QDir().mkpath(carpeta))
        throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no se pudo crear la carpeta ") + carpeta);

    const QString ajustes = rutaEnCarpeta(dir, QString::fromLatin1(kArchivoAjustes));
    if (QFileInfo::exists(ajustes)) {
        r.conservados << ajustes;
    } else {
        {
            // Readable by its owner alone from the moment it exists.
            QFile f(ajustes);
            if (!f.open(QIODevice::WriteOnly)) throw ErrorBase(ErrorBase::Tipo::Otro, 0, ajustes);
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        QSettings s(ajustes, QSettings::IniFormat);
        s.setValue(QStringLiteral("base/clave"), claveNueva);
        s.sync();
        QFile::setPermissions(ajustes, QFile::ReadOwner | QFile::WriteOwner);
        r.creados << ajustes;
    }
    const auto clave = claveDeAjustes(ajustes);
    if (!clave) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("los ajustes no tienen la clave de la base"));

    const QString db = rutaEnCarpeta(dir, QStringLiteral("Db.mdb"));
    if (QFileInfo::exists(db)) {
        r.conservados << db;
    } else {
        crearBase(db, esquemaDb(), clave);
        r.creados << db;
    }
    const QString rep = rutaEnCarpeta(dir, QStringLiteral("Rep.mdb"));
    if (QFileInfo::exists(rep)) {
        r.conservados << rep;
    } else {
        crearBase(rep, esquemaRep(), std::nullopt);
        r.creados << rep;
    }

    if (!carpetaLayouts.isEmpty()) {
        const QDir origen(carpetaLayouts);
        for (const QString& nombre : origen.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
            const QString destino = dir.filePath(nombre);
            QFile::remove(destino);  // layouts belong to the program: refreshed on every install
            QFile::copy(origen.filePath(nombre), destino);
            r.creados << destino;
        }
    }
    return r;
}

}  // namespace instalacion
