#pragma once
// The report host: a window captioned "Reporte", opened maximised and modal,
// holding a print preview of the layout that ClaveReporte names, filled from
// Rep.mdb. From it the user prints (the print dialog) or saves a PDF. Each
// print-out creates a new one and releases it when the user closes it.

#include "reports/Renderizador.h"

#include <QDialog>
#include <optional>

class QPrinter;
class QPrintPreviewWidget;
namespace reportes {
class DocumentoPaginado;
}

class frmReporte : public QDialog {
    Q_OBJECT
public:
    explicit frmReporte(QWidget* padre = nullptr);
    ~frmReporte() override;

    // The load: looks ClaveReporte up, reads its layout from the application
    // folder and renders it from Rep.mdb (read through a connection of its
    // own). A key without a layout gives an empty report, silently. A layout
    // that is missing or unreadable is reported to the user and gives false:
    // the host is then not shown.
    bool cargar();

    const reportes::Reporte& reporte() const { return reporte_; }
    // The layout file opened, if any.
    const std::optional<QString>& archivo() const { return archivo_; }
    QPrintPreviewWidget* visor() const { return CRViewer; }

    // Writes the report as PDF at `ruta`; tells the user when it cannot.
    bool guardarPdf(const QString& ruta);

public Q_SLOTS:
    void Imprimir();
    void GuardarPdf();

private:
    void pintar(QPrinter* impresora);
    const reportes::DocumentoPaginado& paginado(QSizeF papel);

    reportes::Reporte reporte_;
    std::optional<QString> archivo_;
    std::unique_ptr<QPrinter> impresora_;
    std::unique_ptr<reportes::DocumentoPaginado> paginado_;
    QPrintPreviewWidget* CRViewer = nullptr;
    bool impreso_ = false;
};

namespace reportes {
// Creates a new host for the current ClaveReporte, shows it modally and
// releases it when it closes. False when its layout could not be opened.
bool mostrarReporte(QWidget* padre = nullptr);
}  // namespace reportes
