#pragma once
// "Carga Historial Manual": the service history of the animal the genetics
// screen showed, one service a row, for a farmer who starts keeping the farm
// to look over and type in services that happened before. The rows already
// in the history are shown and stay as they are; rows typed below them are
// added to the history when saved.

#include "common/Modulo.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class HistManual : public QDialog {
    Q_OBJECT
public:
    // Loads the history of one animal by its sex ("Macho" or "Hembra"); the
    // grid keeps both for saving, reloading and going back.
    explicit HistManual(QWidget* padre = nullptr, const QString& codigo = Modulo::CodigoGenetica,
                        const QString& sexo = Modulo::SexoGenetica);
    ~HistManual() override;

    // The least number of history rows the grid has.
    static constexpr int kFilasMinimas = 49;

    void CargaHistorial();
    // Opens the cell editor on the current cell: a printable character
    // starts it holding that character alone; the blank and the control
    // characters start it holding the cell's text.
    void EditaCelda(int caracter);
    void Command1_Click();   // "Cancelar": back to the genetics screen
    void GuardaHist_Click(); // adds the typed rows to the history

    QTableWidget* grilla() const { return MSFlexGrid1; }
    QLineEdit* editor() const { return Text1; }
    QLabel* titulo() const { return Label1; }
    QLabel* encabezadoCodigo() const { return Label3; }
    int filasCargadas() const { return cargadas_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void confirmarEdicion();
    void ubicarControles();

    QString codigo_;  // the animal's code now, also after the record renamed it
    QString sexo_;
    int oyente_ = 0;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QTableWidget* MSFlexGrid1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* GuardaHist;
    int cargadas_ = 0;
    int filaEditada_ = -1;
    int columnaEditada_ = -1;
};
