/*
 * Converts rows of the proveedores table to Proveedor values and back, and answers the list's, the
 * search's and the supply picker's queries over it. Reading goes through kColumnas, whose column
 * order matches the Ordinal enum, so deConsulta can read by position. Writing goes through
 * tablas::guardarFila, with escribir filling a Registro by the same ordinals. Every query that
 * separates suppliers from clients uses kDelTipo with 1 or 0 as its parameter. The list's header
 * and row texts share one column order, which differs from the table's.
 */
#include "economy/Proveedores.h"

#include "common/Modulo.h"
#include "economy/Tablas.h"

namespace proveedores {

using Modulo::Bd;

namespace {

// Ordinals of `proveedores`: the rows are written by position.
enum Ordinal {
    // These ordinals serve both the SELECT in kColumnas and the Registro written by escribir.
    // Reordering one without the other would read or write the wrong columns.
    oId = 0,
    oNombre = 1,
    oTel = 2,
    oDireccion = 3,
    oObservaciones = 4,
    oEscliente = 5,
    oEmail = 6,
    oCelular = 7,
};

const QString kTabla = QStringLiteral("proveedores");
const QString kColumnas = QStringLiteral("SELECT id, nombre, tel, direccion, observaciones, escliente, email, celular "
                                         "FROM proveedores ");
// Any non-zero flag is a client; the stored value of a new row is -1 or 0.
const QString kDelTipo = QStringLiteral("(coalesce(escliente, 0) <> 0) = ?");

Proveedor deConsulta(const Consulta& c) {
    Proveedor p;
    p.id = c.entero(oId);
    p.nombre = c.texto(oNombre);
    p.tel = c.texto(oTel);
    p.direccion = c.texto(oDireccion);
    p.observaciones = c.texto(oObservaciones);
    // esCliente accepts whatever type the engine returns for the flag: a number, text or null.
    p.escliente = esCliente(c.valor(oEscliente));
    p.email = c.texto(oEmail);
    p.celular = c.texto(oCelular);
    return p;
}

std::vector<Proveedor> filas(const QString& sql, const Parametros& parametros) {
    std::vector<Proveedor> r;
    Consulta c(Bd(), sql, parametros);
    while (c.siguiente()) r.push_back(deConsulta(c));
    return r;
}

void escribir(Registro& r, const Proveedor& p) {
    r[oNombre] = p.nombre;
    r[oTel] = p.tel;
    r[oDireccion] = p.direccion;
    r[oObservaciones] = p.observaciones;
    // True is stored as -1, so kDelTipo and paraInsumo both classify it correctly.
    r[oEscliente] = p.escliente ? -1 : 0;
    r[oEmail] = p.email;
    r[oCelular] = p.celular;
}

struct Condicion {
    const char* texto;
    const char* columna;
};
// The only column names a search ever puts in its query.
constexpr Condicion kCondiciones[] = {
    {"Nombre", "nombre"}, {"Direccion", "direccion"}, {"Telefono", "tel"}, {"Celular", "celular"}, {"Email", "email"},
};

}  // namespace

bool esCliente(const QVariant& almacenado) {
    // A null or invalid value counts as a supplier.
    if (almacenado.isNull() || !almacenado.isValid()) return false;
    bool numero = false;
    const double v = almacenado.toDouble(&numero);
    // When the value parses as a number, any non-zero value is a client. For example, -1 or 2 give
    // true and 0 gives false.
    if (numero) return v != 0;
    const QString t = almacenado.toString().trimmed();
    // Text that is not a number is a client unless it is empty, "0" or "false" in any case. For
    // example, "Si" gives true.
    return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

std::vector<Proveedor> deUnTipo(bool clientes) {
    // Ordering by id lists rows in the order they were added.
    return filas(kColumnas + QStringLiteral("WHERE ") + kDelTipo + QStringLiteral(" ORDER BY id"), {clientes ? 1 : 0});
}

QStringList condiciones() {
    QStringList r;
    for (const auto& c : kCondiciones) r << QString::fromLatin1(c.texto);
    return r;
}

std::optional<QString> columnaDeCondicion(const QString& condicion) {
    for (const auto& c : kCondiciones)
        if (condicion == QLatin1String(c.texto)) return QString::fromLatin1(c.columna);
    return std::nullopt;
}

std::vector<Proveedor> buscar(bool clientes, const QString& condicion, const QString& texto) {
    const auto columna = columnaDeCondicion(condicion);
    // An unknown choice returns an empty result without querying the database.
    if (!columna) return {};
    return filas(kColumnas + QStringLiteral("WHERE ") + kDelTipo + QStringLiteral(" AND ") + *columna +
                     QStringLiteral(" LIKE ? ORDER BY id"),
                 {clientes ? 1 : 0, QStringLiteral("*") + texto + QStringLiteral("*")});
}

std::vector<Opcion> paraInsumo() {
    std::vector<Opcion> r;
    // Only suppliers are returned: rows whose flag is 0 or NULL. Rows with equal names keep a
    // stable order by id.
    Consulta c(Bd(), QStringLiteral("SELECT id, nombre FROM proveedores WHERE coalesce(escliente, 0) = 0 "
                                    "ORDER BY nombre, id"));
    while (c.siguiente()) r.push_back({c.entero(0), c.texto(1)});
    return r;
}

std::optional<Proveedor> leer(qint64 id) {
    auto r = filas(kColumnas + QStringLiteral("WHERE id = ?"), {id});
    // An id that matches nothing gives nullopt. When several rows match, only the first is
    // returned.
    if (r.empty()) return std::nullopt;
    return r.front();
}

qint64 guardar(const Proveedor& p) {
    // p.id of 0 makes guardarFila insert and return the new key. Any other id rewrites that row,
    // and a missing row throws ErrorBase.
    return tablas::guardarFila(kTabla, QStringLiteral("id"), p.id, [&](Registro& r) { escribir(r, p); });
}

void eliminar(qint64 id) { Bd().ejecutar(QStringLiteral("DELETE FROM proveedores WHERE id = ?"), {id}); }

QStringList encabezados() {
    // The empty first header belongs to the icon column. The order must stay the same as
    // textosDeLista's.
    return {QString(),           QStringLiteral("Nombre"), QStringLiteral("Telefono"),     QStringLiteral("Celular"),
            QStringLiteral("Direccion"), QStringLiteral("Email"),  QStringLiteral("Observaciones")};
}

QStringList textosDeLista(const Proveedor& p) {
    // Celular comes right after tel here, unlike its ordinal in the table, to match encabezados.
    return {QString(), p.nombre, p.tel, p.celular, p.direccion, p.email, p.observaciones};
}

std::optional<Destino> destinoDelNombre(const QString& formOrigen, int pielParaCliente, int ventaParaCliente) {
    // Sales pick a name only when ventaParaCliente is non-zero. For example, ("VentasNew", 0, 0)
    // gives nullopt.
    if (formOrigen == QLatin1String("VentasNew") && ventaParaCliente != 0)
        return Destino{formOrigen, QStringLiteral("Cliente")};
    if (formOrigen == QLatin1String("PielNew"))
        return Destino{formOrigen, pielParaCliente != 0 ? QStringLiteral("Cliente") : QStringLiteral("CurtidoPor")};
    return std::nullopt;
}

// Clients and suppliers print under different report keys.
QString claveReporte(bool clientes) { return clientes ? QStringLiteral("pmain2") : QStringLiteral("pmain"); }

void prepararImpresion(Conexion& rep, const std::vector<QStringList>& filas) {
    // Each staged row is the list's texts without the icon column, as filasMostradas produces
    // them.
    tablas::volcarFilas(rep, QStringLiteral("paramProveedores"), filas);
}

}  // namespace proveedores
