/*
 * Holds the fixed description of each departure kind and the table work the registers share. The
 * three descriptions are built once and handed out by reference. buscar, leer, eliminar and the
 * print helpers take every table name, column and report key from them, so a new column must be
 * kept in step across encabezados, columnasLista, columnasFecha and ordinalesImpresion. Searches
 * run as one SELECT joined with animales. leer and eliminar both pick the lowest rowid of a code,
 * so modify and delete act on the same row. Printing copies the list as shown into a Rep.mdb table
 * and then shows the report.
 */
#include "departures/Salidas.h"

#include "animals/AvisosAnimales.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "reports/Impresion.h"

namespace salidas {
namespace {

Descripcion pieles() {
    Descripcion d;
    d.tabla = QStringLiteral("pieles");
    d.columnaFecha = QStringLiteral("fechaSacrificio");
    d.columnaPalabra = QStringLiteral("detalles");
    d.estado = QStringLiteral("Piel");
    // Thirteen headers: the empty icon column, Codigo, then one per entry of columnasLista in the
    // same order (eleven).
    d.encabezados = {QString(), QStringLiteral("Codigo"), QStringLiteral("F. Sacrificio"), QStringLiteral("Tag"),
                     QStringLiteral("P. Pesos"), QStringLiteral("P. Dolar"), QStringLiteral("C Crudo"),
                     QStringLiteral("C Estirado"), QStringLiteral("C Cuertido"), QStringLiteral("Vendido a..."),
                     QStringLiteral("Detalles"), QStringLiteral("F. Curtido"), QStringLiteral("Curtido Por")};
    d.columnasLista = {QStringLiteral("fechaSacrificio"), QStringLiteral("tag"), QStringLiteral("pp"),
                       QStringLiteral("pd"), QStringLiteral("cc"), QStringLiteral("ce"), QStringLiteral("ccu"),
                       QStringLiteral("cliente"), QStringLiteral("detalles"), QStringLiteral("fechacurtido"),
                       QStringLiteral("curtidopor")};
    d.columnasFecha = {QStringLiteral("fechaSacrificio"), QStringLiteral("fechacurtido")};
    d.tablaImpresion = QStringLiteral("ParamPieles");
    d.claveReporte = QStringLiteral("Pieles2");
    // The twelve list columns from Codigo through curtidopor fill print columns 0 to 11 in order.
    d.ordinalesImpresion = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    return d;
}

Descripcion muertes() {
    Descripcion d;
    d.tabla = QStringLiteral("muertes");
    d.columnaFecha = QStringLiteral("fdeceso");
    d.columnaPalabra = QStringLiteral("motivo");
    d.estado = QStringLiteral("Muerte Natural");
    d.encabezados = {QString(), QStringLiteral("Codigo"), QStringLiteral("Fec Deceso"), QStringLiteral("Motivo"),
                     QStringLiteral("Detalles")};
    d.columnasLista = {QStringLiteral("fdeceso"), QStringLiteral("motivo"), QStringLiteral("detalles")};
    d.columnasFecha = {QStringLiteral("fdeceso")};
    // ParamEnfermedad: codigo, tipo, fecha, fechaalta (not written), detalles.
    d.tablaImpresion = QStringLiteral("ParamEnfermedad");
    d.claveReporte = QStringLiteral("muerteN");
    // Codigo goes to column 0, Fec Deceso to 2, Motivo to 1 (tipo) and Detalles to 4; column 3 is
    // left out of the mapping.
    d.ordinalesImpresion = {0, 2, 1, 4};
    return d;
}

Descripcion ventas() {
    Descripcion d;
    d.tabla = QStringLiteral("ventas");
    d.columnaFecha = QStringLiteral("fventa");
    d.columnaPalabra = QStringLiteral("observaciones");
    d.estado = QStringLiteral("Vendido");
    d.encabezados = {QString(), QStringLiteral("Codigo"), QStringLiteral("F. Venta"), QStringLiteral("P. Pesos"),
                     QStringLiteral("P. Dolar"), QStringLiteral("Cliente"), QStringLiteral("Observaciones")};
    d.columnasLista = {QStringLiteral("fventa"), QStringLiteral("pp"), QStringLiteral("pd"),
                       QStringLiteral("cliente"), QStringLiteral("observaciones")};
    d.columnasFecha = {QStringLiteral("fventa")};
    // ParamPieles: tag, cc, ce, ccu, fechacurtido and curtidopor stay null.
    d.tablaImpresion = QStringLiteral("ParamPieles");
    d.claveReporte = QStringLiteral("fventas");
    // Codigo goes to 0, F. Venta to 1, P. Pesos to 3, P. Dolar to 4, Cliente to 8 and
    // Observaciones to 9. These are the ParamPieles columns where a pelt puts its code, date,
    // prices, buyer and remarks.
    d.ordinalesImpresion = {0, 1, 3, 4, 8, 9};
    return d;
}

QString consultaDe(const Descripcion& d) {
    QStringList columnas{QStringLiteral("d.codigo"), QStringLiteral("a.sexo")};
    for (const QString& c : d.columnasLista) columnas << QStringLiteral("d.") + c;
    // Table and column names come only from the three fixed descriptions; the dates and the
    // pattern are bound as values. Example for deaths: SELECT d.codigo, a.sexo, d.fdeceso,
    // d.motivo, d.detalles FROM muertes d JOIN animales a ... WHERE d.fdeceso BETWEEN ? AND ? AND
    // d.motivo LIKE ? ORDER BY d.fdeceso.
    return QStringLiteral("SELECT %1 FROM %2 d JOIN animales a ON a.codigo = d.codigo "
                          "WHERE d.%3 BETWEEN ? AND ? AND d.%4 LIKE ? ORDER BY d.%3")
        .arg(columnas.join(QStringLiteral(", ")), d.tabla, d.columnaFecha, d.columnaPalabra);
}

// A cell as the text it shows: an empty cell is an empty text, never null.
QVariant celda(const ModeloLista& lista, int fila, int columna) {
    const QString t = lista.texto(fila, columna);
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

}  // namespace

// Each description is built on the first call and kept for the rest of the program, so callers may
// hold on to the returned reference.
const Descripcion& descripcion(Clase clase) {
    static const Descripcion kPieles = pieles();
    static const Descripcion kMuertes = muertes();
    static const Descripcion kVentas = ventas();
    switch (clase) {
    case Clase::Piel: return kPieles;
    case Clase::Muerte: return kMuertes;
    // Venta breaks out of the switch and is served by the return below it, as is any other value.
    case Clase::Venta: break;
    }
    return kVentas;
}

std::vector<FilaLista> buscar(Clase clase, const QDate& desde, const QDate& hasta, const QString& palabra) {
    const Descripcion& d = descripcion(clase);
    // Example: the keyword "tos" gives "*tos*", and an empty keyword gives "***".
    const QString patron = QStringLiteral("*") + (palabra.isEmpty() ? QStringLiteral("*") : palabra) +
                           QStringLiteral("*");
    std::vector<bool> esFecha;
    // Worked out once per search rather than per row. For a pelt, entries 0 (fechaSacrificio) and
    // 9 (fechacurtido) are dates.
    for (const QString& c : d.columnasLista) esFecha.push_back(d.columnasFecha.contains(c));
    static const QString kEspacio = QStringLiteral(" ");

    std::vector<FilaLista> filas;
    Consulta c(Modulo::Bd(), consultaDe(d), {valores::iso(desde), valores::iso(hasta), patron});
    while (c.siguiente()) {
        FilaLista f;
        f.icono = iconoDeSexo(c.texto(1));
        f.textos.reserve(static_cast<qsizetype>(d.columnasLista.size()) + 2);
        // Cell 0 sits beside the icon and holds a space for "Macho" or a null text otherwise; cell
        // 1 is the code.
        f.textos << (f.icono == QLatin1String("Macho") ? kEspacio : QString()) << c.texto(0);
        for (size_t i = 0; i < esFecha.size(); ++i) {
            // Query columns 0 and 1 are the code and the sex, so list entry i comes from query
            // column i + 2.
            const int columna = static_cast<int>(i) + 2;
            f.textos << (esFecha[i] ? valores::fechaCorta(c.valor(columna)) : c.texto(columna));
        }
        f.clave = c.texto(0);
        filas.push_back(std::move(f));
    }
    return filas;
}

// The comparison is exact, so "macho" or "Macho " gets "Indefinido".
QString iconoDeSexo(const QString& sexo) {
    static const QString kMacho = QStringLiteral("Macho");
    static const QString kHembra = QStringLiteral("Hembra");
    static const QString kOtro = QStringLiteral("Indefinido");
    if (sexo == kMacho) return kMacho;
    if (sexo == kHembra) return kHembra;
    return kOtro;
}

QString consultaDeBusqueda(Clase clase) { return consultaDe(descripcion(clase)); }

std::optional<Registro> leer(Clase clase, const QString& codigo) {
    // Ordered by rowid and limited to one row: the same row that min(rowid) picks in eliminar.
    auto filas = Modulo::Bd().registros(descripcion(clase).tabla, QStringLiteral("codigo = ?"), {codigo},
                                        QStringLiteral("rowid"), 1);
    if (filas.empty()) return std::nullopt;
    return std::move(filas.front());
}

void eliminar(Clase clase, const QString& codigo) {
    const Descripcion& d = descripcion(clase);
    Conexion& bd = Modulo::Bd();
    Transaccion t(bd);
    // The state is reset even when the code has no departure row; in that case the DELETE below
    // matches nothing.
    bd.ejecutar(QStringLiteral("UPDATE animales SET estado = ? WHERE codigo = ?"), {kSinSalida, codigo});
    bd.ejecutar(QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT min(rowid) FROM %1 WHERE codigo = ?)")
                    .arg(d.tabla),
                {codigo});
    t.confirmar();
    // Sent after the commit, so listeners see both writes.
    avisos::avisarCambios({codigo});
}

std::vector<Parametros> filasDeLista(const ModeloLista& lista, const std::vector<int>& ordinales) {
    int columnasTabla = 0;
    // The print row is as wide as the highest ordinal plus one. For a death, {0, 2, 1, 4} gives 5
    // columns, and column 3 stays null.
    for (int o : ordinales) columnasTabla = qMax(columnasTabla, o + 1);
    std::vector<Parametros> filas;
    filas.reserve(static_cast<size_t>(lista.cantidad()));
    for (int fila = 0; fila < lista.cantidad(); ++fila) {
        Parametros valores(static_cast<size_t>(columnasTabla));
        for (size_t i = 0; i < ordinales.size(); ++i)
            valores[static_cast<size_t>(ordinales[i])] = celda(lista, fila, static_cast<int>(i) + 1);
        filas.push_back(std::move(valores));
    }
    return filas;
}

std::vector<Parametros> filasDeImpresion(Clase clase, const ModeloLista& lista) {
    return filasDeLista(lista, descripcion(clase).ordinalesImpresion);
}

bool imprimirLista(const QString& clave, const QString& tabla, const ModeloLista& lista,
                   const std::vector<int>& ordinales, QWidget* padre) {
    // The rows are read from the list before the report starts, so the callback only writes them.
    const std::vector<Parametros> filas = filasDeLista(lista, ordinales);
    return reportes::imprimir(
        clave,
        [&](Conexion& rep) {
            // Emptied first so that no row of an earlier print remains.
            reportes::vaciarTabla(rep, tabla);
            reportes::agregarFilas(rep, tabla, filas);
        },
        padre);
}

bool imprimir(Clase clase, const ModeloLista& lista, QWidget* padre) {
    const Descripcion& d = descripcion(clase);
    return imprimirLista(d.claveReporte, d.tablaImpresion, lista, d.ordinalesImpresion, padre);
}

}  // namespace salidas
