#include "queries/ImpresionConsultas.h"

#include "queries/Consultas.h"
#include "reports/Impresion.h"

namespace impresionConsultas {
namespace {

// The cells from..hasta of every row, as texts.
std::vector<Parametros> celdas(const ModeloLista& m, int desde, int hasta) {
    std::vector<Parametros> filas;
    filas.reserve(static_cast<size_t>(m.cantidad()));
    for (int i = 0; i < m.cantidad(); ++i) {
        Parametros f;
        f.reserve(static_cast<size_t>(hasta - desde + 1));
        for (int c = desde; c <= hasta; ++c) f.push_back(m.texto(i, c));
        filas.push_back(std::move(f));
    }
    return filas;
}

}  // namespace

Impresion preparar(const Pantalla& p) {
    using namespace consultas;
    Impresion r;
    if (p.modo == kLibroNacimientos) {
        // The marker to "Piel Nº"; the price is not printed.
        r = {QStringLiteral("paramNacimientos"), QStringLiteral("comain2"), p.anio, celdas(*p.libro, 0, 11)};
    } else if (p.modo == kNacHembras || p.modo == kNacMachos) {
        // Both births-per-parent lists print their fourteen cells.
        r = {QStringLiteral("cantNac"), QStringLiteral("comain"), std::nullopt,
             celdas(*p.lista, ColCodigo, kPosCatPielNacimientos)};
    } else if (p.modo == kEstadisticas) {
        r = {QStringLiteral("paramestadisticas"), QStringLiteral("estadis"), std::nullopt,
             celdas(*p.lista, ColCodigo, ColCatPiel)};
        for (int i = 0; i < p.lista->cantidad(); ++i)
            r.filas[static_cast<size_t>(i)].push_back(p.lista->fila(i).clave.toLongLong());
    } else {
        // The general print: "Codigo" to "Calidad Gen", headed by the code
        // its own query was asked for.
        QString encabezado;
        if (p.modo == kVerHermanos)
            encabezado = p.codigo;
        else if (p.modo == kVerHijos)
            encabezado = p.codigoH;
        r = {QStringLiteral("paramanimales"), QStringLiteral("comain"), encabezado,
             celdas(*p.lista, ColCodigo, ColCalidad)};
    }
    return r;
}

void escribir(Conexion& rep, const Impresion& impresion) {
    reportes::vaciarTabla(rep, impresion.tabla);
    reportes::agregarFilas(rep, impresion.tabla, impresion.filas);
    if (impresion.encabezado) reportes::fijarEncabezado(rep, *impresion.encabezado);
}

}  // namespace impresionConsultas
