/*
 * Moves a male that lives in a tronera to a new place and hands the record the assignments that
 * end with the move. The constructor builds the controls, opens the move date on today and the
 * place lists on "Sin Asignar", then calls CargaHembras, which reads the record's Umov, Bateria
 * and Fila boxes to find the male's current set and fill the list and colour sample.
 * Command1_Click needs a complete place. With listed rows, it gathers the male's row ids and, if
 * kept in the history, one history entry per row into a FinDeAsignaciones for the record. Only
 * then does it copy the date and place into the record's boxes and accept.
 */
#include "breeding/AUbiTronera.h"

#include "animals/Animales.h"
#include "animals/LugarDelRegistro.h"
#include "animals/IconosAnimales.h"
#include "common/DialogoFijo.h"
#include "batteries/ListasLugar.h"
#include "animals/Asignaciones.h"
#include "breeding/MuestraColor.h"
#include "common/Controles.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Valores.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

using mensajes::Botones;
using mensajes::Icono;

namespace {

const QString kAtencion = QStringLiteral("Atencion");

// The positions of the list's sub-items.
enum Columna { cHembra = 1, cApertura = 2, cCierre = 3, cObservaciones = 4 };

// Builds a label and a combo box on one line at height arriba. The label sits 45 units lower so
// its text lines up with the box, and it is the box's buddy. nombre becomes the object name, and
// etiqueta becomes the label text and the box's accessible name.
QComboBox* lista(QWidget* padre, const char* nombre, const QString& etiqueta, int arriba) {
    auto* l = new QLabel(etiqueta, padre);
    l->setGeometry(rectTw(120, arriba + 45, 1650, 285));
    auto* c = nombrar(new QComboBox(padre), etiqueta);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(rectTw(1800, arriba, 1770, 345));
    l->setBuddy(c);
    return c;
}

// Paints the male symbol, antialiased, over the whole of a transparent square pixmap 900 units
// wide.
QPixmap dibujoDeMacho() {
    QPixmap p(tw(900), tw(900));
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    iconos::pintarSexo(g, QStringLiteral("Macho"), QRectF(p.rect()));
    return p;
}

}  // namespace

AUbiTronera::AUbiTronera(LugarDelRegistro& registro) : QDialog(registro.ventana()), registro_(registro) {
    prepararDialogoFijo(*this, "AUbiTronera", QStringLiteral("Movimiento de Macho en Tronera"), 10860, 6090);
    iconosAnimales::registrar();

    // The new place.
    auto* ubicacion = new QGroupBox(QStringLiteral("Ubicacion"), this);
    ubicacion->setGeometry(rectTw(120, 60, 3690, 2400));
    auto* etiquetaUmov = new QLabel(QStringLiteral("Ultimo Movimiento"), ubicacion);
    etiquetaUmov->setGeometry(rectTw(120, 405, 1650, 285));
    umov_ = nombrar(new SelectorFecha(ubicacion), QStringLiteral("Ultimo Movimiento"));
    umov_->setObjectName(QStringLiteral("Umov"));
    umov_->setGeometry(rectTw(1800, 360, 1770, 345));
    etiquetaUmov->setBuddy(umov_);
    bateria_ = lista(ubicacion, "Bateria", QStringLiteral("Bateria:"), 870);
    fila_ = lista(ubicacion, "Fila", QStringLiteral("Filas:"), 1380);
    columna_ = lista(ubicacion, "Columna", QStringLiteral("Columnas:"), 1890);

    auto* adorno = new QFrame(this);
    adorno->setFrameShape(QFrame::StyledPanel);
    adorno->setGeometry(rectTw(120, 2580, 3690, 2640));
    auto* dibujo = new QLabel(adorno);
    dibujo->setPixmap(dibujoDeMacho());
    dibujo->setGeometry(rectTw(1395, 600, 900, 900));
    auto* puntos = new QLabel(QStringLiteral("..."), adorno);
    QFont negrita = puntos->font();
    negrita.setBold(true);
    negrita.setPointSize(14);
    puntos->setFont(negrita);
    puntos->setAlignment(Qt::AlignCenter);
    puntos->setGeometry(rectTw(120, 1650, 3450, 450));

    // The assignments that end with the move.
    auto* asignacion = new QGroupBox(this);
    asignacion->setGeometry(rectTw(3930, 60, 6810, 5160));
    auto* frame3 = new QGroupBox(asignacion);
    frame3->setObjectName(QStringLiteral("Frame3"));
    frame3->setGeometry(rectTw(120, 120, 6570, 555));
    // The frame is disabled, so the assignment date in Umov2 is shown but never edited.
    frame3->setEnabled(false);
    const QString textoUmov2 = QStringLiteral("Fecha de Asignacion en la TRONERA:");
    auto* etiquetaUmov2 = new QLabel(textoUmov2, frame3);
    etiquetaUmov2->setGeometry(rectTw(120, 180, 3840, 285));
    umov2_ = nombrar(new SelectorFecha(frame3), textoUmov2);
    umov2_->setObjectName(QStringLiteral("Umov2"));
    umov2_->setGeometry(rectTw(4080, 135, 1860, 345));
    etiquetaUmov2->setBuddy(umov2_);

    auto* etiquetaColor = new QLabel(QStringLiteral("Color"), asignacion);
    etiquetaColor->setGeometry(rectTw(120, 825, 720, 285));
    sColor_ = new MuestraColor(QStringLiteral("Color"), asignacion);
    sColor_->setGeometry(rectTw(900, 780, 1350, 375));

    auto* etiquetaLista = new QLabel(QStringLiteral("Lista de hembras Seleccionadas:"), asignacion);
    etiquetaLista->setGeometry(rectTw(120, 1305, 3600, 285));
    lista_ = nombrar(new ListaIconos(asignacion), QStringLiteral("Lista de hembras Seleccionadas"));
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(rectTw(120, 1590, 6570, 3450));
    // Column 0 has an empty header and holds the row icon. The texts fill positions 1 to 4,
    // matching the Columna enum above.
    lista_->fijarColumnas({QString(), QStringLiteral("Codigo Hembra"), QStringLiteral("Apertura de Tronera"),
                           QStringLiteral("Cierre de Tronera"), QStringLiteral("Observaciones")},
                          {tw(420), tw(1440), tw(1860), tw(1740), tw(900)});
    // Sorting is off, so Command1_Click reads the rows in the order CargaHembras loaded them.
    lista_->fijarOrdenable(false);

    auto* command1 = colocar(botonAceptar(this), "Command1", 7710, 5370, 1455, 555);
    auto* command2 = colocar(botonCancelar(this), "Command2", 9285, 5370, 1455, 555);
    connect(command1, &QPushButton::clicked, this, &AUbiTronera::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &AUbiTronera::Command2_Click);

    // The load: the move's date opens on today, the place on "Sin Asignar".
    umov_->setDate(QDate::currentDate());
    // ListasLugar works on the three combo boxes created above, so it can only be built after
    // them. CargaHembras comes last because it fills Umov2, the colour sample and the list.
    lugares_ = new ListasLugar(bateria_, fila_, columna_);
    lugares_->elegirBateria(animales::kSinAsignar);
    CargaHembras();
}

QString AUbiTronera::codigoDelMacho() const {
    // His rows carry the code he is stored under, whatever the code box
    // shows before the record is saved.
    return registro_.codigoGuardado().isEmpty() ? registro_.TxtCodigo()->text() : registro_.codigoGuardado();
}

void AUbiTronera::CargaHembras() {
    // An empty or unreadable Umov text gives an invalid date. Umov2 then keeps its default, and
    // the set is looked up with that invalid date.
    umovAnterior_ = valores::leerFechaCorta(registro_.Umov()->text());
    if (umovAnterior_.isValid()) umov2_->setDate(umovAnterior_);
    // The set is keyed by male code, last move date, battery and row, in the same order as
    // Bmachos::conjunto.
    const asignaciones::Conjunto conjunto{codigoDelMacho(), umovAnterior_, registro_.Bateria()->text(),
                                          registro_.Fila()->text()};
    std::vector<FilaLista> filas;
    for (const auto& a : asignaciones::conjuntoActual(conjunto)) {
        // An earlier move of this visit already ends it.
        if (registro_.terminaAlGuardar(a.id)) continue;
        const auto i = asignaciones::itemDe(a);
        // Each row gets an empty text behind the icon, then female, opening, closing and remarks,
        // and no key. Unlike the tronera screen, there is no column text.
        filas.push_back({iconosAnimales::kHembra, {QString(), i.hembra, i.apertura, i.clausura, i.observaciones}, {}});
        // Every row of a set carries the same colour; the last one read stands.
        sColor_->mostrar(a.color);
    }
    // The list gets all rows in one call, after the loop.
    lista_->cargar(std::move(filas));
}

void AUbiTronera::Command1_Click() {
    // With an incomplete place nothing changes and the dialog stays open.
    if (!lugares_->completo(this)) return;
    const ModeloLista& m = *lista_->modelo();
    if (m.cantidad() > 0) {
        std::vector<asignaciones::Item> items;
        // Items are rebuilt from the visible texts only. Column and id are left empty, so the
        // history entries below get no column and no id from here.
        for (int i = 0; i < m.cantidad(); ++i)
            items.push_back({m.texto(i, cHembra), m.texto(i, cApertura), m.texto(i, cCierre),
                             m.texto(i, cObservaciones), QString(), {}});
        // This warning only informs; the accept goes on after it.
        if (asignaciones::faltaAlgunaFecha(items))
            mensajes::mostrar(QStringLiteral("ALGUNAS DE LAS FECHAS DE APERTURA O CIERRE NO ESTAN COMPLETAS\r"
                                             "POR DEFECTO EL SISTEMA LAS COMPLETARA CON LA FECHA ACTUAL"),
                              Icono::Informacion, Botones::Aceptar, kAtencion, this);
        // Only an explicit "Si" keeps the rows in the history. "No" lets them be removed without a
        // trace.
        const bool aHistorial =
            mensajes::mostrar(QStringLiteral("¿DESEA GUARDAR LOS REGISTROS EN EL HISTORIAL?\r"
                                             "SI PRESIONA -SI- LOS REGISTRO SE MANTENDRAN EN EL HISTORIAL\r"
                                             "SI PRESIONA -NO- LOS REGISTROS SE ELIMINARAN SIN QUEDAR REGISTRO ALGUNO"),
                              Icono::Pregunta, Botones::SiNo, kAtencion, this) == mensajes::Respuesta::Si;
        asignaciones::FinDeAsignaciones fin{codigoDelMacho(), {}, {}};
        // The ids come from every row delMacho returns for the male, not only the listed set. Rows
        // the record already ends on save are skipped, so none is handed over twice.
        for (const auto& a : asignaciones::delMacho(fin.macho))
            if (!registro_.terminaAlGuardar(a.id)) fin.filas.push_back(a.id);
        // One history entry per listed item. Each carries the previous move date, the new place
        // from the combo boxes and today as the move date.
        if (aHistorial)
            for (const auto& i : items)
                fin.historial.push_back(asignaciones::servicioDeMovimiento(
                    i, fin.macho, umovAnterior_, bateria_->currentText(), fila_->currentText(),
                    columna_->currentText(), QDate::currentDate()));
        // The record keeps fin and applies it when it is saved.
        registro_.terminarAsignacionesAlGuardar(fin);
        lista_->modelo()->vaciar();
    }
    // This runs whether or not there were rows. The date goes in short form, and the place as the
    // combo boxes show it, even "Sin Asignar".
    registro_.Umov()->setText(valores::fechaCorta(umov_->date()));
    registro_.Bateria()->setText(bateria_->currentText());
    registro_.Fila()->setText(fila_->currentText());
    registro_.Columna()->setText(columna_->currentText());
    accept();
}

// Cancelling leaves the record's boxes and its pending assignments as they were.
void AUbiTronera::Command2_Click() { reject(); }
