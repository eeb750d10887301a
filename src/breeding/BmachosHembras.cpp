/*
 * Builds the female picker over a Bmachos tronera screen and, on accept, hands the ticked females
 * to that screen. The constructor lays out the dialog and loads the row's females, leaving out
 * those the screen already hides. Command1_Click then reads the check marks back from the list
 * model by column index. Those indexes must stay in step with the column order given to
 * fijarColumnas.
 */
#include "breeding/BmachosHembras.h"

#include "animals/IconosAnimales.h"
#include "common/DialogoFijo.h"
#include "animals/Asignaciones.h"
#include "breeding/Bmachos.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"

#include <QLabel>
#include <QPushButton>

BmachosHembras::BmachosHembras(Bmachos& tronera) : QDialog(&tronera), tronera_(tronera) {
    prepararDialogoFijo(*this, "BmachosHembras", QStringLiteral("Hembras"), 4635, 5370);
    iconosAnimales::registrar();

    auto* label1 = new QLabel(QStringLiteral("Seleccione las hembras que asignara al macho."), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    label1->setGeometry(rectTw(120, 90, 4395, 450));

    lista_ = nombrar(new ListaIconos(this), QStringLiteral("Hembras"));
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(rectTw(120, 600, 4395, 3960));
    // The first column has no caption and no text and only carries the icon, so the code sits at
    // column 1 and the row's column at column 2, the indexes Command1_Click reads.
    lista_->fijarColumnas({QString(), QStringLiteral("Hembra"), QStringLiteral("Columna")},
                          {tw(720), tw(1800), tw(1200)});
    lista_->fijarOrdenable(false);
    lista_->fijarMarcable(true);

    auto* command1 = colocar(botonAceptar(this), "Command1", 1500, 4680, 1455, 555);
    auto* command2 = colocar(botonCancelar(this), "Command2", 3060, 4680, 1455, 555);
    connect(command1, &QPushButton::clicked, this, &BmachosHembras::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &BmachosHembras::Command2_Click);

    // The load: a female already held by a male of this tronera is left out.
    std::vector<FilaLista> filas;
    for (const auto& h : asignaciones::hembrasDeLaFila(tronera_.B(), tronera_.F().toInt()))
        if (!tronera_.enListaInvisible(h.codigo))
            filas.push_back({iconosAnimales::kHembra, {QString(), h.codigo, h.columna}, h.codigo});
    lista_->cargar(std::move(filas));
}

void BmachosHembras::Command1_Click() {
    const ModeloLista& m = *lista_->modelo();
    for (int i = 0; i < m.cantidad(); ++i) {
        // A row whose check state was never set counts as unticked.
        if (!m.fila(i).marcada.value_or(false)) continue;
        const QString codigo = m.texto(i, 1);
        // Only the code and its column come from the picker; two fields get asignaciones::kGuion
        // and one an empty text.
        tronera_.agregarItem({codigo, asignaciones::kGuion, asignaciones::kGuion, QString(), m.texto(i, 2), {}});
        // The code also joins the hidden list that the constructor's load filters through
        // enListaInvisible, so a later picker on the same screen leaves this female out.
        tronera_.agregarInvisible(codigo);
    }
    accept();
}

void BmachosHembras::Command2_Click() { reject(); }
