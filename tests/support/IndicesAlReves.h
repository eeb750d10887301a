#pragma once
// What a file written under another text order holds while its stamp says
// today's: every index on a text column built under an order that sorts the
// other way round, registered under the program's name for its own. The
// rows are whole; the keys of each index are in reverse order, so the
// engine misses rows that are there and takes a code already in use.

#include "data/Conexion.h"

#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

inline void reindexarAlReves(Conexion& con) {
    const auto alReves = [](void*, int n1, const void* a, int n2, const void* b) {
        return QString::fromUtf8(static_cast<const char*>(b), n2)
            .compare(QString::fromUtf8(static_cast<const char*>(a), n1), Qt::CaseInsensitive);
    };
    ASSERT_EQ(sqlite3_create_collation(con.handle(), "ES", SQLITE_UTF8, nullptr, alReves), SQLITE_OK);
    con.ejecutar(QStringLiteral("REINDEX ES"));
}
