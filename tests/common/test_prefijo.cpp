// The completion's search for the first entry that begins with the typed
// text finds what a walk through the list from its top finds.

#include "common/PrimeraConPrefijo.h"

#include <gtest/gtest.h>

namespace {

int primeraRecorriendo(const QStringList& entradas, const QString& inicio) {
    if (inicio.isEmpty()) return -1;
    for (qsizetype i = 0; i < entradas.size(); ++i)
        if (entradas[i].startsWith(inicio, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(PrimeraConPrefijo, EncuentraLaMismaEntradaQueElRecorrido) {
    // The drop-down's shape: the farm's codes in the list's order, then every
    // code in code order (a code on the farm so occurs twice).
    const QStringList entradas = {"907", "9", "h12", "Ñu4", "B7", "90", "1", "12", "9", "90", "907", "912",
                                  "ab", "AB1", "B7", "É2", "e3", "h12", "H13", "ñu4", "Ñu5", "z"};
    PrimeraConPrefijo prefijos(entradas);
    for (const char* inicio : {"9", "90", "907", "9071", "91", "1", "12", "h", "H1", "h13", "ñ", "Ñu5", "b", "a",
                               "AB", "ab1", "é", "É", "e", "z", "Z", "0", "x", "", "912", "9120"}) {
        const QString t = QString::fromUtf8(inicio);
        EXPECT_EQ(prefijos.buscar(t), primeraRecorriendo(entradas, t)) << inicio;
    }
}

TEST(PrimeraConPrefijo, UnaListaVaciaNoTieneEntradas) {
    EXPECT_EQ(PrimeraConPrefijo({}).buscar(QStringLiteral("1")), -1);
}
