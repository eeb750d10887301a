// The about box: its turning icon, its scrolling credits and the ways it closes.

#include "app/frmAcerca.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Flushes posted deferred deletes so a box that called deleteLater on closing is really destroyed
// before its QPointer is checked.
void borrarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// QIcon has no equality, so icons are compared by rendering each to a 32×32 image.
QImage imagenDe(const QIcon& i) { return i.pixmap(32, 32).toImage(); }

}  // namespace

TEST(frmAcerca, ElIconoRecorreLas24ImagenesYVuelveALaPrimera) {
    frmAcerca a;
    EXPECT_EQ(a.indiceIcono(), 1);
    EXPECT_EQ(a.Timer1.interval(), 150);
    EXPECT_TRUE(a.Timer1.isActive());
    // Each tick shows the image at the current index, then advances it: the first tick shows image
    // 1 and leaves 2, so after ticks 2 to 23 the index is 24.
    a.Timer1_Timer();
    EXPECT_EQ(imagenDe(a.windowIcon()), imagenDe(a.imagen(1)));
    for (int tic = 2; tic <= 23; ++tic) a.Timer1_Timer();
    EXPECT_EQ(a.indiceIcono(), 24);
    a.Timer1_Timer();  // the 24th tick shows the last image
    EXPECT_EQ(imagenDe(a.windowIcon()), imagenDe(a.imagen(24)));
    EXPECT_NE(imagenDe(a.imagen(24)), imagenDe(a.imagen(1)));
    // After showing image 24 the index wraps to 1 rather than going to 25.
    EXPECT_EQ(a.indiceIcono(), 1);
    a.Timer1_Timer();
    EXPECT_EQ(imagenDe(a.windowIcon()), imagenDe(a.imagen(1)));
}

TEST(frmAcerca, ElTextoEntraPorAbajoSaleArribaYVuelveAEntrarYCadaActivacionLoReinicia) {
    frmAcerca a;
    AreaDesplazamiento& area = *a.picScroll;
    const int alto = area.height();
    ASSERT_GT(area.altoTexto(), alto / 2);
    // Starting puts the text's top at the area's height, just below the visible part; each
    // Desplazar then raises it one pixel.
    a.DesplazarTexto();
    EXPECT_EQ(area.arriba(), alto);
    for (int i = 0; i < 10; ++i) a.Desplazar();
    EXPECT_EQ(area.arriba(), alto - 10);
    // Up to the step where the last line has just left the top edge.
    while (area.arriba() >= -area.altoTexto() + 1) a.Desplazar();
    EXPECT_EQ(area.arriba(), -area.altoTexto());
    a.Desplazar();
    // Once the top reaches minus the text height, the next step returns it to the bottom.
    EXPECT_EQ(area.arriba(), alto);

    for (int i = 0; i < 30; ++i) a.Desplazar();
    QEvent activacion(QEvent::WindowActivate);
    // Activating the window restarts the text from the bottom even after 30 steps.
    QApplication::sendEvent(&a, &activacion);
    EXPECT_EQ(area.arriba(), alto);
}

TEST(frmAcerca, LosCreditosEmpiezanPorElNombreYLaVersion) {
    // The credit lines are joined with CRLF.
    const QStringList lineas = frmAcerca::TextoCreditos().split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 7);
    EXPECT_EQ(lineas.mid(0, 7), (QStringList{"Morvane", "", "Sistema Administrador para", "Criadero de Lanveros", "",
                                             QStringLiteral("Versión 2.4"), ""}));
}

TEST(frmAcerca, SeCierraConUnClicEnElTextoUnDobleClicOLaCaja) {
    for (const char* como : {"clic", "doble clic", "cierre"}) {
        SCOPED_TRACE(como);
        QPointer<frmAcerca> a = frmAcerca::Mostrar();
        ASSERT_TRUE(a);
        // While a box is open, Mostrar returns that same box.
        EXPECT_EQ(frmAcerca::Mostrar(), a.data());  // one box at a time
        EXPECT_EQ(a->windowTitle(), QStringLiteral("Sistema Criadero de Lanveros"));
        const QString c = QString::fromLatin1(como);
        // The double-click lands near the form's bottom-right corner, outside the scrolling text.
        if (c == QLatin1String("clic")) QTest::mouseClick(a->picScroll, Qt::LeftButton);
        else if (c == QLatin1String("doble clic")) QTest::mouseDClick(a.data(), Qt::LeftButton, {}, QPoint(a->width() - 3, a->height() - 3));
        else a->close();
        borrarPendientes();
        EXPECT_FALSE(a);
    }
}
