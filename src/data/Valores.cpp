#include "data/Valores.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace valores {

QDate fecha(const QVariant& almacenado) {
    if (almacenado.typeId() == QMetaType::QDate) return almacenado.toDate();
    const QString t = almacenado.toString().trimmed();
    if (t.isEmpty()) return {};
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QString iso(const QDate& f) { return f.isValid() ? f.toString(Qt::ISODate) : QString(); }

QString fechaCorta(const QDate& f) { return f.isValid() ? f.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString fechaCorta(const QVariant& almacenado) { return fechaCorta(fecha(almacenado)); }

QDate leerFechaCorta(const QString& mostrado) {
    const QString t = mostrado.trimmed();
    QDate f = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!f.isValid()) f = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return f;
}

QString importe(double valor, int decimales) {
    QString t = QString::number(valor, 'f', decimales);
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
    if (!ok) return std::nullopt;
    return v;
}

double numeroInicial(const QString& texto) {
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

QString digitosDe(Entero n) {
    if (n == 0) return QStringLiteral("0");
    QString r;
    while (n > 0) {
        r.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(n % 10))));
        n /= 10;
    }
    return r;
}

bool esDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Sign, whole digits and decimal digits of a number's text.
struct Partes {
    bool negativo = false;
    QString enteros;
    QString fraccion;
};

// Reads "[sign]digits[mark digits]" from the start of t; fin is where it stopped.
Partes partesDe(const QString& t, int& fin) {
    Partes p;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) p.negativo = t[i++] == QLatin1Char('-');
    while (i < t.size() && esDigito(t[i])) p.enteros += t[i++];
    if (i < t.size() && (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.'))) {
        int j = i + 1;
        QString fraccion;
        while (j < t.size() && esDigito(t[j])) fraccion += t[j++];
        // A mark with no digit on either side is no number.
        if (!p.enteros.isEmpty() || !fraccion.isEmpty()) {
            p.fraccion = fraccion;
            i = j;
        }
    }
    fin = i;
    return p;
}

}  // namespace

Decimal Decimal::conDecimales(int decimales) const {
    if (decimales <= decimales_) return *this;
    return Decimal(mantisa_ * potenciaDeDiez(decimales - decimales_), decimales);
}

std::optional<Decimal> Decimal::leer(const QString& texto) {
    const QString t = texto.trimmed();
    int fin = 0;
    Partes p = partesDe(t, fin);
    if (fin != t.size() || (p.enteros.isEmpty() && p.fraccion.isEmpty())) return std::nullopt;
    while (p.enteros.startsWith(QLatin1Char('0'))) p.enteros.remove(0, 1);
    if (p.enteros.size() > kDigitosMaximos) return std::nullopt;
    while (p.fraccion.endsWith(QLatin1Char('0'))) p.fraccion.chop(1);
    p.fraccion.truncate(kDigitosMaximos - p.enteros.size());
    const QString digitos = p.enteros + p.fraccion;
    const Entero m = digitos.isEmpty() ? 0 : digitos.toLongLong();
    return Decimal(p.negativo ? -m : m, static_cast<int>(p.fraccion.size()));
}

Decimal Decimal::inicial(const QString& texto) {
    const QString t = texto.trimmed();
    int fin = 0;
    partesDe(t, fin);
    return leer(t.left(fin)).value_or(Decimal());
}

std::optional<Decimal> Decimal::deReal(double valor) {
    if (!std::isfinite(valor)) return std::nullopt;
    // The shortest text that reads back as this real, exponent apart.
    const QString t = QString::number(valor, 'e', QLocale::FloatingPointShortest);
    const int e = static_cast<int>(t.indexOf(QLatin1Char('e')));
    const int exponente = t.mid(e + 1).toInt();
    auto base = leer(t.left(e));
    if (!base) return std::nullopt;
    Decimal d = *base;
    if (exponente >= 0) {
        const int quitar = qMin(exponente, d.decimales_);
        d.decimales_ -= quitar;
        if (exponente - quitar > 20) return std::nullopt;
        d.mantisa_ *= potenciaDeDiez(exponente - quitar);
    } else {
        d.decimales_ -= exponente;
        if (d.decimales_ > kDecimalesReales) d = d.redondeado(kDecimalesReales);
    }
    return d;
}

double Decimal::aReal() const {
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
    QString digitos = digitosDe(r.mantisa_ < 0 ? -r.mantisa_ : r.mantisa_).rightJustified(decimales + 1, QLatin1Char('0'));
    if (decimales > 0) digitos.insert(digitos.size() - decimales, QLatin1Char(','));
    return (r.mantisa_ < 0 ? QStringLiteral("-") : QString()) + digitos;
}

QString Decimal::general() const {
    QString t = fijo(decimales_);
    if (decimales_ > 0) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char(','))) t.chop(1);
    }
    return t;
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

bool Decimal::operator==(const Decimal& otro) const { return (*this - otro).mantisa_ == 0; }

QString cifraEnDolares(const QString& pesos, double valorDolar, const QString& mostrado) {
    const auto tasa = Decimal::deReal(valorDolar);
    if (!tasa || tasa->esCero()) return Decimal::inicial(mostrado).fijo(2);
    return Decimal::inicial(pesos).dividido(*tasa, 2).value_or(Decimal()).fijo(2);
}

std::optional<QString> precioConDosDecimales(const QString& tecleado) {
    const auto d = Decimal::leer(tecleado);
    if (!d) return std::nullopt;
    return d->fijo(2);
}

}  // namespace valores
