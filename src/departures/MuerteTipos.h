#pragma once
// "Tipos de Muerte...": the causes of natural death, ordered by name when the
// list opens. Opened for maintenance (ElegirMotivoMuerte 0) it keeps the
// causes; opened by the natural-death dialog to choose (-1), "Aceptar" or a
// double-click writes the selected cause into that dialog's cause box and
// closes. `MuerteTiposNew` adds a cause or changes the selected one.

#include "data/Conexion.h"
#include "departures/PantallasSalud.h"

#include <QPointer>

class QLineEdit;

class MuerteTipos : public Catalogo {
    Q_OBJECT
public:
    // `tipo`: the natural-death dialog's cause box, which a choice fills.
    explicit MuerteTipos(QLineEdit* tipo = nullptr, QWidget* padre = nullptr);

    // Icon key of every row.
    static const QString kIcono;
    static FilaLista fila(qint64 id, const QString& motivo);

protected:
    QString preguntaEliminar(int fila) const override;
    void eliminar(const QVariant& clave) override;
    void entregar(int fila) override;
    void abrirDialogo() override;

private:
    QPointer<QLineEdit> tipo_;
};

// "Nuevo Tipo de Muerte" / "Modificar Tipo de Muerte": one name, stored as
// typed (the empty one too). The changed or added cause goes to the end of
// the list, which is not sorted again.
class MuerteTiposNew : public QDialog {
    Q_OBJECT
public:
    // Reads ModoMuerteTiposNew; to modify, the list's selected cause.
    explicit MuerteTiposNew(MuerteTipos& lista);

    void Command1_Click();  // accept
    QLineEdit* tipo() const { return Tipo; }

private:
    MuerteTipos& lista_;
    QLineEdit* Tipo = nullptr;
    int filaModificada_ = -1;  // the list row of the cause being changed
    Registro fila_;            // the cause row, read at opening when modifying
};
