/*
 * Fills three linked combo boxes: choosing a battery refills the rows, and choosing a row refills
 * the columns. The constructor fills the battery list with its signals blocked, so nothing reacts
 * at start. After that, currentIndexChanged on the battery and row lists drives alElegirBateria
 * and alElegirFila. columnas_ carries the chosen battery's column count from the battery choice to
 * the row choice. A database error (ErrorBase) is swallowed and leaves the affected list shorter
 * or empty.
 */
#include "batteries/ListasLugar.h"

#include "animals/Animales.h"
#include "batteries/Baterias.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>

using animales::kSinAsignar;

namespace {

// Chooses the entry of that text and runs what the choice does, even when
// it was chosen already.
template <typename Reaccion>
void elegir(QComboBox* lista, const QString& texto, Reaccion reaccion) {
    // Qt::MatchFixedString makes the match ignore letter case. When the text is not found, the
    // list and the lists that depend on it stay as they were.
    const int i = lista->findText(texto, Qt::MatchFixedString);
    if (i < 0) return;
    {
        // With the signal blocked, a changed index does not also fire the connected slot, so the
        // reaction runs exactly once. Calling it explicitly also makes it run when the index was
        // already i.
        const QSignalBlocker bloqueo(lista);
        lista->setCurrentIndex(i);
    }
    reaccion();
}

// A box narrower than a battery's name opens its list as wide as the
// longest entry, so that every name is read whole where it is chosen.
void abrirAnchoComoSuTexto(QComboBox* lista) {
    QAbstractItemView* vista = lista->view();
    int ancho = vista->sizeHintForColumn(0) + 2 * vista->frameWidth();
    // A list holding more than maxVisibleItems entries shows a scroll bar, which takes width from
    // the entries.
    if (lista->count() > lista->maxVisibleItems()) ancho += vista->verticalScrollBar()->sizeHint().width();
    vista->setMinimumWidth(ancho);
}

}  // namespace

ListasLugar::ListasLugar(QComboBox* bateria, QComboBox* fila, QComboBox* columna, std::function<bool()> lactante)
    : QObject(bateria->parent()),
      bateria_(bateria),
      fila_(fila),
      columna_(columna),
      lactante_(std::move(lactante)) {
    // If reading the battery names fails, "Sin Asignar" is the only choice offered.
    QStringList lugares{kSinAsignar};
    try {
        lugares << baterias::nombres();
    } catch (const ErrorBase&) {
    }
    {
        const QSignalBlocker bloqueo(bateria_);
        bateria_->addItems(lugares);
        // Index -1 leaves nothing chosen, and the blocker keeps alElegirBateria from running
        // during the fill.
        bateria_->setCurrentIndex(-1);
    }
    abrirAnchoComoSuTexto(bateria_);
    connect(bateria_, &QComboBox::currentIndexChanged, this, [this] { alElegirBateria(); });
    connect(fila_, &QComboBox::currentIndexChanged, this, [this] { alElegirFila(); });
}

void ListasLugar::elegirBateria(const QString& nombre) { elegir(bateria_, nombre, [this] { alElegirBateria(); }); }

void ListasLugar::elegirFila(const QString& fila) { elegir(fila_, fila, [this] { alElegirFila(); }); }

void ListasLugar::elegirColumna(const QString& columna) { elegir(columna_, columna, [] {}); }

void ListasLugar::alElegirBateria() {
    // Blocking fila_ keeps clearing and refilling the rows from triggering alElegirFila. The
    // column list is cleared here directly.
    const QSignalBlocker bloqueo(fila_);
    fila_->clear();
    columna_->clear();
    if (bateria_->currentIndex() < 0) return;
    // "Sin Asignar" gets one chosen entry in both lists, so completo accepts this place.
    if (bateria_->currentText() == kSinAsignar) {
        fila_->addItem(kSinAsignar);
        fila_->setCurrentIndex(0);
        columna_->addItem(kSinAsignar);
        columna_->setCurrentIndex(0);
        return;
    }
    std::optional<baterias::Bateria> b;
    try {
        b = baterias::buscar(bateria_->currentText());
    } catch (const ErrorBase&) {
    }
    // A battery not found, or a failed lookup, gives 0 columns and no rows. A battery with filas 4
    // offers "1" to "4".
    columnas_ = b ? b->columnas : 0;
    for (int f = 1; f <= (b ? b->filas : 0); ++f) fila_->addItem(QString::number(f));
    fila_->setCurrentIndex(-1);
}

void ListasLugar::alElegirFila() {
    if (bateria_->currentText() == kSinAsignar || fila_->currentIndex() < 0) return;
    columna_->clear();
    // An empty lactante_ (the default) counts as not a nursing young.
    const bool lactante = lactante_ && lactante_();
    try {
        columna_->addItems(
            animales::columnasOfrecidas(bateria_->currentText(), fila_->currentText().toInt(), columnas_, lactante));
    } catch (const ErrorBase&) {
    }
    columna_->setCurrentIndex(-1);
}

bool ListasLugar::completo(QWidget* padre) const {
    return lugarCompleto(bateria_->currentText(), fila_->currentText(), columna_->currentText(), padre);
}

bool lugarCompleto(const QString& bateria, const QString& fila, const QString& columna, QWidget* padre) {
    // Only checks that the three texts are non-empty, not that they name a real place.
    if (!bateria.isEmpty() && !fila.isEmpty() && !columna.isEmpty()) return true;
    mensajes::mostrar(QStringLiteral("COMPLETE LOS DATOS"), mensajes::Icono::Informacion, mensajes::Botones::Aceptar,
                      QStringLiteral("Atencion..."), padre);
    return false;
}
