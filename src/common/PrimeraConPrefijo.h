#pragma once
// The first entry of a long list of texts that begins with a given text,
// letter case aside, found without walking the list: the entries with their
// letter case folded are put in order once (those sharing a beginning then
// lie together), and a tree over that order tells which of them comes first
// in the list. The folded entries are kept as one block of letters, so that
// a farm's million codes take a few bytes each.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <string_view>
#include <vector>

class PrimeraConPrefijo {
public:
    explicit PrimeraConPrefijo(const QStringList& entradas);
    // The entries read one by one by their position (each read once).
    PrimeraConPrefijo(int cantidad, const std::function<QStringView(int)>& entrada);
    // The position in the list of the first entry that begins with the text
    // (as QString::startsWith with Qt::CaseInsensitive tells); -1 when none
    // does or the text is empty.
    int buscar(const QString& inicio) const;

private:
    std::u16string_view plegada(int i) const;
    int menorEntre(int desde, int hasta) const;  // the least list position in [desde, hasta) of the order

    std::vector<char16_t> letras_;  // the entries, letter case folded, one after another
    std::vector<quint32> desde_;    // where each entry starts in letras_, and the end
    std::vector<int> orden_;        // list positions in folded order
    std::vector<int> arbol_;        // least list position of each node, leaves from orden_.size()
};
