#include "departures/MotivosMuerte.h"

#include "common/Modulo.h"

namespace motivosMuerte {
namespace {
const QString kTabla = QStringLiteral("muertestipo");
constexpr int kId = 0;
constexpr int kMotivo = 1;
}  // namespace

std::vector<Motivo> listar() {
    std::vector<Motivo> r;
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT * FROM muertestipo ORDER BY motivo"));
    while (c.siguiente()) r.push_back({c.entero(kId), c.texto(kMotivo)});
    return r;
}

std::optional<Registro> leer(qint64 id) {
    return Modulo::Bd().registro(kTabla, QStringLiteral("id = ?"), {id});
}

Registro nuevo() { return Modulo::Bd().nuevo(kTabla); }

qint64 guardar(Registro& fila, const QString& motivo) {
    // An empty name is stored as an empty text, like any other name.
    fila[kMotivo] = motivo.isNull() ? QStringLiteral("") : motivo;
    if (fila.esNuevo())
        Modulo::Bd().agregar(fila);  // reads back the counter the table gave it
    else
        Modulo::Bd().actualizar(fila);
    return fila[kId].toLongLong();
}

void eliminar(qint64 id) { Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM muertestipo WHERE id = ?"), {id}); }

}  // namespace motivosMuerte
