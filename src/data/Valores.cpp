#include "data/Valores.h"

#include <QRegularExpression>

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

// The most decimal digits a qint64 mantissa always holds.
constexpr int kDigitosMaximos = 18;

qint64 potenciaDeDiez(int n) {
    qint64 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

std::optional<Decimal> Decimal::leer(const QString& texto) {
    const QString t = texto.trimmed();
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negativo = t[i++] == QLatin1Char('-');
    QString enteros, fraccion;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) enteros += t[i++];
    if (i < t.size() && (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.'))) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) fraccion += t[i++];
    }
    if (i != t.size() || (enteros.isEmpty() && fraccion.isEmpty())) return std::nullopt;
    while (enteros.size() > 1 && enteros.startsWith(QLatin1Char('0'))) enteros.remove(0, 1);
    if (enteros == QLatin1String("0")) enteros.clear();
    if (enteros.size() > kDigitosMaximos) return std::nullopt;
    while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    fraccion.truncate(kDigitosMaximos - enteros.size());
    const QString digitos = enteros + fraccion;
    const qint64 m = digitos.isEmpty() ? 0 : digitos.toLongLong();
    return Decimal(negativo ? -m : m, static_cast<int>(fraccion.size()));
}

Decimal Decimal::redondeado(int decimales) const {
    if (decimales >= decimales_) return *this;
    const qint64 divisor = potenciaDeDiez(decimales_ - decimales);
    qint64 cociente = mantisa_ / divisor;
    const qint64 resto = mantisa_ % divisor;
    // |resto| >= divisor / 2, without overflow.
    if ((resto < 0 ? -resto : resto) >= divisor - divisor / 2) cociente += mantisa_ < 0 ? -1 : 1;
    return Decimal(cociente, decimales);
}

QString Decimal::fijo(int decimales) const {
    const Decimal r = redondeado(decimales);
    const qint64 m = r.mantisa_ < 0 ? -r.mantisa_ : r.mantisa_;
    QString digitos = QString::number(m) + QString(decimales - r.decimales_, QLatin1Char('0'));
    digitos = digitos.rightJustified(decimales + 1, QLatin1Char('0'));
    if (decimales > 0) digitos.insert(digitos.size() - decimales, QLatin1Char(','));
    return (r.mantisa_ < 0 ? QStringLiteral("-") : QString()) + digitos;
}

bool Decimal::operator==(const Decimal& otro) const {
    Decimal a = *this, b = otro;
    while (a.decimales_ > 0 && a.mantisa_ % 10 == 0) a = Decimal(a.mantisa_ / 10, a.decimales_ - 1);
    while (b.decimales_ > 0 && b.mantisa_ % 10 == 0) b = Decimal(b.mantisa_ / 10, b.decimales_ - 1);
    return a.mantisa_ == b.mantisa_ && a.decimales_ == b.decimales_;
}

std::optional<QString> precioConDosDecimales(const QString& tecleado) {
    const auto d = Decimal::leer(tecleado);
    if (!d) return std::nullopt;
    return d->fijo(2);
}

}  // namespace valores
