/*
 * Builds the printed rows of an agenda view and stages them for the report. `preparar` turns a
 * view name into a title and a list of `Parametros` rows, each holding the realizada flag, seven
 * texts and the vencida flag. The default view joins the overdue rows, a separator line and
 * today's rows; each other known view copies its one list. `escribir` then empties `kTabla`,
 * appends those rows and sets the header title.
 */
#include "activities/ImpresionAgenda.h"

#include "reports/Impresion.h"

namespace impresionAgenda {
namespace {

const QString kIgual = QStringLiteral("=========");

// Pads or cuts the texts to exactly seven, so every row carries nine values: three texts gain four
// empty strings, and nine texts keep only their first seven.
Parametros linea(const QVariant& realizada, const QStringList& textos, const QVariant& vencida) {
    Parametros p{realizada};
    for (int i = 0; i < 7; ++i) p.push_back(i < textos.size() ? textos[i] : QString());
    p.push_back(vencida);
    return p;
}

void agregarLista(std::vector<Parametros>& filas, const std::vector<QStringList>& lista, bool realizada,
                  bool vencida) {
    for (const QStringList& t : lista) filas.push_back(linea(realizada, t, vencida));
}

// The default view: the overdue rows (or the line that says there are
// none), a separator, then today's rows.
std::vector<Parametros> predeterminada(const std::vector<QStringList>& vencidas,
                                       const std::vector<QStringList>& hoy) {
    std::vector<Parametros> filas;
    // An invalid QVariant is the unset flag, which leaves the table's default in that column.
    const QVariant porDefecto;
    if (vencidas.empty()) {
        // With nothing overdue, a placeholder line flagged as overdue takes the place of those
        // rows and gets its own separator.
        filas.push_back(linea(porDefecto,
                              {QStringLiteral("Sin"), QStringLiteral("Actividades Pendientes"), QString(14, u'-'),
                               QString(11, u'-'), QStringLiteral("----"), QStringLiteral("----"), QString(14, u'-')},
                              true));
        filas.push_back(linea(porDefecto, {kIgual, kIgual, kIgual, kIgual, QStringLiteral("==="),
                                           QStringLiteral("==="), kIgual},
                              porDefecto));
    } else {
        agregarLista(filas, vencidas, false, true);
        filas.push_back(linea(porDefecto, QStringList(7, kIgual), porDefecto));
    }
    agregarLista(filas, hoy, false, false);
    return filas;
}

}  // namespace

std::optional<Impresion> preparar(const QString& vista, const std::vector<QStringList>& lista,
                                  const std::vector<QStringList>& listaHoy) {
    Impresion r;
    if (vista == QLatin1String("Predeterminada")) {
        r.titulo = QStringLiteral("ACTIVIDADES PREDETERMINADAS");
        r.filas = predeterminada(lista, listaHoy);
        return r;
    }
    struct Vista {
        const char* nombre;
        const char* titulo;
    };
    static const Vista kVistas[] = {
        {"Realizadas", "ACTIVIDADES REALIZADAS"},
        {"No Realizadas", "ACTIVIDADES NO REALIZADAS"},
        {"Para Hoy", "ACTIVIDADES PARA HOY"},
        {"A Realizar", "ACTIVIDADES PARA REALIZAR"},
    };
    for (const Vista& v : kVistas) {
        // Matched on the exact view name; the title comes from the same table entry.
        if (vista != QLatin1String(v.nombre)) continue;
        r.titulo = QString::fromLatin1(v.titulo);
        // Only "Realizadas" marks its rows as done; none of these four views marks rows as
        // overdue.
        agregarLista(r.filas, lista, vista == QLatin1String("Realizadas"), false);
        return r;
    }
    // A name that matches no view yields nothing, so the caller can tell an unknown view from an
    // empty one.
    return std::nullopt;
}

void escribir(Conexion& rep, const Impresion& impresion) {
    // Emptying comes first so that rows from an earlier print do not mix with these.
    reportes::vaciarTabla(rep, kTabla);
    reportes::agregarFilas(rep, kTabla, impresion.filas);
    reportes::fijarEncabezado(rep, impresion.titulo);
}

}  // namespace impresionAgenda
