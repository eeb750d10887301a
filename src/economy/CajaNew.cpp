/*
 * Builds the entry dialog for one cash movement and stores it. Each edit of the peso box rewrites
 * the read-only dollar box from Modulo::ValorDolar. Command1_Click reads the amount and writes the
 * row through caja::agregar. It then has the cash book that opened it rebuild its list with Buscar
 * before closing. Any refusal keeps the dialog open with what was typed.
 */
#include "economy/CajaNew.h"

#include "common/DialogoFijo.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "economy/Caja.h"
#include "economy/CajaMain.h"
#include "economy/Pantallas.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// libro_ is a reference, so the cash book must outlive this dialog; CajaMain creates it as a local
// object inside its toolbar handler.
CajaNew::CajaNew(CajaMain& libro, QWidget* padre) : QDialog(padre), libro_(libro) {
    prepararDialogoFijo(*this, "CajaNew", QStringLiteral("..."), 5730, 4110);

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(rectTw(120, 60, 5490, 3240));
    const QString rFecha = QStringLiteral("Fecha:"), rDetalle = QStringLiteral("Detalle:"),
                  rMonto = QStringLiteral("Monto:");
    pantallas::etiqueta(rFecha, marco, 120, 300)->setBuddy(Fecha = nombrar(new SelectorFecha(marco), rFecha));
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setGeometry(rectTw(1080, 240, 1695, 345));
    pantallas::etiqueta(rDetalle, marco, 120, 780)->setBuddy(Detalle = nombrar(new QLineEdit(marco), rDetalle));
    Detalle->setObjectName(QStringLiteral("Detalle"));
    Detalle->setGeometry(rectTw(1080, 720, 4230, 345));
    // Neither radio button starts checked, and only Option1 is read on save, so a movement saved
    // with no kind chosen is stored as an expense.
    Option1 = new QRadioButton(QStringLiteral("Ingreso"), marco);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(rectTw(1080, 1230, 1500, 285));
    Option2 = new QRadioButton(QStringLiteral("Egreso"), marco);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(rectTw(2760, 1230, 1500, 285));
    pantallas::etiqueta(rMonto, marco, 120, 1740);
    pantallas::etiqueta(QStringLiteral("$"), marco, 1080, 1740);
    Pp = nombrar(new CajaImporte(marco), QStringLiteral("Monto en pesos"));
    Pp->setObjectName(QStringLiteral("Pp"));
    Pp->setGeometry(rectTw(1320, 1680, 1455, 345));
    pantallas::etiqueta(QStringLiteral("u$s"), marco, 2940, 1740);
    Pd = nombrar(new QLineEdit(marco), QStringLiteral("Monto en dólares"));
    Pd->setObjectName(QStringLiteral("Pd"));
    Pd->setGeometry(rectTw(3420, 1680, 1455, 345));
    Pd->setReadOnly(true);
    // The dollar figure is only written by the program: it is never cut.
    Pp->limitarTecleo(15);
    // Both boxes start at "0" before the textChanged connection exists, so this first text is not
    // converted.
    for (QLineEdit* c : {static_cast<QLineEdit*>(Pp), Pd}) {
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setText(QStringLiteral("0"));
    }
    auto* nota = new QLabel(QStringLiteral("Para valores con decimales utilice coma (,)"), marco);
    nota->setObjectName(QStringLiteral("Label5"));
    nota->setGeometry(rectTw(120, 2400, 5200, 285));

    pantallas::botonesGuardarCerrar(*this, 2520, 3420, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // From here on every change of the pesos shows its dollar figure.
    connect(Pp, &QLineEdit::textChanged, this,
            [this] { Pd->setText(valores::cifraEnDolares(Pp->text(), Modulo::ValorDolar, Pd->text())); });
}

void CajaNew::Command1_Click() {
    // Only the amount is checked. Text Decimal::leer cannot read shows the refusal, returns focus
    // to the peso box and keeps the dialog open.
    const auto monto = valores::Decimal::leer(Pp->text());
    if (!monto) {
        mensajes::mostrar(valores::rechazoDeMonto(QStringLiteral("INGRESE UN MONTO CORRECTO"), Pp->text()), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, QStringLiteral("Atencion..."), this);
        Pp->setFocus();
        return;
    }
    try {
        caja::agregar(Fecha->date(), Detalle->text(), Option1->isChecked(), *monto);
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR EL MOVIMIENTO"), e, QStringLiteral("Atencion..."), this);
        return;
    }
    // The list is rebuilt before the dialog closes, so the new row and the new totals are already
    // shown on return.
    libro_.Buscar();
    accept();
}

void CajaNew::Command2_Click() { reject(); }
