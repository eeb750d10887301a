// A tronera male's code too long for its button is shown as the cage cells
// show theirs: cut in its middle, its two ends kept, never cut at both ends
// (which would read as another animal's code).

#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/BMain.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

namespace {

// How the button looks while it holds this text, which fits it.
QImage mostrando(QPushButton& b, const QString& texto) {
    const QString propio = b.text();
    b.setText(texto);
    const QImage imagen = b.grab().toImage();
    b.setText(propio);
    return imagen;
}

TEST(CodigosDelMapa, UnCodigoLargoDeTroneraSeCortaPorElMedioComoEnLasJaulas) {
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 2, 3);
    for (const char* codigo : {"600L1ABCDEF1", "T2"})
        granja::animal({.codigo = codigo, .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("B1"));
    mapa.Command5_Click();
    mapa.show();
    QCoreApplication::processEvents();

    for (QPushButton* b : mapa.machos(1)) {
        SCOPED_TRACE(b->text().toStdString());
        QStyleOptionButton o;
        o.initFrom(b);
        const int ancho = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
        const QString visto = b->fontMetrics().elidedText(b->text(), Qt::ElideMiddle, ancho);
        if (b->text() == QStringLiteral("600L1ABCDEF1")) {
            ASSERT_NE(visto, b->text());  // the code is too long for its button
            EXPECT_TRUE(visto.startsWith(QStringLiteral("60")) && visto.endsWith(QStringLiteral("F1")));
        } else {
            EXPECT_EQ(visto, b->text());
        }
        EXPECT_TRUE(b->grab().toImage() == mostrando(*b, visto));
    }
}

}  // namespace
