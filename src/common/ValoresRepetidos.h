#pragma once
// The texts and dates of a long list's columns, read from its statement: a
// text met again (an activity, a battery, a state, a row number) is given
// what was made of it the first time (a text shared) instead of being made
// again from its bytes. A column whose values keep changing (codes) soon
// stops being remembered and its texts are made as they come. Dates are
// read straight from their stored bytes.

#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ValoresRepetidos {
public:
    // The text of column i of the current row, as Consulta::texto gives it.
    QString texto(const Consulta& c, int i);
    // The date of column i, as valores::fecha reads the stored value.
    QDate fecha(const Consulta& c, int i);

private:
    struct HashBytes {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    struct Columna {
        std::unordered_map<std::string, QString, HashBytes, std::equal_to<>> vistos;
        bool recordar = true;
    };
    std::vector<Columna> textos_;
};

// The short date of rows that come by date: made once for each run of rows
// of one day, and shared by them.
class FechasCortas {
public:
    const QString& de(const QDate& fecha);

private:
    QDate dia_;
    QString texto_;
    bool hecho_ = false;
};
