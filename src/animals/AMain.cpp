#include "animals/AMain.h"

#include "animals/Anew.h"
#include "animals/AvisosAnimales.h"
#include "animals/IconosAnimales.h"
#include "animals/ListaAnimales.h"
#include "common/Abridor.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kTituloAtencionPuntos = QStringLiteral("Atención...");
const QString kSinAnimales = QStringLiteral("No hay animales cargados en la Base de Datos");

QFont fuente(const QFont& base, qreal puntos, bool negrita) {
    QFont f = base;
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

QLabel* etiqueta(const QString& texto, QWidget* padre, qreal puntos, QPoint lugarTw) {
    auto* l = new QLabel(texto, padre);
    l->setFont(fuente(l->font(), puntos, true));
    l->move(tw(lugarTw.x()), tw(lugarTw.y()));
    l->adjustSize();
    return l;
}

bool esEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A key that types a character into the box (what opens the drop-down list):
// printable characters and Backspace; not Enter, Escape, Tab or the keys
// that only move the caret.
bool esCaracter(const QKeyEvent* k) {
    if (esEnter(k) || k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return false;
    if (k->key() == Qt::Key_Backspace) return true;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

}  // namespace

// The drop-down list's entries as the load read them: an entry's text is
// made only when the box shows or picks it.
class EntradasDeBusqueda : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void fijar(std::shared_ptr<const listaAnimales::CodigosDeBusqueda> codigos) {
        beginResetModel();
        codigos_ = std::move(codigos);
        endResetModel();
    }
    const listaAnimales::CodigosDeBusqueda* codigos() const { return codigos_.get(); }
    int rowCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() || !codigos_ ? 0 : codigos_->cantidad();
    }
    QVariant data(const QModelIndex& indice, int rol) const override {
        if (!indice.isValid() || !codigos_ || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
        return codigos_->codigo(indice.row());
    }

private:
    std::shared_ptr<const listaAnimales::CodigosDeBusqueda> codigos_;
};

AMain::AMain(QWidget* padre) : QWidget(padre) {
    setWindowTitle(QStringLiteral("Animales"));
    setObjectName(QStringLiteral("AMain"));
    construir();
    cargar();
    idAviso_ = avisos::escucharGuardado([this](const avisos::AnimalGuardado& a) { filaGuardada(a); });
    idCambios_ = avisos::escucharCambios([this](const QStringList& codigos) { refrescarFilas(codigos); });
}

AMain::~AMain() {
    avisos::dejarDeEscuchar(idAviso_);
    avisos::dejarDeEscuchar(idCambios_);
}

void AMain::construir() {
    iconosAnimales::registrar();
    resize(tw(12165), tw(6500));

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setAccessibleName(QStringLiteral("Barra de herramientas"));
    toolbar_->setIconSize(QSize(48, 48));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->setMovable(false);
    using iconosAnimales::Signo;
    struct Boton {
        const char* texto;
        Signo signo;
        bool separador;
    };
    const Boton botones[] = {
        {"", Signo::Mas, true},
        {"Nuevo", Signo::Mas, false},
        {"Eliminar", Signo::Cruz, false},
        {"Modificar", Signo::Flechas, false},
        {"", Signo::Mas, true},
        {"Ver Genetica", Signo::Emblema, false},
        {"Pieles", Signo::Estandarte, false},
        {"Efermedades", Signo::Jeringa, false},
        {"Muerte Nat.", Signo::Prohibido, false},
        {"Venta Animales", Signo::Dolar, false},
    };
    for (int i = 0; i < 10; ++i) {
        const Boton& b = botones[i];
        if (b.separador) {
            botones_ << toolbar_->addSeparator();
            continue;
        }
        const QString texto = QString::fromUtf8(b.texto);
        QAction* a = toolbar_->addAction(iconosAnimales::herramienta(b.signo), texto);
        a->setObjectName(texto);
        a->setToolTip(QString());
        if (auto* w = toolbar_->widgetForAction(a)) {
            w->setObjectName(texto);
            w->setAccessibleName(texto);
            w->installEventFilter(this);  // no tooltip: the caption says it all
        }
        const int indice = i + 1;
        connect(a, &QAction::triggered, this, [this, indice] { Toolbar1_ButtonClick(indice); });
        botones_ << a;
    }

    picture1_ = new QFrame(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(rectTw(0, 1050, 12045, 525));
    etiqueta(QStringLiteral("Buscar"), picture1_, 12, {90, 60});

    combo_ = nombrar(new QComboBox(picture1_), QStringLiteral("Buscar"));
    combo_->setObjectName(QStringLiteral("ComboLanv"));
    combo_->setEditable(true);
    combo_->setCompleter(nullptr);  // the completion is our own
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setFont(fuente(combo_->font(), 9.75, false));
    // Measuring every entry of a large farm would cost a long pause.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(10);
    entradas_ = new EntradasDeBusqueda(combo_);
    combo_->setModel(entradas_);
    if (auto* v = qobject_cast<QListView*>(combo_->view())) v->setUniformItemSizes(true);
    combo_->setGeometry(rectTw(1080, 80, 3855, 360));
    combo_->installEventFilter(this);
    combo_->view()->installEventFilter(this);
    if (QWidget* contenedor = combo_->view()->parentWidget()) contenedor->installEventFilter(this);
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        recorriendoLista_ = false;
        Autocompletar_Combo(*combo_);
    });
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this] { ComboLanv_Click(); });

    auto* pista = new QLabel(QStringLiteral("Para mostrar TODOS los animales, dejar en blanco y presionar Enter."),
                             picture1_);
    pista->setFont(fuente(pista->font(), 8.25, true));
    pista->setWordWrap(true);
    pista->setGeometry(rectTw(5040, 0, 3255, 375 + 150));

    QLabel* etiquetaTotal = etiqueta(QStringLiteral("Total de Animales:"), picture1_, 12, {8400, 120});
    total_ = new QLineEdit(picture1_);
    total_->setObjectName(QStringLiteral("Total"));
    total_->setAccessibleName(QStringLiteral("Total de Animales:"));
    total_->setReadOnly(true);
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total_->setFont(fuente(total_->font(), 9.75, true));
    QPalette blanco = total_->palette();
    blanco.setColor(QPalette::Base, Qt::white);
    total_->setPalette(blanco);
    total_->setGeometry(rectTw(10800, 60, 825, 345));
    // This system's fonts run wider than the ones the screen was drawn with:
    // the box never covers its label.
    total_->move(qMax(total_->x(), etiquetaTotal->geometry().right() + 6), total_->y());

    lista_ = new ListaIconos(this);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setAccessibleName(QStringLiteral("Animales"));
    lista_->setFont(fuente(lista_->font(), 8.25, true));
    // Every word of the sex and state vocabularies fits in its column.
    std::vector<int> anchos;
    for (int t : listaAnimales::anchosTw()) anchos.push_back(tw(t));
    const QFontMetrics medida(lista_->font());
    anchos[listaAnimales::ColSexo] =
        qMax(anchos[listaAnimales::ColSexo], medida.horizontalAdvance(QStringLiteral("Indefinido")) + 12);
    anchos[listaAnimales::ColEstado] =
        qMax(anchos[listaAnimales::ColEstado], medida.horizontalAdvance(QStringLiteral("Muerte Natural")) + 12);
    lista_->fijarColumnas(listaAnimales::encabezados(), anchos);
    lista_->header()->setStretchLastSection(false);
    for (int c : {listaAnimales::ColBateria, listaAnimales::ColFila, listaAnimales::ColColumna,
                  listaAnimales::ColEstado})
        lista_->modelo()->fijarAlineacion(c, Qt::AlignCenter);
    lista_->move(tw(30), tw(1620));
    lista_->resize(tw(12045), tw(4000));
    connect(lista_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        Modulo::CodigoActual = lista_->modelo()->texto(i.row(), listaAnimales::ColCodigo);
    });
    connect(lista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                if (programatico_ || !actual.isValid()) return;
                Modulo::CodigoActual = lista_->modelo()->texto(actual.row(), listaAnimales::ColCodigo);
            });
    connect(lista_, &QAbstractItemView::doubleClicked, this, [this] { Modificar(); });
    disponer();
}

QAction* AMain::boton(int indice) const { return botones_.value(indice - 1); }

void AMain::cargar() {
    listaAnimales::Carga carga = listaAnimales::cargar();
    programatico_ = true;
    lista_->cargarCompactas(std::move(carga.filas));
    juego_ = listaAnimales::Juego::Carga;
    programatico_ = false;
    // Filling the drop-down list makes its first entry current; the box
    // itself stays empty.
    entradas_->fijar(carga.codigos);
    prefijos_.reset();
    prefijosEnCamino_ = std::async(std::launch::async, [codigos = carga.codigos] {
        return PrimeraConPrefijo(codigos->cantidad(), [&](int i) { return codigos->vista(i); });
    });
    combo_->setCurrentIndex(-1);
    combo_->clearEditText();
    escribirTotal();
}

const PrimeraConPrefijo* AMain::prefijos() {
    if (prefijosEnCamino_.valid()) prefijos_.emplace(prefijosEnCamino_.get());
    return prefijos_ ? &*prefijos_ : nullptr;
}

void AMain::escribirTotal() { total_->setText(QString::number(lista_->modelo()->cantidad())); }

void AMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primeraVez_) {
        primeraVez_ = false;
        combo_->setFocus();
    }
}

void AMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponer();
}

// The screen is laid out on its outer size, frame included.
void AMain::disponer() {
    QSize exterior = size();
    if (isWindow())
        exterior = frameGeometry().size();
    else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        exterior = sub->size();
    toolbar_->setGeometry(0, 0, width(), tw(1080));
    const int ancho = exterior.width() - tw(500);
    const int alto = exterior.height() - tw(2100);
    if (ancho >= 0) {
        picture1_->resize(ancho, picture1_->height());
        lista_->resize(ancho, lista_->height());
    }
    if (alto >= 0) lista_->resize(lista_->width(), alto);
}

bool AMain::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto->parent() == toolbar_) return evento->type() == QEvent::ToolTip;
    // The box itself receives the keys (its text field only shows them), so
    // KeyDown and KeyPress are watched on the box, as the user types them.
    if (objeto == combo_)
        return evento->type() == QEvent::KeyPress && ComboLanv_KeyPress(static_cast<QKeyEvent*>(evento));
    if (evento->type() == QEvent::ShortcutOverride) {
        // The open list would take Enter as the pick of its current entry
        // even when the user never moved in it: Enter then belongs to the box.
        auto* k = static_cast<QKeyEvent*>(evento);
        if (esEnter(k) && !recorriendoLista_) {
            evento->accept();
            return true;
        }
    }
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    // While the drop-down list is open it receives the keys: it keeps those
    // that move in it and hands the rest to the box, where typing goes on.
    switch (k->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        recorriendoLista_ = true;
        return false;
    default:
        // Enter on an entry reached with the arrows picks it; otherwise it
        // searches for the text of the box.
        if (esEnter(k) && recorriendoLista_) return false;
        QCoreApplication::sendEvent(combo_, evento);
        return true;
    }
}

bool AMain::ComboLanv_KeyPress(QKeyEvent* k) {
    // KeyDown: a deletion must not be completed again at once.
    if ((k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && !combo_->currentText().isEmpty())
        borrando_ = true;
    if (esEnter(k)) {
        abrirDropDown(false);
        buscarConEnter();
        return true;
    }
    if (esCaracter(k)) abrirDropDown(true);
    return false;
}

void AMain::abrirDropDown(bool abrir) {
    const bool abierta = combo_->view()->isVisible();
    if (abrir == abierta) return;
    if (!abrir) {
        combo_->hidePopup();
        return;
    }
    // Opening the list must leave the typed text, caret and selection alone.
    QLineEdit* caja = combo_->lineEdit();
    const QString texto = caja->text();
    const int inicio = caja->selectionStart(), largo = caja->selectedText().size(), cursor = caja->cursorPosition();
    combo_->showPopup();
    if (caja->text() != texto) caja->setText(texto);
    if (inicio >= 0)
        caja->setSelection(inicio, largo);
    else
        caja->setCursorPosition(cursor);
}

void AMain::Autocompletar_Combo(QComboBox& combo) {
    if (completando_) return;
    QLineEdit* caja = combo.lineEdit();
    if (!caja) return;
    const QString texto = caja->text();
    if (texto.isEmpty() || borrando_) {
        borrando_ = false;
        return;
    }
    int encontrada = -1;
    QString entrada;
    const PrimeraConPrefijo* indice = &combo == combo_ ? prefijos() : nullptr;
    if (indice && combo.model() == entradas_ && combo.modelColumn() == 0) {
        encontrada = indice->buscar(texto);
        if (encontrada >= 0) entrada = entradas_->codigos()->codigo(encontrada);
    } else {
        for (int i = 0; i < combo.count(); ++i)
            if (combo.itemText(i).startsWith(texto, Qt::CaseInsensitive)) {
                encontrada = i;
                entrada = combo.itemText(i);
                break;
            }
    }
    if (encontrada < 0) return;
    const int cursor = caja->cursorPosition();
    completando_ = true;
    caja->setText(entrada);
    caja->setSelection(cursor, static_cast<int>(entrada.size()) - cursor);
    completando_ = false;
    // The open drop-down list shows the entry the text was completed to.
    if (combo.view()->isVisible()) {
        const QModelIndex i = combo.model()->index(encontrada, combo.modelColumn());
        combo.view()->setCurrentIndex(i);
        combo.view()->scrollTo(i, QAbstractItemView::PositionAtTop);
    }
}

bool AMain::llenarConBusqueda() {
    auto filas = listaAnimales::buscar(combo_->currentText());
    if (filas->vacia()) return false;
    programatico_ = true;
    lista_->cargarCompactas(std::move(filas));
    juego_ = listaAnimales::Juego::Busqueda;
    programatico_ = false;
    escribirTotal();
    return true;
}

void AMain::buscarConEnter() {
    if (llenarConBusqueda()) return;
    mensajes::mostrar(QStringLiteral("Debe seleccionar un código válido de animal"), mensajes::Icono::Exclamacion,
                      mensajes::Botones::Aceptar, QStringLiteral("Atención"), this);
    combo_->setFocus();
}

void AMain::ComboLanv_Click() { llenarConBusqueda(); }

void AMain::Modificar() {
    Modulo::AnewDesdeCrias = 0;
    Modulo::AnewDesdeBopc = 0;
    if (lista_->modelo()->cantidad() == 0) {
        mensajes::mostrar(kSinAnimales, mensajes::Icono::Informacion, mensajes::Botones::Aceptar,
                          kTituloAtencionPuntos, this);
        return;
    }
    if (lista_->filaActual() < 0) return;
    Modulo::ModoAnew = 0;
    Modulo::CodigoActual = lista_->textoActual(listaAnimales::ColCodigo);
    abrirRegistro();
}

// The record reads the mode variables as it is built; a save announces the
// stored animal, and filaGuardada brings its row into the list.
void AMain::abrirRegistro() {
    Anew registro(this);
    dialogos::ejecutar(registro);
}

// The genetics screen shows the list's current animal, taken as "Modificar"
// takes it; on an empty list nothing opens.
void AMain::VerGenetica() {
    if (lista_->modelo()->cantidad() == 0 || lista_->filaActual() < 0) return;
    Modulo::CodigoActual = lista_->textoActual(listaAnimales::ColCodigo);
    abridor::aperturas().genetica(this);
}

void AMain::Eliminar() {
    if (lista_->modelo()->cantidad() == 0) {
        mensajes::mostrar(kSinAnimales, mensajes::Icono::Informacion, mensajes::Botones::Aceptar,
                          kTituloAtencionPuntos, this);
        return;
    }
    const int fila = lista_->filaActual();
    if (fila < 0) return;
    const QString codigo = lista_->modelo()->texto(fila, listaAnimales::ColCodigo);
    const auto respuesta =
        mensajes::mostrar(QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE ANIMAL?\rCODIGO: ") + codigo,
                          mensajes::Icono::Pregunta, mensajes::Botones::SiNo, kTituloAtencionPuntos, this);
    if (respuesta != mensajes::Respuesta::Si) return;
    QStringList crias;
    try {
        crias = listaAnimales::eliminar(codigo);
    } catch (const ErrorBase&) {
        mensajes::mostrar(QStringLiteral("NO SE PUDO ELIMINAR EL ANIMAL\rCODIGO: ") + codigo,
                          mensajes::Icono::Critico, mensajes::Botones::Aceptar, kTituloAtencionPuntos, this);
        return;
    }
    programatico_ = true;
    lista_->modelo()->quitar(fila);
    lista_->seleccionarFila(qMin(fila, lista_->modelo()->cantidad() - 1));
    programatico_ = false;
    // Her nursing young left the battery with her.
    refrescarFilas(crias);
    escribirTotal();
}

void AMain::Toolbar1_ButtonClick(int indice) {
    switch (indice) {
    case 2:
        Modulo::ModoAnew = -1;
        Modulo::AnewDesdeCrias = 0;
        Modulo::AnewDesdeBopc = 0;
        abrirRegistro();
        break;
    case 3:
        Eliminar();
        break;
    case 4:
        Modificar();
        break;
    case 6:
        VerGenetica();
        break;
    case 7:
        abridor::aperturas().pieles(this);
        break;
    case 8:
        abridor::aperturas().historiaClinica(this);
        break;
    case 9:
        abridor::aperturas().muertes(this);
        break;
    case 10:
        abridor::aperturas().ventas(this);
        break;
    default:
        break;
    }
}

void AMain::filaGuardada(const avisos::AnimalGuardado& aviso) {
    // Saved from the nursing-young screen or from a cage: the list is left alone.
    if (Modulo::AnewDesdeCrias != 0 || Modulo::AnewDesdeBopc != 0) return;
    // The row as now stored, read before the list changes: a failure to read
    // it leaves the list as it was (what was saved stays saved).
    std::optional<FilaLista> guardada;
    try {
        guardada = listaAnimales::fila(aviso.codigo);
    } catch (const ErrorBase&) {
        return;
    }
    ModeloLista* m = lista_->modelo();
    bool eraActual = false;
    programatico_ = true;
    if (!aviso.nuevo) {
        const int anterior = m->buscarTexto(listaAnimales::ColCodigo, aviso.codigoAnterior);
        if (anterior >= 0) {
            eraActual = anterior == lista_->filaActual();
            m->quitar(anterior);
        }
    }
    if (guardada) {
        m->agregar(std::move(*guardada));
        if (eraActual || lista_->filaActual() < 0) lista_->seleccionarFila(m->cantidad() - 1);
    }
    programatico_ = false;
    // Her young follow her to a new cage, and children keep naming their
    // parent by a changed code: their rows are read again where they stand.
    try {
        ponerFilas(listaAnimales::filasDeHijos(aviso.codigo, juego_));
    } catch (const ErrorBase&) {
        // The save itself went through: those rows keep what they showed.
    }
    escribirTotal();
}

void AMain::refrescarFilas(const QStringList& codigos) {
    if (codigos.isEmpty()) return;
    try {
        ponerFilas(listaAnimales::filas(codigos, juego_));
    } catch (const ErrorBase&) {
        // What was saved stays saved: the rows keep what they showed.
    }
}

void AMain::ponerFilas(std::vector<FilaLista> filas) {
    // Each animal's row as now stored, by its stored code.
    QHash<QString, FilaLista> nuevas;
    for (FilaLista& f : filas) {
        const QString codigo = f.textos.value(listaAnimales::ColCodigo);
        nuevas.insert(codigo, std::move(f));
    }
    ModeloLista* m = lista_->modelo();
    programatico_ = true;
    for (int i = 0; i < m->cantidad() && !nuevas.isEmpty(); ++i) {
        const QString codigo = m->texto(i, listaAnimales::ColCodigo);
        if (nuevas.contains(codigo)) m->reemplazar(i, nuevas.take(codigo));
    }
    programatico_ = false;
}
