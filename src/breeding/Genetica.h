#pragma once
// What the genetics screen reads: an animal's own row, its four-generation
// pedigree and its services (ended tronera assignments kept in
// `MachosTronerasHist`) with the births matched to each. No widgets here.

#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace genetica {

// A child belongs to a service when born from this many days after the
// tronera was opened to the female to this many days after it was closed.
constexpr int kDiasGestacion = 111;

// The animal's own row, as the screen shows it.
struct Animal {
    QString codigo;
    QString sexo;
    QString padre;
    QString madre;
    QDate fnac;
    QString calidad;
    QString observaciones;
};
std::optional<Animal> animal(const QString& codigo);
std::optional<QString> calidadDe(const QString& codigo);

// The fifteen positions: 0 the animal, the father of position k at 2k+1 and
// its mother at 2k+2. A position is empty when its ancestor is not recorded;
// a parent code that names no animal stands but ends its branch. At most
// seven rows are read, whatever the parent codes hold (a cycle only repeats
// codes).
constexpr int kPosiciones = 15;
using Pedigree = std::array<QString, kPosiciones>;
Pedigree pedigree(const QString& codigo);

// The window of a service: the children born in it count for it. Invalid
// when the service lacks a date (it then matches no birth).
struct Ventana {
    QDate desde;
    QDate hasta;
};
Ventana ventanaDe(const QDate& apertura, const QDate& clausura);

struct Hijo {
    QString codigo;
    QDate fnac;
};

// One service of the animal, in the order the history was written, with
// its children by birth date, then code.
struct Servicio {
    QString macho;
    QString hembra;
    QDate apertura;
    QDate clausura;
    std::vector<Hijo> hijos;
};
std::vector<Servicio> serviciosComoMacho(const QString& codigo);
std::vector<Servicio> serviciosComoHembra(const QString& codigo);

// The rows of the two lists, their texts as shown.
struct FilaMacho {
    QString fechaServicio;  // "opening - closing"
    QString hembra;
    QString nacimientos;    // "3 Nacimiento/s"
    QString ayuda;          // " - H1 - H2 - H3"
};
struct FilaHembra {
    QString fechaServicio;
    QString macho;
    QString fechaParto;  // the last child's birth date
    QString hijos;       // the count
    QString codigos;     // "H1 - H2 - "
    QString partos;      // running deliveries
    QString nacidos;     // running births
    QString promedio;    // births per delivery, "2,50"; empty while no delivery
};
std::vector<FilaMacho> filasMacho(const std::vector<Servicio>& servicios);
std::vector<FilaHembra> filasHembra(const std::vector<Servicio>& servicios);

// ---- The print-out ----
// What the screen shows, staged in the one `Genetica` row of Rep.mdb
// (overwritten in place) and in `parampedigree` (emptied and refilled).
struct Impresion {
    QString codigo;
    Pedigree posiciones;              // the captions; position 0 is not printed
    std::array<QString, kPosiciones> calidades;  // the marks' tooltips, empty while hidden
    QString fnac;
    QString observaciones;
    bool macho = false;
    // The rows of the visible service list: a male's three texts
    // (service date, female, births), or a female's eight.
    std::vector<QStringList> servicios;
};
// A Rep.mdb without its `Genetica` row is refused (ErrorBase), nothing added.
void escribirImpresion(Conexion& rep, const Impresion& datos);
QString claveImpresion(bool macho);  // "mgene" or "mgene1"

// ---- The manual history ----
// A history row as the manual grid shows it: dates as short dates, as
// stored (01/01/1900 too), an empty value an empty text.
struct FilaHistorial {
    QString apertura;
    QString clausura;
    QString codigo;  // the other party
};
// A male's rows of MachosTronerasHist, any other animal's of HistHembra,
// in the order they were written.
std::vector<FilaHistorial> historial(const QString& codigo, bool macho);

// A past service typed by the farmer, added to the history (never
// rewriting a row): a male's into MachosTronerasHist, any other animal's
// into HistHembra. Dates as typed (short dates).
struct ServicioManual {
    int fila = 0;  // the grid row, named when the row is refused
    QString apertura;
    QString clausura;
    QString codigo;
    QString observaciones;
};
// Why the rows cannot be added to the history of `codigo`, the first reason
// to show: no animal has the code, or a row is incomplete or wrong; nullopt
// when all can. An entirely empty row is skipped.
std::optional<QString> motivoRechazo(const QString& codigo, const std::vector<ServicioManual>& filas, bool macho);
// Adds the rows in one transaction; call after motivoRechazo found none.
void agregarHistorial(const QString& codigo, bool macho, const std::vector<ServicioManual>& filas);

// The shown sex of the screen: "Macho", or "Hembra" for every other sex.
QString sexoGenetica(const QString& sexo);

}  // namespace genetica
