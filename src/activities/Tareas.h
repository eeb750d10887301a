#pragma once
// The farm's scheduled work: the activity catalogue (`CatActividades`) and
// the tasks (`tareas`), one pending or done row per occurrence of an
// activity for one animal or one battery. Every reader and writer of the two
// tables lives here; no widgets. Columns are addressed by their position,
// which is part of the file format.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace actividades {

// The place a task row stores: the three texts of the animal record's
// location boxes, as shown.
struct LugarDeTarea {
    QString bateria;
    QString fila;
    QString columna;
};

// Activity names that carry meaning outside the agenda: the animal record
// shows their due dates and the births book the weaning date.
inline const QString kDestetar = QStringLiteral("destetar");
inline const QString kInocular = QStringLiteral("inocular");
inline const QString kSacrificio = QStringLiteral("sacrificio");

// ---- The catalogue ----

inline const QString kIndividual = QStringLiteral("Individual");
inline const QString kDeCriadero = QStringLiteral("de Criadero");

// The longest interval, in whole days.
constexpr int kIntervaloMaximo = 32767;

struct Actividad {
    qint64 id = 0;
    QString actividad;
    QString tipo = kIndividual;
    QVariant intervalo;  // days
    bool activa = false;
    bool standar = false;
    QString detalles;
    bool unicavez = false;
};

// Every activity, by name.
std::vector<Actividad> catalogo();
std::optional<Actividad> actividad(qint64 id);
// Whether an activity of that name exists (letter case aside, as the store
// compares names).
bool existeActividad(const QString& nombre);
// Adds a row and returns its id; rewrites a row by its id (the name is
// written as given).
qint64 agregarActividad(const Actividad& a);
void modificarActividad(const Actividad& a);
// Deletes a row by its id; its tasks stay.
void eliminarActividad(qint64 id);
// Flips `standar` by the stored flag: a standard activity becomes custom
// (its `activa` untouched); a custom one becomes standard and active.
// Returns the new `standar`, nothing when the row is gone.
std::optional<bool> cambiarStandar(qint64 id);
// Stores `activa` of each activity, in one transaction.
void guardarActivas(const std::vector<std::pair<qint64, bool>>& activas);

// Every activity name in the table's own order, active or not.
QStringList nombresActividades();

// The interval in days of the first activity of that name (a stored
// fraction read as the nearest whole number); nothing when there is none or
// its interval is not a number.
std::optional<qint64> intervaloDe(const QString& actividad);

// ---- Tasks ----

struct Tarea {
    qint64 id = 0;
    bool realizada = false;
    QDate fechatar;  // due
    QDate fecharea;  // done; invalid while pending
    QString asignado;
    QString tarea;
    QString bateria;
    QString fila;
    QString columna;
    QString obser;
    bool unicavez = false;
    bool standar = false;
};

// A window of the agenda: both days included; an invalid date leaves that
// end open. A from-date after the to-date is an empty window. An empty
// activity is no filter.
struct Ventana {
    QDate desde;
    QDate hasta;
    QString actividad;
};

// The statement that reads a window's tasks (pending by due date, or done
// by done date) and its parameters; the loaders below run it.
struct Sentencia {
    QString sql;
    std::vector<QVariant> parametros;
};
Sentencia sentenciaVentana(bool realizadas, const Ventana& v, bool ordenadas = true);

// Pending tasks due within the window, by due date (or in no order).
std::vector<Tarea> pendientes(const Ventana& v, bool ordenadas = true);
// Done tasks whose done date lies within the window, by done date.
std::vector<Tarea> realizadas(const Ventana& v);

// One task by its id.
std::optional<Tarea> tarea(qint64 id);

// Closing a pending task: its done date and remarks and, unless there is
// none, the due date of its next occurrence (same assignee, activity and
// location texts; neither flag carried over).
struct Cierre {
    qint64 id = 0;
    QDate fecharea;
    QString obser;
    std::optional<QDate> proxima;
};
enum class ResultadoCierre { Cerrada, NoPendiente };
// One transaction: the task done and its next occurrence, or nothing. A
// task that is no longer pending (done or deleted meanwhile) is left alone.
// A refusal of the store throws ErrorBase and writes nothing.
ResultadoCierre cerrar(const Cierre& c);

// Deletes the assignee's tasks due on that day or later, done or pending
// (the assignee compared as the database compares codes); returns how many.
int eliminarTareasDesde(const QString& asignado, const QDate& desde);

// Due date of the assignee's first task of that activity, done or pending.
std::optional<QDate> fechaTarea(const QString& actividad, const QString& asignado);

// ---- A new animal's default tasks ----

struct ActividadPredeterminada {
    QString actividad;
    QVariant intervalo;  // days, as the catalogue holds it
    bool unicavez = false;
    bool standar = false;
};

// Active and default, in the catalogue's own order.
std::vector<ActividadPredeterminada> actividadesPredeterminadas();

// The question asked before writing them.
QString preguntaTareas(const QString& codigo, const std::vector<ActividadPredeterminada>& actividades);

// One `tareas` row per activity, in order, due at birth plus the interval,
// with the location texts the animal record shows. A task that cannot be
// made (no interval, no birth date, a row the store refuses) is left out
// and the others are still written; returns the names left out.
QStringList escribirTareas(const QString& codigo, const QDate& fnac, const LugarDeTarea& lugar,
                           const std::vector<ActividadPredeterminada>& actividades);

// After a new animal is stored: offers the default activities with one
// question (none when there are none) and, on Yes, writes their tasks.
// Returns the names of the tasks left out.
QStringList AgregarTareas(const QString& codigo, const QDate& fnac, const LugarDeTarea& lugar,
                          const std::function<bool(const QString& pregunta)>& preguntar);

}  // namespace actividades

namespace actividades {

// ---- The tasks of one animal, and of a battery ----

inline const QString kUnicaVez = QStringLiteral("Unica Vez");
inline const QString kPeriodoDeTiempo = QStringLiteral("Periodo de Tiempo");

// The first activity of that name (letter case aside, as the store compares
// names).
std::optional<Actividad> actividadPorNombre(const QString& nombre);
// The activities an animal can be given: active and "Individual", in the
// table's own order.
std::vector<Actividad> actividadesAsignables();
// The names of the activities of one type, active or not, in the table's
// own order.
QStringList actividadesDeTipo(const QString& tipo);
// The whole days of a stored interval (the nearest whole number, as every
// screen reads it); 0 when it holds none.
qint64 diasDeIntervalo(const QVariant& intervalo);

// The assignee's pending or done tasks, in the table's own order.
std::vector<Tarea> tareasDe(const QString& asignado, bool realizadas);
// Deletes one task by its id.
void eliminarTarea(qint64 id);
// Due date of the assignee's pending task of that activity (the first
// stored), nothing when none is pending.
std::optional<QDate> pendienteDe(const QString& asignado, const QString& actividad);

// What a due date is proposed from. The first rule that applies: a fixed
// date; a single-time activity is due at birth plus the interval (today
// plus the interval for an animal without a birth date); a repeating one at
// the latest date the assignee did it plus the interval, or today plus the
// interval when it never did.
struct PedidoFecha {
    QString asignado;
    QString actividad;
    bool unicavez = false;
    qint64 intervalo = 0;  // days
    QDate nacimiento;
    std::optional<QDate> fija = std::nullopt;
    QDate hoy = QDate::currentDate();
};
QDate proponerFecha(const PedidoFecha& p);

// A row of the animal's pending list: a stored task (with its id) or one
// assigned on the screen, its due date and whether it bears the standard
// mark.
struct TareaEnLista {
    std::optional<qint64> id;
    QString tarea;
    QDate fechatar;
    bool standar = false;
};
// Stores the animal's pending list in one transaction: a stored task is
// rewritten in place, a new one added; both take the animal's code, the
// location texts given, `unicavez` from the catalogue (a task whose
// activity left the catalogue keeps its own; a new one is False) and, with
// the mark, `standar` True (without it a stored task keeps its own).
void guardarTareasDelAnimal(const QString& codigo, const LugarDeTarea& lugar,
                            const std::vector<TareaEnLista>& filas);

// The assignee of a battery-wide task.
QString asignadoDeBateria(const QString& bateria);

// One task for a whole battery, "-" as its place.
void agregarTareaDeBateria(const QString& bateria, const Actividad& a, const QDate& fecha);

// One task for each animal, in one transaction.
struct TareaDeAnimal {
    QString codigo;
    QDate fechatar;
    QString bateria;
    QString fila;
    QString columna;
};
void agregarTareasDeAnimales(const QString& actividad, bool unicavez, bool standar,
                             const std::vector<TareaDeAnimal>& tareas);

}  // namespace actividades
