#include "common/ValoresRepetidos.h"

#include "data/Valores.h"

#include <sqlite3.h>

namespace {

// Distinct values a column may hold before it is taken for one whose values
// seldom repeat.
constexpr size_t kDistintos = 512;

}  // namespace

QString ValoresRepetidos::texto(const Consulta& c, int i) {
    if (static_cast<size_t>(i) >= textos_.size()) textos_.resize(static_cast<size_t>(i) + 1);
    Columna& columna = textos_[static_cast<size_t>(i)];
    // Only stored texts are told by their bytes; a number is written out
    // by the engine's own rules.
    if (!columna.recordar || c.tipoSql(i) != SQLITE_TEXT) return c.texto(i);
    const QByteArrayView crudo = c.utf8(i);
    const std::string_view bytes(crudo.data(), static_cast<size_t>(crudo.size()));
    if (const auto it = columna.vistos.find(bytes); it != columna.vistos.end()) return it->second;
    if (columna.vistos.size() >= kDistintos) {
        columna.recordar = false;
        columna.vistos.clear();
        return c.texto(i);
    }
    QString valor = c.texto(i);
    columna.vistos.emplace(std::string(bytes), valor);
    return valor;
}

QDate ValoresRepetidos::fecha(const Consulta& c, int i) {
    // The stored form is read from its bytes, with no text made.
    if (c.tipoSql(i) == SQLITE_TEXT)
        if (const QDate f = valores::fechaIso(c.utf8(i)); f.isValid()) return f;
    return valores::fecha(c.valor(i));
}

const QString& FechasCortas::de(const QDate& fecha) {
    if (!hecho_ || fecha != dia_) {
        dia_ = fecha;
        texto_ = valores::fechaCorta(fecha);
        hecho_ = true;
    }
    return texto_;
}
