#pragma once
// "Busqueda...": one disease episode of one animal, new or the one selected
// in the clinical history. The header looks the animal up (whatever its
// state); the frame takes the type from the catalogue, the start, the
// discharge and the treatment. Accepting stores the episode, then puts its
// row at the end of the clinical history's list.

#include <QDialog>
#include <optional>

class BotonImagen;
class CabeceraAnimal;
class ListaIconos;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class SelectorFecha;

class EnferNew : public QDialog {
    Q_OBJECT
public:
    // `lista`: the clinical history's list, whose selected row a
    // modification edits. Reads ModoEnferNew.
    explicit EnferNew(ListaIconos& lista, QWidget* padre = nullptr);

    // The lookup: shows the animal of the typed code and opens the frame,
    // or tells that no animal has it and closes the frame.
    void Command4_Click();
    // Opens the disease types to choose one.
    void Command3_Click();
    void Check2_Click();
    // Stores the episode and patches the list; refuses an episode without a type.
    void Command1_Click();

    CabeceraAnimal* cabecera() const { return Cabecera; }
    QGroupBox* marco() const { return Frame1; }
    QLineEdit* Tipo() const { return Tipo_; }
    QLineEdit* Dias() const { return Dias_; }
    QPlainTextEdit* Detalles() const { return Detalles_; }
    SelectorFecha* FInicio() const { return FInicio_; }
    QCheckBox* Check2() const { return Check2_; }
    SelectorFecha* FFin() const { return FFin_; }
    QPlainTextEdit* Tratamiento() const { return Tratamiento_; }
    BotonImagen* botonAceptar() const { return Command1; }
    BotonImagen* botonTipos() const { return Command3; }

private:
    void construir();
    void abrirParaModificar();
    void habilitar(bool si);

    ListaIconos& lista_;
    std::optional<qint64> id_;  // the episode being modified
    int filaModificada_ = -1;
    QString codigoEncontrado_;  // the code of the last lookup that found the animal

    CabeceraAnimal* Cabecera = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Tipo_ = nullptr;
    BotonImagen* Command3 = nullptr;
    QLineEdit* Dias_ = nullptr;
    QPlainTextEdit* Detalles_ = nullptr;
    SelectorFecha* FInicio_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    SelectorFecha* FFin_ = nullptr;
    QPlainTextEdit* Tratamiento_ = nullptr;
    BotonImagen* Command1 = nullptr;
};
