/*
 * Answers "which list entry comes first among those that begin with this text" without scanning
 * the list. The constructor folds every entry's letter case into one shared buffer of UTF-16
 * units, sorts the entries' positions by their folded text, and builds a tree of minimum positions
 * over that sorted order. buscar folds the query, finds the run of sorted entries that begin with
 * it by two binary searches, and asks menorEntre for the smallest list position in that run.
 * Nothing changes after construction, so every call to buscar reads the same arrays.
 */
#include "common/PrimeraConPrefijo.h"

#include <algorithm>
#include <limits>

namespace {

// Folded texts are compared as raw UTF-16 code units, so the sorted order and the prefix test in
// buscar agree.
std::u16string_view vista(QStringView t) { return {t.utf16(), static_cast<size_t>(t.size())}; }

// Appends the text with its letter case folded as QString::toCaseFolded
// folds it; plain ASCII (most codes) without a text made of it.
void agregarPlegada(QStringView t, std::vector<char16_t>& letras) {
    const bool ascii = std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        const QString plegada = t.toString().toCaseFolded();
        letras.insert(letras.end(), plegada.utf16(), plegada.utf16() + plegada.size());
        return;
    }
    // Only A-Z change in the ASCII path, which matches what toCaseFolded does to ASCII, so both
    // paths fold alike.
    for (QChar c : t) {
        const char16_t u = c.unicode();
        letras.push_back(u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u);
    }
}

}  // namespace

PrimeraConPrefijo::PrimeraConPrefijo(const QStringList& entradas)
    : PrimeraConPrefijo(static_cast<int>(entradas.size()), [&](int i) { return QStringView(entradas[i]); }) {}

PrimeraConPrefijo::PrimeraConPrefijo(int cantidad, const std::function<QStringView(int)>& entrada) {
    const int n = cantidad;
    desde_.reserve(static_cast<size_t>(n) + 1);
    desde_.push_back(0);
    for (int i = 0; i < n; ++i) {
        agregarPlegada(entrada(i), letras_);
        desde_.push_back(static_cast<quint32>(letras_.size()));
    }
    orden_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) orden_[static_cast<size_t>(i)] = i;
    // Equal entries keep their list order.
    std::sort(orden_.begin(), orden_.end(), [this](int a, int b) {
        // Ties are broken by position, so the comparison stays a strict order and equal entries
        // keep their list order.
        const int c = plegada(a).compare(plegada(b));
        return c != 0 ? c < 0 : a < b;
    });
    // Leaves sit at n..2n-1 and node i holds min(2i, 2i+1). For example, with orden_ = [2,0,1],
    // the leaves 3..5 hold 2,0,1, node 2 holds 0 and node 1 holds 0.
    arbol_.assign(2 * static_cast<size_t>(n), std::numeric_limits<int>::max());
    for (int i = 0; i < n; ++i) arbol_[static_cast<size_t>(n + i)] = orden_[static_cast<size_t>(i)];
    for (int i = n - 1; i > 0; --i)
        arbol_[static_cast<size_t>(i)] = std::min(arbol_[static_cast<size_t>(2 * i)], arbol_[static_cast<size_t>(2 * i + 1)]);
}

std::u16string_view PrimeraConPrefijo::plegada(int i) const {
    const size_t k = static_cast<size_t>(i);
    return {letras_.data() + desde_[k], desde_[k + 1] - desde_[k]};
}

int PrimeraConPrefijo::buscar(const QString& inicio) const {
    // An empty text would be a prefix of every entry, so it is refused instead.
    if (inicio.isEmpty()) return -1;
    const QString plegadoTexto = inicio.toCaseFolded();
    const std::u16string_view plegado = vista(plegadoTexto);
    // Entries before the text, then those that begin with it, then the rest.
    const auto desde =
        std::partition_point(orden_.begin(), orden_.end(), [&](int i) { return plegada(i) < plegado; });
    const auto hasta =
        std::partition_point(desde, orden_.end(), [&](int i) { return plegada(i).starts_with(plegado); });
    // An empty run means no entry begins with the text.
    if (desde == hasta) return -1;
    return menorEntre(static_cast<int>(desde - orden_.begin()), static_cast<int>(hasta - orden_.begin()));
}

int PrimeraConPrefijo::menorEntre(int desde, int hasta) const {
    int menor = std::numeric_limits<int>::max();
    const int n = static_cast<int>(orden_.size());
    // The loop walks up from both leaf ends of the half-open range [desde, hasta). With n=3 and
    // [1,3): a=4, b=6, then a=2, b=3; b is odd, so node 2 gives 0, and then a = b = 1 ends the
    // loop.
    for (int a = desde + n, b = hasta + n; a < b; a /= 2, b /= 2) {
        if (a & 1) menor = std::min(menor, arbol_[static_cast<size_t>(a++)]);
        if (b & 1) menor = std::min(menor, arbol_[static_cast<size_t>(--b)]);
    }
    return menor;
}
