#pragma once
// The toolbars of the departure screens: buttons told apart by position,
// with their caption under a picture; a position without a caption holds no
// command. The pictures are drawn here, at run time.

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QToolBar;
class QWidget;

namespace barraSalidas {

enum class Dibujo { Ninguno, Agregar, Eliminar, Modificar, Imprimir };

struct Boton {
    QString texto;  // empty: a position without a command
    Dibujo dibujo = Dibujo::Ninguno;
};

// A toolbar named "Toolbar1" with these buttons; a click calls alPulsar with
// the button's position (from 1). The actions come back by position, a
// position without a command as a separator.
QToolBar* crear(QWidget* padre, const std::vector<Boton>& botones, const std::function<void(int)>& alPulsar,
                QList<QAction*>& acciones);

// The toolbar of a register: 2 "Agregar", 3 "Eliminar", 4 "Modificar",
// 6 "Imprimir"; 1 and 5 hold no command.
QToolBar* crearDeRegistro(QWidget* padre, const std::function<void(int)>& alPulsar, QList<QAction*>& acciones);

}  // namespace barraSalidas
