#pragma once
// Fur classification sheets (`FiClas`): a dated grading of one animal's fur
// on 23 criteria, each graded 1 to 4, with remarks. No widgets here.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace fichas {

inline constexpr int kCriterios = 23;
// The first criterion's column; the others follow it in order.
inline constexpr int kPrimerOrdinal = 3;

struct Criterio {
    QString grupo;       // the option group's name
    QString titulo;      // its frame caption
    QStringList grados;  // option texts of grades 1, 2, 3 and 4
};
// In the order of their columns, which is also their order on the sheet.
const std::array<Criterio, kCriterios>& criterios();
// "4 --> Maduro"
QString textoOpcion(const Criterio& c, int grado);

struct Ficha {
    qint64 id = 0;
    QString codigo;
    QDate fecha;
    std::array<int, kCriterios> grados{};  // 1 to 4; 0 is no option chosen
    QString observaciones;
};

struct Renglon {
    qint64 id;
    QDate fecha;
};

// The animal's sheets, in ascending id.
std::vector<Renglon> listar(const QString& codigo);
std::optional<Ficha> leer(const QString& codigo, qint64 id);

// A sheet belongs to a stored animal: both refuse (nullopt, false) a code
// that no animal has. A criterion without a grade is not written: a new
// sheet leaves it empty, a rewritten one keeps the grade it had. A refusal of
// the database reaches the caller as ErrorBase.
std::optional<qint64> agregar(const Ficha& f);
bool modificar(const Ficha& f);
void eliminar(qint64 id);

// Whole calendar years between the birth and the classification.
int edadClasificacion(const QDate& nacimiento, const QDate& hoy);

// The farm's address block under its name, lines joined by carriage returns.
QString bloqueDireccion(const QString& direccion, const QString& localidad, const QString& cp,
                        const QString& telefono, const QString& email);

}  // namespace fichas
