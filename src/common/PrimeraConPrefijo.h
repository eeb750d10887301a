#pragma once
// The first entry of a long list of texts that begins with a given text,
// letter case aside, found without walking the list: a copy of the entries
// with their letter case folded is put in order once (those sharing a beginning then lie together), and a tree
// over that order tells which of them comes first in the list.

#include <QString>
#include <QStringList>
#include <vector>

class PrimeraConPrefijo {
public:
    explicit PrimeraConPrefijo(const QStringList& entradas);
    // The position in the list of the first entry that begins with the text
    // (as QString::startsWith with Qt::CaseInsensitive tells); -1 when none
    // does or the text is empty.
    int buscar(const QString& inicio) const;

private:
    int menorEntre(int desde, int hasta) const;  // the least list position in [desde, hasta) of the order

    QStringList plegadas_;    // the entries, letter case folded
    std::vector<int> orden_;  // list positions in folded order
    std::vector<int> arbol_;  // least list position of each node, leaves from orden_.size()
};
