#pragma once
// Screens that show animals (the animal list) learn here that the animal
// record stored one, whichever screen opened the record.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace avisos {

struct AnimalGuardado {
    QString codigoAnterior;  // the code the record opened with ("" for a new animal)
    QString codigo;          // the code stored
    bool nuevo;
};

// The code `codigo` has after this save, when the save gave that animal
// another one; nullopt otherwise. Codes compare as the store compares them.
std::optional<QString> codigoNuevo(const AnimalGuardado& aviso, const QString& codigo);

using Oyente = std::function<void(const AnimalGuardado&)>;

// Returns an id to pass to dejarDeEscuchar.
int escucharGuardado(Oyente oyente);
void dejarDeEscuchar(int id);
void avisarGuardado(const AnimalGuardado& aviso);

// Animals whose stored row changed by a save of something else than their
// record (a departure saved or deleted): screens showing them read them
// again. The id goes to dejarDeEscuchar as well.
using OyenteCambios = std::function<void(const QStringList& codigos)>;
int escucharCambios(OyenteCambios oyente);
void avisarCambios(const QStringList& codigos);

}  // namespace avisos
