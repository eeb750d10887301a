#include "common/Inicio.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Revision.h"
#include "data/Valores.h"

#include <QFileInfo>
#include <chrono>
#include <future>
#include <sqlite3.h>

namespace inicio {

QString FechaEnPalabras(const QDate& fecha) {
    // Qt counts Monday as day 1.
    static const char* const kDias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    static const char* const kMeses[] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                          "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (!fecha.isValid()) return {};
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromLatin1(kDias[fecha.dayOfWeek() - 1]))
        .arg(fecha.day())
        .arg(QString::fromLatin1(kMeses[fecha.month() - 1]))
        .arg(fecha.year(), 4, 10, QLatin1Char('0'));
}

QDate FinicioGuardada() {
    return valores::fecha(Modulo::Bd().valor(QStringLiteral("SELECT finicio FROM usuario ORDER BY id LIMIT 1")));
}

void LeerFechaInicio() {
    const QDate f = FinicioGuardada();
    if (f.isValid()) Modulo::FechaInicio = f;
}

void LeerValorDolar() {
    Modulo::RsCompartido = Modulo::Bd().registros(QStringLiteral("cotizaciones"), QStringLiteral("moneda = ?"),
                                                  {QStringLiteral("dolar")}, {}, 1);
    if (Modulo::RsCompartido.empty()) return;
    if (const auto valor = valores::leerImporte(Modulo::RsCompartido.front().texto(2))) Modulo::ValorDolar = *valor;
}

namespace {

QString nombreAjustes() { return QString::fromLatin1(instalacion::kArchivoAjustes); }

QString carpeta() { return instalacion::carpetaAplicacion(); }

QString problemaDeAjustes() {
    switch (instalacion::estadoAjustes()) {
    case instalacion::EstadoAjustes::Correctos: return {};
    case instalacion::EstadoAjustes::Faltantes:
        return QStringLiteral("No se encuentra el archivo de configuración %1 en la carpeta del programa (%2).")
            .arg(nombreAjustes(), carpeta());
    case instalacion::EstadoAjustes::Ilegibles:
        return QStringLiteral("El archivo de configuración %1 no se puede leer (no tiene permiso de lectura).")
            .arg(nombreAjustes());
    case instalacion::EstadoAjustes::SinClave:
        return QStringLiteral("Falta la clave de la base de datos en el archivo de configuración %1.").arg(nombreAjustes());
    }
    return {};
}

QString baseDanada() {
    return QStringLiteral("El archivo Db.mdb está dañado. Para seguir trabajando, copie en la carpeta del programa (%1) "
                          "el archivo Db.mdb de su último BackUp, en lugar del dañado, y vuelva a iniciar el programa.")
        .arg(carpeta());
}

// SQLCipher reads whole pages: a file of another length was cut short.
bool tieneLargoDeBaseCifrada(const QString& ruta) {
    const qint64 largo = QFileInfo(ruta).size();
    return largo > 0 && largo % 1024 == 0;
}

QString problemaAlAbrir(const ErrorBase& e, const QString& ruta) {
    switch (e.codigo() & 0xFF) {
    case SQLITE_NOTADB:  // the password does not open it, or its first pages are damaged
        if (!tieneLargoDeBaseCifrada(ruta)) return baseDanada();
        return QStringLiteral("La clave de la instalación no corresponde a Db.mdb, o el comienzo del archivo "
                              "está dañado.");
    case SQLITE_CORRUPT:
        return baseDanada();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Db.mdb está bloqueado por otro programa.");
    case SQLITE_IOERR:  // a read, or the open for writing, failed twice
        return QStringLiteral("Db.mdb no se pudo abrir para leer y escribir: el disco dio un error. Vuelva a iniciar "
                              "el programa; si el error se repite, revise el disco.");
    default:
        return QStringLiteral("Db.mdb no se puede leer (no tiene permiso de lectura, o el disco falla).");
    }
}

// The check of every farm database (revision::revisar): its schema, and
// where the whole file is checked, its pages and indexes; indexes that only
// need to be built anew from the rows are. The long steps tell nothing while
// they read: they run on a thread of their own (the connection is used there
// alone) while avance is called here now and then.
bool esBaseDelSistema(Conexion& con, bool revisionCompleta, const std::function<void()>& avance) {
    if (!revisionCompleta) return revision::revisar(con, false) == revision::Estado::Sana;
    auto trabajo = std::async(std::launch::async, [&con] {
        const revision::Estado estado = revision::revisar(con, true);
        if (estado == revision::Estado::IndicesDesordenados || estado == revision::Estado::IndicesDistintos)
            return revision::rehacerIndices(con);
        return estado;
    });
    while (trabajo.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready)
        if (avance) avance();
    return trabajo.get() == revision::Estado::Sana;
}

}  // namespace

QString AbrirBaseDelCriadero(bool revisionCompleta, const std::function<void()>& avance) {
    const QString ruta = Modulo::RutaDeBase(QStringLiteral("db"));
    if (!QFileInfo(ruta).isFile())
        return QStringLiteral("No se encuentra el archivo Db.mdb en la carpeta del programa (%1).").arg(carpeta());
    if (QString p = problemaDeAjustes(); !p.isEmpty()) return p;
    // The file is checked on a connection of its own: nothing is written
    // to it (not even the rebuilt indexes of a new text order) before it
    // is found sound, but the indexes that a whole check found not to match
    // its sound rows, built anew from them. A file of any other schema (put
    // in the folder by hand) is left as it was found.
    std::unique_ptr<Conexion> enRevision;
    try {
        enRevision = Conexion::abrir(ruta, instalacion::claveBase());
    } catch (const ErrorBase& e) {
        return problemaAlAbrir(e, ruta);
    }
    // A file cut short is damaged whatever its pages hold.
    if (!tieneLargoDeBaseCifrada(ruta)) return baseDanada();
    bool delSistema = false;
    try {
        delSistema = esBaseDelSistema(*enRevision, revisionCompleta, avance);
    } catch (const ErrorBase&) {
        // A read the damage stopped.
    }
    enRevision.reset();
    if (!delSistema) return baseDanada();
    try {
        Modulo::AbrirBase(QStringLiteral("db"));
    } catch (const ErrorBase& e) {
        return problemaAlAbrir(e, ruta);
    }
    return {};
}

}  // namespace inicio
