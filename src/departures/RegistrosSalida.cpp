/*
 * Implements the shared search window for the three kinds of departure record (skins, deaths,
 * sales) and its three concrete windows. construir builds the toolbar, a list whose columns come
 * from salidas::descripcion, a search frame and a button column. Form_Load then puts today in both
 * date boxes and runs the first search. The toolbar opens the kind's entry dialog after setting
 * that kind's Modulo mode flag, deletes the selected record, or passes the list's model to
 * salidas::imprimir. MuerteMain adds a button that opens the death-cause catalogue for
 * maintenance.
 */
#include "departures/RegistrosSalida.h"

#include "common/Cabana.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/EnterBusca.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "departures/BarraSalidas.h"
#include "departures/EntradasSalida.h"
#include "departures/MuerteTipos.h"
#include "departures/PantallasSalud.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

// What the screens of the three kinds say.
struct Textos {
    const char* nombre;
    QString titulo;
    QString desde;
    QString hasta;
    QString palabra;
};

// Piel and Muerte return from their cases. Venta, and any value outside the enum, reach the sales
// texts after the switch.
Textos textosDe(salidas::Clase clase) {
    switch (clase) {
    case salidas::Clase::Piel:
        return {"PielMain", QStringLiteral("Pieles..."), QStringLiteral("Fecha Sacrificio Desde:"),
                QStringLiteral("Fecha Sacrificio Hasta:"), QStringLiteral("Detalles:")};
    case salidas::Clase::Muerte:
        return {"MuerteMain", QStringLiteral("Muertes..."), QStringLiteral("Fecha Deceso Desde:"),
                QStringLiteral("Fecha Deceso Hasta:"), QStringLiteral("Motivo:")};
    case salidas::Clase::Venta:
        break;
    }
    return {"VentasMain", QStringLiteral("Ventas"), QStringLiteral("Fecha Venta Desde:"),
            QStringLiteral("Fecha Venta Hasta:"), QStringLiteral("Observaciones:")};
}

}  // namespace

// construir must run before Form_Load, because Form_Load writes the date boxes and fills the list
// that construir creates.
RegistroSalidas::RegistroSalidas(salidas::Clase clase, QWidget* padre) : QDialog(padre), clase_(clase) {
    construir();
    Form_Load();
}

void RegistroSalidas::construir() {
    const Textos t = textosDe(clase_);
    setObjectName(QString::fromLatin1(t.nombre));
    setWindowTitle(t.titulo);
    setAccessibleName(t.titulo);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    Toolbar1 = barraSalidas::crearDeRegistro(this, [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);

    Lista = nombrar(new ListaIconos(this), t.titulo);
    Lista->setObjectName(QStringLiteral("Lista"));
    const salidas::Descripcion& d = salidas::descripcion(clase_);
    // The icon column gets a fixed 500 twips. Each later column gets the larger of tw(1100) and
    // its heading's width plus 24 pixels. Example: a heading 90 pixels wide gets 114 pixels,
    // unless tw(1100) is wider.
    std::vector<int> anchos{tw(500)};
    const QFontMetrics medida(Lista->font());
    for (qsizetype i = 1; i < d.encabezados.size(); ++i)
        anchos.push_back(qMax(tw(1100), medida.horizontalAdvance(d.encabezados[i]) + 24));
    Lista->fijarColumnas(d.encabezados, anchos);

    auto* busqueda = new QGroupBox(this);
    busqueda->setObjectName(QStringLiteral("Frame1"));
    auto* rejilla = new QGridLayout(busqueda);
    Dt1 = nombrar(new SelectorFecha(busqueda), t.desde);
    Dt1->setObjectName(QStringLiteral("Dt1"));
    Dt2 = nombrar(new SelectorFecha(busqueda), t.hasta);
    Dt2->setObjectName(QStringLiteral("Dt2"));
    Palabra = nombrar(new QLineEdit(busqueda), t.palabra);
    Palabra->setObjectName(QStringLiteral("Palabra"));
    Check1 = new QCheckBox(QStringLiteral("Inicio de Actividades"), busqueda);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setAccessibleName(Check1->text());
    Busqueda = new BotonImagen(QStringLiteral("Buscar"), busqueda, QColor(60, 110, 190));
    Busqueda->setObjectName(QStringLiteral("Busqueda"));
    Busqueda->fijarTamano(tw(1455), tw(795));
    auto* etiquetaDesde = pantallasSalud::rotulo(t.desde, busqueda);
    auto* etiquetaHasta = pantallasSalud::rotulo(t.hasta, busqueda);
    auto* etiquetaPalabra = pantallasSalud::rotulo(t.palabra, busqueda);
    etiquetaDesde->setBuddy(Dt1);
    etiquetaHasta->setBuddy(Dt2);
    etiquetaPalabra->setBuddy(Palabra);
    rejilla->addWidget(etiquetaDesde, 0, 0);
    rejilla->addWidget(Dt1, 0, 1);
    rejilla->addWidget(Check1, 0, 2);
    rejilla->addWidget(etiquetaHasta, 1, 0);
    rejilla->addWidget(Dt2, 1, 1);
    rejilla->addWidget(etiquetaPalabra, 2, 0);
    rejilla->addWidget(Palabra, 2, 1, 1, 2);
    // The search button spans all three rows in column 3. Column 2 stretches, so the word box,
    // which spans columns 1 and 2, takes the spare width.
    rejilla->addWidget(Busqueda, 0, 3, 3, 1, Qt::AlignCenter);
    rejilla->setColumnStretch(2, 1);

    marcoBotones_ = new QGroupBox(this);
    marcoBotones_->setObjectName(QStringLiteral("Frame2"));
    auto* columnaBotones = new QVBoxLayout(marcoBotones_);
    Command1 = new BotonImagen(QStringLiteral("Cerrar"), marcoBotones_, QColor(200, 50, 50));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->fijarTamano(tw(2250), tw(495));
    columnaBotones->addWidget(Command1);
    columnaBotones->addStretch();

    auto* pie = new QHBoxLayout;
    pie->addWidget(busqueda, 1);
    pie->addWidget(marcoBotones_);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 0, 4, 4);
    todo->setMenuBar(Toolbar1);
    todo->addWidget(Lista, 1);
    todo->addLayout(pie);
    resize(tw(13500), tw(7500));

    // Enter in a box presses no button.
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(Busqueda, &QPushButton::clicked, this, &RegistroSalidas::Buscar);
    enterBusca::unir(Palabra, Busqueda);
    // toggled fires on both checking and unchecking; Check1_Click acts only when the box becomes
    // checked.
    connect(Check1, &QCheckBox::toggled, this, &RegistroSalidas::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void RegistroSalidas::Form_Load() {
    // The first search therefore uses today as both ends of the range.
    Dt1->setDate(QDate::currentDate());
    Dt2->setDate(QDate::currentDate());
    Buscar();
}

void RegistroSalidas::Buscar() {
    // The list reloads only here; changing a date, the word or the check box does not search by
    // itself.
    Lista->cargar(salidas::buscar(clase_, Dt1->date(), Dt2->date(), Palabra->text()));
}

void RegistroSalidas::Check1_Click() {
    if (!Check1->isChecked()) return;
    // If the stored start date is invalid, Dt1 keeps its date while the box stays ticked.
    // Unchecking never restores the earlier date, and no search runs either way.
    const QDate inicio = cabana::leer().inicio;
    if (inicio.isValid()) Dt1->setDate(inicio);
}

void RegistroSalidas::EliminarRegistro() {
    // The question lambda captures this pointer; it runs only inside eliminarSeleccionada, while
    // the list still exists.
    const ModeloLista* modelo = Lista->modelo();
    pantallasSalud::eliminarSeleccionada(
        *Lista,
        {QStringLiteral("NO HAY REGISTROS PARA ELIMINAR"),
         [modelo](int fila) {
             // The question shows the row's columns 1 and 2 joined by " - ". Note that the key is
             // passed on as text, not as a number.
             return QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE REGISTRO?\r") + modelo->texto(fila, 1) +
                    QStringLiteral(" - ") + modelo->texto(fila, 2);
         },
         [this](const QVariant& clave) { salidas::eliminar(clase_, clave.toString()); },
         QStringLiteral("NO SE PUDO ELIMINAR EL REGISTRO")},
        this);
}

// modo is -1 to add and 0 to modify. Each kind's global mode flag is written before its dialog is
// built, the same order Catalogo follows.
void RegistroSalidas::AbrirEntrada(int modo) {
    std::unique_ptr<EntradaSalida> entrada;
    switch (clase_) {
    case salidas::Clase::Piel:
        Modulo::ModoPielNew = modo;
        entrada = std::make_unique<PielNew>(*Lista, this);
        break;
    case salidas::Clase::Muerte:
        Modulo::ModoMuerteNew = modo;
        entrada = std::make_unique<MuerteNew>(*Lista, this);
        break;
    case salidas::Clase::Venta:
        Modulo::ModoVentasNew = modo;
        entrada = std::make_unique<VentasNew>(*Lista, this);
        break;
    }
    dialogos::ejecutar(*entrada);
}

// Only positions 2, 3, 4 and 6 act; every other position does nothing here.
void RegistroSalidas::Toolbar1_ButtonClick(int posicion) {
    switch (posicion) {
    case 2:
        AbrirEntrada(-1);
        break;
    case 3:
        EliminarRegistro();
        break;
    case 4:
        // When refused, no mode flag is written and no dialog opens.
        if (!pantallasSalud::puedeModificar(*Lista, QStringLiteral("NO HAY REGISTROS PARA MODIFICAR"), this)) return;
        AbrirEntrada(0);
        break;
    case 6:
        // Printing uses the list's current model as loaded by the last search, and does not search
        // again.
        salidas::imprimir(clase_, *Lista->modelo(), this);
        break;
    default:
        break;
    }
}

PielMain::PielMain(QWidget* padre) : RegistroSalidas(salidas::Clase::Piel, padre) {}

VentasMain::VentasMain(QWidget* padre) : RegistroSalidas(salidas::Clase::Venta, padre) {}

MuerteMain::MuerteMain(QWidget* padre) : RegistroSalidas(salidas::Clase::Muerte, padre) {
    Command2 = new BotonImagen(QStringLiteral("Tipos de Muerte"), marcoBotones(), QColor(120, 90, 160));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->fijarTamano(tw(2250), tw(495));
    Command2->setAutoDefault(false);
    // marcoBotones was filled by the base constructor. Index 1 puts the button under "Cerrar" and
    // above the stretch; if the layout were not a QVBoxLayout, the button would not be placed at
    // all.
    if (auto* columna = qobject_cast<QVBoxLayout*>(marcoBotones()->layout())) columna->insertWidget(1, Command2);
    connect(Command2, &QPushButton::clicked, this, &MuerteMain::Command2_Click);
}

void MuerteMain::Command2_Click() {
    // With the flag at 0 the catalogue opens for maintenance: no cause box is passed, a
    // double-click does nothing, and "Aceptar" just closes.
    Modulo::ElegirMotivoMuerte = 0;
    MuerteTipos causas(nullptr, this);
    dialogos::ejecutar(causas);
}
