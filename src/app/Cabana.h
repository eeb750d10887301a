#pragma once
// The farm's own data: the one row of `usuario` in Db.mdb, and the copy of
// its heading fields in Rep.mdb's `usuario`, from which the print-outs take
// their headings.

#include <QDate>
#include <QString>

namespace cabana {

struct Datos {
    QString nombre;
    QString direccion;
    QString localidad;
    QString cp;
    QString telefono;
    QString email;
    QString logo;   // full path of the logo picture
    QDate inicio;   // start of the farm's activities; invalid when none is stored
};

// The farm's row of Db.mdb. Nothing here fails: what cannot be read is left
// empty (an unreadable date invalid).
Datos leer();

// Writes columns 1 to 8 of Db.mdb's row, then columns 1 to 7 of Rep.mdb's
// row with the same texts. Whatever fails in between, the shared connection
// ends on Db.mdb; a failure reaches the caller as an ErrorBase.
void guardar(const Datos& datos);

// Whether a path names a picture the heading can show: a regular file (never
// a device, a pipe or a folder) of a sane size that reads as an image.
bool esImagenValida(const QString& ruta);

// Whether a file name ends in gif, jpg or bmp, whatever its letter case.
bool tieneExtensionDeImagen(const QString& ruta);

}  // namespace cabana
