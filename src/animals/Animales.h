#pragma once
// The register of animals (`animales`) and the pelt categories (`categorias`):
// vocabularies, the place encoding, reading and writing one animal, the
// offspring statistics of a mother and what the pickers offer. No widgets
// here: every screen (and every test) reaches the rules through these calls.

#include "activities/Tareas.h"
#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace animales {

// ---- Vocabularies ----
inline const QString kSinAsignar = QStringLiteral("Sin Asignar");
inline const QString kTronera = QStringLiteral("Tronera");
inline const QString kNoDefinido = QStringLiteral("No Definido");
inline const QString kLactante = QStringLiteral("Lactante");
inline const QString kCria = QStringLiteral("Cria");
inline const QString kMacho = QStringLiteral("Macho");
inline const QString kHembra = QStringLiteral("Hembra");
inline const QString kIndefinido = QStringLiteral("Indefinido");

QStringList sexos();            // in the order the record offers them
QStringList estadosDelRegistro();  // the four states the record offers, sorted
QStringList calidades();        // in the order the record offers them
bool esEstadoDeSalida(const QString& estado);  // "Piel", "Muerte Natural", "Vendido"

// ---- Places ----
// A stored place: "-1", -1, -1 is no place; column 0 is the row's tronera.
struct Lugar {
    QString bateria = QStringLiteral("-1");
    int fila = -1;
    int columna = -1;
    bool sinLugar() const { return bateria == QLatin1String("-1"); }
    bool operator==(const Lugar&) const = default;
};

// A place as the record and the pickers show it, one text per box.
struct TextosLugar {
    QString bateria = kSinAsignar;
    QString fila = kSinAsignar;
    QString columna = kSinAsignar;
    bool operator==(const TextosLugar&) const = default;
    // The tasks store the place as the boxes show it.
    operator actividades::LugarDeTarea() const { return {bateria, fila, columna}; }
};

// The texts of the record's boxes turned into the stored place: "Sin Asignar"
// in the battery box is no place, "Tronera" in the column box is column 0.
Lugar lugarDeTextos(const TextosLugar& t);
// The stored place as the record shows it.
TextosLugar textosDeLugar(const Lugar& l);
// The stored place as lists show it: "-" for no place, "T" for the tronera.
QStringList textosDeLista(const Lugar& l);

// ---- One animal ----
// The values the record writes: ordinals 0 to 7, 10 to 14, 20 and 21.
struct Animal {
    QString codigo;
    QString sexo = kIndefinido;
    QString madre;
    QString padre;
    QDate fnac;
    Lugar lugar;
    double preciop = 0;
    double preciod = 0;
    QString estado = kNoDefinido;
    qint64 categoria = 0;
    QString calidad = kNoDefinido;
    QString observaciones;
    QDate umov;
};

// What the record's load reads: the animal and its category's name, which is
// empty when the category matches no `categorias` row.
struct AnimalLeido {
    Animal animal;
    QString nombreCategoria;
    bool categoriaConocida = false;
};

std::optional<AnimalLeido> leer(const QString& codigo);
bool existe(const QString& codigo);
std::optional<Lugar> lugarDe(const QString& codigo);

// Writes a new row / rewrites the row whose code is codigoAnterior (its
// code may change). A duplicate code comes back as the engine's ErrorBase
// (esClaveDuplicada()); so does any other refusal. modificar returns false
// when no row has codigoAnterior.
void agregar(const Animal& a);
bool modificar(const QString& codigoAnterior, const Animal& a);

// ---- Whole data: what follows an animal ----
// The occupant of a cage: the animal not a nursing young placed there, other
// than `excepto` (the animal being placed, under its stored code).
std::optional<QString> ocupanteDe(const QString& bateria, int fila, int columna, const QString& excepto = {});
// The occupant that keeps the animal out of the place it is given: only a
// cage (column 1 or more) holds one animal, and a nursing young shares its
// mother's. `excepto` is the animal's stored code.
std::optional<QString> ocupanteQueImpide(const Animal& a, const QString& excepto);
// "LA JAULA ELEGIDA ESTA OCUPADA POR EL ANIMAL " and the occupant.
QString textoJaulaOcupada(const QString& ocupante);

// Every row that names the animal by code takes its new code: its tasks, its
// live assignments and their history as male and as female, its children's
// parent codes, its departures, disease episodes and fur sheets.
void renombrarReferencias(const QString& anterior, const QString& nuevo);
// The nursing young that share their mother's cage go where she goes; each
// one's last move is the date of hers. Returns how many went.
int llevarLactantes(const QString& madre, const Lugar& desde, const Lugar& hasta, const QDate& fecha);
// Deletes the animal's row with the rows that belonged only to it (pelts,
// deaths, sales, disease episodes, fur sheets); its nursing young leave the
// battery with it (no place, last move today). Its live assignments are the
// caller's: the two deletes end them differently. Tasks, history and the
// offspring's parent codes stay.
void eliminarConSusFilas(const QString& codigo);

// ---- Categories ----
struct Categoria {
    qint64 id;
    QString nombre;
};
std::vector<Categoria> categorias();  // ordered by name
std::optional<qint64> idNoDefinido();

// ---- Offspring statistics of a mother ----
struct Estadisticas {
    int canthijos = 0;
    int cantpartos = 0;
    double promedio = 0;
    bool operator==(const Estadisticas&) const = default;
};
// Counts the mother's offspring and births; writes them on her row when she
// is in the register. Returns what was written, nothing when she is not.
std::optional<Estadisticas> recalcularEstadisticas(const QString& madre);
std::optional<Estadisticas> estadisticasDe(const QString& codigo);  // as stored

// ---- What the pickers offer ----
// Breeding stock ("Cria") of one sex, codes ascending; only the tronera males
// when soloTronera.
QStringList candidatosPadre(bool padre, bool soloTronera = false);
// The column texts offered for a row: a nursing young gets every column 1 to
// columnas and no tronera; anyone else "Tronera" then the free columns.
QStringList columnasOfrecidas(const QString& bateria, int fila, int columnas, bool lactante);

// ---- The animals of a battery ----
// An animal of a battery as the battery-wide list shows it, read for the
// battery-wide tasks; the place as stored, in text (a tronera
// male's column is "0").
struct AnimalDeBateria {
    QString codigo;
    QString sexo;
    QString estado;
    QDate fnac;
    QString bateria;
    QString fila;
    QString columna;
};
// Without nursing young ordered by state; with them every animal, in the
// table's own order.
std::vector<AnimalDeBateria> animalesDeBateria(const QString& bateria, bool incluirLactantes);

// ---- Task dates shown by the record ----
// Due date of the animal's first task of that activity, done or pending.
using actividades::fechaTarea;
// "Pasaron N dias", "Realizar Hoy" or "Faltan N dias".
QString leyendaFechaTarea(const QDate& vence, const QDate& hoy);

// ---- Saving an animal with what follows it ----
enum class Guardado { Hecho, Duplicado, Fallido, JaulaOcupada };

struct OpcionesGuardado {
    // The code of the row to rewrite; none for a new animal.
    std::optional<QString> codigoAnterior;
    // Recompute the offspring statistics of the animal's mother.
    bool estadisticas = true;
    // Offer the catalogue's default tasks (only a new animal gets them).
    bool ofrecerTareas = true;
    // The location texts the tasks take, as the record shows them.
    TextosLugar lugarTareas;
    // Asks the user; true is Yes. Not called when there is nothing to offer.
    std::function<bool(const QString& pregunta)> preguntar;
    // Told, once the animal is stored, the default tasks that could not be
    // made (an empty list when the catalogue could not be read).
    std::function<void(const QStringList& omitidas)> tareasOmitidas;
};

// The row, every row that names it when its code changes, its nursing young
// when its place changes, the mother's statistics and the default tasks in
// one transaction: a cage held by another animal (ocupanteQueImpide), a
// duplicate code or any refusal of the row or of a reference stores
// nothing. A failure of the statistics or of a default task alone is passed
// over: the animal is still saved.
Guardado guardar(const Animal& a, const OpcionesGuardado& opciones);

}  // namespace animales
