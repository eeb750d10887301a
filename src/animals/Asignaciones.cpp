/*
 * Keeps the tronera males' live assignments in `machostroneras`, their ended services in
 * `MachosTronerasHist` and each female's services in `HistHembra`. Shown dates are turned into
 * stored ones, with "-" (kGuion) standing for valores::kSinFecha and unparseable text refusing the
 * write. A set of assignments is keyed by male, last-move date, battery and row. aplicar rewrites
 * a whole set, quitar removes one item, optionally into history, and terminar ends everything of a
 * male. All three share the connection Bd(), and only aplicar and quitar open their own
 * Transaccion.
 */
#include "animals/Asignaciones.h"

#include "common/Modulo.h"
#include "data/Valores.h"

#include <algorithm>

using Modulo::Bd;

namespace asignaciones {
namespace {

// The trailing space lets a WHERE clause be appended directly, and the column order matches the
// indexes leer reads.
const QString kColumnas = QStringLiteral(
    "SELECT id, fecha, codigom, b, f, codigoh, f_apertura, f_clausura, observaciones, color, columna "
    "FROM machostroneras ");

// A date compared as a calendar date; a male without a last-move date
// matches the rows written without one.
QVariant fechaOSinValor(const QDate& f) { return f.isValid() ? QVariant(valores::iso(f)) : QVariant(); }

std::vector<Asignacion> leer(const QString& condicion, const Parametros& parametros) {
    std::vector<Asignacion> r;
    // Ordering by id puts the oldest assignment first.
    Consulta c(Bd(), kColumnas + condicion + QStringLiteral(" ORDER BY id"), parametros);
    while (c.siguiente())
        r.push_back({c.entero(0), valores::fecha(c.valor(1)), c.texto(2), c.texto(3), c.texto(4), c.texto(5),
                     valores::fecha(c.valor(6)), valores::fecha(c.valor(7)), c.texto(8), c.texto(9), c.texto(10)});
    return r;
}

QString columnaDe(Papel papel) {
    return papel == Papel::Macho ? QStringLiteral("codigom") : QStringLiteral("codigoh");
}

// A shown date as it is stored; a text that is no date refuses the write.
QDate fechaAlmacenable(const QString& mostrado) {
    // Three outcomes are possible: a real date, kSinFecha for "-", or a throw for unreadable text.
    // The throw aborts the caller's transaction before confirmar.
    const auto f = fechaDeTexto(mostrado);
    if (!f) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("Fecha no válida: ") + mostrado);
    return *f;
}

qint64 agregarAsignacion(const Conjunto& c, const QString& color, const Item& i) {
    // Columns c and reservado are always written as 0. The id comes from ultimoId right after the
    // insert, on the same connection.
    Bd().ejecutar(QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, c, reservado, codigoh, f_apertura, "
                                 "f_clausura, observaciones, color, columna) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?)"),
                  {fechaOSinValor(c.fecha), c.macho, c.bateria, c.fila, i.hembra,
                   valores::iso(fechaAlmacenable(i.apertura)), valores::iso(fechaAlmacenable(i.clausura)),
                   i.observaciones, color, i.columna});
    return Bd().ultimoId();
}

}  // namespace

// ---- Dates ----

bool tieneFecha(const QDate& f) { return f.isValid() && f != valores::kSinFecha; }

// Both an invalid date and kSinFecha show as "-".
QString textoFecha(const QDate& f) { return tieneFecha(f) ? valores::fechaCorta(f) : kGuion; }

std::optional<QDate> fechaDeTexto(const QString& mostrado) {
    // "-" gives a present optional holding kSinFecha, unlike unreadable text, which gives nullopt.
    if (mostrado.trimmed() == kGuion) return valores::kSinFecha;
    const QDate f = valores::leerFechaCorta(mostrado);
    if (!f.isValid()) return std::nullopt;
    return f;
}

// ---- Live assignments ----

std::vector<Asignacion> conjuntoActual(const Conjunto& c) {
    // `IS` makes a NULL date match NULL, so a male with no last-move date finds the rows written
    // without one. date() compares calendar days only.
    return leer(QStringLiteral("WHERE codigom = ? AND date(fecha) IS date(?) AND b = ? AND f = ?"),
                {c.macho, fechaOSinValor(c.fecha), c.bateria, c.fila});
}

std::vector<Asignacion> delMacho(const QString& codigo) { return leer(QStringLiteral("WHERE codigom = ?"), {codigo}); }

std::vector<Asignacion> deLaHembra(const QString& codigo) { return leer(QStringLiteral("WHERE codigoh = ?"), {codigo}); }

bool tieneComoMacho(const QString& codigo) {
    return Bd().existe(QStringLiteral("SELECT 1 FROM machostroneras WHERE codigom = ?"), {codigo});
}

QStringList hembrasDe(const QString& macho, const QDate& fecha) {
    QStringList r;
    Consulta c(Bd(),
               QStringLiteral("SELECT codigoh FROM machostroneras WHERE codigom = ? AND date(fecha) IS date(?) "
                              "ORDER BY id"),
               {macho, fechaOSinValor(fecha)});
    while (c.siguiente()) r << c.texto(0);
    return r;
}

void borrar(qint64 id) { Bd().ejecutar(QStringLiteral("DELETE FROM machostroneras WHERE id = ?"), {id}); }

// expresionCodigo is inserted as SQL text, so it can be "?" or an outer query's column. ORDER BY
// id LIMIT 1 returns the oldest row's color.
QString subconsultaColor(Papel papel, const QString& expresionCodigo) {
    // The first row is the oldest one.
    return QStringLiteral("(SELECT m.color FROM machostroneras m WHERE m.%1 = %2 ORDER BY m.id LIMIT 1)")
        .arg(columnaDe(papel), expresionCodigo);
}

std::optional<QString> colorDe(Papel papel, const QString& codigo) {
    const QVariant v = Bd().valor(QStringLiteral("SELECT ") + subconsultaColor(papel, QStringLiteral("?")), {codigo});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

std::vector<Candidata> hembrasDeLaFila(const QString& bateria, int fila) {
    std::vector<Candidata> r;
    // `columna <> 0` leaves out the tronera, and `IS NOT 'Lactante'` keeps females whose state is
    // NULL.
    Consulta c(Bd(),
               QStringLiteral("SELECT codigo, columna FROM animales WHERE bateria = ? AND fila = ? AND columna <> 0 "
                              "AND estado IS NOT 'Lactante' AND sexo = 'Hembra' ORDER BY columna, rowid"),
               {bateria, fila});
    while (c.siguiente()) r.push_back({c.texto(0), c.texto(1)});
    return r;
}

// ---- Ended assignments ----

void agregarAlHistorial(const Servicio& s) {
    Bd().ejecutar(QStringLiteral("INSERT INTO MachosTronerasHist (fecha, codigom, b, f, columna, codigoh, f_apertura, "
                                 "f_clausura, observaciones) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {fechaOSinValor(s.fecha), s.codigom, s.b, s.f, s.columna, s.codigoh, valores::isoOVacio(s.apertura),
                   valores::isoOVacio(s.clausura), s.observaciones});
}

Servicio servicioDe(const Asignacion& a) {
    return {a.fecha, a.codigom, a.b, a.f, a.columna, a.codigoh, a.apertura, a.clausura, a.observaciones};
}

// ---- Services per female ----

void anotarEnHistHembra(const QString& hembra, const QString& macho, const QDate& apertura, const QDate& cierre,
                        const QString& observaciones) {
    // A cierre with no date is stored as NULL.
    const QVariant cierreGuardado = tieneFecha(cierre) ? QVariant(valores::iso(cierre)) : QVariant();
    // Matching on female, male and opening day means reapplying a set updates the existing
    // HistHembra row instead of adding a second one.
    const QVariant id = Bd().valor(QStringLiteral("SELECT id FROM HistHembra WHERE codH = ? AND codM = ? AND "
                                                  "date(apertura) = ? ORDER BY id LIMIT 1"),
                                   {hembra, macho, valores::iso(apertura)});
    if (id.isNull())
        Bd().ejecutar(QStringLiteral("INSERT INTO HistHembra (codH, apertura, cierre, observaciones, codM) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {hembra, valores::iso(apertura), cierreGuardado, observaciones, macho});
    else
        Bd().ejecutar(QStringLiteral("UPDATE HistHembra SET codH = ?, apertura = ?, cierre = ?, observaciones = ?, "
                                     "codM = ? WHERE id = ?"),
                      {hembra, valores::iso(apertura), cierreGuardado, observaciones, macho, id});
}

// ---- The tronera screen's list ----

Item itemDe(const Asignacion& a) {
    // The id is kept so quitar can delete the stored row. An item without an id has not been
    // stored yet.
    return {a.codigoh, textoFecha(a.apertura), textoFecha(a.clausura), a.observaciones, a.columna, a.id};
}

bool fechasCompletas(const Item& i) {
    const auto apertura = fechaDeTexto(i.apertura);
    const auto clausura = fechaDeTexto(i.clausura);
    // "-" parses but is not a real date, so an item with "-" in either date is incomplete.
    return apertura && clausura && tieneFecha(*apertura) && tieneFecha(*clausura);
}

QString textoCierreAnterior(const QDate& apertura, const QDate& cierre) {
    return QStringLiteral("LA FECHA DE CIERRE (%1) NO PUEDE SER ANTERIOR A LA FECHA DE APERTURA (%2)")
        .arg(valores::fechaCorta(cierre), valores::fechaCorta(apertura));
}

std::vector<qint64> aplicar(const Conjunto& c, const QString& color, const std::vector<Item>& items) {
    Transaccion t(Bd());
    // The whole set is deleted and reinserted, so every item gets a new id. The returned ids
    // follow the order of `items`.
    Bd().ejecutar(QStringLiteral("DELETE FROM machostroneras WHERE codigom = ? AND date(fecha) IS date(?) AND b = ? "
                                 "AND f = ?"),
                  {c.macho, fechaOSinValor(c.fecha), c.bateria, c.fila});
    std::vector<qint64> ids;
    ids.reserve(items.size());
    for (const Item& i : items) {
        const QDate apertura = fechaAlmacenable(i.apertura);
        // An item whose apertura is "-" still gets its assignment row, but no HistHembra entry.
        if (tieneFecha(apertura))
            anotarEnHistHembra(i.hembra, c.macho, apertura, fechaAlmacenable(i.clausura), i.observaciones);
        ids.push_back(agregarAsignacion(c, color, i));
    }
    t.confirmar();
    return ids;
}

void quitar(const Conjunto& c, const Item& item, bool aHistorial) {
    Transaccion t(Bd());
    if (aHistorial) {
        // History needs both dates, so an incomplete item throws before anything is written or
        // deleted.
        if (!fechasCompletas(item))
            throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("Faltan las fechas de la asignación"));
        agregarAlHistorial({c.fecha, c.macho, c.bateria, c.fila, kTronera, item.hembra, *fechaDeTexto(item.apertura),
                            *fechaDeTexto(item.clausura), item.observaciones});
    }
    // An item without an id only goes to history, since it has no row to delete.
    if (item.id) borrar(*item.id);
    t.confirmar();
}

// ---- Moving a tronera male ----

bool faltaAlgunaFecha(const std::vector<Item>& items) {
    return std::any_of(items.begin(), items.end(), [](const Item& i) { return !fechasCompletas(i); });
}

Servicio servicioDeMovimiento(const Item& item, const QString& macho, const QDate& fecha, const QString& bateria,
                              const QString& fila, const QString& columna, const QDate& hoy) {
    // A missing, "-" or unreadable date is filled with `hoy`. For example, apertura "-" and
    // clausura "05/03" keep 05/03 and use today as the opening.
    const auto completa = [&hoy](const QString& mostrado) {
        const auto f = fechaDeTexto(mostrado);
        return f && tieneFecha(*f) ? *f : hoy;
    };
    return {fecha, macho, bateria, fila, columna, item.hembra, completa(item.apertura), completa(item.clausura),
            item.observaciones};
}

void terminar(const FinDeAsignaciones& fin) {
    // History is written first, then every row of the male is deleted, then each id in fin.filas,
    // with no Transaccion of this function's own.
    for (const Servicio& s : fin.historial) agregarAlHistorial(s);
    Bd().ejecutar(QStringLiteral("DELETE FROM machostroneras WHERE codigom = ?"), {fin.macho});
    for (const qint64 id : fin.filas) borrar(id);
}

}  // namespace asignaciones
