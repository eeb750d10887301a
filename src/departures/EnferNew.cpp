/*
 * Builds and runs the episode dialog, both for a new episode and for a modification. Construction
 * lays out the animal header and the frame, sets both dates to today, ties the discharge date to
 * its tick and closes the frame. When ModoEnferNew is 0 it then fills everything from the selected
 * row and the stored episode. The frame and the accept button open only after a lookup finds the
 * animal, and the code saved is the one that lookup found, not what the box holds later. Saving
 * calls episodios::guardar with id_ (empty for a new episode), then places the row through
 * ponerAlFinal.
 */
#include "departures/EnferNew.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EnferTipos.h"
#include "departures/Episodios.h"
#include "departures/PantallasSalud.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

EnferNew::EnferNew(ListaIconos& lista, QWidget* padre) : QDialog(padre), lista_(lista) {
    construir();
    FInicio_->setDate(QDate::currentDate());
    FFin_->setDate(QDate::currentDate());
    // The discharge date follows its tick from the start: a date typed
    // while the tick is clear would be neither stored nor kept.
    Check2_Click();
    // The frame stays closed until a lookup finds an animal.
    habilitar(false);
    // Must come after habilitar(false): the lookup done while loading reopens the frame.
    if (Modulo::ModoEnferNew == 0) abrirParaModificar();
}

void EnferNew::construir() {
    setObjectName(QStringLiteral("EnferNew"));
    setWindowTitle(QStringLiteral("Busqueda..."));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Cabecera = new CabeceraAnimal(this);
    connect(Cabecera->Command4(), &QPushButton::clicked, this, &EnferNew::Command4_Click);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* rejilla = new QGridLayout(Frame1);
    // Read-only lines: the type is only filled through the catalogue, and the days only from a
    // stored episode.
    auto linea = [&](const QString& texto, const char* nombre) {
        auto* c = nombrar(new QLineEdit(Frame1), texto);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setReadOnly(true);
        return c;
    };
    // Tab moves the focus instead of typing a tab; the height set here is later relaxed for the
    // treatment only.
    auto varias = [&](const QString& texto, const char* nombre, bool soloLectura) {
        auto* c = nombrar(new QPlainTextEdit(Frame1), texto);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setReadOnly(soloLectura);
        c->setTabChangesFocus(true);
        c->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        c->setFixedHeight(tw(900));
        return c;
    };
    const QString kTipo = QStringLiteral("Tipo de Enfermedad:");
    const QString kDias = QStringLiteral("Periodo de Tratamiento:");
    const QString kDetalles = QStringLiteral("Detalles:");
    const QString kInicio = QStringLiteral("Fecha de Inicio:");
    const QString kAlta = QStringLiteral("Fecha de Alta:");
    const QString kTratamiento = QStringLiteral("Tratamiento:");

    Tipo_ = linea(kTipo, "Tipo");
    Command3 = new BotonImagen(QStringLiteral("Elegir"), Frame1, QColor(120, 90, 160));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->fijarTamano(tw(1200), tw(375));
    connect(Command3, &QPushButton::clicked, this, &EnferNew::Command3_Click);
    Dias_ = linea(kDias, "Dias");
    Dias_->setMaximumWidth(tw(900));
    Detalles_ = varias(kDetalles, "Detalles", true);
    FInicio_ = nombrar(new SelectorFecha(Frame1), kInicio);
    FInicio_->setObjectName(QStringLiteral("FInicio"));
    Check2_ = nombrar(new QCheckBox(Frame1), kAlta);
    Check2_->setObjectName(QStringLiteral("Check2"));
    connect(Check2_, &QCheckBox::toggled, this, &EnferNew::Check2_Click);
    FFin_ = nombrar(new SelectorFecha(Frame1), kAlta);
    FFin_->setObjectName(QStringLiteral("FFin"));
    Tratamiento_ = varias(kTratamiento, "Tratamiento", false);

    auto* filaTipo = new QHBoxLayout;
    filaTipo->addWidget(Tipo_, 1);
    filaTipo->addWidget(Command3);
    auto* filaDias = new QHBoxLayout;
    filaDias->addWidget(Dias_);
    filaDias->addWidget(pantallasSalud::rotulo(QStringLiteral("Dias."), Frame1));
    filaDias->addStretch();
    auto* filaAlta = new QHBoxLayout;
    filaAlta->addWidget(Check2_);
    // The caption beside the date carries the buddy, while the tick has the same accessible name.
    auto* etiquetaAlta = pantallasSalud::rotulo(kAlta, Frame1);
    etiquetaAlta->setBuddy(FFin_);
    filaAlta->addWidget(etiquetaAlta);
    filaAlta->addWidget(FFin_);
    filaAlta->addStretch();
    int f = 0;
    // Caption in column 0 and the row's layout in column 1, then f moves on; captions of
    // multi-line boxes align to the top.
    auto poner = [&](const QString& texto, QWidget* control, QLayout* lugar) {
        auto* etiqueta = pantallasSalud::rotulo(texto, Frame1);
        etiqueta->setBuddy(control);
        const bool varias = qobject_cast<QPlainTextEdit*>(control) != nullptr;
        rejilla->addWidget(etiqueta, f, 0, Qt::AlignLeft | (varias ? Qt::AlignTop : Qt::AlignVCenter));
        rejilla->addLayout(lugar, f++, 1);
    };
    auto solo = [](QWidget* w) {
        auto* l = new QHBoxLayout;
        l->addWidget(w);
        return l;
    };
    poner(kTipo, Tipo_, filaTipo);
    poner(kDias, Dias_, filaDias);
    poner(kDetalles, Detalles_, solo(Detalles_));
    auto* filaInicio = new QHBoxLayout;
    filaInicio->addWidget(FInicio_);
    filaInicio->addStretch();
    poner(kInicio, FInicio_, filaInicio);
    // The discharge row spans both columns, so its tick sits in the caption column.
    rejilla->addLayout(filaAlta, f++, 0, 1, 2);
    poner(kTratamiento, Tratamiento_, solo(Tratamiento_));
    // Spare height goes to the treatment.
    Tratamiento_->setMinimumHeight(tw(900));
    Tratamiento_->setMaximumHeight(QWIDGETSIZE_MAX);
    // f - 1 is the treatment row, the last one poner placed.
    rejilla->setRowStretch(f - 1, 1);

    auto* pie = new QHBoxLayout;
    Command1 = pantallasSalud::pieAceptarCancelar(*this, *pie, [this] { Command1_Click(); });
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Cabecera);
    todo->addWidget(Frame1);
    todo->addLayout(pie);
    // The fixed size matches the fixed-size window flag set above.
    setFixedSize(tw(8400), tw(7900));
}

void EnferNew::habilitar(bool si) {
    Frame1->setEnabled(si);
    Command1->setEnabled(si);
}

void EnferNew::abrirParaModificar() {
    // With no selected row nothing is loaded and id_ stays empty.
    filaModificada_ = lista_.filaActual();
    if (filaModificada_ < 0) return;
    Cabecera->TxtCodigo()->setText(lista_.modelo()->texto(filaModificada_, episodios::ColCodigo));
    // Disabled so that the animal of an existing episode cannot be changed.
    Cabecera->TxtCodigo()->setEnabled(false);
    // The lookup shows the animal, opens the frame and records codigoEncontrado_.
    Command4_Click();
    // id_ is set before the read, so even when episodios::leer finds nothing the save still goes
    // to this id and replaces this row.
    id_ = lista_.modelo()->fila(filaModificada_).clave.toLongLong();
    const auto e = episodios::leer(*id_);
    if (!e) return;
    Tipo_->setText(e->tipo);
    Dias_->setText(e->dias.value_or(QString()));
    Detalles_->setPlainText(e->descripcion);
    FInicio_->setDate(e->inicio);
    Tratamiento_->setPlainText(e->tratamiento);
    // A finished episode sets the tick, whose toggled signal enables the date. Otherwise the date
    // shows a proposed discharge from the start and the days, and stays disabled.
    if (e->termino) {
        Check2_->setChecked(true);
        FFin_->setDate(e->fin);
    } else {
        FFin_->setDate(episodios::altaPropuesta(e->inicio, e->dias.value_or(QString())));
    }
}

void EnferNew::Command4_Click() {
    const auto animal = cabeceraAnimal::leer(Cabecera->TxtCodigo()->text());
    if (!animal) {
        pantallasSalud::avisar(QStringLiteral("NO SE ENCONTRO ANIMAL!"), this);
        // A failed lookup closes the frame but keeps codigoEncontrado_ from an earlier successful
        // one.
        habilitar(false);
        return;
    }
    Cabecera->mostrar(*animal);
    // The typed text is kept, not the code read from the database.
    codigoEncontrado_ = Cabecera->TxtCodigo()->text();
    habilitar(true);
}

void EnferNew::Command3_Click() {
    // -1 is set before EnferTipos is built, and this dialog is passed as its first argument,
    // unlike the 0 and nullptr of the clinical history.
    Modulo::ElegirEnfermedad = -1;
    EnferTipos tipos(this, this);
    dialogos::ejecutar(tipos);
}

// Called both on toggled and once by the constructor, so the date's enabled state always matches
// the tick.
void EnferNew::Check2_Click() { FFin_->setEnabled(Check2_->isChecked()); }

void EnferNew::Command1_Click() {
    // The type is the only field checked before saving.
    if (Tipo_->text().isEmpty()) {
        pantallasSalud::avisar(QStringLiteral("ASIGNE UN TIPO DE ENFERMEDAD POR FAVOR"), this);
        return;
    }
    episodios::Datos d;
    d.codigo = codigoEncontrado_;
    d.tipo = Tipo_->text();
    d.inicio = FInicio_->date();
    d.termino = Check2_->isChecked();
    // The date is taken whatever the tick; termino goes with it to tell whether it is a discharge.
    d.fin = FFin_->date();
    d.tratamiento = Tratamiento_->toPlainText();
    qint64 id = 0;
    try {
        id = episodios::guardar(id_, d);
    } catch (const ErrorBase& e) {
        pantallasSalud::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR EL REGISTRO"), e, this);
        return;
    }
    // A modification passes its row index and a new episode -1. The row is built from the sex
    // shown in the header, the id returned by guardar and the data saved.
    pantallasSalud::ponerAlFinal(lista_, id_ ? filaModificada_ : -1, episodios::fila(Cabecera->Sexo()->text(), id, d));
    // Reached only after a successful save; on a database error the dialog stays open with its
    // data.
    accept();
}
