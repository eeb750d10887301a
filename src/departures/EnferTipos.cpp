/*
 * Implements the disease-type catalogue and its edit dialog on top of Catalogo. The constructor
 * loads every stored type as a list row built by fila. entregar copies the chosen row's texts into
 * the episode dialog, and abrirDialogo runs EnferTiposNew modally over this catalogue.
 * EnferTiposNew reads Modulo::ModoEnferTiposNew while it is built: at 0 it remembers the list's
 * current row and prefills from it. On accept it validates, saves through tiposEnfermedad, and
 * hands the rebuilt row back to the catalogue's list.
 */
#include "departures/EnferTipos.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/EnferNew.h"
#include "departures/Episodios.h"
#include "departures/TiposEnfermedad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// The order of each row's texts. fila writes them in this order and every texto(f, Col...) read
// relies on it. ColIcono gets an empty text because that column only shows the icon.
enum Columna { ColIcono = 0, ColEnfermedad, ColDias, ColDescripcion };
}  // namespace

const QString EnferTipos::kIcono = QStringLiteral("Departures.EnferTipo");

// One list row: the shared icon key, the texts in Columna order with the first one empty, and the
// type's id as the key. eliminar and the edit dialog read that key back with toLongLong.
FilaLista EnferTipos::fila(qint64 id, const QString& tipo, const QString& dias, const QString& descripcion) {
    return {kIcono, {QString(), tipo, dias, descripcion}, id};
}

EnferTipos::EnferTipos(EnferNew* episodio, QWidget* padre)
    : Catalogo({"EnferTipos", QStringLiteral("Tipos de Enfermedades..."), QStringLiteral("Tipos de Enfermedades"),
                {QString(), QStringLiteral("Enfermedad"), QStringLiteral("Dias de Tratam."),
                 QStringLiteral("Descripcion")},
                {500, 2500, 1500, 3500}, QStringLiteral("NO HAY ENFERMEDADES PARA ELIMINAR"),
                QStringLiteral("NO HAY ENFERMEDADES PARA MODIFICAR"),
                QStringLiteral("NO SE PUDO ELIMINAR LA ENFERMEDAD")},
               Modulo::ElegirEnfermedad, Modulo::ModoEnferTiposNew, padre),
      episodio_(episodio) {
    // The drawing is registered under kIcono before the rows that name that key are loaded.
    iconos::registrar(kIcono, [] { return iconos::marca(QColor(40, 140, 120), QStringLiteral("E")); });
    resize(tw(8500), tw(5400));
    std::vector<FilaLista> filas;
    for (const auto& t : tiposEnfermedad::listar()) filas.push_back(fila(t.id, t.tipo, t.dias, t.descripcion));
    lista()->cargar(std::move(filas));
}

// The question names the type from the row's ColEnfermedad text. The "\r" characters split it into
// lines.
QString EnferTipos::preguntaEliminar(int f) const {
    return QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTA ENFERMEDAD?\r") +
           lista()->modelo()->texto(f, ColEnfermedad) +
           QStringLiteral("\rTODOS LOS ANIMALES QUE POSEAN ESTE TIPO DE ENFERMEDAD PASARAN A TIPO -Sin Asignar-");
}

void EnferTipos::eliminar(const QVariant& clave) { tiposEnfermedad::eliminar(clave.toLongLong()); }

void EnferTipos::entregar(int f) {
    // With no episode dialog, as when the catalogue is opened for maintenance, a choice fills
    // nothing. As a QPointer, episodio_ also reads null once that dialog has been destroyed.
    if (!episodio_) return;
    const ModeloLista* m = lista()->modelo();
    const QString dias = m->texto(f, ColDias);
    episodio_->Tipo()->setText(m->texto(f, ColEnfermedad));
    episodio_->Dias()->setText(dias);
    episodio_->Detalles()->setPlainText(m->texto(f, ColDescripcion));
    // The discharge date is the episode's start plus the row's days. altaPropuesta adds 0 when
    // tiposEnfermedad::dias gives no value, so "10" moves the date ten days on and an unreadable
    // period leaves it at the start.
    episodio_->FFin()->setDate(episodios::altaPropuesta(episodio_->FInicio()->date(), dias));
}

void EnferTipos::abrirDialogo() {
    // A stack dialog parented to this catalogue and run modally. It reads the list's current row
    // while it is being constructed.
    EnferTiposNew dialogo(*this);
    dialogos::ejecutar(dialogo);
}

EnferTiposNew::EnferTiposNew(EnferTipos& tipos) : QDialog(&tipos), tipos_(tipos) {
    setObjectName(QStringLiteral("EnferTiposNew"));
    setWindowTitle(QStringLiteral("Tipo de Enfermedad..."));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto rotulo = [this](const QString& texto) { return pantallasSalud::rotulo(texto, this); };
    const QString kTipo = QStringLiteral("Tipo de Enfermedad:");
    const QString kPeriodo = QStringLiteral("Periodo de Tratamiento:");
    const QString kDetalles = QStringLiteral("Tratamiento:");
    Tipo_ = nombrar(new QLineEdit(this), kTipo);
    Tipo_->setObjectName(QStringLiteral("Tipo"));
    cajaDeNombre(Tipo_);
    Periodo_ = nombrar(new QLineEdit(this), kPeriodo);
    Periodo_->setObjectName(QStringLiteral("Periodo"));
    Periodo_->setMaximumWidth(tw(900));
    elegirTodoAlEntrar(Periodo_);
    Detalles_ = nombrar(new QPlainTextEdit(this), kDetalles);
    Detalles_->setObjectName(QStringLiteral("Detalles"));
    Detalles_->setTabChangesFocus(true);
    Detalles_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* rejilla = new QGridLayout;
    QLabel* etiquetas[] = {rotulo(kTipo), rotulo(kPeriodo), rotulo(kDetalles)};
    etiquetas[0]->setBuddy(Tipo_);
    etiquetas[1]->setBuddy(Periodo_);
    etiquetas[2]->setBuddy(Detalles_);
    rejilla->addWidget(etiquetas[0], 0, 0);
    rejilla->addWidget(Tipo_, 0, 1);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(Periodo_);
    periodo->addWidget(rotulo(QStringLiteral("(Dias)")));
    periodo->addStretch();
    rejilla->addWidget(etiquetas[1], 1, 0);
    rejilla->addLayout(periodo, 1, 1);
    rejilla->addWidget(etiquetas[2], 2, 0, Qt::AlignTop);
    rejilla->addWidget(Detalles_, 2, 1);

    auto* pie = new QHBoxLayout;
    pantallasSalud::pieAceptarCancelar(*this, *pie, [this] { Command1_Click(); });
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(pie);
    setFixedSize(tw(7200), tw(3600));

    // Only mode 0 edits an existing type. Any other value leaves filaModificada_ at -1, so the
    // save creates a type. A mode of 0 with no current row also ends up creating one.
    if (Modulo::ModoEnferTiposNew == 0) {
        filaModificada_ = tipos_.lista()->filaActual();
        if (filaModificada_ >= 0) {
            const ModeloLista* m = tipos_.lista()->modelo();
            Tipo_->setText(m->texto(filaModificada_, ColEnfermedad));
            Periodo_->setText(m->texto(filaModificada_, ColDias));
            Detalles_->setPlainText(m->texto(filaModificada_, ColDescripcion));
        }
    }
}

void EnferTiposNew::Command1_Click() {
    // rechazo gives a message when the name or period is refused. The message is shown and nothing
    // is saved.
    if (const auto motivo = tiposEnfermedad::rechazo(Tipo_->text(), Periodo_->text())) {
        pantallasSalud::avisar(*motivo, this, QStringLiteral("Atencion.."));
        return;
    }
    std::optional<qint64> id;
    ModeloLista* m = tipos_.lista()->modelo();
    // When editing, the stored id comes from the row's key. It stays empty for a new type, and
    // guardar's returned id becomes the new row's key.
    if (filaModificada_ >= 0) id = m->fila(filaModificada_).clave.toLongLong();
    // The list shows the period as the number re-formatted from the parsed value, not as the typed
    // text.
    const QString dias = QString::number(*tiposEnfermedad::dias(Periodo_->text()));
    try {
        id = tiposEnfermedad::guardar(id, Tipo_->text(), Periodo_->text(), Detalles_->toPlainText());
    } catch (const ErrorBase& e) {
        pantallasSalud::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR LA ENFERMEDAD"), e, this);
        return;
    }
    // The rebuilt row goes to ponerAlFinal with the edited row's index, or -1 when new. A database
    // error returns before this point, so the dialog stays open with its input.
    pantallasSalud::ponerAlFinal(*tipos_.lista(), filaModificada_,
                                 EnferTipos::fila(*id, Tipo_->text(), dias, Detalles_->toPlainText()));
    accept();
}
