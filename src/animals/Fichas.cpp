/*
 * Reads and writes fur classification sheets in the FiClas table, and holds the fixed list of
 * criteria with their grade texts. A record is addressed by ordinal: 0 the id, 1 the code, 2 the
 * date, 3 to 25 the grades and 26 the remarks. escribirGrados is the one writer shared by adding
 * and rewriting, and both first check that the animal exists.
 */
#include "animals/Fichas.h"

#include "animals/Animales.h"
#include "common/Modulo.h"
#include "data/Valores.h"

namespace fichas {

using Modulo::Bd;

namespace {

constexpr int oCodigo = 1;
constexpr int oFecha = 2;
// 3 + 23 = 26, the column right after the last criterion.
constexpr int oObservaciones = kPrimerOrdinal + kCriterios;

const QString kTabla = QStringLiteral("FiClas");

// Takes the grade texts from best to worst and stores them reversed, so grados[0] is grade 1: for
// Maduracion, grade 4 is Maduro and grade 1 Muy Inmaduro.
Criterio criterio(const char* grupo, const char* titulo, const char* g4, const char* g3, const char* g2,
                  const char* g1) {
    return {QString::fromUtf8(grupo), QString::fromUtf8(titulo),
            {QString::fromUtf8(g1), QString::fromUtf8(g2), QString::fromUtf8(g3), QString::fromUtf8(g4)}};
}

void escribirGrados(Registro& r, const Ficha& f) {
    r[oCodigo] = f.codigo;
    r[oFecha] = f.fecha;
    // Skipping a grade outside 1 to 4 leaves that column as the record already held it: whatever
    // nuevo gave a new record, or the stored grade for one read back.
    for (int i = 0; i < kCriterios; ++i)
        if (f.grados[static_cast<size_t>(i)] >= 1 && f.grados[static_cast<size_t>(i)] <= 4)
            r[kPrimerOrdinal + i] = f.grados[static_cast<size_t>(i)];
    r[oObservaciones] = f.observaciones;
}

}  // namespace

const std::array<Criterio, kCriterios>& criterios() {
    // Built once, on the first call. The order must match the columns from kPrimerOrdinal on,
    // since leer and escribirGrados index both by the same i.
    static const std::array<Criterio, kCriterios> c{
        criterio("Maduracion", "MADURACION ", "Maduro", "Casi Maduro", "Pasado", "Muy Inmaduro"),
        criterio("Color", "FASE DE COLOR ", "Extra Oscuro", "Oscuro", "Medio Oscuro", "Medio Claro"),
        criterio("Banda", "PUREZA BANDA", "Blanca Azulada", "Blanca", "Levemente Amarilla", "Fuertemente Amarilla"),
        criterio("Pigmento", "PUREZA PIGMENTO", "Azul", "Negra", "Levemente Marron", "Marron"),
        criterio("Cuerpo", "DENSIDAD CUERPO ", "Muy Apretado", "Denso", "Levemente Abierto", "Pobre"),
        criterio("Cuello", "DENSIDAD CUELLO", "Muy Apretado", "Denso", "Levemente Abierto", "Abierto"),
        criterio("Ancas", "DENSIDAD ANCAS", "Muy Apretado", "Denso", "Levemente Abierto", "Abierto"),
        criterio("Tamano", "TAMAÑO", "Muy Grande", "Grande", "Mediano", "Pequeño"),
        criterio("Conformacion", "CONFORMACION", "Ovalado", "Triangular", "Corto y redondo", "Costino"),
        criterio("Cvcuerpo", "COB. VELO CUERPO", "Muy Pareja Extendida", "Pareja", "Clarea Cuello, Cola",
                 "Concentrada Centro"),
        criterio("Cvcuello", "COB. VELO CUELLO", "Igual Tono de Cuerpo", "Clarea Cabeza", "Clarea Cuello", "Lavada"),
        criterio("Cvanca", "COB. VELO ANCA ", "= Cpo. Pareja Cte. Nit", "Cubre Bien + Clara Cnt",
                 "Cubre Bien + Clara Cnt", "Lavada Corte Difiso"),
        criterio("Diseno", "DISEÑO ", "Parejo", "Casi Parejo", "Bataraz", "Con Movimiento"),
        criterio("DBanda", "DEFINICION BANDA ", "Muy Definida", "Medianamente Def.", "Poco Definida", "Indefinida"),
        criterio("ABCuerpo", "ANCHO BANDA CUERPO ", "1,5 a 2 mm", "1 a 1,5 mm", "Menos de 1 mm", "Mas de 2 mm"),
        criterio("ABCuello", "ANCHO BANDA CUELLO", "1,5 a 2 mm", "1 a 1,5 mm", "Menos de 1 mm", "Mas de 2 mm"),
        criterio("ABAncas", "ANCHO BANDA ANCAS", "3,5 a 4,5 mm", "2 a 3,5 mm", "Menos de 2 mm", "Mas de 4,5 mm"),
        criterio("Textura", "TEXTURA ", "Sedosa", "Ligeramente Sedosa", "Ligeramente Lanosa", "Lanosa"),
        criterio("Flexibilidad", "FLEXIBILIDAD ", "Muy Elastico", "Elastico", "Medio Elastico", "Pobre"),
        criterio("LPCuerpo", "LARGO PELO CUERPO ", "25 a 27 mm", "27 a 28 mm", "Mas de 28 mm", "Menos de 25 mm"),
        criterio("LPCuello", "LARGO PELO CUELLO", "25 a 27 mm", "27 a 28 mm", "Mas de 28 mm", "Menos de 25 mm"),
        criterio("LPAncas", "LARGO PELO ANCAS", "28 a 30 mm", "30 a 31 mm", "Mas de 31 mm", "Menos de 28 mm"),
        criterio("Guarda", "PELO DE GUARDA", "Tupido", "Escasos", "Muy Tupidos", "Carece"),
    };
    return c;
}

QString textoOpcion(const Criterio& c, int grado) {
    // Indexes grados[grado - 1], so grado must be 1 to 4; grade 1 of the first criterion gives "1
    // --> Muy Inmaduro".
    return QString::number(grado) + QStringLiteral(" --> ") + c.grados[grado - 1];
}

std::vector<Renglon> listar(const QString& codigo) {
    std::vector<Renglon> r;
    // Only id and date are read, for the list of an animal's sheets; leer fetches the rest.
    Consulta c(Bd(), QStringLiteral("SELECT id, fecha FROM FiClas WHERE codigo = ? ORDER BY id"), {codigo});
    while (c.siguiente()) r.push_back({c.entero(0), valores::fecha(c.valor(1))});
    return r;
}

std::optional<Ficha> leer(const QString& codigo, qint64 id) {
    // Matches both code and id, so an id belonging to another animal reads as nullopt.
    const auto r = Bd().registro(kTabla, QStringLiteral("codigo = ? AND id = ?"), {codigo, id});
    if (!r) return std::nullopt;
    Ficha f;
    f.id = (*r)[0].toLongLong();
    f.codigo = r->texto(oCodigo);
    f.fecha = valores::fecha((*r)[oFecha]);
    for (int i = 0; i < kCriterios; ++i) {
        bool ok = false;
        const int g = (*r)[kPrimerOrdinal + i].toInt(&ok);
        // Anything but 1 to 4, an empty value included, is no option chosen.
        f.grados[static_cast<size_t>(i)] = ok && g >= 1 && g <= 4 ? g : 0;
    }
    f.observaciones = r->texto(oObservaciones);
    return f;
}

std::optional<qint64> agregar(const Ficha& f) {
    if (!animales::existe(f.codigo)) return std::nullopt;
    Registro r = Bd().nuevo(kTabla);
    escribirGrados(r, f);
    Bd().agregar(r);
    // Returns whatever column 0 holds once Bd().agregar has stored the record.
    return r[0].toLongLong();
}

bool modificar(const Ficha& f) {
    if (!animales::existe(f.codigo)) return false;
    // Looks the sheet up by id alone and rewrites it in place; a missing id yields false.
    auto r = Bd().registro(kTabla, QStringLiteral("id = ?"), {f.id});
    if (!r) return false;
    escribirGrados(*r, f);
    Bd().actualizar(*r);
    return true;
}

// Deletes by id alone, with no check of the animal; an id no row has deletes nothing.
void eliminar(qint64 id) { Bd().ejecutar(QStringLiteral("DELETE FROM FiClas WHERE id = ?"), {id}); }

// Subtracts year numbers only, so month and day play no part.
int edadClasificacion(const QDate& nacimiento, const QDate& hoy) { return hoy.year() - nacimiento.year(); }

QString bloqueDireccion(const QString& direccion, const QString& localidad, const QString& cp,
                        const QString& telefono, const QString& email) {
    // Lines are separated by a lone carriage return: direccion, then localidad followed by three
    // spaces and CP(cp), then telefono, then email.
    const QChar salto = QLatin1Char('\r');
    return direccion + salto + localidad + QStringLiteral("   CP(") + cp + QStringLiteral(")") + salto + telefono +
           salto + email;
}

}  // namespace fichas
