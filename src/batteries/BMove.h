#pragma once
// "Movimiento": a new place for the animal of the cage options (a free cage,
// a row's tronera or no place) and the date of the move. A female's live
// assignment ends with the move, into the history if the user says so.

#include <QDialog>

class ListasLugar;
class QComboBox;
class SelectorFecha;

class BMove : public QDialog {
    Q_OBJECT
public:
    // The cage options' boxes the move reads: the animal, its sex, and the
    // place it is moved from.
    struct DesdeOpciones {
        QString codigo;
        QString sexo;
        QString bateria;
        QString fila;
        QString columna;
    };

    explicit BMove(const DesdeOpciones& opciones, QWidget* padre = nullptr);

    // A choice in a list, by the user or by the program: the lists that
    // depend on it are rebuilt.
    void elegirBateria(const QString& nombre);
    void elegirFila(const QString& fila);
    void elegirColumna(const QString& columna);
    void Command1_Click();  // accept

    SelectorFecha* Umov() const { return umov_; }
    QComboBox* Bateria() const { return bateria_; }
    QComboBox* Fila() const { return fila_; }
    QComboBox* Columna() const { return columna_; }

private:
    DesdeOpciones opciones_;
    SelectorFecha* umov_;
    QComboBox* bateria_;
    QComboBox* fila_;
    QComboBox* columna_;
    ListasLugar* lugares_;
};
