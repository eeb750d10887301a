#include "common/Inicio.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Revision.h"
#include "data/Separaciones.h"
#include "data/Valores.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>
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

SeparacionesPorDecir avisoAlAbrir;

QString nombreAjustes() { return QString::fromLatin1(instalacion::kArchivoAjustes); }

QString carpeta() { return instalacion::carpetaAplicacion(); }

QString carpetaNativa() { return QDir::toNativeSeparators(carpeta()); }

QString problemaDeAjustes() {
    switch (instalacion::estadoAjustes()) {
    case instalacion::EstadoAjustes::Correctos: return {};
    case instalacion::EstadoAjustes::Faltantes:
        return QStringLiteral("NO SE ENCUENTRA EL ARCHIVO DE CONFIGURACION %1 EN LA CARPETA DEL PROGRAMA (%2).")
            .arg(nombreAjustes(), carpetaNativa());
    case instalacion::EstadoAjustes::Ilegibles:
        return QStringLiteral("EL ARCHIVO DE CONFIGURACION %1 NO SE PUEDE LEER (NO TIENE PERMISO DE LECTURA).")
            .arg(nombreAjustes());
    case instalacion::EstadoAjustes::SinClave:
        return QStringLiteral("FALTA LA CLAVE DE LA BASE DE DATOS EN EL ARCHIVO DE CONFIGURACION %1.").arg(nombreAjustes());
    }
    return {};
}

// Only damage advises the last backup: whatever else stopped the start
// leaves the farm's file as it was, and a start once it is mended works.
QString baseDanada() {
    return QStringLiteral("EL ARCHIVO Db.mdb ESTA DAÑADO. PARA SEGUIR TRABAJANDO, COPIE EN LA CARPETA DEL PROGRAMA (%1) "
                          "EL ARCHIVO Db.mdb DE SU ULTIMO BACKUP, EN LUGAR DEL DAÑADO, Y VUELVA A INICIAR EL PROGRAMA.\r"
                          "SI COPIA UN Db.mdb A MANO, BORRE ANTES EL ARCHIVO Db.mdb-journal QUE HAYA EN LA CARPETA: ES "
                          "DEL ARCHIVO ANTERIOR Y DAÑARIA EL COPIADO.")
        .arg(carpetaNativa());
}

// diferencias: what the file has that the program does not make, or lacks.
QString baseAjena(const QStringList& diferencias) {
    const QString cuales = diferencias.isEmpty()
        ? QStringLiteral("TIENE TABLAS, COLUMNAS, INDICES, DISPARADORES O VISTAS QUE EL PROGRAMA NO HACE")
        : diferencias.join(QStringLiteral("; "));
    return QStringLiteral("EL ARCHIVO Db.mdb DE LA CARPETA DEL PROGRAMA (%1) NO ES UNA BASE DE DATOS DE ESTE PROGRAMA: "
                          "%2. EL ARCHIVO NO SE TOCO.\rPONGA EN SU LUGAR EL Db.mdb DEL CRIADERO (SI LO CAMBIO CON OTRO "
                          "PROGRAMA, DESHAGA ESOS CAMBIOS) Y VUELVA A INICIAR EL PROGRAMA.")
        .arg(carpetaNativa(), cuales);
}

// What the schema of a foreign file differs in; nothing when even that
// cannot be read now.
QStringList diferenciasDe(Conexion& con) {
    try {
        return instalacion::diferenciasConUnaBaseNueva(con);
    } catch (const ErrorBase&) {
        return {};
    }
}

// A check or an open that could not be done: the file was not changed.
QString noSePudoTerminar(int codigo) {
    switch (codigo & 0xFF) {
    case SQLITE_FULL:
        return QStringLiteral("EL DISCO ESTA LLENO: Db.mdb NO SE PUDO REVISAR Y NO SE CAMBIO. LIBERE ESPACIO EN EL DISCO "
                              "DE LA CARPETA DEL PROGRAMA (%1) Y EN EL DE LA CARPETA TEMPORAL DEL SISTEMA, Y VUELVA A "
                              "INICIAR EL PROGRAMA.")
            .arg(carpetaNativa());
    case SQLITE_IOERR:
        return QStringLiteral("Db.mdb NO SE PUDO LEER O ESCRIBIR: EL DISCO DIO UN ERROR. VUELVA A INICIAR EL PROGRAMA; "
                              "SI EL ERROR SE REPITE, REVISE EL DISCO.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Db.mdb ESTA BLOQUEADO POR OTRO PROGRAMA. CIERRE EL OTRO PROGRAMA Y VUELVA A INICIAR "
                              "ESTE.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("Db.mdb O LA CARPETA DEL PROGRAMA (%1) ES DE SOLO LECTURA: EL PROGRAMA NO PUEDE "
                              "ESCRIBIR EN LA BASE DE DATOS. DELE PERMISO DE ESCRITURA Y VUELVA A INICIAR EL PROGRAMA.")
            .arg(carpetaNativa());
    case SQLITE_NOMEM:
        return QStringLiteral("NO ALCANZO LA MEMORIA PARA REVISAR Db.mdb, QUE NO SE CAMBIO. CIERRE OTROS PROGRAMAS Y "
                              "VUELVA A INICIAR ESTE.");
    default:
        return QStringLiteral("Db.mdb NO SE PUEDE LEER (NO TIENE PERMISO DE LECTURA, O EL DISCO FALLA). VUELVA A "
                              "INICIAR EL PROGRAMA CUANDO SE PUEDA LEER.");
    }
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
        return QStringLiteral("LA CLAVE DE LA INSTALACION NO CORRESPONDE A Db.mdb, O EL COMIENZO DEL ARCHIVO "
                              "ESTA DAÑADO.");
    case SQLITE_CORRUPT:
        return baseDanada();
    case SQLITE_IOERR:  // a read, or the open for writing, failed twice
        return QStringLiteral("Db.mdb NO SE PUDO ABRIR PARA LEER Y ESCRIBIR: EL DISCO DIO UN ERROR. VUELVA A INICIAR "
                              "EL PROGRAMA; SI EL ERROR SE REPITE, REVISE EL DISCO.");
    default:
        return noSePudoTerminar(e.codigo());
    }
}

QString problemaDeRevision(const revision::Resultado& r, Conexion& con) {
    switch (r.causa) {
    case revision::Causa::Sana:
    case revision::Causa::IndicesRehechos: return {};
    case revision::Causa::Ajena: return baseAjena(diferenciasDe(con));
    case revision::Causa::Danada: return baseDanada();
    case revision::Causa::NoSeLeyo: return noSePudoTerminar(r.codigo);
    }
    return baseDanada();
}

// The check of every farm database (revision::revisarParaUsar): its schema,
// and where the whole file is checked, its pages and indexes; indexes that
// only need to be built anew from the rows are. The long steps tell nothing
// while they read: they run on a thread of their own (the connection is used
// there alone) while avance is called here now and then.
// Separations are written down beside the file before they are committed.
revision::Resultado revisarParaElArranque(Conexion& con, bool revisionCompleta, const std::function<void()>& avance) {
    separaciones::Anotador anotador;
    if (!revisionCompleta) return revision::revisarParaUsar(con, false, &anotador);
    std::future<revision::Resultado> trabajo;
    try {
        trabajo = std::async(std::launch::async,
                             [&con, &anotador] { return revision::revisarParaUsar(con, true, &anotador); });
    } catch (const std::system_error&) {
        // No thread to be had: the check runs here, the window unpainted.
        return revision::revisarParaUsar(con, true, &anotador);
    }
    while (trabajo.wait_for(std::chrono::milliseconds(40)) != std::future_status::ready)
        if (avance) avance();
    return trabajo.get();
}

}  // namespace

QString AvisoAlAbrir() { return avisoAlAbrir.texto(); }

void AvisoAlAbrirDado() { avisoAlAbrir.dichas(); }

SeparacionesPorDecir::SeparacionesPorDecir(const std::vector<revision::ClaveSeparada>& tambien)
    : separadas_(tambien) {
    if (!Modulo::BaseDatos) return;
    const auto confirmadas = separaciones::confirmadas(*Modulo::BaseDatos);
    if (!confirmadas) return;
    leidas_ = true;
    // Those written down first, in their order, then the others given.
    std::vector<revision::ClaveSeparada> todas = *confirmadas;
    for (const revision::ClaveSeparada& s : separadas_)
        if (std::find(todas.begin(), todas.end(), s) == todas.end()) todas.push_back(s);
    separadas_ = std::move(todas);
}

QString SeparacionesPorDecir::texto() const { return ClavesSeparadas(separadas_); }

void SeparacionesPorDecir::dichas() {
    if (leidas_) separaciones::dichas();
    leidas_ = false;
}

namespace {

bool esTabla(const QString& tabla, const char* nombre) {
    return tabla.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ClavesRepetidas(const std::vector<revision::ClaveRepetida>& repetidas) {
    QStringList lineas;
    bool soloBaterias = true;
    for (const revision::ClaveRepetida& r : repetidas) {
        const QString nombres = r.claves.join(QStringLiteral(" Y "));
        const bool bateria = esTabla(r.tabla, "baterias");
        soloBaterias = soloBaterias && bateria;
        if (esTabla(r.tabla, "animales"))
            lineas << QStringLiteral("LOS ANIMALES %1 TIENEN EL MISMO CODIGO (EL PROGRAMA NO DISTINGUE MAYUSCULAS DE "
                                     "MINUSCULAS).")
                          .arg(nombres);
        else if (bateria)
            lineas << QStringLiteral("LAS BATERIAS %1 TIENEN EL MISMO NOMBRE (EL PROGRAMA NO DISTINGUE MAYUSCULAS DE "
                                     "MINUSCULAS).")
                          .arg(nombres);
        else
            lineas << QStringLiteral("EN LA TABLA %1 HAY FILAS CON LA MISMA CLAVE: %2.").arg(r.tabla, nombres);
    }
    if (lineas.isEmpty()) return {};
    // Batteries alone take the feminine.
    lineas << (soloBaterias ? QStringLiteral("AL PROXIMO INICIO DEL PROGRAMA, LA PRIMERA CONSERVA SU NOMBRE Y CADA UNA "
                                             "DE LAS OTRAS RECIBE UNO PROPIO, CON SUS DATOS; EL PROGRAMA LE DIRA CUAL.")
                            : QStringLiteral("AL PROXIMO INICIO DEL PROGRAMA, EL PRIMERO CONSERVA SU CODIGO Y CADA UNO "
                                             "DE LOS OTROS RECIBE UNO PROPIO, CON SUS DATOS; EL PROGRAMA LE DIRA CUAL."));
    return lineas.join(QLatin1Char('\r'));
}

QString ClavesSeparadas(const std::vector<revision::ClaveSeparada>& separadas) {
    QStringList lineas;
    bool animales = false, baterias = false, otras = false;
    const bool todasConSusDatos = std::all_of(separadas.begin(), separadas.end(),
                                              [](const revision::ClaveSeparada& s) { return s.datosCon.isEmpty(); });
    for (const revision::ClaveSeparada& s : separadas) {
        QString linea;
        if (esTabla(s.tabla, "animales")) {
            linea = QStringLiteral("EL ANIMAL %1 COMPARTIA EL CODIGO CON %2: AHORA SE LLAMA %3")
                        .arg(s.anterior, s.primera, s.nueva);
            animales = true;
        } else if (esTabla(s.tabla, "baterias")) {
            linea = QStringLiteral("LA BATERIA %1 COMPARTIA EL NOMBRE CON %2: AHORA SE LLAMA %3")
                        .arg(s.anterior, s.primera, s.nueva);
            baterias = true;
        } else {
            linea = QStringLiteral("EN LA TABLA %1, LA CLAVE %2 SE REPETIA CON %3: AHORA ES %4")
                        .arg(s.tabla, s.anterior, s.primera, s.nueva);
            otras = true;
        }
        // Rows naming the very same bytes as an earlier record's cannot be
        // told apart: the user reads where they stayed. Where that is so of
        // some, each of the others says it kept its own.
        if (!s.datosCon.isEmpty())
            linea += QStringLiteral(" (SUS DATOS NO SE DISTINGUIAN DE LOS DE %1 Y QUEDARON CON %1)").arg(s.datosCon);
        else if (!todasConSusDatos)
            linea += QStringLiteral(" Y CONSERVA SUS PROPIOS DATOS");
        lineas << linea + QLatin1Char('.');
    }
    if (lineas.isEmpty()) return {};
    // Batteries alone take the feminine.
    if (todasConSusDatos)
        lineas << (baterias && !animales && !otras ? QStringLiteral("CADA UNA CONSERVA SUS PROPIOS DATOS.")
                                                   : QStringLiteral("CADA UNO CONSERVA SUS PROPIOS DATOS."));
    if (animales)
        lineas << QStringLiteral("PUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN LA LISTA Y "
                                 "PULSE -MODIFICAR-.");
    if (baterias) lineas << QStringLiteral("PUEDE DARLE OTRO NOMBRE A UNA BATERIA EN LA CONFIGURACION DE BATERIAS.");
    return lineas.join(QLatin1Char('\r'));
}

QString AbrirBaseDelCriadero(bool revisionCompleta, const std::function<void()>& avance) {
    avisoAlAbrir = SeparacionesPorDecir();
    const QString ruta = Modulo::RutaDeBase(QStringLiteral("db"));
    if (!QFileInfo(ruta).isFile())
        return QStringLiteral("NO SE ENCUENTRA EL ARCHIVO Db.mdb EN LA CARPETA DEL PROGRAMA (%1).").arg(carpetaNativa());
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
    const revision::Resultado revisada = revisarParaElArranque(*enRevision, revisionCompleta, avance);
    if (!revisada.utilizable()) return problemaDeRevision(revisada, *enRevision);
    enRevision.reset();
    try {
        Modulo::AbrirBase(QStringLiteral("db"));
    } catch (const ErrorBase& e) {
        return problemaAlAbrir(e, ruta);
    }
    // This start's separations, and those an earlier run committed and
    // did not live to tell (a kill, a failure after the commit).
    avisoAlAbrir = SeparacionesPorDecir(revisada.separadas);
    return {};
}

}  // namespace inicio
