#include "GranjaGrande.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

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
    const QDate inicio(2000, 1, 1);
    Transaccion t(bd);
    for (int i = 1; i <= kAnimalesGranjaGrande; ++i) {
        const QString codigo = QString::number(i);
        const QString estado = QString::fromLatin1(kEstados[azar.bounded(10)]);
        const QString sexo = QString::fromLatin1(kSexos[azar.bounded(4)]);
        const bool enGranja = estado != QLatin1String("Piel") && estado != QLatin1String("Muerte Natural") &&
                              estado != QLatin1String("Vendido");
        const bool ubicado = enGranja && azar.bounded(10) < 8;
        const int columna = sexo == QLatin1String("Macho") && azar.bounded(4) == 0 ? 0 : 1 + azar.bounded(50);
        const QString madre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        const QString padre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        const QDate fnac = inicio.addDays(i * 3650 / kAnimalesGranjaGrande);
        bd.ejecutar(QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, "
                                   "columna, preciop, preciod, estado, categoria, calidad, observaciones, umov) "
                                   "VALUES (?,?,?,?,?,?,?,?,0,0,?,1,'No Definido','',?)"),
                    {codigo, sexo, madre, padre, fnac, ubicado ? QStringLiteral("B%1").arg(1 + azar.bounded(200))
                                                               : QStringLiteral("-1"),
                     ubicado ? 1 + azar.bounded(6) : -1, ubicado ? columna : -1, estado, fnac});
        if (estado == QLatin1String("Piel"))
            bd.ejecutar(QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio, pp, pd, detalles, idcaja) "
                                       "VALUES (?,?,'100','25','Piel de primera',?)"),
                        {codigo, fnac.addDays(200), i});
        else if (estado == QLatin1String("Muerte Natural"))
            bd.ejecutar(QStringLiteral("INSERT INTO muertes (codigo, fdeceso, motivo) VALUES (?,?,'Vejez')"),
                        {codigo, fnac.addDays(300)});
        else if (estado == QLatin1String("Vendido"))
            bd.ejecutar(QStringLiteral("INSERT INTO ventas (codigo, fventa, pp, pd, observaciones, idcaja) "
                                       "VALUES (?,?,'80','20','Venta a un criador',?)"),
                        {codigo, fnac.addDays(150), i});
        if (azar.bounded(10) == 0)
            bd.ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo, finicio) VALUES (?,'Sin Asignar',?)"),
                        {codigo, fnac.addDays(40)});
        if (ubicado && columna == 0)
            for (int h = 0; h < 3; ++h)
                bd.ejecutar(QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, codigoh, f_apertura, "
                                           "f_clausura, color, columna) VALUES (?,?,'B1','1',?,?,'1900-01-01','255','3')"),
                            {fnac, codigo, QString::number(1 + azar.bounded(kAnimalesGranjaGrande)), fnac.addDays(300)});
        bd.ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES (?,?,'destetar')"),
                    {fnac.addDays(45), codigo});
    }
    t.confirmar();
}

}  // namespace

GranjaGrande::GranjaGrande() {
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
        std::fprintf(stderr, "Granja de %d animales generada en %lld ms\n", kAnimalesGranjaGrande,
                     static_cast<long long>(reloj.elapsed()));
    }
}

GranjaGrande::~GranjaGrande() {
    Modulo::CerrarBase();
    instalacion::fijarCarpetaAplicacion({});
}
