#pragma once
// The header of the dialogs that record something of one animal (a disease
// episode, a departure): the code box, the lookup button and the animal's
// sex, parents, birth date and place, shown read-only on a light grey band.
// The dialog decides what its lookup does; the header reads and shows.

#include <QDate>
#include <QFrame>
#include <QString>
#include <optional>

class BotonImagen;
class QLineEdit;

namespace cabeceraAnimal {

// The animal of a code, with its place as the header shows it: "Sin
// Asignar" in the three boxes for no place, "Tronera" for column 0.
struct Animal {
    QString codigo;
    QString sexo;
    QString madre;
    QString padre;
    QDate fnac;
    QString bateria;
    QString fila;
    QString columna;
    QString estado;
};

// The animal whose code equals the text (letter case aside); nothing when
// no animal has it.
std::optional<Animal> leer(const QString& codigo);

}  // namespace cabeceraAnimal

class CabeceraAnimal : public QFrame {
    Q_OBJECT
public:
    explicit CabeceraAnimal(QWidget* padre = nullptr);

    // Fills the boxes with the animal.
    void mostrar(const cabeceraAnimal::Animal& animal);

    QLineEdit* TxtCodigo() const { return TxtCodigo_; }
    BotonImagen* Command4() const { return Command4_; }
    QLineEdit* Fnac() const { return Fnac_; }
    QLineEdit* Sexo() const { return Sexo_; }
    QLineEdit* Madre() const { return Madre_; }
    QLineEdit* Padre() const { return Padre_; }
    QLineEdit* Bateria() const { return Bateria_; }
    QLineEdit* Fila() const { return Fila_; }
    QLineEdit* Columna() const { return Columna_; }

private:
    QLineEdit* TxtCodigo_;
    BotonImagen* Command4_;
    QLineEdit* Fnac_;
    QLineEdit* Sexo_;
    QLineEdit* Madre_;
    QLineEdit* Padre_;
    QLineEdit* Bateria_;
    QLineEdit* Fila_;
    QLineEdit* Columna_;
};
