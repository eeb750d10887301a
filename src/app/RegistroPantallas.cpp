/*
 * Fills abridor's table of openers. Each opener builds its screen on the stack and runs it through
 * dialogos::ejecutar, so the call returns only when that screen is finished. abrirModal is the
 * shared form for screens built from a parent alone. The lambdas cover screens that need a
 * registration form, a row title and tab, or a cage to start in.
 */
#include "app/RegistroPantallas.h"

#include "animals/Anew.h"
#include "batteries/AUbi.h"
#include "breeding/AUbiTronera.h"
#include "breeding/Bmachos.h"
#include "breeding/MGene.h"
#include "common/Abridor.h"
#include "common/Dialogos.h"
#include "departures/EnferMain.h"
#include "departures/RegistrosSalida.h"
#include "economy/PMain.h"

#include <QComboBox>

namespace {

template <typename Pantalla>
void abrirModal(QWidget* padre) {
    Pantalla pantalla(padre);
    dialogos::ejecutar(pantalla);
}

}  // namespace

void RegistrarPantallas() {
    abridor::Aperturas& a = abridor::aperturas();
    a.ubicacion = [](QWidget& registro) {
        // The widget passed in must be an Anew; the static_cast does not check it.
        AUbi picker(static_cast<Anew&>(registro));
        dialogos::ejecutar(picker);
    };
    a.ubicacionTronera = [](QWidget& registro) {
        AUbiTronera mover(static_cast<Anew&>(registro));
        dialogos::ejecutar(mover);
    };
    a.genetica = &abrirModal<MGene>;
    a.pieles = &abrirModal<PielMain>;
    a.historiaClinica = &abrirModal<EnferMain>;
    a.muertes = &abrirModal<MuerteMain>;
    a.ventas = &abrirModal<VentasMain>;
    a.tronera = [](QWidget* padre, const QString& fila, int pestana) {
        Bmachos tronera(padre);
        // The title is "Tronera: " followed by the row, and the tab is chosen before the dialog
        // runs.
        tronera.setWindowTitle(QStringLiteral("Tronera: ") + fila);
        tronera.seleccionarTab(pestana);
        dialogos::ejecutar(tronera);
    };
    a.registro = &abrirModal<Anew>;
    a.registroEnLugar = [](QWidget* padre, const QString& bateria, const QString& fila, const QString& columna) {
        // The form opens already placed in the given battery, row and column.
        Anew registro(padre, CajasOpciones{bateria, fila, columna});
        dialogos::ejecutar(registro);
    };
    a.registroDeCria = [](QWidget* padre, const QString& madre, const QString& bateria, const QString& fila,
                          const QString& columna) {
        Anew registro(padre);
        registro.fijarLactante(madre, CajasOpciones{bateria, fila, columna});
        // The young goes into its mother's cage, which it may share only as a
        // nursing young: its state stays "Lactante".
        registro.Estado()->setEnabled(false);
        dialogos::ejecutar(registro);
    };
    // Unlike the others, this opener is PMain::Mostrar itself, not a modal wrapper built here.
    a.personas = &PMain::Mostrar;
}
