/*
 * Prints one image as one page: on the system's default printer, or, while an ImpresoraGuionada is
 * alive, into that object's PDF file. Each ImpresoraGuionada remembers the one that was current
 * when it was built and makes itself current through guion; its destructor puts the earlier one
 * back. The newest one alive is used, so they must end in the reverse order of their making. Only
 * a page that painted is counted and kept.
 */
#include "animals/ImpresionImagen.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace impresion {
namespace {

ImpresoraGuionada* guion = nullptr;

bool pintar(QPrinter& impresora, const QImage& imagen) {
    QPainter p;
    if (!p.begin(&impresora)) return false;
    const QRect pagina = p.viewport();
    // Keeps the image's proportions inside the page, e.g. a 1000x500 image on a 4800x6000 viewport
    // becomes 4800x2400, drawn from the top-left corner.
    const QSize tamano = imagen.size().scaled(pagina.size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(pagina.topLeft(), tamano), imagen);
    return p.end();
}

}  // namespace

bool imprimirImagen(const QImage& imagen) {
    std::unique_ptr<QPrinter> impresora;
    if (guion) {
        // With an empty path there is no printer, so nothing is painted or recorded.
        if (guion->rutaPdf().isEmpty()) return false;
        impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(guion->rutaPdf());
    } else {
        const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
        if (predeterminada.isNull()) return false;
        impresora = std::make_unique<QPrinter>(predeterminada, QPrinter::HighResolution);
    }
    if (!pintar(*impresora, imagen)) return false;
    if (guion) guion->registrar(imagen);
    return true;
}

ImpresoraGuionada::ImpresoraGuionada(QString rutaPdf) : ruta_(std::move(rutaPdf)), anterior_(guion) { guion = this; }

ImpresoraGuionada::~ImpresoraGuionada() { guion = anterior_; }

void ImpresoraGuionada::registrar(const QImage& imagen) {
    ++impresiones_;
    ultima_ = imagen;
}

}  // namespace impresion
