#include "batteries/Mapa.h"

#include "animals/Asignaciones.h"
#include "common/Controles.h"
#include "common/Modulo.h"

using Modulo::Bd;

namespace mapa {
namespace {

QColor colorDe(const Consulta& c, int columna) {
    return c.esNulo(columna) ? colorCaraBoton() : colorDeTexto(c.texto(columna));
}

// The first live assignment of a female (by codigoh) or of a male (by
// codigom) gives the colour.
QColor colorPorCodigo(asignaciones::Papel papel, const QString& codigo) {
    const auto color = asignaciones::colorDe(papel, codigo);
    return color ? colorDeTexto(*color) : colorCaraBoton();
}

}  // namespace

Dibujo leer(const QString& nombreBateria) {
    Dibujo d;
    d.bateria = baterias::buscar(nombreBateria).value_or(baterias::Bateria{nombreBateria, 0, 0});
    const int n = d.bateria.columnas;
    for (auto& fila : d.jaulas) fila.resize(static_cast<size_t>(qMax(n, 0)));

    // Tronera males are drawn in every row 1 to 6, cages only up to the
    // battery's columns; nursing young never occupy a place. The mother test
    // goes by the mother's index ("+" keeps the state's index out of it: a
    // farm has thousands of nursing young, a mother a handful).
    Consulta c(Bd(),
               QStringLiteral("SELECT a.codigo, a.sexo, a.fila, a.columna, "
                              "EXISTS (SELECT 1 FROM animales l WHERE l.codigomadre = a.codigo "
                              "AND +l.estado = 'Lactante'), ") +
                   asignaciones::subconsultaColor(asignaciones::Papel::Hembra, QStringLiteral("a.codigo")) + QStringLiteral(", CASE WHEN a.columna = 0 THEN ") +
                   asignaciones::subconsultaColor(asignaciones::Papel::Macho, QStringLiteral("a.codigo")) +
                   QStringLiteral(" END FROM animales a WHERE a.bateria = ? AND a.estado IS NOT 'Lactante' "
                                  "AND a.fila BETWEEN 1 AND 6 AND a.columna BETWEEN 0 AND ? "
                                  "ORDER BY a.codigo"),
               {nombreBateria, n});
    while (c.siguiente()) {
        const int f = static_cast<int>(c.entero(2));
        const int col = static_cast<int>(c.entero(3));
        Ocupante o{c.texto(0), c.texto(1), c.entero(4) != 0, colorCaraBoton()};
        if (col == 0) {
            o.color = colorDe(c, 6);
            d.troneras[static_cast<size_t>(f - 1)].push_back(std::move(o));
        } else {
            o.color = colorDe(c, 5);
            d.jaulas[static_cast<size_t>(f - 1)][static_cast<size_t>(col - 1)].push_back(std::move(o));
        }
    }
    return d;
}

pinturas::Jaula pinturaDe(const Ocupante& o) {
    if (o.madre) return pinturas::Jaula::Madre;
    if (o.sexo == QLatin1String("Macho")) return pinturas::Jaula::Macho;
    if (o.sexo == QLatin1String("Hembra")) return pinturas::Jaula::Hembra;
    return pinturas::Jaula::Indefinido;
}

QColor ColorDeHembra(const QString& codigo) { return colorPorCodigo(asignaciones::Papel::Hembra, codigo); }

QColor ColoresXTroneras(const QString& codigo) { return colorPorCodigo(asignaciones::Papel::Macho, codigo); }

QStringList machosDeTronera(const QString& bateria, int fila) {
    QStringList r;
    Consulta c(Bd(),
               QStringLiteral("SELECT codigo FROM animales WHERE bateria = ? AND fila = ? AND columna = 0 "
                              "AND estado IS NOT 'Lactante' ORDER BY codigo"),
               {bateria, fila});
    while (c.siguiente()) r << c.texto(0);
    return r;
}

int arribaDeFila(int fila) { return 7470 - 1440 * (fila - 1); }

std::vector<Ubicacion> AcomodarTroneras(int n) {
    // Neighbouring buttons overlap by 15 twips; six or more keep the
    // template's height and stand 240 apart.
    static const std::vector<std::vector<Ubicacion>> tabla{
        {},
        {{0, 1155}},
        {{0, 585}, {570, 585}},
        {{0, 405}, {390, 405}, {780, 405}},
        {{0, 315}, {300, 315}, {600, 315}, {900, 315}},
        {{0, 255}, {240, 255}, {480, 255}, {720, 255}, {960, 255}},
    };
    if (n < 0) return {};
    if (n < static_cast<int>(tabla.size())) return tabla[static_cast<size_t>(n)];
    std::vector<Ubicacion> r;
    for (int k = 0; k < n; ++k) r.push_back({240 * k, 255});
    return r;
}

int pasoAdelante(int izquierda, int ancho, int limite) {
    return izquierda >= limite - ancho ? izquierda - kAnchoColumna : izquierda;
}

int pasoAtras(int izquierda) { return izquierda < 180 ? izquierda + kAnchoColumna : izquierda; }

std::array<bool, 4> botonesImprimir(int columnas) {
    // One more sheet for each further ten columns; the fourth sheet holds
    // columns 31 to 50, so a battery of 41 to 50 columns needs all four.
    return {true, columnas > 10, columnas > 20, columnas > 30};
}

}  // namespace mapa
