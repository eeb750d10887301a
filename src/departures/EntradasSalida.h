#pragma once
// The entry dialogs of a departure, one design: `PielNew` ("Piel...") a
// slaughter for the pelt, `MuerteNew` ("Muerte Natural...") a natural death,
// `VentasNew` ("...") a sale. Each is opened by its register, new or on the
// register's selected row (ModoPielNew, ModoMuerteNew, ModoVentasNew: -1
// new, 0 modify). The header looks the animal up and checks the departure;
// the frame takes the departure's values; accepting saves it for the
// looked-up animal, then puts its row at the end of the register's list.

#include "departures/SalidaAnimal.h"

#include <QDialog>
#include <optional>

class BotonImagen;
class CabeceraAnimal;
class CajaImporte;
class ListaIconos;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QTextEdit;
class SelectorFecha;

class EntradaSalida : public QDialog {
    Q_OBJECT
public:
    salidas::Clase clase() const { return clase_; }
    bool nuevo() const;

    // The lookup: the check of the typed code, its refusal shown; the frame
    // opens once the animal's state lets it leave, the accept button once
    // the departure is allowed.
    void Command4_Click();
    // Saves the departure and puts its row at the end of the register's list.
    void Aceptar_Click();

    CabeceraAnimal* cabecera() const { return Cabecera; }
    QGroupBox* marco() const { return marco_; }
    BotonImagen* botonAceptar() const { return aceptar_; }
    BotonImagen* botonCancelar() const { return cancelar_; }

    // The cash id the save gave back (a sale or pelt).
    qint64 IdCaja = 0;

protected:
    EntradaSalida(salidas::Clase clase, ListaIconos& lista, QWidget* padre);
    // Builds the dialog; the kind's controls go into the frame's grid.
    void construir(const char* nombre, const QString& titulo, const char* nombreMarco, const char* nombreAceptar);
    // Opens a modify dialog on the register's selected row.
    void cargarDesdeLista();

    virtual void crearControles(QGridLayout& rejilla) = 0;
    // The controls' values as the departure's columns.
    virtual salidas::Datos datos() const = 0;
    // The stored row into the controls.
    virtual void mostrarFila(const Registro& r) = 0;
    // The register's columns from "Codigo" on.
    virtual QStringList columnasLista(const QString& codigo, const salidas::Datos& d) const = 0;

    // What the kinds share: a labelled control in the frame's grid, the
    // price boxes with their dollar figure, a read-only name box with its
    // picker button, the remarks box and a date picker.
    QLineEdit* caja(const QString& rotulo, const char* nombre);
    void preciosEn(QGridLayout& rejilla, int fila, CajaImporte*& pp, QLineEdit*& pd);
    QLineEdit* nombreConSelector(QGridLayout& rejilla, int fila, const QString& rotulo, const char* nombre,
                                 const char* nombreBoton, BotonImagen*& boton);
    QTextEdit* observaciones(QGridLayout& rejilla, int fila, const QString& rotulo, const char* nombre);
    SelectorFecha* fecha(const QString& rotulo, const char* nombre);
    void poner(QGridLayout& rejilla, int fila, int columna, const QString& rotulo, QWidget* control);
    // A stored text into a box, unless it is empty.
    static void siHay(QLineEdit* caja, const Registro& r, int ordinal);
    static void siHay(SelectorFecha* f, const Registro& r, int ordinal);

private:
    void actualizarAceptar();

    salidas::Clase clase_;
    ListaIconos& lista_;
    int filaModificada_ = -1;
    std::optional<QString> codigoPermitido_;  // the code the last lookup allowed

    CabeceraAnimal* Cabecera = nullptr;
    QGroupBox* marco_ = nullptr;
    BotonImagen* aceptar_ = nullptr;
    BotonImagen* cancelar_ = nullptr;
};

class PielNew : public EntradaSalida {
    Q_OBJECT
public:
    explicit PielNew(ListaIconos& lista, QWidget* padre = nullptr);

    void Command1_Click();  // the buyer, from the clients
    void Command5_Click();  // the tanner, from the suppliers

    SelectorFecha* Pfecha = nullptr;
    SelectorFecha* FechaCurtido = nullptr;
    QLineEdit* TxtTag = nullptr;
    CajaImporte* Pp2 = nullptr;
    QLineEdit* Pd2 = nullptr;
    QLineEdit* Ccr = nullptr;
    QLineEdit* Ces = nullptr;
    QLineEdit* Ccu = nullptr;
    QLineEdit* CurtidoPor = nullptr;
    QLineEdit* Cliente = nullptr;
    QTextEdit* Observaciones = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command5 = nullptr;

protected:
    void crearControles(QGridLayout& rejilla) override;
    salidas::Datos datos() const override;
    void mostrarFila(const Registro& r) override;
    QStringList columnasLista(const QString& codigo, const salidas::Datos& d) const override;
};

class MuerteNew : public EntradaSalida {
    Q_OBJECT
public:
    explicit MuerteNew(ListaIconos& lista, QWidget* padre = nullptr);

    void Command3_Click();  // the cause, from the causes of death

    SelectorFecha* FDeceso = nullptr;
    QLineEdit* Tipo = nullptr;
    QTextEdit* Detalles = nullptr;
    BotonImagen* Command3 = nullptr;

protected:
    void crearControles(QGridLayout& rejilla) override;
    salidas::Datos datos() const override;
    void mostrarFila(const Registro& r) override;
    QStringList columnasLista(const QString& codigo, const salidas::Datos& d) const override;
};

class VentasNew : public EntradaSalida {
    Q_OBJECT
public:
    explicit VentasNew(ListaIconos& lista, QWidget* padre = nullptr);

    void Command1_Click();  // the buyer, from the clients

    SelectorFecha* Pfecha = nullptr;
    CajaImporte* Pp2 = nullptr;
    QLineEdit* Pd2 = nullptr;
    QLineEdit* Cliente = nullptr;
    QTextEdit* Observaciones = nullptr;
    BotonImagen* Command1 = nullptr;

protected:
    void crearControles(QGridLayout& rejilla) override;
    salidas::Datos datos() const override;
    void mostrarFila(const Registro& r) override;
    QStringList columnasLista(const QString& codigo, const salidas::Datos& d) const override;
};
