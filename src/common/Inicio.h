#pragma once
// What the main window reads and shows when it loads: the farm's start date,
// the dollar rate, and today's date in words for the status line.

#include "data/Revision.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace inicio {

// "Viernes, 2 de Octubre de 2009": weekday, day, month and year in words
// without accents, as the status line has always read.
QString FechaEnPalabras(const QDate& fecha);

// The farm's start of activities as stored now (usuario.finicio of the
// first row); invalid when it holds no date. Errors reach the caller.
QDate FinicioGuardada();

// FechaInicio takes usuario.finicio when the farm's row holds a date; it is
// left as it was otherwise. Errors of the query reach the caller.
void LeerFechaInicio();

// ValorDolar takes the rate of the "dolar" row of cotizaciones (typed with a
// decimal comma or point); it is left as it was when there is no such row or
// it holds no number. The rows stay in the shared result.
void LeerValorDolar();

// Opens Db.mdb for the run and makes sure it can be worked on: the
// settings file gives its password, the password opens it (which proves its
// first page), its length is whole pages, and it has exactly the schema the
// installer makes (the program's tables and columns, no trigger, view or
// other table; the program's own indexes added since may be missing, and
// are added); with revisionCompleta every page and every index is also
// checked (avance is called now and then meanwhile), and indexes that do
// not match their sound rows are built anew. Returns an empty text when the
// connection is open on it; otherwise, with no connection left open and
// nothing written, what the user is told about it, in Spanish.
// Rows that share a key (two animals with one code) are separated by the
// whole check, and told in AvisoAlAbrir; the farm opens.
QString AbrirBaseDelCriadero(bool revisionCompleta = true, const std::function<void()>& avance = {});

// What the last AbrirBaseDelCriadero that opened the farm has to tell the
// user besides (rows that shared a key, separated by it or by an earlier
// run that did not live to tell them); empty when nothing.
QString AvisoAlAbrir();
// The user has been shown it: nothing of it is told again.
void AvisoAlAbrirDado();

// The separations not yet told: those written down beside Db.mdb that the
// rows of the open farm confirm (a transaction that did not commit leaves
// nothing true to tell), and the ones given, each once.
class SeparacionesPorDecir {
public:
    SeparacionesPorDecir() = default;  // none
    explicit SeparacionesPorDecir(const std::vector<revision::ClaveSeparada>& tambien);
    // In Spanish (ClavesSeparadas); empty when there are none.
    QString texto() const;
    // Once the user has read them: what was written down goes (unless it
    // could not be read now: a later reading tells it).
    void dichas();

private:
    std::vector<revision::ClaveSeparada> separadas_;
    bool leidas_ = false;
};

// The rows that share a key in a file that was only read (a backup's),
// named, and when they are separated, in Spanish; empty when there are none.
QString ClavesRepetidas(const std::vector<revision::ClaveRepetida>& repetidas);

// Which record got which key when rows that shared one were separated, in
// Spanish; empty when there are none.
QString ClavesSeparadas(const std::vector<revision::ClaveSeparada>& separadas);

}  // namespace inicio
