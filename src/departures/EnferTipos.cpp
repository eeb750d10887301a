#include "departures/EnferTipos.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/BarraSalidas.h"
#include "departures/EnferNew.h"
#include "departures/Episodios.h"
#include "departures/TiposEnfermedad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kAtencion = QStringLiteral("Atencion...");
enum Columna { ColIcono = 0, ColEnfermedad, ColDias, ColDescripcion };

void avisar(const QString& texto, QWidget* padre, const QString& titulo = kAtencion) {
    mensajes::mostrar(texto, mensajes::Icono::Informacion, mensajes::Botones::Aceptar, titulo, padre);
}

void errorDeBase(const QString& texto, const ErrorBase& e, QWidget* padre) {
    mensajes::mostrar(texto + QStringLiteral("\r") + QString::fromUtf8(e.what()), mensajes::Icono::Critico,
                      mensajes::Botones::Aceptar, kAtencion, padre);
}

FilaLista filaDe(qint64 id, const QString& tipo, const QString& dias, const QString& descripcion) {
    return {EnferTipos::kIcono, {QString(), tipo, dias, descripcion}, id};
}

}  // namespace

const QString EnferTipos::kIcono = QStringLiteral("Departures.EnferTipo");

EnferTipos::EnferTipos(EnferNew* episodio, QWidget* padre) : QDialog(padre), episodio_(episodio) {
    setObjectName(QStringLiteral("EnferTipos"));
    setWindowTitle(QStringLiteral("Tipos de Enfermedades..."));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    iconos::registrar(kIcono, [] { return iconos::marca(QColor(40, 140, 120), QStringLiteral("E")); });

    using barraSalidas::Dibujo;
    Toolbar1 = barraSalidas::crear(this,
                                   {{QStringLiteral("Nueva"), Dibujo::Agregar},
                                    {QStringLiteral("Eliminar"), Dibujo::Eliminar},
                                    {QStringLiteral("Modificar"), Dibujo::Modificar}},
                                   [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Tipos de Enfermedades"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->fijarColumnas({QString(), QStringLiteral("Enfermedad"), QStringLiteral("Dias de Tratam."),
                          QStringLiteral("Descripcion")},
                         {tw(500), tw(2500), tw(1500), tw(3500)});
    Lista->fijarOrdenable(false);
    connect(Lista, &QAbstractItemView::doubleClicked, this, [this] { Agrega(); });

    Aceptar = ::botonAceptar(this);
    connect(Aceptar, &QPushButton::clicked, this, &EnferTipos::Aceptar_Click);
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Aceptar);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 0, 4, 4);
    todo->setMenuBar(Toolbar1);
    todo->addWidget(Lista, 1);
    todo->addLayout(pie);
    resize(tw(8500), tw(5400));

    std::vector<FilaLista> filas;
    for (const auto& t : tiposEnfermedad::listar()) filas.push_back(filaDe(t.id, t.tipo, t.dias, t.descripcion));
    Lista->cargar(std::move(filas));
}

void EnferTipos::Agrega() {
    if (Modulo::ElegirEnfermedad == 0) return;
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    const ModeloLista* m = Lista->modelo();
    if (episodio_) {
        const QString dias = m->texto(fila, ColDias);
        episodio_->Tipo()->setText(m->texto(fila, ColEnfermedad));
        episodio_->Dias()->setText(dias);
        episodio_->Detalles()->setPlainText(m->texto(fila, ColDescripcion));
        episodio_->FFin()->setDate(episodios::altaPropuesta(episodio_->FInicio()->date(), dias));
    }
    accept();
}

void EnferTipos::Aceptar_Click() {
    if (Modulo::ElegirEnfermedad != 0)
        Agrega();
    else
        accept();
}

void EnferTipos::Delete() {
    ModeloLista* m = Lista->modelo();
    if (m->cantidad() == 0) {
        avisar(QStringLiteral("NO HAY ENFERMEDADES PARA ELIMINAR"), this);
        return;
    }
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    const QString pregunta = QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTA ENFERMEDAD?\r") +
                             m->texto(fila, ColEnfermedad) +
                             QStringLiteral("\rTODOS LOS ANIMALES QUE POSEAN ESTE TIPO DE ENFERMEDAD PASARAN A "
                                            "TIPO -Sin Asignar-");
    if (mensajes::mostrar(pregunta, mensajes::Icono::Pregunta, mensajes::Botones::SiNo, kAtencion, this) !=
        mensajes::Respuesta::Si)
        return;
    try {
        tiposEnfermedad::eliminar(m->fila(fila).clave.toLongLong());
    } catch (const ErrorBase& e) {
        errorDeBase(QStringLiteral("NO SE PUDO ELIMINAR LA ENFERMEDAD"), e, this);
        return;
    }
    m->quitar(fila);
}

void EnferTipos::abrirDialogo() {
    EnferTiposNew dialogo(*this);
    dialogos::ejecutar(dialogo);
}

void EnferTipos::Toolbar1_ButtonClick(int posicion) {
    switch (posicion) {
    case 1:
        Modulo::ModoEnferTiposNew = -1;
        abrirDialogo();
        break;
    case 2:
        Delete();
        break;
    case 3:
        if (Lista->modelo()->cantidad() == 0) {
            avisar(QStringLiteral("NO HAY ENFERMEDADES PARA MODIFICAR"), this);
            return;
        }
        if (Lista->filaActual() < 0) return;
        Modulo::ModoEnferTiposNew = 0;
        abrirDialogo();
        break;
    default:
        break;
    }
}

EnferTiposNew::EnferTiposNew(EnferTipos& tipos) : QDialog(&tipos), tipos_(tipos) {
    setObjectName(QStringLiteral("EnferTiposNew"));
    setWindowTitle(QStringLiteral("Tipo de Enfermedad..."));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto rotulo = [this](const QString& texto) {
        auto* l = new QLabel(texto, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    const QString kTipo = QStringLiteral("Tipo de Enfermedad:");
    const QString kPeriodo = QStringLiteral("Periodo de Tratamiento:");
    const QString kDetalles = QStringLiteral("Tratamiento:");
    Tipo_ = nombrar(new QLineEdit(this), kTipo);
    Tipo_->setObjectName(QStringLiteral("Tipo"));
    Periodo_ = nombrar(new QLineEdit(this), kPeriodo);
    Periodo_->setObjectName(QStringLiteral("Periodo"));
    Periodo_->setMaximumWidth(tw(900));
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

    auto* Command1 = botonAceptar(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* Command2 = botonCancelar(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &EnferTiposNew::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Command1);
    pie->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(pie);
    setFixedSize(tw(7200), tw(3600));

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
    if (const auto motivo = tiposEnfermedad::rechazo(Tipo_->text(), Periodo_->text())) {
        avisar(*motivo, this, QStringLiteral("Atencion.."));
        return;
    }
    std::optional<qint64> id;
    ModeloLista* m = tipos_.lista()->modelo();
    if (filaModificada_ >= 0) id = m->fila(filaModificada_).clave.toLongLong();
    const QString dias = QString::number(*tiposEnfermedad::dias(Periodo_->text()));
    try {
        id = tiposEnfermedad::guardar(id, Tipo_->text(), Periodo_->text(), Detalles_->toPlainText());
    } catch (const ErrorBase& e) {
        errorDeBase(QStringLiteral("NO SE PUDO GUARDAR LA ENFERMEDAD"), e, this);
        return;
    }
    if (filaModificada_ >= 0) m->quitar(filaModificada_);
    m->agregar(filaDe(*id, Tipo_->text(), dias, Detalles_->toPlainText()));
    accept();
}
