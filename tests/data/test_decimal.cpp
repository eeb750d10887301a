// Amounts are read exactly as typed and rounded in decimal, halves away from
// zero: a price never passes through a binary double.

#include "data/Valores.h"

#include <gtest/gtest.h>

namespace {

struct CasoPrecio {
    const char* tecleado;
    const char* guardado;  // nullptr: not a number
};

class Precio : public ::testing::TestWithParam<CasoPrecio> {};

TEST_P(Precio, SeGuardaConDosDecimalesDesdeElNumeroTecleado) {
    const CasoPrecio& c = GetParam();
    const auto r = valores::precioConDosDecimales(QString::fromUtf8(c.tecleado));
    if (!c.guardado) {
        EXPECT_FALSE(r.has_value()) << r->toStdString();
        return;
    }
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->toStdString(), c.guardado);
}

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
