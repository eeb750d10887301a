#pragma once
// The three place lists of the location picker and of the move dialog: the
// batteries ("Sin Asignar" first, then every battery by name), the rows 1 to
// `filas` of the chosen battery, and the columns offered in the chosen row
// ("Tronera" and the free cages, or every cage for a nursing young).
// Choosing "Sin Asignar" leaves only "Sin Asignar" in the row and column
// lists. A choice made by the program has the same effect as the user's.

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

class ListasLugar : public QObject {
public:
    // The screen makes and lays out the three lists; the battery list is
    // filled here, nothing chosen. `lactante`, asked each time a row is
    // chosen, tells whether the animal placed is a nursing young.
    ListasLugar(QComboBox* bateria, QComboBox* fila, QComboBox* columna, std::function<bool()> lactante = {});

    // Chooses the entry of that text (letter case aside); a text the list
    // does not hold chooses nothing.
    void elegirBateria(const QString& nombre);
    void elegirFila(const QString& fila);
    void elegirColumna(const QString& columna);

    // Whether battery, row and column are all chosen; if not, the user is
    // told so.
    bool completo(QWidget* padre) const;

private:
    void alElegirBateria();
    void alElegirFila();

    QComboBox* bateria_;
    QComboBox* fila_;
    QComboBox* columna_;
    std::function<bool()> lactante_;
    int columnas_ = 0;  // of the battery chosen last
};

// A place is taken only when its battery, row and column are all chosen;
// otherwise "COMPLETE LOS DATOS" is shown and the answer is false.
bool lugarCompleto(const QString& bateria, const QString& fila, const QString& columna, QWidget* padre);
