#include "GranjaGrande.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace granjaGrande {
namespace {

const char* const kEstados[] = {"No Definido", "Gazapo", "Lactante", "Cria", "Cria", "Cria", "Cria",
                                "Piel", "Muerte Natural", "Vendido"};
const char* const kSexos[] = {"Indefinido", "Macho", "Hembra", "Hembra"};

// A farm as it grows over ten years: most animals still there, the rest
// gone as pelts, deaths and sales, with their departure rows, diseases,
// tasks and the live assignments of the tronera males.
void generarGranja() {
    Conexion& bd = Modulo::Bd();
    QRandomGenerator azar(20090102);
    Transaccion t(bd);
    for (int i = 1; i <= kAnimales; ++i) {
        const QString codigo = QString::number(i);
        const QString estado = QString::fromLatin1(kEstados[azar.bounded(10)]);
        const QString sexo = QString::fromLatin1(kSexos[azar.bounded(4)]);
        const bool enGranja = estado != QLatin1String("Piel") && estado != QLatin1String("Muerte Natural") &&
                              estado != QLatin1String("Vendido");
        const bool ubicado = enGranja && azar.bounded(10) < 8;
        const int columna = sexo == QLatin1String("Macho") && azar.bounded(4) == 0 ? 0 : 1 + azar.bounded(50);
        const QString madre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        const QString padre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        const QDate fnac = kInicio.addDays(i * 3650 / kAnimales);
        bd.ejecutar(QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, "
                                   "columna, preciop, preciod, estado, categoria, calidad, observaciones, umov) "
                                   "VALUES (?,?,?,?,?,?,?,?,0,0,?,1,'No Definido','',?)"),
                    {codigo, sexo, madre, padre, fnac, ubicado ? QStringLiteral("B%1").arg(1 + azar.bounded(200))
                                                               : QStringLiteral("-1"),
                     ubicado ? 1 + azar.bounded(6) : -1, ubicado ? columna : -1, estado, fnac});
        if (estado == QLatin1String("Piel"))
            bd.ejecutar(QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio, pp, pd, idcaja) VALUES (?,?,'100','25',?)"),
                        {codigo, fnac.addDays(200), i});
        else if (estado == QLatin1String("Muerte Natural"))
            bd.ejecutar(QStringLiteral("INSERT INTO muertes (codigo, fdeceso, motivo) VALUES (?,?,'Vejez')"),
                        {codigo, fnac.addDays(300)});
        else if (estado == QLatin1String("Vendido"))
            bd.ejecutar(QStringLiteral("INSERT INTO ventas (codigo, fventa, pp, pd, idcaja) VALUES (?,?,'80','20',?)"),
                        {codigo, fnac.addDays(150), i});
        if (azar.bounded(10) == 0)
            bd.ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo, finicio) VALUES (?,'Sin Asignar',?)"),
                        {codigo, fnac.addDays(40)});
        if (ubicado && columna == 0)
            for (int h = 0; h < 3; ++h)
                bd.ejecutar(QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, codigoh, f_apertura, "
                                           "f_clausura, color, columna) VALUES (?,?,'B1','1',?,?,'1900-01-01','255','3')"),
                            {fnac, codigo, QString::number(1 + azar.bounded(kAnimales)), fnac.addDays(300)});
        bd.ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES (?,?,'destetar')"),
                    {fnac.addDays(45), codigo});
    }
    t.confirmar();
}

// Ten years of cash: the incomes of pelts and sales and the farm's expenses,
// spread evenly over the days, a few of them 0 or with cents.
void generarCaja() {
    Conexion& bd = Modulo::Bd();
    QRandomGenerator azar(20000101);
    const qint64 dias = kInicio.daysTo(kFin) + 1;
    Transaccion t(bd);
    for (int i = 0; i < kMovimientos; ++i) {
        const QDate fecha = kInicio.addDays(i * dias / kMovimientos);
        const int tipo = azar.bounded(4);
        const double monto = azar.bounded(500000) / 100.0;
        if (tipo < 2)
            bd.ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles, ingresos, egresos, movimiento) "
                                       "VALUES (?, ?, ?, 0, 'ingreso')"),
                        {fecha, (tipo == 0 ? QStringLiteral("Venta de Piel -> %1") : QStringLiteral("Venta de Animal -> %1"))
                                    .arg(1 + azar.bounded(kAnimales)),
                         monto});
        else
            bd.ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles, ingresos, egresos, movimiento) "
                                       "VALUES (?, ?, 0, ?, 'egreso')"),
                        {fecha, tipo == 2 ? QStringLiteral("Alimento balanceado") : QStringLiteral("Vacunas y sanidad"),
                         monto});
    }
    t.confirmar();
}

}  // namespace

Granja::Granja() {
    static std::unique_ptr<QTemporaryDir> carpeta;
    const bool nueva = !carpeta;
    if (nueva) {
        carpeta = std::make_unique<QTemporaryDir>();
        instalacion::instalar(carpeta->path(), std::nullopt);
    }
    instalacion::fijarCarpetaAplicacion(carpeta->path());
    Modulo::AbrirBase(QStringLiteral("db"));
    if (nueva) {
        QElapsedTimer reloj;
        reloj.start();
        generarGranja();
        generarCaja();
        std::fprintf(stderr, "Granja de %d animales y %d movimientos de caja generada en %lld ms\n", kAnimales,
                     kMovimientos, static_cast<long long>(reloj.elapsed()));
    }
}

Granja::~Granja() {
    Modulo::CerrarBase();
    instalacion::fijarCarpetaAplicacion({});
}

}  // namespace granjaGrande
