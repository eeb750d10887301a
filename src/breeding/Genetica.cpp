#include "breeding/Genetica.h"

#include "common/Modulo.h"
#include "data/Valores.h"

#include <QLocale>

namespace genetica {
namespace {

QString fechaServicio(const Servicio& s) {
    return valores::fechaCorta(s.apertura) + QStringLiteral(" - ") + valores::fechaCorta(s.clausura);
}

// The children of a pair born inside the window, by birth date, then code.
// Birth dates are stored as ISO text, possibly with a time of day, so the
// day after the window's end bounds them from above.
std::vector<Hijo> hijosEn(const QString& padre, const QString& madre, const Ventana& v) {
    std::vector<Hijo> r;
    if (!v.desde.isValid() || !v.hasta.isValid()) return r;
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT codigo, fnac FROM animales WHERE codigomadre = ? AND codigopadre = ? "
                              "AND fnac >= ? AND fnac < ? ORDER BY fnac, codigo"),
               {madre, padre, valores::iso(v.desde), valores::iso(v.hasta.addDays(1))});
    while (c.siguiente()) r.push_back({c.texto(0), valores::fecha(c.valor(1))});
    return r;
}

std::vector<Servicio> servicios(const char* columna, const QString& codigo) {
    std::vector<Servicio> r;
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT codigom, codigoh, f_apertura, f_clausura FROM MachosTronerasHist WHERE %1 = ? "
                              "ORDER BY id")
                   .arg(QLatin1String(columna)),
               {codigo});
    while (c.siguiente())
        r.push_back({c.texto(0), c.texto(1), valores::fecha(c.valor(2)), valores::fecha(c.valor(3)), {}});
    for (Servicio& s : r) s.hijos = hijosEn(s.macho, s.hembra, ventanaDe(s.apertura, s.clausura));
    return r;
}

}  // namespace

std::optional<Animal> animal(const QString& codigo) {
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT codigo, sexo, codigopadre, codigomadre, fnac, calidad, observaciones "
                              "FROM animales WHERE codigo = ?"),
               {codigo});
    if (!c.siguiente()) return std::nullopt;
    return Animal{c.texto(0), c.texto(1), c.texto(2), c.texto(3), valores::fecha(c.valor(4)), c.texto(5), c.texto(6)};
}

std::optional<QString> calidadDe(const QString& codigo) {
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT calidad FROM animales WHERE codigo = ?"), {codigo});
    if (!c.siguiente()) return std::nullopt;
    return c.texto(0);
}

Pedigree pedigree(const QString& codigo) {
    Pedigree p;
    p[0] = codigo;
    auto padres = [](const QString& c) -> std::optional<std::pair<QString, QString>> {
        if (c.isEmpty()) return std::nullopt;
        Consulta q(Modulo::Bd(), QStringLiteral("SELECT codigopadre, codigomadre FROM animales WHERE codigo = ?"), {c});
        if (!q.siguiente()) return std::nullopt;
        return std::pair{q.texto(0), q.texto(1)};
    };
    // Generation by generation, the order the screen has always filled them.
    for (const int k : {0, 1, 3, 4, 2, 5, 6}) {
        if (const auto pm = padres(p[static_cast<size_t>(k)])) {
            p[static_cast<size_t>(2 * k + 1)] = pm->first;
            p[static_cast<size_t>(2 * k + 2)] = pm->second;
        }
    }
    return p;
}

Ventana ventanaDe(const QDate& apertura, const QDate& clausura) {
    if (!apertura.isValid() || !clausura.isValid()) return {};
    return {apertura.addDays(kDiasGestacion), clausura.addDays(kDiasGestacion)};
}

std::vector<Servicio> serviciosComoMacho(const QString& codigo) { return servicios("codigom", codigo); }
std::vector<Servicio> serviciosComoHembra(const QString& codigo) { return servicios("codigoh", codigo); }

std::vector<FilaMacho> filasMacho(const std::vector<Servicio>& servicios) {
    std::vector<FilaMacho> r;
    for (const Servicio& s : servicios) {
        QString ayuda;
        for (const Hijo& h : s.hijos) ayuda += QStringLiteral(" - ") + h.codigo;
        r.push_back({fechaServicio(s), s.hembra, QStringLiteral("%1 Nacimiento/s").arg(s.hijos.size()), ayuda});
    }
    return r;
}

std::vector<FilaHembra> filasHembra(const std::vector<Servicio>& servicios) {
    std::vector<FilaHembra> r;
    qint64 partos = 0;
    qint64 nacidos = 0;
    const QLocale local(QLocale::Spanish, QLocale::Argentina);
    for (const Servicio& s : servicios) {
        FilaHembra f{fechaServicio(s), s.macho, {}, QString::number(s.hijos.size()), {}, {}, {}, {}};
        for (const Hijo& h : s.hijos) f.codigos += h.codigo + QStringLiteral(" - ");
        if (!s.hijos.empty()) {
            f.fechaParto = valores::fechaCorta(s.hijos.back().fnac);
            ++partos;
        }
        nacidos += static_cast<qint64>(s.hijos.size());
        f.partos = QString::number(partos);
        f.nacidos = QString::number(nacidos);
        if (partos != 0) f.promedio = local.toString(static_cast<double>(nacidos) / static_cast<double>(partos), 'f', 2);
        r.push_back(std::move(f));
    }
    return r;
}

QString sexoGenetica(const QString& sexo) {
    return sexo == QLatin1String("Macho") ? QStringLiteral("Macho") : QStringLiteral("Hembra");
}

}  // namespace genetica
