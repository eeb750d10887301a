#include "common/OrdenDeColumna.h"

#include "data/Texto.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>

namespace {

// A short date as the lists write it, dd/mm/aaaa, as the number aaaammdd;
// -1 for any other text.
int fechaComoNumero(const QString& t) {
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/') return -1;
    int n[3] = {0, 0, 0};
    const int desde[3] = {6, 3, 0}, largo[3] = {4, 2, 2};
    for (int parte = 0; parte < 3; ++parte)
        for (int i = desde[parte]; i < desde[parte] + largo[parte]; ++i) {
            if (!t[i].isDigit()) return -1;
            n[parte] = n[parte] * 10 + t[i].digitValue();
        }
    return n[0] * 10000 + n[1] * 100 + n[2];
}

bool tieneDigitos(const QString& t) {
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

// A text of ASCII letters and digits alone (most codes of a farm), its
// letter case folded: such texts sort by their bytes, a text before those it
// begins, as texto::comparar sorts them. The first eight bytes make one
// number (zeros after a shorter text), so that most comparisons are one.
struct Llano {
    quint64 prefijo = 0;
    quint32 resto = 0;  // where the bytes after the eighth lie in the store
    quint32 largo = 0;
    quint32 fila = 0;
};

constexpr quint32 kPrefijo = 8;

// The text's bytes, letter case folded, when it is made of ASCII letters and
// digits alone.
bool plegarLlano(const QString& t, std::string& bytes) {
    bytes.clear();
    for (QChar c : t) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = static_cast<char16_t>(u + 32);
        else if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')))
            return false;
        bytes.push_back(static_cast<char>(u));
    }
    return true;
}

class Ordenador {
public:
    Ordenador(int filas, const std::function<QString(int)>& textoDe) : filas_(filas) { leer(textoDe); }

    std::vector<int> ordenar(Qt::SortOrder orden) {
        fechas_ = algunaFecha_ && soloFechas_;
        const quint32 distintos = clasificar();
        // Rows counted out by their place, each place's rows in their
        // order: a stable sort in time proportional to the rows.
        std::vector<int> desde(static_cast<size_t>(distintos) + 1, 0);
        auto lugar = [&](int fila) {
            const quint32 r = rangoDeFila(fila);
            return orden == Qt::AscendingOrder ? r : distintos - 1 - r;
        };
        for (int f = 0; f < filas_; ++f) ++desde[lugar(f) + 1];
        std::partial_sum(desde.begin(), desde.end(), desde.begin());
        std::vector<int> resultado(static_cast<size_t>(filas_));
        for (int f = 0; f < filas_; ++f) resultado[static_cast<size_t>(desde[lugar(f)]++)] = f;
        return resultado;
    }

private:
    static constexpr quint32 kEsLlano = 0x80000000u;

    void leer(const std::function<QString(int)>& textoDe) {
        distintoDeFila_.resize(static_cast<size_t>(filas_));
        std::string bytes;
        for (int f = 0; f < filas_; ++f) {
            const QString t = textoDe(f);
            if (soloFechas_) {
                const int fecha = fechaComoNumero(t);
                algunaFecha_ = algunaFecha_ || fecha >= 0;
                soloFechas_ = fecha >= 0 || !tieneDigitos(t);
            }
            if (plegarLlano(t, bytes)) {
                Llano l;
                l.largo = static_cast<quint32>(bytes.size());
                for (quint32 i = 0; i < kPrefijo; ++i)
                    l.prefijo = (l.prefijo << 8) | (i < l.largo ? static_cast<unsigned char>(bytes[i]) : 0u);
                if (l.largo > kPrefijo) {
                    l.resto = static_cast<quint32>(resto_.size());
                    resto_.append(bytes, kPrefijo);
                }
                l.fila = static_cast<quint32>(f);
                llanos_.push_back(l);
                distintoDeFila_[static_cast<size_t>(f)] = kEsLlano;
                continue;
            }
            auto it = idDeOtro_.constFind(t);
            if (it == idDeOtro_.cend()) {
                it = idDeOtro_.insert(t, static_cast<quint32>(otros_.size()));
                otros_.push_back(t);
            }
            distintoDeFila_[static_cast<size_t>(f)] = *it;
        }
    }

    int compararLlanos(const Llano& a, const Llano& b) const {
        if (a.prefijo != b.prefijo) return a.prefijo < b.prefijo ? -1 : 1;
        if (a.largo > kPrefijo && b.largo > kPrefijo) {
            const int r = std::memcmp(resto_.data() + a.resto, resto_.data() + b.resto,
                                      std::min(a.largo, b.largo) - kPrefijo);
            if (r) return r;
        }
        return a.largo == b.largo ? 0 : (a.largo < b.largo ? -1 : 1);
    }

    QString textoLlano(const Llano& l) const {
        std::string bytes;
        for (quint32 i = 0; i < std::min(l.largo, kPrefijo); ++i)
            bytes.push_back(static_cast<char>((l.prefijo >> (8 * (kPrefijo - 1 - i))) & 0xFF));
        if (l.largo > kPrefijo) bytes.append(resto_, l.resto, l.largo - kPrefijo);
        return QString::fromLatin1(bytes);
    }

    // Every distinct text's place in the order (equal texts share one);
    // how many places there are.
    quint32 clasificar() {
        // The plain texts, sorted by their bytes, each distinct one a group.
        std::sort(llanos_.begin(), llanos_.end(),
                  [this](const Llano& a, const Llano& b) { return compararLlanos(a, b) < 0; });
        std::vector<quint32> primeroDeGrupo;  // its first entry in llanos_
        for (size_t i = 0; i < llanos_.size(); ++i) {
            if (i == 0 || compararLlanos(llanos_[i - 1], llanos_[i]) != 0)
                primeroDeGrupo.push_back(static_cast<quint32>(i));
            distintoDeFila_[llanos_[i].fila] = kEsLlano | static_cast<quint32>(primeroDeGrupo.size() - 1);
        }
        // The other texts, once each, by date first in a column of dates.
        std::vector<texto::ClaveOrden> claves;
        claves.reserve(otros_.size());
        std::vector<int> fechaDeOtro(otros_.size(), -1);
        for (size_t k = 0; k < otros_.size(); ++k) {
            claves.emplace_back(otros_[k]);
            if (fechas_) fechaDeOtro[k] = fechaComoNumero(otros_[k]);
        }
        auto compararOtros = [&](quint32 a, quint32 b) {
            if (fechaDeOtro[a] != fechaDeOtro[b]) return fechaDeOtro[a] < fechaDeOtro[b] ? -1 : 1;
            return claves[a].comparar(claves[b]);
        };
        std::vector<quint32> otrosEnOrden(otros_.size());
        std::iota(otrosEnOrden.begin(), otrosEnOrden.end(), 0u);
        std::sort(otrosEnOrden.begin(), otrosEnOrden.end(),
                  [&](quint32 a, quint32 b) { return compararOtros(a, b) < 0; });

        // Both runs merged into one order of places. A plain text is no
        // date: in a column of dates it is a mark, before every date.
        rangoLlano_.assign(primeroDeGrupo.size(), 0);
        rangoOtro_.assign(otros_.size(), 0);
        std::optional<texto::ClaveOrden> cabeza;
        auto compararCabezas = [&](size_t g, quint32 otro) {
            if (fechaDeOtro[otro] >= 0) return -1;
            if (!cabeza) cabeza.emplace(textoLlano(llanos_[primeroDeGrupo[g]]));
            return cabeza->comparar(claves[otro]);
        };
        size_t g = 0, o = 0;
        quint32 rango = 0;
        while (g < primeroDeGrupo.size() || o < otrosEnOrden.size()) {
            const int c = g == primeroDeGrupo.size() ? 1
                          : o == otrosEnOrden.size() ? -1
                                                     : compararCabezas(g, otrosEnOrden[o]);
            if (c <= 0) {
                rangoLlano_[g++] = rango;
                cabeza.reset();
            }
            if (c >= 0) {
                // Texts equal in the order share their place.
                const quint32 primero = otrosEnOrden[o];
                do rangoOtro_[otrosEnOrden[o++]] = rango;
                while (o < otrosEnOrden.size() && compararOtros(primero, otrosEnOrden[o]) == 0);
            }
            ++rango;
        }
        return rango;
    }

    quint32 rangoDeFila(int fila) const {
        const quint32 d = distintoDeFila_[static_cast<size_t>(fila)];
        return d & kEsLlano ? rangoLlano_[d & ~kEsLlano] : rangoOtro_[d];
    }

    int filas_;
    bool algunaFecha_ = false, soloFechas_ = true, fechas_ = false;
    std::vector<Llano> llanos_;
    std::string resto_;
    QHash<QString, quint32> idDeOtro_;
    std::vector<QString> otros_;
    // By row: its plain group (with kEsLlano) or its other text's number.
    std::vector<quint32> distintoDeFila_;
    std::vector<quint32> rangoLlano_, rangoOtro_;
};

}  // namespace

std::vector<int> ordenDeColumna(int filas, const std::function<QString(int)>& textoDe, Qt::SortOrder orden) {
    return Ordenador(filas, textoDe).ordenar(orden);
}
