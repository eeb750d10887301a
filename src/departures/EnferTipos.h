#pragma once
// "Tipos de Enfermedades...": the disease types, the reserved "Sin Asignar"
// never among them. Opened for maintenance (ElegirEnfermedad 0) it keeps
// the types; opened by the episode dialog to choose (-1), "Aceptar" or a
// double-click writes the selected type into that dialog and closes.
// `EnferTiposNew` adds a type or changes the selected one.

#include "departures/PantallasSalud.h"

#include <QPointer>

class EnferNew;
class QLineEdit;
class QPlainTextEdit;

class EnferTipos : public Catalogo {
    Q_OBJECT
public:
    // `episodio`: the episode dialog that a choice fills: the type's name,
    // period and description, and the discharge date becomes its start plus
    // the period.
    explicit EnferTipos(EnferNew* episodio = nullptr, QWidget* padre = nullptr);

    static const QString kIcono;
    static FilaLista fila(qint64 id, const QString& tipo, const QString& dias, const QString& descripcion);

protected:
    QString preguntaEliminar(int fila) const override;
    // Its episodes pass to "Sin Asignar".
    void eliminar(const QVariant& clave) override;
    void entregar(int fila) override;
    void abrirDialogo() override;

private:
    QPointer<EnferNew> episodio_;
};

// "Tipo de Enfermedad...": a type's name, period in days and treatment.
class EnferTiposNew : public QDialog {
    Q_OBJECT
public:
    // Reads ModoEnferTiposNew; to modify, starts with the selected row's texts.
    explicit EnferTiposNew(EnferTipos& tipos);

    void Command1_Click();  // accept

    QLineEdit* Tipo() const { return Tipo_; }
    QLineEdit* Periodo() const { return Periodo_; }
    QPlainTextEdit* Detalles() const { return Detalles_; }

private:
    EnferTipos& tipos_;
    int filaModificada_ = -1;
    QLineEdit* Tipo_ = nullptr;
    QLineEdit* Periodo_ = nullptr;
    QPlainTextEdit* Detalles_ = nullptr;
};
