/*
 * Lets the user pick a new place for the animal being edited in Anew: a movement date, a battery,
 * a row and a column, chosen in that order. Choosing a battery rebuilds the row list from the
 * battery's size and empties the columns. Choosing a row asks animales::columnasOfrecidas which
 * columns to offer, given whether the record's state reads as nursing. The battery's row and
 * column counts are kept in filas_ and columnas_ between those two steps. Accepting copies the
 * four values into Anew's read-only location boxes and closes.
 */
#include "animals/AUbi.h"

#include "animals/Animales.h"
#include "animals/Anew.h"
#include "animals/Selector.h"
#include "batteries/Baterias.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using animales::kSinAsignar;

AUbi::AUbi(Anew& registro) : QDialog(&registro), registro_(registro) {
    const auto cuerpo = armarSelector(*this, QStringLiteral("AUbi"), QStringLiteral("Ubicacion"));
    QFrame* marco = cuerpo.marco;
    auto* g = new QGridLayout(marco);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(3);
    umov_ = new SelectorFecha(marco);
    umov_->setObjectName(QStringLiteral("Umov"));
    umov_->setAccessibleName(QStringLiteral("Ultimo Movimiento"));
    bateria_ = new QComboBox(marco);
    bateria_->setObjectName(QStringLiteral("Bateria"));
    bateria_->setAccessibleName(QStringLiteral("Bateria:"));
    fila_ = new QComboBox(marco);
    fila_->setObjectName(QStringLiteral("Fila"));
    fila_->setAccessibleName(QStringLiteral("Filas:"));
    columna_ = new QComboBox(marco);
    columna_->setObjectName(QStringLiteral("Columna"));
    columna_->setAccessibleName(QStringLiteral("Columnas:"));
    int f = 0;
    // Each row's label is the control's accessible name, so the rows read Ultimo Movimiento,
    // Bateria:, Filas: and Columnas: in that order.
    for (QWidget* c : std::initializer_list<QWidget*>{umov_, bateria_, fila_, columna_}) {
        g->addWidget(new QLabel(c->accessibleName(), marco), f, 0);
        g->addWidget(c, f++, 1);
    }
    g->setColumnStretch(1, 1);

    fijarTamanoSelector(*this, 3480, 2400);

    connect(bateria_, &QComboBox::currentIndexChanged, this, &AUbi::alElegirBateria);
    connect(fila_, &QComboBox::currentIndexChanged, this, &AUbi::alElegirFila);
    connect(cuerpo.aceptar, &QPushButton::clicked, this, &AUbi::aceptar);

    // Whatever the record's place, the picker opens on "Sin Asignar".
    umov_->setDate(QDate::currentDate());
    // Sin Asignar is always item 0; if the battery names cannot be read, the list holds only it.
    QStringList lugares{kSinAsignar};
    try {
        lugares << baterias::nombres();
    } catch (const ErrorBase&) {
    }
    bateria_->addItems(lugares);
    bateria_->setCurrentIndex(0);
    // Called directly so the row and column lists match item 0 when the dialog opens.
    alElegirBateria();
}

void AUbi::alElegirBateria() {
    const QString b = bateria_->currentText();
    // Blocking the row box keeps alElegirFila from running while its items are cleared and
    // refilled; the block lasts until the method returns.
    const QSignalBlocker bloqueo(fila_);
    fila_->clear();
    columna_->clear();
    if (bateria_->currentIndex() < 0) return;
    if (b == kSinAsignar) {
        fila_->addItem(kSinAsignar);
        fila_->setCurrentIndex(0);
        columna_->addItem(kSinAsignar);
        columna_->setCurrentIndex(0);
        return;
    }
    std::optional<baterias::Bateria> d;
    try {
        d = baterias::buscar(b);
    } catch (const ErrorBase&) {
    }
    // A failed lookup leaves d empty, so both counts become 0 and no row is offered. A battery
    // with 4 rows lists "1" to "4".
    filas_ = d ? d->filas : 0;
    columnas_ = d ? d->columnas : 0;
    for (int i = 1; i <= filas_; ++i) fila_->addItem(QString::number(i));
    // No row is preselected, and signals are still blocked, so the columns stay empty until the
    // user picks a row.
    fila_->setCurrentIndex(-1);
}

void AUbi::alElegirFila() {
    // Under Sin Asignar the single column item set by alElegirBateria is kept, and a cleared row
    // list offers no columns.
    if (bateria_->currentText() == kSinAsignar || fila_->currentIndex() < 0) return;
    columna_->clear();
    // The record's state at the moment the row is chosen.
    const bool lactante = registro_.Estado()->currentText() == animales::kLactante;
    try {
        // A failure leaves the column list empty.
        columna_->addItems(
            animales::columnasOfrecidas(bateria_->currentText(), fila_->currentText().toInt(), columnas_, lactante));
    } catch (const ErrorBase&) {
    }
    columna_->setCurrentIndex(-1);
}

void AUbi::aceptar() {
    // A column left at index -1 has empty text, so battery, row and column must all be picked
    // before the dialog closes.
    if (bateria_->currentText().isEmpty() || fila_->currentText().isEmpty() || columna_->currentText().isEmpty()) {
        mensajes::mostrar(QStringLiteral("COMPLETE LOS DATOS"), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, QStringLiteral("Atencion..."), this);
        return;
    }
    registro_.Umov()->setText(valores::fechaCorta(umov_->date()));
    registro_.Bateria()->setText(bateria_->currentText());
    registro_.Fila()->setText(fila_->currentText());
    registro_.Columna()->setText(columna_->currentText());
    accept();
}
