/*
 * Turns a report key into the name of its layout file by a linear search of two fixed tables of
 * Latin-1 pairs, compared exactly. Every key but "comain" is looked up in the table of keys.
 * "comain" is looked up instead by the queries mode, in the table of modes.
 */
#include "reports/ClaveReporte.h"

#include <array>

namespace reportes {
namespace {

struct Par {
    const char* clave;
    const char* archivo;
};

// The key of each print-out and the layout it is shown with.
constexpr std::array<Par, 17> kClaves{{
    {"Bmain", "Baterias.rpt"},
    {"Bmain2", "Baterias2.rpt"},
    {"Bmain3", "Baterias3.rpt"},
    {"Bmain4", "Baterias4.rpt"},
    {"mgene", "genetica.rpt"},
    {"mgene1", "genetica1.rpt"},
    {"Apredet", "ActPredeterminada.rpt"},
    {"crmain", "insumo.rpt"},
    {"pmain", "proveedores.rpt"},
    {"pmain2", "clientes.rpt"},
    {"cajamain", "Caja.rpt"},
    {"Pieles2", "Pieles.rpt"},
    {"fventas", "Ventas.rpt"},
    {"Clinica", "HClinica.rpt"},
    {"muerteN", "Deceso.rpt"},
    {"comain2", "LNacimientos.rpt"},
    {"estadis", "Estadistica.rpt"},
}};

// The query lists share one key; the queries screen's mode picks the layout.
constexpr const char* kClaveConsultas = "comain";
// The first texts here are mode texts, not keys: for "comain", any mode not listed here, the empty
// mode included, gives nullopt.
constexpr std::array<Par, 5> kModos{{
    {"Ver Hijos", "Hijos.rpt"},
    {"Ver Hermanos", "Hermanos.rpt"},
    {"Ver Nacimientos por Hembras", "NHembras.rpt"},
    {"Ver Nacimientos por Macho", "NMachos.rpt"},
    {"Busqueda General", "ListadoGeneral.rpt"},
}};

template <size_t N>
std::optional<QString> buscar(const std::array<Par, N>& tabla, const QString& clave) {
    // Pairs are tried in table order, and the first equal text wins.
    for (const Par& p : tabla)
        if (clave == QLatin1String(p.clave)) return QString::fromLatin1(p.archivo);
    return std::nullopt;
}

}  // namespace

QString modoConsultas() { return LeerModoConsultas ? LeerModoConsultas() : QString(); }

std::optional<QString> layoutDeClave(const QString& clave, const QString& modo) {
    if (clave == QLatin1String(kClaveConsultas)) return buscar(kModos, modo);
    return buscar(kClaves, clave);
}

std::optional<QString> layoutDeClave(const QString& clave) {
    // The mode is read only for the key that needs it.
    if (clave != QLatin1String(kClaveConsultas)) return buscar(kClaves, clave);
    // The hook is read only here, so other keys never need the queries screen to be open.
    return layoutDeClave(clave, modoConsultas());
}

QStringList layoutsConocidos() {
    QStringList r;
    // The keys' files come first, then the modes' files, each in its table's order.
    for (const Par& p : kClaves) r << QString::fromLatin1(p.archivo);
    for (const Par& p : kModos) r << QString::fromLatin1(p.archivo);
    return r;
}

}  // namespace reportes
