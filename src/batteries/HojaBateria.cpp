/*
 * Builds a battery's sheet. grillaDe reads the battery's animals into a six-by-51 grid. escribir
 * then overwrites the report database's heading row and its six grid rows inside one transaction.
 * imprimir chains the two inside the report call and turns a failed write into an ErrorBase.
 */
#include "batteries/HojaBateria.h"

#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "reports/Impresion.h"

using Modulo::Bd;

namespace hojas {

Grilla grillaDe(const QString& bateria) {
    Grilla g;
    // Ordered by rowid, so the codes in a cell follow the order the animals were inserted.
    Consulta c(Bd(),
               QStringLiteral("SELECT codigo, sexo, fila, columna, estado FROM animales WHERE bateria = ? "
                              "ORDER BY rowid"),
               {bateria});
    while (c.siguiente()) {
        const qint64 fila = c.entero(2);
        const qint64 columna = c.entero(3);
        // The grid has no cell for a place outside rows 1 to 6 and columns 0 to 50.
        if (fila < 1 || fila > kFilas || columna < 0 || columna >= kCeldas) continue;
        Celda& celda = g[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna)];
        const QString codigo = c.texto(0);
        // Example: A (not "Cria"), then B ("Cria"), then C give "A", then "B A" with B's sex, then
        // "B A C" with B's sex kept.
        if (celda.codigos.isEmpty()) {
            celda.codigos = codigo;
            celda.sexo = c.texto(1);
        } else if (c.texto(4) == QLatin1String("Cria")) {
            celda.codigos = codigo + QLatin1Char(' ') + celda.codigos;
            celda.sexo = c.texto(1);
        } else {
            celda.codigos += QLatin1Char(' ') + codigo;
        }
    }
    return g;
}

bool escribir(Conexion& rep, const QString& bateria, const Grilla& grilla) {
    QStringList asignaciones;
    // Builds col0 to col50, then sexo0 to sexo50: 102 placeholders, plus Fila makes 103, matching
    // the reserve below.
    for (int c = 0; c < kCeldas; ++c) asignaciones << QStringLiteral("col%1 = ?").arg(c);
    for (int c = 0; c < kCeldas; ++c) asignaciones << QStringLiteral("sexo%1 = ?").arg(c);
    const QString sql =
        QStringLiteral("UPDATE ParamBateria SET ") + asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Fila = ?");

    Transaccion t(rep);
    // The heading is the first row by rowid. Anything other than exactly one updated row returns
    // false before confirmar.
    if (rep.ejecutar(QStringLiteral("UPDATE ParamDato SET dato = ? WHERE rowid = (SELECT min(rowid) FROM ParamDato)"),
                     {bateria}) != 1)
        return false;
    for (int f = 0; f < kFilas; ++f) {
        Parametros p;
        p.reserve(2 * kCeldas + 1);
        // Parameter order must match the SET list: 51 codes, then 51 sexes, then the row number
        // from 1 to 6.
        for (const Celda& celda : grilla[static_cast<size_t>(f)]) p.push_back(celda.codigos);
        for (const Celda& celda : grilla[static_cast<size_t>(f)]) p.push_back(celda.sexo);
        p.push_back(QString::number(f + 1));
        // Zero updated rows means that Fila number is missing; the write stops there unconfirmed.
        if (rep.ejecutar(sql, p) < 1) return false;
    }
    t.confirmar();
    return true;
}

// Any hoja of 1 or less, including 0 and negatives, maps to "Bmain"; 3 maps to "Bmain3".
QString claveDe(int hoja) { return hoja <= 1 ? QStringLiteral("Bmain") : QStringLiteral("Bmain%1").arg(hoja); }

void imprimir(const QString& bateria, int hoja, QWidget* padre) {
    // The battery's animals are read from the farm database, which stays
    // open; Rep.mdb is a connection of the print's own, opened without any
    // password (it has none).
    reportes::imprimir(
        claveDe(hoja),
        [&bateria](Conexion& rep) {
            // A failed staging is thrown from inside the callback, and reportes::imprimir receives
            // it.
            if (!escribir(rep, bateria, grillaDe(bateria)))
                throw ErrorBase(ErrorBase::Tipo::TablaFaltante, 0,
                                QStringLiteral("Rep.mdb no tiene la fila de ParamDato o las seis filas de ParamBateria"));
        },
        padre, reportes::ConexionReporte::Propia);
}

}  // namespace hojas
