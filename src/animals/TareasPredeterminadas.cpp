/*
 * Offers an animal the catalogue's default tasks. The query keeps activities whose standar and
 * activa flags are both nonzero, in id order. The question is built from their names, each placed
 * after a carriage return. If the caller's callback answers yes, one pending task per activity is
 * written. Each task is dated that activity's interval in days after the birth date and carries
 * the place texts given.
 */
#include "animals/TareasPredeterminadas.h"

#include "common/Modulo.h"

namespace animales {

using Modulo::Bd;

std::vector<ActividadPredeterminada> actividadesPredeterminadas() {
    std::vector<ActividadPredeterminada> r;
    Consulta c(Bd(), QStringLiteral("SELECT actividad, intervalo, unicavez, standar FROM CatActividades"
                                    " WHERE standar <> 0 AND activa <> 0 ORDER BY id"));
    while (c.siguiente()) r.push_back({c.texto(0), c.valor(1), c.entero(2) != 0, c.entero(3) != 0});
    return r;
}

QString preguntaTareas(const QString& codigo, const std::vector<ActividadPredeterminada>& actividades) {
    QString lista;
    for (const auto& a : actividades) lista += QLatin1Char('\r') + a.actividad;
    return QStringLiteral("¿Desea cargar las siguientes Tareas que figuran por defecto a ") + codigo +
           QStringLiteral(" :? ") + lista;
}

void escribirTareas(const QString& codigo, const QDate& fnac, const TextosLugar& lugar,
                    const std::vector<ActividadPredeterminada>& actividades) {
    for (const auto& a : actividades) {
        bool ok = false;
        // The interval is read through its text, so a stored " 30 " gives 30 days after the birth
        // date. A non-numeric interval fails the conversion.
        const qint64 dias = a.intervalo.toString().trimmed().toLongLong(&ok);
        // This check runs per activity, so tasks written for the earlier activities in the list
        // have already been added when it throws. An invalid birth date throws on the first
        // activity.
        if (!ok || !fnac.isValid())
            throw ErrorBase(ErrorBase::Tipo::Otro, 0,
                            QStringLiteral("intervalo no válido en la actividad ") + a.actividad);
        // Columns 3 and 9 are not set here.
        Registro t = Bd().nuevo(QStringLiteral("tareas"));
        t[1] = false;                  // realizada: pending
        t[2] = fnac.addDays(dias);     // fechatar
        t[4] = codigo;                 // asignado
        t[5] = a.actividad;            // tarea
        t[6] = lugar.bateria;          // the texts the record shows
        t[7] = lugar.fila;
        t[8] = lugar.columna;
        t[10] = a.unicavez;
        t[11] = a.standar;
        Bd().agregar(t);
    }
}

void AgregarTareas(const QString& codigo, const QDate& fnac, const TextosLugar& lugar,
                   const std::function<bool(const QString& pregunta)>& preguntar) {
    const auto actividades = actividadesPredeterminadas();
    // No question is asked when no activity qualifies or when there is no callback.
    if (actividades.empty() || !preguntar) return;
    if (preguntar(preguntaTareas(codigo, actividades))) escribirTareas(codigo, fnac, lugar, actividades);
}

}  // namespace animales
