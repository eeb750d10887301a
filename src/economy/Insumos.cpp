/*
 * Reads and writes the supplies table `criadero` and holds the entry dialog's checks. Lists and
 * searches go through filas, which runs the shared left-join query and turns each result row into
 * a Fila. leer fetches one row into an Insumo, and guardar hands tablas::guardarFila a callback
 * that fills a Registro by position through escribir. controlar returns the first failing check as
 * a Rechazo with its text, icon, title and the field to focus.
 */
#include "economy/Insumos.h"

#include "common/Modulo.h"
#include "data/Valores.h"
#include "economy/Tablas.h"

namespace insumos {

using Modulo::Bd;

namespace {

// Ordinals of `criadero`: the rows are written by position.
enum Ordinal {
    // These ordinals follow the table's column order and also the column order of leer's SELECT,
    // so one enum serves both.
    oCodigo = 0,
    oDetalles = 1,
    oProve = 2,
    oCantidad = 3,
    oCantmin = 4,
    oUmedida = 5,
    oPrecio = 6,
};

const QString kTabla = QStringLiteral("criadero");
const QString kTituloDato = QStringLiteral("Error en ingreso de dato");

// A left join: a supply whose supplier was deleted keeps its place in the
// list, found and printed with an empty supplier, so that it can still be
// modified or deleted.
const QString kLista = QStringLiteral(
    "SELECT c.codigo, c.detalles, c.cantidad, c.cantmin, c.umedida, c.precio, p.nombre "
    "FROM criadero c LEFT JOIN proveedores p ON p.id = c.Prove ");

std::vector<Fila> filas(const QString& sql, const Parametros& parametros = {}) {
    std::vector<Fila> r;
    Consulta c(Bd(), sql, parametros);
    while (c.siguiente())
        r.push_back({c.entero(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), c.texto(6)});
    return r;
}

void escribir(Registro& r, const Insumo& i) {
    // oCodigo is not written here; guardarFila receives the code separately and decides between
    // adding and rewriting.
    r[oDetalles] = i.detalles;
    // A supply without a supplier is stored as NULL, not 0.
    r[oProve] = i.prove ? QVariant(*i.prove) : QVariant();
    r[oCantidad] = i.cantidad;
    r[oCantmin] = i.cantmin;
    r[oUmedida] = i.umedida;
    r[oPrecio] = i.precio;
}

Rechazo enDato(const QString& texto, Campo foco) { return {texto, mensajes::Icono::Exclamacion, kTituloDato, foco}; }

}  // namespace

QStringList unidades() {
    return {QStringLiteral("Unidades"), QStringLiteral("Kilos"),    QStringLiteral("Litros"),
            QStringLiteral("Bolsas"),   QStringLiteral("Paquetes"), QStringLiteral("Fardos")};
}

std::vector<Fila> listar() { return filas(kLista + QStringLiteral("ORDER BY c.codigo")); }

std::vector<Fila> buscar(const QString& texto) {
    // The single parameter ?1 is matched against all six columns, so one text searches them
    // together. Example: texto "maiz" binds "*maiz*".
    return filas(kLista + QStringLiteral("WHERE c.detalles LIKE ?1 OR p.nombre LIKE ?1 OR c.cantidad LIKE ?1 "
                                         "OR c.cantmin LIKE ?1 OR c.umedida LIKE ?1 OR c.precio LIKE ?1 "
                                         "ORDER BY c.codigo"),
                 {QStringLiteral("*") + texto + QStringLiteral("*")});
}

std::optional<Insumo> leer(qint64 codigo) {
    Consulta c(Bd(),
               QStringLiteral("SELECT codigo, detalles, Prove, cantidad, cantmin, umedida, precio FROM criadero "
                              "WHERE codigo = ?"),
               {codigo});
    if (!c.siguiente()) return std::nullopt;
    Insumo i;
    i.codigo = c.entero(oCodigo);
    i.detalles = c.texto(oDetalles);
    // A NULL supplier leaves prove empty, which the dialog shows as no selection.
    if (!c.esNulo(oProve)) i.prove = c.entero(oProve);
    i.cantidad = c.texto(oCantidad);
    i.cantmin = c.texto(oCantmin);
    i.umedida = c.texto(oUmedida);
    i.precio = c.texto(oPrecio);
    return i;
}

qint64 guardar(const Insumo& i) {
    // A codigo of 0 adds a row; the callback writes the fields into the record guardarFila
    // provides.
    return tablas::guardarFila(kTabla, QStringLiteral("codigo"), i.codigo, [&](Registro& r) { escribir(r, i); });
}

void eliminar(qint64 codigo) { Bd().ejecutar(QStringLiteral("DELETE FROM criadero WHERE codigo = ?"), {codigo}); }

QStringList encabezados() {
    return {QString(),
            QStringLiteral("Nombre / Detalles"),
            QStringLiteral("Cantidad"),
            QStringLiteral("Cantidad Min"),
            QStringLiteral("Unid de Medida"),
            QStringLiteral("$ Precio"),
            QStringLiteral("Proveedor")};
}

QStringList textosDeLista(const Fila& f) {
    // The list starts with an empty text for the icon column, matching the empty first heading in
    // encabezados.
    return {QString(), f.detalles, f.cantidad, f.cantmin, f.umedida, f.precio, f.proveedor};
}

bool esNumero(const QString& texto) { return valores::Decimal::leer(texto).has_value(); }

// The checks run in the order name, supplier, quantity, minimum quantity, price, and only the
// first failure is returned. Example: name "Maiz", a supplier chosen and cant "dos" give the
// quantity message with focus on Cant; the minimum and the price are not examined.
std::optional<Rechazo> controlar(const Entrada& e) {
    if (e.nombre.isEmpty()) return enDato(QStringLiteral("INGRESE EL NOMBRE DEL INSUMO"), Campo::Nombre);
    if (e.proveedor.isEmpty())
        return enDato(QStringLiteral("SELECCIONE UN PROVEEDOR PARA EL INMSUMO ") + e.nombre, Campo::Proveedor);
    if (!esNumero(e.cant))
        return enDato(QStringLiteral("INGRESE EN NUMEROS LA CANTIDAD PARA EL INSUMO ") + e.nombre, Campo::Cant);
    if (!esNumero(e.cantMin))
        return enDato(QStringLiteral("INGRESE EN NUMEROS LA CANTIDAD MINIMA PARA EL INSUMO ") + e.nombre,
                      Campo::CantMin);
    if (!esNumero(e.precio))
        return Rechazo{valores::rechazoDeMonto(QStringLiteral("INGRESE UN PRECIO CORRECTO"), e.precio), mensajes::Icono::Informacion,
                       QStringLiteral("Atencion..."), Campo::Ninguno};
    return std::nullopt;
}

void prepararImpresion(Conexion& rep, const std::vector<QStringList>& filas) {
    tablas::volcarFilas(rep, QStringLiteral("paramCriadero"), filas);
}

}  // namespace insumos
