#pragma once
// The separations not yet told to the user: which record got which key
// when records that shared one were separated. They are written down in a
// file of the application folder before the transaction that separates them
// commits, and the file goes once the user has read them; whatever fails or
// dies in between, the next start tells them. A transaction that did not
// commit leaves nothing true to tell: what is told is only what the rows
// confirm (the record that now holds the new key is there).

#include "data/Revision.h"

#include <optional>
#include <vector>

class Conexion;

namespace separaciones {

// The file beside Db.mdb, under a name no user would choose.
inline constexpr const char* kArchivo = "morvane.separados";

// Writes the separations down, added to those already pending (each once),
// whole and flushed to disk, or throws the failure (an ErrorBase with the
// engine's code of the system's error: a full disk, a disk error, a
// folder that cannot be written), leaving the file as it was. olvidar puts
// back what was pending before.
class Anotador : public revision::AnotadorDeSeparadas {
public:
    void anotar(const std::vector<revision::ClaveSeparada>& separadas) override;
    void olvidar() noexcept override;

private:
    std::optional<std::vector<revision::ClaveSeparada>> antes_;
};

// The pending separations that the rows of the open farm confirm, in the
// order they were written; nullopt when the file or the rows could not be
// read (the file is then left for a later reading). Read only when the file
// is there: a farm with nothing pending costs nothing.
std::optional<std::vector<revision::ClaveSeparada>> confirmadas(Conexion& con);

// The user has read them: the file goes.
void dichas();

}  // namespace separaciones
