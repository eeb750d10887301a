/*
 * Builds the common picker body on a caller's dialog: a styled frame above a row of Aceptar and
 * Cancelar buttons, each given a size in twips, with a margin all around. Only Cancelar is
 * connected here, to reject. The caller fills the returned frame and connects the returned Aceptar
 * button. It then calls fijarTamanoSelector, which reads the dialog's size hint at that moment.
 */
#include "animals/Selector.h"

#include "common/Controles.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

CuerpoSelector armarSelector(QDialog& d, const QString& nombre, const QString& titulo) {
    d.setObjectName(nombre);
    d.setWindowTitle(titulo);
    d.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
    auto* marco = new QFrame(&d);
    marco->setFrameShape(QFrame::StyledPanel);
    auto* aceptar = botonAceptar(&d);
    aceptar->setObjectName(QStringLiteral("Command1"));
    auto* cancelar = botonCancelar(&d);
    cancelar->setObjectName(QStringLiteral("Command2"));
    auto* botones = new QHBoxLayout;
    // The stretch comes first so the buttons sit at the right edge.
    botones->addStretch(1);
    for (auto* b : {aceptar, cancelar}) {
        b->fijarTamano(tw(1695), tw(555));
        botones->addWidget(b);
    }
    auto* raiz = new QVBoxLayout(&d);
    raiz->setContentsMargins(tw(60), tw(60), tw(60), tw(60));
    raiz->addWidget(marco);
    raiz->addLayout(botones);
    QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
    return {marco, aceptar};
}

void fijarTamanoSelector(QDialog& d, int anchoTw, int altoTw) {
    // Takes the larger of each dimension, e.g. a 300x200 hint against a 400x150 minimum gives
    // 400x200.
    d.setFixedSize(d.sizeHint().expandedTo(QSize(tw(anchoTw), tw(altoTw))));
}
