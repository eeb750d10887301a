#pragma once
// How stored values are shown and read back: dates are ISO text in the
// database and short dates (dd/MM/yyyy) on screen; amounts use a decimal comma.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace valores {

// The "no date" of an assignment.
inline const QDate kSinFecha{1900, 1, 1};

QDate fecha(const QVariant& almacenado);          // ISO text to a date; invalid when empty
QString iso(const QDate& f);                       // date to stored text
QString fechaCorta(const QDate& f);                // dd/MM/yyyy, "" when invalid
QString fechaCorta(const QVariant& almacenado);
QDate leerFechaCorta(const QString& mostrado);     // dd/MM/yyyy (or d/M/yyyy) to a date

// "###0.00" and the like: no thousands separator, a decimal comma.
QString importe(double valor, int decimales = 2);
// An amount typed with a comma or a point; nullopt when it is not a finite
// number ("inf" and "nan" are refused).
std::optional<double> leerImporte(const QString& texto);
// The leading number of a text, 0 when there is none (what a box that must
// hold a number reads as when it holds something else).
double numeroInicial(const QString& texto);

}  // namespace valores
