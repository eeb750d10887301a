/*
 * Reads animals, their pedigree and their services from the module's database, and stages the
 * genetics print-out in a report connection. Services come from MachosTronerasHist, filtered on
 * the male or the female column. Each service's children are then found by one more query over the
 * window that ventanaDe derives from its dates, so a call costs one query plus one per service.
 * filasMacho and filasHembra turn the services into display texts, and the female rows carry
 * running totals down the list. Manual history goes through motivoRechazo first and then
 * agregarHistorial.
 */
#include "breeding/Genetica.h"

#include "animals/Asignaciones.h"
#include "common/Modulo.h"
#include "data/Valores.h"

#include <QLocale>

namespace genetica {
namespace {

// The "opening - closing" text that both lists show and print.
QString fechaServicio(const Servicio& s) {
    return valores::fechaCorta(s.apertura) + QStringLiteral(" - ") + valores::fechaCorta(s.clausura);
}

// The children of a pair born inside the window, by birth date, then code.
// Birth dates are stored as ISO text, possibly with a time of day, so the
// day after the window's end bounds them from above.
std::vector<Hijo> hijosEn(const QString& padre, const QString& madre, const Ventana& v) {
    std::vector<Hijo> r;
    // A service lacking either date matches no birth, and no query is run for it.
    if (!v.desde.isValid() || !v.hasta.isValid()) return r;
    // The parameters go mother first, then father, to match codigomadre and codigopadre in the
    // SQL, although the function takes the father first.
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT codigo, fnac FROM animales WHERE codigomadre = ? AND codigopadre = ? "
                              "AND fnac >= ? AND fnac < ? ORDER BY fnac, codigo"),
               {madre, padre, valores::iso(v.desde), valores::isoDiaSiguiente(v.hasta)});
    while (c.siguiente()) r.push_back({c.texto(0), valores::fecha(c.valor(1))});
    return r;
}

// columna is spliced into the SQL text, not bound, so only fixed column names may reach it; the
// two callers pass codigom and codigoh.
std::vector<Servicio> servicios(const char* columna, const QString& codigo) {
    std::vector<Servicio> r;
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT codigom, codigoh, f_apertura, f_clausura FROM MachosTronerasHist WHERE %1 = ? "
                              "ORDER BY id")
                   .arg(QLatin1String(columna)),
               {codigo});
    while (c.siguiente())
        r.push_back({c.texto(0), c.texto(1), valores::fecha(c.valor(2)), valores::fecha(c.valor(3)), {}});
    // Children are attached only after the history query is fully read, with one child query per
    // service.
    for (Servicio& s : r) s.hijos = hijosEn(s.macho, s.hembra, ventanaDe(s.apertura, s.clausura));
    return r;
}

}  // namespace

std::optional<Animal> animal(const QString& codigo) {
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT codigo, sexo, codigopadre, codigomadre, fnac, calidad, observaciones "
                              "FROM animales WHERE codigo = ?"),
               {codigo});
    // An unknown code gives nullopt, which motivoRechazo turns into its "no animal" refusal.
    if (!c.siguiente()) return std::nullopt;
    return Animal{c.texto(0), c.texto(1), c.texto(2), c.texto(3), valores::fecha(c.valor(4)), c.texto(5), c.texto(6)};
}

std::optional<QString> calidadDe(const QString& codigo) {
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT calidad FROM animales WHERE codigo = ?"), {codigo});
    if (!c.siguiente()) return std::nullopt;
    return c.texto(0);
}

Pedigree pedigree(const QString& codigo) {
    Pedigree p;
    p[0] = codigo;
    auto padres = [](const QString& c) -> std::optional<std::pair<QString, QString>> {
        // An empty code, or one naming no animal, yields no parents, so both child positions stay
        // empty and the branch ends there.
        if (c.isEmpty()) return std::nullopt;
        Consulta q(Modulo::Bd(), QStringLiteral("SELECT codigopadre, codigomadre FROM animales WHERE codigo = ?"), {c});
        if (!q.siguiente()) return std::nullopt;
        return std::pair{q.texto(0), q.texto(1)};
    };
    // Generation by generation, the order the screen has always filled them.
    for (const int k : {0, 1, 3, 4, 2, 5, 6}) {
        if (const auto pm = padres(p[static_cast<size_t>(k)])) {
            p[static_cast<size_t>(2 * k + 1)] = pm->first;
            p[static_cast<size_t>(2 * k + 2)] = pm->second;
        }
    }
    return p;
}

// A service opened on day 0 and closed on day 30 gives the window from day 111 to day 141;
// hijosEn's upper bound is the day after, so births on day 141 count.
Ventana ventanaDe(const QDate& apertura, const QDate& clausura) {
    if (!apertura.isValid() || !clausura.isValid()) return {};
    return {apertura.addDays(kDiasGestacion), clausura.addDays(kDiasGestacion)};
}

std::vector<Servicio> serviciosComoMacho(const QString& codigo) { return servicios("codigom", codigo); }
std::vector<Servicio> serviciosComoHembra(const QString& codigo) { return servicios("codigoh", codigo); }

// Each code is preceded by " - ", so ayuda begins with the separator; the births text counts every
// child of the service.
std::vector<FilaMacho> filasMacho(const std::vector<Servicio>& servicios) {
    std::vector<FilaMacho> r;
    for (const Servicio& s : servicios) {
        QString ayuda;
        for (const Hijo& h : s.hijos) ayuda += QStringLiteral(" - ") + h.codigo;
        r.push_back({fechaServicio(s), s.hembra, QStringLiteral("%1 Nacimiento/s").arg(s.hijos.size()), ayuda});
    }
    return r;
}

// partos counts services with at least one child and nacidos all children, both running down the
// list, so each row shows totals up to itself. With 3, 0 and 2 children the rows read partos 1, 1,
// 2, nacidos 3, 3, 5 and promedio "3,00", "3,00", "2,50".
std::vector<FilaHembra> filasHembra(const std::vector<Servicio>& servicios) {
    std::vector<FilaHembra> r;
    qint64 partos = 0;
    qint64 nacidos = 0;
    // The Spanish/Argentina locale gives the decimal comma of "2,50".
    const QLocale local(QLocale::Spanish, QLocale::Argentina);
    for (const Servicio& s : servicios) {
        FilaHembra f{fechaServicio(s), s.macho, {}, QString::number(s.hijos.size()), {}, {}, {}, {}};
        for (const Hijo& h : s.hijos) f.codigos += h.codigo + QStringLiteral(" - ");
        if (!s.hijos.empty()) {
            // Children are ordered by birth date, then code, so back() is the latest birth.
            f.fechaParto = valores::fechaCorta(s.hijos.back().fnac);
            ++partos;
        }
        nacidos += static_cast<qint64>(s.hijos.size());
        f.partos = QString::number(partos);
        f.nacidos = QString::number(nacidos);
        // Rows before the first delivery leave promedio empty, which avoids dividing by zero.
        if (partos != 0) f.promedio = local.toString(static_cast<double>(nacidos) / static_cast<double>(partos), 'f', 2);
        r.push_back(std::move(f));
    }
    return r;
}

// Column names and values are built in step so the k-th placeholder meets the k-th value: codigo,
// ancestro1 to ancestro14, calidad0 to calidad14, fnac and observaciones, 32 in all. Position 0 is
// not printed as an ancestor because it is the codigo.
void escribirImpresion(Conexion& rep, const Impresion& datos) {
    QStringList columnas{QStringLiteral("codigo")};
    Parametros valores{datos.codigo};
    for (int k = 1; k < kPosiciones; ++k) {
        columnas << QStringLiteral("ancestro%1").arg(k);
        valores.push_back(datos.posiciones[static_cast<size_t>(k)]);
    }
    for (int k = 0; k < kPosiciones; ++k) {
        columnas << QStringLiteral("calidad%1").arg(k);
        valores.push_back(datos.calidades[static_cast<size_t>(k)]);
    }
    columnas << QStringLiteral("fnac") << QStringLiteral("observaciones");
    valores.push_back(datos.fnac);
    valores.push_back(datos.observaciones);
    // Joining with " = ?, " and appending " = ?" gives "codigo = ?, ancestro1 = ?, …". Only the
    // row with the smallest rowid is updated.
    const int cambiadas =
        rep.ejecutar(QStringLiteral("UPDATE Genetica SET %1 WHERE rowid = (SELECT min(rowid) FROM Genetica)")
                         .arg(columnas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?")),
                     valores);
    // Zero changed rows means the table has no row; throwing here, before the DELETE, leaves
    // parampedigree as it was.
    if (cambiadas == 0)
        throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("Rep.mdb no tiene la fila de la genetica (Genetica)"));

    rep.ejecutar(QStringLiteral("DELETE FROM parampedigree"));
    // QStringList::value gives an empty string past the end, so a row shorter than three or eight
    // texts inserts empty values.
    for (const QStringList& f : datos.servicios) {
        if (datos.macho)
            rep.ejecutar(QStringLiteral("INSERT INTO parampedigree (fechaservicio, pareja, observaciones) VALUES (?, ?, ?)"),
                         {f.value(0), f.value(1), f.value(2)});
        else
            rep.ejecutar(QStringLiteral("INSERT INTO parampedigree (fechaservicio, pareja, fechap, qhijos, codhijo, "
                                        "npartos, nacacum, qhijosprom) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5), f.value(6), f.value(7)});
    }
}

QString claveImpresion(bool macho) { return macho ? QStringLiteral("mgene") : QStringLiteral("mgene1"); }

// The two histories live in different tables with different column names, but both queries return
// opening, closing and other party in that order, in writing order.
std::vector<FilaHistorial> historial(const QString& codigo, bool macho) {
    std::vector<FilaHistorial> r;
    Consulta c(Modulo::Bd(),
               macho ? QStringLiteral("SELECT f_apertura, f_clausura, codigoh FROM MachosTronerasHist WHERE codigom = ? "
                                      "ORDER BY id")
                     : QStringLiteral("SELECT apertura, cierre, codM FROM HistHembra WHERE codH = ? ORDER BY id"),
               {codigo});
    while (c.siguiente())
        r.push_back({valores::fechaCorta(c.valor(0)), valores::fechaCorta(c.valor(1)), c.texto(2)});
    return r;
}

namespace {
// A row counts as empty only when all four texts are blank after trimming; both validation and
// insertion skip such rows.
bool vacia(const ServicioManual& s) {
    return s.apertura.trimmed().isEmpty() && s.clausura.trimmed().isEmpty() && s.codigo.trimmed().isEmpty() &&
           s.observaciones.trimmed().isEmpty();
}

// The first fault of one typed date, or nullopt. 01/01/1900 means "no date"
// in the history tables, so a service starts and ends after it.
std::optional<QString> faltaDeFecha(const QString& texto, const char* cual, const QString& fila) {
    const QDate f = valores::leerFechaCorta(texto);
    // An unparsable text is reported before the range check, so the comparison with kSinFecha only
    // sees a valid date.
    if (!f.isValid())
        return QStringLiteral("LA FECHA DE %1 DE LA FILA %2 NO ES UNA FECHA VALIDA").arg(QLatin1String(cual), fila);
    if (f <= valores::kSinFecha)
        return QStringLiteral("LA FECHA DE %1 DE LA FILA %2 DEBE SER POSTERIOR AL %3")
            .arg(QLatin1String(cual), fila, valores::fechaCorta(valores::kSinFecha));
    return std::nullopt;
}
}  // namespace

// Rows are checked in order and the first fault ends the check, so the message names the first
// faulty row. Within a row the order is: opening present, opening valid and after kSinFecha,
// closing present for a male, closing valid if typed, code present, closing not before opening.
std::optional<QString> motivoRechazo(const QString& codigo, const std::vector<ServicioManual>& filas, bool macho) {
    // A service is filed under its animal's code: never under one no animal has.
    if (!animal(codigo)) return QStringLiteral("NINGUN LANVERO TIENE EL CODIGO ") + codigo;
    for (const ServicioManual& s : filas) {
        if (vacia(s)) continue;
        const QString fila = QString::number(s.fila);
        if (s.apertura.trimmed().isEmpty())
            return QStringLiteral("LA FILA %1 NO TIENE FECHA DE APERTURA").arg(fila);
        if (const auto falta = faltaDeFecha(s.apertura, "APERTURA", fila)) return falta;
        if (macho && s.clausura.trimmed().isEmpty())
            return QStringLiteral("LA FILA %1 NO TIENE FECHA DE CIERRE").arg(fila);
        if (!s.clausura.trimmed().isEmpty())
            if (const auto falta = faltaDeFecha(s.clausura, "CIERRE", fila)) return falta;
        if (s.codigo.trimmed().isEmpty())
            return QStringLiteral("LA FILA %1 NO TIENE EL CODIGO %2")
                .arg(fila, macho ? QStringLiteral("DE LA HEMBRA") : QStringLiteral("DEL MACHO"));
        const QDate apertura = valores::leerFechaCorta(s.apertura);
        const QDate cierre = valores::leerFechaCorta(s.clausura);
        // A closing can be empty here only for a female; the order check runs only when the
        // closing parsed to a valid date.
        if (cierre.isValid() && cierre < apertura)
            return QStringLiteral("FILA %1: ").arg(fila) + asignaciones::textoCierreAnterior(apertura, cierre);
    }
    return std::nullopt;
}

void agregarHistorial(const QString& codigo, bool macho, const std::vector<ServicioManual>& filas) {
    Conexion& bd = Modulo::Bd();
    Transaccion t(bd);
    // A male's manual rows carry his last move, as the ones his tronera writes.
    const QDate umov =
        macho ? valores::fecha(bd.valor(QStringLiteral("SELECT umov FROM animales WHERE codigo = ?"), {codigo})) : QDate();
    // For a male each row goes through asignaciones::agregarAlHistorial with the umov read once
    // above; a female's rows are inserted straight into HistHembra.
    for (const ServicioManual& s : filas) {
        if (vacia(s)) continue;
        if (macho) {
            asignaciones::agregarAlHistorial({umov, codigo, {}, {}, {}, s.codigo.trimmed(),
                                              valores::leerFechaCorta(s.apertura), valores::leerFechaCorta(s.clausura),
                                              s.observaciones});
            continue;
        }
        // The opening was validated by motivoRechazo; a female's empty closing is bound as a null
        // QVariant, so it is stored as NULL.
        const QString apertura = valores::iso(valores::leerFechaCorta(s.apertura));
        const QDate clausura = valores::leerFechaCorta(s.clausura);
        bd.ejecutar(QStringLiteral("INSERT INTO HistHembra (codH, apertura, cierre, observaciones, codM) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {codigo, apertura, clausura.isValid() ? QVariant(valores::iso(clausura)) : QVariant(),
                     s.observaciones, s.codigo.trimmed()});
    }
    // An exception from any insert leaves before this commit.
    t.confirmar();
}

QString sexoGenetica(const QString& sexo) {
    // Any text but exactly "Macho", the empty text included, maps to "Hembra".
    return sexo == QLatin1String("Macho") ? QStringLiteral("Macho") : QStringLiteral("Hembra");
}

}  // namespace genetica
