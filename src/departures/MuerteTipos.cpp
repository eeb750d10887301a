#include "departures/MuerteTipos.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/BarraSalidas.h"
#include "departures/MotivosMuerte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kAtencion = QStringLiteral("Atencion...");
constexpr int kColMotivo = 1;

void avisar(const QString& texto, QWidget* padre) {
    mensajes::mostrar(texto, mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, padre);
}

void errorDeBase(const QString& texto, const ErrorBase& e, QWidget* padre) {
    mensajes::mostrar(texto + QStringLiteral("\r") + QString::fromUtf8(e.what()), mensajes::Icono::Critico,
                      mensajes::Botones::Aceptar, kAtencion, padre);
}

FilaLista filaDe(qint64 id, const QString& motivo) {
    return {MuerteTipos::kIcono, {QString(), motivo}, id};
}

}  // namespace

const QString MuerteTipos::kIcono = QStringLiteral("Departures.MuerteTipo");

MuerteTipos::MuerteTipos(QLineEdit* tipo, QWidget* padre) : QDialog(padre), tipo_(tipo) {
    setObjectName(QStringLiteral("MuerteTipos"));
    setWindowTitle(QStringLiteral("Tipos de Muerte..."));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    iconos::registrar(kIcono, [] { return iconos::marca(QColor(120, 90, 160), QStringLiteral("T")); });

    using barraSalidas::Dibujo;
    Toolbar1 = barraSalidas::crear(this,
                                   {{QStringLiteral("Nueva"), Dibujo::Agregar},
                                    {QStringLiteral("Eliminar"), Dibujo::Eliminar},
                                    {QStringLiteral("Modificar"), Dibujo::Modificar}},
                                   [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Tipos de Muerte"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->fijarColumnas({QString(), QStringLiteral("Tipo de Muerte")}, {tw(500), tw(4000)});
    Lista->fijarOrdenable(false);
    connect(Lista, &QAbstractItemView::doubleClicked, this, [this] { Agrega(); });

    Aceptar = ::botonAceptar(this);
    connect(Aceptar, &QPushButton::clicked, this, &MuerteTipos::Aceptar_Click);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Aceptar);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 0, 4, 4);
    todo->setMenuBar(Toolbar1);
    todo->addWidget(Lista, 1);
    todo->addLayout(pie);
    resize(tw(5700), tw(5400));
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    Form_Load();
}

void MuerteTipos::Form_Load() {
    std::vector<FilaLista> filas;
    for (const auto& m : motivosMuerte::listar()) filas.push_back(filaDe(m.id, m.motivo));
    Lista->cargar(std::move(filas));
}

void MuerteTipos::Agrega() {
    if (Modulo::ElegirMotivoMuerte == 0) return;
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    if (tipo_) tipo_->setText(Lista->modelo()->texto(fila, kColMotivo));
    accept();
}

void MuerteTipos::Aceptar_Click() {
    if (Modulo::ElegirMotivoMuerte != 0)
        Agrega();
    else
        accept();
}

void MuerteTipos::Delete() {
    ModeloLista* modelo = Lista->modelo();
    if (modelo->cantidad() == 0) {
        avisar(QStringLiteral("NO HAY TIPOS DE MUERTE PARA ELIMINAR"), this);
        return;
    }
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    if (mensajes::mostrar(QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE TIPO DE MUERTE?\r") +
                              modelo->texto(fila, kColMotivo),
                          mensajes::Icono::Pregunta, mensajes::Botones::SiNo, kAtencion,
                          this) != mensajes::Respuesta::Si)
        return;
    try {
        motivosMuerte::eliminar(modelo->fila(fila).clave.toLongLong());
    } catch (const ErrorBase& e) {
        errorDeBase(QStringLiteral("NO SE PUDO ELIMINAR EL TIPO DE MUERTE"), e, this);
        return;
    }
    modelo->quitar(fila);
}

void MuerteTipos::abrirDialogo() {
    MuerteTiposNew dialogo(*this);
    dialogos::ejecutar(dialogo);
}

void MuerteTipos::Toolbar1_ButtonClick(int posicion) {
    switch (posicion) {
    case 1:
        Modulo::ModoMuerteTiposNew = -1;
        abrirDialogo();
        break;
    case 2:
        Delete();
        break;
    case 3:
        if (Lista->modelo()->cantidad() == 0) {
            avisar(QStringLiteral("NO HAY TIPOS DE MUERTE PARA MODIFICAR"), this);
            return;
        }
        if (Lista->filaActual() < 0) return;
        Modulo::ModoMuerteTiposNew = 0;
        abrirDialogo();
        break;
    default:
        break;
    }
}

MuerteTiposNew::MuerteTiposNew(MuerteTipos& lista) : QDialog(&lista), lista_(lista) {
    setObjectName(QStringLiteral("MuerteTiposNew"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Nuevo Tipo de Muerte"));

    auto* etiqueta = new QLabel(QStringLiteral("Tipo de Muerte:"), this);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    Tipo = nombrar(new QLineEdit(this), etiqueta->text());
    Tipo->setObjectName(QStringLiteral("Tipo"));
    etiqueta->setBuddy(Tipo);
    auto* Command1 = botonAceptar(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* Command2 = botonCancelar(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &MuerteTiposNew::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    auto* linea = new QHBoxLayout;
    linea->addWidget(etiqueta);
    linea->addWidget(Tipo, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(linea);
    todo->addLayout(botones);
    setFixedSize(tw(6000), tw(1800));
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    if (Modulo::ModoMuerteTiposNew != 0) {
        fila_ = motivosMuerte::nuevo();
    } else {
        setWindowTitle(QStringLiteral("Modificar Tipo de Muerte"));
        filaModificada_ = lista_.lista()->filaActual();
        const QVariant clave = lista_.lista()->claveActual();
        if (auto leida = motivosMuerte::leer(clave.toLongLong())) {
            fila_ = *leida;
            Tipo->setText(fila_.texto(1));
        } else {
            fila_ = motivosMuerte::nuevo();
        }
    }
    setAccessibleName(windowTitle());
}

void MuerteTiposNew::Command1_Click() {
    qint64 id = 0;
    try {
        id = motivosMuerte::guardar(fila_, Tipo->text());
    } catch (const ErrorBase& e) {
        errorDeBase(QStringLiteral("NO SE PUDO GUARDAR EL TIPO DE MUERTE"), e, this);
        return;
    }
    ModeloLista* modelo = lista_.lista()->modelo();
    if (filaModificada_ >= 0) modelo->quitar(filaModificada_);
    modelo->agregar(filaDe(id, Tipo->text()));
    accept();
}
