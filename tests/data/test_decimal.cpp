// Amounts are read exactly as typed and rounded in decimal, halves away from
// zero: a price never passes through a binary double.

#include "data/Valores.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Pairs a typed text with the text that must be stored. nullptr means the input must be rejected.
struct CasoPrecio {
    const char* tecleado;
    const char* guardado;  // nullptr: not a number
};

class Precio : public ::testing::TestWithParam<CasoPrecio> {};

TEST_P(Precio, SeGuardaConDosDecimalesDesdeElNumeroTecleado) {
    const CasoPrecio& c = GetParam();
    const auto r = valores::precioConDosDecimales(QString::fromUtf8(c.tecleado));
    if (!c.guardado) {
        // gtest builds the streamed message only when the check fails, that is only when r holds a
        // value.
        EXPECT_FALSE(r.has_value()) << r->toStdString();
        return;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->toStdString(), c.guardado);
}

// Worked cases: "2,675" ends in a 5 and rounds away from zero to "2,68", and "-2,675" to "-2,68".
// "-0,001" gives "0,00" with no sign. "0012,345" drops its leading zeros. A thousands separator in
// "1.234,5", an exponent in "1e3" and the digit "٣" are all rejected. Eighteen nines are accepted,
// but 10^19 is not.
INSTANTIATE_TEST_SUITE_P(
    Importes, Precio,
    ::testing::Values(
        // A binary double holds 2.675 and 1.005 a little below the half.
        CasoPrecio{"2,675", "2,68"}, CasoPrecio{"1,005", "1,01"}, CasoPrecio{"1.005", "1,01"},
        CasoPrecio{"12.5", "12,50"}, CasoPrecio{"12,5", "12,50"}, CasoPrecio{"12", "12,00"},
        CasoPrecio{"0,004", "0,00"}, CasoPrecio{",5", "0,50"}, CasoPrecio{"5,", "5,00"},
        CasoPrecio{" 7,1 ", "7,10"}, CasoPrecio{"-2,675", "-2,68"}, CasoPrecio{"-0,001", "0,00"},
        CasoPrecio{"0012,345", "12,35"}, CasoPrecio{"1234567,994", "1234567,99"},
        // Decimals beyond what is held are cut without changing the rounding.
        CasoPrecio{"1,00499999999999999999999", "1,00"}, CasoPrecio{"999999999999999999", "999999999999999999,00"},
        CasoPrecio{"", nullptr}, CasoPrecio{"12abc", nullptr}, CasoPrecio{"1.234,5", nullptr},
        CasoPrecio{"1,2,3", nullptr}, CasoPrecio{"inf", nullptr}, CasoPrecio{"nan", nullptr}, CasoPrecio{"-", nullptr},
        CasoPrecio{",", nullptr}, CasoPrecio{"1e3", nullptr}, CasoPrecio{"$5", nullptr}, CasoPrecio{"٣", nullptr},
        CasoPrecio{"10000000000000000000", nullptr}));

// Equality ignores trailing zeros, so 120,50 equals 120,5, but 0,1 does not equal 0,01. redondeado
// takes halves away from zero for both signs, and 0,1249 gives 0,12 because only its third decimal
// decides.
TEST(Decimal, IgualdadSinCerosDeMasYRedondeoALaMitad) {
    using valores::Decimal;
    EXPECT_EQ(*Decimal::leer(QStringLiteral("120.50")), *Decimal::leer(QStringLiteral("120,5")));
    EXPECT_EQ(*Decimal::leer(QStringLiteral("7")), Decimal::deEntero(7));
    EXPECT_FALSE(*Decimal::leer(QStringLiteral("0,1")) == *Decimal::leer(QStringLiteral("0,01")));
    EXPECT_EQ(Decimal::leer(QStringLiteral("0,125"))->redondeado(2), *Decimal::leer(QStringLiteral("0,13")));
    EXPECT_EQ(Decimal::leer(QStringLiteral("-0,125"))->redondeado(2), *Decimal::leer(QStringLiteral("-0,13")));
    EXPECT_EQ(Decimal::leer(QStringLiteral("0,1249"))->redondeado(2), *Decimal::leer(QStringLiteral("0,12")));
    EXPECT_EQ(Decimal::deEntero(15).fijo(0), QStringLiteral("15"));
}

}  // namespace

namespace {

using valores::Decimal;

// Dereferences leer without checking, so it is only called with valid numbers.
Decimal d(const char* t) { return *Decimal::leer(QString::fromUtf8(t)); }

TEST(Decimal, LasSumasSonExactas) {
    Decimal total;
    // Two hundred times 0,10 is exactly 20. general() drops the trailing zeros and the comma.
    for (int i = 0; i < 200; ++i) total += d("0,10");
    EXPECT_EQ(total.general(), QStringLiteral("20"));
    EXPECT_EQ((d("0,1") + d("0,2")).general(), QStringLiteral("0,3"));
    // 100,005 - 100 is exactly 0,005, which rounds to 0,01. 100,004 - 100 rounds to zero, whose
    // signo is 0.
    EXPECT_EQ((d("100,005") - d("100")).redondeado(2).general(), QStringLiteral("0,01"));
    EXPECT_EQ((d("100,004") - d("100")).redondeado(2).signo(), 0);
    EXPECT_EQ((d("1500") - d("2000,25")).general(), QStringLiteral("-500,25"));
}

TEST(Decimal, UnRealGuardadoSeLeeComoElNumeroQueSeEscribio) {
    for (const char* t : {"100,005", "120,5", "0,1", "1234567,5", "2000,25", "-500,25", "0", "99999999999,99"}) {
        SCOPED_TRACE(t);
        // For these values, passing through aReal and back with deReal gives the same decimal.
        // Large and tiny reals are written out without an exponent, and infinity and NaN give no
        // value.
        const auto leido = Decimal::deReal(d(t).aReal());
        ASSERT_TRUE(leido.has_value());
        EXPECT_EQ(*leido, d(t));
    }
    EXPECT_EQ(Decimal::deReal(1234567.5)->general(), QStringLiteral("1234567,5"));  // never an exponent
    EXPECT_EQ(Decimal::deReal(1e20)->general(), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(Decimal::deReal(0.000001)->general(), QStringLiteral("0,000001"));
    EXPECT_FALSE(Decimal::deReal(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(Decimal::deReal(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(Decimal, ElNumeroInicialDeUnTexto) {
    const std::pair<const char*, const char*> casos[] = {
        {"12abc", "12"}, {" 10xyz", "10"}, {"abc", "0"}, {"", "0"}, {"1.5.3", "1,5"}, {",5x", "0,5"}, {"-3,25", "-3,25"},
        {"-x", "0"},     {"7,", "7"}};
    // inicial reads the leading number and stops at the first character that does not fit. "1.5.3"
    // gives 1,5, and "-x" or text with no digits gives 0.
    for (const auto& [texto, numero] : casos)
        EXPECT_EQ(Decimal::inicial(QString::fromUtf8(texto)).general(), QString::fromUtf8(numero)) << texto;
}

TEST(Decimal, LaCifraEnDolares) {
    struct Caso {
        const char* pesos;
        double tasa;
        const char* mostrado;
        const char* dolares;
    };
    // The pesos are divided by the rate into two decimals. 1500/3.85 = 389.61038… gives "389,61",
    // and 2,01/2 = 1,005 rounds up to "1,01". "12abc" uses its leading 12, and empty pesos with a
    // nonzero rate give "0,00". A rate of 0 keeps the shown figure instead, so "12,5" becomes
    // "12,50".
    const Caso casos[] = {
        {"1500", 3.85, "0", "389,61"},   {"1500,5", 2, "0", "750,25"}, {"1500.5", 2, "0", "750,25"},
        {"2,01", 2, "0", "1,01"},        {"12abc", 2, "0", "6,00"},    {"", 2, "5", "0,00"},
        {"0", 3.85, "0", "0,00"},        {"-2,01", 2, "0", "-1,01"},   {"1", 3, "0", "0,33"},
        // no rate: nothing is divided, the figure shown is kept with two decimals
        {"1500", 0, "0", "0,00"},        {"1500", 0, "12,5", "12,50"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(valores::cifraEnDolares(QString::fromUtf8(c.pesos), c.tasa, QString::fromUtf8(c.mostrado)),
                  QString::fromUtf8(c.dolares))
            << c.pesos << " / " << c.tasa;
    // Dividing by a default Decimal, which is zero, gives no value instead of a result.
    EXPECT_FALSE(d("1").dividido(Decimal(), 2).has_value());
}

}  // namespace
