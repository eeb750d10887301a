#pragma once
// The three departure registers, one design: `PielMain` ("Pieles..."),
// `MuerteMain` ("Muertes...") and `VentasMain` ("Ventas"). Each lists the
// departures of its kind dated between two days whose remarks (for a death,
// its cause) hold a keyword, deletes one (the animal back to "No Definido")
// and prints the list in its current order. The animal list opens them
// modally; each opening starts afresh with both dates at today.

#include "departures/Salidas.h"

#include <QDialog>
#include <QList>

class BotonImagen;
class ListaIconos;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;
class SelectorFecha;

class RegistroSalidas : public QDialog {
    Q_OBJECT
public:
    salidas::Clase clase() const { return clase_; }

    // Rebuilds the list from the two dates and the keyword.
    void Buscar();
    // Deletes the departure of the selected row after a question.
    void EliminarRegistro();
    // A toolbar button by its position: 2 "Agregar", 3 "Eliminar",
    // 4 "Modificar", 6 "Imprimir"; 1 and 5 do nothing.
    void Toolbar1_ButtonClick(int posicion);
    // Ticked: the from-date takes the farm's start of activities, when one
    // is stored; the list waits for the search button.
    void Check1_Click();

    ListaIconos* lista() const { return Lista; }
    SelectorFecha* desde() const { return Dt1; }
    SelectorFecha* hasta() const { return Dt2; }
    QLineEdit* palabra() const { return Palabra; }
    QCheckBox* inicioDeActividades() const { return Check1; }
    BotonImagen* botonBuscar() const { return Busqueda; }
    BotonImagen* botonCerrar() const { return Command1; }
    QToolBar* toolbar() const { return Toolbar1; }
    QAction* boton(int posicion) const { return botones_.value(posicion - 1); }

protected:
    RegistroSalidas(salidas::Clase clase, QWidget* padre);
    // The frame of the close button, where a register adds buttons of its own.
    QWidget* marcoBotones() const { return marcoBotones_; }

private:
    void construir();
    void Form_Load();
    // The entry dialog of the kind, new (-1) or on the selected row (0).
    void AbrirEntrada(int modo);

    salidas::Clase clase_;
    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> botones_;
    ListaIconos* Lista = nullptr;
    SelectorFecha* Dt1 = nullptr;
    SelectorFecha* Dt2 = nullptr;
    QLineEdit* Palabra = nullptr;
    QCheckBox* Check1 = nullptr;
    BotonImagen* Busqueda = nullptr;
    BotonImagen* Command1 = nullptr;
    QWidget* marcoBotones_ = nullptr;
};

class PielMain : public RegistroSalidas {
    Q_OBJECT
public:
    explicit PielMain(QWidget* padre = nullptr);
};

class MuerteMain : public RegistroSalidas {
    Q_OBJECT
public:
    explicit MuerteMain(QWidget* padre = nullptr);
    // Opens the causes of death for their maintenance.
    void Command2_Click();
    BotonImagen* botonCausas() const { return Command2; }

private:
    BotonImagen* Command2 = nullptr;
};

class VentasMain : public RegistroSalidas {
    Q_OBJECT
public:
    explicit VentasMain(QWidget* padre = nullptr);
};
