#include "batteries/Baterias.h"

#include "common/Modulo.h"
#include "data/Valores.h"

#include <cmath>

using Modulo::Bd;
using mensajes::Icono;

namespace baterias {
namespace {

const QString kErrorIngreso = QStringLiteral("Error en ingreso de dato");

// A box's number when it holds one that is whole and within [minimo, maximo].
bool enRango(const QString& caja, int minimo, int maximo) {
    const auto v = valores::leerImporte(caja);
    if (!v) return false;
    return *v >= minimo && *v <= maximo && std::floor(*v) == *v;
}

Bateria leer(const Consulta& c) {
    return {c.texto(0), static_cast<int>(c.entero(1)), static_cast<int>(c.entero(2))};
}

}  // namespace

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
    if (valores::leerImporte(filas) && valores::leerImporte(columnas)) return std::nullopt;
    return Rechazo{QStringLiteral("CONTROLE QUE SEAN DATOS NUMERICOS.\r(FILAS - COLUMNAS)\r") + nombre,
                   Icono::Exclamacion, kErrorIngreso, Campo::Ninguno};
}

std::optional<Rechazo> controlarNombre(const QString& nombre) {
    if (!nombre.isEmpty()) return std::nullopt;
    return Rechazo{QStringLiteral("INGRESE EL NOMBRE DE LA BATERIA"), Icono::Exclamacion, kErrorIngreso,
                   Campo::Nombre};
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

std::optional<Rechazo> controlarAlta(const QString& nombre, const QString& filas, const QString& columnas) {
    if (auto r = controlarNumeros(nombre, filas, columnas)) return r;
    if (auto r = controlarNombre(nombre)) return r;
    if (auto r = controlarFilas(nombre, filas)) return r;
    return controlarColumnas(nombre, columnas);
}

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
        return e.esClaveDuplicada() ? Resultado::NombreExistente : Resultado::Fallo;
    }
}

Resultado modificar(const QString& nombreAnterior, const Bateria& b) {
    try {
        Bd().ejecutar(QStringLiteral("UPDATE baterias SET nombre = ?, filas = ?, columnas = ? WHERE nombre = ?"),
                      {b.nombre, b.filas, b.columnas, nombreAnterior});
        return Resultado::Hecho;
    } catch (const ErrorBase& e) {
        return e.esClaveDuplicada() ? Resultado::NombreExistente : Resultado::Fallo;
    }
}

void eliminar(const QString& nombre) {
    Bd().ejecutar(QStringLiteral("DELETE FROM baterias WHERE nombre = ?"), {nombre});
}

}  // namespace baterias
