#pragma once
// The pairing of tronera males with the females of their row:
// `machostroneras` (the live assignments), `MachosTronerasHist` (ended
// assignments, only ever added to) and `HistHembra` (the services logged per
// female). No widgets here: the screens and the tests reach every query and
// rule of these tables through these calls.

#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace asignaciones {

// A colour never chosen: white, as a decimal colour value.
inline const QString kBlanco = QStringLiteral("16777215");
// How the lists show an assignment date that is not set.
inline const QString kGuion = QStringLiteral("-");
// What the tronera screen's removal stores as the column in the history.
inline const QString kTronera = QStringLiteral("Tronera");

// ---- Dates of an assignment ----
// 01/01/1900 (or nothing at all) stands for "no date".
bool tieneFecha(const QDate& f);
// "-" for no date, else the short date.
QString textoFecha(const QDate& f);
// A shown date back to a date: "-" is 01/01/1900; nullopt when the text is
// neither "-" nor a short date.
std::optional<QDate> fechaDeTexto(const QString& mostrado);

// ---- Live assignments ----
// A male's current set: his code, his `animales.umov` (compared as a
// calendar date), and the battery and row of his tronera.
struct Conjunto {
    QString macho;
    QDate fecha;
    QString bateria;
    QString fila;
};

// One `machostroneras` row (`c` and `reservado` are always 0).
struct Asignacion {
    qint64 id = 0;
    QDate fecha;
    QString codigom;
    QString b;
    QString f;
    QString codigoh;
    QDate apertura;  // 01/01/1900 (or invalid when the row holds none): not set
    QDate clausura;
    QString observaciones;
    QString color;    // decimal colour value
    QString columna;  // the female's cage column when she was picked
};

// Rows come in the order they were written.
std::vector<Asignacion> conjuntoActual(const Conjunto& c);
// Every row of a code, whatever its date, battery and row.
std::vector<Asignacion> delMacho(const QString& codigo);
std::vector<Asignacion> deLaHembra(const QString& codigo);
bool tieneComoMacho(const QString& codigo);
// The females a male holds under one date, in any battery or row.
QStringList hembrasDe(const QString& macho, const QDate& fecha);
void borrar(qint64 id);

// The colour the cage map gives an animal: that of its first row as male
// (codigom) or as female (codigoh), whatever its date or place. The
// subquery form takes an SQL expression for the code, for the map's one
// query over a whole battery.
enum class Papel { Macho, Hembra };
QString subconsultaColor(Papel papel, const QString& expresionCodigo);
std::optional<QString> colorDe(Papel papel, const QString& codigo);

// A female the picker can give a male: one who lives in a cage of the
// tronera's battery row (never the tronera, never a nursing young).
struct Candidata {
    QString codigo;
    QString columna;
};
// By cage column.
std::vector<Candidata> hembrasDeLaFila(const QString& bateria, int fila);

// ---- Ended assignments ----
// One `MachosTronerasHist` row. Each writer fills it from its own source.
struct Servicio {
    QDate fecha;
    QString codigom;
    QString b;
    QString f;
    QString columna;
    QString codigoh;
    QDate apertura;
    QDate clausura;
    QString observaciones;
};
void agregarAlHistorial(const Servicio& s);
// The history row of a live assignment that ends as it stands.
Servicio servicioDe(const Asignacion& a);

// ---- Services per female ----
// Rewrites the first `HistHembra` row of the female, male and opening date,
// or adds one. No closing date leaves `cierre` empty.
void anotarEnHistHembra(const QString& hembra, const QString& macho, const QDate& apertura, const QDate& cierre,
                        const QString& observaciones);

// ---- The tronera screen's assignment list ----
// An item as the list shows it: dates as short dates or "-".
struct Item {
    QString hembra;
    QString apertura;
    QString clausura;
    QString observaciones;
    QString columna;
    std::optional<qint64> id;  // the stored row; none until applied
};
Item itemDe(const Asignacion& a);
bool fechasCompletas(const Item& i);
// The refusal of a closing date earlier than the opening date.
QString textoCierreAnterior(const QDate& apertura, const QDate& cierre);

// Replaces the male's current set by the list, every row with the colour,
// and brings `HistHembra` up to date for each item with an opening date.
// One transaction: a refusal (an ErrorBase, also for a date that cannot be
// read) leaves the tables as they were. Returns the new ids, in list order.
std::vector<qint64> aplicar(const Conjunto& c, const QString& color, const std::vector<Item>& items);

// Ends one assignment: copies it into the history when asked (its dates
// must be complete), then deletes its row when it has one. One transaction.
void quitar(const Conjunto& c, const Item& item, bool aHistorial);

// ---- Moving a tronera male ----
// The end of a moved male's assignments: the history rows the user asked
// for, then every live row of his code, of any date, battery or row, and
// the rows he had when he moved (found by id, whatever code they carry by
// the time the end is written).
struct FinDeAsignaciones {
    QString macho;
    std::vector<Servicio> historial;
    std::vector<qint64> filas;
};
// Whether an item of the list lacks a date.
bool faltaAlgunaFecha(const std::vector<Item>& items);
// The history row of a listed assignment of a male who moves: the date of
// the assignment (his last move before this one), the place he moves to as
// the move shows it, and the item's dates with a missing one taken as hoy.
Servicio servicioDeMovimiento(const Item& item, const QString& macho, const QDate& fecha, const QString& bateria,
                              const QString& fila, const QString& columna, const QDate& hoy);
// Writes the end; the caller holds the transaction it belongs to.
void terminar(const FinDeAsignaciones& fin);

}  // namespace asignaciones
