#pragma once
// The order a header click gives a list's rows, worked out on the column's
// texts alone. A column of dates (every cell a date dd/mm/aaaa, or a mark
// without digits such as "-" or nothing) goes by date, the marks before
// every date; any other column by its texts as the database sorts them
// (texto::comparar: Spanish order, letter case aside). Equal cells keep
// their order, in either direction.

#include <QString>
#include <Qt>
#include <functional>
#include <vector>

// The rows 0..filas-1 in their new order. Each text is read once; the
// distinct texts are compared among themselves, so that the cost grows as
// the rows' count times its logarithm however long the list.
std::vector<int> ordenDeColumna(int filas, const std::function<QString(int)>& textoDe, Qt::SortOrder orden);
