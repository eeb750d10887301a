/*
 * Runs the dialog that closes a pending agenda task. It takes its source list from
 * AcMain::ListaOrigen, reads that list's current row for the task id and the texts shown, and
 * checks the task in the store. A task that is gone or already done is reported and its row
 * removed, and the dialog stays unloaded so AcMain never shows it; a one-time task hides the
 * next-date part. Accepting sends the done date, the observations and, unless the no-more box is
 * ticked, the next date to actividades::cerrar, then removes the row by its id.
 */
#include "activities/AcObser.h"

#include "activities/AcMain.h"
#include "activities/Avisos.h"
#include "activities/Tareas.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>

namespace {

// Title of every message this dialog shows.
const QString kAtencion = QStringLiteral("Atencion...");

// The columns of an agenda row.
enum Columna { cFecha = 1, cAsignado = 2, cActividad = 3, cBateria = 4, cFila = 5, cColumna = 6, cObser = 7 };

}  // namespace

// armar runs first because Form_Load fills its controls, and origen_ must be set before Form_Load
// reads its current row.
AcObser::AcObser(AcMain& agenda) : QDialog(&agenda) {
    setObjectName(QStringLiteral("AcObser"));
    setWindowTitle(QStringLiteral("Observaciones"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(5040), tw(5400));
    armar();
    origen_ = agenda.ListaOrigen();
    Form_Load();
}

void AcObser::armar() {
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(rectTw(60, 0, 4860, 1500));
    auto dato = [marco](const QString& titulo, const QString& nombre, int arriba, int izquierda, int ancho) {
        auto* l = etiquetaDeValor(marco, titulo);
        l->setObjectName(nombre);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(rectTw(izquierda, arriba, ancho, 285));
        return l;
    };
    auto titulo = [marco](const QString& texto, int arriba) {
        auto* l = new QLabel(texto, marco);
        l->setGeometry(rectTw(120, arriba, 1560, 285));
        return l;
    };
    titulo(QStringLiteral("Animal:"), 240);
    Animal = dato(QStringLiteral("Animal:"), QStringLiteral("Animal"), 240, 1740, 3000);
    titulo(QStringLiteral("Actividad:"), 540);
    Act = dato(QStringLiteral("Actividad:"), QStringLiteral("Act"), 540, 1740, 3000);
    titulo(QStringLiteral("Fecha a realizar:"), 840);
    Fecha = dato(QStringLiteral("Fecha a realizar:"), QStringLiteral("Fecha"), 840, 1740, 3000);
    tituloUbicacion_ = titulo(QStringLiteral("Ubicacion:"), 1140);
    Ubicacion1 = dato(QStringLiteral("Ubicacion: bateria"), QStringLiteral("Ubicacion1"), 1140, 1740, 1200);
    Ubicacion2 = dato(QStringLiteral("Ubicacion: fila"), QStringLiteral("Ubicacion2"), 1140, 3000, 840);
    Ubicacion3 = dato(QStringLiteral("Ubicacion: columna"), QStringLiteral("Ubicacion3"), 1140, 3900, 900);

    // The caption whole, its colon too, and the picker beyond it.
    auto* lbRealizada = new QLabel(QStringLiteral("Fecha de Realizada:"), this);
    lbRealizada->setGeometry(rectTw(180, 1620, 1740, 285));
    lbRealizada->resize(qMax(lbRealizada->width(), lbRealizada->sizeHint().width()), lbRealizada->height());
    DtFecha = nombrar(new SelectorFecha(this), QStringLiteral("Fecha de Realizada:"));
    DtFecha->setObjectName(QStringLiteral("DtFecha"));
    DtFecha->setGeometry(rectTw(1980, 1580, 1815, 345));
    // If the widened caption ends at 140 px and the picker starts at 132, the picker moves to 146,
    // six pixels past the caption.
    DtFecha->move(qMax(DtFecha->x(), lbRealizada->geometry().right() + 6), DtFecha->y());

    auto* lbObser = new QLabel(QStringLiteral("Observaciones:"), this);
    lbObser->setGeometry(rectTw(180, 2000, 2000, 285));
    Texto = nombrar(cajaMultilinea(this), QStringLiteral("Observaciones:"));
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setGeometry(rectTw(120, 2280, 4800, 840));

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(rectTw(60, 3180, 4860, 1500));
    auto* linea = new QLabel(QStringLiteral("La proxima fecha para esta Tarea sera el: "), Frame2);
    QFont f = linea->font();
    f.setBold(true);
    linea->setFont(f);
    linea->setAlignment(Qt::AlignCenter);
    linea->setGeometry(rectTw(60, 180, 4740, 285));
    NextDate = nombrar(new SelectorFecha(Frame2), linea->text());
    NextDate->setObjectName(QStringLiteral("NextDate"));
    NextDate->setGeometry(rectTw(1500, 570, 1815, 345));
    Check1 = new QCheckBox(QStringLiteral("No Realizar mas esta Tarea."), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rectTw(1080, 1050, 3600, 285));

    Command1 = botonAceptar(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->move(tw(1080), tw(4770));
    Command2 = botonCancelar(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->move(tw(2760), tw(4770));
    // No button is default or auto-default, so Enter, in the observations box or elsewhere, does
    // not press Aceptar.
    Command1->setDefault(false);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &AcObser::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void AcObser::Form_Load() {
    const QDate hoy = QDate::currentDate();
    DtFecha->setDate(hoy);
    // No source list (the done view) or no current row leaves empty fields and cargada_ false, so
    // AbrirCierre does not show the dialog.
    const int fila = origen_ ? origen_->filaActual() : -1;
    if (fila < 0) return;
    const ModeloLista* m = origen_->modelo();
    id_ = m->fila(fila).clave.toLongLong();
    Texto->setPlainText(m->texto(fila, cObser));
    Act->setText(m->texto(fila, cActividad));
    Animal->setText(m->texto(fila, cAsignado));
    // Column 1 is the due date here, since the source list is never the done-tasks list.
    Fecha->setText(m->texto(fila, cFecha));
    Ubicacion1->setText(m->texto(fila, cBateria));
    Ubicacion2->setText(m->texto(fila, cFila));
    Ubicacion3->setText(m->texto(fila, cColumna));
    // Runs after the texts are set, because it sizes the labels to their text.
    ubicarLugar();
    try {
        const auto t = actividades::tarea(id_);
        // A task that no longer exists or is already done is reported and its row removed;
        // cargada_ stays false.
        if (!t || t->realizada) {
            YaNoPendiente();
            return;
        }
        // A one-time task gets no next date: SoloUnaVez ticks the no-more box, which
        // Command1_Click reads.
        if (t->unicavez) {
            SoloUnaVez();
        } else {
            // An activity no longer in the catalogue proposes today.
            NextDate->setDate(hoy.addDays(actividades::intervaloDe(Act->text()).value_or(0)));
        }
    } catch (const ErrorBase& e) {
        // A store error is shown and leaves the dialog unloaded.
        avisosActividades::errorDeBase(e, this);
        return;
    }
    // Set only at the end of the full path, so AbrirCierre shows the dialog only for a task still
    // pending.
    cargada_ = true;
}

void AcObser::ubicarLugar() {
    // The three place texts side by side, each as wide as it reads ("Sin
    // Asignar" three times, too); when they do not fit in the values' column
    // they start right after their caption.
    constexpr int kSeparacion = 6;
    const QLabel* lugar[] = {Ubicacion1, Ubicacion2, Ubicacion3};
    // Starting at minus one gap counts only the gaps between labels: hints of 80, 40 and 50 give
    // 80+40+50+2×6 = 182.
    int ancho = -kSeparacion;
    for (const QLabel* l : lugar) ancho += l->sizeHint().width() + kSeparacion;
    const int derecha = Ubicacion1->parentWidget()->width() - tw(60);
    int x = tw(1740);
    // An overflowing row shifts left so that it ends at derecha, but never starts over the
    // caption's text.
    if (x + ancho > derecha)
        x = qMax(tituloUbicacion_->x() + tituloUbicacion_->sizeHint().width() + kSeparacion, derecha - ancho);
    for (QLabel* l : {Ubicacion1, Ubicacion2, Ubicacion3}) {
        // Each label takes its own hint width, and the next starts one gap after it.
        l->setGeometry(x, l->y(), l->sizeHint().width(), l->height());
        x += l->width() + kSeparacion;
    }
}

void AcObser::SoloUnaVez() {
    // The tick means Command1_Click sends no next date.
    Check1->setChecked(true);
    Frame2->hide();
    // Frame2 started at 3180 twips; the buttons move up there and the dialog shrinks to 4170.
    setFixedHeight(tw(4170));
    Command1->move(Command1->x(), tw(3180));
    Command2->move(Command2->x(), tw(3180));
}

void AcObser::Command1_Click() {
    actividades::Cierre c;
    c.id = id_;
    c.fecharea = DtFecha->date();
    c.obser = Texto->toPlainText();
    // Only when unticked; otherwise proxima stays unset and no next date is sent.
    if (!Check1->isChecked()) c.proxima = NextDate->date();
    actividades::ResultadoCierre r;
    try {
        r = actividades::cerrar(c);
    } catch (const ErrorBase& e) {
        // On a store error the dialog stays open, so the user can retry or cancel.
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR LA TAREA. NO SE HIZO NINGUN CAMBIO."), e, kAtencion, this);
        return;
    }
    // The store found the task no longer pending: it is reported, its row removed, and the dialog
    // closes as cancelled.
    if (r == actividades::ResultadoCierre::NoPendiente) {
        YaNoPendiente();
        reject();
        return;
    }
    // Success removes the row from the source list, so the agenda stops showing it without a new
    // search.
    QuitarFila();
    accept();
}

void AcObser::YaNoPendiente() {
    mensajes::mostrar(QStringLiteral("ESTA TAREA YA NO ESTA PENDIENTE: FUE REALIZADA O ELIMINADA.\r"
                                     "SE QUITA DE LA LISTA."),
                      mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, this);
    QuitarFila();
}

void AcObser::QuitarFila() {
    if (!origen_) return;
    // The row is found by task id rather than by the current row, so the row removed is the task's
    // own.
    origen_->modelo()->quitar(origen_->modelo()->buscarClave(id_));
}
