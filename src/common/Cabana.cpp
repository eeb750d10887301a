/*
 * Reads and saves the farm's heading data in Db.mdb's usuario row and keeps the heading columns of
 * Rep.mdb's row equal to it. When Rep cannot take a change, the change to Db.mdb is undone. The
 * file also remakes a damaged Rep.mdb, explains in Spanish why that failed, and checks a logo
 * picture by path, size and a full decode.
 */
#include "common/Cabana.h"

#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Valores.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <sqlite3.h>

namespace cabana {
namespace {

// Limits for a logo picture: 32 MiB of file and 10000 pixels a side, checked before the picture is
// decoded.
constexpr qint64 kBytesMaximos = 32LL * 1024 * 1024;
constexpr int kLadoMaximo = 10000;

// Columns 1 to kCopiadas of Db.mdb's row are copied into Rep.mdb's.
constexpr int kCopiadas = 7;

// The first row of `usuario` on con. A database that lost its row gets it
// back, so the farm's data can always be saved.
Registro filaUsuario(Conexion& con, bool* agregada = nullptr) {
    // An empty filter gives the first row. agregada is only ever set to true, so the caller must
    // start it false.
    if (auto r = con.registro(QStringLiteral("usuario"), {})) return *r;
    Registro nueva = con.nuevo(QStringLiteral("usuario"));
    con.agregar(nueva);
    if (agregada) *agregada = true;
    return nueva;
}

QString textoDe(const ErrorBase& e) { return mensajes::motivo(e); }

// The copied columns of either database's row, by position.
void fijarTextos(Registro& fila, const Datos& d) {
    const QString textos[kCopiadas] = {d.nombre, d.direccion, d.localidad, d.cp, d.telefono, d.email, d.logo};
    // Column i+1 takes text i; column 0 is never written.
    for (int i = 0; i < kCopiadas; ++i) fila[i + 1] = textos[i];
}

}  // namespace

Datos leer() {
    Datos d;
    std::optional<Registro> fila;
    try {
        // Any database error leaves every field empty and the date invalid.
        fila = Modulo::Bd().registro(QStringLiteral("usuario"), {});
    } catch (const ErrorBase&) {
    }
    if (!fila) return d;
    QString* textos[] = {&d.nombre, &d.direccion, &d.localidad, &d.cp, &d.telefono, &d.email, &d.logo};
    for (int i = 0; i < 7 && i + 1 < fila->cantidad(); ++i) *textos[i] = fila->texto(i + 1);
    // The start date is read only when the row has a column 8.
    if (fila->cantidad() > 8) d.inicio = valores::fecha((*fila)[8]);
    return d;
}

Guardado guardar(const Datos& d) {
    using Estado = Guardado::Estado;
    bool agregada = false;
    Registro anterior;
    try {
        Registro fila = filaUsuario(Modulo::Bd(), &agregada);
        // A copy of the row before the change, put back if Rep.mdb fails.
        anterior = fila;
        fijarTextos(fila, d);
        // An invalid date is stored as null.
        fila[8] = d.inicio.isValid() ? QVariant(valores::iso(d.inicio)) : QVariant();
        Modulo::Bd().actualizar(fila);
    } catch (const ErrorBase& e) {
        return {Estado::NadaGuardado, textoDe(e)};
    }

    QString motivo;
    bool repEscrita = false;
    try {
        // Inside this block Modulo::Bd() writes Rep.mdb's row. repEscrita marks that the write
        // succeeded, so a failure in volver alone can be told apart.
        Modulo::EnBaseRep rep;
        Registro copia = filaUsuario(Modulo::Bd());
        fijarTextos(copia, d);
        Modulo::Bd().actualizar(copia);
        repEscrita = true;
        rep.volver();
        return {};
    } catch (const ErrorBase& e) {
        motivo = textoDe(e);
    }
    // Rep was written but the return to Db.mdb failed: both rows hold the new data and nothing is
    // undone.
    if (repEscrita) return {Estado::SinVolverADb, motivo};

    // Db.mdb takes back what it held, so that the pair stays as it was.
    try {
        // A row that filaUsuario added is removed; a row that existed gets its old values back.
        if (agregada)
            Modulo::Bd().eliminar(anterior);
        else
            Modulo::Bd().actualizar(anterior);
        return {Estado::NadaGuardado, motivo};
    } catch (const ErrorBase&) {
        // The undo failed too, so Db.mdb keeps the new data.
        return {Estado::SoloEnDb, motivo};
    }
}

void igualarCopiaEnRep() {
    try {
        const std::optional<Registro> fuente = Modulo::Bd().registro(QStringLiteral("usuario"), {});
        if (!fuente) return;
        auto rep = Conexion::abrir(Modulo::RutaDeBase(QStringLiteral("rep")), std::nullopt, Acceso::EscrituraExigida);
        Registro copia = filaUsuario(*rep);
        bool iguales = true;
        // Null and empty text count as different, so a null against "" rewrites the copy.
        for (int i = 1; iguales && i <= kCopiadas; ++i)
            iguales = (*fuente)[i].isNull() == copia[i].isNull() && (*fuente)[i].toString() == copia[i].toString();
        if (iguales) return;
        for (int i = 1; i <= kCopiadas; ++i) copia[i] = (*fuente)[i];
        rep->actualizar(copia);
    } catch (const ErrorBase&) {
    }
}

namespace {

// Why Rep.mdb could not be made anew, and what helps.
QString rehechaSinExito(const ErrorBase& e) {
    QString causa;
    // The low byte of an extended SQLite code is its primary code: SQLITE_IOERR_WRITE (778) gives
    // 10, SQLITE_IOERR.
    switch (e.codigo() & 0xFF) {
    case SQLITE_FULL: causa = QStringLiteral("EL DISCO ESTA LLENO: LIBERE ESPACIO EN EL DISCO"); break;
    case SQLITE_IOERR: causa = QStringLiteral("EL DISCO DIO UN ERROR AL ESCRIBIRLA: REVISE EL DISCO"); break;
    default:
        causa = QStringLiteral("NO SE PUEDE ESCRIBIR EN LA CARPETA DEL PROGRAMA (%1): DELE PERMISO DE ESCRITURA")
                    .arg(QDir::toNativeSeparators(instalacion::carpetaAplicacion()));
    }
    return QStringLiteral("LA BASE DE REPORTES Rep.mdb ESTA DAÑADA O FALTA, Y NO SE PUDO HACER DE NUEVO.\r%1 "
                          "Y VUELVA A INTENTARLO.\rRep.mdb SOLO GUARDA LO QUE SE IMPRIME: LOS DATOS DEL CRIADERO "
                          "ESTAN EN Db.mdb Y NO SE PIERDEN.")
        .arg(causa);
}

}  // namespace

QString prepararBaseDeReportes() {
    const QString ruta = Modulo::RutaDeBase(QStringLiteral("rep"));
    // A usable file is kept as it is; errors from this check reach the caller.
    if (instalacion::esRepUtilizable(ruta)) return {};
    try {
        instalacion::rehacerRep(ruta);
    } catch (const ErrorBase& e) {
        return rehechaSinExito(e);
    }
    // The new file's heading copy is filled from Db.mdb.
    igualarCopiaEnRep();
    return {};
}

void avisarBaseDeReportes(const QString& aviso, QWidget* padre) {
    mensajes::mostrar(aviso, mensajes::Icono::Critico, mensajes::Botones::Aceptar, QStringLiteral("Atencion"), padre);
}

bool tieneExtensionDeImagen(const QString& ruta) {
    // Only the last three letters count: "Logo.JPG" passes, while "logo.jpeg" ends in "peg" and
    // fails.
    const QString ext = QFileInfo(ruta).fileName().right(3).toLower();
    return ext == QLatin1String("gif") || ext == QLatin1String("jpg") || ext == QLatin1String("bmp");
}

bool esImagenValida(const QString& ruta) {
    // Looked at before anything opens it: opening a pipe or a device could
    // hang or read without end.
    const QFileInfo info(ruta);
    if (!info.isFile() || info.size() <= 0 || info.size() > kBytesMaximos) return false;
    QImageReader lector(ruta);
    lector.setDecideFormatFromContent(true);
    // The size comes from the image header; the whole picture is decoded only after it passes.
    const QSize tam = lector.size();
    if (!tam.isValid() || tam.width() > kLadoMaximo || tam.height() > kLadoMaximo) return false;
    return !lector.read().isNull();
}

}  // namespace cabana
