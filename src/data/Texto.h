#pragma once
// Text comparison and pattern matching as the farm's data has always been
// compared: without regard to letter case ("Ñ" equals "ñ"), but with regard to
// accents ("é" differs from "e").

#include <string_view>

namespace texto {

// Compares two UTF-8 texts ignoring letter case; <0, 0 or >0.
int comparar(std::string_view a, std::string_view b);

// The pattern syntax users type in searches: "*" any run of characters,
// "?" any one character, "#" one digit, "[abc]", "[a-z]" and "[!abc]" one
// character of (or not of) a set. Letter case is ignored. A "[" without its
// "]" stands for itself.
bool coincide(std::string_view valor, std::string_view patron);

}  // namespace texto
