#pragma once
// "Genetica": one animal's four-generation pedigree as fifteen buttons, the
// genetic-quality mark of every recorded ancestor on demand, the door to
// each ancestor's record, and the animal's services with the births
// matched to them.

#include "animals/AvisosAnimales.h"
#include "breeding/Genetica.h"
#include "common/Modulo.h"

#include <QDialog>
#include <array>

class BotonImagen;
class ListaIconos;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class MGene : public QDialog {
    Q_OBJECT
public:
    // Building the screen loads it for an animal: CodigoActual when opened
    // from the animal list, CodigoGenetica when back from the manual history.
    explicit MGene(QWidget* padre = nullptr, const QString& codigo = Modulo::CodigoActual);
    ~MGene() override;

    void CargaPedigree();
    void CargaListaM();
    void CargaListaH();
    void Command1_Click(int indice);  // opens the ancestor at that position
    void Command2_Click();            // shows or hides the marks
    void Command3_Click();            // the print-out
    void Historial_Click();           // on to the manual history grid
    void Aceptar_Click();

    QPushButton* posicion(int indice) const { return Command1[static_cast<size_t>(indice)]; }
    QLabel* marca(int indice) const { return Image1[static_cast<size_t>(indice)]; }
    BotonImagen* botonMarcas() const { return Command2; }
    BotonImagen* botonImprimir() const { return Command3; }
    QPushButton* botonHistorial() const { return Historial; }
    ListaIconos* listaM() const { return ListaM; }
    ListaIconos* listaH() const { return ListaH; }
    QLineEdit* fnac() const { return Fnac; }
    QPlainTextEdit* obs() const { return Obs; }
    bool geneticaOculta() const { return GeneticaOculta; }

    // The picture of a quality mark: 1 "- -", 2 "-", 3 "=", 4 "+", 5 "+ +",
    // 6 anything else (exact texts).
    static int numeroMarca(const QString& calidad);
    static QPixmap dibujoMarca(int numero);

private:
    // The record gave an animal of the screen another code: the screen shows,
    // prints and opens the history of the codes the animals have now.
    void seguirCodigoNuevo(const avisos::AnimalGuardado& aviso);

    QString codigo_;
    QString sexo_;  // "Macho" or "Hembra"
    std::array<QPushButton*, genetica::kPosiciones> Command1{};
    std::array<QLabel*, genetica::kPosiciones> Image1{};
    QLineEdit* Fnac;
    QPlainTextEdit* Obs;
    ListaIconos* ListaM;
    ListaIconos* ListaH;
    BotonImagen* Command2;
    QPushButton* Historial;
    BotonImagen* Command3;
    BotonImagen* Aceptar;
    bool GeneticaOculta = true;
    int oyente_ = 0;
};
