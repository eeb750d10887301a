/*
 * The report window: it finds the layout for Modulo::ClaveReporte, renders it from Rep.mdb and
 * shows the result in a print preview whose bar prints, saves a PDF, zooms and closes. cargar runs
 * before the window is shown; it sets the printer's page and document name and asks the preview to
 * repaint. The preview, printing and the PDF all draw from one paginated layout held in paginado_,
 * rebuilt only for a new report or a different paper size. Progreso wraps each painting with a
 * busy cursor and, for long reports, a progress bar.
 */
#include "reports/frmReporte.h"

#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"
#include "reports/ClaveReporte.h"
#include "reports/Paginas.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The title of every error message this window shows.
const QString kTitulo = QStringLiteral("Atencion...");
// From this many pages on (some thousand rows), painting them takes long
// enough to show how far it has got.
constexpr int kPaginasConAviso = 60;

// The busy cursor while pages are painted, and a progress bar for a long
// report; neither can be cancelled half-way.
class Progreso {
public:
    // The cursor is set before the early return, so the destructor's restore always has one to
    // undo. At 59 pages only the cursor changes; at 60 the dialog exists too, yet it appears only
    // if painting lasts past 300 ms.
    Progreso(QWidget* padre, int paginas) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (paginas < kPaginasConAviso) return;
        dialogo_ = std::make_unique<QProgressDialog>(QStringLiteral("Preparando el reporte..."), QString(), 0, paginas, padre);
        dialogo_->setWindowTitle(QStringLiteral("Reporte"));
        dialogo_->setAccessibleName(dialogo_->windowTitle());
        dialogo_->setWindowModality(Qt::WindowModal);
        dialogo_->setMinimumDuration(300);
        dialogo_->setCancelButton(nullptr);
    }
    // Restores the cursor on every way out of the scope, an exception from painting included.
    ~Progreso() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the override cursor twice.
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;

    // The callback holds this, so it must not outlive the Progreso. It never asks painting to stop
    // and does not use its second argument.
    reportes::AvancePaginas avance() {
        return [this](int pagina, int) {
            if (dialogo_) dialogo_->setValue(pagina);
            return true;
        };
    }

private:
    std::unique_ptr<QProgressDialog> dialogo_;
};
}

// Starts from the empty report, so the preview has something to paint before cargar runs.
frmReporte::frmReporte(QWidget* padre)
    : QDialog(padre, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::WindowCloseButtonHint),
      reporte_(reportes::reporteVacio()),
      impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("frmReporte"));
    setWindowTitle(QStringLiteral("Reporte"));
    setAccessibleName(windowTitle());
    setModal(true);
    setWindowState(Qt::WindowMaximized);

    // Painting uses the whole sheet, matching the fullRectPoints sizes that paginado is given.
    impresora_->setFullPage(true);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    barra->setAccessibleName(QStringLiteral("Barra del reporte"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CRViewer = new QPrintPreviewWidget(impresora_.get(), this);
    CRViewer->setObjectName(QStringLiteral("CRViewer"));
    CRViewer->setAccessibleName(QStringLiteral("Vista previa del reporte"));

    // Gives each action and its tool button the same object name, and the button the action's text
    // as its accessible name.
    auto accion = [&](const QString& texto, const QString& nombre, auto&& alPulsar) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, alPulsar);
        if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a))) {
            b->setObjectName(nombre);
            b->setAccessibleName(texto);
        }
        return a;
    };
    accion(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), [this] { Imprimir(); });
    accion(QStringLiteral("Guardar PDF"), QStringLiteral("GuardarPdf"), [this] { GuardarPdf(); });
    barra->addSeparator();
    accion(QStringLiteral("Acercar"), QStringLiteral("Acercar"), [this] { CRViewer->zoomIn(); });
    accion(QStringLiteral("Alejar"), QStringLiteral("Alejar"), [this] { CRViewer->zoomOut(); });
    accion(QStringLiteral("Página entera"), QStringLiteral("PaginaEntera"), [this] { CRViewer->fitInView(); });
    accion(QStringLiteral("Ancho de página"), QStringLiteral("AnchoPagina"), [this] { CRViewer->fitToWidth(); });
    barra->addSeparator();
    accion(QStringLiteral("Cerrar"), QStringLiteral("Cerrar"), [this] { accept(); });

    // The viewer always fills the window below its bar.
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(barra);
    caja->addWidget(CRViewer, 1);

    // Fired by updatePreview and by CRViewer->print(); both paint through pintar.
    connect(CRViewer, &QPrintPreviewWidget::paintRequested, this, &frmReporte::pintar);
}

frmReporte::~frmReporte() = default;

// On failure a message is shown, false is returned and the report, page and preview stay as they
// were. A key without a layout is not a failure: the empty report is shown.
bool frmReporte::cargar() {
    archivo_ = reportes::layoutDeClave(Modulo::ClaveReporte);
    if (archivo_) {
        try {
            const reportes::Layout layout = reportes::leerArchivoLayout(instalacion::rutaEnAplicacion(*archivo_));
            // The layout reads Rep.mdb by itself, whichever file the shared
            // connection stands on.
            auto rep = Conexion::abrir(Modulo::RutaDeBase(QStringLiteral("Rep")), std::nullopt);
            reporte_ = reportes::renderizar(layout, *rep);
        } catch (const reportes::ErrorLayout& e) {
            QString motivo = e.motivo();
            // The reason follows a line break, so it starts like a sentence.
            if (!motivo.isEmpty()) motivo[0] = motivo[0].toUpper();
            mensajes::mostrar(QStringLiteral("NO SE PUDO ABRIR EL REPORTE %1\r%2.").arg(*archivo_, motivo),
                              mensajes::Icono::Critico, mensajes::Botones::Aceptar, kTitulo, parentWidget());
            return false;
        } catch (const std::exception& e) {
            mensajes::mostrar(QStringLiteral("NO SE PUDO ABRIR EL REPORTE %1\rNo se pudo leer la base de reportes Rep.mdb: %2")
                                  .arg(*archivo_, mensajes::motivo(e)),
                              mensajes::Icono::Critico, mensajes::Botones::Aceptar, kTitulo, parentWidget());
            return false;
        }
    } else {
        reporte_ = reportes::reporteVacio();
    }
    // The page comes from the report's orientation before any print dialog has changed it.
    impresora_->setPageLayout(reportes::paginaDe(reporte_.orientacion));
    // paginado compares only the paper size, so a new report on the same paper would otherwise
    // reuse the old layout.
    paginado_.reset();
    impresora_->setDocName(reporte_.titulo.isEmpty() ? windowTitle() : reporte_.titulo);
    CRViewer->updatePreview();
    return true;
}

// Portrait to landscape swaps width and height, so the sizes differ and the report is laid out
// again.
const reportes::DocumentoPaginado& frmReporte::paginado(QSizeF papel) {
    // Laid out once for the paper; the preview, the printer and the PDF share it.
    if (!paginado_ || paginado_->paginaPuntos() != papel)
        paginado_ = std::make_unique<reportes::DocumentoPaginado>(reporte_, papel);
    return *paginado_;
}

void frmReporte::pintar(QPrinter* impresora) {
    const auto& paginas = paginado(impresora->pageLayout().fullRectPoints().size());
    Progreso progreso(this, paginas.paginas());
    // Records whether painting succeeded; Imprimir reads it right after print().
    impreso_ = reportes::pintarPaginas(paginas, *impresora, progreso.avance());
}

void frmReporte::Imprimir() {
    QPrintDialog dialogo(impresora_.get(), this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogos::ejecutar(dialogo) != QDialog::Accepted) return;
    // Cleared first so that a true left by the last preview painting cannot hide a failed print.
    impreso_ = false;
    CRViewer->print();
    if (!impreso_)
        mensajes::mostrar(QStringLiteral("NO SE PUDO IMPRIMIR EL REPORTE"), mensajes::Icono::Critico, mensajes::Botones::Aceptar,
                          kTitulo, this);
    // The preview goes on with the page as chosen in the print dialog.
    CRViewer->updatePreview();
}

void frmReporte::GuardarPdf() {
    QFileDialog dialogo(this, QStringLiteral("Guardar como PDF"), QDir::homePath(), QStringLiteral("Documentos PDF (*.pdf)"));
    // Qt's own chooser speaks the program's Spanish; a desktop's may not.
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    QString nombre = reporte_.titulo.isEmpty() ? QStringLiteral("Reporte") : reporte_.titulo;
    // Characters a file name cannot hold become dashes, e.g. a title "Ventas 1/2" suggests "Ventas
    // 1-2.pdf".
    nombre.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    dialogo.selectFile(nombre + QStringLiteral(".pdf"));
    if (dialogos::ejecutar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    guardarPdf(dialogo.selectedFiles().constFirst());
}

bool frmReporte::guardarPdf(const QString& ruta) {
    // The PDF keeps the report's own page rather than whatever was chosen in the print dialog; the
    // preview's layout is reused only when the sizes agree.
    const auto& paginas = paginado(reportes::paginaDe(reporte_.orientacion).fullRectPoints().size());
    reportes::PdfGuardado guardado;
    {
        Progreso progreso(this, paginas.paginas());
        guardado = reportes::guardarPdf(reporte_, ruta, &paginas, progreso.avance());
    }
    if (guardado) return true;
    QString texto = QStringLiteral("NO SE PUDO GUARDAR EL ARCHIVO PDF\r") + QDir::toNativeSeparators(ruta);
    // An error of 0 gives no file reason, so only the path is shown.
    if (guardado.error != 0) texto += QLatin1Char('\r') + mensajes::motivoDelArchivo(guardado.error);
    mensajes::mostrar(texto, mensajes::Icono::Critico, mensajes::Botones::Aceptar, kTitulo, this);
    return false;
}

namespace reportes {

// False only when the report could not be loaded; how the window is closed does not matter.
bool mostrarReporte(QWidget* padre) {
    frmReporte host(padre);
    if (!host.cargar()) return false;
    dialogos::ejecutar(host);
    return true;
}

}  // namespace reportes
