/*
 * Implements the death-cause catalogue window and its entry dialog on top of motivosMuerte.
 * MuerteTipos fills its list once, at construction, with one row per cause: the id as the row's
 * key and the name in column 1. The inherited Catalogo toolbar and buttons call back into
 * preguntaEliminar, eliminar, entregar and abrirDialogo. abrirDialogo runs MuerteTiposNew modally.
 * That dialog reads Modulo::ModoMuerteTiposNew, which the toolbar sets just before, to decide
 * between a fresh row and the selected cause's row. On accept it stores the row and moves the
 * resulting list row to the end.
 */
#include "departures/MuerteTipos.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/MotivosMuerte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Column 0 carries only the icon, so the cause's name is read from column 1, under the "Tipo de
// Muerte" heading.
constexpr int kColMotivo = 1;
}  // namespace

const QString MuerteTipos::kIcono = QStringLiteral("Departures.MuerteTipo");

// The first cell's text is empty so only the icon shows there; the second cell is the name, and
// the key is the cause's id.
FilaLista MuerteTipos::fila(qint64 id, const QString& motivo) { return {kIcono, {QString(), motivo}, id}; }

MuerteTipos::MuerteTipos(QLineEdit* tipo, QWidget* padre)
    : Catalogo({"MuerteTipos", QStringLiteral("Tipos de Muerte..."), QStringLiteral("Tipos de Muerte"),
                {QString(), QStringLiteral("Tipo de Muerte")}, {500, 4000},
                QStringLiteral("NO HAY TIPOS DE MUERTE PARA ELIMINAR"),
                QStringLiteral("NO HAY TIPOS DE MUERTE PARA MODIFICAR"),
                QStringLiteral("NO SE PUDO ELIMINAR EL TIPO DE MUERTE")},
               Modulo::ElegirMotivoMuerte, Modulo::ModoMuerteTiposNew, padre),
      tipo_(tipo) {
    iconos::registrar(kIcono, [] { return iconos::marca(QColor(120, 90, 160), QStringLiteral("T")); });
    resize(tw(5700), tw(5400));
    std::vector<FilaLista> filas;
    // Rows keep the order listar returns, which is by name; the list itself never re-sorts.
    for (const auto& m : motivosMuerte::listar()) filas.push_back(fila(m.id, m.motivo));
    lista()->cargar(std::move(filas));
}

QString MuerteTipos::preguntaEliminar(int f) const {
    // The question ends with a carriage return and then the name as shown in the list cell, not a
    // value reread from the database.
    return QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE TIPO DE MUERTE?\r") + lista()->modelo()->texto(f, kColMotivo);
}

void MuerteTipos::eliminar(const QVariant& clave) { motivosMuerte::eliminar(clave.toLongLong()); }

void MuerteTipos::entregar(int f) {
    // When opened for maintenance tipo_ is null. If the cause box has been destroyed, the QPointer
    // reads null. In either case nothing is written.
    if (tipo_) tipo_->setText(lista()->modelo()->texto(f, kColMotivo));
}

void MuerteTipos::abrirDialogo() {
    MuerteTiposNew dialogo(*this);
    dialogos::ejecutar(dialogo);
}

MuerteTiposNew::MuerteTiposNew(MuerteTipos& lista) : QDialog(&lista), lista_(lista) {
    setObjectName(QStringLiteral("MuerteTiposNew"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Nuevo Tipo de Muerte"));

    auto* etiqueta = pantallasSalud::rotulo(QStringLiteral("Tipo de Muerte:"), this);
    Tipo = nombrar(new QLineEdit(this), etiqueta->text());
    Tipo->setObjectName(QStringLiteral("Tipo"));
    cajaDeNombre(Tipo);
    etiqueta->setBuddy(Tipo);
    auto* linea = new QHBoxLayout;
    linea->addWidget(etiqueta);
    linea->addWidget(Tipo, 1);
    auto* botones = new QHBoxLayout;
    pantallasSalud::pieAceptarCancelar(*this, *botones, [this] { Command1_Click(); });
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(linea);
    todo->addLayout(botones);
    setFixedSize(tw(6000), tw(1800));

    // Catalogo's toolbar sets this flag to -1 for "Nueva" and 0 for "Modificar"; any value other
    // than 0 builds a new cause.
    if (Modulo::ModoMuerteTiposNew != 0) {
        fila_ = motivosMuerte::nuevo();
    } else {
        setWindowTitle(QStringLiteral("Modificar Tipo de Muerte"));
        // The selected row is remembered now so that accepting can replace it; for a new cause it
        // stays -1 and no row is removed.
        filaModificada_ = lista_.lista()->filaActual();
        const QVariant clave = lista_.lista()->claveActual();
        // If the selected cause can no longer be read, the dialog falls back to a new row.
        // Accepting then adds a cause, yet it still replaces the remembered list row.
        if (auto leida = motivosMuerte::leer(clave.toLongLong())) {
            fila_ = *leida;
            // Field 1 of the row is the name, the same index MotivosMuerte writes.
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
        // On a database error the dialog stays open with the typed name, so the user can retry or
        // cancel.
        id = motivosMuerte::guardar(fila_, Tipo->text());
    } catch (const ErrorBase& e) {
        pantallasSalud::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR EL TIPO DE MUERTE"), e, this);
        return;
    }
    // The list row is built from the typed text and the returned id, not reread from the table.
    pantallasSalud::ponerAlFinal(*lista_.lista(), filaModificada_, MuerteTipos::fila(id, Tipo->text()));
    accept();
}
