/*
 * Builds the pieces the economy's screens share and the updates a list gets after a store or a
 * delete. barra lays out a fixed number of toolbar positions. Each position holds the button given
 * for it or a separator, and a click reports that position number. tamanoExterior measures a
 * screen with its frame. botonesGuardarCerrar and etiqueta place dialog controls in twips.
 * filasMostradas, ponerAlFinal and quitarSeleccionada work only through a ListaIconos or its model
 * and keep that list's rows and selection in step with what was stored.
 */
#include "economy/Pantallas.h"

#include "common/DialogoFijo.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolBar>

namespace pantallas {
namespace {

// Eats the tooltips of the buttons it watches.
class SinAyuda : public QObject {
public:
    using QObject::QObject;
    // Returning true for a ToolTip event swallows it, so the watched button never shows a hint.
    // Every other event passes through.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};

}  // namespace

QToolBar* barra(QWidget* padre, int posiciones, const std::vector<Boton>& botones,
                const std::function<void(int)>& alPulsar, QList<QAction*>& acciones) {
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setAccessibleName(QStringLiteral("Barra de herramientas"));
    barra->setIconSize(QSize(32, 32));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setMovable(false);
    auto* sinAyuda = new SinAyuda(barra);
    // Positions run from 1 to `posiciones`. If two buttons share a position, the later one in
    // `botones` wins, because b is overwritten as the search goes on.
    for (int posicion = 1; posicion <= posiciones; ++posicion) {
        const Boton* b = nullptr;
        for (const Boton& candidato : botones)
            if (candidato.posicion == posicion) b = &candidato;
        if (!b) {
            // A separator is still appended to acciones, so acciones[posicion - 1] is always the
            // entry for that position.
            acciones << barra->addSeparator();
            continue;
        }
        QAction* a = barra->addAction(b->icono, b->texto);
        a->setObjectName(b->texto);
        if (QWidget* w = barra->widgetForAction(a)) {
            w->setObjectName(b->texto);
            w->setAccessibleName(b->texto);
            w->installEventFilter(sinAyuda);
        }
        // alPulsar is copied into the lambda, so the caller's function may go away. With barra as
        // the context object, the connection ends when the bar is destroyed.
        QObject::connect(a, &QAction::triggered, barra, [alPulsar, posicion] { alPulsar(posicion); });
        acciones << a;
    }
    return barra;
}

QSize tamanoExterior(const QWidget* pantalla) {
    // A top-level window reports its frame geometry, which includes the title bar. Inside a
    // QMdiSubWindow the subwindow's size is used instead, and any other parent falls back to the
    // widget's own size.
    if (pantalla->isWindow()) return pantalla->frameGeometry().size();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget())) return sub->size();
    return pantalla->size();
}

void botonesGuardarCerrar(QDialog& dialogo, int izquierda, int arriba, const std::function<void()>& guardar,
                          const std::function<void()>& cerrar) {
    auto* g = colocar(botonAceptar(&dialogo), "Command1", izquierda, arriba, 1455, 555);
    // The close button starts 1560 twips to the right: the save button's 1455 twips of width plus
    // a 105-twip gap.
    auto* c = colocar(botonCancelar(&dialogo), "Command2", izquierda + 1560, arriba, 1455, 555);
    g->setAutoDefault(false);
    c->setAutoDefault(false);
    QObject::connect(g, &QPushButton::clicked, &dialogo, guardar);
    QObject::connect(c, &QPushButton::clicked, &dialogo, cerrar);
}

QLabel* etiqueta(const QString& texto, QWidget* padre, int izquierda, int arriba) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(tw(izquierda), tw(arriba));
    l->adjustSize();
    return l;
}

std::vector<QStringList> filasMostradas(const ModeloLista& m) {
    std::vector<QStringList> filas;
    filas.reserve(static_cast<size_t>(m.cantidad()));
    // mid(1) drops the first text, the icon column's, so each staged row starts at the first
    // visible column.
    for (int i = 0; i < m.cantidad(); ++i) filas.push_back(m.fila(i).textos.mid(1));
    return filas;
}

void ponerAlFinal(ListaIconos& lista, bool modificado, FilaLista fila) {
    // The old line must go before the new row is appended. Otherwise a modified record would show
    // twice.
    if (modificado) lista.modelo()->quitar(lista.filaActual());
    lista.modelo()->agregar(std::move(fila));
    // Only when nothing is selected afterwards does the appended last row get selected. An
    // existing selection is kept.
    if (lista.filaActual() < 0) lista.seleccionarFila(lista.modelo()->cantidad() - 1);
}

void quitarSeleccionada(ListaIconos& lista, const std::function<void(qint64)>& eliminar, const QString& textoFallo,
                        QWidget* padre) {
    const int fila = lista.filaActual();
    // A negative row means no selection, so nothing is deleted and no message is shown.
    if (fila < 0) return;
    try {
        // The key is held as text. If it is not numeric, toLongLong yields 0.
        eliminar(lista.modelo()->fila(fila).clave.toLongLong());
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(textoFallo, e, QStringLiteral("Atencion..."), padre);
        // Returning here skips the removal, so the line stays when the database refused the
        // delete.
        return;
    }
    lista.modelo()->quitar(fila);
    // The selection stays at the same index, or moves to the new last row. For example, deleting
    // index 4 of 5 leaves 4 rows and selects min(4, 3) = 3. An emptied list selects -1.
    lista.seleccionarFila(qMin(fila, lista.modelo()->cantidad() - 1));
}

}  // namespace pantallas
