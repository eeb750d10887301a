#include "data/Instalacion.h"

#include "data/Conexion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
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

// The new file is made under a temporary name and renamed only when complete,
// so that an interrupted install never leaves a half-made database behind.
void crearBase(const QString& destino, const QString& esquema, const std::optional<QString>& clave) {
    const QString temporal = destino + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    {
        auto con = Conexion::crear(temporal, clave);
        con->ejecutarScript(QStringLiteral("BEGIN;") + esquema + QStringLiteral(";COMMIT;"));
    }
    if (!QFile::rename(temporal, destino)) {
        QFile::remove(temporal);
        throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no se pudo crear ") + destino);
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

// What leer reads of a file made by this script alone, thrown away after.
template <typename Leer>
auto deUnArchivoNuevo(const QString& script, Leer leer) {
    QTemporaryDir dir;
    if (!dir.isValid()) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no hay carpeta temporal"));
    // A file thrown away at once: none of its writes is made to wait for
    // the disk (an empty file is an empty database).
    const QString ruta = dir.filePath(QStringLiteral("esquema.mdb"));
    if (QFile archivo(ruta); !archivo.open(QIODevice::WriteOnly))
        throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("no se pudo crear ") + ruta);
    auto con = Conexion::abrir(ruta, std::nullopt);
    con->ejecutarScript(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;") + script +
                        QStringLiteral("COMMIT;"));
    return leer(*con);
}

}  // namespace

const Esquema& esquemaDeUnaBaseNueva() {
    static const Esquema esquema = deUnArchivoNuevo(esquemaDb(), [](Conexion& con) { return esquemaDe(con); });
    return esquema;
}

namespace {

// Indexes added after files were already in use: a file made before may
// lack them, and gets them when opened for use. Any other difference from a
// new file's schema makes a file foreign.
const QStringList& indicesAgregados() {
    static const QStringList nombres = {QStringLiteral("animales_sexo_estado")};
    return nombres;
}

bool esAgregado(const ObjetoDelEsquema& o) {
    return o.tipo == QLatin1String("index") && indicesAgregados().contains(o.nombre);
}

bool esta(const Esquema& esquema, const ObjetoDelEsquema& objeto) {
    return std::find(esquema.begin(), esquema.end(), objeto) != esquema.end();
}

}  // namespace

bool esEsquemaDelSistema(const Esquema& esquema) {
    const Esquema& nuevo = esquemaDeUnaBaseNueva();
    for (const ObjetoDelEsquema& o : esquema)
        if (!esta(nuevo, o)) return false;
    for (const ObjetoDelEsquema& o : nuevo)
        if (!esta(esquema, o) && !esAgregado(o)) return false;
    return true;
}

void completarIndices(Conexion& con) {
    if (sqlite3_db_readonly(con.handle(), "main") == 1) return;
    const Esquema actual = esquemaDe(con);
    std::vector<const ObjetoDelEsquema*> faltantes;
    for (const ObjetoDelEsquema& o : esquemaDeUnaBaseNueva())
        if (esAgregado(o) && !esta(actual, o)) faltantes.push_back(&o);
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

// Each table of a new Rep.mdb with its columns in order.
const std::vector<std::pair<QString, QStringList>>& tablasDeUnRepNuevo() {
    static const auto tablas = deUnArchivoNuevo(esquemaRep(), [](Conexion& con) {
        std::vector<std::pair<QString, QStringList>> r;
        for (const ObjetoDelEsquema& o : esquemaDe(con))
            if (o.tipo == QLatin1String("table")) r.emplace_back(o.nombre, con.columnasDe(o.nombre));
        return r;
    });
    return tablas;
}

bool esDano(const ErrorBase& e) {
    const int codigo = e.codigo() & 0xFF;
    return codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB;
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

ErrorBase noSePudo(const QString& que, const QString& ruta) {
    return ErrorBase(ErrorBase::Tipo::Otro, SQLITE_CANTOPEN, QStringLiteral("no se pudo %1 %2").arg(que, ruta));
}

}  // namespace

bool esRepUtilizable(const QString& ruta) {
    if (!QFileInfo(ruta).isFile()) return false;
    try {
        auto con = Conexion::abrir(ruta, std::nullopt);
        for (const auto& [tabla, columnas] : tablasDeUnRepNuevo())
            if (!con->tieneTabla(tabla) || con->columnasDe(tabla) != columnas) return false;
        return con->valor(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
    } catch (const ErrorBase& e) {
        if (esDano(e)) return false;
        throw;
    }
}

QString rehacerRep(const QString& ruta) {
    QString apartado;
    if (QFileInfo::exists(ruta)) {
        apartado = nombreParaApartar(ruta);
        // Its journal belongs to it: left behind it would be played into
        // the new file.
        const QString diario = ruta + QStringLiteral("-journal");
        if (QFileInfo::exists(diario) && !QFile::rename(diario, apartado + QStringLiteral("-journal")))
            throw noSePudo(QStringLiteral("apartar"), diario);
        if (!QFile::rename(ruta, apartado)) throw noSePudo(QStringLiteral("apartar"), ruta);
    }
    try {
        crearBase(ruta, esquemaRep(), std::nullopt);
    } catch (const ErrorBase&) {
        // The damaged file stays where it was found.
        if (!apartado.isEmpty()) {
            QFile::rename(apartado, ruta);
            QFile::rename(apartado + QStringLiteral("-journal"), ruta + QStringLiteral("-journal"));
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
