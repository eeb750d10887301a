/*
 * Converts between the file's stored values, what the user sees and what the user types: ISO date
 * text to and from dd/MM/yyyy, and amounts written with a comma as the decimal mark. It also
 * implements Decimal, an exact number held as an integer mantissa plus a count of decimals. Text
 * is read by escanear into a Lectura, which the Decimal constructor strips of trailing zeros.
 * Sums, differences and divisions first widen both operands to the larger count of decimals with
 * conDecimales, and fijo and general write the result back with a comma. Dates outside years 1 to
 * 9999 are refused before they can be stored.
 */
#include "data/Valores.h"

#include "data/Conexion.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace valores {

namespace {

// Two overloads so that fechaIsoDe reads the same way from QString characters and from raw UTF-8
// bytes.
int digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1; }
int digito(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// "YYYY-MM-DD" read straight from its digits (lists read thousands of them);
// an invalid date when the text is not that.
template <typename Texto>
QDate fechaIsoDe(const Texto& t) {
    // Text longer than ten characters is accepted and only its first ten are read. Digits that
    // form an impossible day, such as month 13, give QDate's invalid date.
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return {};
    int numeros[8];
    // The indexes skip the dashes at 4 and 7.
    const int posiciones[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i)
        if ((numeros[i] = digito(t[posiciones[i]])) < 0) return {};
    return QDate(numeros[0] * 1000 + numeros[1] * 100 + numeros[2] * 10 + numeros[3], numeros[4] * 10 + numeros[5],
                 numeros[6] * 10 + numeros[7]);
}

QDate fechaIso(const QString& t) { return fechaIsoDe(t); }

}  // namespace

QDate fecha(const QVariant& almacenado) {
    // A stored QDate is returned as it is. Text takes the quick digit reading first and then Qt's
    // ISO parser on its first ten characters. Empty or blank text gives an invalid date.
    if (almacenado.typeId() == QMetaType::QDate) return almacenado.toDate();
    const QString t = almacenado.toString().trimmed();
    if (t.isEmpty()) return {};
    if (const QDate f = fechaIso(t); f.isValid()) return f;
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QDate fechaIso(QByteArrayView utf8) { return fechaIsoDe(utf8); }

// An invalid date, or one whose year is outside 1 to 9999, throws ErrorBase with SQLITE_RANGE.
QString iso(const QDate& f) {
    // A date the file cannot hold is refused, never stored as an empty text.
    if (!cabeEnLaBase(f))
        throw ErrorBase(ErrorBase::Tipo::Otro, SQLITE_RANGE,
                        QStringLiteral("fecha fuera del rango que se puede guardar: %1")
                            .arg(f.isValid() ? QString::number(f.year()) : QStringLiteral("no válida")));
    return f.toString(Qt::ISODate);
}

// Only an invalid date becomes empty text; a valid date out of range still throws through iso.
QString isoOVacio(const QDate& f) { return f.isValid() ? iso(f) : QString(); }

QString isoDiaSiguiente(const QDate& f) {
    // Past the last day the file holds, a text that sorts after every stored
    // date and time of that day.
    if (cabeEnLaBase(f) && !cabeEnLaBase(f.addDays(1))) return QStringLiteral("9999-12-32");
    return iso(f.addDays(1));
}

// Excludes year 0 and the negative years that QDate accepts.
bool cabeEnLaBase(const QDate& f) { return f.isValid() && f.year() >= 1 && f.year() <= 9999; }

QString fechaCorta(const QDate& f) {
    if (!f.isValid()) return {};
    int a = 0, m = 0, d = 0;
    f.getDate(&a, &m, &d);
    // Years that four digits cannot hold go through Qt's formatter. All others are built digit by
    // digit, with the year padded to four digits.
    if (a < 0 || a > 9999) return f.toString(QStringLiteral("dd/MM/yyyy"));
    const char t[10] = {char('0' + d / 10),   char('0' + d % 10),         '/', char('0' + m / 10), char('0' + m % 10), '/',
                        char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10)};
    return QString::fromLatin1(t, 10);
}

QString fechaCorta(const QVariant& almacenado) {
    // Stored dates are ISO text: a valid one is rearranged without parsing
    // and formatting a date, which long lists would feel.
    if (almacenado.typeId() == QMetaType::QString) {
        const QString iso = almacenado.toString();
        if (iso.size() == 10 && iso[4] == QLatin1Char('-') && iso[7] == QLatin1Char('-')) {
            bool a = false, m = false, d = false;
            const int anio = QStringView(iso).left(4).toInt(&a);
            const int mes = QStringView(iso).mid(5, 2).toInt(&m);
            const int dia = QStringView(iso).mid(8, 2).toInt(&d);
            // isDigit on the first character rejects a sign in the year, which toInt would
            // otherwise accept.
            if (a && m && d && iso[0].isDigit() && QDate::isValid(anio, mes, dia)) {
                // The fill already places the slashes at 2 and 5. The day comes from 8–9, the
                // month from 5–6 and the year from 0–3.
                QString r(10, QLatin1Char('/'));
                r[0] = iso[8], r[1] = iso[9], r[3] = iso[5], r[4] = iso[6];
                for (int i = 0; i < 4; ++i) r[6 + i] = iso[i];
                return r;
            }
        }
    }
    // Values that are not text, or not exact ten-character ISO text, go through full parsing.
    return fechaCorta(fecha(almacenado));
}

QDate leerFechaCorta(const QString& mostrado) {
    const QString t = mostrado.trimmed();
    QDate f = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // A second attempt accepts a day and month written without leading zeros.
    if (!f.isValid()) f = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return f;
}

QString importe(double valor, int decimales) {
    QString t = QString::number(valor, 'f', decimales);
    // Example: -0.001 with 2 decimals gives "-0.00". Its three zeros equal size 5 minus the sign
    // minus the point, so the sign is dropped and the result is "0,00".
    if (t.startsWith(QLatin1Char('-')) && t.count(QLatin1Char('0')) == t.size() - 1 - (decimales > 0 ? 1 : 0))
        t.remove(0, 1);  // no "-0,00"
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> leerImporte(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "inf" and "nan" read as numbers to the conversion, but no amount is one.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QString rechazoDeMonto(const QString& primeraLinea, const QString& tecleado) {
    static const QRegularExpression separador(QStringLiteral("\\d[.,' ]+\\d"));
    // The hint is added only when the text does not read as a Decimal and has digits separated by
    // a point, comma, apostrophe or blank. "1.234,56" is one such text, because the scan stops at
    // the second mark.
    if (Decimal::leer(tecleado) || !separador.match(tecleado).hasMatch()) return primeraLinea;
    return primeraLinea + QStringLiteral("\rLOS MONTOS SE ESCRIBEN SIN SEPARADOR DE MILES (POR EJEMPLO 1234,56)");
}

double numeroInicial(const QString& texto) {
    // Reads only the leading number: "12,5 kg" gives 12.5. When no digit leads, the match is empty
    // and the result is 0.
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\d*([.,]\\d+)?"));
    const auto m = numero.match(texto);
    QString t = m.captured(0).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// ---- Exact amounts ----

namespace {

using Entero = Decimal::Entero;

// The most digits a typed number keeps.
constexpr int kDigitosMaximos = 18;
// The most decimals a number read from a real keeps.
constexpr int kDecimalesReales = 18;

Entero potenciaDeDiez(int n) {
    Entero p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

// What a scan of "[sign]digits[mark digits]" from the start of a text found;
// the mark is "," or ".". Digits beyond what is held are cut from the
// decimals; too many whole digits overflow.
struct Lectura {
    // mantisa holds every kept digit as one integer; decimales is how many of them lie after the
    // mark.
    bool negativo = false;
    bool hayDigitos = false;
    bool desborde = false;
    Entero mantisa = 0;
    int decimales = 0;
    qsizetype fin = 0;  // where the number ended
};

namespace {

template <typename Caracter>
Lectura escanear(const Caracter* t, qsizetype n) {
    Lectura r;
    auto cifra = [&](qsizetype k) { return k < n && t[k] >= '0' && t[k] <= '9' ? int(t[k] - '0') : -1; };
    qsizetype i = 0;
    if (i < n && (t[i] == '-' || t[i] == '+')) r.negativo = t[i++] == '-';
    // Leading zeros are skipped without being counted. A whole part with more than 18 significant
    // digits sets desborde and stops adding to mantisa.
    int significativos = 0;
    bool enteros = false, fraccion = false;
    for (int d; (d = cifra(i)) >= 0; ++i) {
        enteros = true;
        if (significativos == 0 && d == 0) continue;
        if (++significativos > kDigitosMaximos)
            r.desborde = true;
        else
            r.mantisa = r.mantisa * 10 + d;
    }
    r.fin = i;
    if (i < n && (t[i] == ',' || t[i] == '.')) {
        qsizetype j = i + 1;
        for (int d; (d = cifra(j)) >= 0; ++j) {
            fraccion = true;
            // Past 18 kept digits in all, further decimals are dropped without rounding. Example:
            // "-007,50" gives negativo, mantisa 750, decimales 2 and fin 7.
            if (significativos + r.decimales >= kDigitosMaximos) continue;
            r.mantisa = r.mantisa * 10 + d;
            ++r.decimales;
        }
        // A mark with no digit on either side is no part of a number.
        if (enteros || fraccion) r.fin = j;
    }
    r.hayDigitos = enteros || fraccion;
    return r;
}

// Qt's UTF-16 units are compared directly against ASCII digits and marks.
Lectura escanear(const QString& t) { return escanear(reinterpret_cast<const char16_t*>(t.utf16()), t.size()); }

}  // namespace

// Trailing zeros are stripped, so 7,50 becomes mantisa 75 with 1 decimal.
Decimal::Decimal(const Lectura& l) : mantisa_(l.negativo ? -l.mantisa : l.mantisa), decimales_(l.decimales) {
    while (decimales_ > 0 && mantisa_ % 10 == 0) {
        mantisa_ /= 10;
        --decimales_;
    }
}

Decimal Decimal::conDecimales(int decimales) const {
    // Only ever widens; asking for fewer decimals returns the value unchanged.
    if (decimales <= decimales_) return *this;
    return Decimal(mantisa_ * potenciaDeDiez(decimales - decimales_), decimales);
}

std::optional<Decimal> Decimal::leer(const QString& texto) {
    const QString t = texto.trimmed();
    const Lectura l = escanear(t);
    // The whole trimmed text must be the number, so "12abc" is refused. inicial below accepts that
    // prefix and falls back to a default Decimal.
    if (l.fin != t.size() || !l.hayDigitos || l.desborde) return std::nullopt;
    return Decimal(l);
}

Decimal Decimal::inicial(const QString& texto) {
    const Lectura l = escanear(texto.trimmed());
    if (!l.hayDigitos || l.desborde) return {};
    return Decimal(l);
}

std::optional<Decimal> Decimal::deReal(double valor) {
    if (!std::isfinite(valor)) return std::nullopt;
    // The shortest text that reads back as this real: digits, then an exponent.
    char texto[64];
    // Scientific format with no precision gives the shortest digits that read back as the same
    // real. Example: 1234.5 becomes "1.2345e+03", which scans as mantisa 12345 with 4 decimals;
    // exponent 3 then removes three decimals, giving 1234,5.
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::scientific);
    const qsizetype largo = escrito.ptr - texto;
    const Lectura l = escanear(texto, largo);
    if (!l.hayDigitos || l.desborde || l.fin >= largo || texto[l.fin] != 'e') return std::nullopt;
    const char* inicioExponente = texto + l.fin + 1;
    if (*inicioExponente == '+') ++inicioExponente;
    int exponente = 0;
    std::from_chars(inicioExponente, escrito.ptr, exponente);
    Decimal d(l);
    if (exponente >= 0) {
        const int quitar = qMin(exponente, d.decimales_);
        d.decimales_ -= quitar;
        // An exponent that would need more than 20 further zeros in the mantissa is refused.
        if (exponente - quitar > 20) return std::nullopt;
        d.mantisa_ *= potenciaDeDiez(exponente - quitar);
    } else {
        // Example: 0.1 becomes "1e-01", so mantisa 1 gains 1 decimal, giving 0,1. More than 18
        // decimals are rounded to 18.
        d.decimales_ -= exponente;
        if (d.decimales_ > kDecimalesReales) d = d.redondeado(kDecimalesReales);
    }
    return d;
}

double Decimal::aReal() const {
    // Converts through its own exact text, so the real is the one nearest to the written digits.
    QString t = fijo(decimales_);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

Decimal Decimal::redondeado(int decimales) const {
    if (decimales >= decimales_) return *this;
    const Entero divisor = potenciaDeDiez(decimales_ - decimales);
    Entero cociente = mantisa_ / divisor;
    const Entero resto = mantisa_ % divisor;
    // |resto| >= divisor / 2, without overflow.
    if ((resto < 0 ? -resto : resto) >= divisor - divisor / 2) cociente += mantisa_ < 0 ? -1 : 1;
    return Decimal(cociente, decimales);
}

QString Decimal::fijo(int decimales) const {
    const Decimal r = redondeado(decimales).conDecimales(decimales);
    Entero m = r.mantisa_ < 0 ? -r.mantisa_ : r.mantisa_;
    char texto[96];
    qsizetype k = sizeof texto;
    int escritos = 0;
    do {
        // Digits are written from the end, with the comma placed after `decimales` of them. The
        // loop runs until at least one whole digit is written, so mantisa 5 at 2 decimals gives
        // "0,05".
        if (decimales > 0 && escritos == decimales) texto[--k] = ',';
        texto[--k] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
        ++escritos;
    } while (m > 0 || escritos <= decimales);
    if (r.mantisa_ < 0) texto[--k] = '-';
    return QString::fromLatin1(texto + k, static_cast<qsizetype>(sizeof texto) - k);
}

QString Decimal::general() const {
    Decimal n = *this;
    // The shortest exact form: trailing zeros are trimmed, and a whole number has no mark.
    while (n.decimales_ > 0 && n.mantisa_ % 10 == 0) {
        n.mantisa_ /= 10;
        --n.decimales_;
    }
    return n.fijo(n.decimales_);
}

std::optional<Decimal> Decimal::dividido(const Decimal& divisor, int decimales) const {
    if (divisor.mantisa_ == 0) return std::nullopt;
    // Both on the same decimals, then a long division one digit past the last.
    const int comunes = qMax(decimales_, divisor.decimales_);
    Entero n = conDecimales(comunes).mantisa_, d = divisor.conDecimales(comunes).mantisa_;
    const bool negativo = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    Entero cociente = n / d, resto = n % d;
    // Example: 10 / 3 to 2 decimals starts with quotient 3 and remainder 1. Three steps give 3333,
    // whose last digit 3 rounds down, leaving 3,33.
    for (int i = 0; i <= decimales; ++i) {
        resto *= 10;
        cociente = cociente * 10 + resto / d;
        resto %= d;
    }
    // The extra digit decides: 5 or more goes away from zero.
    const bool arriba = cociente % 10 >= 5;
    cociente = cociente / 10 + (arriba ? 1 : 0);
    return Decimal(negativo ? -cociente : cociente, decimales);
}

Decimal Decimal::operator+(const Decimal& otro) const {
    const int comunes = qMax(decimales_, otro.decimales_);
    return Decimal(conDecimales(comunes).mantisa_ + otro.conDecimales(comunes).mantisa_, comunes);
}

Decimal Decimal::operator-(const Decimal& otro) const {
    const int comunes = qMax(decimales_, otro.decimales_);
    return Decimal(conDecimales(comunes).mantisa_ - otro.conDecimales(comunes).mantisa_, comunes);
}

// Compares by value, so 1,5 equals 1,50.
bool Decimal::operator==(const Decimal& otro) const { return (*this - otro).mantisa_ == 0; }

QString cifraEnDolares(const QString& pesos, double valorDolar, const QString& mostrado) {
    const auto tasa = Decimal::deReal(valorDolar);
    // When the rate is not finite or is zero, the displayed figure is shown at two decimals
    // instead of being divided.
    if (!tasa || tasa->esCero()) return Decimal::inicial(mostrado).fijo(2);
    return Decimal::inicial(pesos).dividido(*tasa, 2).value_or(Decimal()).fijo(2);
}

std::optional<QString> precioConDosDecimales(const QString& tecleado) {
    // A typed price that reads exactly is returned rounded half away from zero to two decimals.
    // Anything else gives nullopt.
    const auto d = Decimal::leer(tecleado);
    if (!d) return std::nullopt;
    return d->fijo(2);
}

}  // namespace valores
