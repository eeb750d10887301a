#pragma once
// What the economy's screens share: a toolbar whose buttons are told apart
// by their position (a position without a button holds a separator), the
// outer size a main screen lays itself out on, the picture buttons and labels
// of the dialogs, and what a list does after a store or a delete.

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ListaIconos;
class ModeloLista;
class QAction;
class QDialog;
class QLabel;
struct FilaLista;
class QToolBar;
class QWidget;

namespace pantallas {

struct Boton {
    int posicion;  // from 1
    QString texto;
    QIcon icono;
};

// A toolbar of `posiciones` positions, pictures over captions, no tooltips
// (the caption says it all). Each button is named by its caption, for a
// screen reader too; a click calls alPulsar with its position. acciones gets
// one entry per position, separators included.
QToolBar* barra(QWidget* padre, int posiciones, const std::vector<Boton>& botones,
                const std::function<void(int)>& alPulsar, QList<QAction*>& acciones);

// The size of a screen with its frame: the window's own, or that of the
// work-area frame that holds it.
QSize tamanoExterior(const QWidget* pantalla);

// The save (Command1, "Aceptar") and close (Command2, "Cancelar") picture
// buttons of an entry dialog, side by side from `izquierda`, in twips. Only a
// click presses them: Enter in a box presses nothing.
void botonesGuardarCerrar(QDialog& dialogo, int izquierda, int arriba, const std::function<void()>& guardar,
                          const std::function<void()>& cerrar);

// A bold label placed at a point, in twips, sized to its text.
QLabel* etiqueta(const QString& texto, QWidget* padre, int izquierda, int arriba);

// The texts of every row as shown, after the icon column (what a print-out stages).
std::vector<QStringList> filasMostradas(const ModeloLista& m);

// What an entry dialog does to its list once the row is stored: a modified
// row's old line leaves (the selected one), the stored row goes last.
void ponerAlFinal(ListaIconos& lista, bool modificado, FilaLista fila);

// Deletes the selected row's record through `eliminar`, then its line; a
// refusal of the engine is told to the user and leaves the list as it was.
void quitarSeleccionada(ListaIconos& lista, const std::function<void(qint64 clave)>& eliminar,
                        const QString& textoFallo, QWidget* padre);

}  // namespace pantallas
