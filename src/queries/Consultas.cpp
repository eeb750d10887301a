/*
 * Builds the SQL and the list rows for each mode of the queries screen: offspring, siblings,
 * births per parent, the births book, top breeders and the general search. Most modes pair a
 * sentencia function, which returns SQL with bound parameters, with a runner that executes it
 * through Consulta on Bd(). The runner turns each result row into a FilaLista with an icon, cell
 * texts and, in some modes, cell styles or a sort key. Animal rows are laid out by celdas and
 * lugar in the column order of columnasLista. Each query gets its own ValoresRepetidos for texts
 * that repeat down the rows, and every runner calls iconosAnimales::registrar() before it builds
 * any row.
 */
#include "queries/Consultas.h"

#include "animals/Animales.h"
#include "animals/IconosAnimales.h"
#include "common/Modulo.h"
#include "common/ValoresRepetidos.h"
#include "data/Valores.h"

namespace consultas {
namespace {

using Modulo::Bd;

// Alignments shared by the column definitions below: text columns on the left, the B/F/C place
// numbers on the right, and state and quality centred.
constexpr Qt::Alignment kIzquierda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentro = Qt::AlignCenter;

// The ten values of an animal row, in the order every query here reads them
// first: the cells "Codigo" to "Calidad Gen".
const QString kCampos = QStringLiteral(
    "a.codigo, a.sexo, a.codigomadre, a.codigopadre, a.fnac, a.bateria, a.fila, a.columna, a.estado, a.calidad");
// Indices into kCampos, in the same order. kCantidadCampos (10) is the first index after them, so
// queries that select extra columns after kCampos number those from it.
enum Campo { cCodigo = 0, cSexo, cMadre, cPadre, cFnac, cBateria, cFila, cColumna, cEstado, cCalidad,
             kCantidadCampos };

// ComoLista rewrites a battery of -1 and a column of 0 as "-" and "T". ComoEstan returns the three
// stored texts unchanged.
enum class Lugares { ComoLista, ComoEstan };

// "B", "F" and "C" of a row. As lists show them: "-" for no place and "T"
// for the tronera; or as stored. A missing value is an empty cell.
// The battery stands at `columna`, the row and the column after it.
QStringList lugar(const Consulta& c, ValoresRepetidos& textos, Lugares como, int columna = cBateria) {
    // With the default columna (cBateria = 5), the row is read at 6 and the column at 7. The
    // births book passes lBateria = 6, so it reads 7 and 8.
    const int cFila = columna + 1, cCol = columna + 2;
    const QString bateria = textos.texto(c, columna);
    if (como == Lugares::ComoEstan) return {bateria, textos.texto(c, cFila), textos.texto(c, cCol)};
    // A non-null battery of "-1" turns all three cells into "-", whatever the row and column hold.
    if (!c.esNulo(columna) && bateria == QLatin1String("-1"))
        return {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    // Only a non-null column equal to 0 counts as the tronera. A null column falls through to
    // textos and gives an empty cell.
    const bool tronera = !c.esNulo(cCol) && c.entero(cCol) == 0;
    return {bateria, textos.texto(c, cFila), tronera ? QStringLiteral("T") : textos.texto(c, cCol)};
}

// The twelve cells of an animal row ("Cat Piel" empty), column 0 the text
// beside the icon.
// Texts that repeat down the rows (sexes, places, states) come through
// `textos`.
QStringList celdas(const Consulta& c, ValoresRepetidos& textos, const QString& textoFila, Lugares como) {
    QStringList t;
    t.reserve(kColumnasLista + 3);
    // lugar adds three cells, so t holds twelve. The reserve leaves room for the three births
    // cells that nacimientosPorPadre inserts later.
    t << textoFila << c.texto(cCodigo) << textos.texto(c, cSexo) << c.texto(cMadre) << c.texto(cPadre)
      << valores::fechaCorta(c.valor(cFnac)) << lugar(c, textos, como) << textos.texto(c, cEstado)
      << textos.texto(c, cCalidad) << QString();
    return t;
}

// Offspring and siblings tell only males apart: a "Macho" gets the male icon
// and an empty text, anyone else the female icon and one blank.
FilaLista filaPorSexo(const Consulta& c, ValoresRepetidos& textos, Lugares como) {
    // Exact text match only. An empty, null or unknown sex gets the female icon.
    const bool macho = textos.texto(c, cSexo) == animales::kMacho;
    FilaLista f;
    f.icono = macho ? iconosAnimales::kMacho : iconosAnimales::kHembra;
    f.textos = celdas(c, textos, macho ? QString() : QStringLiteral(" "), como);
    return f;
}

// Every parent's number of offspring (any state, any sex) in one grouped
// pass over the parent column's index: columns `padre` and `cuenta`. An
// empty code is nobody's.
QString cuentasPorPadre(bool machos) {
    // arg fills all three %1 with the same column. The <> '' test also drops NULL codes, because a
    // comparison with NULL is never true.
    return QStringLiteral("SELECT %1 AS padre, COUNT(*) AS cuenta FROM animales WHERE %1 <> '' GROUP BY %1")
        .arg(machos ? QStringLiteral("codigopadre") : QStringLiteral("codigomadre"));
}

// The statement ends in "WHERE ", so every caller must append at least one condition.
const QString kSelectAnimales = QStringLiteral("SELECT %1 FROM animales a WHERE ").arg(kCampos);

}  // namespace

QStringList modos() {
    return {kVerHermanos, kVerHijos, kNacHembras, kNacMachos, kBusquedaGeneral, kLibroNacimientos, kEstadisticas};
}

// Twelve columns, in the order celdas fills them. Column 0 holds the icon and its short text.
std::vector<DefColumna> columnasLista() {
    return {
        {QString(), 400, kIzquierda},
        {QStringLiteral("Codigo"), 1600, kIzquierda},
        {QStringLiteral("Sexo"), 1000, kIzquierda},
        {QStringLiteral("Madre"), 1200, kIzquierda},
        {QStringLiteral("Padre"), 1200, kIzquierda},
        {QStringLiteral("Nacimiento"), 1400, kIzquierda},
        {QStringLiteral("B"), 350, kDerecha},
        {QStringLiteral("F"), 350, kDerecha},
        {QStringLiteral("C"), 500, kDerecha},
        {QStringLiteral("Estado"), 1440, kCentro},
        {QStringLiteral("Calidad Gen"), 1300, kCentro},
        {QStringLiteral("Cat Piel"), 1440, kIzquierda},
    };
}

// Partos, Hijos and Promedio: centred for males, left-aligned for females.
std::vector<DefColumna> columnasNacimientos(bool machos) {
    const Qt::Alignment a = machos ? kCentro : kIzquierda;
    return {{QStringLiteral("Partos"), 800, a}, {QStringLiteral("Hijos"), 700, a}, {QStringLiteral("Promedio"), 1000, a}};
}

// Thirteen columns, in the order libroNacimientos appends its cells. Padre comes before Madre
// here, the reverse of the animal list.
std::vector<DefColumna> columnasLibro() {
    return {
        {QString(), 650, kIzquierda},
        {QStringLiteral("Codigo"), 1440, kCentro},
        {QStringLiteral("Sexo"), 1200, kCentro},
        {QStringLiteral("Padre"), 1200, kCentro},
        {QStringLiteral("Madre"), 1200, kCentro},
        {QStringLiteral("Nacio"), 1700, kCentro},
        {QStringLiteral("Color"), 1500, kCentro},
        {QStringLiteral("F. Destete"), 1700, kCentro},
        {QStringLiteral("B"), 1200, kCentro},
        {QStringLiteral("F"), 500, kCentro},
        {QStringLiteral("C"), 500, kCentro},
        {QStringLiteral("Piel Nº"), 1440, kCentro},
        {QStringLiteral("Precio"), 2500, kCentro},
    };
}

// ---- Offspring ----

std::optional<Sentencia> sentenciaHijos(const QString& codigo) {
    // With no code there is no query, and hijos returns no rows.
    if (codigo.isEmpty()) return std::nullopt;
    // One bound value for both parents; each index finds its half.
    return Sentencia{kSelectAnimales + QStringLiteral("a.codigomadre = ?1 OR a.codigopadre = ?1 ORDER BY a.codigo"),
                     {codigo}};
}

std::vector<FilaLista> hijos(const QString& codigo) {
    iconosAnimales::registrar();
    std::vector<FilaLista> filas;
    const auto s = sentenciaHijos(codigo);
    if (!s) return filas;
    Consulta c(Bd(), s->sql, s->parametros);
    ValoresRepetidos textos;
    while (c.siguiente()) filas.push_back(filaPorSexo(c, textos, Lugares::ComoLista));
    return filas;
}

// ---- Siblings ----

std::optional<std::vector<GrupoHermanos>> gruposHermanos(const QString& codigo) {
    QString madre, padre;
    {
        // If the animal is not found, the result is nullopt and hermanos lists nothing. The inner
        // scope ends this Consulta before the group queries are built.
        Consulta c(Bd(), QStringLiteral("SELECT codigomadre, codigopadre FROM animales WHERE codigo = ?"), {codigo});
        if (!c.siguiente()) return std::nullopt;
        madre = c.texto(0);
        padre = c.texto(1);
    }
    const bool conMadre = !madre.isEmpty();
    const bool conPadre = !padre.isEmpty();
    const QString orden = QStringLiteral(" ORDER BY a.codigo");
    std::vector<GrupoHermanos> grupos;
    // Full siblings need both parents known. Each group excludes the animal itself.
    if (conMadre && conPadre)
        grupos.push_back({{kSelectAnimales + QStringLiteral("a.codigomadre = ? AND a.codigopadre = ? AND a.codigo <> ?") +
                               orden,
                           {madre, padre, codigo}},
                          kColorCompletos});
    // A sibling whose own parent is missing has "another" parent for the
    // half-sibling groups.
    auto mitad = [&](const QString& comun, const QString& valorComun, const QString& otro, const QString& valorOtro,
                     bool conOtro, const QColor& color) {
        // A half-sibling shares the parent in `comun`. When the other parent is known, animals
        // that share it too (the full siblings already listed) are excluded, but animals whose
        // other parent is NULL stay in. When the other parent is unknown, everyone with the common
        // parent is listed here.
        GrupoHermanos g{{kSelectAnimales + QStringLiteral("a.%1 = ? AND a.codigo <> ?").arg(comun), {valorComun, codigo}},
                        color};
        if (conOtro) {
            g.sentencia.sql += QStringLiteral(" AND (a.%1 IS NULL OR a.%1 <> ?)").arg(otro);
            g.sentencia.parametros.push_back(valorOtro);
        }
        g.sentencia.sql += orden;
        grupos.push_back(std::move(g));
    };
    // Group order is full siblings, then paternal, then maternal. The rows keep that order, since
    // hermanos appends group by group.
    if (conPadre)
        mitad(QStringLiteral("codigopadre"), padre, QStringLiteral("codigomadre"), madre, conMadre, kColorPaternos);
    if (conMadre)
        mitad(QStringLiteral("codigomadre"), madre, QStringLiteral("codigopadre"), padre, conPadre, kColorMaternos);
    return grupos;
}

std::vector<FilaLista> hermanos(const QString& codigo) {
    iconosAnimales::registrar();
    std::vector<FilaLista> filas;
    const auto grupos = gruposHermanos(codigo);
    if (!grupos) return filas;
    // Each group runs its own query with its own ValoresRepetidos. Its rows are appended after
    // those of the groups before it.
    for (const GrupoHermanos& g : *grupos) {
        Consulta c(Bd(), g.sentencia.sql, g.sentencia.parametros);
        ValoresRepetidos textos;
        while (c.siguiente()) {
            // ComoEstan: places show as stored, so a battery of -1 or a column of 0 appears as is.
            FilaLista f = filaPorSexo(c, textos, Lugares::ComoEstan);
            // Colours cells 0 to ColCatPiel-1 with the group's colour. The Cat Piel cell gets no
            // style.
            f.estilos.assign(ColCatPiel, EstiloCelda{g.color});
            f.estilos[ColIcono] = {};  // the icon column keeps the list's colour
            filas.push_back(std::move(f));
        }
    }
    return filas;
}

// ---- Births per parent ----

QStringList itemsHembras() {
    return {QStringLiteral("1 Nacimiento"), QStringLiteral("2 Nacimientos"), QStringLiteral("3 o Mas Nacimientos"),
            QStringLiteral("Sin Nacimientos")};
}

QStringList itemsMachos() {
    return {QStringLiteral("1 Nacimiento"), QStringLiteral("2 Nacimientos"), QStringLiteral("3 o Mas Nacimientos"),
            QStringLiteral("Sin Nacimientos de Machos")};
}

// Items 0 to 2 give classes 1 to 3, and "Sin Nacimientos" gives 0. For example, "2 Nacimientos"
// gives 2. An unknown text gives nullopt.
std::optional<int> claseDeHembras(const QString& item) {
    const qsizetype i = itemsHembras().indexOf(item);
    if (i < 0) return std::nullopt;
    return i == 3 ? 0 : static_cast<int>(i) + 1;
}

// Unlike the females' version, an unknown text also gives 0, the same as "Sin Nacimientos de
// Machos".
int claseDeMachos(const QString& item) {
    const qsizetype i = itemsMachos().indexOf(item);
    return i >= 0 && i < 3 ? static_cast<int>(i) + 1 : 0;
}

// Class 3 compares with >=, so it means three or more offspring. Classes 0 to 2 need an exact
// count, and 0 matches animals with no count row through IFNULL. Only animals of the given sex in
// state kCria are candidates. The parameters are bound in the order sex, state, class.
Sentencia sentenciaNacimientos(bool machos, int clase) {
    // The candidates joined to every parent's count.
    return {QStringLiteral("SELECT %1, c.categoria, a.cantpartos, a.promedio, IFNULL(n.cuenta, 0)"
                           " FROM animales a"
                           " LEFT JOIN categorias c ON c.id = a.categoria"
                           " LEFT JOIN (%2) n ON n.padre = a.codigo"
                           " WHERE a.sexo = ? AND a.estado = ? AND IFNULL(n.cuenta, 0) %3 ?"
                           " ORDER BY a.codigo")
                .arg(kCampos, cuentasPorPadre(machos), clase > 2 ? QStringLiteral(">=") : QStringLiteral("=")),
            {machos ? animales::kMacho : animales::kHembra, animales::kCria, clase}};
}

std::vector<FilaLista> nacimientosPorPadre(bool machos, int clase) {
    iconosAnimales::registrar();
    // Columns after the ten animal values: category at 10, cantpartos at 11, promedio at 12 and
    // the offspring count at 13.
    enum { cCategoria = kCantidadCampos, cPartos, cPromedio, cCuenta };
    const QString& icono = machos ? iconosAnimales::kMacho : iconosAnimales::kHembra;
    const QString guiones = QStringLiteral("---");
    std::vector<FilaLista> filas;
    const Sentencia s = sentenciaNacimientos(machos, clase);
    Consulta c(Bd(), s.sql, s.parametros);
    ValoresRepetidos textos;
    while (c.siguiente()) {
        FilaLista f;
        f.icono = icono;
        f.textos = celdas(c, textos, QString(), Lugares::ComoLista);
        // In this mode the Cat Piel cell shows the animal's category.
        f.textos[ColCatPiel] = textos.texto(c, cCategoria);
        // Males show "---" for partos and promedio. A female with a NULL promedio gets an empty
        // cell; otherwise it is formatted by valores::importe.
        const QString partos = machos ? guiones : c.texto(cPartos);
        const QString promedio =
            machos ? guiones : (c.esNulo(cPromedio) ? QString() : valores::importe(c.real(cPromedio)));
        // These three inserts take the row from twelve cells to fifteen, matching Lista once the
        // births columns are added.
        f.textos.insert(kPosPartos, partos);
        f.textos.insert(kPosHijos, QString::number(c.entero(cCuenta)));
        f.textos.insert(kPosPromedio, promedio);
        filas.push_back(std::move(f));
    }
    return filas;
}

// ---- Births book ----

Sentencia sentenciaLibro(const QString& anio) {
    // The birth date as the short date shows it, matched by the users'
    // pattern syntax; the first weaning task and the first pelt of each
    // animal (by their order of entry) come in the same pass.
    return {QStringLiteral(
                "SELECT a.codigo, a.sexo, a.codigopadre, a.codigomadre, a.fnac, c.categoria, a.bateria, a.fila,"
                " a.columna, t.id IS NOT NULL, t.fecharea, t.fechatar, p.rowid IS NOT NULL, p.tag, p.pp, p.pd"
                " FROM animales a"
                " LEFT JOIN categorias c ON c.id = a.categoria"
                " LEFT JOIN tareas t ON t.id = (SELECT id FROM tareas WHERE asignado = a.codigo AND tarea = ?"
                "                               ORDER BY id LIMIT 1)"
                " LEFT JOIN pieles p ON p.rowid = (SELECT rowid FROM pieles WHERE codigo = a.codigo"
                "                                  ORDER BY rowid LIMIT 1)"
                " WHERE a.fnac <> ''"
                " AND substr(a.fnac, 9, 2) || '/' || substr(a.fnac, 6, 2) || '/' || substr(a.fnac, 1, 4) LIKE ?"
                " ORDER BY a.fnac, a.codigo"),
            {kDestetar, QStringLiteral("*") + anio}};
}

std::vector<FilaLista> libroNacimientos(const QString& anio) {
    iconosAnimales::registrar();
    // Indices of the births book's SELECT, whose order differs from kCampos: father before mother,
    // the category after the birth date, and two existence flags (lConTarea, lConPiel) that tell a
    // missing task or pelt from empty fields.
    enum { lCodigo = 0, lSexo, lPadre, lMadre, lFnac, lColor, lBateria, lFila, lColumna, lConTarea, lHecha,
           lVence, lConPiel, lTag, lPp, lPd };
    const QString guion = QStringLiteral("-");
    std::vector<FilaLista> filas;
    const Sentencia s = sentenciaLibro(anio);
    Consulta c(Bd(), s.sql, s.parametros);
    ValoresRepetidos textos;
    while (c.siguiente()) {
        FilaLista f;
        const QString sexo = textos.texto(c, lSexo);
        // The leading text differs by sex: one blank for a male, two for a female, three for any
        // other sex, which also gets the undefined icon.
        if (sexo == animales::kMacho) {
            f.icono = iconosAnimales::kMacho;
            f.textos << QStringLiteral(" ");
        } else if (sexo == animales::kHembra) {
            f.icono = iconosAnimales::kHembra;
            f.textos << QStringLiteral("  ");
        } else {
            f.icono = iconosAnimales::kIndefinido;
            f.textos << QStringLiteral("   ");
        }
        QString destete = guion;
        // With no weaning task the cell shows "-". Otherwise it shows fecharea, or fechatar when
        // fecharea is empty.
        if (c.entero(lConTarea) != 0)
            destete = valores::fechaCorta(c.texto(lHecha).isEmpty() ? c.valor(lVence) : c.valor(lHecha));
        const bool conPiel = c.entero(lConPiel) != 0;
        // Without a pelt, both the pelt number and the price show "-". With one, the price reads
        // "$ pp / U$S pd".
        f.textos << c.texto(lCodigo) << sexo << c.texto(lPadre) << c.texto(lMadre)
                 << valores::fechaCorta(c.valor(lFnac)) << textos.texto(c, lColor) << destete
                 << lugar(c, textos, Lugares::ComoLista, lBateria) << (conPiel ? c.texto(lTag) : guion)
                 << (conPiel ? QStringLiteral("$ ") + c.texto(lPp) + QStringLiteral(" / U$S ") + c.texto(lPd) : guion);
        filas.push_back(std::move(f));
    }
    return filas;
}

// ---- Top breeders ----

QStringList itemsEstadisticas() { return {kEstHembras, kEstMachos}; }

// The inner JOIN drops counted parents that have no animal row, and only parents in state kCria
// are kept. The top kMayoresCriadores come out by descending count, with equal counts ordered by
// code.
Sentencia sentenciaMayoresCriadores(bool machos) {
    // Every parent's count, kept only for the breeding animals of the
    // register; equal counts go by code.
    return {QStringLiteral("SELECT %1, c.categoria, n.cuenta"
                           " FROM (%2) n"
                           " JOIN animales a ON a.codigo = n.padre"
                           " LEFT JOIN categorias c ON c.id = a.categoria"
                           " WHERE a.estado = ?"
                           " ORDER BY n.cuenta DESC, a.codigo LIMIT ?")
                .arg(kCampos, cuentasPorPadre(machos)),
            {animales::kCria, kMayoresCriadores}};
}

// Index 0 (kEstHembras) counts mothers, and index 1 counts fathers. An unknown statistic gives
// nullopt.
std::optional<std::vector<FilaLista>> mayoresCriadores(const QString& estadistica) {
    const qsizetype i = itemsEstadisticas().indexOf(estadistica);
    if (i < 0) return std::nullopt;
    iconosAnimales::registrar();
    enum { cCategoria = kCantidadCampos, cCuenta };
    std::vector<FilaLista> filas;
    const Sentencia s = sentenciaMayoresCriadores(i == 1);
    Consulta c(Bd(), s.sql, s.parametros);
    ValoresRepetidos textos;
    while (c.siguiente()) {
        // The parent's own sex, whatever the statistic.
        FilaLista f = filaPorSexo(c, textos, Lugares::ComoLista);
        const qint64 cuenta = c.entero(cCuenta);
        // The code cell carries the count, so code "X" with 7 offspring shows "X (7)". clave keeps
        // the count as a number.
        f.textos[ColCodigo] += QStringLiteral(" (%1)").arg(cuenta);
        f.textos[ColCatPiel] = textos.texto(c, cCategoria);
        f.clave = cuenta;
        filas.push_back(std::move(f));
    }
    return filas;
}

// ---- General search ----

QStringList itemsSexoBusqueda() { return {kIndistinto, animales::kMacho, animales::kHembra}; }

QStringList itemsCalidadBusqueda() {
    return {QStringLiteral("-"), QStringLiteral("- -"), QStringLiteral("="), QStringLiteral("+"),
            QStringLiteral("+ +"), kIndistinto};
}

QStringList itemsEstadoBusqueda() {
    return {animales::kCria, QStringLiteral("Gazapo"), kIndistinto, animales::kLactante, kMuerteNatural,
            QStringLiteral("Piel")};
}

// Changes stored data: every animal with categoria 5 is set to 6.
void reescribirCategorias() {
    Bd().ejecutar(QStringLiteral("UPDATE animales SET categoria = 6 WHERE categoria = 5"));
}

// The birth date must fall in [desde, hasta], both converted by valores::iso, and the ends are
// inclusive.
Sentencia sentenciaBusqueda(const Filtros& f) {
    QString sql = QStringLiteral("SELECT %1, c.categoria FROM animales a LEFT JOIN categorias c ON c.id = a.categoria"
                                 " WHERE a.fnac BETWEEN ? AND ?")
                      .arg(kCampos);
    Parametros p{valores::iso(f.desde), valores::iso(f.hasta)};
    // Each filter: its value, or any value at all (a missing one is never found).
    auto filtro = [&](const QString& columna, const QVariant& valor) {
        if (valor.isValid()) {
            sql += QStringLiteral(" AND a.%1 = ?").arg(columna);
            p.push_back(valor);
        } else {
            sql += QStringLiteral(" AND a.%1 IS NOT NULL").arg(columna);
        }
    };
    auto opcional = [](const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); };
    filtro(QStringLiteral("sexo"), opcional(f.sexo));
    filtro(QStringLiteral("estado"), opcional(f.estado));
    // When deaths are excluded, an estado filter of kMuerteNatural leaves no rows.
    if (!f.incluirMuertes) {
        sql += QStringLiteral(" AND a.estado <> ?");
        p.push_back(kMuerteNatural);
    }
    filtro(QStringLiteral("calidad"), opcional(f.calidad));
    filtro(QStringLiteral("categoria"), f.categoria ? QVariant(*f.categoria) : QVariant());
    filtro(QStringLiteral("bateria"), opcional(f.bateria));
    sql += QStringLiteral(" ORDER BY a.fnac, a.codigo");
    return {sql, p};
}

std::vector<FilaLista> busquedaGeneral(const Filtros& filtros) {
    iconosAnimales::registrar();
    const int cCategoria = kCantidadCampos;
    std::vector<FilaLista> filas;
    const Sentencia s = sentenciaBusqueda(filtros);
    Consulta c(Bd(), s.sql, s.parametros);
    ValoresRepetidos textos;
    while (c.siguiente()) {
        const QString sexo = textos.texto(c, cSexo);
        FilaLista f;
        QString texto;
        // A natural death takes the dead icon whatever the sex. Otherwise the text is empty for
        // males, one blank for females and "." for any other sex.
        if (textos.texto(c, cEstado) == kMuerteNatural) {
            f.icono = iconosAnimales::kMuerto;
            texto = QStringLiteral("  ");
        } else if (sexo == animales::kMacho) {
            f.icono = iconosAnimales::kMacho;
        } else if (sexo == animales::kHembra) {
            f.icono = iconosAnimales::kHembra;
            texto = QStringLiteral(" ");
        } else {
            f.icono = iconosAnimales::kIndefinido;
            texto = QStringLiteral(".");
        }
        f.textos = celdas(c, textos, texto, Lugares::ComoLista);
        // In this mode the Cat Piel cell shows the category text.
        f.textos[ColCatPiel] = textos.texto(c, cCategoria);
        filas.push_back(std::move(f));
    }
    return filas;
}

}  // namespace consultas
