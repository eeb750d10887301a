#pragma once
// The supplies stock (`criadero`): what the farm keeps, how much, its unit,
// its price and its supplier (a `proveedores` id). Only the user changes it;
// nothing else reads a supply. No widgets here: the stock list, the entry
// dialog and the tests reach the rows and the checks through these calls.

#include "common/Mensajes.h"
#include "data/Conexion.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace insumos {

// The units a supply is counted in, in the order offered ("Unidades" first).
QStringList unidades();

// One supply as stored. The quantities keep the text they were typed with;
// the price is the two-decimal text of the typed number.
struct Insumo {
    qint64 codigo = 0;  // 0: not stored yet
    QString detalles;
    std::optional<qint64> prove;
    QString cantidad;
    QString cantmin;
    QString umedida;
    QString precio;
};

// A row of the stock list: the supply and its supplier's name, which is
// empty when the supplier is gone (the supply is still listed).
struct Fila {
    qint64 codigo = 0;
    QString detalles;
    QString cantidad;
    QString cantmin;
    QString umedida;
    QString precio;
    QString proveedor;
};

// Every supply, in the order stored.
std::vector<Fila> listar();
// The supplies where the name, the supplier's name, either quantity, the
// unit or the price matches "*" + texto + "*" in the farm's pattern syntax;
// numbers are matched by their stored text ("5" finds a price "12,50").
std::vector<Fila> buscar(const QString& texto);

std::optional<Insumo> leer(qint64 codigo);
// A new supply (codigo 0) is added and its engine-given code returned;
// otherwise the supply with that code is rewritten. An engine refusal, or a
// supply that is gone, comes back as ErrorBase.
qint64 guardar(const Insumo& i);
void eliminar(qint64 codigo);

// The stock list's columns and a row's texts in their order (the icon
// column's empty text, then "Nombre / Detalles" to "Proveedor").
QStringList encabezados();
QStringList textosDeLista(const Fila& f);

// ---- The entry dialog's checks ----
enum class Campo { Ninguno, Nombre, Proveedor, Cant, CantMin };
struct Rechazo {
    QString texto;
    mensajes::Icono icono;
    QString titulo;
    Campo foco;
};
// What the dialog's boxes hold when it saves; proveedor is the name the
// supplier list shows (empty when none is selected).
struct Entrada {
    QString nombre;
    QString proveedor;
    QString cant;
    QString cantMin;
    QString precio;
};
// The first failing check, in the order the user meets them; the price comes last.
std::optional<Rechazo> controlar(const Entrada& e);
// A number typed with "," or "." as its decimal mark.
bool esNumero(const QString& texto);

// ---- Printing ----
inline const QString kClaveReporte = QStringLiteral("crmain");
// Stages the rows shown, each the list's six texts "Nombre / Detalles" to
// "Proveedor", into `paramCriadero`.
void prepararImpresion(Conexion& rep, const std::vector<QStringList>& filas);

}  // namespace insumos
