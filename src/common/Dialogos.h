#pragma once
// Every modal dialog opens through here, so that a test can take the place
// of the user: it gets the dialog, acts on it, and closes it.

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

namespace dialogos {

// Shows the dialog modally and returns its result (QDialog::Accepted or
// Rejected); the dialog is not deleted.
int ejecutar(QDialog& dialogo);

// While alive, no dialog is shown: each one opened is handed to the next
// scripted action (or, when none is left, closed as rejected), and its
// class name is recorded.
class DialogosGuionados {
public:
    using Accion = std::function<void(QDialog&)>;
    DialogosGuionados();
    ~DialogosGuionados();
    DialogosGuionados(const DialogosGuionados&) = delete;
    DialogosGuionados& operator=(const DialogosGuionados&) = delete;

    void alAbrir(Accion accion) { acciones_.push_back(std::move(accion)); }
    const QStringList& abiertos() const { return abiertos_; }
    int atender(QDialog& d);

private:
    std::deque<Accion> acciones_;
    QStringList abiertos_;
    DialogosGuionados* anterior_;
};

}  // namespace dialogos
