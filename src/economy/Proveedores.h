#pragma once
// The farm's suppliers and clients (`proveedores`): one table, told apart by
// the flag `escliente`. Supplies refer to a supplier by its id; sales and
// pelts keep a picked name as text, so deleting or renaming a row changes no
// other table. No widgets here: the list, the entry dialog and the tests all
// reach the rows through these calls.

#include "data/Conexion.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace proveedores {

struct Proveedor {
    qint64 id = 0;  // 0: not stored yet
    QString nombre;
    QString tel;
    QString direccion;
    QString observaciones;
    bool escliente = false;
    QString email;
    QString celular;
};

// A stored flag: any value other than 0 (or empty) is a client.
bool esCliente(const QVariant& almacenado);

// The rows of one kind, in the order they were stored.
std::vector<Proveedor> deUnTipo(bool clientes);

// The search choices of the list, in the order it offers them.
QStringList condiciones();
// The column a choice searches, from a fixed map; nullopt for any other text.
std::optional<QString> columnaDeCondicion(const QString& condicion);
// The rows of one kind whose chosen column matches "*" + texto + "*" in the
// farm's pattern syntax (the user's own "*" and "?" keep their meaning). An
// empty column matches an empty text, a column never written matches nothing.
// A choice outside the fixed map finds nothing.
std::vector<Proveedor> buscar(bool clientes, const QString& condicion, const QString& texto);

// What a supply may name as its supplier: the suppliers (never a client), by name.
struct Opcion {
    qint64 id;
    QString nombre;
};
std::vector<Opcion> paraInsumo();

std::optional<Proveedor> leer(qint64 id);
// A new row (id 0) is added and its engine-given id returned; otherwise the
// row with that id is rewritten, kind included. An engine refusal, or a row
// that is gone, comes back as ErrorBase.
qint64 guardar(const Proveedor& p);
void eliminar(qint64 id);

// The list's columns and a row's texts in their order ("Nombre" to
// "Observaciones", after the icon column's empty text).
QStringList encabezados();
QStringList textosDeLista(const Proveedor& p);

// Where a picked name goes: the opener's form and its box, as the picker's
// variables say; nothing for a plain list.
struct Destino {
    QString formulario;
    QString caja;
    bool operator==(const Destino&) const = default;
};
std::optional<Destino> destinoDelNombre(const QString& formOrigen, int pielParaCliente, int ventaParaCliente);

// Printing the list: its key and the staging of the rows shown (each row the
// list's six texts "Nombre" to "Observaciones", into slots 0 to 5).
QString claveReporte(bool clientes);
void prepararImpresion(Conexion& rep, const std::vector<QStringList>& filas);

}  // namespace proveedores
