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
// An amount typed with a comma or a point; nullopt when it is not a number.
std::optional<double> leerImporte(const QString& texto);
// The leading number of a text, 0 when there is none (what a box that must
// hold a number reads as when it holds something else).
double numeroInicial(const QString& texto);

// ---- Exact amounts ----
// A decimal number held exactly as typed (never a binary double): a whole
// mantissa and how many of its digits are decimals. Roundings are decimal,
// halves away from zero.
class Decimal {
public:
    Decimal() = default;
    static Decimal deEntero(qint64 entero) { return Decimal(entero, 0); }

    // A number typed with "," or "." as its decimal mark (a "." is never a
    // thousands separator), an optional sign and blanks around it; nullopt
    // for anything else ("12abc", "1.234,5", "inf", ""). Decimals beyond what
    // the type holds are cut, which no rounding to fewer decimals notices.
    static std::optional<Decimal> leer(const QString& texto);

    // Rounded to that many decimals, halves away from zero.
    Decimal redondeado(int decimales) const;
    // With exactly that many decimals (rounded as above), a decimal comma and
    // no thousands separator: the "###0.00" of the farm's prices.
    QString fijo(int decimales) const;

    qint64 mantisa() const { return mantisa_; }
    int decimales() const { return decimales_; }
    bool operator==(const Decimal& otro) const;

private:
    Decimal(qint64 mantisa, int decimales) : mantisa_(mantisa), decimales_(decimales) {}
    qint64 mantisa_ = 0;
    int decimales_ = 0;
};

// The farm's price text: the typed number with two decimals ("12.5" is
// "12,50", "2,675" is "2,68"); nullopt when the text is not a number.
std::optional<QString> precioConDosDecimales(const QString& tecleado);

}  // namespace valores
