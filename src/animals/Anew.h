#pragma once
// The animal record: adds one animal to the register or modifies one, and is
// the hub from which its parents, its place, its tasks and its fur sheets are
// chosen. Screens opened from it read and write its boxes while it stays open
// beneath them.
//
// Opening it from another screen:
//   Modulo::ModoAnew = -1 (new) or 0 (modify Modulo::CodigoActual);
//   Modulo::AnewDesdeBopc, Modulo::AnewDesdeCrias = -1 or 0 (every opener sets
//   both, so nothing of an earlier opening carries over);
//   Anew registro(this, cajasDeOpciones);   // construction is the load
//   dialogos::ejecutar(registro);
// (screens of other subsystems open it through abridor::aperturas()).
// The cage options pass the texts of their boxes TxtB, TxtF and TxtC (the
// record copies them as the new animal's place in cage-options mode) and
// afterwards read Modulo::AgregadoDesdeBopc. The nursing-young screen calls
// fijarLactante() after construction and before showing. Every save that
// stores an animal through the ordinary path (not from the cage options nor
// the nursing-young screen) is announced with avisos::avisarGuardado, and the
// animal list updates its own row.

#include "animals/Animales.h"
#include "animals/Asignaciones.h"
#include "animals/LugarDelRegistro.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SelectorFecha;

// The texts of the cage options' boxes TxtB (battery), TxtF (row) and TxtC
// (column number or "Tronera"), as the cage options show them.
struct CajasOpciones {
    QString txtB;
    QString txtF;
    QString txtC;
};

class Anew : public QDialog, public LugarDelRegistro {
    Q_OBJECT
public:
    // Reads ModoAnew, AnewDesdeBopc, CodigoActual (modify) and, in cage-options
    // mode, `opciones`.
    explicit Anew(QWidget* padre = nullptr, const CajasOpciones& opciones = {});

    // The nursing-young screen's preset: state "Lactante", the mother, and the
    // mother's cage as the cage options show it.
    void fijarLactante(const QString& madre, const CajasOpciones& lugar);

    // The boxes other screens read and write while the record is open.
    QWidget* ventana() override { return this; }
    QLineEdit* TxtCodigo() const override { return txtCodigo_; }
    QComboBox* Sexo() const { return sexo_; }
    SelectorFecha* DtFecha() const { return dtFecha_; }
    QLineEdit* Madre() const { return madre_; }
    QLineEdit* Padre() const { return padre_; }
    QLineEdit* Umov() const override { return umov_; }
    QLineEdit* Bateria() const override { return bateria_; }
    QLineEdit* Fila() const override { return fila_; }
    QLineEdit* Columna() const override { return columna_; }
    QComboBox* Estado() const override { return estado_; }
    QComboBox* Categoria() const { return categoria_; }

    // The code of the stored animal the record holds ("" for a new one).
    const QString& codigoGuardado() const override { return codigoGuardado_; }

    // The place the boxes show, as texts.
    animales::TextosLugar textosLugar() const;

    // A tronera male's move ends his assignments when the record is saved,
    // in the same transaction as his new place; a record closed without
    // saving ends nothing. A second move adds to what the first will end.
    void terminarAsignacionesAlGuardar(const asignaciones::FinDeAsignaciones& fin) override;
    // Whether a live assignment row already ends at the save.
    bool terminaAlGuardar(qint64 id) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    void cargar(const CajasOpciones& opciones);
    void cargarModificar();
    void fijarCategoria(qint64 id);
    void MostrarFechaTarea(const QString& actividad, QLineEdit* caja, QLabel* etiqueta);

    void alCambiarOtraCabana(bool marcado);
    void alCambiarPesos();
    void alClicUbicacionMadre(bool marcado);
    void elegirPadre(int elegir);
    void establecerUbicacion();
    void abrirTareas();
    void abrirFichas();

    void guardar();
    animales::Guardado guardarYTerminar(const animales::Animal& a, const animales::OpcionesGuardado& o);
    bool validar();
    animales::Animal valoresDeCajas() const;
    animales::OpcionesGuardado opcionesGuardado(bool nuevo, bool estadisticas);
    // fallosAntes: the store's failure count when the save began.
    void avisarFallo(animales::Guardado g, const animales::OpcionesGuardado& o, quint64 fallosAntes);
    void FuncionAgregarDesdeBopc();
    void avisarTareasOmitidas();

    bool nuevo_ = true;
    bool desdeBopc_ = false;
    bool desdeCrias_ = false;
    QString codigoCargado_;             // the code a modify opened with
    QString codigoGuardado_;            // the stored animal's code, "" when none
    std::optional<qint64> categoriaSinFila_;  // a stored category no row names
    std::optional<asignaciones::FinDeAsignaciones> finPendiente_;  // a tronera move's, until the save
    std::optional<QStringList> tareasOmitidas_;  // default tasks the last save could not make

    QLineEdit* txtCodigo_ = nullptr;
    QComboBox* sexo_ = nullptr;
    SelectorFecha* dtFecha_ = nullptr;
    QLineEdit* madre_ = nullptr;
    QLineEdit* padre_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QFrame* frame2_ = nullptr;
    QLineEdit* pp_ = nullptr;
    QLineEdit* pd_ = nullptr;

    QLineEdit* umov_ = nullptr;
    QLineEdit* bateria_ = nullptr;
    QLineEdit* fila_ = nullptr;
    QLineEdit* columna_ = nullptr;
    QPushButton* command7_ = nullptr;
    QCheckBox* check3_ = nullptr;

    QComboBox* categoria_ = nullptr;
    QComboBox* calidad_ = nullptr;
    QComboBox* estado_ = nullptr;

    QLineEdit* destete_ = nullptr;
    QLineEdit* inoculacion_ = nullptr;
    QLineEdit* sacrificio_ = nullptr;
    QLabel* lbDestete_ = nullptr;
    QLabel* lbInoculacion_ = nullptr;
    QLabel* lbSacrificio_ = nullptr;

    QPlainTextEdit* observaciones_ = nullptr;

    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};
