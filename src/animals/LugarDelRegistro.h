#pragma once
// What the location pickers reach of the open animal record: its window
// (their parent), the boxes they read and write, and the assignments a
// tronera male's move ends when the record is saved. The pickers belong to
// other subsystems and know the record (Anew) only through this.

#include "animals/Asignaciones.h"

class QComboBox;
class QLineEdit;
class QWidget;

class LugarDelRegistro {
public:
    virtual QWidget* ventana() = 0;
    virtual QLineEdit* TxtCodigo() const = 0;
    virtual const QString& codigoGuardado() const = 0;
    virtual QComboBox* Estado() const = 0;
    virtual QLineEdit* Umov() const = 0;
    virtual QLineEdit* Bateria() const = 0;
    virtual QLineEdit* Fila() const = 0;
    virtual QLineEdit* Columna() const = 0;
    virtual void terminarAsignacionesAlGuardar(const asignaciones::FinDeAsignaciones& fin) = 0;
    virtual bool terminaAlGuardar(qint64 id) const = 0;

protected:
    ~LugarDelRegistro() = default;
};
