#pragma once
// The fur classification sheets of one animal: grading on 23 criteria with
// remarks, several dated sheets kept over time, and a print of the window
// itself with the animal's data in place of the list of sheets.
//
// Opened only from the animal record, for the animal the record holds as
// stored (sheets always belong to a stored animal); the record sets the
// heading bar Cod() before showing it.

#include "animals/Fichas.h"

#include <QDialog>
#include <array>
#include <functional>

class Anew;
class ListaIconos;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SelectorFecha;

// The animal's data the sheets show, as the record's boxes read.
struct DatosAnimalFicha {
    QString codigo;  // the stored animal's code: the sheets' key
    QString sexo;
    QDate nacimiento;
    QString ubicacion;  // battery, row and column texts joined by blanks
    QString categoria;
};

class ACaPi : public QDialog {
    Q_OBJECT
public:
    explicit ACaPi(const DatosAnimalFicha& animal, QWidget* padre = nullptr);

    QLabel* Cod() const { return cod_; }
    ListaIconos* Lista() const { return lista_; }
    SelectorFecha* Fecha() const { return fecha_; }
    QPlainTextEdit* Observaciones() const { return observaciones_; }
    // Option of a grade (1 to 4) of a criterion (0 to 22, in column order).
    QRadioButton* opcion(int criterio, int grado) const;
    int gradoElegido(int criterio) const;  // 0 when none
    QWidget* panelFicha() const { return ficha_; }

    void LimpiaPantalla();
    void Grisear(int criterio, int grado);

private:
    void construir();
    void construirEncabezado();
    void construirPanelLista();
    void construirPanelFicha();
    void construirCriterios();
    void abrir();
    void llenarFicha(const DatosAnimalFicha& animal);

    void alElegirFila(int fila);
    void agregar();
    void modificar();
    void eliminar();
    void imprimir();

    fichas::Ficha fichaEnPantalla() const;
    void elegir(int criterio, int grado);
    bool listaVacia();
    void quitarSeleccion();
    bool escribir(const std::function<bool()>& escritura);

    DatosAnimalFicha animal_;
    bool cargandoLista_ = false;

    QLabel* logo_ = nullptr;
    QLabel* nombreGranja_ = nullptr;
    QLabel* direccionGranja_ = nullptr;
    QLabel* cod_ = nullptr;
    QWidget* panelLista_ = nullptr;
    ListaIconos* lista_ = nullptr;
    SelectorFecha* fecha_ = nullptr;
    QWidget* ficha_ = nullptr;
    QLabel* fechaFicha_ = nullptr;
    std::array<QLabel*, 6> valoresFicha_{};
    std::array<QButtonGroup*, fichas::kCriterios> grupos_{};
    QPlainTextEdit* observaciones_ = nullptr;
};
