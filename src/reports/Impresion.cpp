/*
 * Runs a print-out in stages: remake Rep.mdb when it is damaged, point a connection at it, stage
 * the rows in one transaction, record the key in ClaveReporte and show the report host. Each
 * failing stage removes the wait cursor, tells the user and returns false. imprimir then moves the
 * shared connection back to Db.mdb whatever the outcome. The staging helpers build their SQL from
 * the table's own column names and pair values with columns by position.
 */
#include "reports/Impresion.h"

#include "common/Cabana.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "reports/frmReporte.h"

#include <QGuiApplication>
#include <memory>
#include <optional>

namespace reportes {
namespace {

const QString kTitulo = QStringLiteral("Atencion...");

// A wait cursor while the rows are staged, gone before the host shows.
class CursorEspera {
public:
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { quitar(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
    // Restores at most once, so an early call before a message box and the later destructor never
    // pop a second override cursor off Qt's stack.
    void quitar() {
        if (puesto_) QGuiApplication::restoreOverrideCursor();
        puesto_ = false;
    }

private:
    bool puesto_ = true;
};

void avisarFallo(const QString& texto, const std::exception& e, QWidget* padre) {
    mensajes::mostrar(texto + QLatin1Char('\r') + mensajes::motivo(e), mensajes::Icono::Critico,
                      mensajes::Botones::Aceptar, kTitulo, padre);
}

// enRep: the switch of the shared connection, left for the caller to undo.
bool etapas(const QString& clave, const std::function<void(Conexion&)>& preparar, QWidget* padre,
            ConexionReporte modo, std::optional<Modulo::EnBaseRep>& enRep) {
    CursorEspera espera;
    std::unique_ptr<Conexion> propia;
    try {
        // Rep.mdb holds only rows derived from Db.mdb: a damaged one is made
        // anew here rather than blamed on the farm's file.
        if (const QString aviso = cabana::prepararBaseDeReportes(); !aviso.isEmpty()) {
            espera.quitar();
            cabana::avisarBaseDeReportes(aviso, padre);
            return false;
        }
        // Under Compartida the switch is built into the caller's optional, so it outlives this
        // function and imprimir can undo it. Under Propia a separate connection opens, and the
        // shared one is not touched.
        if (modo == ConexionReporte::Compartida)
            enRep.emplace();
        else
            propia = Conexion::abrir(Modulo::RutaDeBase(QStringLiteral("Rep")), std::nullopt);
    } catch (const std::exception& e) {
        espera.quitar();
        avisarFallo(QStringLiteral("NO SE PUDO ABRIR LA BASE DE REPORTES Rep.mdb"), e, padre);
        return false;
    }
    // With no connection of its own, Modulo::Bd() is the shared one, which the switch above has
    // moved to Rep.mdb.
    Conexion& rep = propia ? *propia : Modulo::Bd();
    try {
        Transaccion t(rep);
        preparar(rep);
        // When preparar throws, confirmar is skipped and the staging is not committed.
        t.confirmar();
    } catch (const std::exception& e) {
        espera.quitar();
        avisarFallo(QStringLiteral("NO SE PUDO PREPARAR EL REPORTE"), e, padre);
        return false;
    }
    // Set only after the staging has committed, just before the host is shown.
    Modulo::ClaveReporte = clave;
    espera.quitar();
    return mostrarReporte(padre);
}

}  // namespace

bool imprimir(const QString& clave, const std::function<void(Conexion&)>& preparar, QWidget* padre,
              ConexionReporte conexion) {
    const QString sinDb = QStringLiteral("NO SE PUDO VOLVER A ABRIR LA BASE DE DATOS Db.mdb\r"
                                         "Cierre el programa y vuelva a iniciarlo.");
    std::optional<Modulo::EnBaseRep> enRep;
    const bool hecho = etapas(clave, preparar, padre, conexion, enRep);
    // Without the farm database the program cannot go on, and the user is
    // told so, with the engine's reason.
    if (enRep) {
        try {
            // Runs even when a later stage failed, as long as the switch was constructed.
            enRep->volver();
        } catch (const ErrorBase& e) {
            avisarFallo(sinDb, e, padre);
            return false;
        }
    }
    if (!Modulo::BaseDatos) {
        // The switch failed at its start and Db.mdb did not open again.
        mensajes::mostrar(sinDb, mensajes::Icono::Critico, mensajes::Botones::Aceptar, kTitulo, padre);
        return false;
    }
    return hecho;
}

void vaciarTabla(Conexion& rep, const QString& tabla) { rep.ejecutar(QStringLiteral("DELETE FROM ") + nombreEnSql(tabla)); }

void agregarFila(Conexion& rep, const QString& tabla, const Parametros& valores) { agregarFilas(rep, tabla, {valores}); }

void agregarFilas(Conexion& rep, const QString& tabla, const std::vector<Parametros>& filas) {
    const QStringList columnas = rep.columnasDe(tabla);
    for (const Parametros& valores : filas) {
        // Fewer values than columns are allowed, and the remaining columns take their defaults;
        // more values than columns throws. Example: columns a, b, c and values {1, QVariant(), 3}
        // give an insert into a and c with 1 and 3.
        if (static_cast<int>(valores.size()) > columnas.size())
            throw ErrorBase(ErrorBase::Tipo::Otro, 0,
                            QStringLiteral("la tabla %1 no tiene %2 columnas").arg(tabla).arg(valores.size()));
        QStringList nombres, marcas;
        Parametros puestos;
        for (size_t i = 0; i < valores.size(); ++i) {
            if (!valores[i].isValid()) continue;
            nombres << nombreEnSql(columnas[static_cast<int>(i)]);
            marcas << QStringLiteral("?");
            puestos.push_back(valores[i]);
        }
        if (nombres.isEmpty())
            rep.ejecutar(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nombreEnSql(tabla)));
        else
            rep.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(nombreEnSql(tabla), nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                         puestos);
    }
}

void fijarEncabezado(Conexion& rep, const QString& dato) {
    // Only the row with the smallest rowid changes. When the table has no row, it throws; thrown
    // inside preparar, this abandons the staging.
    const int cambiadas =
        rep.ejecutar(QStringLiteral("UPDATE ParamDato SET dato=? WHERE rowid=(SELECT min(rowid) FROM ParamDato)"), {dato});
    if (cambiadas == 0)
        throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("Rep.mdb no tiene la fila del encabezado (ParamDato)"));
}

}  // namespace reportes
