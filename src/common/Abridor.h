#pragma once
// How a screen of one subsystem opens a screen of another without knowing
// it: it calls the opening it wants here, and the shell, which knows every
// screen, fills these at start (RegistrarPantallas). Each opening shows its
// screen modally and returns when it closes.

#include <QString>
#include <functional>

class QWidget;

namespace abridor {

struct Aperturas {
    // The animal record's location pickers, over the record itself: the
    // cage picker, and the tronera male's move.
    std::function<void(QWidget& registro)> ubicacion;
    std::function<void(QWidget& registro)> ubicacionTronera;

    // From the animal list: the genetics of Modulo::CodigoActual, and the
    // registers of the health and departures.
    std::function<void(QWidget* padre)> genetica;
    std::function<void(QWidget* padre)> pieles;
    std::function<void(QWidget* padre)> historiaClinica;
    std::function<void(QWidget* padre)> muertes;
    std::function<void(QWidget* padre)> ventas;

    // From the cage options: the tronera screen of a row, on the tab of the
    // male at that position (1 is the first).
    std::function<void(QWidget* padre, const QString& fila, int pestana)> tronera;

    // The animal record as Modulo::ModoAnew and the Anew... flags ask; the
    // cage options and the nursing young give it a place, the young their
    // mother.
    std::function<void(QWidget* padre)> registro;
    std::function<void(QWidget* padre, const QString& bateria, const QString& fila, const QString& columna)>
        registroEnLugar;
    std::function<void(QWidget* padre, const QString& madre, const QString& bateria, const QString& fila,
                       const QString& columna)>
        registroDeCria;

    // The clients or suppliers list (Modulo::VerClientes) under a caption.
    std::function<void(QWidget* padre, const QString& titulo)> personas;
};

Aperturas& aperturas();

}  // namespace abridor
