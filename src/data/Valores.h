#pragma once
// How stored values are shown and read back: dates are ISO text in the
// database and short dates (dd/MM/yyyy) on screen; amounts use a decimal comma.

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace valores {

// The "no date" of an assignment.
inline const QDate kSinFecha{1900, 1, 1};

QDate fecha(const QVariant& almacenado);          // ISO text to a date; invalid when empty
// A stored date's bytes read as valores::fecha reads them when they begin
// with "YYYY-MM-DD"; an invalid date otherwise.
QDate fechaIso(QByteArrayView utf8);
// A date as stored text. A date the store cannot hold (see cabeEnLaBase),
// an invalid one included, is refused with an ErrorBase (SQLITE_RANGE).
QString iso(const QDate& f);
// The same, where a stored empty text means no date: an invalid date gives "".
QString isoOVacio(const QDate& f);
// The exclusive upper bound, as stored text, of a window that ends on the
// day f: every stored date and time of f sorts before it, even on the last
// day the file holds.
QString isoDiaSiguiente(const QDate& f);
// Whether the store can hold the date: a valid one of the years 1 to 9999
// (the four digits of its text).
bool cabeEnLaBase(const QDate& f);
QString fechaCorta(const QDate& f);                // dd/MM/yyyy, "" when invalid
QString fechaCorta(const QVariant& almacenado);
QDate leerFechaCorta(const QString& mostrado);     // dd/MM/yyyy (or d/M/yyyy) to a date

// "###0.00" and the like: no thousands separator, a decimal comma.
QString importe(double valor, int decimales = 2);
// An amount typed with a comma or a point; nullopt when it is not a finite
// number ("inf" and "nan" are refused).
std::optional<double> leerImporte(const QString& texto);
// A refusal of the amount typed as `tecleado`: its own first line, then,
// when the text is no number and holds a separator between its digits (a
// "1.234,56" typed the usual way for thousands), how amounts are written.
QString rechazoDeMonto(const QString& primeraLinea, const QString& tecleado);
// The leading number of a text, 0 when there is none (what a box that must
// hold a number reads as when it holds something else).
double numeroInicial(const QString& texto);

// ---- Exact amounts ----
// A decimal number held exactly (never a binary double): a whole mantissa
// and how many of its digits are decimals. Sums are exact; roundings are
// decimal, halves away from zero.
struct Lectura;

class Decimal {
public:
    __extension__ typedef __int128 Entero;

    Decimal() = default;
    static Decimal deEntero(qint64 entero) { return Decimal(entero, 0); }

    // A number typed with "," or "." as its decimal mark (a "." is never a
    // thousands separator), an optional sign and blanks around it; nullopt
    // for anything else ("12abc", "1.234,5", "inf", ""). Up to 18 digits are
    // held; decimals beyond that are cut, which no rounding to fewer
    // decimals notices.
    static std::optional<Decimal> leer(const QString& texto);
    // The number a text starts with ("12abc" is 12, "1.5x" is 1,5), with ","
    // or "." as its decimal mark; 0 when it starts with none.
    static Decimal inicial(const QString& texto);
    // The number a stored real stands for: its shortest decimal form (the
    // real written from 100,005 reads back as 100,005); nullopt for an
    // infinity or a NaN.
    static std::optional<Decimal> deReal(double valor);
    // The real to store (the nearest one to this number).
    double aReal() const;

    // Rounded to that many decimals, halves away from zero.
    Decimal redondeado(int decimales) const;
    // With exactly that many decimals (rounded as above), a decimal comma and
    // no thousands separator: the "###0.00" of the farm's prices.
    QString fijo(int decimales) const;
    // The general number form: a decimal comma, no thousands separator, no
    // trailing zeros, never an exponent ("1500", "1500,5", "-500,25").
    QString general() const;

    // This number divided by another, rounded to that many decimals (halves
    // away from zero); nullopt when the divisor is 0.
    std::optional<Decimal> dividido(const Decimal& divisor, int decimales) const;

    Decimal operator+(const Decimal& otro) const;
    Decimal operator-(const Decimal& otro) const;
    Decimal& operator+=(const Decimal& otro) { return *this = *this + otro; }
    int signo() const { return mantisa_ > 0 ? 1 : (mantisa_ < 0 ? -1 : 0); }
    bool esCero() const { return mantisa_ == 0; }
    bool operator==(const Decimal& otro) const;

private:
    Decimal(Entero mantisa, int decimales) : mantisa_(mantisa), decimales_(decimales) {}
    explicit Decimal(const Lectura& l);  // a scanned number, trailing zeros dropped
    Decimal conDecimales(int decimales) const;  // the same number with more decimals
    Entero mantisa_ = 0;
    int decimales_ = 0;
};

// The dollar figure of a peso box: the number the peso text starts with over
// the rate, two decimals, halves away from zero ("1500" at 3,85 is
// "389,61"). At a rate of 0 nothing is divided: the figure already shown is
// kept, brought to two decimals ("0" becomes "0,00").
QString cifraEnDolares(const QString& pesos, double valorDolar, const QString& mostrado);

// The farm's price text: the typed number with two decimals ("12.5" is
// "12,50", "2,675" is "2,68"); nullopt when the text is not a number.
std::optional<QString> precioConDosDecimales(const QString& tecleado);

}  // namespace valores
