/*
 * Runs the battery configuration dialog. The list is filled from the table when the dialog is
 * built, and picking a row copies that battery's name, rows and columns into the three boxes. Add,
 * modify and delete read those boxes and run the baterias checks. Each change is written through
 * at once, and the list model is then edited in place rather than reloaded. Every refusal goes
 * through rechazar, which shows it and moves the focus. Renames and deletions are appended to
 * cambios_ in the order they happen, so nombreVigente can later follow a name through all of them.
 */
#include "batteries/CBat.h"

#include "batteries/Baterias.h"
#include "batteries/Pinturas.h"
#include "common/Controles.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Texto.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using baterias::Campo;

namespace {

// Icon key registered in the constructor and given to every row that filaDe builds.
const QString kIconoBateria = QStringLiteral("BateriaTilde");

// The first column stays empty under the icon. The row key is the stored battery name, and modify
// and delete read that key, not the displayed text, to find the battery.
FilaLista filaDe(const QString& nombre, const QString& filas, const QString& columnas) {
    return {kIconoBateria, {QString(), nombre, filas, columnas}, nombre};
}

QLabel* etiquetaNegrita(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void mostrar(const baterias::Rechazo& r, QWidget* padre) {
    mensajes::mostrar(r.texto, r.icono, mensajes::Botones::Aceptar, r.titulo, padre);
}

}  // namespace

CBat::CBat(QWidget* padre) : QDialog(padre) {
    iconos::registrar(kIconoBateria, [] { return pinturas::figura(pinturas::Figura::Tilde, 16); });
    setWindowTitle(QStringLiteral("Configuracion de Baterias"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fixed-size dialog: no layout, so every child below is placed by an explicit rectangle.
    setFixedSize(tw(7380), tw(6090));

    auto* Frame1 = new QGroupBox(QStringLiteral("Baterias"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rectTw(60, 0, 7260, 5430));

    // Puts a bold label above its box and makes the box the label's buddy, so the label's shortcut
    // moves the focus into the box.
    auto campo = [&](const QString& nombreObjeto, const QString& etiqueta, int izquierda, int ancho) {
        auto* l = etiquetaNegrita(etiqueta, Frame1);
        l->setGeometry(rectTw(izquierda, 270, ancho + 600, 240));
        auto* caja = nombrar(new QLineEdit(Frame1), etiqueta);
        caja->setObjectName(nombreObjeto);
        caja->setGeometry(rectTw(izquierda, 510, ancho, 315));
        l->setBuddy(caja);
        return caja;
    };
    BNombre = campo(QStringLiteral("BNombre"), QStringLiteral("Nombre de bateria"), 120, 2655);
    BNombre->setMaxLength(15);
    cajaDeNombre(BNombre);
    BFilas = campo(QStringLiteral("BFilas"), QStringLiteral("Filas"), 2895, 975);
    BColumnas = campo(QStringLiteral("BColumnas"), QStringLiteral("Columnas"), 3990, 975);
    elegirTodoAlEntrar(BFilas);
    elegirTodoAlEntrar(BColumnas);

    auto boton = [&](pinturas::Figura f, const QString& nombreObjeto, const QString& nombre, int izquierda) {
        auto* b = pinturas::botonFigura(f, nombre, Frame1);
        b->setObjectName(nombreObjeto);
        b->setGeometry(rectTw(izquierda, 300, 585, 585));
        return b;
    };
    auto* Command1 = boton(pinturas::Figura::Mas, QStringLiteral("Command1"), QStringLiteral("Agregar"), 5175);
    auto* Command2 = boton(pinturas::Figura::Cruz, QStringLiteral("Command2"), QStringLiteral("Eliminar"), 5850);
    auto* Command4 = boton(pinturas::Figura::Reciclar, QStringLiteral("Command4"), QStringLiteral("Modificar"), 6525);

    // Four columns: the unnamed one holds the icon, and the other three repeat what filaDe puts in
    // each row.
    ListaB = nombrar(new ListaIconos(Frame1), QStringLiteral("Baterias"));
    ListaB->setObjectName(QStringLiteral("ListaB"));
    ListaB->setGeometry(rectTw(75, 1035, 7095, 4275));
    ListaB->fijarColumnas({QString(), QStringLiteral("Nombre"), QStringLiteral("Filas"), QStringLiteral("Columnas")},
                          {tw(706), tw(2646), tw(1764), tw(1764)});
    // Kept unsortable, so rows stay in the order they were loaded, appended or moved to the end.
    ListaB->fijarOrdenable(false);

    auto* Command3 = pinturas::colocar(botonAceptar(this), QStringLiteral("Command3"), 5805, 5520, 1455, 495);

    // Only a click adds, deletes or modifies: Enter in a box presses nothing.
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &CBat::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CBat::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &CBat::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    // A row reached with the keys is picked as a clicked one: the boxes show
    // the battery that modify and delete act on.
    connect(ListaB, &ListaIconos::filaElegida, this, &CBat::ListaB_Click);

    // Filled last, after the icon is registered and the columns are set.
    cargar();
}

void CBat::cargar() {
    std::vector<FilaLista> filas;
    for (const auto& b : baterias::enOrdenDeTabla())
        filas.push_back(filaDe(b.nombre, QString::number(b.filas), QString::number(b.columnas)));
    ListaB->cargar(std::move(filas));
}

// An index outside the model, such as -1 when no row is reached, is ignored and leaves the boxes
// as they are.
void CBat::ListaB_Click(int fila) {
    const ModeloLista& m = *ListaB->modelo();
    if (fila < 0 || fila >= m.cantidad()) return;
    ListaB->seleccionarFila(fila);
    BNombre->setText(m.texto(fila, 1));
    BFilas->setText(m.texto(fila, 2));
    BColumnas->setText(m.texto(fila, 3));
}

void CBat::vaciarCajas() {
    BNombre->clear();
    BFilas->clear();
    BColumnas->clear();
}

// Returns true only when there was a refusal, so callers write `if (rechazar(...)) return;`. With
// no refusal nothing is shown and the focus stays put.
bool CBat::rechazar(const std::optional<baterias::Rechazo>& r) {
    if (!r) return false;
    mostrar(*r, this);
    switch (r->foco) {
    case Campo::Nombre: BNombre->setFocus(); break;
    case Campo::Filas: BFilas->setFocus(); break;
    case Campo::Columnas: BColumnas->setFocus(); break;
    case Campo::Ninguno: break;
    }
    return true;
}

bool CBat::listaVacia() {
    // False only when rows exist and one of them is current. A list with rows but no current row
    // also shows the notice and blocks the action.
    if (ListaB->modelo()->cantidad() > 0 && ListaB->filaActual() >= 0) return false;
    mensajes::mostrar(QStringLiteral("NO HAY BATERIAS CARGADAS"), mensajes::Icono::Informacion,
                      mensajes::Botones::Aceptar, QStringLiteral("Atencion..."), this);
    return true;
}

void CBat::Command1_Click() {
    const QString nombre = BNombre->text();
    // The texts are checked before numeroDe converts them, so numeroDe only ever sees boxes the
    // checks have passed.
    if (rechazar(baterias::controlarAlta(nombre, BFilas->text(), BColumnas->text()))) return;
    const baterias::Bateria b{nombre, baterias::numeroDe(BFilas->text()), baterias::numeroDe(BColumnas->text())};
    switch (baterias::agregar(b)) {
    // A duplicate found by agregar gets the same refusal as one found by modificar. A Fallo
    // returns without touching the list or the boxes.
    case baterias::Resultado::NombreExistente: mostrar(baterias::nombreExistente(), this); return;
    case baterias::Resultado::Fallo: return;
    case baterias::Resultado::Hecho: break;
    }
    // The list row shows the box texts as typed, next to the name stored unchanged.
    ListaB->modelo()->agregar(filaDe(nombre, BFilas->text(), BColumnas->text()));
    // Selects the first row when nothing was selected, so modify and delete have a target after
    // the first add.
    if (ListaB->filaActual() < 0) ListaB->seleccionarFila(0);
    vaciarCajas();
}

void CBat::Command4_Click() {
    const QString nombre = BNombre->text();
    const QString filas = BFilas->text();
    const QString columnas = BColumnas->text();
    // Checks run in a fixed order and stop at the first refusal: numbers present, row range,
    // column range, reserved name. The list selection is checked only after all of them pass.
    std::optional<baterias::Rechazo> r = baterias::controlarNumeros(nombre, filas, columnas);
    if (!r) r = baterias::controlarFilas(nombre, filas);
    if (!r) r = baterias::controlarColumnas(nombre, columnas);
    // Refused before the confirmation: no answer would make it a battery.
    if (!r) r = baterias::controlarReservado(nombre);
    if (rechazar(r) || listaVacia()) return;
    const int fila = ListaB->filaActual();
    const ModeloLista& m = *ListaB->modelo();
    // No animal nor assignment may be left outside the battery's new size.
    if (rechazar(baterias::controlarAchique(m.fila(fila).clave.toString(), baterias::numeroDe(filas),
                                            baterias::numeroDe(columnas))))
        return;
    // Old values come from the selected list row and new ones from the boxes. Each \r is a line
    // break in the message.
    const QString pregunta = QStringLiteral("¿ESTA SEGURO DE MODIFICAR LA SIGUIENTE BATERIA?\r\r") +
                             QStringLiteral("NOMBRE: ") + m.texto(fila, 1) + QStringLiteral("\rFILAS: ") +
                             m.texto(fila, 2) + QStringLiteral("\rCOLUMNAS: ") + m.texto(fila, 3) +
                             QStringLiteral("\r\rPOR\r\rNOMBRE: ") + nombre + QStringLiteral("\rFILAS: ") + filas +
                             QStringLiteral("\rCOLUMNAS: ") + columnas;
    if (!mensajes::preguntarSiNo(pregunta, {}, this)) return;
    // The name check comes only after the user confirms, so a bad name is refused after the
    // question.
    if (rechazar(baterias::controlarNombre(nombre))) return;
    const baterias::Bateria b{nombre, baterias::numeroDe(filas), baterias::numeroDe(columnas)};
    switch (baterias::modificar(m.fila(fila).clave.toString(), b)) {
    case baterias::Resultado::NombreExistente: mostrar(baterias::nombreExistente(), this); return;
    case baterias::Resultado::Fallo: return;
    case baterias::Resultado::Hecho: break;
    }
    // Recorded even when the name is unchanged, in which case the pair maps the name to itself.
    cambios_.push_back({m.fila(fila).clave.toString(), nombre});
    ListaB->modelo()->reemplazarAlFinal(fila, filaDe(nombre, filas, columnas));
    // The replaced row is selected at index cantidad() - 1. For example, modifying row 0 of three
    // leaves row 2 selected.
    ListaB->seleccionarFila(ListaB->modelo()->cantidad() - 1);
    vaciarCajas();
}

void CBat::Command2_Click() {
    if (listaVacia()) return;
    const int fila = ListaB->filaActual();
    const QString nombre = ListaB->modelo()->fila(fila).clave.toString();
    // A battery goes only once no one stands in it.
    if (rechazar(baterias::controlarEliminacion(nombre))) return;
    if (!mensajes::preguntarSiNo(QStringLiteral("¿ESTA SEGURO DE ELIMINAR LA BATERIA ") + nombre + QStringLiteral("?"),
                                 QStringLiteral("Atencion..."), this))
        return;
    baterias::eliminar(nombre);
    // An empty second member marks the battery as deleted for nombreVigente.
    cambios_.push_back({nombre, QString()});
    ListaB->modelo()->quitar(fila);
    // Selects the row that took its place, or the new last row. Deleting row 2 of 3 selects row 1.
    // Deleting the only row passes qMin(0, -1) = -1.
    ListaB->seleccionarFila(qMin(fila, ListaB->modelo()->cantidad() - 1));
    vaciarCajas();
}

QString CBat::nombreVigente(const QString& nombre) const {
    // Applies every change in order, so renames chain: A→B then B→C turns A into C. Once a
    // deletion empties the name, the isEmpty test stops any later pair from matching.
    QString r = nombre;
    for (const auto& [anterior, nuevo] : cambios_)
        if (!r.isEmpty() && texto::comparar(r.toStdString(), anterior.toStdString()) == 0) r = nuevo;
    return r;
}
