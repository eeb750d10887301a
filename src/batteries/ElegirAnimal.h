#pragma once
// "Elegir Animal": a cage that the register shows holding more than one
// animal (none of them a nursing young) is opened on the animal the user
// picks from its codes, so that every one of them can be reached.

#include <QDialog>
#include <QStringList>

class QListWidget;

class ElegirAnimal : public QDialog {
    Q_OBJECT
public:
    explicit ElegirAnimal(const QStringList& codigos, QWidget* padre = nullptr);

    QListWidget* lista() const { return lista_; }
    // The code picked; empty while none is.
    QString elegido() const;

private:
    void aceptar();

    QListWidget* lista_;
};
