/*
 * A resizable, non-modal grid dialog that shows an animal's stored service history and lets the
 * user type more services below it. CargaHistorial fills the grid from genetica::historial and
 * keeps the stored row count in cargadas_. EditaCelda refuses those rows and opens the floating
 * QLineEdit only on the rows below. confirmarEdicion copies the editor's text back to its cell
 * when focus returns to the grid, when the current cell changes and before a save.
 * GuardaHist_Click validates the typed rows, adds them, then reloads, so the saved rows become
 * read-only.
 */
#include "breeding/HistManual.h"

#include "animals/AvisosAnimales.h"
#include "breeding/Genetica.h"
#include "breeding/MGene.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Conexion.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Painted both as the grid's background and on every cell.
const QColor kAmarillo(255, 255, 192);
// Empty rows always offered below a long history, to type more services in.
constexpr int kFilasLibres = 10;

QFont letra(const QString& familia, double puntos, bool negrita) {
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QLabel* etiqueta(const QString& texto, const QFont& fuente, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setFont(fuente);
    return l;
}

}  // namespace

HistManual::HistManual(QWidget* padre, const QString& codigo, const QString& sexo)
    : QDialog(padre), codigo_(codigo), sexo_(sexo) {
    setObjectName(QStringLiteral("HistManual"));
    setWindowTitle(QStringLiteral("Carga Historial Manual"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setSizeGripEnabled(true);
    resize(tw(8340), tw(7500));
    setMinimumSize(tw(6000), tw(4000));

    Label4 = etiqueta(QStringLiteral("Historial de:"), letra(QStringLiteral("Arial"), 12, true), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1 = etiqueta(QString(), letra(QStringLiteral("Arial"), 11.25, true), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette azul;
    azul.setColor(QPalette::WindowText, Qt::blue);
    Label2 = etiqueta(QStringLiteral("Fecha de Servicio"), letra(QStringLiteral("Arial"), 9, false), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setPalette(azul);
    Label3 = etiqueta(QString(), letra(QStringLiteral("Arial"), 9, false), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setPalette(azul);

    MSFlexGrid1 = nombrar(new QTableWidget(this), QStringLiteral("Historial"));
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColumnCount(4);
    MSFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("Fecha Apertura"), QStringLiteral("Fecha Cierre"),
                                            QStringLiteral("Código"), QStringLiteral("Observaciones")});
    const int anchos[] = {1850, 1850, 1450, 2390};
    for (int c = 0; c < 4; ++c) MSFlexGrid1->setColumnWidth(c, tw(anchos[c]));
    MSFlexGrid1->verticalHeader()->hide();  // no fixed column
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(tw(300));
    // Built-in editing is off, so text reaches a cell only through Text1 and EditaCelda's
    // stored-row rule.
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setStyleSheet(QStringLiteral("QTableWidget { background-color: %1; }").arg(kAmarillo.name()));
    // The grid's filter turns key presses into edits and commits a pending edit when the grid gets
    // focus back.
    MSFlexGrid1->installEventFilter(this);
    // A space opens the editor with the cell's own text rather than starting it with a character.
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this] { EditaCelda(' '); });
    // Changing cells commits the editor's text to the cell it was opened on, kept in filaEditada_,
    // not to the new current cell.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { confirmarEdicion(); });

    // The cell editor lies over the cell being edited.
    Text1 = nombrar(new QLineEdit(MSFlexGrid1->viewport()), QStringLiteral("Celda"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->setFont(MSFlexGrid1->font());
    Text1->hide();
    // The editor's filter handles Escape, Enter and the Up and Down arrows.
    Text1->installEventFilter(this);

    Command1 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    GuardaHist = new QPushButton(QStringLiteral("Guardar Cambios en el Historial"), this);
    GuardaHist->setObjectName(QStringLiteral("GuardaHist"));
    connect(Command1, &QPushButton::clicked, this, &HistManual::Command1_Click);
    connect(GuardaHist, &QPushButton::clicked, this, &HistManual::GuardaHist_Click);

    ubicarControles();
    CargaHistorial();
    // The record may give the animal another code while the grid is open:
    // the grid follows it, so that its rows are filed under the code the
    // animal has now.
    oyente_ = avisos::escucharGuardado([this](const avisos::AnimalGuardado& aviso) {
        const auto nuevo = avisos::codigoNuevo(aviso, codigo_);
        if (!nuevo) return;
        codigo_ = *nuevo;
        Label1->setText(codigo_ + QStringLiteral(" ( ") + sexo_ + QStringLiteral(" )"));
    });
}

// The listener captures this, so it is dropped before the dialog's members go away.
HistManual::~HistManual() { avisos::dejarDeEscuchar(oyente_); }

void HistManual::ubicarControles() {
    const int margen = tw(120);
    // Every position is derived from the current size, so resizeEvent only repeats this. The grid
    // takes the height between the header labels and the button row.
    const int anchoGrilla = width() - 2 * margen;
    Label4->setGeometry(margen, margen, tw(1800), tw(360));
    Label1->setGeometry(margen + tw(1920), margen, anchoGrilla - tw(1920), tw(360));
    const int arribaGrilla = margen + tw(840);
    Label2->setGeometry(margen, arribaGrilla - tw(300), tw(3700), tw(285));
    Label3->setGeometry(margen + tw(3700), arribaGrilla - tw(300), tw(1450), tw(285));
    const int altoBoton = tw(450);
    const int arribaBotones = height() - margen - altoBoton;
    MSFlexGrid1->setGeometry(margen, arribaGrilla, anchoGrilla, arribaBotones - margen - arribaGrilla);
    Command1->setGeometry(margen, arribaBotones, tw(1800), altoBoton);
    GuardaHist->setGeometry(margen + tw(1920), arribaBotones, tw(3600), altoBoton);
}

void HistManual::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    ubicarControles();
}

void HistManual::CargaHistorial() {
    Text1->hide();
    const bool macho = sexo_ == QLatin1String("Macho");
    Label1->setText(codigo_ + QStringLiteral(" ( ") + sexo_ + QStringLiteral(" )"));
    Label3->setText(macho ? QStringLiteral("Hembra") : QStringLiteral("Macho"));

    const auto filas = genetica::historial(codigo_, macho);
    // Rows above cargadas_ are the stored history: EditaCelda refuses them and GuardaHist_Click
    // starts collecting below them.
    cargadas_ = static_cast<int>(filas.size());
    // Every service shows, however long the history; below it there are
    // always empty rows to type past services in.
    MSFlexGrid1->clearContents();
    // Fewer stored rows than kFilasMinimas give a grid of exactly kFilasMinimas rows. From
    // kFilasMinimas stored rows on, kFilasLibres empty rows are added, so kFilasMinimas + 3 stored
    // rows give kFilasMinimas + 13 rows.
    MSFlexGrid1->setRowCount(std::max(kFilasMinimas, cargadas_ + (cargadas_ >= kFilasMinimas ? kFilasLibres : 0)));
    for (int f = 0; f < MSFlexGrid1->rowCount(); ++f) {
        const bool guardada = f < cargadas_;
        // Stored rows leave the observation column empty, since historial returns none.
        const QStringList textos = guardada ? QStringList{filas[static_cast<size_t>(f)].apertura,
                                                          filas[static_cast<size_t>(f)].clausura,
                                                          filas[static_cast<size_t>(f)].codigo, QString()}
                                            : QStringList{QString(), QString(), QString(), QString()};
        for (int c = 0; c < 4; ++c) {
            auto* celda = new QTableWidgetItem(textos[c]);
            celda->setTextAlignment(Qt::AlignCenter);
            celda->setBackground(kAmarillo);
            MSFlexGrid1->setItem(f, c, celda);
        }
    }
    MSFlexGrid1->setCurrentCell(0, 0);
    MSFlexGrid1->setEnabled(true);
}

void HistManual::EditaCelda(int caracter) {
    const int fila = MSFlexGrid1->currentRow();
    const int columna = MSFlexGrid1->currentColumn();
    // What the history holds is never rewritten: only rows below it are typed.
    if (fila < cargadas_ || columna < 0) return;
    filaEditada_ = fila;
    columnaEditada_ = columna;
    // visualItemRect is in viewport coordinates, which fits because Text1's parent is the
    // viewport.
    Text1->setGeometry(MSFlexGrid1->visualItemRect(MSFlexGrid1->item(fila, columna)));
    // A character above 32, or a negative one taken by its magnitude, starts the editor with only
    // that character, replacing the cell text. A space or anything lower keeps the cell's text, so
    // EditaCelda('5') shows "5" and EditaCelda(' ') shows what the cell holds.
    Text1->setText(caracter > 32 || caracter < 0 ? QString(QChar(caracter < 0 ? -caracter : caracter))
                                                 : MSFlexGrid1->item(fila, columna)->text());
    Text1->show();
    Text1->setFocus();
    // Places the cursor after the text without selecting it.
    Text1->end(false);
}

void HistManual::confirmarEdicion() {
    // The -1 pair marks "no cell open", so a second call, or one after Escape, does nothing.
    if (!Text1->isVisible() || filaEditada_ < 0) return;
    MSFlexGrid1->item(filaEditada_, columnaEditada_)->setText(Text1->text());
    Text1->hide();
    filaEditada_ = columnaEditada_ = -1;
}

bool HistManual::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == MSFlexGrid1 && evento->type() == QEvent::FocusIn) confirmarEdicion();
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == Text1) {
        const int fila = MSFlexGrid1->currentRow();
        switch (tecla->key()) {
        case Qt::Key_Escape:
            // Escape drops the typed text and leaves the cell unchanged.
            Text1->hide();
            filaEditada_ = columnaEditada_ = -1;
            MSFlexGrid1->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MSFlexGrid1->setFocus();
            // Commits the edit if the grid's focus-in has not already done so.
            confirmarEdicion();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            MSFlexGrid1->setFocus();
            confirmarEdicion();
            // The move stays inside the grid and keeps the column; on the first or last row the
            // cell does not change.
            const int destino = fila + (tecla->key() == Qt::Key_Down ? 1 : -1);
            if (destino >= 0 && destino < MSFlexGrid1->rowCount())
                MSFlexGrid1->setCurrentCell(destino, MSFlexGrid1->currentColumn());
            return true;
        }
        default:
            // Other keys are not filtered, so they reach the line edit as typing.
            return false;
        }
    }
    if (objeto == MSFlexGrid1 && !Text1->isVisible()) {
        const QString texto = tecla->text();
        const bool control = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter ||
                             tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Escape ||
                             tecla->key() == Qt::Key_Space;
        // With the editor closed, Enter, Backspace, Escape and Space open it on the cell's own
        // text.
        if (control) {
            EditaCelda(' ');
            return true;
        }
        // A printable character without Ctrl opens the editor starting with that character.
        if (!texto.isEmpty() && texto.at(0).isPrint() && !(tecla->modifiers() & Qt::ControlModifier)) {
            EditaCelda(texto.at(0).unicode());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void HistManual::Command1_Click() {
    // Opens a fresh genetics screen under the same parent for the current code, which may have
    // changed while the grid was open, then closes this dialog.
    auto* genetica = new MGene(parentWidget(), codigo_);
    genetica->setAttribute(Qt::WA_DeleteOnClose);
    close();
    genetica->show();
}

void HistManual::GuardaHist_Click() {
    // An edit still open in the editor is committed so it is saved too.
    confirmarEdicion();
    const bool macho = sexo_ == QLatin1String("Macho");
    std::vector<genetica::ServicioManual> nuevas;
    for (int f = cargadas_; f < MSFlexGrid1->rowCount(); ++f)
        nuevas.push_back({f + 1, MSFlexGrid1->item(f, 0)->text(), MSFlexGrid1->item(f, 1)->text(),
                          MSFlexGrid1->item(f, 2)->text(), MSFlexGrid1->item(f, 3)->text()});
    if (const auto motivo = genetica::motivoRechazo(codigo_, nuevas, macho)) {
        // Nothing is written when any row is refused.
        mensajes::mostrar(*motivo + QStringLiteral("\rNO SE GUARDO NINGUN CAMBIO"), mensajes::Icono::Exclamacion,
                          mensajes::Botones::Aceptar, QStringLiteral("Error en ingreso de dato"), this);
        return;
    }
    try {
        genetica::agregarHistorial(codigo_, macho, nuevas);
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(QStringLiteral("NO SE PUDO GUARDAR EL HISTORIAL"), e, QStringLiteral("Atencion..."), this);
        return;
    }
    // Reloading raises cargadas_ to cover the new rows, so they can no longer be edited, and
    // offers empty rows again.
    CargaHistorial();
}
