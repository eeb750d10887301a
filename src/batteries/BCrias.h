#pragma once
// "Crias de: ...": the nursing young of the animal of a clicked cage, and the
// door to add one more into that cage through the animal record.

#include <QDialog>

class QLabel;
class QPushButton;
class ListaIconos;

class BCrias : public QDialog {
    Q_OBJECT
public:
    // The cage options' place boxes (TxtB, TxtF, TxtC): a young added here
    // goes to that place.
    struct LugarOpciones {
        QString bateria;
        QString fila;
        QString columna;
    };

    // Creating the screen lists the young of `madre` (the clicked code).
    BCrias(const QString& madre, const LugarOpciones& opciones, QWidget* padre = nullptr);

    // The labels the cage options fill before showing the screen.
    void fijarEtiquetas(const QString& bateria, const QString& fila, const QString& columna, const QString& madre);

    // Each activation: the add button goes off when the code shown names no
    // animal or a male. It never comes back on while the screen is open.
    void Form_Activate();
    void Command3_Click();  // "Agregar Lactantes"

    ListaIconos* lista() const { return Lista; }
    QPushButton* botonAgregar() const { return Command3; }

protected:
    bool event(QEvent* e) override;

private:
    QString madre_;
    LugarOpciones opciones_;
    QLabel* B;
    QLabel* F;
    QLabel* C;
    QLabel* LbCodigo;
    ListaIconos* Lista;
    QPushButton* Command3;
};
