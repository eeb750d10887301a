/*
 * Reads and writes disease episodes in the enfermedad table through Modulo::Bd(), joined to
 * animales for the sex and to EnfermedadTipos for the type's period and description. cargar builds
 * one list row per episode and fila builds the same layout for a just-saved episode. leer loads
 * one episode for editing, and guardar inserts or updates one. The discharge column shows "-"
 * while an episode's termino flag is 0. Printing reuses the salidas list helpers with the
 * kOrdinales columns.
 */
#include "departures/Episodios.h"

#include "common/Modulo.h"
#include "data/Valores.h"
#include "departures/Salidas.h"
#include "departures/TiposEnfermedad.h"

namespace episodios {
namespace {

const QString kGuion = QStringLiteral("-");
// ParamEnfermedad: codigo, tipo, fecha, fechaalta, detalles.
const std::vector<int> kOrdinales{0, 1, 2, 3, 4};

// Any sex other than "Macho" or "Hembra", including empty, maps to the "Indefinido" icon.
QString iconoDeSexo(const QString& sexo) {
    if (sexo == QLatin1String("Macho") || sexo == QLatin1String("Hembra")) return sexo;
    return QStringLiteral("Indefinido");
}

// The first column's hidden text differs by sex while looking blank: one space for males, empty
// for females, two spaces otherwise. fila puts an empty text there instead.
QString textoOculto(const QString& sexo) {
    if (sexo == QLatin1String("Macho")) return QStringLiteral(" ");
    if (sexo == QLatin1String("Hembra")) return {};
    return QStringLiteral("  ");
}

}  // namespace

QStringList encabezados() {
    return {QString(), QStringLiteral("Codigo"), QStringLiteral("Enfermedad"), QStringLiteral("F. Inicio"),
            QStringLiteral("F. Alta"), QStringLiteral("Tratamiento")};
}

std::vector<FilaLista> cargar() {
    std::vector<FilaLista> filas;
    // The inner join lists only episodes whose code has a row in animales.
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT e.id, e.codigo, a.sexo, e.tipo, e.finicio, e.ffin, e.observaciones, e.termino "
                              "FROM animales a INNER JOIN enfermedad e ON a.codigo = e.codigo"));
    while (c.siguiente()) {
        const QString sexo = c.texto(2);
        FilaLista f;
        f.icono = iconoDeSexo(sexo);
        f.textos << textoOculto(sexo) << c.texto(1) << c.texto(3) << valores::fechaCorta(c.valor(4))
                 << (c.entero(7) != 0 ? valores::fechaCorta(c.valor(5)) : kGuion) << c.texto(6);
        f.clave = c.entero(0);
        filas.push_back(std::move(f));
    }
    return filas;
}

std::optional<Episodio> leer(qint64 id) {
    // The type by its name, the first of that name by id; an episode whose
    // type was renamed keeps no period and no description.
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT e.id, e.codigo, e.tipo, e.finicio, e.ffin, e.observaciones, e.termino, "
                              "t.dias, t.descripcion, t.id IS NOT NULL "
                              "FROM enfermedad e INNER JOIN animales a ON a.codigo = e.codigo "
                              "LEFT JOIN EnfermedadTipos t ON t.id = "
                              "(SELECT min(id) FROM EnfermedadTipos WHERE tipo = e.tipo) "
                              "WHERE e.id = ?"),
               {id});
    // Returns nullopt when no episode has this id or its animal is missing.
    if (!c.siguiente()) return std::nullopt;
    Episodio e;
    e.id = c.entero(0);
    e.codigo = c.texto(1);
    e.tipo = c.texto(2);
    e.inicio = valores::fecha(c.valor(3));
    e.fin = valores::fecha(c.valor(4));
    e.tratamiento = c.texto(5);
    e.termino = c.entero(6) != 0;
    // The period is taken only when a type of that name was found. Otherwise e.dias keeps its
    // default.
    if (c.entero(9) != 0) e.dias = c.texto(7);
    e.descripcion = c.texto(8);
    return e;
}

qint64 guardar(std::optional<qint64> id, const Datos& d) {
    Conexion& bd = Modulo::Bd();
    // A null treatment text is stored as an empty string, not as NULL.
    const QString tratamiento = d.tratamiento.isNull() ? QStringLiteral("") : d.tratamiento;
    if (!id) {
        bd.ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo, finicio, ffin, observaciones, termino) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {d.codigo, d.tipo, valores::iso(d.inicio), d.termino ? QVariant(valores::iso(d.fin)) : QVariant(),
                     tratamiento, d.termino ? 1 : 0});
        return bd.ultimoId();
    }
    if (d.termino)
        bd.ejecutar(QStringLiteral("UPDATE enfermedad SET codigo = ?, tipo = ?, finicio = ?, ffin = ?, "
                                   "observaciones = ?, termino = 1 WHERE id = ?"),
                    {d.codigo, d.tipo, valores::iso(d.inicio), valores::iso(d.fin), tratamiento, *id});
    else
        bd.ejecutar(QStringLiteral("UPDATE enfermedad SET codigo = ?, tipo = ?, finicio = ?, observaciones = ?, "
                                   "termino = 0 WHERE id = ?"),
                    {d.codigo, d.tipo, valores::iso(d.inicio), tratamiento, *id});
    return *id;
}

void eliminar(qint64 id) { Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM enfermedad WHERE id = ?"), {id}); }

QDate altaPropuesta(const QDate& inicio, const QString& dias) {
    // An unreadable period adds nothing: a start plus "10" gives ten days later, while "x" gives
    // the start itself.
    return inicio.addDays(tiposEnfermedad::dias(dias).value_or(0));
}

FilaLista fila(const QString& sexo, qint64 id, const Datos& d) {
    FilaLista f;
    f.icono = iconoDeSexo(sexo);
    f.textos << QString() << d.codigo << d.tipo << valores::fechaCorta(d.inicio)
             << (d.termino ? valores::fechaCorta(d.fin) : kGuion) << d.tratamiento;
    f.clave = id;
    return f;
}

std::vector<Parametros> filasDeImpresion(const ModeloLista& lista) {
    // Printing and these rows share kOrdinales, so both take the same list columns.
    return salidas::filasDeLista(lista, kOrdinales);
}

bool imprimir(const ModeloLista& lista, QWidget* padre) {
    return salidas::imprimirLista(QStringLiteral("Clinica"), QStringLiteral("ParamEnfermedad"), lista, kOrdinales,
                                  padre);
}

}  // namespace episodios
