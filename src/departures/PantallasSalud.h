#pragma once
// What the screens of the health and departures share: their messages, the
// delete of a list's selected row, the refusals of "Modificar", the row a
// dialog puts back into its list, and the catalogues (death causes, disease
// types) that serve both maintenance and choice.

#include "common/ListaIconos.h"

#include <QDialog>
#include <QList>
#include <functional>

class BotonImagen;
class ErrorBase;
class QAction;
class QBoxLayout;
class QLabel;
class QToolBar;

namespace pantallasSalud {

inline const QString kAtencion = QStringLiteral("Atencion...");

// An information box titled "Atencion..." (or the given title).
void avisar(const QString& texto, QWidget* padre, const QString& titulo = kAtencion);
// A failed write: the text, a carriage return and the engine's reason.
void errorDeBase(const QString& texto, const ErrorBase& e, QWidget* padre);
// A bold label.
QLabel* rotulo(const QString& texto, QWidget* padre);

// The delete of the selected row: on an empty list the message `sinFilas`;
// with no row selected nothing; else the question (Yes/No) and, on Yes,
// `borrar` with the row's key and then the row leaves the list. A failure
// shows `siFalla` with its reason and leaves the list as it was. True when
// the row was deleted.
struct Eliminacion {
    QString sinFilas;
    std::function<QString(int fila)> pregunta;
    std::function<void(const QVariant& clave)> borrar;
    QString siFalla;
};
bool eliminarSeleccionada(ListaIconos& lista, const Eliminacion& e, QWidget* padre);

// Whether "Modificar" may open its dialog: not on an empty list (the
// message `sinFilas`), not without a selected row (silently).
bool puedeModificar(ListaIconos& lista, const QString& sinFilas, QWidget* padre);

// After a dialog stored its row: the row it modified (if any) leaves the
// list and the stored one goes last.
void ponerAlFinal(ListaIconos& lista, int filaModificada, FilaLista fila);

// The foot of an entry dialog: "Aceptar" (Command1) calls `aceptar`,
// "Cancelar" (Command2) closes without writing; Enter in a box presses
// neither. Returns the accept button.
BotonImagen* pieAceptarCancelar(QDialog& dialogo, QBoxLayout& pie, const std::function<void()>& aceptar);

}  // namespace pantallasSalud

// A catalogue list, modal: toolbar 1 "Nueva", 2 "Eliminar", 3 "Modificar",
// a list that does not sort, and "Aceptar". Opened to choose (its choice
// flag not 0), "Aceptar" or a double-click hands the selected row to the
// waiting dialog and closes; opened for maintenance, a double-click does
// nothing and "Aceptar" closes.
class Catalogo : public QDialog {
    Q_OBJECT
public:
    struct Textos {
        const char* nombre;
        QString titulo;
        QString nombreLista;
        QStringList encabezados;
        std::vector<int> anchosTw;
        QString sinFilasParaEliminar;
        QString sinFilasParaModificar;
        QString siFallaEliminar;
    };

    // When choosing: the selected row goes to the waiting dialog and the
    // list closes. In maintenance, or with no row selected, nothing happens.
    void Agrega();
    // Deletes the selected row after a question.
    void Delete();
    void Toolbar1_ButtonClick(int posicion);
    void Aceptar_Click();

    ListaIconos* lista() const { return Lista; }
    QToolBar* toolbar() const { return Toolbar1; }
    QAction* boton(int posicion) const { return botones_.value(posicion - 1); }
    BotonImagen* botonAceptar() const { return Aceptar; }

protected:
    // `eleccion`: the shared flag that says whether the list chooses;
    // `modoDialogo`: the shared mode of its entry dialog.
    Catalogo(const Textos& textos, const int& eleccion, int& modoDialogo, QWidget* padre);

    virtual QString preguntaEliminar(int fila) const = 0;
    virtual void eliminar(const QVariant& clave) = 0;
    virtual void entregar(int fila) = 0;
    virtual void abrirDialogo() = 0;

private:
    Textos textos_;
    const int& eleccion_;
    int& modoDialogo_;
    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> botones_;
    ListaIconos* Lista = nullptr;
    BotonImagen* Aceptar = nullptr;
};
