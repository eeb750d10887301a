/*
 * Shows the given codes in a list with the first one current, and accepts only while some code is
 * current. Double-click or Enter on an item (itemActivated) accepts the same way the Aceptar
 * button does, and Cancel rejects. After exec the caller reads the chosen code from elegido().
 */
#include "batteries/ElegirAnimal.h"

#include "batteries/Pinturas.h"
#include "common/Controles.h"

#include <QLabel>
#include <QListWidget>

ElegirAnimal::ElegirAnimal(const QStringList& codigos, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("ElegirAnimal"));
    setWindowTitle(QStringLiteral("Elegir Animal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(3435), tw(2910));

    auto* texto = new QLabel(QStringLiteral("Animales en esta jaula:"), this);
    texto->setGeometry(rectTw(120, 60, 3195, 285));
    lista_ = nombrar(new QListWidget(this), QStringLiteral("Animales en esta jaula:"));
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(rectTw(120, 375, 3195, 1650));
    lista_->addItems(codigos);
    // With no codes there is no row 0, so no item is current, elegido() stays empty and aceptar
    // never closes the dialog.
    lista_->setCurrentRow(0);
    texto->setBuddy(lista_);

    auto* aceptar = pinturas::colocar(botonAceptar(this), QStringLiteral("Command1"), 120, 2160, 1455, 495);
    auto* cancelar = pinturas::colocar(botonCancelar(this), QStringLiteral("Command2"), 1860, 2160, 1455, 495);
    connect(aceptar, &QPushButton::clicked, this, &ElegirAnimal::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(lista_, &QListWidget::itemActivated, this, &ElegirAnimal::aceptar);
    lista_->setFocus();
}

QString ElegirAnimal::elegido() const {
    const QListWidgetItem* i = lista_->currentItem();
    return i ? i->text() : QString();
}

void ElegirAnimal::aceptar() {
    // Guards both accept paths; with nothing current the dialog stays open.
    if (!elegido().isEmpty()) accept();
}
