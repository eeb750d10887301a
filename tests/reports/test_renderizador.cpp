// A layout rendered from the staged rows of Rep.mdb: what the text of the
// document shows, and the layouts that are refused with their reason.

#include "AppTemporal.h"
#include "data/Conexion.h"
#include "reports/Impresion.h"
#include "reports/Layout.h"
#include "reports/Paginas.h"
#include "reports/Renderizador.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Each case gets its own installed folder (app) and a connection to that folder's Rep.mdb (rep).
// app is declared before rep, so it is built first and rep's initializer can ask it for the path;
// swapping the two members would read an unbuilt folder.
class Renderizador : public ::testing::Test {
protected:
    // The second argument is std::nullopt, while the Db.mdb connection elsewhere is opened with
    // instalacion::claveBase().
    Renderizador() : rep(Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt)) {}

    // The UPDATE has no WHERE, so every usuario row gets these values. The e-mail is always empty,
    // which the first test relies on. The logo defaults to an empty path.
    void farm(const QString& logo = {}) {
        rep->ejecutar(QStringLiteral("UPDATE usuario SET nombre=?, direccion=?, localidad=?, cp=?, telefono=?, email=?, logo=?"),
                      {QStringLiteral("Cabaña Los Álamos"), QStringLiteral("Ruta 5 km 12"), QStringLiteral("Luján"),
                       QStringLiteral("6700"), QStringLiteral("02323-555111"), QString(), logo});
    }
    // Values are positional: in these tests the fourth value sums under "pp" and the fifth under
    // "pd". Each call appends, so a case that stages again must delete first.
    void pieles(const std::vector<Parametros>& filas) { reportes::agregarFilas(*rep, QStringLiteral("ParamPieles"), filas); }

    // Any exception from reading or rendering escapes and fails the case. The text is the whole
    // document, table cells one per line.
    std::string texto(const char* json) {
        const auto r = reportes::renderizar(reportes::leerLayout(QByteArray(json)), *rep);
        return r.texto().toStdString();
    }
    // Only ErrorLayout is caught. A layout that renders gives an empty QString, so a HasSubstr
    // check on a non-empty reason then fails rather than passing silently.
    QString motivo(const char* json) {
        try {
            reportes::renderizar(reportes::leerLayout(QByteArray(json)), *rep);
        } catch (const reportes::ErrorLayout& e) {
            return e.motivo();
        }
        return {};
    }

    // false keeps the shared Db.mdb connection closed; these cases only read Rep.mdb through rep.
    AppTemporal app{false};
    std::unique_ptr<Conexion> rep;
};

// The column names its field "PD" and the totals name it "pd", and this layout still renders.
// Totals without "decimales" print two places ("3500,75"); "pd" asks for one ("22,5").
// "{#ParamPieles}" prints the table's row count.
constexpr const char* kPieles = R"({
  "formato": "morvane-reporte-1", "titulo": "Pieles", "orientacion": "horizontal",
  "secciones": [
    {"tipo": "texto", "texto": "Encabezado: {ParamDato.dato}", "estilo": "subtitulo"},
    {"tipo": "tabla", "tabla": "ParamPieles",
     "columnas": [{"titulo": "Codigo", "campo": "codigo", "ancho": 2},
                  {"titulo": "F. Sacrificio", "campo": "fecha"},
                  {"titulo": "P. Pesos", "campo": "pp", "alineacion": "derecha"},
                  {"titulo": "P. Dolar", "campo": "PD", "alineacion": "derecha"}],
     "totales": {"etiqueta": "Totales", "campos": [{"campo": "pp"}, {"campo": "pd", "decimales": 1}]}},
    {"tipo": "texto", "texto": "Cantidad: {#ParamPieles}"}
  ]})";

// Each text appears in the document after the one before it.
void enOrden(const std::string& texto, std::initializer_list<const char*> buscados) {
    // Each search starts one character past the previous match's start, so the next text may begin
    // inside the previous match but never before it.
    size_t desde = 0;
    for (const char* b : buscados) {
        const size_t p = texto.find(b, desde);
        // ASSERT_NE in a helper returns from enOrden only; the calling test goes on with its later
        // checks.
        ASSERT_NE(p, std::string::npos) << b << " (en orden)";
        desde = p + 1;
    }
}

// The totals row as printed, its cells joined by tabs ("Totales\t3500,75\t22,5"):
// the document's text holds a cell a line, a page's text the row on one line;
// the row ends at the first empty line either way.
std::string filaDeTotales(const std::string& texto) {
    // In document text, "Totales\n3500,75\n22,5\n\n" joins to "Totales\t3500,75\t22,5". In page
    // text, "Totales\t1,01\t0,0" is one line and stays as it is.
    const QStringList lineas = QString::fromStdString(texto).split(QLatin1Char('\n'));
    // If no line starts with "Totales", find_if returns end, the loop adds nothing and the result
    // is "".
    auto l = std::find_if(lineas.begin(), lineas.end(), [](const QString& x) { return x.startsWith(QLatin1String("Totales")); });
    QStringList fila;
    for (; l != lineas.end() && !l->isEmpty(); ++l) fila << *l;
    return fila.join(QLatin1Char('\t')).toStdString();
}

}  // namespace

// Rows are staged as M20, A07, H3, which is neither code order nor date order, so finding them in
// that order shows staging order is kept.
TEST_F(Renderizador, MuestraMembreteTituloColumnasFilasEnOrdenYTotales) {
    farm();
    reportes::fijarEncabezado(*rep, QStringLiteral("Temporada 2024"));
    // pp: 1500,50 + 2000.25 + "" (skipped) = 3500,75. pd: 10 + 12,5 + "-" (skipped) = 22,5,
    // printed with one decimal.
    pieles({{QStringLiteral("M20"), QStringLiteral("02/05/2024"), QVariant(), QStringLiteral("1500,50"), QStringLiteral("10")},
            {QStringLiteral("A07"), QStringLiteral("01/05/2024"), QVariant(), QStringLiteral("2000.25"), QStringLiteral("12,5")},
            {QStringLiteral("H3"), QStringLiteral("03/05/2024"), QVariant(), QStringLiteral(""), QStringLiteral("-")}});
    // farm() ran first, so the heading lines come from usuario; the locality prints as "Luján (CP
    // 6700)".
    const std::string t = texto(kPieles);

    // Farm heading, then title and heading, then the table in staged order.
    enOrden(t, {"Cabaña Los Álamos", "Ruta 5 km 12", "Luján (CP 6700)", "Tel: 02323-555111", "Pieles",
                "Encabezado: Temporada 2024", "F. Sacrificio", "M20", "A07", "H3", "Totales"});
    // Sums read a decimal comma or point, skip what is not a number.
    EXPECT_EQ(filaDeTotales(t), "Totales\t3500,75\t22,5");
    EXPECT_THAT(t, HasSubstr("Cantidad: 3"));
    // No line for an empty e-mail.
    EXPECT_THAT(t, Not(HasSubstr("@")));
}

// Money totals are exact and rounded half up: a sum kept in binary
// fractions would print 1,005 as 1,00 and 0,1 + 0,2 as 0,30000000000000004.
TEST_F(Renderizador, LosTotalesDeDineroSonExactos) {
    // Each case stages its own rows and expects the totals row printed on the first page.
    struct Caso {
        std::vector<QVariant> montos;
        const char* total;
    };
    // Case one: 1,005 rounds to 1,01. Case three passes doubles, not strings. Case four: -0,004
    // prints as "0,00" with no minus sign. pd is always "0", hence "0,0".
    const Caso casos[] = {
        {{QStringLiteral("1,005")}, "Totales\t1,01\t0,0"},
        {{QStringLiteral("0,1"), QStringLiteral("0,2"), QStringLiteral("0,3")}, "Totales\t0,60\t0,0"},
        {{0.1, 0.2}, "Totales\t0,30\t0,0"},
        {{QStringLiteral("-0,004")}, "Totales\t0,00\t0,0"},
    };
    for (const Caso& c : casos) {
        // pieles() appends, so each case clears the previous case's rows.
        rep->ejecutar(QStringLiteral("DELETE FROM ParamPieles"));
        std::vector<Parametros> filas;
        for (const QVariant& m : c.montos) filas.push_back({QStringLiteral("X"), QString(), QVariant(), m, QStringLiteral("0")});
        pieles(filas);
        const auto r = reportes::renderizar(reportes::leerLayout(QByteArray(kPieles)), *rep);
        // 842 by 595 is an A4 page in landscape, measured in points. Page text keeps the totals
        // row on one line, tab-separated.
        const reportes::DocumentoPaginado paginado(r, QSizeF(842, 595));
        EXPECT_EQ(filaDeTotales(paginado.textoPagina(0).toStdString()), c.total);
    }
}

// Nothing is staged and farm() is not called; the table still prints its headers and zero totals,
// and the row count is 0.
TEST_F(Renderizador, SinFilasMuestraLosTitulosYTotalesEnCero) {
    const std::string t = texto(kPieles);
    EXPECT_THAT(t, HasSubstr("Codigo"));
    EXPECT_EQ(filaDeTotales(t), "Totales\t0,00\t0,0");
    EXPECT_THAT(t, HasSubstr("Cantidad: 0"));
    // An empty heading leaves its caption out.
    EXPECT_THAT(t, Not(HasSubstr("Encabezado")));
}

TEST_F(Renderizador, AgrupaConSubtotalesYSaltoDePagina) {
    // Only four values per row, so pd stays empty; A1 and A2 share a date and B1 has another.
    pieles({{QStringLiteral("A1"), QStringLiteral("01/05/2024"), QVariant(), QStringLiteral("100")},
            {QStringLiteral("A2"), QStringLiteral("01/05/2024"), QVariant(), QStringLiteral("50")},
            {QStringLiteral("B1"), QStringLiteral("02/05/2024"), QVariant(), QStringLiteral("7")}});
    // Subtotals are 100 + 50 = 150 for the first date and 7 for the second; with "decimales": 0
    // the grand total prints as "157".
    const auto r = reportes::renderizar(reportes::leerLayout(R"({
      "formato": "morvane-reporte-1", "titulo": "Por fecha",
      "secciones": [{"tipo": "tabla", "tabla": "ParamPieles",
        "columnas": [{"titulo": "Codigo", "campo": "codigo"}, {"titulo": "P. Pesos", "campo": "pp"}],
        "grupo": {"campo": "fecha", "titulo": "Fecha: {valor}", "saltoDePagina": true, "subtotales": true},
        "totales": {"etiqueta": "Total general", "campos": [{"campo": "pp", "decimales": 0}]}}]})"),
                                        *rep);
    const std::string t = r.texto().toStdString();
    enOrden(t, {"Fecha: 01/05/2024", "A1", "A2", "Subtotal", "150", "Fecha: 02/05/2024", "B1", "Total general", "157"});

    // The second group starts a new page.
    EXPECT_EQ(reportes::DocumentoPaginado(r, QSizeF(595, 842)).paginas(), 2);
}

// "membrete": false drops the farm heading. bateria is left empty in both rows, so that column,
// marked ocultarSiVacia, is dropped with its title. The first row (H1) is the one expected to
// match the "destacar" rule.
TEST_F(Renderizador, DestacaFilasYOcultaColumnasVacias) {
    reportes::agregarFilas(*rep, QStringLiteral("paramTareas"),
                           {{1, QStringLiteral("01/05/2024"), QStringLiteral("H1"), QStringLiteral("destetar"), QVariant(),
                             QVariant(), QVariant(), QVariant(), 1},
                            {0, QStringLiteral("02/05/2024"), QStringLiteral("H2"), QStringLiteral("inocular")}});
    const auto r = reportes::renderizar(reportes::leerLayout(R"({
      "formato": "morvane-reporte-1", "membrete": false,
      "secciones": [{"tipo": "tabla", "tabla": "paramTareas",
        "columnas": [{"titulo": "Asignado", "campo": "asignado"},
                     {"titulo": "Hecha", "campo": "realizada", "formato": "sino"},
                     {"titulo": "Bateria", "campo": "bateria", "ocultarSiVacia": true}],
        "destacar": {"campo": "vencida", "cuando": "si", "color": "#C00000"}}]})"),
                                        *rep);
    const QString t = r.texto();
    EXPECT_FALSE(t.contains(QStringLiteral("Bateria")));
    // "Sí" and "No" are how the "sino" format prints the realizada values of the two rows.
    EXPECT_TRUE(t.contains(QStringLiteral("Sí")));
    EXPECT_TRUE(t.contains(QStringLiteral("No")));

    // If no cell holds the word, the check fails but a default Aspecto is returned. The optional
    // is then never dereferenced, and the comparisons after it still run.
    auto aspectoDe = [&](const QString& palabra) {
        const auto celda = r.celdaCon(palabra);
        EXPECT_TRUE(celda.has_value()) << palabra.toStdString();
        return celda ? celda->lista->aspecto(celda->fila) : reportes::Lista::Aspecto{};
    };
    EXPECT_EQ(aspectoDe(QStringLiteral("H1")).fuente.weight(), QFont::Bold);
    EXPECT_EQ(aspectoDe(QStringLiteral("H1")).color, QColor(0xC0, 0, 0));
    EXPECT_NE(aspectoDe(QStringLiteral("H2")).fuente.weight(), QFont::Bold);
}

TEST_F(Renderizador, SegundaLineaImprimeOtroCampoBajoElTextoDeLaCelda) {
    // Fila is compared as a text ('1'), and only col1 and sexo1 of these two rows are set.
    rep->ejecutar(QStringLiteral("UPDATE ParamBateria SET col1 = 'H1 L1', sexo1 = 'Hembra' WHERE Fila = '1'"));
    rep->ejecutar(QStringLiteral("UPDATE ParamBateria SET col1 = 'M7', sexo1 = 'Macho' WHERE Fila = '2'"));
    const auto r = reportes::renderizar(reportes::leerLayout(R"({
      "formato": "morvane-reporte-1", "membrete": false,
      "secciones": [{"tipo": "tabla", "tabla": "ParamBateria",
        "columnas": [{"titulo": "Fila", "campo": "Fila"},
                     {"titulo": "1", "campo": "col1", "segundaLinea": "sexo1", "alineacion": "centro",
                      "fondoSegun": {"campo": "sexo1", "colores": {"Macho": "#C0FFFF"}}}]}]})"),
                                        *rep);
    const QString t = r.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("H1 L1\nHembra"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("M7\nMacho"))) << t.toStdString();
    // An empty cell gets no second line: header and six rows, two cells each.
    ASSERT_EQ(r.listas.size(), 1u);
    const reportes::Lista& lista = *r.listas.front();
    // Row 0 of the Lista is the header, so Lista row 2 is the Fila '2' row holding M7.
    ASSERT_EQ(lista.filas(), 7);
    std::vector<reportes::Lista::Parrafo> parrafos;
    // Row 3, column 1 has an empty col1 and sexo1, so it yields one paragraph, not two.
    lista.parrafos(3, 1, parrafos);
    EXPECT_EQ(parrafos.size(), 1u);

    // A little smaller than the cell's own text, on the same coloured cell.
    const auto macho = r.celdaCon(QStringLiteral("M7"));
    ASSERT_TRUE(macho.has_value());
    EXPECT_EQ(macho->lista->segunda(macho->fila, macho->columna), QStringLiteral("Macho"));
    const QFont& sexo = macho->lista->aspecto(macho->fila).segunda;
    EXPECT_GT(sexo.pointSizeF(), 0);
    // The second line must be smaller than the document's default font, not merely smaller than
    // some cell.
    EXPECT_LT(sexo.pointSizeF(), r.documento->defaultFont().pointSizeF());
    // M7's row has sexo1 'Macho', the one value given a colour under "fondoSegun", so its cell
    // takes #C0FFFF.
    EXPECT_EQ(lista.fondo(2, 1), QColor(0xC0, 0xFF, 0xFF));
}

TEST_F(Renderizador, ElLogoSeDibujaSoloSiSuArchivoEsUnaImagenLegible) {
    const QString logo = app.ruta(QStringLiteral("logo.png"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(logo));
    // No sections: only the farm heading and title are rendered, so any image found is the logo.
    const char* solo = R"({"formato": "morvane-reporte-1", "titulo": "X", "secciones": []})";
    auto imagenes = [&] {
        const auto r = reportes::renderizar(reportes::leerLayout(solo), *rep);
        int n = 0;  // blocks of table cells included
        for (QTextBlock b = r.documento->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) n += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        return n;
    };
    farm(logo);
    // A readable 40×20 PNG in the case folder gives exactly one image fragment.
    EXPECT_EQ(imagenes(), 1);
    {
        // And the page shows it: the picture travels with the report to its pages.
        const QImage pagina = reportes::imagenPagina(reportes::renderizar(reportes::leerLayout(solo), *rep), 0, 50);
        int verdes = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) verdes += pagina.pixel(x, y) == QColor(Qt::darkGreen).rgb() ? 1 : 0;
        EXPECT_GT(verdes, 50);
    }
    // This path is not inside the case folder, so no picture is drawn.
    farm(QStringLiteral("c:\\logos\\granja.jpg"));
    EXPECT_EQ(imagenes(), 0);
    farm(app.ruta(QStringLiteral("Rep.mdb")));  // a file that is no picture
    EXPECT_EQ(imagenes(), 0);
}

TEST_F(Renderizador, CuadroUneCeldasYDejaFueraLineasSinValor) {
    // No WHERE, so every Genetica row gets these values; calidad0 and ancestro2 stay without one.
    rep->ejecutar(QStringLiteral("UPDATE Genetica SET codigo='M1', ancestro1='P1', calidad1='+'"));
    const auto r = reportes::renderizar(reportes::leerLayout(R"({
      "formato": "morvane-reporte-1", "membrete": false,
      "secciones": [{"tipo": "cuadro", "filas": 2, "columnas": 2, "celdas": [
        {"fila": 0, "columna": 0, "alto": 2, "texto": "{Genetica.codigo}\nCalidad: {Genetica.calidad0}"},
        {"fila": 0, "columna": 1, "texto": "{Genetica.ancestro1}\nCalidad: {Genetica.calidad1}"},
        {"fila": 1, "columna": 1, "texto": "{Genetica.ancestro2}"}]}]})"),
                                        *rep);
    const QString t = r.texto();
    EXPECT_TRUE(t.contains(QStringLiteral("P1\nCalidad: +")));
    // Only the cell whose calidad1 is '+' keeps its "Calidad:" line; the (0,0) line that names
    // calidad0 has no value and is left out.
    EXPECT_EQ(t.count(QStringLiteral("Calidad")), 1);
    // With no heading and one section, the cuadro's table is the root frame's first child frame.
    auto* tabla = qobject_cast<QTextTable*>(r.documento->rootFrame()->childFrames().value(0));
    ASSERT_NE(tabla, nullptr);
    EXPECT_EQ(tabla->cellAt(0, 0).rowSpan(), 2);
}

TEST_F(Renderizador, RechazaLayoutsConSuMotivo) {
    struct Caso {
        const char* json;
        const char* motivo;
    };
    // Table names, field names and "segundaLinea" values are checked against Rep.mdb, and any text
    // that is not a single plain name ("a; DROP…", "sexo1, col2") is refused. In the last case,
    // cell (0,0) spans two rows and so covers (1,0), which another cell also claims.
    const Caso casos[] = {
        {"{ no es json", "no es un documento JSON"},
        {R"({"titulo": "X", "secciones": []})", "no es un reporte de este programa"},
        {R"({"formato": "morvane-reporte-1", "secciones": [], "sql": "DELETE FROM usuario"})", "clave desconocida \"sql\""},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "comando"}]})", "tipo de sección desconocido"},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "tabla", "tabla": "noexiste", "columnas": [{"campo": "a"}]}]})",
         "la tabla \"noexiste\" no está en Rep.mdb"},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "tabla", "tabla": "ParamPieles", "columnas": [{"campo": "precio"}]}]})",
         "no tiene el campo \"precio\""},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "tabla", "tabla": "usuario; DROP TABLE usuario", "columnas": [{"campo": "a"}]}]})",
         "no es un nombre válido"},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "tabla", "tabla": "ParamBateria", "columnas": [{"campo": "col1", "segundaLinea": "sexo51"}]}]})",
         "no tiene el campo \"sexo51\""},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "tabla", "tabla": "ParamBateria", "columnas": [{"campo": "col1", "segundaLinea": "sexo1, col2"}]}]})",
         "no es un nombre válido"},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "texto", "texto": "{ParamDato.nada}"}]})",
         "no tiene el campo \"nada\""},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "cuadro", "filas": 2, "columnas": 2, "celdas": [
            {"fila": 0, "columna": 0, "alto": 2}, {"fila": 1, "columna": 0}]}]})",
         "se superpone"},
    };
    for (const Caso& c : casos) {
        // A failed case shows the JSON that caused it.
        SCOPED_TRACE(c.json);
        EXPECT_THAT(motivo(c.json).toStdString(), HasSubstr(c.motivo));
    }
}

TEST_F(Renderizador, UnaPaginaComoImagenTieneSuTituloYSuPie) {
    pieles({{QStringLiteral("M20"), QStringLiteral("02/05/2024")}});
    const auto r = reportes::renderizar(reportes::leerLayout(QByteArray(kPieles)), *rep);
    // A single staged row fits on the first page.
    const QImage img = reportes::imagenPagina(r, 0, 50);
    // A landscape page, as the layout asks.
    EXPECT_GT(img.width(), img.height());
    // Counts dark pixels (gray below 128) in a band given as fractions of the height. For example,
    // with an image 400 pixels high, tinta(0.9, 1.0) scans rows 360 to 399.
    auto tinta = [&](double desde, double hasta) {
        int n = 0;
        for (int y = static_cast<int>(desde * img.height()); y < static_cast<int>(hasta * img.height()); ++y)
            for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    EXPECT_GT(tinta(0.0, 0.15), 0);  // title
    EXPECT_GT(tinta(0.9, 1.0), 0);   // page number
    EXPECT_EQ(tinta(0.5, 0.85), 0);  // nothing else on this short page
}

// A guard against a list of a large farm taking minutes to print: thousands
// of rows are laid out on pages in a few seconds, first row to last.
TEST_F(Renderizador, UnaListaLargaSeRenderizaEnteraEnSusPaginas) {
    constexpr int kFilas = 5000;
    std::vector<Parametros> filas;
    // Codes are zero-padded to five digits (i = 42 gives "C00042"), so "C00000" and "C04999" are
    // the first and last rows.
    for (int i = 0; i < kFilas; ++i)
        filas.push_back({QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), i % 2 ? QStringLiteral("Macho") : QStringLiteral("Hembra"),
                         QStringLiteral("H%1").arg(i), QStringLiteral("M%1").arg(i), QStringLiteral("01/02/2024"),
                         QString::number(i % 40), QString::number(i % 7), QString::number(i % 3), QStringLiteral("Activo")});
    {
        // All 5000 rows are added inside one transaction, which is confirmed before rendering.
        Transaccion t(*rep);
        reportes::agregarFilas(*rep, QStringLiteral("paramanimales"), filas);
        t.confirmar();
    }
    constexpr const char* kLista = R"({
      "formato": "morvane-reporte-1", "titulo": "Busqueda General", "orientacion": "horizontal",
      "secciones": [{"tipo": "tabla", "tabla": "paramanimales",
        "columnas": [{"titulo": "Codigo", "campo": "codigo"}, {"titulo": "Sexo", "campo": "sexo"},
                     {"titulo": "Madre", "campo": "madre"}, {"titulo": "Padre", "campo": "padre"},
                     {"titulo": "Nacimiento", "campo": "nacimiento"}, {"titulo": "B", "campo": "b", "alineacion": "derecha"},
                     {"titulo": "F", "campo": "f", "alineacion": "derecha"}, {"titulo": "Estado", "campo": "estado"}]}]})";

    // How fast it goes is measured by the benchmark program.
    const auto r = reportes::renderizar(reportes::leerLayout(QByteArray(kLista)), *rep);
    const int paginas = reportes::DocumentoPaginado(r, QSizeF(842, 595)).paginas();

    // 5000 rows on landscape A4 pages must take more than 100 pages.
    EXPECT_GT(paginas, 100);
    const std::string texto = r.texto().toStdString();
    // The "\n" ends the match at the cell's end, so "H0" is found as a whole cell.
    enOrden(texto, {"Codigo", "C00000", "H0\n", "C04999", "H4999"});
}
