// A print of the queries screen carries the rows on screen under the heading
// of the query that listed them: another mode starts with an empty list, and
// a code typed but not yet searched heads nothing.

#include "Granja.h"
#include "Usuario.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "reports/ClaveReporte.h"
#include "reports/frmReporte.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

using namespace consultas;
using namespace usuario;

namespace {

struct Impreso {
    QString archivo;
    QString encabezado;
    QStringList codigos;
};

// Clicks "Imprimir Listado" and reads Rep.mdb while the report is on screen.
Impreso imprimir(COMain& p) {
    dialogos::DialogosGuionados guion;
    Impreso r;
    guion.alAbrir([&](QDialog& d) {
        r.archivo = dynamic_cast<frmReporte&>(d).archivo().value_or(QString());
        r.encabezado = Modulo::Bd().valor(QStringLiteral("SELECT dato FROM ParamDato")).toString();
        for (const QStringList& f : granja::filasDe(QStringLiteral("paramanimales"))) r.codigos << f.value(0);
        d.accept();
    });
    pulsar(p.Toolbar1, p.ImprimirListado);
    return r;
}

}  // namespace

TEST(ImpresionDelModo, LaImpresionLlevaLasFilasDeLaConsultaQueLasListoBajoSuEncabezado) {
    familia::Familia f;
    mensajes::MensajesGuionados mensajes;
    Pantalla s;
    COMain& p = s.p;

    escribir(p.Codigo, QStringLiteral("A1"));
    QTest::mouseClick(p.Command1, Qt::LeftButton);
    ASSERT_EQ(s.codigos(), (QStringList{"A2", "A3", "D1", "C1"}));

    struct Paso {
        const char* que;
        std::function<void()> hacer;
        QString archivo;
        QString encabezado;
        QStringList codigos;
        int cantidad;
    };
    const Paso pasos[] = {
        // The siblings' rows do not pass to the offspring's mode, not even
        // once a code is typed there.
        {"a Ver Hijos, H2 escrito",
         [&] {
             elegir(p.Tipos, kVerHijos);
             escribir(p.CodigoH, QStringLiteral("H2"));
         },
         QStringLiteral("Hijos.rpt"), QString(), {}, 0},
        {"H2 buscado", [&] { QTest::mouseClick(p.Command2, Qt::LeftButton); }, QStringLiteral("Hijos.rpt"),
         QStringLiteral("H2"), {"B1", "B2", "B3"}, 3},
        // A code typed after the search heads nothing: the rows are H2's.
        {"H1 escrito sin buscar", [&] { escribir(p.CodigoH, QStringLiteral("H1")); }, QStringLiteral("Hijos.rpt"),
         QStringLiteral("H2"), {"B1", "B2", "B3"}, 3},
        {"de vuelta a Ver Hermanos", [&] { elegir(p.Tipos, kVerHermanos); }, QStringLiteral("Hermanos.rpt"),
         QString(), {}, 0},
        {"A1 buscado de nuevo", [&] { QTest::mouseClick(p.Command1, Qt::LeftButton); },
         QStringLiteral("Hermanos.rpt"), QStringLiteral("A1"), {"A2", "A3", "D1", "C1"}, 4},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.que);
        paso.hacer();
        EXPECT_EQ(s.lista().cantidad(), paso.cantidad);
        EXPECT_EQ(p.Label1->text(), cuenta(paso.cantidad));
        const Impreso impreso = imprimir(p);
        EXPECT_EQ(impreso.archivo, paso.archivo);
        EXPECT_EQ(impreso.encabezado, paso.encabezado);
        EXPECT_EQ(impreso.codigos, paso.codigos);
    }
    EXPECT_EQ(mensajes.textos(), QStringList());
}

TEST(ImpresionDelModo, ElLibroSeImprimeConElAnioQueLoListo) {
    familia::Familia f;
    Pantalla s;
    COMain& p = s.p;
    elegir(p.Tipos, kLibroNacimientos);
    escribir(p.Anio, QStringLiteral("2009"));
    enter(p.Anio);
    const int filas = p.ListNac->modelo()->cantidad();
    ASSERT_GT(filas, 0);
    escribir(p.Anio, QStringLiteral("2015"));  // typed, not listed

    dialogos::DialogosGuionados guion;
    QString encabezado;
    size_t impresas = 0;
    guion.alAbrir([&](QDialog& d) {
        encabezado = Modulo::Bd().valor(QStringLiteral("SELECT dato FROM ParamDato")).toString();
        impresas = granja::filasDe(QStringLiteral("paramNacimientos")).size();
        d.accept();
    });
    pulsar(p.Toolbar1, p.ImprimirListado);
    EXPECT_EQ(encabezado, QStringLiteral("2009"));
    EXPECT_EQ(impresas, static_cast<size_t>(filas));
}
