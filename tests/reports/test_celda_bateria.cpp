// A battery's name in a printed list keeps the size of the list's other
// texts: its column takes the room it needs from wider ones, instead of the
// name being shrunk into its narrow cell.

#include "AppTemporal.h"
#include "data/Conexion.h"
#include "reports/Impresion.h"
#include "reports/Layout.h"
#include "reports/Paginas.h"
#include "reports/Renderizador.h"

#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A page painted on a device that keeps each text drawn with its font.
class TextosPintados : public QPaintDevice {
public:
    std::vector<std::pair<QString, double>> textos;  // text, point size

    // QPainter draws through this engine, so every text painted on the device ends up in textos.
    QPaintEngine* paintEngine() const override { return &motor_; }

protected:
    // The page matches the 842 by 595 point size used below, at 96 dpi: 842 × 96 / 72 ≈ 1123 and
    // 595 × 96 / 72 ≈ 794.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 1123;
        case PdmHeight: return 794;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Ignores everything drawn except text, so only texts and their sizes are recorded.
    class Motor : public QPaintEngine {
    public:
        explicit Motor(TextosPintados& d) : d_(d) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Records the text with its font's point size, in the order the painter draws them.
        void drawTextItem(const QPointF&, const QTextItem& t) override {
            d_.textos.emplace_back(t.text(), t.font().pointSizeF());
        }
        Type type() const override { return User; }

    private:
        TextosPintados& d_;
    };
    // Mutable because paintEngine() is const; it holds a reference back to its owning device.
    mutable Motor motor_{*this};
};

TEST(CeldaDeBateria, ElNombreDeUnaBateriaSeImprimeDelTamanoDeLasOtrasCeldas) {
    AppTemporal app{false};
    const auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
    reportes::agregarFilas(*rep, QStringLiteral("paramanimales"),
                           {{QStringLiteral("C1"), QStringLiteral("Hembra"), QString(), QString(),
                             QStringLiteral("01/02/2020"), QStringLiteral("Maternidad Norte"), QStringLiteral("1"),
                             QStringLiteral("12"), QStringLiteral("Cria"), QStringLiteral("=")}});
    const auto r = reportes::renderizar(reportes::leerArchivoLayout(app.ruta(QStringLiteral("ListadoGeneral.rpt"))), *rep);
    const reportes::DocumentoPaginado paginado(r, QSizeF(842, 595));
    TextosPintados hoja;
    QPainter p(&hoja);
    // Paints the first page at 96 dpi, the same resolution the device reports.
    paginado.pintar(0, p, 96);
    p.end();
    // Returns the point size of the first recorded text that contains texto, or -1 if none does.
    auto tamano = [&](const QString& texto) {
        for (const auto& [t, puntos] : hoja.textos)
            if (t.contains(texto)) return puntos;
        return -1.0;
    };
    // Without this, two -1 results from texts never drawn would still compare equal below.
    ASSERT_GT(tamano(QStringLiteral("Hembra")), 0);
    // The two words are checked apart so the test holds whether the name is drawn as one text or
    // wrapped into one text per line.
    EXPECT_EQ(tamano(QStringLiteral("Maternidad")), tamano(QStringLiteral("Hembra")));
    EXPECT_EQ(tamano(QStringLiteral("Norte")), tamano(QStringLiteral("Hembra")));
}

}  // namespace
