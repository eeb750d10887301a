/*
 * Edits the stored dollar rate and the day it applies to. The constructor lays out the value box
 * and the date selector in a frame, wires the save and close buttons, and loads the current rate
 * through cotizacion::leer. Saving reads the text as an exact decimal, writes the value and the
 * day with cotizacion::guardar, and closes with accept. A bad number or a database error keeps the
 * dialog open after a message.
 */
#include "economy/CMoneda.h"

#include "common/DialogoFijo.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"
#include "data/Valores.h"
#include "economy/Cotizacion.h"
#include "economy/Pantallas.h"

#include <QGroupBox>
#include <QLabel>

CMoneda::CMoneda(QWidget* padre) : QDialog(padre) {
    prepararDialogoFijo(*this, "CMoneda", QStringLiteral("Cotizacion de Moneda..."), 4860, 2415);

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(rectTw(120, 60, 4620, 1485));
    const QString rValor = QStringLiteral("Valor Dolar"), rFecha = QStringLiteral("Actualizado al:");
    auto* lValor = new QLabel(rValor, marco);
    lValor->setGeometry(rectTw(180, 330, 1800, 285));
    Dolar = nombrar(new CajaImporte(marco), rValor);
    Dolar->setObjectName(QStringLiteral("Dolar"));
    Dolar->setGeometry(rectTw(2160, 270, 2235, 345));
    Dolar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Dolar->setMaxLength(15);
    lValor->setBuddy(Dolar);
    auto* lFecha = new QLabel(rFecha, marco);
    lFecha->setGeometry(rectTw(180, 870, 1800, 285));
    Fdolar = nombrar(new SelectorFecha(marco), rFecha);
    Fdolar->setObjectName(QStringLiteral("Fdolar"));
    Fdolar->setGeometry(rectTw(2160, 810, 2235, 345));
    lFecha->setBuddy(Fdolar);
    for (QLabel* l : {lValor, lFecha}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    pantallas::botonesGuardarCerrar(*this, 1665, 1725, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // The stored rate and its day, or an empty rate and today.
    Fdolar->setDate(QDate::currentDate());
    if (const auto d = cotizacion::leer()) {
        Dolar->setText(d->valor.general());
        // Today was set first, so a stored rate whose day is not valid still shows today.
        if (d->fecha.isValid()) Fdolar->setDate(d->fecha);
    }
}

void CMoneda::Command1_Click() {
    const auto valor = valores::Decimal::leer(Dolar->text());
    if (!valor) {
        // The dialog stays open and focus returns to the box, so the user can correct the value.
        mensajes::mostrar(valores::rechazoDeMonto(QStringLiteral("INGRESE UN VALOR CORRECTO PARA EL DOLAR"), Dolar->text()), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, QStringLiteral("Atencion..."), this);
        Dolar->setFocus();
        return;
    }
    try {
        // The value and the date are saved together as one rate.
        cotizacion::guardar({*valor, Fdolar->date()});
    } catch (const ErrorBase& e) {
        // On a database failure the message is shown and the dialog stays open with the typed
        // values.
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR LA COTIZACION"), e, QStringLiteral("Atencion..."), this);
        return;
    }
    // Reached only after a successful save, so Accepted means the rate was written.
    accept();
}

void CMoneda::Command2_Click() { reject(); }
