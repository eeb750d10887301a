/*
 * Hands each modal dialog to exec or, while a script lives, to the newest one, which records it
 * and runs its next action.
 */
#include "common/Dialogos.h"

namespace dialogos {
namespace {
DialogosGuionados* guion = nullptr;
}

int ejecutar(QDialog& dialogo) {
    if (guion) return guion->atender(dialogo);
    return dialogo.exec();
}

// Scripts stack: each restores the one it hid when destroyed.
DialogosGuionados::DialogosGuionados() : anterior_(guion) { guion = this; }

DialogosGuionados::~DialogosGuionados() { guion = anterior_; }

int DialogosGuionados::atender(QDialog& d) {
    abiertos_ << QString::fromLatin1(d.metaObject()->className());
    d.setResult(QDialog::Rejected);
    if (acciones_.empty()) return QDialog::Rejected;
    Accion a = std::move(acciones_.front());
    acciones_.pop_front();
    a(d);
    return d.result();
}

}  // namespace dialogos
