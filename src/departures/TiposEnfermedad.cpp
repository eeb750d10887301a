/*
 * Reads, validates, stores and deletes disease types in EnfermedadTipos. A caller checks the typed
 * values with rechazo before guardar, which converts the period through dias. eliminar reassigns
 * episodes by the type's name, because enfermedad rows hold the name rather than the id, and it
 * does so in the same transaction as the delete.
 */
#include "departures/TiposEnfermedad.h"

#include "common/Modulo.h"

#include <QRegularExpression>

namespace tiposEnfermedad {

std::vector<Tipo> listar() {
    std::vector<Tipo> r;
    // Columns are read by position as id, tipo, dias and descripcion; the reserved row is left out
    // by exact comparison.
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT * FROM EnfermedadTipos WHERE NOT tipo = ?"), {kSinAsignar});
    while (c.siguiente()) r.push_back({c.entero(0), c.texto(1), c.texto(2), c.texto(3)});
    return r;
}

std::optional<int> dias(const QString& periodo) {
    // One to five digits after trimming: " 7 " gives 7, while "-3", "2.5" and a blank text are
    // refused. Five digits keep the value within int.
    static const QRegularExpression kEntero(QStringLiteral("^\\d{1,5}$"));
    const QString t = periodo.trimmed();
    if (!kEntero.match(t).hasMatch()) return std::nullopt;
    return t.toInt();
}

std::optional<QString> rechazo(const QString& tipo, const QString& periodo) {
    if (tipo.isEmpty() || periodo.isEmpty()) return QStringLiteral("COMPLETE LOS DATOS");
    if (!dias(periodo))
        return QStringLiteral("EL PERIODO DE TRATAMIENTO DEBE SER UN NUMERO ENTERO DE DIAS (0 O MAS)");
    // Trimmed and compared without regard to case, so " sin asignar " is refused too.
    if (tipo.trimmed().compare(kSinAsignar, Qt::CaseInsensitive) == 0)
        return QStringLiteral("EL TIPO -Sin Asignar- ESTA RESERVADO, ELIJA OTRO NOMBRE");
    return std::nullopt;
}

qint64 guardar(std::optional<qint64> id, const QString& tipo, const QString& periodo, const QString& descripcion) {
    Conexion& bd = Modulo::Bd();
    // A period that dias cannot read is stored as 0.
    const QVariant periodoNumero = dias(periodo).value_or(0);
    const QString texto = descripcion.isNull() ? QStringLiteral("") : descripcion;
    if (!id) {
        bd.ejecutar(QStringLiteral("INSERT INTO EnfermedadTipos (tipo, dias, descripcion) VALUES (?, ?, ?)"),
                    {tipo, periodoNumero, texto});
        return bd.ultimoId();
    }
    bd.ejecutar(QStringLiteral("UPDATE EnfermedadTipos SET tipo = ?, dias = ?, descripcion = ? WHERE id = ?"),
                {tipo, periodoNumero, texto, *id});
    return *id;
}

void eliminar(qint64 id) {
    Conexion& bd = Modulo::Bd();
    Transaccion t(bd);
    // The name is read first because episodes hold the type's name. An unknown id skips the
    // reassignment, and the DELETE then removes nothing.
    const QVariant nombre = bd.valor(QStringLiteral("SELECT tipo FROM EnfermedadTipos WHERE id = ?"), {id});
    if (!nombre.isNull())
        bd.ejecutar(QStringLiteral("UPDATE enfermedad SET tipo = ? WHERE tipo = ?"), {kSinAsignar, nombre});
    bd.ejecutar(QStringLiteral("DELETE FROM EnfermedadTipos WHERE id = ?"), {id});
    t.confirmar();
}

}  // namespace tiposEnfermedad
