// The lists open with their columns wide enough for what they show: the
// cash book's totals, a tronera's header and codes, a supplier's phone show
// whole, and a list drawn to fit its window still fits it. A list drawn wider
// than its window (the agenda's, the queries' on a screen of 1024 by 768)
// shows every column in it; one long text is cut rather than hide the other
// columns. A list of many rows is sized from a sample of them.

#include "AppTemporal.h"
#include "Granja.h"

#include "activities/CActMAin.h"
#include "app/MDIMain.h"
#include "batteries/BMain.h"
#include "breeding/Bmachos.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "economy/CajaMain.h"
#include "economy/PMain.h"
#include "queries/COMain.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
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
    QStringList listas = {QStringLiteral("Lista")};
    QStringList cortados = {};  // texts longer than the window allows
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

template <typename P>
Abierta sola() {
    auto p = std::make_unique<P>();
    QWidget* v = p.get();
    return {std::move(p), v};
}

// A screen opened by its button of the main window, on a screen of 1024 by
// 768; `usar` then drives it.
Abierta enLaPrincipal(BotonImagen* MDIMain::*boton, const std::function<void(QWidget&)>& usar = {}) {
    auto principal = std::make_unique<MDIMain>();
    principal->setGeometry(0, 0, 1024, 768);
    principal->show();
    QApplication::setActiveWindow(principal.get());
    (principal.get()->*boton)->click();
    QWidget* pantalla = principal->PantallaAbierta();
    if (pantalla && usar) usar(*pantalla);
    QWidget* v = principal.get();
    return {std::move(principal), v};
}

void tarea(const QString& asignado, const QString& actividad, int vence, const QString& bateria,
           const QString& obser) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO tareas (realizada, fechatar, asignado, tarea, bateria, fila, "
                                         "columna, obser) VALUES (0, ?, ?, ?, ?, '12', 'Tronera', ?)"),
                          {QDate::currentDate().addDays(vence), asignado, actividad, bateria, obser});
}

void actividad(const QString& nombre) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar, "
                                         "detalles, unicavez) VALUES (?, 'de Criadero', 30, 1, 0, '', 0)"),
                          {nombre});
}

const QString kBateriaLarga = QStringLiteral("Galpon Norte ") + QString(QStringLiteral("del fondo ")).repeated(12) +
                              QStringLiteral("junto al arroyo");

const QString kActividadLarga = QStringLiteral("Revisar ") + QString(QStringLiteral("y limpiar ")).repeated(25) +
                                QStringLiteral("los bebederos");

// An overdue task and one for today, of these activities.
std::function<void()> tareas(const QString& vencida, const QString& deHoy) {
    return [=] {
        tarea(QStringLiteral("H-1024"), vencida, -3, QStringLiteral("Galpon Norte A"),
              QStringLiteral("repetir en quince dias"));
        tarea(QStringLiteral("Bateria: Galpon Norte A"), deHoy, 0, QStringLiteral("Galpon Norte A"),
              QStringLiteral("con el desinfectante nuevo"));
    };
}

// Two siblings, the second in a cage of that battery.
std::function<void()> hermanos(const QString& bateria) {
    return [=] {
        granja::Animal a{.codigo = "H-1024-A", .estado = "Muerte Natural", .madre = "H1", .padre = "M1",
                         .calidad = "No Definido"};
        granja::animal(a);
        a.codigo = QStringLiteral("H-1024-B");
        a.bateria = bateria;
        a.fila = 12;
        a.columna = 0;
        granja::animal(a);
    };
}

// The queries' screen listing the first sibling's brothers and sisters.
Abierta hermanosDeLaPrimera() {
    return enLaPrincipal(&MDIMain::Command4, [](QWidget& p) {
        auto& consultas = static_cast<COMain&>(p);
        QTest::mouseClick(consultas.Codigo, Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("H-1024-A"));
        QTest::mouseClick(consultas.Command1, Qt::LeftButton);
    });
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
    if (qEnvironmentVariableIsSet("MORVANE_VER_PANTALLAS"))
        ventana->grab().save(QDir::temp().filePath(QString::fromLatin1(GetParam().nombre) + QStringLiteral(".png")));
    for (const QString& nombre : GetParam().listas) {
        SCOPED_TRACE(nombre.toStdString());
        auto* lista = ventana->findChild<ListaIconos*>(nombre);
        ASSERT_NE(lista, nullptr);
        ASSERT_GT(lista->modelo()->cantidad(), 0);
        EXPECT_EQ(cortados(*lista), GetParam().cortados);
        EXPECT_LE(anchoTotal(*lista), lista->viewport()->width());
        // The last column ends within the list, with no scroll bar to reach it.
        const QHeaderView* h = lista->header();
        const int ultima = h->logicalIndex(h->count() - 1);
        EXPECT_LE(h->sectionViewportPosition(ultima) + h->sectionSize(ultima), lista->viewport()->width());
        EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
    }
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
             }},
        Caso{"Agenda", tareas(QStringLiteral("Vacunar"), QStringLiteral("Limpiar jaulas")),
             [] { return enLaPrincipal(&MDIMain::Command2); },
             {QStringLiteral("ListPreNoRea"), QStringLiteral("ListPreParaHoy")}},
        Caso{"Consultas", hermanos(QStringLiteral("Galpon Norte A")), hermanosDeLaPrimera},
        Caso{"AgendaConUnNombreLargo", tareas(kActividadLarga, kActividadLarga),
             [] { return enLaPrincipal(&MDIMain::Command2); },
             {QStringLiteral("ListPreNoRea"), QStringLiteral("ListPreParaHoy")},
             {kActividadLarga}},
        Caso{"ConsultasConUnNombreLargo", hermanos(kBateriaLarga), hermanosDeLaPrimera, {QStringLiteral("Lista")},
             {kBateriaLarga}},
        Caso{"CatalogoConUnNombreLargo",
             [] {
                 actividad(QStringLiteral("Vacunar"));
                 actividad(kActividadLarga);
                 for (int i = 1; i <= 20; ++i) actividad(QStringLiteral("Peinar %1").arg(i));
             },
             sola<CActMAin>, {QStringLiteral("Lista")}, {kActividadLarga}}),
    [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
