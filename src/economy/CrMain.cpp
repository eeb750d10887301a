/*
 * Builds the supplies screen. The list is filled from insumos::listar at start and replaced by
 * insumos::buscar rows on each search, each row keyed by the supply's codigo. The toolbar opens
 * the supply entry dialog, the suppliers or clients list and the cash book. It hands them their
 * mode through the Modulo globals ModoCrNew, VerClientes and FormOrigen, set just before each
 * opens. disponer sizes the toolbar, search bar and list at construction and on every resize.
 */
#include "economy/CrMain.h"

#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "economy/Pantallas.h"
#include "economy/CajaMain.h"
#include "economy/CrNew.h"
#include "economy/IconosEconomia.h"
#include "economy/Insumos.h"
#include "economy/PMain.h"
#include "reports/Impresion.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

const QString kAtencion = QStringLiteral("Atencion...");

std::vector<FilaLista> filasDeLista(const std::vector<insumos::Fila>& filas) {
    std::vector<FilaLista> r;
    r.reserve(filas.size());
    // Each row's key is the supply's codigo, which deleting and the entry dialog take from the
    // selected row.
    for (const auto& f : filas) r.push_back({iconosEconomia::kInsumo, insumos::textosDeLista(f), f.codigo});
    return r;
}

// Works on a copy, so the widget's font is unchanged until the result is passed to setFont.
QFont negrita(QFont f, qreal puntos) {
    f.setBold(true);
    f.setPointSizeF(puntos);
    return f;
}

}  // namespace

CrMain::CrMain(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("CrMain"));
    setWindowTitle(QStringLiteral("Criadero"));
    setWindowIcon(iconosEconomia::deStock(iconosEconomia::Herramienta::Nuevo));
    iconosEconomia::registrar();
    resize(tw(12165), tw(6500));

    using iconosEconomia::Herramienta;
    auto icono = [](Herramienta h) { return iconosEconomia::deStock(h); };
    Toolbar1 = pantallas::barra(this, 10,
                            {{2, QStringLiteral("Nuevo Insumo"), icono(Herramienta::Nuevo)},
                             {3, QStringLiteral("Eliminar Insumo"), icono(Herramienta::Eliminar)},
                             {4, QStringLiteral("Modificar Insumo"), icono(Herramienta::Modificar)},
                             {6, QStringLiteral("Imprimir Lista"), icono(Herramienta::Imprimir)},
                             {7, QStringLiteral("Proveedores"), icono(Herramienta::Proveedores)},
                             {8, QStringLiteral("Clientes"), icono(Herramienta::Clientes)},
                             {10, QStringLiteral("Caja"), icono(Herramienta::Caja)}},
                            [this](int posicion) { Toolbar1_ButtonClick(posicion); }, botones_);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rectTw(0, 1140, 11665, 525));
    Label1 = new QLabel(QStringLiteral("Buscar Insumo"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(negrita(Label1->font(), 12));
    Label1->move(tw(90), tw(90));
    Label1->adjustSize();
    TxtValor = nombrar(new QLineEdit(Frame1), Label1->text());
    TxtValor->setObjectName(QStringLiteral("TxtValor"));
    TxtValor->setGeometry(rectTw(2160, 75, 3855, 360));
    // The bold label may reach past the 2160 twips the box starts at; the box then moves to 8
    // pixels beyond the label's right edge.
    TxtValor->move(qMax(TxtValor->x(), Label1->geometry().right() + 8), TxtValor->y());
    Label1->setBuddy(TxtValor);
    auto* buscar = new BotonImagen(QStringLiteral("Buscar"), Frame1, QColor(70, 120, 190));
    buscar->setObjectName(QStringLiteral("Command1"));
    buscar->fijarTamano(tw(1215), tw(405));
    // The button follows the box's final position, 120 twips to its right.
    buscar->move(TxtValor->geometry().right() + tw(120), tw(60));
    buscar->setAutoDefault(false);
    Command1 = buscar;

    Lista = nombrar(new ListaIconos(this), QStringLiteral("Insumos"));
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setFont(negrita(Lista->font(), 8.25));
    Lista->fijarColumnas(insumos::encabezados(), {tw(500), tw(3000), tw(1100), tw(1300), tw(1500), tw(1100), tw(2400)});
    Lista->setGeometry(rectTw(30, 1740, 11665, 4200));

    connect(TxtValor, &QLineEdit::returnPressed, this, &CrMain::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &CrMain::Command1_Click);

    // The list loads before the first layout; resizeEvent calls disponer again on every later
    // change of size.
    cargar();
    disponer();
}

QAction* CrMain::boton(int posicion) const { return botones_.value(posicion - 1); }

void CrMain::cargar() { Lista->cargar(filasDeLista(insumos::listar())); }

void CrMain::Command1_Click() { Lista->cargar(filasDeLista(insumos::buscar(TxtValor->text()))); }

void CrMain::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    disponer();
}

// The search bar and the list are 500 twips narrower than the window, the
// list 2300 twips shorter.
void CrMain::disponer() {
    Toolbar1->setGeometry(0, 0, width(), tw(1080));
    const QSize exterior = pantallas::tamanoExterior(this);
    // For example, an outer width of 12165 twips gives 11665 for the search bar and the list. A
    // window smaller than the margin gives a negative size, and that dimension is left as it was.
    const int ancho = exterior.width() - tw(500);
    const int alto = exterior.height() - tw(2300);
    if (ancho >= 0) {
        Frame1->resize(ancho, Frame1->height());
        Lista->resize(ancho, Lista->height());
    }
    if (alto >= 0) Lista->resize(Lista->width(), alto);
}

void CrMain::Toolbar1_ButtonClick(int posicion) {
    switch (posicion) {
    case 2: abrirEntrada(-1); break;
    case 3: Eliminar(); break;
    case 4:
        // Modify asks for a non-empty list first; with rows but none selected, nothing opens.
        if (Lista->modelo()->cantidad() == 0) {
            mensajes::mostrar(QStringLiteral("NO HAY INSUMOS CARGADOS PARA MODIFICAR"), mensajes::Icono::Informacion,
                              mensajes::Botones::Aceptar, kAtencion, this);
            return;
        }
        if (Lista->filaActual() >= 0) abrirEntrada(0);
        break;
    case 6: imprimir(); break;
    // VerClientes 0 opens the suppliers list and -1 the clients list.
    case 7: abrirPersonas(0, QStringLiteral("Listado de Proveedores...")); break;
    case 8: abrirPersonas(-1, QStringLiteral("Listado de Clientes...")); break;
    case 10: {
        // The cash book is a local object, so its filters and its last result are gone once the
        // call returns.
        CajaMain libro(this);
        dialogos::ejecutar(libro);
        break;
    }
    default: break;
    }
}

// The dialog stores the supply and patches this list itself.
void CrMain::abrirEntrada(int modo) {
    // The mode goes through Modulo::ModoCrNew, set before the dialog is built: -1 from Nuevo
    // Insumo, 0 from Modificar Insumo.
    Modulo::ModoCrNew = modo;
    CrNew entrada(*this, this);
    dialogos::ejecutar(entrada);
}

// A plain list: nothing is handed back, whatever an earlier pick left.
void CrMain::abrirPersonas(int verClientes, const QString& titulo) {
    Modulo::VerClientes = verClientes;
    Modulo::FormOrigen.clear();
    PMain::Mostrar(this, titulo);
}

void CrMain::Eliminar() {
    // The empty-list message comes before the selection check; with rows but no selection the
    // click does nothing.
    if (Lista->modelo()->cantidad() == 0) {
        mensajes::mostrar(QStringLiteral("NO HAY INSUMOS CARGADOS PARA ELIMINAR"), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, kAtencion, this);
        return;
    }
    const int fila = Lista->filaActual();
    if (fila < 0) return;
    // Column 1's text follows the question after a line break.
    const QString nombre = Lista->modelo()->texto(fila, 1);
    if (!mensajes::preguntarSiNo(QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE INSUMO?\r") + nombre, kAtencion, this))
        return;
    // No reload follows here, unlike the cash book's delete.
    pantallas::quitarSeleccionada(*Lista, insumos::eliminar, QStringLiteral("NO SE PUDO ELIMINAR EL INSUMO"), this);
}

// The rows shown, as shown: after a search only the rows found.
void CrMain::imprimir() {
    const std::vector<QStringList> filas = pantallas::filasMostradas(*Lista->modelo());
    reportes::imprimir(insumos::kClaveReporte, [&filas](Conexion& rep) { insumos::prepararImpresion(rep, filas); },
                       this);
}
