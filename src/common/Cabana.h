#pragma once
// The farm's own data: the one row of `usuario` in Db.mdb, and the copy of
// its heading fields in Rep.mdb's `usuario`, from which the print-outs take
// their headings.

#include <QDate>
#include <QString>

class QWidget;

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

struct Guardado {
    enum class Estado {
        Hecho,         // both rows hold the new data
        NadaGuardado,  // neither does: Db.mdb's row was put back as it was
        SoloEnDb,      // Db.mdb holds the new data and could not be put back
        SinVolverADb,  // both were written, but Db.mdb did not open again
    };
    Estado estado = Estado::Hecho;
    QString motivo;  // the failure's reason in Spanish, the engine's words after it
};

// Writes columns 1 to 8 of Db.mdb's row, then columns 1 to 7 of Rep.mdb's
// row with the same texts: both or neither. When Rep.mdb's row cannot be
// written, Db.mdb's row takes back what it held. The shared connection ends
// on Db.mdb unless that file does not open again.
Guardado guardar(const Datos& datos);

// Rewrites the copied columns of Rep.mdb's row when they differ from
// Db.mdb's, which is the source: a program ended between guardar's two saves
// left them apart. Rep.mdb that cannot be read or written is left for the
// next time, without a word.
void igualarCopiaEnRep();

// Rep.mdb ready for the print-outs: when it is damaged, empty, missing, in
// a format the engine does not read, or has any schema but a new one's
// (a trigger would run at a print-out) it is made anew as the installer makes it (the old file
// kept aside under a name that says so) and the heading's copy is filled
// from Db.mdb. Returns what the user is told when it cannot be made anew,
// in Spanish; empty otherwise. An error that says nothing of the file
// itself (a lock, a disk that fails while it is read) reaches the caller.
QString prepararBaseDeReportes();
// Shows what prepararBaseDeReportes returned, with one icon and one title
// wherever it shows (at start and before a print-out).
void avisarBaseDeReportes(const QString& aviso, QWidget* padre);

// Whether a path names a picture the heading can show: a regular file (never
// a device, a pipe or a folder) of a sane size that reads as an image.
bool esImagenValida(const QString& ruta);

// Whether a file name ends in gif, jpg or bmp, whatever its letter case.
bool tieneExtensionDeImagen(const QString& ruta);

}  // namespace cabana
