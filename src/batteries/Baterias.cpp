/*
 * Keeps the batteries of the baterias table: reading them, checking the form's name, rows and
 * columns, inserting, updating with the rename of every reference, deleting, and checking whether
 * shrinking or deleting would strand animals or tronera assignments. Each check returns an
 * optional Rechazo with message, icon, title and the field to focus; nullopt means the value
 * passed. Insert and update turn a duplicate-key error into NombreExistente and any other
 * ErrorBase into Fallo.
 */
#include "batteries/Baterias.h"

#include "common/Modulo.h"
#include "data/Valores.h"

#include <cmath>

using Modulo::Bd;
using mensajes::Icono;

namespace baterias {
namespace {

const QString kErrorIngreso = QStringLiteral("Error en ingreso de dato");
const QString kAtencionPuntos = QStringLiteral("Atencion...");
const QString kPrefijoTarea = QStringLiteral("Bateria: ");

// A box's number when it holds one that is whole and within [minimo, maximo].
bool enRango(const QString& caja, int minimo, int maximo) {
    const auto v = valores::leerImporte(caja);
    if (!v) return false;
    return *v >= minimo && *v <= maximo && std::floor(*v) == *v;
}

// Relies on each SELECT listing nombre, filas, columnas in that order.
Bateria leer(const Consulta& c) {
    return {c.texto(0), static_cast<int>(c.entero(1)), static_cast<int>(c.entero(2))};
}

}  // namespace

// Table order (rowid), whereas nombres() returns names sorted alphabetically.
std::vector<Bateria> enOrdenDeTabla() {
    std::vector<Bateria> r;
    Consulta c(Bd(), QStringLiteral("SELECT nombre, filas, columnas FROM baterias ORDER BY rowid"));
    while (c.siguiente()) r.push_back(leer(c));
    return r;
}

QStringList nombres() {
    QStringList r;
    Consulta c(Bd(), QStringLiteral("SELECT nombre FROM baterias ORDER BY nombre"));
    while (c.siguiente()) r << c.texto(0);
    return r;
}

std::optional<Bateria> buscar(const QString& nombre) {
    Consulta c(Bd(), QStringLiteral("SELECT nombre, filas, columnas FROM baterias WHERE nombre = ?"), {nombre});
    if (!c.siguiente()) return std::nullopt;
    return leer(c);
}

bool hayBaterias() { return Bd().existe(QStringLiteral("SELECT 1 FROM baterias")); }

std::optional<Rechazo> controlarNumeros(const QString& nombre, const QString& filas, const QString& columnas) {
    // Both boxes must only parse as numbers here; ranges and whole numbers are checked later.
    if (valores::leerImporte(filas) && valores::leerImporte(columnas)) return std::nullopt;
    return Rechazo{QStringLiteral("CONTROLE QUE SEAN DATOS NUMERICOS.\r(FILAS - COLUMNAS)\r") + nombre,
                   Icono::Exclamacion, kErrorIngreso, Campo::Ninguno};
}

std::optional<Rechazo> controlarNombre(const QString& nombre) {
    if (!nombre.isEmpty()) return std::nullopt;
    return Rechazo{QStringLiteral("INGRESE EL NOMBRE DE LA BATERIA"), Icono::Exclamacion, kErrorIngreso,
                   Campo::Nombre};
}

std::optional<Rechazo> controlarReservado(const QString& nombre) {
    // "-1" is the battery value of animals with no place, as kFueraDeSinLugar below also uses.
    if (nombre != QLatin1String("-1")) return std::nullopt;
    return Rechazo{QStringLiteral("EL NOMBRE -1 ESTA RESERVADO PARA LOS LANVEROS SIN UBICACION\r"
                                  "POR FAVOR ESCRIBA OTRO NOMBRE"),
                   Icono::Exclamacion, kErrorIngreso, Campo::Nombre};
}

std::optional<Rechazo> controlarFilas(const QString& nombre, const QString& filas) {
    if (enRango(filas, 1, kMaxFilas)) return std::nullopt;
    return Rechazo{QStringLiteral("CONTROLE EL NUMERO DE FILAS INGRESADO.\r(DEBE SER UN NUMERO ENTRE 1 Y 6 "
                                  "INCLUSIVE)\r") + nombre,
                   Icono::Exclamacion, kErrorIngreso, Campo::Filas};
}

std::optional<Rechazo> controlarColumnas(const QString& nombre, const QString& columnas) {
    if (enRango(columnas, 1, kMaxColumnas)) return std::nullopt;
    return Rechazo{QStringLiteral("CONTROLE EL NUMERO DE COLUMNAS INGRESADO.\r(DEBE SER UN NUMERO ENTRE 1 Y 50 "
                                  "INCLUSIVE)\r") + nombre,
                   Icono::Exclamacion, kErrorIngreso, Campo::Columnas};
}

// The first failing check wins: non-numeric boxes, then an empty name, rows, columns, and the
// reserved name last, so "-1" with 9 rows is reported for its rows.
std::optional<Rechazo> controlarAlta(const QString& nombre, const QString& filas, const QString& columnas) {
    if (auto r = controlarNumeros(nombre, filas, columnas)) return r;
    if (auto r = controlarNombre(nombre)) return r;
    if (auto r = controlarFilas(nombre, filas)) return r;
    if (auto r = controlarColumnas(nombre, columnas)) return r;
    return controlarReservado(nombre);
}

// Unparsable text gives 0 and a fraction is truncated by the cast: "3.7" gives 3.
int numeroDe(const QString& caja) { return static_cast<int>(valores::leerImporte(caja).value_or(0)); }

Rechazo nombreExistente() {
    return {QStringLiteral("NOMBRE DE BATERIA EXISTENTE POR FAVOR ESCRIBA OTRO NOMBRE"), Icono::Informacion,
            QStringLiteral("Atencion"), Campo::Ninguno};
}

Resultado agregar(const Bateria& b) {
    try {
        Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, ?, ?)"),
                      {b.nombre, b.filas, b.columnas});
        return Resultado::Hecho;
    } catch (const ErrorBase& e) {
        // A duplicate key means the name is taken; any other database error is a plain failure.
        return e.esClaveDuplicada() ? Resultado::NombreExistente : Resultado::Fallo;
    }
}

// What stands without a place ("-1", -1, -1) is no battery's, even in a file
// that holds a battery named "-1": it never follows a rename.
const QString kFueraDeSinLugar = QStringLiteral(" AND NOT (bateria = '-1' AND fila = -1 AND columna = -1)");

// Four updates: animals (except those without a place), tronera males, tasks assigned by "Bateria:
// name", and the place of pending tasks; done tasks keep the old name.
void renombrarReferencias(const QString& anterior, const QString& nuevo) {
    Conexion& bd = Bd();
    // Renaming a battery "-1" to "X" moves an animal at ("-1", 2, 3) but leaves one at ("-1", -1,
    // -1).
    bd.ejecutar(QStringLiteral("UPDATE animales SET bateria = ? WHERE bateria = ?") + kFueraDeSinLugar, {nuevo, anterior});
    bd.ejecutar(QStringLiteral("UPDATE machostroneras SET b = ? WHERE b = ?"), {nuevo, anterior});
    // The battery-wide tasks are linked by the name; a pending task also
    // carries the place where it is to be done, a done one where it was.
    bd.ejecutar(QStringLiteral("UPDATE tareas SET asignado = ? WHERE asignado = ?"),
                {kPrefijoTarea + nuevo, kPrefijoTarea + anterior});
    bd.ejecutar(QStringLiteral("UPDATE tareas SET bateria = ? WHERE bateria = ? AND realizada = 0") + kFueraDeSinLugar,
                {nuevo, anterior});
}

Resultado modificar(const QString& nombreAnterior, const Bateria& b) {
    try {
        // confirmar runs only after every update, so an exception from any of them skips it.
        Transaccion t(Bd());
        Bd().ejecutar(QStringLiteral("UPDATE baterias SET nombre = ?, filas = ?, columnas = ? WHERE nombre = ?"),
                      {b.nombre, b.filas, b.columnas, nombreAnterior});
        // Whatever stands in the battery or names it follows it to its name.
        if (b.nombre != nombreAnterior) renombrarReferencias(nombreAnterior, b.nombre);
        t.confirmar();
        return Resultado::Hecho;
    } catch (const ErrorBase& e) {
        return e.esClaveDuplicada() ? Resultado::NombreExistente : Resultado::Fallo;
    }
}

// Removes only the battery's own row; whether anything still stands in it is for
// controlarEliminacion.
void eliminar(const QString& nombre) {
    Bd().ejecutar(QStringLiteral("DELETE FROM baterias WHERE nombre = ?"), {nombre});
}

// Counts rows whose row or column exceeds the given size; the tronera table's f and columna are
// cast so they compare as numbers.
Ocupacion fueraDeMedidas(const QString& nombre, int filas, int columnas) {
    Ocupacion o;
    o.animales = Bd().valor(QStringLiteral("SELECT count(*) FROM animales WHERE bateria = ? AND (fila > ? OR columna > ?)"),
                            {nombre, filas, columnas})
                     .toInt();
    o.asignaciones = Bd().valor(QStringLiteral("SELECT count(*) FROM machostroneras WHERE b = ? AND "
                                               "(CAST(f AS INTEGER) > ? OR CAST(columna AS INTEGER) > ?)"),
                                {nombre, filas, columnas})
                         .toInt();
    return o;
}

namespace {

// "HAY n ANIMALES UBICADOS <donde>. MUEVALOS ANTES DE <accion>", or the same
// for live assignments when no animal stands there.
std::optional<Rechazo> rechazoPorOcupacion(const Ocupacion& o, const QString& donde, const QString& accion) {
    // n = 1 gives "HAY 1 ANIMAL UBICADO"; n = 3 gives "HAY 3 ANIMALES UBICADOS".
    auto cuantos = [](int n, const QString& uno, const QString& varios) {
        return n == 1 ? QStringLiteral("HAY 1 ") + uno : QStringLiteral("HAY %1 ").arg(n) + varios;
    };
    QString texto;
    // Animals are reported first; assignments only when no animal is in the way.
    if (o.animales > 0)
        texto = cuantos(o.animales, QStringLiteral("ANIMAL UBICADO"), QStringLiteral("ANIMALES UBICADOS")) + donde +
                QStringLiteral(". MUEVALOS ANTES DE ") + accion;
    else if (o.asignaciones > 0)
        texto = cuantos(o.asignaciones, QStringLiteral("ASIGNACION DE TRONERA"),
                        QStringLiteral("ASIGNACIONES DE TRONERA")) +
                donde + QStringLiteral(". QUITELAS ANTES DE ") + accion;
    else
        return std::nullopt;
    return Rechazo{texto, Icono::Exclamacion, kAtencionPuntos, Campo::Ninguno};
}

}  // namespace

// Shrinking a 6 x 50 battery to 4 x 40 counts an animal at row 5 or at column 45.
std::optional<Rechazo> controlarAchique(const QString& nombre, int filas, int columnas) {
    return rechazoPorOcupacion(fueraDeMedidas(nombre, filas, columnas), QStringLiteral(" FUERA DE LAS NUEVAS MEDIDAS"),
                               QStringLiteral("ACHICAR LA BATERIA"));
}

std::optional<Rechazo> controlarEliminacion(const QString& nombre) {
    // Everything placed in the battery stands outside a battery of no size.
    return rechazoPorOcupacion(fueraDeMedidas(nombre, -1, -1), QStringLiteral(" EN LA BATERIA ") + nombre,
                               QStringLiteral("ELIMINAR LA BATERIA"));
}

}  // namespace baterias
