// Long lists laid out on pages: every row once and in order, the heading
// row at the top of every page the list continues on, the totals at the
// end; codes in a battery sheet's cell never cut in two; the columns share
// the page by what they hold, and a word too long for its column is cut
// within it, never printed over the next one.

#include "AppTemporal.h"
#include "DiscoQueFalla.h"
#include "data/Conexion.h"
#include "reports/Impresion.h"
#include "reports/Layout.h"
#include "reports/Paginas.h"
#include "reports/Renderizador.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class PaginasDeLista : public ::testing::Test {
protected:
    PaginasDeLista() : rep(Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt)) {}

    reportes::Reporte listado(int filas) {
        std::vector<Parametros> valores;
        for (int i = 1; i <= filas; ++i)
            valores.push_back({QStringLiteral("C%1").arg(i), QStringLiteral("Hembra"), QString(), QString(),
                               QStringLiteral("01/02/2020"), QStringLiteral("B1"), QStringLiteral("1"),
                               QString::number(i % 50), QStringLiteral("Cria"), QStringLiteral("=")});
        reportes::agregarFilas(*rep, QStringLiteral("paramanimales"), valores);
        return reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QStringLiteral("ListadoGeneral.rpt"))), *rep);
    }

    AppTemporal app{false};
    std::unique_ptr<Conexion> rep;
};

// A page as it is painted on a device of 100 dots per inch, as the preview
// shows it (letters measured at one resolution come out a little wider at
// another): the boxes of the cells, and each text drawn with where it
// starts, how wide it is and its font.
class PaginaAnotada : public QPaintDevice {
public:
    struct Texto {
        QString texto;
        QPointF donde;  // the start of its base line
        double ancho;
        QFont fuente;
    };
    std::vector<QRectF> cajas;
    std::vector<Texto> textos;

    static constexpr int kPuntos = 100;
    PaginaAnotada(const reportes::Reporte& r, QSizeF papel) {
        const reportes::DocumentoPaginado paginado(r, papel);
        QPainter p(this);
        paginado.pintar(0, p, kPuntos);
    }
    QPaintEngine* paintEngine() const override { return &motor_; }

    // The box of the cell a text was drawn in.
    QRectF cajaDe(const Texto& t) const {
        for (const QRectF& c : cajas)
            if (c.left() <= t.donde.x() + 0.01 && t.donde.x() < c.right() && c.top() <= t.donde.y() &&
                t.donde.y() <= c.bottom())
                return c;
        return {};
    }
    // The texts drawn in one cell, top to bottom.
    QStringList textosEn(const QRectF& caja) const {
        QStringList r;
        for (const Texto& t : textos)
            if (cajaDe(t) == caja) r << t.texto;
        return r;
    }
    // The texts of the cells that stand out of their cell.
    QStringList desbordados() const {
        QStringList r;
        for (const Texto& t : textos) {
            const QRectF c = cajaDe(t);
            if (!c.isNull() && t.donde.x() + t.ancho > c.right() + 0.01) r << t.texto;
        }
        return r;
    }
    const Texto* buscar(const QString& texto) const {
        for (const Texto& t : textos)
            if (t.texto == texto) return &t;
        return nullptr;
    }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 1200;
        case PdmHeight: return 1200;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kPuntos;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    class Motor : public QPaintEngine {
    public:
        explicit Motor(PaginaAnotada& pagina) : QPaintEngine(AllFeatures), pagina_(pagina) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawRects(const QRectF* r, int n) override {
            for (int i = 0; i < n; ++i) pagina_.cajas.push_back(state->transform().mapRect(r[i]));
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}  // the heading's rule
        void drawTextItem(const QPointF& p, const QTextItem& t) override {
            const QTransform& m = state->transform();
            pagina_.textos.push_back({t.text(), m.map(p), m.map(QLineF(p, p + QPointF(t.width(), 0))).length(), t.font()});
        }
        Type type() const override { return User; }

    private:
        PaginaAnotada& pagina_;
    };
    mutable Motor motor_{*this};
};

const QSizeF kApaisada(842, 595);

// The pages of a list, as lines.
std::vector<QStringList> paginasDe(const reportes::DocumentoPaginado& p) {
    std::vector<QStringList> r;
    for (int i = 0; i < p.paginas(); ++i) r.push_back(p.textoPagina(i).split(QLatin1Char('\n')));
    return r;
}

TEST_F(PaginasDeLista, UnaListaLargaMuestraCadaFilaUnaVezYSuEncabezadoEnCadaPagina) {
    for (const int filas : {0, 1, 37, 400}) {
        SCOPED_TRACE(filas);
        rep->ejecutar(QStringLiteral("DELETE FROM paramanimales"));
        const auto r = listado(filas);
        const reportes::DocumentoPaginado paginado(r, QSizeF(842, 595));
        const auto paginas = paginasDe(paginado);
        const QString encabezado = QStringLiteral("Codigo\tSexo\tMadre\tPadre\tNacimiento\tB\tF\tC\tEstado\tCalidad Gen");
        int siguiente = 1;
        for (size_t p = 0; p < paginas.size(); ++p) {
            const QStringList& lineas = paginas[p];
            EXPECT_EQ(lineas.last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size()));
            if (p > 0 && siguiente <= filas) {
                EXPECT_EQ(lineas.first(), encabezado) << "page " << p + 1;
            }
            for (const QString& l : lineas) {
                const QString codigo = l.section(QLatin1Char('\t'), 0, 0);
                if (!l.contains(QLatin1Char('\t')) || codigo == QLatin1String("Codigo")) continue;
                EXPECT_EQ(codigo, QStringLiteral("C%1").arg(siguiente));
                ++siguiente;
            }
        }
        EXPECT_EQ(siguiente, filas + 1);
        EXPECT_EQ(paginas.back().at(paginas.back().size() - 2).trimmed(),
                  QStringLiteral("Cantidad de Animales: %1").arg(filas));
        if (filas == 400) {
            EXPECT_GT(paginado.paginas(), 5);
        }
    }
}

// The farm's name has no limit: a name of ten thousand letters is cut on
// two lines of the heading, ending in "…", and the heading keeps to the
// top of the first page, the list starting under it; the list takes the
// pages it takes under a short name.
TEST_F(PaginasDeLista, UnNombreDeCriaderoLargoSeCortaEnElMembreteDeLaPrimeraPagina) {
    const auto r = listado(37);
    const QString largo = QString(QStringLiteral("Cabañalarga")).repeated(910).left(10000);
    for (const QSizeF papel : {kApaisada, kApaisada.transposed()}) {
        SCOPED_TRACE(papel.width());
        rep->ejecutar(QStringLiteral("UPDATE usuario SET nombre = ?"), {QStringLiteral("Cabaña Los Álamos")});
        const int conNombreCorto =
            reportes::DocumentoPaginado(reportes::renderizar(
                                            reportes::leerArchivoLayout(app.ruta(QStringLiteral("ListadoGeneral.rpt"))), *rep),
                                        papel)
                .paginas();
        rep->ejecutar(QStringLiteral("UPDATE usuario SET nombre = ?"), {largo});
        const auto conNombreLargo =
            reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QStringLiteral("ListadoGeneral.rpt"))), *rep);
        const reportes::DocumentoPaginado paginado(conNombreLargo, papel);
        EXPECT_EQ(paginado.paginas(), conNombreCorto);
        const QStringList primera = paginado.textoPagina(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GT(primera.size(), 2);
        const QString& membrete = primera.first();
        EXPECT_TRUE(membrete.startsWith(QStringLiteral("CabañalargaCabañalarga"))) << membrete.left(40).toStdString();
        EXPECT_TRUE(membrete.endsWith(QStringLiteral("…"))) << membrete.right(40).toStdString();
        EXPECT_LT(membrete.size(), 1000);
        EXPECT_EQ(primera.at(1), QStringLiteral("Busqueda General"));
        EXPECT_TRUE(primera.contains(QStringLiteral("C1\tHembra\t\t\t01/02/2020\tB1\t1\t1\tCria\t=")));

        // Painted, every text of the page stands above its number, within the paper.
        const PaginaAnotada pagina(conNombreLargo, papel);
        const auto* pie = pagina.buscar(QStringLiteral("Página 1 de %1").arg(conNombreCorto));
        ASSERT_NE(pie, nullptr);
        const double ancho = papel.width() / 72 * PaginaAnotada::kPuntos;
        for (const auto& t : pagina.textos) {
            if (&t == pie) continue;
            EXPECT_LT(t.donde.y(), pie->donde.y() - 30) << t.texto.left(40).toStdString();
            EXPECT_LE(t.donde.x() + t.ancho, ancho) << t.texto.left(40).toStdString();
        }
    }
}

namespace {

// A file that was there before a PDF is written over it.
void archivoPrevio(const QString& ruta) {
    QFile previo(ruta);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("el de antes");
}

QByteArray contenidoDe(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A PDF written over a file that was there: the file stays as it was until
// the new one is whole, and a stopped writing leaves no trace.
TEST_F(PaginasDeLista, UnPdfDetenidoDejaElArchivoQueHabia) {
    const auto r = listado(400);
    const QString ruta = app.ruta(QStringLiteral("listado.pdf"));
    archivoPrevio(ruta);
    auto contenido = [&ruta] { return contenidoDe(ruta); };
    int pintadas = 0;
    EXPECT_FALSE(reportes::guardarPdf(r, ruta, nullptr, [&](int pagina, int) {
        pintadas = pagina;
        return pagina < 2;
    }));
    EXPECT_EQ(pintadas, 2);
    EXPECT_EQ(contenido(), QByteArray("el de antes"));
    EXPECT_EQ(QDir(app.ruta(QString())).entryList(QDir::Files).filter(QStringLiteral("listado")),
              QStringList{QStringLiteral("listado.pdf")});

    EXPECT_TRUE(reportes::guardarPdf(r, ruta));
    EXPECT_TRUE(contenido().startsWith("%PDF"));
}

// A PDF whose name is as long as a folder takes is written under it.
TEST_F(PaginasDeLista, UnPdfDeNombreLarguisimoSeGuarda) {
    const QString ruta = app.ruta(QString(240, QLatin1Char('n')) + QStringLiteral(".pdf"));
    EXPECT_TRUE(reportes::guardarPdf(listado(3), ruta));
    EXPECT_TRUE(contenidoDe(ruta).startsWith("%PDF"));
    EXPECT_EQ(QDir(app.carpeta()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("nnnn")).size(), 1);
}

// A disk that refuses the PDF's first write: the save tells the system's
// error, stops painting the pages left, and the file that was there stays.
TEST_F(PaginasDeLista, UnPdfEnUnDiscoLlenoDiceSuErrorYNoPintaElResto) {
    const auto r = listado(400);
    const QString ruta = app.ruta(QStringLiteral("listado.pdf"));
    archivoPrevio(ruta);
    const int total =
        reportes::DocumentoPaginado(r, reportes::paginaDe(r.orientacion).fullRectPoints().size()).paginas();
    int pintadas = 0;
    reportes::PdfGuardado guardado;
    {
        DiscoQueFalla disco;
        disco.armarEscrituraDelSistema(QFile::encodeName(app.carpeta()).toStdString(), 1, ENOSPC, true);
        guardado = reportes::guardarPdf(r, ruta, nullptr, [&](int pagina, int) {
            pintadas = pagina;
            return true;
        });
        EXPECT_TRUE(disco.fallo());
    }
    EXPECT_FALSE(guardado);
    EXPECT_EQ(guardado.error, ENOSPC);
    EXPECT_GT(total, 2);
    EXPECT_LT(pintadas, total);
    EXPECT_EQ(contenidoDe(ruta), QByteArray("el de antes"));
    EXPECT_EQ(QDir(app.carpeta()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("listado")),
              QStringList{QStringLiteral("listado.pdf")});
}

// A break before a paragraph or before a list: what follows it starts the
// second page.
TEST_F(PaginasDeLista, UnSaltoDePaginaEmpiezaUnaPaginaNueva) {
    reportes::agregarFilas(*rep, QStringLiteral("paramanimales"), {{QStringLiteral("C1")}});
    struct Caso {
        const char* seccion;
        const char* segunda;  // what the second page starts with
    };
    const Caso casos[] = {
        {R"({"tipo": "texto", "texto": "segunda"})", "segunda\n"},
        {R"({"tipo": "tabla", "tabla": "paramanimales", "columnas": [{"titulo": "Codigo", "campo": "codigo"}]})", "Codigo\nC1\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.seccion);
        const QByteArray json = QByteArray(R"({
          "formato": "morvane-reporte-1", "titulo": "Dos hojas", "membrete": false,
          "secciones": [{"tipo": "texto", "texto": "primera"}, {"tipo": "salto"}, )") + c.seccion + "]}";
        const auto r = reportes::renderizar(reportes::leerLayout(json), *rep);
        const reportes::DocumentoPaginado paginado(r, QSizeF(595, 842));
        ASSERT_EQ(paginado.paginas(), 2);
        EXPECT_TRUE(paginado.textoPagina(0).contains(QLatin1String("primera")));
        EXPECT_FALSE(paginado.textoPagina(0).contains(QString::fromUtf8(c.segunda)));
        EXPECT_TRUE(paginado.textoPagina(1).startsWith(QString::fromUtf8(c.segunda))) << paginado.textoPagina(1).toStdString();
    }
}

// A line break staged in a list's cell starts a paragraph of the cell, as
// in a text document: a line of the report's text each, one line of the page.
TEST_F(PaginasDeLista, UnSaltoDeLineaEnUnaCeldaEmpiezaUnParrafo) {
    for (const QString& madre : {QStringLiteral("a\nb"), QStringLiteral("a\r\nb"), QStringLiteral("a\rb"), QStringLiteral("a\u2029b")}) {
        SCOPED_TRACE(madre.toStdString());
        rep->ejecutar(QStringLiteral("DELETE FROM paramanimales"));
        reportes::agregarFilas(*rep, QStringLiteral("paramanimales"), {{QStringLiteral("C1"), QStringLiteral("Hembra"), madre}});
        const auto r = reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QStringLiteral("ListadoGeneral.rpt"))), *rep);
        EXPECT_TRUE(r.texto().contains(QStringLiteral("\nC1\nHembra\na\nb\n\n"))) << r.texto().toStdString();
        const reportes::DocumentoPaginado paginado(r, QSizeF(842, 595));
        EXPECT_TRUE(paginado.textoPagina(0).contains(QStringLiteral("\nC1\tHembra\ta b\t\t"))) << paginado.textoPagina(0).toStdString();
    }
}

// A cage with a mother and her nursing young holds several codes: they wrap
// at the blanks between them only, and a code too long for the cell is
// printed smaller instead of being cut.
TEST_F(PaginasDeLista, UnCodigoLargoNoSeParteEnLaHojaDeLaBateria) {
    rep->ejecutar(QStringLiteral("UPDATE ParamBateria SET col1 = 'H132L1 L1201 L1202', sexo1 = 'Hembra', "
                                 "col2 = 'ABCDEFGHIJKL', sexo2 = 'Macho' WHERE Fila = '1'"));
    const auto r = reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QStringLiteral("Baterias.rpt"))), *rep);
    const reportes::DocumentoPaginado paginado(r, QSizeF(842, 595));
    ASSERT_EQ(paginado.paginas(), 1);
    const QString pagina = paginado.textoPagina(0);
    EXPECT_TRUE(pagina.contains(QLatin1String("H132L1 L1201 L1202 Hembra")));
    EXPECT_TRUE(pagina.contains(QLatin1String("ABCDEFGHIJKL Macho")));

    const QImage img = reportes::imagenPagina(r, 0, 100);
    EXPECT_FALSE(img.isNull());
    if (qEnvironmentVariableIsSet("MORVANE_VER_PAGINAS")) {
        img.save(QDir::temp().filePath(QStringLiteral("hoja.png")));
        reportes::imagenPagina(listado(60), 0, 100).save(QDir::temp().filePath(QStringLiteral("lista.png")));
    }
}

// A battery's name of three words under "B", a narrow heading, while
// "Codigo" holds short codes: the name stands on one line, in the list's
// letters, and no text leaves its cell.
TEST_F(PaginasDeLista, UnNombreDeBateriaNoSeParteSiOtraColumnaTieneLugar) {
    reportes::agregarFilas(*rep, QStringLiteral("paramanimales"),
                           {{QStringLiteral("C1"), QStringLiteral("Hembra"), QStringLiteral("H1"), QStringLiteral("M1"),
                             QStringLiteral("01/02/2020"), QStringLiteral("Galpon Norte A"), QStringLiteral("12"),
                             QStringLiteral("3"), QStringLiteral("Cria"), QStringLiteral("No Definido")}});
    const auto r = reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QStringLiteral("ListadoGeneral.rpt"))), *rep);
    const PaginaAnotada pagina(r, kApaisada);
    const PaginaAnotada::Texto* nombre = pagina.buscar(QStringLiteral("Galpon Norte A"));
    ASSERT_NE(nombre, nullptr) << pagina.textosEn(pagina.cajaDe(*pagina.buscar(QStringLiteral("C1")))).join(u'|').toStdString();
    EXPECT_EQ(nombre->fuente.pointSizeF(), pagina.buscar(QStringLiteral("C1"))->fuente.pointSizeF());
    EXPECT_EQ(pagina.desbordados(), QStringList{});
}

// A word longer than its column (a supply's name of 250 letters without a
// blank, an e-mail) is cut within its own column: every letter printed, in
// order, and nothing over the next columns.
TEST_F(PaginasDeLista, UnaPalabraMasLargaQueSuColumnaSeParteDentroDeElla) {
    const QString nombre = QString(QStringLiteral("Alimentobalanceado")).repeated(14).left(250);
    const QString correo = QStringLiteral("compras.del.establecimiento.norte.y.sur@proveedores-de-alimentos.com.ar");
    struct Caso {
        const char* layout;
        const char* tabla;
        Parametros fila;
        QString larga;
        QStringList otras;
    };
    const Caso casos[] = {
        {"insumo.rpt", "paramCriadero", {nombre, "12", "2", "kg", "1500,50", "Alimentos del Sur"}, nombre,
         {"12", "kg", "1500,50"}},
        {"proveedores.rpt", "paramProveedores", {"Sur", "4555-1234", "5555-9876", "Ruta 5", correo, "ninguna"}, correo,
         {"Sur", "4555-1234", "ninguna"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        const QString tabla = QString::fromLatin1(c.tabla);
        rep->ejecutar(QStringLiteral("DELETE FROM ") + tabla);
        reportes::agregarFilas(*rep, tabla, {c.fila});
        const auto r = reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QString::fromLatin1(c.layout))), *rep);
        const PaginaAnotada pagina(r, QSizeF(595, 842));
        EXPECT_EQ(pagina.desbordados(), QStringList{});
        const PaginaAnotada::Texto* inicio = nullptr;
        for (const auto& t : pagina.textos)
            if (c.larga.startsWith(t.texto) && t.texto.size() > 3) inicio = inicio ? inicio : &t;
        ASSERT_NE(inicio, nullptr);
        const QStringList piezas = pagina.textosEn(pagina.cajaDe(*inicio));
        EXPECT_EQ(piezas.join(QString()), c.larga);
        for (const QString& otra : c.otras) EXPECT_NE(pagina.buscar(otra), nullptr) << otra.toStdString();
    }
}

// More room lacking than there is to spare (a battery named by one word of
// 120 letters): the columns that had room give it up only down to their
// own longest word, each printed whole in the list's letters.
TEST_F(PaginasDeLista, CadaColumnaConservaSuPalabraMasLargaAunqueFalteMasDeLoQueSobra) {
    const QStringList fila = {"H132L1-NORTE", "Indefinido", "H-2009-0001", "M-2009-0002", "01/02/2020",
                              QString(QStringLiteral("GalponNorte")).repeated(11), "12", "Tronera", "Muerte Natural",
                              "No Definido"};
    reportes::agregarFilas(*rep, QStringLiteral("paramanimales"), {Parametros(fila.begin(), fila.end())});
    const auto r = reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QStringLiteral("ListadoGeneral.rpt"))), *rep);
    ASSERT_FALSE(r.listas.empty());
    const double puntos = r.listas.front()->aspectos[static_cast<size_t>(reportes::Lista::Clase::Dato)].fuente.pointSizeF();
    const PaginaAnotada pagina(r, kApaisada);
    EXPECT_EQ(pagina.desbordados(), QStringList{});
    for (qsizetype c = 0; c < fila.size(); ++c) {
        if (c == 5) continue;  // the battery's column, which lacks the room
        for (const QString& palabra : fila[c].split(u' ')) {
            SCOPED_TRACE(palabra.toStdString());
            const PaginaAnotada::Texto* t = pagina.buscar(palabra);
            if (!t) t = pagina.buscar(fila[c]);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->fuente.pointSizeF(), puntos);
        }
    }
}

TEST(LineasDeCelda, SeParteSoloEntreCodigos) {
    struct Caso {
        QString texto;
        double ancho;
        QStringList lineas;
        bool achica;
    };
    const std::vector<Caso> casos = {
        {"H132L1", 400, {"H132L1"}, false},
        {"H132L1 L1201 L1202", 400, {"H132L1 L1201 L1202"}, false},
        {"H132L1 L1201 L1202", 55, {"H132L1", "L1201", "L1202"}, false},
        {"ABCDEFGHIJKL", 40, {"ABCDEFGHIJKL"}, true},
        {"ABCDEFGHIJKL L1", 40, {"ABCDEFGHIJKL", "L1"}, true},
        // Too long even at the smallest readable size: cut between its
        // letters at the list's own size (no lines given: they depend on
        // the letters' widths).
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", 40, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + " " + std::to_string(c.ancho));
        QFont fuente;
        fuente.setPointSizeF(9);
        const QStringList lineas = reportes::lineasDeCelda(c.texto, fuente, c.ancho);
        if (c.lineas.isEmpty()) {
            EXPECT_GT(lineas.size(), 1);
            EXPECT_EQ(lineas.join(QString()), c.texto);
        } else {
            EXPECT_EQ(lineas, c.lineas);
        }
        EXPECT_EQ(fuente.pointSizeF() < 9, c.achica);
        QImage medida(1, 1, QImage::Format_RGB32);
        medida.setDotsPerMeterX(qRound(96 / 0.0254));
        medida.setDotsPerMeterY(qRound(96 / 0.0254));
        for (const QString& linea : lineas) {
            EXPECT_LE(QFontMetricsF(fuente, &medida).horizontalAdvance(linea), c.ancho + 0.5) << linea.toStdString();
        }
    }
}

}  // namespace
