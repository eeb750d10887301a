/*
 * Builds the "Movimiento" dialog: a date picker and three lists (battery, row, column) laid out in
 * twips, with accept and cancel buttons. The three lists are handed to one ListasLugar, and the
 * elegir methods only forward to it, so it alone keeps the lists consistent with each other.
 * Opening sets today's date and picks the animal's present battery, then its row. Accept joins the
 * place the animal is moved from, taken from the options, with the chosen destination and date,
 * and jaulas::mover's result decides whether the dialog closes accepted, closes rejected or stays
 * open.
 */
#include "batteries/BMove.h"

#include "batteries/Pinturas.h"
#include "batteries/Jaulas.h"
#include "batteries/ListasLugar.h"
#include "common/Controles.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

BMove::BMove(const DesdeOpciones& opciones, QWidget* padre) : QDialog(padre), opciones_(opciones) {
    setWindowTitle(QStringLiteral("Movimiento"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(3900), tw(2775));

    auto* titulo = new QLabel(QStringLiteral("Nueva Ubicación:"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setGeometry(rectTw(120, 60, 3660, 285));
    auto* raya = new QFrame(this);
    raya->setFrameShape(QFrame::HLine);
    raya->setFrameShadow(QFrame::Sunken);
    raya->setGeometry(rectTw(120, 345, 3660, 60));

    // Each label starts 30 twips below its control's top so their text lines up, and is the
    // control's buddy, so its mnemonic moves focus to the control.
    auto rotulo = [&](const QString& texto, QWidget* control, int arriba, int ancho) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(rectTw(120, arriba + 30, ancho, 255));
        l->setBuddy(control);
        nombrar(control, texto);
    };
    umov_ = new SelectorFecha(this);
    umov_->setObjectName(QStringLiteral("Umov"));
    umov_->setGeometry(rectTw(2265, 450, 1515, 315));
    rotulo(QStringLiteral("Fecha de Asignacion:"), umov_, 450, 2145);
    // The three lists share x 1080 and width 2700, with a 960-twip label to their left; their tops
    // 870, 1290 and 1710 are 420 twips apart.
    auto lista = [&](const QString& texto, const QString& nombreObjeto, int arriba) {
        auto* c = new QComboBox(this);
        c->setObjectName(nombreObjeto);
        c->setGeometry(rectTw(1080, arriba, 2700, 315));
        rotulo(texto, c, arriba, 960);
        return c;
    };
    bateria_ = lista(QStringLiteral("Bateria:"), QStringLiteral("Bateria"), 870);
    fila_ = lista(QStringLiteral("Filas:"), QStringLiteral("Fila"), 1290);
    columna_ = lista(QStringLiteral("Columnas:"), QStringLiteral("Columna"), 1710);

    auto* aceptar = pinturas::colocar(botonAceptar(this), QStringLiteral("Command1"), 360, 2160, 1335, 495);
    auto* cancelar = pinturas::colocar(botonCancelar(this), QStringLiteral("Command2"), 2205, 2160, 1335, 495);
    connect(aceptar, &QPushButton::clicked, this, &BMove::Command1_Click);
    // Cancel closes without calling jaulas::mover, so nothing is moved.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: today, every battery, and the animal's present battery and
    // row chosen, so that the free columns of its row are offered at once.
    umov_->setDate(QDate::currentDate());
    // ListasLugar must exist before the two elegir calls below, which forward to it; the battery
    // is chosen before the row so the row list already belongs to that battery.
    lugares_ = new ListasLugar(bateria_, fila_, columna_);
    elegirBateria(opciones.bateria);
    elegirFila(opciones.fila);
}

void BMove::elegirBateria(const QString& nombre) { lugares_->elegirBateria(nombre); }

void BMove::elegirFila(const QString& fila) { lugares_->elegirFila(fila); }

void BMove::elegirColumna(const QString& columna) { lugares_->elegirColumna(columna); }

// The first five fields are the origin as the options showed it; the next three are the
// destination as the lists show it now.
void BMove::Command1_Click() {
    const jaulas::Movimiento m{opciones_.codigo,       opciones_.sexo,         opciones_.bateria,
                               opciones_.fila,         opciones_.columna,      bateria_->currentText(),
                               fila_->currentText(),   columna_->currentText(), umov_->date()};
    switch (jaulas::mover(m, this)) {
    case jaulas::ResultadoMover::Movido: accept(); break;
    case jaulas::ResultadoMover::Cancelado: reject(); break;
    // A refused move leaves the dialog open so the user can change the place or the date.
    case jaulas::ResultadoMover::Rechazado: break;
    }
}
