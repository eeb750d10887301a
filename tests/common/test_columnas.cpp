// The lists open with their columns wide enough for what they show: the
// cash book's totals, a tronera's header and codes, a supplier's phone show
// whole, and a list drawn to fit its window still fits it. A list of many
// rows is sized from a sample of them.

#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/BMain.h"
#include "breeding/Bmachos.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "economy/CajaMain.h"
#include "economy/PMain.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The texts of the list, cells and headers, that the columns cut.
QStringList cortados(const ListaIconos& l) {
    const ModeloLista& m = *l.modelo();
    const int margen = l.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &l) + 1;
    QStringList r;
    for (int c = 0; c < m.columnCount(); ++c) {
        const int ancho = l.columnWidth(c);
        const QString encabezado = m.headerData(c, Qt::Horizontal).toString();
        if (l.header()->fontMetrics().horizontalAdvance(encabezado) > ancho) r << encabezado;
        for (int f = 0; f < m.cantidad(); ++f) {
            const QString texto = m.texto(f, c);
            const QVariant fuente = m.data(m.index(f, c), Qt::FontRole);
            const QFontMetrics medida = fuente.isValid() ? QFontMetrics(fuente.value<QFont>()) : l.fontMetrics();
            int sitio = ancho - 2 * margen;
            if (c == 0 && m.data(m.index(f, c), Qt::DecorationRole).isValid()) sitio -= l.iconSize().width() + 2 * margen;
            if (medida.horizontalAdvance(texto) > sitio) r << texto;
        }
    }
    return r;
}

int anchoTotal(const ListaIconos& l) {
    int total = 0;
    for (int c = 0; c < l.modelo()->columnCount(); ++c) total += l.columnWidth(c);
    return total;
}

// The screen opened, and the window of it that shows the list.
struct Abierta {
    std::unique_ptr<QWidget> pantalla;
    QWidget* ventana;
};

struct Caso {
    const char* nombre;
    std::function<void()> granja;
    std::function<Abierta()> abrir;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

template <typename P>
Abierta sola() {
    auto p = std::make_unique<P>();
    QWidget* v = p.get();
    return {std::move(p), v};
}

class Columnas : public ::testing::TestWithParam<Caso> {
protected:
    AppTemporal app;
};

TEST_P(Columnas, LaListaMuestraEnteroLoQueContieneSinSalirDeSuVentana) {
    GetParam().granja();
    const Abierta abierta = GetParam().abrir();
    QWidget* ventana = abierta.ventana;
    ventana->show();
    QApplication::setActiveWindow(ventana);
    QCoreApplication::processEvents();
    auto* lista = ventana->findChild<ListaIconos*>(QStringLiteral("Lista"));
    ASSERT_NE(lista, nullptr);
    ASSERT_GT(lista->modelo()->cantidad(), 0);
    EXPECT_EQ(cortados(*lista), QStringList{});
    EXPECT_LE(anchoTotal(*lista), lista->viewport()->width());
}

const QString kHoy = valores::iso(QDate::currentDate());

INSTANTIATE_TEST_SUITE_P(
    Pantallas, Columnas,
    ::testing::Values(
        Caso{"LibroDeCaja",
             [] {
                 granja::movimiento({.fecha = kHoy, .detalles = "Venta de la temporada", .ingresos = 98765432109.5,
                                     .movimiento = "ingreso"});
                 granja::movimiento({.fecha = kHoy, .detalles = "Alimento", .egresos = 1234567.25});
             },
             sola<CajaMain>},
        Caso{"Tronera",
             [] {
                 granja::bateria(QStringLiteral("Bateria Norte"), 2, 4);
                 granja::animal({.codigo = "MACHO-UNO-1", .sexo = "Macho", .bateria = "Bateria Norte", .fila = 1,
                                 .columna = 0});
                 granja::animal({.codigo = "HEMBRA-DOS-22", .bateria = "Bateria Norte", .fila = 1, .columna = 3});
                 granja::asignacion({.macho = "MACHO-UNO-1", .hembra = "HEMBRA-DOS-22", .bateria = "Bateria Norte",
                                     .columna = "3", .observaciones = "primer servicio"});
             },
             [] {
                 auto mapa = std::make_unique<BMain>();
                 mapa->fijarBateria(QStringLiteral("Bateria Norte"));
                 mapa->Command5_Click();
                 Modulo::FilaTronera = 1;
                 QWidget* tronera = new Bmachos(mapa.get());  // over the map, as the cage options open it
                 return Abierta{std::move(mapa), tronera};
             }},
        Caso{"Proveedores",
             [] {
                 granja::proveedor({.nombre = "Alimentos del Sur S.A.", .tel = "(011) 4555-1234 int. 56",
                                    .celular = "(15) 5555-98765"});
             },
             [] {
                 Modulo::VerClientes = 0;
                 Modulo::FormOrigen.clear();
                 return sola<PMain>();
             }}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
