/*
 * Holds two registries of listener callbacks, one for saved animal records and one for rows
 * changed by other saves, and calls each listener of a registry when it is notified. Ids come from
 * one shared counter, so dejarDeEscuchar can erase from both maps.
 */
#include "animals/AvisosAnimales.h"

#include "data/Texto.h"

#include <map>

namespace avisos {
namespace {
std::map<int, Oyente>& oyentes() {
    static std::map<int, Oyente> o;
    return o;
}
std::map<int, OyenteCambios>& oyentesCambios() {
    static std::map<int, OyenteCambios> o;
    return o;
}
int siguienteId = 0;
}  // namespace

std::optional<QString> codigoNuevo(const AnimalGuardado& aviso, const QString& codigo) {
    if (aviso.nuevo || aviso.codigo == aviso.codigoAnterior) return std::nullopt;
    if (texto::comparar(aviso.codigoAnterior.toStdString(), codigo.toStdString()) != 0) return std::nullopt;
    return aviso.codigo;
}

int escucharGuardado(Oyente oyente) {
    oyentes()[++siguienteId] = std::move(oyente);
    return siguienteId;
}

int escucharCambios(OyenteCambios oyente) {
    oyentesCambios()[++siguienteId] = std::move(oyente);
    return siguienteId;
}

void dejarDeEscuchar(int id) {
    oyentes().erase(id);
    oyentesCambios().erase(id);
}

void avisarGuardado(const AnimalGuardado& aviso) {
    // Iterates a copy, so a listener may register or unregister during the call.
    const auto copia = oyentes();
    for (const auto& [id, o] : copia) o(aviso);
}

void avisarCambios(const QStringList& codigos) {
    const auto copia = oyentesCambios();
    for (const auto& [id, o] : copia) o(codigos);
}

}  // namespace avisos
