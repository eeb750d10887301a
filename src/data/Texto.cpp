#include "data/Texto.h"

#include <QChar>
#include <vector>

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

std::vector<char32_t> plegados(std::string_view s) {
    std::vector<char32_t> r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) r.push_back(plegar(leerCodigo(s, i)));
    return r;
}

// Length of the bracket expression starting at p[inicio] ('['), or 0 if unclosed.
size_t largoCorchete(const std::vector<char32_t>& p, size_t inicio) {
    size_t k = inicio + 1;
    if (k < p.size() && p[k] == U'!') ++k;
    if (k < p.size() && p[k] == U']') ++k;  // a leading ']' is a member
    for (; k < p.size(); ++k)
        if (p[k] == U']') return k - inicio + 1;
    return 0;
}

bool enCorchete(const std::vector<char32_t>& p, size_t inicio, size_t largo, char32_t c) {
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
            if (c >= p[k] && c <= p[k + 2]) dentro = true;
            k += 2;
        } else if (p[k] == c) {
            dentro = true;
        }
    }
    return dentro != negado;
}

}  // namespace

int comparar(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = plegar(leerCodigo(a, i));
        const char32_t y = plegar(leerCodigo(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool coincide(std::string_view valorUtf8, std::string_view patronUtf8) {
    const auto v = plegados(valorUtf8);
    const auto p = plegados(patronUtf8);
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
