/*
 * Holds the cage actions behind the battery map: reading one animal, choosing which option flags
 * apply, deleting an animal, moving it, and listing nursing young. Delete and move ask all their
 * questions first and only then write. All writes for one action happen in a single Transaccion on
 * Bd(). An ErrorBase is caught and reported as no change made, and the function returns its
 * failure value. The animal's live assignments are either copied into the history and then
 * deleted, or just deleted.
 */
#include "batteries/Jaulas.h"

#include "animals/Animales.h"
#include "batteries/ListasLugar.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"

#include <algorithm>

using Modulo::Bd;
using mensajes::Botones;
using mensajes::Icono;
using mensajes::Respuesta;

namespace jaulas {
namespace {

const QString kAtencion = QStringLiteral("Atencion...");

void avisar(const QString& texto, QWidget* padre) {
    mensajes::mostrar(texto, Icono::Informacion, Botones::Aceptar, kAtencion, padre);
}

Respuesta preguntarTres(const QString& texto, QWidget* padre) {
    return mensajes::mostrar(texto, Icono::Pregunta, Botones::SiNoCancelar, kAtencion, padre);
}

// The males of a female's assignments, each once, in the order of the
// assignments, each code between the marks given.
QStringList machosDe(const std::vector<Asignacion>& suyas, const QString& marca = {}) {
    // Duplicates are detected on the marked text, so a male appearing in two assignments is listed
    // once.
    QStringList machos;
    for (const auto& a : suyas)
        if (!machos.contains(marca + a.codigom + marca)) machos << marca + a.codigom + marca;
    return machos;
}

// "A", "A Y B", "A, B Y C".
QString enumerar(QStringList partes) {
    // Uses takeLast, so the list must not be empty. Callers reach it only with more than one male.
    const QString ultima = partes.takeLast();
    return partes.isEmpty() ? ultima : partes.join(QStringLiteral(", ")) + QStringLiteral(" Y ") + ultima;
}

}  // namespace

std::optional<Animal> animal(const QString& codigo) {
    Consulta c(Bd(), QStringLiteral("SELECT codigo, sexo, codigomadre, codigopadre, fnac FROM animales WHERE codigo = ?"),
               {codigo});
    // No matching code gives nullopt; the birth date is returned in short form.
    if (!c.siguiente()) return std::nullopt;
    return Animal{c.texto(0), c.texto(1), c.texto(2), c.texto(3), valores::fechaCorta(c.valor(4))};
}

std::array<bool, 5> botonesDeOpciones(bool tronera, bool conCodigo) {
    // Five flags. In a tronera the first is always set, the fourth never, and the rest follow
    // conCodigo. In a cage the first is set only with no code, the next three follow conCodigo,
    // and the fifth is never set.
    if (tronera) return {true, conCodigo, conCodigo, false, conCodigo};
    return {!conCodigo, conCodigo, conCodigo, conCodigo, false};
}

std::vector<Asignacion> asignacionesDelMacho(const QString& codigo) { return asignaciones::delMacho(codigo); }

std::vector<Asignacion> asignacionesDeLaHembra(const QString& codigo) { return asignaciones::deLaHembra(codigo); }

std::vector<Asignacion> todasLasAsignaciones(const QString& codigo) {
    // The male's assignments come first. The female's are appended only when their id is not
    // already there, so an assignment in both lists appears once.
    auto r = asignacionesDelMacho(codigo);
    for (auto& a : asignacionesDeLaHembra(codigo))
        if (std::none_of(r.begin(), r.end(), [&](const Asignacion& x) { return x.id == a.id; }))
            r.push_back(std::move(a));
    return r;
}

bool tieneAsignacionesComoMacho(const QString& codigo) { return asignaciones::tieneComoMacho(codigo); }

bool FechasCorrectas(const std::vector<Asignacion>& lista) {
    // An empty list counts as correct. One assignment missing either date makes the whole list
    // incorrect.
    for (const auto& a : lista)
        if (!asignaciones::tieneFecha(a.apertura) || !asignaciones::tieneFecha(a.clausura)) return false;
    return true;
}

void GrabaHistorial(const std::vector<Asignacion>& lista) {
    // Each assignment is copied to the history and then deleted, in list order.
    for (const auto& a : lista) {
        asignaciones::agregarAlHistorial(asignaciones::servicioDe(a));
        asignaciones::borrar(a.id);
    }
}

void borrarAsignaciones(const std::vector<Asignacion>& lista) {
    for (const auto& a : lista) asignaciones::borrar(a.id);
}

void Elimina(const QString& codigo) { animales::eliminarConSusFilas(codigo); }

QString textoMachoConAsignaciones(const QString& codigo) {
    return QStringLiteral("QUITE TODAS LAS ASIGNACIONES PARA PODER MOVER AL MACHO ") + codigo +
           QStringLiteral(" DE LA TRONERA");
}

bool eliminarDesdeJaula(const QString& codigo, QWidget* padre) {
    if (!mensajes::preguntarSiNo(QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE ANIMAL?\rCODIGO: ") + codigo, kAtencion,
                                 padre))
        return false;

    // Every live assignment of the animal ends, as male and as female: none
    // may keep its colour on the map or hold its partner on the farm.
    const std::vector<Asignacion> suyas = todasLasAsignaciones(codigo);
    // Decides only which wording the question uses; every assignment in suyas ends either way.
    const bool comoMacho = tieneAsignacionesComoMacho(codigo);

    bool aHistoria = false;
    if (!suyas.empty()) {
        const QStringList machos = machosDe(suyas);
        const QString pregunta =
            comoMacho ? QStringLiteral("ESTE MACHO POSEE HEMBRAS ASIGNADAS. SI LO ELIMINA SE PERDERAN LAS ASIGNACIONES "
                                     "¿DESEA GUARDAR LAS ASIGNACIONES EN EL HISTORIAL?")
                    : machos.size() > 1
                    ? QStringLiteral("ESTA HEMBRA POSEE MACHOS ASIGNADOS (") + enumerar(machos) +
                          QStringLiteral("). SI LA ELIMINA SE PERDERAN LAS ASIGNACIONES ¿DESEA GUARDAR LAS "
                                         "ASIGNACIONES EN EL HISTORIAL?")
                    : QStringLiteral("ESTA HEMBRA POSEE UN MACHO ASIGNADO (") + suyas.front().codigom +
                          QStringLiteral("). SI LA ELIMINA SE PERDERA LA ASIGNACION ¿DESEA GUARDAR LA ASIGNACION EN EL "
                                         "HISTORIAL?");
        // Si keeps the history only when every date is complete. Otherwise a second question must
        // also get Si, and then the animal is deleted without history. No deletes without history.
        // Cancel, or any other answer, changes nothing.
        switch (preguntarTres(pregunta, padre)) {
        case Respuesta::Si:
            aHistoria = FechasCorrectas(suyas);
            if (!aHistoria &&
                preguntarTres(QStringLiteral("PARA GUARDAR EN EL HISTORIAL DEBE TENER LAS FECHAS DE APERTURA Y "
                                             "CLAUSURA DE TRONERA COMPLETAS, ¿ELIMINAR DE TODAS MANERAS (NO SE "
                                             "GUARDARAN LOS DATOS EN EL HISTORIAL)?"),
                              padre) != Respuesta::Si)
                return false;
            break;
        case Respuesta::No: break;
        default: return false;
        }
    }

    try {
        // Assignments and the animal go in one transaction. True is returned only after confirmar.
        Transaccion t(Bd());
        if (aHistoria)
            GrabaHistorial(suyas);
        else
            borrarAsignaciones(suyas);
        Elimina(codigo);
        t.confirmar();
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO ELIMINAR EL ANIMAL. NO SE HIZO NINGUN CAMBIO."), e, kAtencion, padre);
        return false;
    }
    return true;
}

void avisarOcupada(const QString& ocupante, QWidget* padre) { avisar(animales::textoJaulaOcupada(ocupante), padre); }

void avisarYaNoEsta(const QString& codigo, QWidget* padre) {
    avisar(QStringLiteral("EL ANIMAL ") + codigo + QStringLiteral(" YA NO ESTA EN ESTA JAULA"), padre);
}

bool sigueEnElLugar(const QString& codigo, const QString& bateria, int fila, int columna) {
    // IS NOT also matches a NULL estado, so only nursing young are excluded.
    return Bd().existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo = ? AND bateria = ? AND fila = ? AND "
                                      "columna = ? AND estado IS NOT ?"),
                       {codigo, bateria, fila, columna, animales::kLactante});
}

namespace {
animales::Lugar lugarDestino(const Movimiento& m) { return animales::lugarDeTextos({m.bateria, m.fila, m.columna}); }
}  // namespace

void MueveAnimal(const QString& codigo, const Movimiento& m) {
    // The target place arrives as text and is converted before the UPDATE. umov takes the move's
    // date.
    const animales::Lugar l = lugarDestino(m);
    Bd().ejecutar(QStringLiteral("UPDATE animales SET bateria = ?, fila = ?, columna = ?, umov = ? WHERE codigo = ?"),
                  {l.bateria, l.fila, l.columna, valores::iso(m.fecha), codigo});
}

void GrabaHist(const Asignacion& a, const Movimiento& m) {
    // The female's place before the move and the move's date.
    asignaciones::Servicio s = asignaciones::servicioDe(a);
    s.fecha = m.fecha;
    s.b = m.bateriaAntes;
    s.f = m.filaAntes;
    s.columna = m.columnaAntes;
    s.codigoh = m.codigo;
    asignaciones::agregarAlHistorial(s);
}

ResultadoMover mover(const Movimiento& m, QWidget* padre) {
    // Checks run before any question, each ending in Rechazado: a female sent to the tronera, an
    // incomplete place, an occupied cage (skipped for kSinAsignar and the tronera), and a male
    // with assignments.
    const bool hembra = m.sexo == QLatin1String("Hembra");
    if (hembra && m.columna == animales::kTronera) {
        avisar(QStringLiteral("NO SE PUEDE MOVER UNA HEMBRA A LA TRONERA"), padre);
        return ResultadoMover::Rechazado;
    }
    if (!lugarCompleto(m.bateria, m.fila, m.columna, padre)) return ResultadoMover::Rechazado;
    // A cage holds one animal besides its nursing young.
    if (m.bateria != animales::kSinAsignar && m.columna != animales::kTronera) {
        if (auto otro = animales::ocupanteDe(m.bateria, m.fila.toInt(), m.columna.toInt(), m.codigo)) {
            avisarOcupada(*otro, padre);
            return ResultadoMover::Rechazado;
        }
    }

    // A male leaves the tronera only once his females are taken from him.
    if (tieneAsignacionesComoMacho(m.codigo)) {
        // Checked wherever the animal stands, before its own assignments as a female are looked
        // at.
        avisar(textoMachoConAsignaciones(m.codigo), padre);
        return ResultadoMover::Rechazado;
    }
    // Every live assignment of the animal as a female ends with the move.
    const std::vector<Asignacion> suyas = asignacionesDeLaHembra(m.codigo);
    bool aHistoria = false;
    if (!suyas.empty()) {
        // Unlike deletion, incomplete dates refuse the move outright, whichever answer would have
        // followed.
        if (!FechasCorrectas(suyas)) {
            avisar(QStringLiteral("POR FAVOR CHEQUEE LAS FECHAS DE CIERRE Y APERTURA DE TRONERA, ESTEN COMPLETAS"), padre);
            return ResultadoMover::Rechazado;
        }
        const QStringList machos = machosDe(suyas, QStringLiteral("-"));
        const QString encabezado =
            machos.size() > 1
                ? QStringLiteral("ESTA HEMBRA POSEE MACHOS ASIGNADOS ") + enumerar(machos) +
                      QStringLiteral(" . SI LA MUEVE DE SU ACTUAL UBICACION PERDERA LAS ASIGNACIONES.")
                : QStringLiteral("ESTA HEMBRA POSEE UN MACHO ASIGNADO -") + suyas.front().codigom +
                      QStringLiteral("- . SI LA MUEVE DE SU ACTUAL UBICACION PERDERA LA ASIGNACION.");
        const QString pregunta =
            encabezado +
            QStringLiteral("\r"
                           "PRECIONE -SI- PARA MOVER EL ANIMAL SIN GRABAR EN EL HISTORIAL\r"
                           "PRECIONE -NO- PARA MOVER EL ANIMAL Y GRABAR EN EL HISTORIAL\r"
                           "PRECIONE -CANCELAR- PARA ANULAR EL MOVIMIENTO");
        // The mapping is the reverse of deletion: Si moves without history, No records history.
        // Cancel gives Cancelado, which callers can tell apart from Rechazado.
        switch (preguntarTres(pregunta, padre)) {
        case Respuesta::Si: break;
        case Respuesta::No: aHistoria = true; break;
        default: return ResultadoMover::Cancelado;
        }
    }

    try {
        Transaccion t(Bd());
        for (const auto& a : suyas) {
            // History is written with the place before the move and the move's date, then every
            // assignment is deleted whether or not history was kept.
            if (aHistoria) GrabaHist(a, m);
            asignaciones::borrar(a.id);
        }
        // The old place is read before the UPDATE so the nursing young can be found where the
        // mother was. With no old place they stay where they are.
        const std::optional<animales::Lugar> antes = animales::lugarDe(m.codigo);
        MueveAnimal(m.codigo, m);
        // Her nursing young go with her to the new cage.
        if (antes) animales::llevarLactantes(m.codigo, *antes, lugarDestino(m), m.fecha);
        t.confirmar();
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO MOVER EL ANIMAL. NO SE HIZO NINGUN CAMBIO."), e, kAtencion, padre);
        return ResultadoMover::Rechazado;
    }
    return ResultadoMover::Movido;
}

std::vector<Lactante> lactantesDe(const QString& madre) {
    std::vector<Lactante> r;
    // Matches the mother's code with estado 'Lactante', in insertion order.
    Consulta c(Bd(),
               QStringLiteral("SELECT codigo, fnac, sexo, codigomadre, codigopadre FROM animales "
                              "WHERE codigomadre = ? AND estado = 'Lactante' ORDER BY rowid"),
               {madre});
    while (c.siguiente())
        r.push_back({c.texto(0), valores::fechaCorta(c.valor(1)), c.texto(2), c.texto(3), c.texto(4)});
    return r;
}

}  // namespace jaulas
