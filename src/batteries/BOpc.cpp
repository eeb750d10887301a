/*
 * Builds the "Opciones" dialog over the cage map: a grey band of read-only boxes for the animal
 * and its place, and a frame of five action buttons that start disabled. The constructor copies
 * Modulo's ModoTronera, CodigoActual and MachoTronera, so they must be set before it runs;
 * fijarLugar then fills the place boxes and, in tronera mode, the male and his tab. The
 * constructor enables the buttons through jaulas::botonesDeOpciones and fills the animal's data.
 * Delete and move first pass sigueAqui, which closes the dialog when the animal has left the
 * place; the close button redraws the map on the shown battery.
 */
#include "batteries/BOpc.h"

#include "animals/Animales.h"
#include "batteries/BCrias.h"
#include "batteries/BMove.h"
#include "batteries/Pinturas.h"
#include "batteries/Jaulas.h"
#include "common/Abridor.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes a label and a read-only box on padre, with the label as the box's buddy; the caller keeps
// the returned box.
QLineEdit* cajaSoloLectura(QWidget* padre, const QString& etiqueta, const QString& nombreObjeto, QRect lugar,
                           QRect lugarEtiqueta) {
    auto* l = new QLabel(etiqueta, padre);
    l->setGeometry(lugarEtiqueta);
    auto* c = nombrar(new QLineEdit(padre), etiqueta);
    c->setObjectName(nombreObjeto);
    c->setReadOnly(true);
    c->setGeometry(lugar);
    l->setBuddy(c);
    return c;
}

// The font is always made bold; the background changes only for a valid colour, so a default
// QColor keeps the box's own palette.
void resaltar(QLineEdit* c, const QColor& fondo) {
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    if (fondo.isValid()) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, fondo);
        c->setPalette(p);
    }
}

}  // namespace

// With no parent given, the map is the parent. The three Modulo values are copied, so later
// changes to them do not reach an open dialog.
BOpc::BOpc(BMain* mapa, QWidget* padre)
    : QDialog(padre ? padre : mapa),
      mapa_(mapa),
      modoTronera_(Modulo::ModoTronera),
      codigoActual_(Modulo::CodigoActual),
      machoTronera_(Modulo::MachoTronera) {
    setWindowTitle(QStringLiteral("Opciones"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(4560), tw(5610));

    auto* banda = new QFrame(this);
    banda->setGeometry(rectTw(0, 0, 4560, 1515));
    banda->setAutoFillBackground(true);
    QPalette gris = banda->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    banda->setPalette(gris);

    // A label starts 30 twips below its box's top and is 700 wide; F and C below pass narrower
    // rects of their own.
    auto etiqueta = [](int x, int y) { return rectTw(x, y + 30, 700, 255); };
    txtCodigo_ = cajaSoloLectura(banda, QStringLiteral("Codigo:"), QStringLiteral("TxtCodigo"),
                                 rectTw(840, 90, 1335, 285), etiqueta(120, 90));
    txtCodigo_->setAlignment(Qt::AlignCenter);
    resaltar(txtCodigo_, {});
    fnac_ = cajaSoloLectura(banda, QStringLiteral("F. Nac:"), QStringLiteral("Fnac"), rectTw(840, 420, 1335, 285),
                            etiqueta(120, 420));
    sexo_ = cajaSoloLectura(banda, QStringLiteral("Sexo:"), QStringLiteral("Sexo"), rectTw(840, 750, 1335, 285),
                            etiqueta(120, 750));
    madre_ = cajaSoloLectura(banda, QStringLiteral("Madre:"), QStringLiteral("Madre"), rectTw(2940, 90, 1455, 285),
                             etiqueta(2280, 90));
    resaltar(madre_, QColor(255, 192, 255));
    padre_ = cajaSoloLectura(banda, QStringLiteral("Padre:"), QStringLiteral("Padre"), rectTw(2940, 420, 1455, 285),
                             etiqueta(2280, 420));
    resaltar(padre_, QColor(192, 255, 255));
    txtB_ = cajaSoloLectura(banda, QStringLiteral("Bateria:"), QStringLiteral("TxtB"), rectTw(840, 1110, 1695, 285),
                            etiqueta(120, 1110));
    txtF_ = cajaSoloLectura(banda, QStringLiteral("F"), QStringLiteral("TxtF"), rectTw(2850, 1110, 495, 285),
                            rectTw(2670, 1140, 180, 255));
    txtC_ = cajaSoloLectura(banda, QStringLiteral("C"), QStringLiteral("TxtC"), rectTw(3630, 1110, 765, 285),
                            rectTw(3450, 1140, 180, 255));

    auto* marco = new QGroupBox(this);
    marco->setGeometry(rectTw(120, 1590, 4320, 3240));
    // Buttons stack 600 twips apart from top 180 inside the frame: i = 4 gives top 2580 and bottom
    // 3105, within the frame's height of 3240.
    auto accion = [&](const QString& texto, const QString& nombreObjeto, int i) {
        auto* b = new QPushButton(texto, marco);
        b->setObjectName(nombreObjeto);
        b->setGeometry(rectTw(592, 180 + 600 * i, 3135, 525));
        b->setEnabled(false);
        return b;
    };
    command4_ = accion(QStringLiteral("Agregar Lanvero"), QStringLiteral("Command4"), 0);
    command5_ = accion(QStringLiteral("Eliminar Lanvero"), QStringLiteral("Command5"), 1);
    command1_ = accion(QStringLiteral("Mover Lanvero"), QStringLiteral("Command1"), 2);
    command3_ = accion(QStringLiteral("Ver Lactantes"), QStringLiteral("Command3"), 3);
    command6_ = accion(QStringLiteral("Ver Hembras Asignadas"), QStringLiteral("Command6"), 4);

    auto* command2 = pinturas::colocar(botonAceptar(this), QStringLiteral("Command2"), 2985, 4935, 1455, 555);

    connect(command4_, &QPushButton::clicked, this, &BOpc::Command4_Click);
    connect(command5_, &QPushButton::clicked, this, &BOpc::Command5_Click);
    connect(command1_, &QPushButton::clicked, this, &BOpc::Command1_Click);
    connect(command3_, &QPushButton::clicked, this, &BOpc::Command3_Click);
    connect(command6_, &QPushButton::clicked, this, &BOpc::Command6_Click);
    connect(command2, &QPushButton::clicked, this, &BOpc::Command2_Click);

    // The load: the buttons by the kind of place, then the animal's data.
    const QString codigoLeido = tronera() ? machoTronera_ : codigoActual_;
    // The five flags come back in the order of the array below (Command4, 5, 1, 3, 6); both orders
    // must agree for each button to get its own flag.
    const auto habilitados = jaulas::botonesDeOpciones(tronera(), !codigoLeido.isEmpty());
    const std::array<QPushButton*, 5> botones{command4_, command5_, command1_, command3_, command6_};
    for (size_t i = 0; i < botones.size(); ++i) botones[i]->setEnabled(habilitados[i]);
    // An empty place only gets its buttons; the data boxes stay blank.
    if (codigoLeido.isEmpty()) return;
    // An animal that cannot be read leaves its data boxes blank, yet its code is still shown.
    if (const auto a = jaulas::animal(codigoLeido)) {
        sexo_->setText(a->sexo);
        madre_->setText(a->madre);
        padre_->setText(a->padre);
        fnac_->setText(a->fnac);
    }
    txtCodigo_->setText(codigoLeido);
}

void BOpc::fijarLugar(const LugarElegido& lugar) {
    // Only in tronera mode are the code box and tag_ set here; elsewhere tag_ stays empty.
    if (lugar.tronera) {
        txtCodigo_->setText(lugar.codigo);
        tag_ = QString::number(lugar.tag);
    }
    txtB_->setText(lugar.bateria);
    txtF_->setText(QString::number(lugar.fila));
    // A tronera shows the tronera text in C rather than a number, which is why sigueAqui uses
    // column 0 for it.
    txtC_->setText(lugar.tronera ? animales::kTronera : QString::number(lugar.columna));
}

QString BOpc::TxtCodigo() const { return txtCodigo_->text(); }
QString BOpc::Sexo() const { return sexo_->text(); }
QString BOpc::TxtB() const { return txtB_->text(); }
QString BOpc::TxtF() const { return txtF_->text(); }
QString BOpc::TxtC() const { return txtC_->text(); }

// Finds a child button by its object name, such as "Command4"; nullptr when no child has that
// name.
QPushButton* BOpc::boton(const char* nombreObjeto) const {
    return findChild<QPushButton*>(QString::fromLatin1(nombreObjeto));
}

// The same choice as the constructor: the tronera male in tronera mode, otherwise the cage's
// animal.
QString BOpc::codigo() const { return tronera() ? machoTronera_ : codigoActual_; }

void BOpc::Command4_Click() {
    // A cage holds one animal besides its nursing young: a map drawn before
    // the cage was taken must not let a second one in.
    if (!tronera()) {
        if (const auto otro = animales::ocupanteDe(TxtB(), TxtF().toInt(), TxtC().toInt())) {
            jaulas::avisarOcupada(*otro, this);
            return;
        }
    }
    // AgregadoDesdeBopc is cleared before the register opens so that a -1 found afterwards comes
    // from this opening and not an earlier one.
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = -1;
    Modulo::AnewDesdeCrias = 0;
    Modulo::AgregadoDesdeBopc = 0;
    abridor::aperturas().registroEnLugar(this, TxtB(), TxtF(), TxtC());
    // -1 means the register added an animal to this place, so a second add is blocked.
    if (Modulo::AgregadoDesdeBopc == -1) command4_->setEnabled(false);
}

bool BOpc::sigueAqui() {
    const QString c = codigo();
    const int columna = tronera() ? 0 : TxtC().toInt();
    // An empty place has no animal to lose, so it passes without a lookup.
    if (c.isEmpty() || jaulas::sigueEnElLugar(c, TxtB(), TxtF().toInt(), columna)) return true;
    // The boxes show the place as it was: nothing is done from a place the
    // animal has left; the map is drawn again as the register stands.
    jaulas::avisarYaNoEsta(c, this);
    // Command2_Click redraws the map and closes this dialog; the false tells the caller to stop.
    Command2_Click();
    return false;
}

void BOpc::Command5_Click() {
    if (!sigueAqui()) return;
    // If the deletion does not go ahead, the buttons stay as they were.
    if (!jaulas::eliminarDesdeJaula(codigo(), this)) return;
    command5_->setEnabled(false);
    command1_->setEnabled(false);
    command3_->setEnabled(false);
    // The male is gone: no tab of the tronera screen is his any more.
    command6_->setEnabled(false);
    // The place is now empty, so adding is the only action left enabled.
    command4_->setEnabled(true);
    mensajes::mostrar(QStringLiteral("ANIMAL ELIMINADO. PRESIONE ACEPTAR PARA CONTINUAR"), mensajes::Icono::Informacion,
                      mensajes::Botones::Aceptar, QStringLiteral("Atencion..."), this);
}

void BOpc::Command1_Click() {
    if (!sigueAqui()) return;
    // Anything not exactly "Hembra" is checked for live assignments as a tronera male and refused
    // before the move dialog opens.
    if (Sexo() != QLatin1String("Hembra") && jaulas::tieneAsignacionesComoMacho(TxtCodigo())) {
        mensajes::mostrar(jaulas::textoMachoConAsignaciones(TxtCodigo()), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, QStringLiteral("Atencion..."), this);
        return;
    }
    // The move dialog gets the boxes as shown; the map is not redrawn here but by the close
    // button.
    BMove mover({TxtCodigo(), Sexo(), TxtB(), TxtF(), TxtC()}, this);
    dialogos::ejecutar(mover);
}

void BOpc::Command3_Click() {
    // VerLactantes: the young of the clicked cage's animal.
    BCrias crias(codigoActual_, {TxtB(), TxtF(), TxtC()}, this);
    // The battery label comes from the map's list when there is a map, and the column from
    // Modulo::ColumnaElegida rather than the C box.
    crias.fijarEtiquetas(mapa_ ? mapa_->textoBateria() : TxtB(), TxtF(), QString::number(Modulo::ColumnaElegida),
                         codigoActual_);
    dialogos::ejecutar(crias);
}

void BOpc::Command6_Click() {
    // The screen loads on the map's battery and FilaTronera; it opens on the
    // clicked male's tab.
    abridor::aperturas().tronera(this, TxtF(), tag_.toInt());
}

void BOpc::Command2_Click() {
    if (mapa_) {
        // The list is set to the shown battery before the redraw, so the map draws the battery
        // these options were about even if its list was changed meanwhile.
        mapa_->fijarBateria(TxtB());
        mapa_->Command5_Click();
    }
    accept();
}
