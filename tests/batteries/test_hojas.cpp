/*
 * These tests check how a battery's cages are copied into the reports database and how the map's
 * print buttons show them. The reports database holds a ParamBateria table, with one row per value
 * of Fila and columns colN and sexoN for each cage column, and a ParamDato table that names the
 * battery. Each test seeds animals, builds the grid with hojas::grillaDe, writes it with
 * hojas::escribir, and reads cells back through celda. The printing tests script the report dialog
 * to capture the report key, the shown text, a saved PDF, and which main store is open while the
 * dialog is up.
 */
#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/BMain.h"
#include "batteries/HojaBateria.h"
#include "batteries/Mapa.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "reports/frmReporte.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using granja::Animal;

namespace {

class Hojas : public ::testing::Test {
protected:
    AppTemporal app;
    // The reports database is opened from the temporary app's folder before each test body runs,
    // so every test starts from its untouched copy.
    std::unique_ptr<Conexion> rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);

    // A cell of the staged grid: its codes and its sex.
    std::pair<QString, QString> celda(int fila, int columna) {
        // A column number cannot be bound as a parameter, so it is spliced into the column names,
        // while the row is bound as text. For example, celda(2, 7) reads col7 and sexo7 where Fila
        // = '2'.
        Consulta c(*rep, QStringLiteral("SELECT col%1, sexo%1 FROM ParamBateria WHERE Fila = ?").arg(columna),
                   {QString::number(fila)});
        // EXPECT is used instead of ASSERT because gtest's fatal assertions only work in functions
        // that return void.
        EXPECT_TRUE(c.siguiente());
        return {c.texto(0), c.texto(1)};
    }
};

// In cage (2, 7) H1 is listed before L1 even though L1 was added first. The cage takes H1's sex,
// not L2's. M2 comes before M1 and its Indefinido names the cell. The lowercase battery name "b1"
// and the Vendido state still land in B1's grid. FUERA, in row 7, has no row to fall in. OTRA, in
// B2, leaves (1, 1) empty.
TEST_F(Hojas, CadaAnimalCaeEnSuCeldaConLaCriaPrimeroYSusLactantesDetras) {
    granja::animal({.codigo = "L1", .bateria = "B1", .fila = 2, .columna = 7, .estado = "Lactante", .madre = "H1"});
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 7});
    granja::animal({.codigo = "L2", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 7, .estado = "Lactante",
                    .madre = "H1"});
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 3, .columna = 0});
    granja::animal({.codigo = "M2", .sexo = "Indefinido", .bateria = "B1", .fila = 3, .columna = 0});
    granja::animal({.codigo = "A", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 50, .estado = "Gazapo"});
    granja::animal({.codigo = "B", .bateria = "B1", .fila = 1, .columna = 50, .estado = "No Definido"});
    granja::animal({.codigo = "V", .bateria = "b1", .fila = 6, .columna = 49, .estado = "Vendido"});
    granja::animal({.codigo = "FUERA", .bateria = "B1", .fila = 7, .columna = 1});
    granja::animal({.codigo = "OTRA", .bateria = "B2", .fila = 1, .columna = 1});

    ASSERT_TRUE(hojas::escribir(*rep, QStringLiteral("B1"), hojas::grillaDe(QStringLiteral("B1"))));
    EXPECT_EQ(celda(2, 7), (std::pair<QString, QString>{"H1 L1 L2", "Hembra"}));
    EXPECT_EQ(celda(3, 0), (std::pair<QString, QString>{"M2 M1", "Indefinido"}));
    EXPECT_EQ(celda(1, 50), (std::pair<QString, QString>{"A B", "Macho"}));
    EXPECT_EQ(celda(6, 49), (std::pair<QString, QString>{"V", "Hembra"}));  // whatever its state
    EXPECT_EQ(celda(1, 1), (std::pair<QString, QString>{"", ""}));
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT dato FROM ParamDato")).toString(), QStringLiteral("B1"));
    // The grid always has six rows, whatever the battery holds.
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT count(*) FROM ParamBateria")).toInt(), 6);
}

TEST_F(Hojas, UnaImpresionNuevaBorraLoQueDejoLaAnterior) {
    granja::animal({.codigo = "X49", .bateria = "ANCHA", .fila = 4, .columna = 49});
    granja::animal({.codigo = "X50", .sexo = "Macho", .bateria = "ANCHA", .fila = 4, .columna = 50});
    ASSERT_TRUE(hojas::escribir(*rep, QStringLiteral("ANCHA"), hojas::grillaDe(QStringLiteral("ANCHA"))));
    EXPECT_EQ(celda(4, 50).first, QStringLiteral("X50"));
    // VACIA has no animals, so this second write must blank the cells ANCHA filled at columns 49
    // and 50.
    ASSERT_TRUE(hojas::escribir(*rep, QStringLiteral("VACIA"), hojas::grillaDe(QStringLiteral("VACIA"))));
    EXPECT_EQ(celda(4, 49), (std::pair<QString, QString>{"", ""}));
    EXPECT_EQ(celda(4, 50), (std::pair<QString, QString>{"", ""}));
    // The rows keep their positions: after two writes, rowid 4 still holds row 4.
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT Fila FROM ParamBateria WHERE rowid = 4")).toString(),
              QStringLiteral("4"));
}

// With row 6 gone, the write is refused and ParamDato is never set to the battery's name.
TEST_F(Hojas, SinSusFilasLaBaseDeReportesNoSeToca) {
    rep->ejecutar(QStringLiteral("DELETE FROM ParamBateria WHERE Fila = '6'"));
    EXPECT_FALSE(hojas::escribir(*rep, QStringLiteral("B1"), hojas::grillaDe(QStringLiteral("B1"))));
    EXPECT_TRUE(rep->valor(QStringLiteral("SELECT dato FROM ParamDato")).isNull());
}

TEST(Hojas4, LasClavesDeLasCuatroHojas) {
    // Only the first sheet's key has no number after it.
    EXPECT_EQ(hojas::claveDe(1), QStringLiteral("Bmain"));
    EXPECT_EQ(hojas::claveDe(2), QStringLiteral("Bmain2"));
    EXPECT_EQ(hojas::claveDe(4), QStringLiteral("Bmain4"));
}

}  // namespace

namespace {

// Holds what one press of a print button produced, as seen while the report host was open.
struct Impreso {
    QString clave;
    QString texto;     // what the sheet shows
    int bytesPdf = 0;  // the sheet saved as PDF
    bool enDb = false;
};

// Presses a print button of the map and reads the report host it shows.
Impreso imprimirDesdeElMapa(BMain& mapa, int hoja, const QString& carpeta) {
    Impreso r;
    dialogos::DialogosGuionados g;
    g.alAbrir([&](QDialog& d) {
        auto& host = dynamic_cast<frmReporte&>(d);
        // These values are read inside the hook because they only hold while the host is open.
        // enDb records whether the main store was Db.mdb at that moment.
        r.clave = Modulo::ClaveReporte;
        r.enDb = Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb"));
        r.texto = host.reporte().texto();
        const QString pdf = QDir(carpeta).filePath(QStringLiteral("hoja%1.pdf").arg(hoja));
        EXPECT_TRUE(host.guardarPdf(pdf));
        QFile f(pdf);
        // Only a file that starts with %PDF counts. Otherwise bytesPdf stays 0 and the EXPECT_GT
        // check in the caller fails.
        if (f.open(QIODevice::ReadOnly) && f.read(4) == "%PDF") r.bytesPdf = static_cast<int>(f.size());
        // Accepting closes the modal host, so the click below returns.
        d.accept();
    });
    mapa.botonImprimir(hoja)->click();
    EXPECT_EQ(g.abiertos(), QStringList{"frmReporte"});
    return r;
}

TEST_F(Hojas, CadaHojaMuestraSusColumnasBajoElNombreDeLaBateria) {
    granja::bateria(QStringLiteral("Sur"), 2, 50);
    granja::bateria(QStringLiteral("Norte"), 2, 3);
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "Sur", .fila = 1, .columna = 0});
    granja::animal({.codigo = "H10", .bateria = "Sur", .fila = 2, .columna = 10});
    granja::animal({.codigo = "H11", .bateria = "Sur", .fila = 2, .columna = 11});
    granja::animal({.codigo = "H30", .bateria = "Sur", .fila = 1, .columna = 30});
    granja::animal({.codigo = "H47", .bateria = "Sur", .fila = 2, .columna = 47});
    // The farm name is written into both stores, so the heading must show it whichever store the
    // report reads. The ñ also checks that non-ASCII text survives.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET nombre = 'Cabaña La Esperanza'"));
    rep->ejecutar(QStringLiteral("UPDATE usuario SET nombre = 'Cabaña La Esperanza'"));
    QTemporaryDir salida;
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("Norte"));
    mapa.Command5_Click();
    mapa.fijarBateria(QStringLiteral("Sur"));  // chosen, not drawn: printed all the same

    struct Hoja {
        int numero;
        QStringList columnas;
        QStringList codigos;
        QStringList ausentes;
        QStringList celdas;  // codes and, on the line below, the sex
    };
    // Sur's 50 columns are split over four sheets: the tronera and columns 1 to 10, then 11 to 20,
    // 21 to 30, and 31 to 50. So H47 appears only on sheet 4, and H30 only on sheet 3.
    for (const Hoja& h : {Hoja{1, {"Tronera", "1", "10"}, {"T1", "H10"}, {"H11", "H30"}, {"T1\nMacho", "H10\nHembra"}},
                          Hoja{2, {"11", "20"}, {"H11"}, {"H10", "T1"}, {"H11\nHembra"}},
                          Hoja{3, {"21", "30"}, {"H30"}, {"H11", "H47"}, {"H30\nHembra"}},
                          Hoja{4, {"31", "41", "50"}, {"H47"}, {"H30"}, {"H47\nHembra"}}}) {
        SCOPED_TRACE(h.numero);
        const Impreso r = imprimirDesdeElMapa(mapa, h.numero, salida.path());
        const char* const claves[] = {"Bmain", "Bmain2", "Bmain3", "Bmain4"};
        EXPECT_EQ(r.clave, QString::fromLatin1(claves[h.numero - 1]));
        EXPECT_TRUE(r.enDb);
        EXPECT_GT(r.bytesPdf, 0);
        // Splitting on whitespace makes headers and codes match as whole words, so "1" is not
        // found inside "10" or "H11".
        const QStringList lineas = r.texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        EXPECT_TRUE(r.texto.contains(QStringLiteral("Bateria: Sur")));
        EXPECT_TRUE(r.texto.contains(QStringLiteral("Cabaña La Esperanza")));
        for (const QString& c : h.columnas) EXPECT_TRUE(lineas.contains(c)) << c.toStdString();
        for (const QString& c : h.codigos) EXPECT_TRUE(lineas.contains(c)) << c.toStdString();
        for (const QString& c : h.ausentes) EXPECT_FALSE(lineas.contains(c)) << c.toStdString();
        // Each cell entry holds a newline between the code and the sex, so it is looked for in the
        // unsplit text.
        for (const QString& c : h.celdas) EXPECT_TRUE(r.texto.contains(c)) << c.toStdString();
    }
    // The grid left in the reports database comes from Sur, the battery chosen, not Norte, the one
    // drawn.
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT col47 FROM ParamBateria WHERE Fila = '2'")).toString(),
              QStringLiteral("H47"));
}

TEST_F(Hojas, SinLasFilasDeLaGrillaNoSeMuestraNadaYSeAvisa) {
    granja::bateria(QStringLiteral("B1"), 1, 1);
    rep->ejecutar(QStringLiteral("DELETE FROM ParamBateria WHERE Fila = '6'"));
    BMain mapa;
    // The map is drawn without any battery being set.
    mapa.Command5_Click();
    mensajes::MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    mapa.botonImprimir(1)->click();
    EXPECT_TRUE(g.abiertos().isEmpty());
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("NO SE PUDO PREPARAR EL REPORTE")));
    EXPECT_TRUE(rep->valor(QStringLiteral("SELECT dato FROM ParamDato")).isNull());
    // After the refused print, the main store is still Db.mdb and is not left pointing at the
    // reports database.
    EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")));
}

}  // namespace
