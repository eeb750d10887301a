#pragma once
// Printing a window's own image on the system's default printer. Tests send
// the page to a PDF file instead, or take the printer away.

#include <QImage>
#include <QString>

namespace impresion {

// One page with the image scaled to the printable width. False when there is
// no printer, or the printer cannot be opened.
bool imprimirImagen(const QImage& imagen);

// While alive, pages go to the PDF file at rutaPdf; with an empty path there
// is no printer at all. The last printed image is kept.
class ImpresoraGuionada {
public:
    explicit ImpresoraGuionada(QString rutaPdf);
    ~ImpresoraGuionada();
    ImpresoraGuionada(const ImpresoraGuionada&) = delete;
    ImpresoraGuionada& operator=(const ImpresoraGuionada&) = delete;

    const QString& rutaPdf() const { return ruta_; }
    int impresiones() const { return impresiones_; }
    const QImage& ultima() const { return ultima_; }
    void registrar(const QImage& imagen);

private:
    QString ruta_;
    int impresiones_ = 0;
    QImage ultima_;
    ImpresoraGuionada* anterior_;
};

}  // namespace impresion
