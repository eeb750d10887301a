// The agenda's print-out: the rows of the view on screen staged in
// paramTareas with its flags and title, shown through ActPredeterminada.rpt
// with the overdue rows marked, and the connection back on Db.mdb.

#include "Agenda.h"
#include "activities/ImpresionAgenda.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "reports/frmReporte.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace agenda;
using dialogos::DialogosGuionados;

namespace {

// One staged line: realizada, the seven texts, vencida.
struct Linea {
    // 1 when the staged row is a done task (column 0 of paramTareas).
    int realizada;
    QStringList textos;
    // Column 8 of paramTareas: 1 marks the row the report shows as overdue.
    int vencida;
    // The defaulted comparison lets whole vectors of staged rows be compared with EXPECT_EQ.
    bool operator==(const Linea&) const = default;
};

// Found by gtest through argument lookup, so a failing row prints as "0 [date|A1|vacunar|B1|1|2|]
// 1" instead of raw bytes.
void PrintTo(const Linea& l, std::ostream* os) {
    *os << l.realizada << " [" << l.textos.join(QStringLiteral("|")).toStdString() << "] " << l.vencida;
}

struct Impreso {
    QString clave;
    QString texto;     // what the report shows
    // Set from the path of the shared connection at the moment the report host is open. The tests
    // expect false there.
    bool enDb = false; // the shared connection while the report is shown is on Rep.mdb
    QTextDocument* documento = nullptr;
    std::vector<Linea> lineas;
    QString titulo;
};

// Presses "Imprimir" and reads what the report host shows and what was staged.
Impreso imprimir(AcMain& p, const AppTemporal& app, const std::function<void(const frmReporte&)>& revisar = {}) {
    Impreso r;
    mensajes::MensajesGuionados guion;  // a missing layout would be told here
    DialogosGuionados g;
    // The host opens modally inside the click. Everything about it is read here, before accept()
    // closes it.
    g.alAbrir([&](QDialog& d) {
        auto& host = dynamic_cast<frmReporte&>(d);
        r.clave = Modulo::ClaveReporte;
        // Read while the host is still open; after the click returns, the tests check the
        // connection again and expect Db.mdb.
        r.enDb = Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb"));
        r.texto = host.reporte().texto();
        if (revisar) revisar(host);
        d.accept();
    });
    QTest::mouseClick(p.Imprimir, Qt::LeftButton);
    EXPECT_EQ(g.abiertos(), QStringList{"frmReporte"});
    EXPECT_TRUE(guion.vacio()) << guion.textos().join(QLatin1Char(' ')).toStdString();
    // The staged rows are read through a separate connection to Rep.mdb after the report closed.
    // rowid order gives the order in which they were written.
    const auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
    Consulta c(*rep, QStringLiteral("SELECT * FROM paramTareas ORDER BY rowid"));
    while (c.siguiente()) {
        // Column 0 is realizada, columns 1 to 7 are the texts, and column 8 is vencida.
        Linea l{static_cast<int>(c.entero(0)), {}, static_cast<int>(c.entero(8))};
        for (int i = 1; i <= 7; ++i) l.textos << c.texto(i);
        r.lineas.push_back(l);
    }
    // ParamDato carries the report title, e.g. "ACTIVIDADES PARA HOY".
    r.titulo = rep->valor(QStringLiteral("SELECT dato FROM ParamDato")).toString();
    return r;
}

// Formats the day desdeHoy from dia() as dd/MM/yyyy, the form the staged texts hold.
QString corta(int desdeHoy) { return dia(desdeHoy).toString(QStringLiteral("dd/MM/yyyy")); }

// Builds the seven texts in staged order: due date, assignee and activity, three place fields (B1,
// 1, 2 unless given), and remarks.
Linea tarea(int realizada, int vence, const char* asignado, const char* actividad, int vencida,
            QStringList lugar = {"B1", "1", "2"}, const char* obser = "") {
    return {realizada, QStringList{corta(vence), asignado, actividad} + lugar + QStringList{obser}, vencida};
}

const QString kIgual = QStringLiteral("=========");
// The separator between overdue rows and the rest: seven "=========" texts with both flags 0.
const Linea kSeparador{0, QStringList(7, kIgual), 0};
// The placeholder staged when nothing is overdue. Its vencida is 1, so it is marked like an
// overdue row.
const Linea kSinPendientes{0, {"Sin", "Actividades Pendientes", "--------------", "-----------", "----", "----",
                               "--------------"},
                           1};
// Used after the placeholder. Columns 4 and 5 get "===" instead of the longer bar.
const Linea kSeparadorCorto{0, {kIgual, kIgual, kIgual, kIgual, "===", "===", kIgual}, 0};

// Picks a view and, only when desde is given, a start date in Dt1. Command1 then refreshes the
// lists the print reads.
void elegirVista(AcMain& p, const QString& vista, std::optional<QDate> desde = {}) {
    elegir(p.Estados, vista);
    if (desde) p.Dt1->setDate(*desde);
    QTest::mouseClick(p.Command1, Qt::LeftButton);
}

}  // namespace

TEST(ImpresionAgenda, CadaVistaImprimeSusFilasConSusMarcasYSuTitulo) {
    // a3 and a7 are the tasks due today. They follow the separator in the default view and make up
    // the "Para Hoy" view.
    const Linea a3 = tarea(0, 0, "A3", "vacunar", 0, {"B2", "3", "Tronera"}, "revisar");
    const Linea a7 = tarea(0, 0, "A7", "d'Artagnan", 0);
    struct Caso {
        const char* nombre;
        std::function<void(AcMain&)> preparar;
        QString titulo;
        std::vector<Linea> lineas;
    };
    const std::vector<Caso> casos = {
        {"predeterminada con vencidas",
         [](AcMain&) {},
         "ACTIVIDADES PREDETERMINADAS",
         {tarea(0, -5, "A1", "vacunar", 1), tarea(0, -4, "X1", "castrar", 1), tarea(0, -2, "A6", "peinar", 1),
          tarea(0, -1, "Bateria: B1", "limpiar jaulas", 1, {"-", "-", "-"}), kSeparador, a3, a7}},
        {"predeterminada sin vencidas",
         [](AcMain& p) {
             // Moving FechaInicio to today and refreshing leaves no overdue rows, so the
             // placeholder and the short separator head the print.
             Modulo::FechaInicio = hoy();
             QTest::mouseClick(p.Command1, Qt::LeftButton);
         },
         "ACTIVIDADES PREDETERMINADAS",
         {kSinPendientes, kSeparadorCorto, a3, a7}},
        {"predeterminada sin ninguna tarea",
         [](AcMain& p) {
             // With no tasks at all, only the placeholder and the short separator are staged.
             Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM tareas"));
             QTest::mouseClick(p.Command1, Qt::LeftButton);
         },
         "ACTIVIDADES PREDETERMINADAS",
         {kSinPendientes, kSeparadorCorto}},
        {"realizadas", [](AcMain& p) { elegirVista(p, QStringLiteral("Realizadas"), dia(-7)); },
         "ACTIVIDADES REALIZADAS", {tarea(1, -1, "A5", "vacunar", 0, {"B1", "1", "2"}, "hecho")}},
        {"no realizadas", [](AcMain& p) { elegirVista(p, QStringLiteral("No Realizadas"), dia(-3)); },
         "ACTIVIDADES NO REALIZADAS",
         {tarea(0, -2, "A6", "peinar", 0), tarea(0, -1, "Bateria: B1", "limpiar jaulas", 0, {"-", "-", "-"})}},
        {"a realizar vacia, sin mostrar", [](AcMain& p) { elegir(p.Estados, QStringLiteral("A Realizar")); },
         "ACTIVIDADES PARA REALIZAR", {}},
        {"para hoy", [](AcMain& p) { elegirVista(p, QStringLiteral("Para Hoy")); }, "ACTIVIDADES PARA HOY", {a3, a7}},
    };
    // Each case starts from a fresh Fixture and agenda, so a case's deleted tasks or changed start
    // date never reach the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fixture granja;
        AcMain p;
        mostrar(p);
        c.preparar(p);
        const Impreso r = imprimir(p, granja.app);
        EXPECT_EQ(r.clave, QStringLiteral("Apredet"));
        EXPECT_FALSE(r.enDb);
        EXPECT_EQ(r.titulo, c.titulo);
        EXPECT_TRUE(r.texto.contains(c.titulo));
        EXPECT_EQ(r.lineas, c.lineas);
        // After the print the shared connection is back on Db.mdb, and a catalogue count through
        // it confirms it still answers.
        EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")));
        EXPECT_GT(granja::contar(QStringLiteral("SELECT count(*) FROM CatActividades")), 0);  // Db.mdb answers
    }
}

TEST(ImpresionAgenda, DosImpresionesSeguidasDanLasMismasFilasYLasVencidasSeDestacan) {
    Fixture granja;
    AcMain p;
    mostrar(p);
    // Runs inside the open host. X1, overdue, must be bold in (0xC0, 0, 0), and A7, due today,
    // must not be bold.
    auto destacadas = [](const frmReporte& host) {
        auto aspecto = [&host](const QString& palabra) {
            const auto celda = host.reporte().celdaCon(palabra);
            EXPECT_TRUE(celda.has_value()) << palabra.toStdString();
            // A missing cell yields a default Aspecto, so the checks still run and fail instead of
            // dereferencing an empty optional.
            return celda ? celda->lista->aspecto(celda->fila) : reportes::Lista::Aspecto{};
        };
        EXPECT_EQ(aspecto(QStringLiteral("X1")).fuente.weight(), QFont::Bold);
        EXPECT_EQ(aspecto(QStringLiteral("X1")).color, QColor(0xC0, 0, 0));
        EXPECT_NE(aspecto(QStringLiteral("A7")).fuente.weight(), QFont::Bold);
    };
    const Impreso primera = imprimir(p, granja.app, destacadas);
    const Impreso segunda = imprimir(p, granja.app);
    // Seven rows: four overdue, the separator, a3 and a7, as in the default view of the first
    // test.
    EXPECT_EQ(primera.lineas.size(), 7u);
    // The second print stages the same rows as the first, so printing twice neither piles rows up
    // nor changes the lists on screen.
    EXPECT_EQ(segunda.lineas, primera.lineas);
    // The lists are as they were.
    EXPECT_EQ(asignados(p.ListPreNoRea), (QStringList{"A1", "X1", "A6", "Bateria: B1"}));
}
