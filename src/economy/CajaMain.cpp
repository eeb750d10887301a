/*
 * Builds the cash book dialog and keeps its list in step with caja::buscar. Buscar reads the four
 * filters, stores the Resultado and loads its rows, giving an icon only to movement rows and cell
 * colours only to the totals rows. The toolbar opens the entry dialog, which receives this window
 * and calls Buscar itself once it stores a movement. Deleting calls Buscar after removing the row,
 * so the totals and the balance are recomputed from the table rather than adjusted. Printing reads
 * back the rows the list shows.
 */
#include "economy/CajaMain.h"

#include "common/Cabana.h"
#include "common/DialogoFijo.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/EnterBusca.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "economy/CajaNew.h"
#include "economy/IconosEconomia.h"
#include "economy/Pantallas.h"
#include "reports/Impresion.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

const QString kAtencion = QStringLiteral("Atencion...");

// The three cells a totals row fills: "Detalles", "Ingresos" and "Egresos".
std::vector<EstiloCelda> estilosDe(caja::Estilo estilo) {
    // Movement and blank rows get an empty vector, with no per-cell styles. Totals rows get six
    // entries: columns 2 to 4 are green for incomes and red for expenses. The balance row covers
    // columns 2 to 5 with an unset QColor.
    std::vector<EstiloCelda> r(6);
    switch (estilo) {
    case caja::Estilo::TotalIngresos:
        for (int c : {2, 3, 4}) r[static_cast<size_t>(c)] = {QColor(0, 255, 0), true};
        return r;
    case caja::Estilo::TotalEgresos:
        for (int c : {2, 3, 4}) r[static_cast<size_t>(c)] = {QColor(255, 0, 0), true};
        return r;
    case caja::Estilo::Saldo:
        for (int c : {2, 3, 4, 5}) r[static_cast<size_t>(c)] = {QColor(), true};
        return r;
    case caja::Estilo::Movimiento:
    case caja::Estilo::Blanco: break;
    }
    return {};
}

FilaLista filaDeLista(const caja::Fila& f) {
    // Only movement rows carry the icon and a key; the closing rows get an empty QVariant as key.
    const bool movimiento = f.estilo == caja::Estilo::Movimiento;
    return {movimiento ? iconosEconomia::kMovimiento : QString(), f.textos, f.clave ? QVariant(*f.clave) : QVariant(),
            estilosDe(f.estilo)};
}

}  // namespace

CajaMain::CajaMain(QWidget* padre) : QDialog(padre) {
    iconosEconomia::registrar();
    prepararDialogoFijo(*this, "CajaMain", QStringLiteral("Caja..."), 9870, 8085);
    setWindowIcon(iconosEconomia::deCaja(iconosEconomia::Herramienta::Caja));

    using iconosEconomia::Herramienta;
    // Buttons sit at positions 1, 2 and 4 of 4, the same positions Toolbar1_ButtonClick switches
    // on and boton() counts from 1.
    auto* barra = pantallas::barra(this, 4,
                                   {{1, QStringLiteral("Agregar"), iconosEconomia::deCaja(Herramienta::Nuevo)},
                                    {2, QStringLiteral("Eliminar"), iconosEconomia::deCaja(Herramienta::Eliminar)},
                                    {4, QStringLiteral("Imprimir"), iconosEconomia::deCaja(Herramienta::Imprimir)}},
                                   [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);
    barra->setGeometry(0, 0, width(), tw(1080));

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Movimientos"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->fijarColumnas(caja::encabezados(), {tw(500), tw(2000), tw(4000), tw(1000), tw(1000), tw(1000)});
    Lista->fijarOrdenable(false);
    for (int c : {1, 3, 4}) Lista->modelo()->fijarAlineacion(c, Qt::AlignCenter);
    Lista->setGeometry(rectTw(60, 1140, 9750, 4155));

    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(rectTw(60, 5385, 7500, 2580));
    const QString rDesde = QStringLiteral("Desde:"), rHasta = QStringLiteral("Hasta:"),
                  rMovimientos = QStringLiteral("Movimientos:"), rPalabra = QStringLiteral("Palabra Clave:");
    auto* lDesde = pantallas::etiqueta(rDesde, marco, 120, 300);
    Dt1 = nombrar(new SelectorFecha(marco), rDesde);
    Dt1->setObjectName(QStringLiteral("Dt1"));
    Dt1->setGeometry(rectTw(1680, 240, 1695, 345));
    Check1 = new QCheckBox(QStringLiteral("Inicio de Actividades"), marco);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(rectTw(3540, 270, 2700, 285));
    auto* lHasta = pantallas::etiqueta(rHasta, marco, 120, 780);
    Dt2 = nombrar(new SelectorFecha(marco), rHasta);
    Dt2->setObjectName(QStringLiteral("Dt2"));
    Dt2->setGeometry(rectTw(1680, 720, 1695, 345));
    auto* lMovimientos = pantallas::etiqueta(rMovimientos, marco, 120, 1260);
    Combo1 = nombrar(new QComboBox(marco), rMovimientos);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(caja::tipos());
    Combo1->setGeometry(rectTw(1680, 1200, 1695, 345));
    auto* lPalabra = pantallas::etiqueta(rPalabra, marco, 120, 1740);
    Palabra = nombrar(new QLineEdit(marco), rPalabra);
    Palabra->setObjectName(QStringLiteral("Palabra"));
    Palabra->setGeometry(rectTw(1680, 1680, 3495, 345));
    lDesde->setBuddy(Dt1);
    lHasta->setBuddy(Dt2);
    lMovimientos->setBuddy(Combo1);
    lPalabra->setBuddy(Palabra);
    auto* buscar = colocar(new BotonImagen(QStringLiteral("Buscar"), marco, QColor(70, 120, 190)), "Command1", 5640,
                           1920, 1695, 495);
    // Both buttons are kept from becoming the dialog's default button, which Enter in a field
    // would press; Enter in Palabra is joined to Buscar by enterBusca::unir instead.
    buscar->setAutoDefault(false);
    auto* aceptar = colocar(botonAceptar(this), "Aceptar", 8220, 7410, 1455, 555);
    aceptar->setAutoDefault(false);

    connect(Check1, &QCheckBox::toggled, this, &CajaMain::Check1_Click);
    connect(buscar, &QPushButton::clicked, this, &CajaMain::Buscar);
    enterBusca::unir(Palabra, buscar);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

    // The book opens on today's movements of every kind.
    Combo1->setCurrentIndex(0);
    Dt1->setDate(QDate::currentDate());
    Dt2->setDate(QDate::currentDate());
    Buscar();
}

// Positions count from 1; a position outside the list gives nullptr through QList::value.
QAction* CajaMain::boton(int posicion) const { return botones_.value(posicion - 1); }

void CajaMain::Buscar() {
    // The kind sent is the combo's visible text, which caja::buscar maps to a pattern; the result
    // is kept so resultado() answers for exactly the rows shown.
    resultado_ = caja::buscar({Dt1->date(), Dt2->date(), Combo1->currentText(), Palabra->text()});
    std::vector<FilaLista> filas;
    filas.reserve(resultado_.filas.size());
    for (const caja::Fila& f : resultado_.filas) filas.push_back(filaDeLista(f));
    Lista->cargar(std::move(filas));
}

// Ticking copies the farm's start of activities into "Desde:"; neither
// ticking nor unticking searches.
void CajaMain::Check1_Click(bool marcado) {
    if (!marcado) return;
    const QDate inicio = cabana::leer().inicio;
    // An invalid or unset start date leaves Desde as it was.
    if (inicio.isValid()) Dt1->setDate(inicio);
}

void CajaMain::Toolbar1_ButtonClick(int posicion) {
    switch (posicion) {
    case 1: {
        // The entry dialog refreshes this list itself when it saves, so nothing is reloaded here
        // after it closes.
        CajaNew entrada(*this, this);
        dialogos::ejecutar(entrada);
        break;
    }
    case 2: Eliminar(); break;
    case 4: imprimir(); break;
    default: break;
    }
}

void CajaMain::Eliminar() {
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    // Column 1 holds the date, which only movement rows fill, so the blank, totals and balance
    // rows are refused here.
    if (Lista->modelo()->texto(fila, 1).isEmpty()) {
        mensajes::mostrar(QStringLiteral("NO SE PUEDE ELIMINAR ESTE CAMPO"), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, kAtencion, this);
        return;
    }
    if (!mensajes::preguntarSiNo(QStringLiteral("¿Esta seguro de eliminar: ?\r") + Lista->modelo()->texto(fila, 2),
                                 kAtencion, this))
        return;
    // After the row is removed, Buscar rebuilds the list, the totals and the balance from the
    // table.
    pantallas::quitarSeleccionada(*Lista, caja::eliminar, QStringLiteral("NO SE PUDO ELIMINAR EL MOVIMIENTO"), this);
    Buscar();
}

// Every row shown, the closing rows too.
void CajaMain::imprimir() {
    // The texts come from the list model, so a print matches the last search even if the filters
    // were changed without searching again.
    const std::vector<QStringList> filas = pantallas::filasMostradas(*Lista->modelo());
    reportes::imprimir(caja::kClaveReporte, [&filas](Conexion& rep) { caja::prepararImpresion(rep, filas); }, this);
}
