#include "common/PrimeraConPrefijo.h"

#include <algorithm>
#include <limits>

PrimeraConPrefijo::PrimeraConPrefijo(const QStringList& entradas) {
    const int n = static_cast<int>(entradas.size());
    // A text with nothing to fold (most codes are digits) shares its copy.
    plegadas_.reserve(n);
    for (const QString& e : entradas) plegadas_ << e.toCaseFolded();
    orden_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) orden_[static_cast<size_t>(i)] = i;
    std::stable_sort(orden_.begin(), orden_.end(), [this](int a, int b) { return plegadas_[a] < plegadas_[b]; });
    arbol_.assign(2 * static_cast<size_t>(n), std::numeric_limits<int>::max());
    for (int i = 0; i < n; ++i) arbol_[static_cast<size_t>(n + i)] = orden_[static_cast<size_t>(i)];
    for (int i = n - 1; i > 0; --i)
        arbol_[static_cast<size_t>(i)] = std::min(arbol_[static_cast<size_t>(2 * i)], arbol_[static_cast<size_t>(2 * i + 1)]);
}

int PrimeraConPrefijo::buscar(const QString& inicio) const {
    if (inicio.isEmpty()) return -1;
    const QString plegado = inicio.toCaseFolded();
    // Entries before the text, then those that begin with it, then the rest.
    const auto desde =
        std::partition_point(orden_.begin(), orden_.end(), [&](int i) { return plegadas_[i] < plegado; });
    const auto hasta =
        std::partition_point(desde, orden_.end(), [&](int i) { return plegadas_[i].startsWith(plegado); });
    if (desde == hasta) return -1;
    return menorEntre(static_cast<int>(desde - orden_.begin()), static_cast<int>(hasta - orden_.begin()));
}

int PrimeraConPrefijo::menorEntre(int desde, int hasta) const {
    int menor = std::numeric_limits<int>::max();
    const int n = static_cast<int>(orden_.size());
    for (int a = desde + n, b = hasta + n; a < b; a /= 2, b /= 2) {
        if (a & 1) menor = std::min(menor, arbol_[static_cast<size_t>(a++)]);
        if (b & 1) menor = std::min(menor, arbol_[static_cast<size_t>(--b)]);
    }
    return menor;
}
