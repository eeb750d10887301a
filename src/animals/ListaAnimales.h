#pragma once
// The rules of the animal list, without a window: which animals it shows and
// how each row reads, the search by code, and deleting an animal with every
// row that goes with it.

#include "common/ListaIconos.h"
#include "data/Conexion.h"

#include <QString>
#include <QStringView>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace listaAnimales {

// Column headers of the list; column 0 holds the icon and the row text.
QStringList encabezados();
// Column widths in twips.
std::vector<int> anchosTw();

enum Columna { ColIcono = 0, ColCodigo, ColSexo, ColMadre, ColPadre, ColNacimiento, ColBateria, ColFila,
               ColColumna, ColEstado };

// Two sets of row texts exist: the one of the load (and of the rows the
// animal record appends) and the one of the searches. They only differ in
// the text beside the icon, which is what column 0 sorts by.
enum class Juego { Carga, Busqueda };

// The rows of the list, held compactly: the codes (the animal's, its
// mother's and father's) one after another in one block of letters, every
// other text (sexes, states, birth dates, batteries, places, the icons) once
// for all the rows that show it. A farm of a million animals so lists in a
// few dozen bytes a row; a cell's text is made when it is shown.
class FilasAnimales : public FilasCompactas {
public:
    int cantidad() const override { return static_cast<int>(filas_.size()); }
    bool vacia() const { return filas_.empty(); }
    QString texto(int fila, int columna) const override;
    QString icono(int fila) const override;
    QString codigo(int fila) const { return texto(fila, ColCodigo); }
    // The code's letters where they are kept, for as long as the rows are.
    QStringView vistaCodigo(int fila) const { return vistaDe(filas_.at(static_cast<size_t>(fila)), 0); }
    // The row whole, as the list shows it.
    FilaLista fila(int i) const { return FilasCompactas::fila(i, ColEstado + 1); }

private:
    friend class LectorFilas;
    // The texts of a row besides the codes, as numbers in palabras_.
    enum Palabra { PIcono, PTextoFila, PSexo, PNacimiento, PBateria, PFila, PColumna, PEstado, kPalabras };
    struct Fila {
        quint32 letras = 0;    // where its code starts in letras_
        quint32 largos[3] = {};  // its code's, mother's and father's lengths, one after another
        quint32 palabras[kPalabras] = {};
    };
    QStringView vistaDe(const Fila& f, int cual) const;
    std::vector<Fila> filas_;
    std::vector<char16_t> letras_;
    QStringList palabras_;
};

struct Carga;
Carga cargar();

// The entries of the search box's drop-down list, held compactly as the
// rows are: the codes of the load's rows in their order, then every code of
// the register in code order (a code on the farm so occurs twice). An
// entry's text is made when it is asked for.
class CodigosDeBusqueda {
public:
    int cantidad() const { return primeros() + static_cast<int>(desde_.size()) - 1; }
    QString codigo(int i) const { return vista(i).toString(); }
    // The entry's letters where they are kept, for as long as the entries are.
    QStringView vista(int i) const;
    // Every entry's text, in order.
    QStringList todos() const;

private:
    friend Carga cargar();
    int primeros() const { return filas_ ? filas_->cantidad() : 0; }
    std::shared_ptr<const FilasAnimales> filas_;
    std::vector<char16_t> letras_;
    std::vector<quint32> desde_{0};  // where each code of the register starts in letras_, and the end
};

// What the screen shows when it opens: the animals still on the farm, newest
// birth date first, and the entries of the search box's drop-down list.
struct Carga {
    std::shared_ptr<FilasAnimales> filas;
    std::shared_ptr<const CodigosDeBusqueda> codigos;
};
Carga cargar();
// The statements of the load: the rows of the list (as read; the load puts
// them newest birth date first, equal dates in the order read), then every
// code.
QStringList sentenciasDeCarga();

// The animals of every state whose code contains the text (the users'
// pattern syntax applies to what they typed), newest birth date first.
std::shared_ptr<FilasAnimales> buscar(const QString& texto);
// The statement of that search and its parameters, as buscar runs them.
QString sentenciaDeBusqueda();
Parametros parametrosDeBusqueda(const QString& texto);

// The row of one animal as the load (or a search) builds it; empty when no
// animal has the code.
std::optional<FilaLista> fila(const QString& codigo, Juego juego = Juego::Carga);

// The rows of these animals, as fila builds each, read together (a few
// hundred to a statement); a code no animal has gives none.
std::vector<FilaLista> filas(const QStringList& codigos, Juego juego = Juego::Carga);

// The rows of the animals that name this one as mother or father.
std::vector<FilaLista> filasDeHijos(const QString& codigo, Juego juego = Juego::Carga);

// Deletes the animal with its pelts, deaths, sales, disease episodes and fur
// sheets and every live assignment in which it is the male or the female;
// its nursing young leave the battery with it. Either every row goes or none
// does: a failure rolls everything back and the ErrorBase reaches the
// caller. Tasks, history, cash rows and the offspring's parent codes stay.
// The codes of the young that left the battery with her.
QStringList eliminar(const QString& codigo);

}  // namespace listaAnimales
