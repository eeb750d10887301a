/*
 * Edits the opening date, closing date and remarks of the item selected in the tronera screen's
 * list. The constructor reads that item through Bmachos::item, ticks a box for each date it holds
 * and enables only the ticked pickers. Choosing an opening date in its calendar raises the closing
 * picker's minimum. On accept the dialog refuses a closing date without an opening date, or before
 * it. Otherwise it writes the item back through reemplazarAlFinal, with the guard text for each
 * unticked date.
 */
#include "breeding/BFechas.h"

#include "common/DialogoFijo.h"
#include "animals/Asignaciones.h"
#include "breeding/Bmachos.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The date of a shown date text; nothing for "-".
std::optional<QDate> fechaMostrada(const QString& texto) {
    // Text that does not parse and a parsed value that holds no date both give nothing.
    const auto f = asignaciones::fechaDeTexto(texto);
    if (!f || !asignaciones::tieneFecha(*f)) return std::nullopt;
    return f;
}

// An unticked box gives the guard text, so unticking a date clears it from the item.
QString textoDe(const QCheckBox* marcada, const SelectorFecha* selector) {
    return marcada->isChecked() ? valores::fechaCorta(selector->date()) : asignaciones::kGuion;
}

}  // namespace

BFechas::BFechas(Bmachos& tronera) : QDialog(&tronera), tronera_(tronera) {
    prepararDialogoFijo(*this, "BFechas", QStringLiteral("Asignacion de Fechas"), 5460, 4080);

    lbCodigo_ = etiquetaDeValor(this, QStringLiteral("Hembra"));
    lbCodigo_->setObjectName(QStringLiteral("LbCodigo"));
    lbCodigo_->setAlignment(Qt::AlignCenter);
    QFont grande = lbCodigo_->font();
    grande.setBold(true);
    grande.setPointSize(18);
    lbCodigo_->setFont(grande);
    lbCodigo_->setGeometry(rectTw(120, 60, 5220, 540));

    // Puts a check box and its date picker on one line at height arriba. The picker's accessible
    // name is the box's text.
    auto linea = [&](const QString& texto, const char* caja, const char* selector, int arriba) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(caja));
        c->setGeometry(rectTw(120, arriba, 2640, 345));
        auto* s = nombrar(new SelectorFecha(this), texto);
        s->setObjectName(QString::fromLatin1(selector));
        s->setGeometry(rectTw(2880, arriba, 1980, 345));
        return std::pair{c, s};
    };
    std::tie(check1_, apertura_) = linea(QStringLiteral("Apertura de Tronera:"), "Check1", "Apertura", 720);
    std::tie(check2_, cierre_) = linea(QStringLiteral("Cierre de Tronera:"), "Check2", "Cierre", 1185);

    const QString textoObservaciones = QStringLiteral("Observaciones:");
    auto* etiqueta = new QLabel(textoObservaciones, this);
    etiqueta->setGeometry(rectTw(120, 1650, 2400, 285));
    observaciones_ = nombrar(new QPlainTextEdit(this), textoObservaciones);
    observaciones_->setObjectName(QStringLiteral("Observaciones"));
    observaciones_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    observaciones_->setTabChangesFocus(true);
    observaciones_->setGeometry(rectTw(120, 1935, 5220, 1335));
    etiqueta->setBuddy(observaciones_);

    auto* command1 = colocar(botonAceptar(this), "Command1", 2325, 3390, 1455, 555);
    auto* command2 = colocar(botonCancelar(this), "Command2", 3885, 3390, 1455, 555);

    connect(check1_, &QCheckBox::toggled, this, &BFechas::Check1_Click);
    connect(check2_, &QCheckBox::toggled, this, &BFechas::Check2_Click);
    // The calendar closes on the date clicked or chosen with Enter.
    QCalendarWidget* calendario = apertura_->calendarWidget();
    connect(calendario, &QCalendarWidget::clicked, this, &BFechas::Apertura_CloseUp);
    connect(calendario, &QCalendarWidget::activated, this, &BFechas::Apertura_CloseUp);
    connect(command1, &QPushButton::clicked, this, &BFechas::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &BFechas::Command2_Click);

    // The load. A stored closing date earlier than the opening date shows
    // moved up to it, as it would be stored on accept.
    const int fila = tronera_.filaSeleccionada();
    // With no selected row the item is empty, so both boxes stay unticked and the label is blank.
    const asignaciones::Item item = fila >= 0 ? tronera_.item(fila) : asignaciones::Item{};
    lbCodigo_->setText(item.hembra);
    if (const auto f = fechaMostrada(item.apertura)) {
        check1_->setChecked(true);
        apertura_->setDate(*f);
        // The minimum is set before the closing date is loaded. That is why a stored closing date
        // earlier than the opening date shows raised to it.
        cierre_->setMinimumDate(*f);
    }
    if (const auto f = fechaMostrada(item.clausura)) {
        check2_->setChecked(true);
        cierre_->setDate(*f);
    }
    observaciones_->setPlainText(item.observaciones);
    // setChecked emits toggled only on a change, so an unticked box never sends it. These calls
    // set both pickers' enabled state in every case.
    Check1_Click();
    Check2_Click();
}

void BFechas::Check1_Click() { apertura_->setEnabled(check1_->isChecked()); }

void BFechas::Check2_Click() { cierre_->setEnabled(check2_->isChecked()); }

// Example: opening the 10th of a month makes the 10th the earliest closing date the closing picker
// accepts.
void BFechas::Apertura_CloseUp() { cierre_->setMinimumDate(apertura_->date()); }

void BFechas::Command1_Click() {
    // The closing box is unticked and its picker disabled. The dialog stays open for another try.
    if (!check1_->isChecked() && check2_->isChecked()) {
        mensajes::mostrar(QStringLiteral("NO SE PUEDE CERRAR TRONERA SIN ANTES HABER ABIERTO LA TRONERA"),
                          mensajes::Icono::Informacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion"), this);
        check2_->setChecked(false);
        Check2_Click();
        return;
    }
    // The closing day may only be reached by the picker's calendar after the
    // opening day; typed or ticked in another order it may lie before it.
    if (check1_->isChecked() && check2_->isChecked() && cierre_->date() < apertura_->date()) {
        // The dialog stays open with focus on the closing picker, and nothing is written.
        mensajes::mostrar(asignaciones::textoCierreAnterior(apertura_->date(), cierre_->date()),
                          mensajes::Icono::Informacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion"), this);
        cierre_->setFocus();
        return;
    }
    const int fila = tronera_.filaSeleccionada();
    // If the list lost its selection while the dialog was open, it closes without a change.
    if (fila < 0) {
        reject();
        return;
    }
    const asignaciones::Item antes = tronera_.item(fila);
    // The female comes from the label, and the column and id from the item as it was. An already
    // stored row keeps its id, so applying again updates that row.
    tronera_.reemplazarAlFinal(fila, {lbCodigo_->text(), textoDe(check1_, apertura_), textoDe(check2_, cierre_),
                                      observaciones_->toPlainText(), antes.columna, antes.id});
    accept();
}

void BFechas::Command2_Click() { reject(); }
