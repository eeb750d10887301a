/*
 * Shows the nursing young of one animal and opens the record to add another into the place the
 * caller gives. The constructor lists the young of madre once, so a young added later shows only
 * when the screen is made again. fijarEtiquetas fills the header labels and checks the add button
 * at once, and every window activation checks it again from the code in LbCodigo, while the add
 * itself uses madre and the place given to the constructor.
 */
#include "batteries/BCrias.h"

#include "batteries/Pinturas.h"
#include "animals/IconosAnimales.h"
#include "batteries/Jaulas.h"
#include "common/Abridor.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>

BCrias::BCrias(const QString& madre, const LugarOpciones& opciones, QWidget* padre)
    : QDialog(padre), madre_(madre), opciones_(opciones) {
    setWindowTitle(QStringLiteral("Crias de: ") + madre);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(7725), tw(4125));

    auto* marco = new QGroupBox(this);
    marco->setGeometry(rectTw(60, 0, 7605, 780));
    // Makes a caption and, 60 to its right, a bold value label; it returns the value label.
    auto dato = [&](const QString& titulo, const QString& nombreObjeto, int x, int anchoTitulo, int ancho) {
        auto* t = new QLabel(titulo, marco);
        t->setGeometry(rectTw(x, 270, anchoTitulo, 285));
        auto* l = etiquetaDeValor(marco, titulo);
        l->setObjectName(nombreObjeto);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(rectTw(x + anchoTitulo + 60, 270, ancho, 285));
        return l;
    };
    B = dato(QStringLiteral("Bateria:"), QStringLiteral("B"), 120, 720, 1455);
    F = dato(QStringLiteral("Fila:"), QStringLiteral("F"), 2400, 480, 480);
    C = dato(QStringLiteral("Columna:"), QStringLiteral("C"), 3480, 840, 480);
    LbCodigo = etiquetaDeValor(marco, QStringLiteral("Madre"));
    LbCodigo->setObjectName(QStringLiteral("LbCodigo"));
    LbCodigo->setAlignment(Qt::AlignCenter);
    QFont grande = LbCodigo->font();
    grande.setBold(true);
    grande.setPointSize(18);
    LbCodigo->setFont(grande);
    LbCodigo->setGeometry(rectTw(4920, 120, 2565, 600));

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Crias"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setGeometry(rectTw(60, 870, 7605, 2520));
    Lista->fijarColumnas({QString(), QStringLiteral("Codigo"), QStringLiteral("F Nac"), QStringLiteral("Sexo"),
                          QStringLiteral("Madre"), QStringLiteral("Padre")},
                         {tw(500), tw(1440), tw(1440), tw(1440), tw(1440), tw(1200)});
    // Not sortable: rows keep the order lactantesDe returns.
    Lista->fijarOrdenable(false);

    Command3 = pinturas::colocar(new BotonImagen(QStringLiteral("Agregar Lactantes"), this, QColor(60, 160, 60)),
                                QStringLiteral("Command3"), 60, 3480, 2445, 555);
    auto* Command1 = pinturas::colocar(botonAceptar(this), QStringLiteral("Command1"), 6210, 3480, 1455, 555);
    connect(Command3, &QPushButton::clicked, this, &BCrias::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // A blue male sign for a male, the magenta female sign for any other sex.
    iconosAnimales::registrar();
    // One row per young, keyed by its code; the first text is empty, leaving that column to the
    // icon.
    std::vector<FilaLista> filas;
    for (const auto& l : jaulas::lactantesDe(madre))
        filas.push_back({l.sexo == QLatin1String("Macho") ? iconosAnimales::kMacho : iconosAnimales::kHembra,
                         {QString(), l.codigo, l.fnac, l.sexo, l.madre, l.padre},
                         l.codigo});
    Lista->cargar(std::move(filas));
}

// Calling Form_Activate here sets the add button from the new code even before the window is next
// activated.
void BCrias::fijarEtiquetas(const QString& bateria, const QString& fila, const QString& columna, const QString& madre) {
    B->setText(bateria);
    F->setText(fila);
    C->setText(columna);
    LbCodigo->setText(madre);
    Form_Activate();
}

bool BCrias::event(QEvent* e) {
    // Handled before the base class, which still gets the event.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

void BCrias::Form_Activate() {
    const QString codigo = LbCodigo->text();
    // An empty code names no animal and is not looked up.
    const auto a = codigo.isEmpty() ? std::nullopt : jaulas::animal(codigo);
    if (!a || a->sexo == QLatin1String("Macho")) Command3->setEnabled(false);
}

// The three shared Modulo values are written before the record is opened.
void BCrias::Command3_Click() {
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeCrias = -1;
    Modulo::AnewDesdeBopc = 0;
    // The young goes to the place given to the constructor, under madre_, not under the labels'
    // texts.
    abridor::aperturas().registroDeCria(this, madre_, opciones_.bateria, opciones_.fila, opciones_.columna);
    // Checked again once the opening returns.
    Form_Activate();
}
