/*
 * Implements the animal register's calls over the shared connection Bd(). It converts places
 * between the record's box texts and the stored battery, row and column, and reads and writes one
 * `animales` row by column ordinal. It also answers the pickers, offspring-statistics and
 * battery-list queries. guardar chains these steps inside one Transaccion in a fixed order: the
 * cage check, the write, renaming references, moving nursing young, the mother's statistics and
 * the default tasks. The tasks-omitted callback runs only after the commit. renombrarReferencias,
 * llevarLactantes and eliminarConSusFilas open no transaction of their own, so they join whatever
 * transaction their caller holds.
 */
#include "animals/Animales.h"

#include "activities/Tareas.h"
#include "common/Modulo.h"
#include "data/Valores.h"

#include <algorithm>

namespace animales {

using Modulo::Bd;

namespace {

// Ordinals of `animales`: the writers address its columns by position.
enum Ordinal {
    // Positions 8, 9 and 15 to 19 have no name here, so escribirValores never assigns them, and
    // the statistics columns are written only by recalcularEstadisticas.
    oCodigo = 0,
    oSexo = 1,
    oMadre = 2,
    oPadre = 3,
    oFnac = 4,
    oBateria = 5,
    oFila = 6,
    oColumna = 7,
    oPreciop = 10,
    oPreciod = 11,
    oEstado = 12,
    oCategoria = 13,
    oCalidad = 14,
    oObservaciones = 20,
    oUmov = 21,
};

// An empty date box (an invalid QDate) becomes a null QVariant, so the column stores NULL instead
// of an invalid date.
QVariant fechaOVacio(const QDate& f) { return f.isValid() ? QVariant(f) : QVariant(); }

// No place is written as its "-1", -1, -1 values, and leer and lugarDe map both these and NULL
// columns back to the same sentinel Lugar.
void escribirValores(Registro& r, const Animal& a) {
    r[oCodigo] = a.codigo;
    r[oSexo] = a.sexo;
    r[oMadre] = a.madre;
    r[oPadre] = a.padre;
    r[oFnac] = fechaOVacio(a.fnac);
    r[oBateria] = a.lugar.bateria;
    r[oFila] = a.lugar.fila;
    r[oColumna] = a.lugar.columna;
    r[oPreciop] = a.preciop;
    r[oPreciod] = a.preciod;
    r[oEstado] = a.estado;
    r[oCategoria] = a.categoria;
    r[oCalidad] = a.calidad;
    r[oObservaciones] = a.observaciones;
    r[oUmov] = fechaOVacio(a.umov);
}

}  // namespace

QStringList sexos() { return {kIndefinido, kMacho, kHembra}; }

QStringList estadosDelRegistro() { return {kCria, QStringLiteral("Gazapo"), kLactante, kNoDefinido}; }

QStringList calidades() {
    return {QStringLiteral("-"), QStringLiteral("- -"), QStringLiteral("="), QStringLiteral("+"),
            QStringLiteral("+ +"), kNoDefinido};
}

// These three states are the exits from the register, so any other state, including an empty one,
// is not an exit.
bool esEstadoDeSalida(const QString& estado) {
    return estado == QLatin1String("Piel") || estado == QLatin1String("Muerte Natural") ||
           estado == QLatin1String("Vendido");
}

// ---- Places ----

Lugar lugarDeTextos(const TextosLugar& t) {
    // The battery box alone decides "no place": {"Sin Asignar", "2", "3"} gives the default Lugar
    // whatever the row and column boxes say.
    if (t.bateria == kSinAsignar) return {};
    Lugar l;
    l.bateria = t.bateria;
    l.fila = static_cast<int>(valores::numeroInicial(t.fila));
    // {"4", "2", "Tronera"} gives column 0 and {"4", "2", "5"} gives column 5, so the tronera is
    // told apart from a real column only by the text kTronera.
    l.columna = t.columna == kTronera ? 0 : static_cast<int>(valores::numeroInicial(t.columna));
    return l;
}

// This is the inverse of lugarDeTextos: Lugar{"4", 2, 0} gives {"4", "2", "Tronera"}, and any -1
// part stays "Sin Asignar".
TextosLugar textosDeLugar(const Lugar& l) {
    TextosLugar t;
    if (l.bateria != QLatin1String("-1")) t.bateria = l.bateria;
    if (l.fila != -1) t.fila = QString::number(l.fila);
    if (l.columna == 0)
        t.columna = kTronera;
    else if (l.columna != -1)
        t.columna = QString::number(l.columna);
    return t;
}

// Only the battery decides "no place" here. Otherwise column 0 shows as "T" and every other column
// as its number.
QStringList textosDeLista(const Lugar& l) {
    if (l.sinLugar()) return {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    return {l.bateria, QString::number(l.fila), l.columna == 0 ? QStringLiteral("T") : QString::number(l.columna)};
}

// ---- One animal ----

std::optional<AnimalLeido> leer(const QString& codigo) {
    // A left join: an animal whose category has no row still loads whole.
    Consulta c(Bd(),
               QStringLiteral("SELECT a.codigo, a.sexo, a.codigomadre, a.codigopadre, a.fnac, a.bateria, a.fila,"
                              " a.columna, a.preciop, a.preciod, a.estado, a.categoria, a.calidad,"
                              " a.observaciones, a.umov, c.categoria, c.id IS NOT NULL"
                              " FROM animales a LEFT JOIN categorias c ON a.categoria = c.id"
                              " WHERE a.codigo = ?"),
               {codigo});
    // An unknown code gives nullopt, so the caller can tell "no such animal" apart from an animal
    // with empty fields.
    if (!c.siguiente()) return std::nullopt;
    AnimalLeido r;
    Animal& a = r.animal;
    a.codigo = c.texto(0);
    a.sexo = c.texto(1);
    a.madre = c.texto(2);
    a.padre = c.texto(3);
    a.fnac = valores::fecha(c.valor(4));
    // NULL place columns become the no-place sentinels, so a row with NULLs loads the same as one
    // written with "-1", -1, -1.
    a.lugar.bateria = c.esNulo(5) ? QStringLiteral("-1") : c.texto(5);
    a.lugar.fila = c.esNulo(6) ? -1 : static_cast<int>(c.entero(6));
    a.lugar.columna = c.esNulo(7) ? -1 : static_cast<int>(c.entero(7));
    // The prices are read as text and converted with valores::numeroInicial.
    a.preciop = valores::numeroInicial(c.texto(8));
    a.preciod = valores::numeroInicial(c.texto(9));
    a.estado = c.texto(10);
    a.categoria = c.entero(11);
    a.calidad = c.texto(12);
    a.observaciones = c.texto(13);
    a.umov = valores::fecha(c.valor(14));
    r.nombreCategoria = c.texto(15);
    // Column 16 is true only when the LEFT JOIN found a category row, and nombreCategoria is empty
    // whenever it is false.
    r.categoriaConocida = c.entero(16) != 0;
    return r;
}

bool existe(const QString& codigo) {
    return Bd().existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo = ?"), {codigo});
}

std::optional<Lugar> lugarDe(const QString& codigo) {
    Consulta c(Bd(), QStringLiteral("SELECT bateria, fila, columna FROM animales WHERE codigo = ?"), {codigo});
    if (!c.siguiente()) return std::nullopt;
    Lugar l;
    l.bateria = c.esNulo(0) ? QStringLiteral("-1") : c.texto(0);
    l.fila = c.esNulo(1) ? -1 : static_cast<int>(c.entero(1));
    l.columna = c.esNulo(2) ? -1 : static_cast<int>(c.entero(2));
    return l;
}

void agregar(const Animal& a) {
    Registro r = Bd().nuevo(QStringLiteral("animales"));
    escribirValores(r, a);
    Bd().agregar(r);
}

// The row is found by its old code, which lets the code itself change. A missing row returns
// false, which guardar turns into Guardado::Fallido.
bool modificar(const QString& codigoAnterior, const Animal& a) {
    auto r = Bd().registro(QStringLiteral("animales"), QStringLiteral("codigo = ?"), {codigoAnterior});
    if (!r) return false;
    escribirValores(*r, a);
    Bd().actualizar(*r);
    return true;
}

// ---- Categories ----

std::vector<Categoria> categorias() {
    std::vector<Categoria> r;
    Consulta c(Bd(), QStringLiteral("SELECT id, categoria FROM categorias ORDER BY categoria"));
    while (c.siguiente()) r.push_back({c.entero(0), c.texto(1)});
    return r;
}

// A null QVariant here means no category is named "No Definido".
std::optional<qint64> idNoDefinido() {
    const QVariant v = Bd().valor(QStringLiteral("SELECT id FROM categorias WHERE categoria = ?"), {kNoDefinido});
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// ---- Offspring statistics ----

std::optional<Estadisticas> recalcularEstadisticas(const QString& madre) {
    Estadisticas e;
    // Every row naming her as mother is counted, whatever its state.
    e.canthijos = Bd().valor(QStringLiteral("SELECT COUNT(*) FROM animales WHERE codigomadre = ?"), {madre}).toInt();
    // A birth is a group of children sharing the birth date and their own
    // statistics (empty ones equal to each other, as GROUP BY takes them).
    e.cantpartos = Bd().valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM animales WHERE codigomadre = ?"
                                             " GROUP BY fnac, canthijos, cantpartos, promedio)"),
                              {madre})
                       .toInt();
    // cantpartos is 0 only when she has no children, so this check also keeps the division below
    // off zero.
    if (e.cantpartos == 0) return std::nullopt;  // no child of hers is stored
    // For example, 5 children in 2 groups give a promedio of 2.5.
    e.promedio = static_cast<double>(e.canthijos) / e.cantpartos;
    const int cambiadas = Bd().ejecutar(
        QStringLiteral("UPDATE animales SET canthijos = ?, cantpartos = ?, promedio = ? WHERE codigo = ?"),
        {e.canthijos, e.cantpartos, e.promedio, madre});
    // If no row carries her code, nothing is written and nullopt is returned even though children
    // exist.
    if (cambiadas == 0) return std::nullopt;
    return e;
}

std::optional<Estadisticas> estadisticasDe(const QString& codigo) {
    Consulta c(Bd(), QStringLiteral("SELECT canthijos, cantpartos, promedio FROM animales WHERE codigo = ?"),
               {codigo});
    // A NULL cantpartos means the figures were never computed for this animal, which is reported
    // as nullopt rather than zeros.
    if (!c.siguiente() || c.esNulo(1)) return std::nullopt;
    return Estadisticas{static_cast<int>(c.entero(0)), static_cast<int>(c.entero(1)), c.real(2)};
}

// ---- Pickers ----

QStringList candidatosPadre(bool padre, bool soloTronera) {
    QString sql = QStringLiteral("SELECT codigo FROM animales WHERE sexo = ? AND estado = ?");
    if (soloTronera) sql += QStringLiteral(" AND columna = 0");
    sql += QStringLiteral(" ORDER BY codigo");
    QStringList r;
    // Only breeding stock ("Cria") is offered, and the sex is chosen by whether a father or a
    // mother is being picked.
    Consulta c(Bd(), sql, {padre ? kMacho : kHembra, kCria});
    while (c.siguiente()) r << c.texto(0);
    return r;
}

QStringList columnasOfrecidas(const QString& bateria, int fila, int columnas, bool lactante) {
    QStringList r;
    // This branch reads nothing from the database, so occupancy is never checked for a nursing
    // young.
    if (lactante) {
        // A nursing young shares its mother's cage: any column, no tronera.
        for (int c = 1; c <= columnas; ++c) r << QString::number(c);
        return r;
    }
    std::vector<qint64> ocupadas;
    // IFNULL makes an animal with a NULL state count as an occupant, where `<>` alone would drop
    // its row. BETWEEN 1 AND columnas keeps the tronera (column 0) out of the occupied list.
    Consulta c(Bd(),
               QStringLiteral("SELECT DISTINCT columna FROM animales WHERE bateria = ? AND fila = ?"
                              " AND IFNULL(estado, '') <> ? AND columna BETWEEN 1 AND ?"),
               {bateria, fila, kLactante, columnas});
    while (c.siguiente()) ocupadas.push_back(c.entero(0));
    // The tronera is always offered, first. For example, with 4 columns and column 2 taken, the
    // list is "Tronera", "1", "3", "4".
    r << kTronera;
    for (int col = 1; col <= columnas; ++col)
        if (std::find(ocupadas.begin(), ocupadas.end(), col) == ocupadas.end()) r << QString::number(col);
    return r;
}

// ---- Task dates ----

QString leyendaFechaTarea(const QDate& vence, const QDate& hoy) {
    // A positive count means the date is past: a date 3 days ago gives "Pasaron 3 dias", and one
    // due in 2 days gives -2, shown as "Faltan 2 dias".
    const qint64 dias = vence.daysTo(hoy);
    if (dias > 0) return QStringLiteral("Pasaron %1 dias").arg(dias);
    if (dias == 0) return QStringLiteral("Realizar Hoy");
    return QStringLiteral("Faltan %1 dias").arg(-dias);
}

// ---- Whole data ----

std::optional<QString> ocupanteDe(const QString& bateria, int fila, int columna, const QString& excepto) {
    // `IS NOT` lets an animal with a NULL state count as an occupant. `codigo <> ?` keeps the
    // animal from blocking its own cage, and LIMIT 1 names just one occupant.
    const QVariant v = Bd().valor(QStringLiteral("SELECT codigo FROM animales WHERE bateria = ? AND fila = ? AND "
                                                 "columna = ? AND estado IS NOT ? AND codigo <> ? LIMIT 1"),
                                  {bateria, fila, columna, kLactante, excepto});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

std::optional<QString> ocupanteQueImpide(const Animal& a, const QString& excepto) {
    // The tronera (column 0), a place with no column and a nursing young are never refused, so
    // only a numbered cage is checked.
    if (a.lugar.sinLugar() || a.lugar.columna < 1 || a.estado == kLactante) return std::nullopt;
    return ocupanteDe(a.lugar.bateria, a.lugar.fila, a.lugar.columna, excepto);
}

QString textoJaulaOcupada(const QString& ocupante) {
    return QStringLiteral("LA JAULA ELEGIDA ESTA OCUPADA POR EL ANIMAL ") + ocupante;
}

void renombrarReferencias(const QString& anterior, const QString& nuevo) {
    // Table and column of every row that names an animal by its code.
    static const std::pair<const char*, const char*> referencias[] = {
        {"tareas", "asignado"},
        {"machostroneras", "codigom"},
        {"machostroneras", "codigoh"},
        {"MachosTronerasHist", "codigom"},
        {"MachosTronerasHist", "codigoh"},
        {"HistHembra", "codM"},
        {"HistHembra", "codH"},
        {"animales", "codigomadre"},
        {"animales", "codigopadre"},
        {"pieles", "codigo"},
        {"muertes", "codigo"},
        {"ventas", "codigo"},
        {"enfermedad", "codigo"},
        {"FiClas", "codigo"},
    };
    // Table and column names come only from the fixed list above and are placed in the SQL text.
    // Each UPDATE runs even when it matches no row.
    for (const auto& [tabla, columna] : referencias)
        Bd().ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                          .arg(QLatin1String(tabla), QLatin1String(columna)),
                      {nuevo, anterior});
}

// The unary + on estado, bateria, fila and columna keeps SQLite from using their indexes, so the
// young are found through codigomadre. Only young still in `desde` are moved, and the return value
// is the number of rows changed.
int llevarLactantes(const QString& madre, const Lugar& desde, const Lugar& hasta, const QDate& fecha) {
    // Found through the mother (a handful of young), never through the
    // place: the place "none" holds a good part of the register.
    return Bd().ejecutar(QStringLiteral("UPDATE animales SET bateria = ?, fila = ?, columna = ?, umov = ? "
                                        "WHERE codigomadre = ? AND +estado = ? AND +bateria = ? AND +fila = ? "
                                        "AND +columna = ?"),
                         {hasta.bateria, hasta.fila, hasta.columna, valores::iso(fecha), madre, kLactante,
                          desde.bateria, desde.fila, desde.columna});
}

void eliminarConSusFilas(const QString& codigo) {
    // The place is read before the delete, because once the mother's row is gone lugarDe would
    // find nothing and her young would stay in the cage.
    if (const auto lugar = lugarDe(codigo)) llevarLactantes(codigo, *lugar, Lugar{}, QDate::currentDate());
    for (const char* tabla : {"pieles", "muertes", "ventas", "enfermedad", "FiClas", "animales"})
        Bd().ejecutar(QStringLiteral("DELETE FROM %1 WHERE codigo = ?").arg(QLatin1String(tabla)), {codigo});
}

// ---- The animals of a battery ----

std::vector<AnimalDeBateria> animalesDeBateria(const QString& bateria, bool incluirLactantes) {
    QString sql = QStringLiteral("SELECT codigo, sexo, estado, fnac, bateria, fila, columna FROM animales WHERE bateria = ?");
    Parametros p{bateria};
    // The parameter list grows in step with the placeholders: the battery always, and kLactante
    // only when nursing young are excluded.
    if (incluirLactantes) {
        sql += QStringLiteral(" ORDER BY rowid");
    } else {
        // The explicit `estado IS NULL` keeps animals with no state, which `estado <> ?` alone
        // would drop.
        sql += QStringLiteral(" AND (estado IS NULL OR estado <> ?) ORDER BY estado, rowid");
        p.push_back(kLactante);
    }
    std::vector<AnimalDeBateria> r;
    Consulta c(Bd(), sql, p);
    while (c.siguiente())
        r.push_back({c.texto(0), c.texto(1), c.texto(2), valores::fecha(c.valor(3)), c.texto(4), c.texto(5), c.texto(6)});
    return r;
}

// ---- Saving ----

Guardado guardar(const Animal& a, const OpcionesGuardado& o) {
    try {
        Transaccion t(Bd());
        try {
            // The stored code is passed as the exception, so an animal renamed in its own cage is
            // not blocked by its old row.
            if (ocupanteQueImpide(a, o.codigoAnterior.value_or(a.codigo))) return Guardado::JaulaOcupada;
            if (o.codigoAnterior) {
                // The old place must be read before modificar overwrites it, or the move of the
                // nursing young below could not be detected.
                const std::optional<Lugar> antes = lugarDe(*o.codigoAnterior);
                // This returns before t.confirmar(), and so do the other early returns below.
                if (!modificar(*o.codigoAnterior, a)) return Guardado::Fallido;
                // Whatever names the animal follows it to its new code, so
                // that nothing is lost nor passes to another animal given the
                // old one.
                if (*o.codigoAnterior != a.codigo) renombrarReferencias(*o.codigoAnterior, a.codigo);
                // Her nursing young stay in her cage.
                if (antes && !(*antes == a.lugar)) llevarLactantes(a.codigo, *antes, a.lugar, a.umov);
            } else {
                agregar(a);
            }
        } catch (const ErrorBase& e) {
            // A duplicate key is reported apart from other refusals so the record can say which
            // went wrong.
            return e.esClaveDuplicada() ? Guardado::Duplicado : Guardado::Fallido;
        }
        // A mother with no row only makes recalcularEstadisticas return nullopt, which is ignored
        // here.
        if (o.estadisticas) {
            // The animal stays saved whatever happens to its mother's figures.
            try {
                Transaccion s(Bd());
                recalcularEstadisticas(a.madre);
                s.confirmar();
            } catch (const ErrorBase&) {
            }
        }
        // The animal stays saved whatever its default tasks meet: a task
        // that cannot be made is left out, and the caller is told which.
        std::optional<QStringList> omitidas;
        // Tasks are offered only for a new animal, never on a modify.
        if (o.ofrecerTareas && !o.codigoAnterior) {
            try {
                const QStringList sinGuardar = actividades::AgregarTareas(a.codigo, a.fnac, o.lugarTareas, o.preguntar);
                if (!sinGuardar.isEmpty()) omitidas = sinGuardar;
            } catch (const ErrorBase&) {
                omitidas = QStringList();  // the catalogue could not be read
            }
        }
        // If the commit throws, the outer catch returns Fallido and the callback below is never
        // reached.
        t.confirmar();
        if (omitidas && o.tareasOmitidas) o.tareasOmitidas(*omitidas);
        return Guardado::Hecho;
    } catch (const ErrorBase&) {
        return Guardado::Fallido;
    }
}

}  // namespace animales
