#include "batteries/AUbi.h"

#include "animals/Animales.h"
#include "animals/LugarDelRegistro.h"
#include "animals/Selector.h"
#include "batteries/ListasLugar.h"
#include "common/Controles.h"
#include "data/Valores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using animales::kSinAsignar;

AUbi::AUbi(LugarDelRegistro& registro) : QDialog(registro.ventana()), registro_(registro) {
    const auto cuerpo = armarSelector(*this, QStringLiteral("AUbi"), QStringLiteral("Ubicacion"));
    QFrame* marco = cuerpo.marco;
    auto* g = new QGridLayout(marco);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(3);
    umov_ = new SelectorFecha(marco);
    umov_->setObjectName(QStringLiteral("Umov"));
    umov_->setAccessibleName(QStringLiteral("Ultimo Movimiento"));
    bateria_ = nombrar(new QComboBox(marco), QStringLiteral("Bateria:"));
    bateria_->setObjectName(QStringLiteral("Bateria"));
    fila_ = nombrar(new QComboBox(marco), QStringLiteral("Filas:"));
    fila_->setObjectName(QStringLiteral("Fila"));
    columna_ = nombrar(new QComboBox(marco), QStringLiteral("Columnas:"));
    columna_->setObjectName(QStringLiteral("Columna"));
    int f = 0;
    for (QWidget* c : std::initializer_list<QWidget*>{umov_, bateria_, fila_, columna_}) {
        auto* etiqueta = new QLabel(c->accessibleName(), marco);
        etiqueta->setBuddy(c);
        g->addWidget(etiqueta, f, 0);
        g->addWidget(c, f++, 1);
    }
    g->setColumnStretch(1, 1);

    // The picker opens on its first box, not on its buttons.
    umov_->setFocus();

    connect(cuerpo.aceptar, &QPushButton::clicked, this, &AUbi::aceptar);

    // Whatever the record's place, the picker opens on "Sin Asignar". A
    // nursing young, by the record's state when a row is chosen, is offered
    // every cage of the row and no tronera.
    umov_->setDate(QDate::currentDate());
    lugares_ = new ListasLugar(bateria_, fila_, columna_,
                               [this] { return registro_.Estado()->currentText() == animales::kLactante; });
    lugares_->elegirBateria(kSinAsignar);
    // Sized once the batteries are listed: the box shows the longest name whole.
    fijarTamanoSelector(*this, 3480, 2400);
}

void AUbi::aceptar() {
    if (!lugares_->completo(this)) return;
    registro_.Umov()->setText(valores::fechaCorta(umov_->date()));
    registro_.Bateria()->setText(bateria_->currentText());
    registro_.Fila()->setText(fila_->currentText());
    registro_.Columna()->setText(columna_->currentText());
    accept();
}
