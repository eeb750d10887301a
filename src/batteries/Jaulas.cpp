#include "batteries/Jaulas.h"

#include "animals/Animales.h"
#include "batteries/ListasLugar.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"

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

}  // namespace

std::optional<Animal> animal(const QString& codigo) {
    Consulta c(Bd(), QStringLiteral("SELECT codigo, sexo, codigomadre, codigopadre, fnac FROM animales WHERE codigo = ?"),
               {codigo});
    if (!c.siguiente()) return std::nullopt;
    return Animal{c.texto(0), c.texto(1), c.texto(2), c.texto(3), valores::fechaCorta(c.valor(4))};
}

std::array<bool, 5> botonesDeOpciones(bool tronera, bool conCodigo) {
    if (tronera) return {true, conCodigo, conCodigo, false, conCodigo};
    return {!conCodigo, conCodigo, conCodigo, conCodigo, false};
}

std::vector<Asignacion> asignacionesDelMacho(const QString& codigo) { return asignaciones::delMacho(codigo); }

std::vector<Asignacion> asignacionesDeLaHembra(const QString& codigo) { return asignaciones::deLaHembra(codigo); }

bool tieneAsignacionesComoMacho(const QString& codigo) { return asignaciones::tieneComoMacho(codigo); }

bool FechasCorrectas(const std::vector<Asignacion>& lista) {
    for (const auto& a : lista)
        if (!asignaciones::tieneFecha(a.apertura) || !asignaciones::tieneFecha(a.clausura)) return false;
    return true;
}

void GrabaHistorial(const std::vector<Asignacion>& lista) {
    for (const auto& a : lista) {
        asignaciones::agregarAlHistorial(asignaciones::servicioDe(a));
        asignaciones::borrar(a.id);
    }
}

void borrarAsignaciones(const std::vector<Asignacion>& lista) {
    for (const auto& a : lista) asignaciones::borrar(a.id);
}

void Elimina(const QString& codigo) {
    for (const char* tabla : {"pieles", "muertes", "ventas", "enfermedad", "animales"})
        Bd().ejecutar(QStringLiteral("DELETE FROM %1 WHERE codigo = ?").arg(QLatin1String(tabla)), {codigo});
}

bool eliminarDesdeJaula(const QString& codigo, bool tronera, const QString& sexo, QWidget* padre) {
    if (!mensajes::preguntarSiNo(QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE ANIMAL?\rCODIGO: ") + codigo, kAtencion,
                                 padre))
        return false;

    std::vector<Asignacion> asignaciones;
    if (tronera)
        asignaciones = asignacionesDelMacho(codigo);
    else if (sexo == QLatin1String("Hembra"))
        asignaciones = asignacionesDeLaHembra(codigo);

    bool aHistoria = false;
    if (!asignaciones.empty()) {
        const QString pregunta =
            tronera ? QStringLiteral("ESTE MACHO POSEE HEMBRAS ASIGNADAS. SI LO ELIMINA SE PERDERAN LAS ASIGNACIONES "
                                     "¿DESEA GUARDAR LAS ASIGNACIONES EN EL HISTORIAL?")
                    : QStringLiteral("ESTA HEMBRA POSEE UN MACHO ASIGNADO (") + asignaciones.front().codigom +
                          QStringLiteral("). SI LA ELIMINA SE PERDERA LA ASIGNACION ¿DESEA GUARDAR LA ASIGNACION EN EL "
                                         "HISTORIAL?");
        switch (preguntarTres(pregunta, padre)) {
        case Respuesta::Si:
            aHistoria = FechasCorrectas(asignaciones);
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
        Transaccion t(Bd());
        if (aHistoria)
            GrabaHistorial(asignaciones);
        else
            borrarAsignaciones(asignaciones);
        Elimina(codigo);
        t.confirmar();
    } catch (const ErrorBase&) {
        mensajes::mostrar(QStringLiteral("NO SE PUDO ELIMINAR EL ANIMAL. NO SE HIZO NINGUN CAMBIO."), Icono::Critico,
                          Botones::Aceptar, kAtencion, padre);
        return false;
    }
    return true;
}

std::optional<QString> ocupanteDe(const QString& bateria, int fila, int columna, const QString& excepto) {
    const QVariant v = Bd().valor(QStringLiteral("SELECT codigo FROM animales WHERE bateria = ? AND fila = ? AND "
                                                 "columna = ? AND estado IS NOT 'Lactante' AND codigo <> ? LIMIT 1"),
                                  {bateria, fila, columna, excepto});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

void avisarOcupada(const QString& ocupante, QWidget* padre) {
    avisar(QStringLiteral("LA JAULA ELEGIDA ESTA OCUPADA POR EL ANIMAL ") + ocupante, padre);
}

void MueveAnimal(const QString& codigo, const Movimiento& m) {
    const animales::Lugar l = animales::lugarDeTextos({m.bateria, m.fila, m.columna});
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
    const bool hembra = m.sexo == QLatin1String("Hembra");
    if (hembra && m.columna == animales::kTronera) {
        avisar(QStringLiteral("NO SE PUEDE MOVER UNA HEMBRA A LA TRONERA"), padre);
        return ResultadoMover::Rechazado;
    }
    if (!lugarCompleto(m.bateria, m.fila, m.columna, padre)) return ResultadoMover::Rechazado;
    // A cage holds one animal besides its nursing young.
    if (m.bateria != animales::kSinAsignar && m.columna != animales::kTronera) {
        if (auto otro = ocupanteDe(m.bateria, m.fila.toInt(), m.columna.toInt(), m.codigo)) {
            avisarOcupada(*otro, padre);
            return ResultadoMover::Rechazado;
        }
    }

    // A male never reaches the move while he has live assignments; any other
    // animal ends its first live assignment as a female.
    std::optional<Asignacion> asignacion;
    bool aHistoria = false;
    if (m.sexo != QLatin1String("Macho")) {
        const auto asignaciones = asignacionesDeLaHembra(m.codigo);
        if (!asignaciones.empty()) asignacion = asignaciones.front();
    }
    if (asignacion) {
        if (!FechasCorrectas({*asignacion})) {
            avisar(QStringLiteral("POR FAVOR CHEQUEE LAS FECHAS DE CIERRE Y APERTURA DE TRONERA, ESTEN COMPLETAS"), padre);
            return ResultadoMover::Rechazado;
        }
        const QString pregunta =
            QStringLiteral("ESTA HEMBRA POSEE UN MACHO ASIGNADO -") + asignacion->codigom +
            QStringLiteral("- . SI LA MUEVE DE SU ACTUAL UBICACION PERDERA LA ASIGNACION.\r"
                           "PRECIONE -SI- PARA MOVER EL ANIMAL SIN GRABAR EN EL HISTORIAL\r"
                           "PRECIONE -NO- PARA MOVER EL ANIMAL Y GRABAR EN EL HISTORIAL\r"
                           "PRECIONE -CANCELAR- PARA ANULAR EL MOVIMIENTO");
        switch (preguntarTres(pregunta, padre)) {
        case Respuesta::Si: break;
        case Respuesta::No: aHistoria = true; break;
        default: return ResultadoMover::Cancelado;
        }
    }

    try {
        Transaccion t(Bd());
        if (asignacion) {
            if (aHistoria) GrabaHist(*asignacion, m);
            asignaciones::borrar(asignacion->id);
        }
        MueveAnimal(m.codigo, m);
        t.confirmar();
    } catch (const ErrorBase&) {
        mensajes::mostrar(QStringLiteral("NO SE PUDO MOVER EL ANIMAL. NO SE HIZO NINGUN CAMBIO."), Icono::Critico,
                          Botones::Aceptar, kAtencion, padre);
        return ResultadoMover::Rechazado;
    }
    return ResultadoMover::Movido;
}

std::vector<Lactante> lactantesDe(const QString& madre) {
    std::vector<Lactante> r;
    Consulta c(Bd(),
               QStringLiteral("SELECT codigo, fnac, sexo, codigomadre, codigopadre FROM animales "
                              "WHERE codigomadre = ? AND estado = 'Lactante' ORDER BY rowid"),
               {madre});
    while (c.siguiente())
        r.push_back({c.texto(0), valores::fechaCorta(c.valor(1)), c.texto(2), c.texto(3), c.texto(4)});
    return r;
}

}  // namespace jaulas
