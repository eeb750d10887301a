#include "data/Texto.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <optional>

namespace texto {
namespace {

char32_t leerCodigo(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto continuacion = [&](size_t k) -> char32_t {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) & 0x3Fu : 0u;
    };
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        char32_t c = ((b0 & 0x1Fu) << 6) | continuacion(1);
        i += 2;
        return c;
    }
    if ((b0 & 0xF0) == 0xE0) {
        char32_t c = ((b0 & 0x0Fu) << 12) | (continuacion(1) << 6) | continuacion(2);
        i += 3;
        return c;
    }
    char32_t c = ((b0 & 0x07u) << 18) | (continuacion(1) << 12) | (continuacion(2) << 6) | continuacion(3);
    i += 4;
    return c;
}

char32_t plegar(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toLower(static_cast<char32_t>(c));
}

std::u32string plegados(std::string_view s) {
    std::u32string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) r.push_back(plegar(leerCodigo(s, i)));
    return r;
}

// Spanish order at secondary strength: accents count, letter case does not,
// "ñ" comes after "n" and an accented letter right after its base letter.
const QCollator& colador() {
    static const QCollator c = [] {
        QCollator r{QLocale(QLocale::Spanish)};
        r.setCaseSensitivity(Qt::CaseInsensitive);
        r.setNumericMode(false);
        r.setIgnorePunctuation(false);
        return r;
    }();
    return c;
}

QString comoQString(const std::u32string& s) { return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())); }

// Digits and unaccented letters: the Spanish order of such texts is the order
// of their characters, which is much quicker to compare.
bool esSimple(const std::u32string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z'); });
}

int signo(int r) { return (r > 0) - (r < 0); }

// Compares two case-folded texts. Equal folded texts, and only they, are
// equal; the rest follow the Spanish order, and the few that it cannot tell
// apart go by their characters, so the order stays total and consistent.
int compararPlegados(const std::u32string& a, const std::u32string& b) {
    if (a == b) return 0;
    if (esSimple(a) && esSimple(b)) return a < b ? -1 : 1;
    if (const int r = colador().compare(comoQString(a), comoQString(b))) return signo(r);
    return a < b ? -1 : 1;
}

// Length of the bracket expression starting at p[inicio] ('['), or 0 if unclosed.
size_t largoCorchete(const std::u32string& p, size_t inicio) {
    size_t k = inicio + 1;
    if (k < p.size() && p[k] == U'!') ++k;
    if (k < p.size() && p[k] == U']') ++k;  // a leading ']' is a member
    for (; k < p.size(); ++k)
        if (p[k] == U']') return k - inicio + 1;
    return 0;
}

bool enCorchete(const std::u32string& p, size_t inicio, size_t largo, char32_t c) {
    size_t k = inicio + 1;
    const size_t fin = inicio + largo - 1;
    bool negado = false;
    if (k < fin && p[k] == U'!') {
        negado = true;
        ++k;
    }
    bool dentro = false;
    for (; k < fin; ++k) {
        if (k + 2 < fin && p[k + 1] == U'-') {
            const std::u32string desde(1, p[k]), hasta(1, p[k + 2]), uno(1, c);
            if (compararPlegados(desde, uno) <= 0 && compararPlegados(uno, hasta) <= 0) dentro = true;
            k += 2;
        } else if (p[k] == c) {
            dentro = true;
        }
    }
    return dentro != negado;
}

bool esLetraODigito(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

unsigned char minuscula(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Texts of printable ASCII (codes and most words of a farm) compared in
// place, without folded copies, wherever the Spanish order is plain: the
// first character that differs, letter case aside, decides; between a letter
// or digit and a blank or sign the latter goes first, and letters and digits
// go in ASCII order (digits first), as the Spanish order has them. A text
// that is the beginning of the other goes first. Two signs, or a character
// outside printable ASCII before the difference: nullopt, the full
// comparison decides.
std::optional<int> compararAscii(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x0 = static_cast<unsigned char>(a[i]), y0 = static_cast<unsigned char>(b[i]);
        if (x0 < 0x20 || x0 > 0x7E || y0 < 0x20 || y0 > 0x7E) return std::nullopt;
        const unsigned char x = minuscula(x0), y = minuscula(y0);
        if (x == y) continue;
        const bool ax = esLetraODigito(x), ay = esLetraODigito(y);
        if (ax && ay) return x < y ? -1 : 1;
        if (ax != ay) return ax ? 1 : -1;
        return std::nullopt;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::u32string plegado(std::string_view texto) { return plegados(texto); }

int comparar(std::string_view a, std::string_view b) {
    if (const auto r = compararAscii(a, b)) return *r;
    return compararPlegados(plegados(a), plegados(b));
}

ClaveOrden::ClaveOrden(const QString& texto) : ascii_(texto.toStdString()) {
    esAscii_ = std::all_of(ascii_.begin(), ascii_.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    plegado_ = plegados(ascii_);
    if (!esAscii_) ascii_.clear();
}

const QCollatorSortKey& ClaveOrden::clave() const {
    if (!clave_) clave_.emplace(colador().sortKey(comoQString(plegado_)));
    return *clave_;
}

int ClaveOrden::comparar(const ClaveOrden& otra) const {
    if (plegado_ == otra.plegado_) return 0;
    if (esAscii_ && otra.esAscii_)
        if (const auto r = compararAscii(ascii_, otra.ascii_)) return *r;
    if (const int r = clave().compare(otra.clave())) return signo(r);
    return plegado_ < otra.plegado_ ? -1 : 1;
}

bool coincide(std::string_view valor, std::string_view patron) { return Patron(patron).coincide(valor); }

Patron::Patron(std::string_view patron) : plegado_(plegados(patron)) {}

bool Patron::coincide(std::string_view valorUtf8) const {
    // One buffer for the folded values of a search (the engine calls this
    // once a row, on one thread at a time).
    thread_local std::u32string v;
    v.clear();
    for (size_t i = 0; i < valorUtf8.size();) v.push_back(plegar(leerCodigo(valorUtf8, i)));
    const std::u32string& p = plegado_;
    // Greedy matching with one backtrack point for the last "*".
    size_t iv = 0, ip = 0;
    size_t estrellaP = std::string_view::npos, estrellaV = 0;
    while (iv < v.size()) {
        if (ip < p.size()) {
            const char32_t pc = p[ip];
            if (pc == U'*') {
                estrellaP = ip++;
                estrellaV = iv;
                continue;
            }
            size_t avance = 1;
            bool ok;
            if (pc == U'?') {
                ok = true;
            } else if (pc == U'#') {
                ok = v[iv] >= U'0' && v[iv] <= U'9';
            } else if (pc == U'[') {
                const size_t largo = largoCorchete(p, ip);
                if (largo == 0) {
                    ok = v[iv] == U'[';
                } else {
                    ok = enCorchete(p, ip, largo, v[iv]);
                    avance = largo;
                }
            } else {
                ok = v[iv] == pc;
            }
            if (ok) {
                ip += avance;
                ++iv;
                continue;
            }
        }
        if (estrellaP == std::string_view::npos) return false;
        ip = estrellaP + 1;
        iv = ++estrellaV;
    }
    while (ip < p.size() && p[ip] == U'*') ++ip;
    return ip == p.size();
}

}  // namespace texto
