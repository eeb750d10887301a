/*
 * Gives every caller one shared Aperturas, built on first use.
 */
#include "common/Abridor.h"

namespace abridor {

Aperturas& aperturas() {
    static Aperturas a;
    return a;
}

}  // namespace abridor
