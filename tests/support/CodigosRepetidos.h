#pragma once
// Two rows that the program's collation takes as one key ("A1" and "a1"),
// as a file whose code index was out of order let them in: on this
// connection texts equal but for letter case are told apart, so the
// engine's check of a new key finds none equal to it.

#include "data/Conexion.h"
#include "data/Texto.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string_view>

inline void distinguirMayusculas(Conexion& con) {
    const auto porBytesEntreIguales = [](void*, int n1, const void* a, int n2, const void* b) {
        const std::string_view x(static_cast<const char*>(a), static_cast<size_t>(n1)),
            y(static_cast<const char*>(b), static_cast<size_t>(n2));
        const int r = texto::comparar(x, y);
        return r != 0 ? r : x.compare(y);
    };
    ASSERT_EQ(sqlite3_create_collation(con.handle(), "ES", SQLITE_UTF8, nullptr, porBytesEntreIguales), SQLITE_OK);
}
