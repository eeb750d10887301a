#pragma once
// The queries over the register that the queries screen shows: the offspring
// and the siblings of an animal and the breeding animals by their number of
// births. No widgets here: each query returns its rows (cells, icon, the text
// beside the icon, colours) and the screen only shows them. Nothing here
// writes to the database.

#include "common/ListaIconos.h"
#include "data/Conexion.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace consultas {

// ---- The modes of the screen, in the order its mode list offers them ----
inline const QString kVerHermanos = QStringLiteral("Ver Hermanos");
inline const QString kVerHijos = QStringLiteral("Ver Hijos");
inline const QString kNacHembras = QStringLiteral("Ver Nacimientos por Hembras");
inline const QString kNacMachos = QStringLiteral("Ver Nacimientos por Macho");
inline const QString kBusquedaGeneral = QStringLiteral("Busqueda General");
inline const QString kLibroNacimientos = QStringLiteral("Libro de Nacimientos");
inline const QString kEstadisticas = QStringLiteral("Estadisticas");
QStringList modos();

// ---- The animal list (`Lista`) ----
// Twelve standing columns; column 0 holds the icon and the row's text.
enum Columna { ColIcono = 0, ColCodigo, ColSexo, ColMadre, ColPadre, ColNacimiento, ColB, ColF, ColC,
               ColEstado, ColCalidad, ColCatPiel };
inline constexpr int kColumnasLista = 12;

struct DefColumna {
    QString encabezado;
    int anchoTw;
    Qt::Alignment alineacion;
};
std::vector<DefColumna> columnasLista();
// The three columns the births-per-parent modes insert before "Cat Piel":
// "Partos", "Hijos", "Promedio"; centred for the males, left for the females.
inline constexpr int kPosPartos = 11;
inline constexpr int kPosHijos = 12;
inline constexpr int kPosPromedio = 13;
inline constexpr int kPosCatPielNacimientos = 14;
std::vector<DefColumna> columnasNacimientos(bool machos);

// ---- The births book list (`ListNac`) ----
std::vector<DefColumna> columnasLibro();

// ---- Offspring ----
// Every animal whose mother's or father's code equals the code (as the
// database compares codes), each once: a "Macho" with the male icon and an
// empty text, any other sex with the female icon and one blank. An empty
// code is nobody's parent and lists nobody.
std::vector<FilaLista> hijos(const QString& codigo);

// ---- Siblings ----
inline const QColor kColorCompletos{0, 255, 0};
inline const QColor kColorPaternos{0, 0, 255};
inline const QColor kColorMaternos{255, 0, 0};
// Full siblings (green), then the paternal half-siblings (blue), then the
// maternal ones (red); never the animal itself. An empty or missing parent
// code groups nobody: an animal without a known mother has no full or
// maternal siblings, and one sharing only the father is a paternal
// half-sibling. A code that no animal has gives no rows. Places show as
// stored.
std::vector<FilaLista> hermanos(const QString& codigo);

// ---- Births per parent ----
// The class of an item of the females' choice: nullopt for a text that is
// none of its items. The males' choice reads any other text as class 0.
std::optional<int> claseDeHembras(const QString& item);
int claseDeMachos(const QString& item);
QStringList itemsHembras();
QStringList itemsMachos();

// The breeding animals ("Cria") of one sex in a class, by code: 0, 1 or 2
// offspring exactly, or at least the class when it is above 2. Every animal
// of any state and sex that names one as mother (father) counts. Each row
// has fifteen columns: the animal row, its "Partos", "Hijos" and "Promedio"
// (the mother's stored figures, "---" for a male) and "Cat Piel" (empty
// when the category has no row). The icon follows the mode, not the sex.
std::vector<FilaLista> nacimientosPorPadre(bool machos, int clase);

// ---- Births book ----
inline const QString kDestetar = QStringLiteral("destetar");
// The animals whose birth date, written as a short date, ends with the text
// (the users' pattern syntax applies to it); an animal without a birth date
// is never in it. Each row: the sex marker (" " male, "  " female, "   "
// otherwise) with its icon, the cells of the births book; "F. Destete" the
// done day of the animal's first "destetar" task, else its due day, else
// "-"; "Piel Nº" and "Precio" from its first pelt, else "-".
std::vector<FilaLista> libroNacimientos(const QString& anio);

// ---- Top breeders ----
inline const QString kEstHembras = QStringLiteral("Hembras con Mayor Cantidad de Crias");
inline const QString kEstMachos = QStringLiteral("Machos con Mayor Cantidad de Crias");
inline constexpr int kMayoresCriadores = 21;
QStringList itemsEstadisticas();
// The breeding animals ("Cria") named most often as mother (father) by the
// register, largest count first and equal counts by code, at most 21; a
// code of no animal, an empty code or a parent not in "Cria" takes no place.
// "Codigo" reads "H10 (12)", the count is the row's key; icon and text by
// the parent's own sex. Nothing for a text that is neither statistic.
std::optional<std::vector<FilaLista>> mayoresCriadores(const QString& estadistica);

// ---- General search ----
inline const QString kIndistinto = QStringLiteral("Indistinto");
inline const QString kMuerteNatural = QStringLiteral("Muerte Natural");
QStringList itemsSexoBusqueda();
QStringList itemsCalidadBusqueda();
QStringList itemsEstadoBusqueda();
// Every pelt category 5 becomes 6: the farm's rule each time the general
// search opens.
void reescribirCategorias();
// A filter left unset is "Indistinto": any value, but never a missing one.
struct Filtros {
    QDate desde;
    QDate hasta;
    std::optional<QString> sexo;
    std::optional<qint64> categoria;
    std::optional<QString> calidad;
    std::optional<QString> estado;
    bool incluirMuertes = false;       // else "Muerte Natural" is left out
    std::optional<QString> bateria;    // "-1" for the animals without a place
};
// The animals born in the range (both days included) that pass every
// filter, with their category's name (empty when it has no row). A dead
// animal has the dead icon and two blanks, whatever its sex.
std::vector<FilaLista> busquedaGeneral(const Filtros& filtros);

// ---- The statements behind the lists, to be measured bare ----
struct Sentencia {
    QString sql;
    Parametros parametros;
};
// The offspring's statement (none for the empty code).
std::optional<Sentencia> sentenciaHijos(const QString& codigo);
// The siblings' groups in their order, each with its colour; none when no
// animal has the code.
struct GrupoHermanos {
    Sentencia sentencia;
    QColor color;
};
std::optional<std::vector<GrupoHermanos>> gruposHermanos(const QString& codigo);
Sentencia sentenciaNacimientos(bool machos, int clase);
Sentencia sentenciaLibro(const QString& anio);
Sentencia sentenciaMayoresCriadores(bool machos);
Sentencia sentenciaBusqueda(const Filtros& filtros);

}  // namespace consultas
