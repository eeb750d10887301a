#include "data/Valores.h"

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
            if (a && m && d && iso[0].isDigit() && QDate::isValid(anio, mes, dia)) {
                QString r(10, QLatin1Char('/'));
                r[0] = iso[8], r[1] = iso[9], r[3] = iso[5], r[4] = iso[6];
                for (int i = 0; i < 4; ++i) r[6 + i] = iso[i];
                return r;
            }
        }
    }
    return fechaCorta(fecha(almacenado));
}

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
    // "inf" and "nan" read as numbers to the conversion, but no amount is one.
    if (!ok || !std::isfinite(v)) return std::nullopt;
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

}  // namespace valores
