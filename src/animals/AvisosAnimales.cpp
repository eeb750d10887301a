#include "animals/AvisosAnimales.h"

#include <map>

namespace avisos {
namespace {
std::map<int, Oyente>& oyentes() {
    static std::map<int, Oyente> o;
    return o;
}
int siguienteId = 0;
}  // namespace

int escucharGuardado(Oyente oyente) {
    oyentes()[++siguienteId] = std::move(oyente);
    return siguienteId;
}

void dejarDeEscuchar(int id) { oyentes().erase(id); }

void avisarGuardado(const AnimalGuardado& aviso) {
    const auto copia = oyentes();
    for (const auto& [id, o] : copia) o(aviso);
}

}  // namespace avisos
