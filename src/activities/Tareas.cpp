/*
 * Reads and writes the activity catalogue and the task rows through the shared connection `Bd()`.
 * Task readers build their SQL either with `sentenciaVentana` or inline, and turn each result row
 * into a `Tarea` through `leerTarea`. Each query shares one `ValoresRepetidos`, so texts and dates
 * that repeat from row to row are reused. Catalogue code goes through `Registro` objects addressed
 * by column ordinals that must match the table layout. Writes that touch several rows run inside a
 * `Transaccion` and are confirmed only after the last step has succeeded. These include closing a
 * task with its next occurrence, saving an animal's list, batch inserts and storing `activa`
 * flags.
 */
#include "activities/Tareas.h"

#include "common/Modulo.h"
#include "common/ValoresRepetidos.h"
#include "data/Valores.h"

#include <algorithm>
#include <cmath>

namespace actividades {

using Modulo::Bd;

namespace {

// Ordinals of `tareas`.
enum Ordinal {
    // These positions index both the SELECT list in kColumnas and the fields of a `tareas`
    // Registro, so both must keep the same column order.
    oId = 0,
    oRealizada = 1,
    oFechatar = 2,
    oFecharea = 3,
    oAsignado = 4,
    oTarea = 5,
    oBateria = 6,
    oFila = 7,
    oColumna = 8,
    oObser = 9,
    oUnicavez = 10,
    oStandar = 11,
};

// The order here must match the Ordinal values, because leerTarea reads by position.
const QString kColumnas = QStringLiteral(
    "id, realizada, fechatar, fecharea, asignado, tarea, bateria, fila, columna, obser, unicavez, standar");

// Texts and dates through `textos`: a list of tasks repeats its days,
// activities, batteries and places row after row.
Tarea leerTarea(const Consulta& c, ValoresRepetidos& textos) {
    Tarea t;
    t.id = c.entero(oId);
    // Any nonzero stored value reads as true, not just 1.
    t.realizada = c.entero(oRealizada) != 0;
    t.fechatar = textos.fecha(c, oFechatar);
    t.fecharea = textos.fecha(c, oFecharea);
    t.asignado = textos.texto(c, oAsignado);
    t.tarea = textos.texto(c, oTarea);
    t.bateria = textos.texto(c, oBateria);
    t.fila = textos.texto(c, oFila);
    t.columna = textos.texto(c, oColumna);
    t.obser = textos.texto(c, oObser);
    t.unicavez = c.entero(oUnicavez) != 0;
    t.standar = c.entero(oStandar) != 0;
    return t;
}

// The single-row overload uses a fresh cache, since there is no run of rows to share it with.
Tarea leerTarea(const Consulta& c) {
    ValoresRepetidos textos;
    return leerTarea(c, textos);
}

// A stored interval in whole days: the nearest whole number, so that a
// fraction left by an older file reads the same on every screen.
std::optional<qint64> dias(const QVariant& intervalo) {
    bool ok = false;
    // Going through text accepts a number stored either as text or as a number. An empty string or
    // text that is not a number gives nullopt.
    const double n = intervalo.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n)) return std::nullopt;
    // The clamp keeps llround within qint64: 1e20 becomes 1e15. Halves round away from zero, so
    // 2.5 gives 3 and -2.5 gives -3.
    return std::llround(std::clamp(n, -1e15, 1e15));
}

std::vector<Tarea> leerTareas(const Sentencia& s) {
    std::vector<Tarea> r;
    Consulta c(Bd(), s.sql, s.parametros);
    // One cache serves the whole result set, which is where repeated texts pay off.
    ValoresRepetidos textos;
    while (c.siguiente()) r.push_back(leerTarea(c, textos));
    return r;
}

// A new pending task row.
void agregarPendiente(const QString& asignado, const QString& tarea, const QDate& fechatar, const LugarDeTarea& lugar,
                      bool unicavez, bool standar) {
    // The id, fecharea and obser columns are not set here and keep whatever the new record holds.
    Registro r = Bd().nuevo(QStringLiteral("tareas"));
    r[oRealizada] = false;
    r[oFechatar] = fechatar;
    r[oAsignado] = asignado;
    r[oTarea] = tarea;
    r[oBateria] = lugar.bateria;
    r[oFila] = lugar.fila;
    r[oColumna] = lugar.columna;
    r[oUnicavez] = unicavez;
    r[oStandar] = standar;
    Bd().agregar(r);
}

}  // namespace

// ---- The catalogue ----

namespace {

// Ordinals of `CatActividades`.
enum OrdinalCatalogo { cId = 0, cActividad = 1, cTipo = 2, cIntervalo = 3, cActiva = 4, cStandar = 5, cDetalles = 6,
                       // Positions in `CatActividades`, used by deRegistro and aRegistro.
                       cUnicavez = 7 };

Actividad deRegistro(const Registro& r) {
    Actividad a;
    a.id = r[cId].toLongLong();
    a.actividad = r.texto(cActividad);
    a.tipo = r.texto(cTipo);
    // The interval is kept as stored; readers turn it into days with dias or diasDeIntervalo.
    a.intervalo = r[cIntervalo];
    a.activa = r[cActiva].toLongLong() != 0;
    a.standar = r[cStandar].toLongLong() != 0;
    a.detalles = r.texto(cDetalles);
    a.unicavez = r[cUnicavez].toLongLong() != 0;
    return a;
}

// cId is not written, so a new record keeps the id the store gives it and an update keeps its own.
void aRegistro(const Actividad& a, Registro& r) {
    r[cActividad] = a.actividad;
    r[cTipo] = a.tipo;
    r[cIntervalo] = a.intervalo;
    r[cActiva] = a.activa;
    r[cStandar] = a.standar;
    r[cDetalles] = a.detalles;
    r[cUnicavez] = a.unicavez;
}

std::optional<Registro> registroActividad(qint64 id) {
    return Bd().registro(QStringLiteral("CatActividades"), QStringLiteral("id = ?"), {id});
}

}  // namespace

std::vector<Actividad> catalogo() {
    std::vector<Actividad> r;
    for (const Registro& f : Bd().registros(QStringLiteral("CatActividades"), {}, {}, QStringLiteral("actividad, id")))
        r.push_back(deRegistro(f));
    return r;
}

std::optional<Actividad> actividad(qint64 id) {
    const auto r = registroActividad(id);
    if (!r) return std::nullopt;
    return deRegistro(*r);
}

bool existeActividad(const QString& nombre) {
    return Bd().existe(QStringLiteral("SELECT 1 FROM CatActividades WHERE actividad = ?"), {nombre});
}

qint64 agregarActividad(const Actividad& a) {
    Registro r = Bd().nuevo(QStringLiteral("CatActividades"));
    aRegistro(a, r);
    Bd().agregar(r);
    // The id is read from r after agregar, which is how the caller learns the new row's key.
    return r[cId].toLongLong();
}

void modificarActividad(const Actividad& a) {
    auto r = registroActividad(a.id);
    // A vanished row makes this throw instead of being inserted again.
    if (!r) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("la actividad ya no existe"));
    aRegistro(a, *r);
    Bd().actualizar(*r);
}

void eliminarActividad(qint64 id) { Bd().ejecutar(QStringLiteral("DELETE FROM CatActividades WHERE id = ?"), {id}); }

std::optional<bool> cambiarStandar(qint64 id) {
    auto r = registroActividad(id);
    if (!r) return std::nullopt;
    // The new value is the negation of the stored one: 0 becomes true, and any nonzero value
    // becomes false.
    const bool standar = (*r)[cStandar].toLongLong() == 0;
    (*r)[cStandar] = standar;
    // Becoming standard forces the activity active; becoming custom leaves activa as it was.
    if (standar) (*r)[cActiva] = true;
    Bd().actualizar(*r);
    return standar;
}

void guardarActivas(const std::vector<std::pair<qint64, bool>>& activas) {
    // All updates commit together or not at all.
    Transaccion t(Bd());
    for (const auto& [id, activa] : activas)
        Bd().ejecutar(QStringLiteral("UPDATE CatActividades SET activa = ? WHERE id = ?"), {activa, id});
    t.confirmar();
}

QStringList nombresActividades() {
    QStringList r;
    Consulta c(Bd(), QStringLiteral("SELECT actividad FROM CatActividades ORDER BY id"));
    while (c.siguiente()) r << c.texto(0);
    return r;
}

// Among duplicate names, the lowest id wins.
std::optional<qint64> intervaloDe(const QString& actividad) {
    Consulta c(Bd(), QStringLiteral("SELECT intervalo FROM CatActividades WHERE actividad = ? ORDER BY id LIMIT 1"),
               {actividad});
    if (!c.siguiente()) return std::nullopt;
    return dias(c.valor(0));
}

// ---- Tasks ----

// The upper bound is the day after, so that a stored date that carries a
// time still counts for its day. The activity is compared with a unary plus:
// the planner then walks the date range of its index and never the far
// larger run of every task of one activity.
Sentencia sentenciaVentana(bool realizadas, const Ventana& v, bool ordenadas) {
    // Pending tasks are windowed by their due date, done tasks by their done date.
    const QString fecha = realizadas ? QStringLiteral("fecharea") : QStringLiteral("fechatar");
    Sentencia s;
    s.sql = QStringLiteral("SELECT ") + kColumnas + QStringLiteral(" FROM tareas WHERE realizada ") +
            (realizadas ? QStringLiteral("<> 0") : QStringLiteral("= 0"));
    if (v.desde.isValid()) {
        s.sql += QStringLiteral(" AND ") + fecha + QStringLiteral(" >= ?");
        s.parametros.push_back(valores::iso(v.desde));
    } else {
        // Even without a lower bound, rows with no date are left out.
        s.sql += QStringLiteral(" AND ") + fecha + QStringLiteral(" IS NOT NULL");
    }
    if (v.hasta.isValid()) {
        s.sql += QStringLiteral(" AND ") + fecha + QStringLiteral(" < ?");
        // A to-date of day D sends the start of day D+1, so a stored value of D with a time still
        // passes the "<" test.
        s.parametros.push_back(valores::isoDiaSiguiente(v.hasta));
    }
    if (!v.actividad.isEmpty()) {
        s.sql += QStringLiteral(" AND +tarea = ?");
        s.parametros.push_back(v.actividad);
    }
    // The id breaks ties between tasks on the same date, which keeps the order stable.
    if (ordenadas) s.sql += QStringLiteral(" ORDER BY ") + fecha + QStringLiteral(", id");
    return s;
}

std::vector<Tarea> pendientes(const Ventana& v, bool ordenadas) {
    return leerTareas(sentenciaVentana(false, v, ordenadas));
}

std::vector<Tarea> realizadas(const Ventana& v) { return leerTareas(sentenciaVentana(true, v, true)); }

std::optional<Tarea> tarea(qint64 id) {
    Consulta c(Bd(), QStringLiteral("SELECT ") + kColumnas + QStringLiteral(" FROM tareas WHERE id = ?"), {id});
    if (!c.siguiente()) return std::nullopt;
    return leerTarea(c);
}

ResultadoCierre cerrar(const Cierre& c) {
    Transaccion t(Bd());
    // The `realizada = 0` condition makes a second close of the same task find nothing and report
    // NoPendiente.
    auto fila = Bd().registro(QStringLiteral("tareas"), QStringLiteral("id = ? AND realizada = 0"), {c.id});
    // Returning before confirmar writes nothing.
    if (!fila) return ResultadoCierre::NoPendiente;
    Registro& r = *fila;
    r[oRealizada] = true;
    r[oFecharea] = c.fecharea;
    r[oObser] = c.obser;
    Bd().actualizar(r);
    if (c.proxima) {
        Registro n = Bd().nuevo(QStringLiteral("tareas"));
        n[oRealizada] = false;
        n[oFechatar] = *c.proxima;
        // Only the assignee, the activity and the three location texts are copied; obser, unicavez
        // and standar are not.
        for (int o : {oAsignado, oTarea, oBateria, oFila, oColumna}) n[o] = r[o];
        Bd().agregar(n);
    }
    t.confirmar();
    return ResultadoCierre::Cerrada;
}

int eliminarTareasDesde(const QString& asignado, const QDate& desde) {
    // Returns the count that ejecutar reports, and matches done and pending rows alike.
    return Bd().ejecutar(QStringLiteral("DELETE FROM tareas WHERE asignado = ? AND fechatar >= ?"),
                         {asignado, valores::iso(desde)});
}

std::optional<QDate> fechaTarea(const QString& actividad, const QString& asignado) {
    // Takes the first task by id, whether done or pending.
    const QVariant v = Bd().valor(
        QStringLiteral("SELECT fechatar FROM tareas WHERE tarea = ? AND asignado = ? ORDER BY id LIMIT 1"),
        {actividad, asignado});
    // No row, or a null date, gives an invalid date and so nothing.
    const QDate f = valores::fecha(v);
    if (!f.isValid()) return std::nullopt;
    return f;
}

// ---- A new animal's default tasks ----

std::vector<ActividadPredeterminada> actividadesPredeterminadas() {
    std::vector<ActividadPredeterminada> r;
    Consulta c(Bd(), QStringLiteral("SELECT actividad, intervalo, unicavez, standar FROM CatActividades"
                                    " WHERE standar <> 0 AND activa <> 0 ORDER BY id"));
    while (c.siguiente()) r.push_back({c.texto(0), c.valor(1), c.entero(2) != 0, c.entero(3) != 0});
    return r;
}

QString preguntaTareas(const QString& codigo, const std::vector<ActividadPredeterminada>& actividades) {
    QString lista;
    // Each name is preceded by a carriage return so it starts its own line in the question.
    for (const auto& a : actividades) lista += QLatin1Char('\r') + a.actividad;
    return QStringLiteral("¿Desea cargar las siguientes Tareas que figuran por defecto a ") + codigo +
           QStringLiteral(" :? ") + lista;
}

QStringList escribirTareas(const QString& codigo, const QDate& fnac, const LugarDeTarea& lugar,
                           const std::vector<ActividadPredeterminada>& actividades) {
    QStringList omitidas;
    for (const auto& a : actividades) {
        const auto n = dias(a.intervalo);
        // Without a numeric interval or a valid birth date, vence stays an invalid date and goes
        // through the same range check.
        const QDate vence = n && fnac.isValid() ? fnac.addDays(*n) : QDate();
        if (!valores::cabeEnLaBase(vence)) {
            omitidas << a.actividad;
            continue;
        }
        // Each task alone: one the store refuses takes back only itself.
        try {
            // Each task gets its own transaction, so a failure rolls back only that task.
            Transaccion t(Bd());
            agregarPendiente(codigo, a.actividad, vence, lugar, a.unicavez, a.standar);
            t.confirmar();
        } catch (const ErrorBase&) {
            omitidas << a.actividad;
        }
    }
    return omitidas;
}

QStringList AgregarTareas(const QString& codigo, const QDate& fnac, const LugarDeTarea& lugar,
                          const std::function<bool(const QString& pregunta)>& preguntar) {
    const auto actividades = actividadesPredeterminadas();
    // No question is asked when there is nothing to offer or no way to ask.
    if (actividades.empty() || !preguntar) return {};
    if (!preguntar(preguntaTareas(codigo, actividades))) return {};
    return escribirTareas(codigo, fnac, lugar, actividades);
}

// ---- The tasks of one animal, and of a battery ----

std::optional<Actividad> actividadPorNombre(const QString& nombre) {
    const auto filas =
        Bd().registros(QStringLiteral("CatActividades"), QStringLiteral("actividad = ?"), {nombre}, QStringLiteral("id"), 1);
    if (filas.empty()) return std::nullopt;
    return deRegistro(filas.front());
}

std::vector<Actividad> actividadesAsignables() {
    std::vector<Actividad> r;
    for (const Registro& f : Bd().registros(QStringLiteral("CatActividades"), QStringLiteral("tipo = ? AND activa <> 0"),
                                            {kIndividual}, QStringLiteral("id")))
        r.push_back(deRegistro(f));
    return r;
}

QStringList actividadesDeTipo(const QString& tipo) {
    QStringList r;
    Consulta c(Bd(), QStringLiteral("SELECT actividad FROM CatActividades WHERE tipo = ? ORDER BY id"), {tipo});
    while (c.siguiente()) r << c.texto(0);
    return r;
}

// A value that is not a number counts as 0 days.
qint64 diasDeIntervalo(const QVariant& intervalo) { return dias(intervalo).value_or(0); }

// The state is compared with a unary plus: the planner then walks the few
// rows of one assignee and never the far larger run of every pending task.
std::vector<Tarea> tareasDe(const QString& asignado, bool realizadas) {
    // The unary plus on realizada keeps the assignee index as the planner's route.
    return leerTareas({QStringLiteral("SELECT ") + kColumnas + QStringLiteral(" FROM tareas WHERE asignado = ? AND +realizada ") +
                           (realizadas ? QStringLiteral("<> 0") : QStringLiteral("= 0")) + QStringLiteral(" ORDER BY id"),
                       {asignado}});
}

void eliminarTarea(qint64 id) { Bd().ejecutar(QStringLiteral("DELETE FROM tareas WHERE id = ?"), {id}); }

std::optional<QDate> pendienteDe(const QString& asignado, const QString& actividad) {
    // Among several pending tasks of the same activity, the lowest id's due date is returned.
    const QDate f = valores::fecha(Bd().valor(
        QStringLiteral("SELECT fechatar FROM tareas WHERE asignado = ? AND tarea = ? AND +realizada = 0 ORDER BY id LIMIT 1"),
        {asignado, actividad}));
    if (!f.isValid()) return std::nullopt;
    return f;
}

namespace {

// The latest date the assignee did the activity.
QDate ultimaRealizacion(const QString& asignado, const QString& actividad) {
    // MAX over done tasks gives NULL when there are none, which reads as an invalid date.
    return valores::fecha(Bd().valor(
        QStringLiteral("SELECT MAX(fecharea) FROM tareas WHERE asignado = ? AND tarea = ? AND +realizada <> 0"),
        {asignado, actividad}));
}

}  // namespace

QDate proponerFecha(const PedidoFecha& p) {
    // The rules are tried in order; a fixed date wins over everything else.
    if (p.fija) return *p.fija;
    // Single-time activities ignore past completions.
    if (p.unicavez) return (p.nacimiento.isValid() ? p.nacimiento : p.hoy).addDays(p.intervalo);
    const QDate ultima = ultimaRealizacion(p.asignado, p.actividad);
    // Last done on day D with an interval of 30 proposes D+30; with no completion it proposes
    // today+30.
    return (ultima.isValid() ? ultima : p.hoy).addDays(p.intervalo);
}

void guardarTareasDelAnimal(const QString& codigo, const LugarDeTarea& lugar,
                            const std::vector<TareaEnLista>& filas) {
    // The whole list commits together.
    Transaccion t(Bd());
    for (const TareaEnLista& f : filas) {
        Registro r;
        if (f.id) {
            // A task closed or deleted meanwhile is no longer the list's to write.
            auto guardada = Bd().registro(QStringLiteral("tareas"), QStringLiteral("id = ? AND realizada = 0"), {*f.id});
            // Skipping here keeps the other rows of the list being written.
            if (!guardada) continue;
            r = *guardada;
        } else {
            r = Bd().nuevo(QStringLiteral("tareas"));
            // A new task starts pending with both flags off; the steps below may change them.
            r[oRealizada] = false;
            r[oUnicavez] = false;
            r[oStandar] = false;
        }
        r[oFechatar] = f.fechatar;
        r[oAsignado] = codigo;
        r[oTarea] = f.tarea;
        r[oBateria] = lugar.bateria;
        r[oFila] = lugar.fila;
        r[oColumna] = lugar.columna;
        // The mark only ever sets true; without it a stored task keeps its flag and a new one
        // stays false.
        if (f.standar) r[oStandar] = true;
        // Looked up for each row. An activity missing from the catalogue leaves the row's current
        // unicavez.
        if (const auto a = actividadPorNombre(f.tarea)) r[oUnicavez] = a->unicavez;
        // A stored row is updated and a new one inserted, according to where r came from.
        if (r.esNuevo())
            Bd().agregar(r);
        else
            Bd().actualizar(r);
    }
    t.confirmar();
}

// A battery "B2" becomes the assignee "Bateria: B2".
QString asignadoDeBateria(const QString& bateria) { return QStringLiteral("Bateria: ") + bateria; }

void agregarTareaDeBateria(const QString& bateria, const Actividad& a, const QDate& fecha) {
    const QString sinLugar = QStringLiteral("-");
    agregarPendiente(asignadoDeBateria(bateria), a.actividad, fecha, {sinLugar, sinLugar, sinLugar}, a.unicavez,
                     a.standar);
}

void agregarTareasDeAnimales(const QString& actividad, bool unicavez, bool standar,
                             const std::vector<TareaDeAnimal>& tareas) {
    // All the animals' tasks commit together.
    Transaccion t(Bd());
    for (const TareaDeAnimal& d : tareas)
        agregarPendiente(d.codigo, actividad, d.fechatar, {d.bateria, d.fila, d.columna}, unicavez, standar);
    t.confirmar();
}

}  // namespace actividades
