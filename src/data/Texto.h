#pragma once
// Text comparison and pattern matching as the farm's data has always been
// compared: without regard to letter case ("Ñ" equals "ñ"), but with regard to
// accents ("é" differs from "e"), in Spanish order ("alamo" < "Álamo" <
// "Ema" < "Éter" < "Nube" < "Ñandú" < "Oso").

#include <QCollatorSortKey>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace texto {

// The version of comparar's order. Every index on a text column is built in
// this order: a file that records another version is reindexed when opened.
constexpr int kVersionOrden = 1;

// Compares two UTF-8 texts ignoring letter case, in Spanish order; <0, 0 or >0.
int comparar(std::string_view a, std::string_view b);

// The text as comparar tells texts equal: comparar(a, b) == 0 exactly when
// plegado(a) == plegado(b) (letter case folded, accents kept), so that a set
// of them answers at once whether a text equals one of many.
std::u32string plegado(std::string_view texto);

// What a text sorts by in comparar's order, worked out once so that a long
// list sorts quickly.
class ClaveOrden {
public:
    explicit ClaveOrden(const QString& texto);
    // <0, 0 or >0, as comparar gives for the two texts.
    int comparar(const ClaveOrden& otra) const;

private:
    const QCollatorSortKey& clave() const;
    std::u32string plegado_;
    std::string ascii_;  // the text when it is plain printable ASCII, compared without the collator
    bool esAscii_ = false;
    // The collator's key, worked out the first time a comparison needs it.
    mutable std::optional<QCollatorSortKey> clave_;
};

// The pattern syntax users type in searches: "*" any run of characters,
// "?" any one character, "#" one digit, "[abc]", "[a-z]" and "[!abc]" one
// character of (or not of) a set; a range follows comparar's order, so
// "[a-z]" holds "á" and "ñ". Letter case is ignored. A "[" without its
// "]" stands for itself.
bool coincide(std::string_view valor, std::string_view patron);

// A pattern read once (letter case folded) and matched against many values,
// as coincide matches them.
class Patron {
public:
    explicit Patron(std::string_view patron);
    bool coincide(std::string_view valor) const;

private:
    std::u32string plegado_;
};

}  // namespace texto
