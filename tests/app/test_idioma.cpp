// Qt's own dialogs speak Spanish: the file and folder choosers, the print
// dialog and the context menu of a text box.

#include "AppTemporal.h"
#include "app/CBackUp.h"
#include "app/CCab.h"
#include "app/Idioma.h"
#include "common/Dialogos.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Not;

namespace {

// The captions a user reads on a dialog: its labels and buttons.
QStringList leyendas(const QWidget& w) {
    QStringList r;
    for (const auto* l : w.findChildren<QLabel*>()) r << l->text();
    for (const auto* b : w.findChildren<QAbstractButton*>()) r << b->text();
    return r;
}

// The captions of the next chooser opened through the dialog seam, which
// the user then cancels.
struct Selector {
    dialogos::DialogosGuionados guion;
    QStringList vistas;
    Selector() {
        guion.alAbrir([this](QDialog& d) {
            vistas = leyendas(d);
            d.reject();
        });
    }
};

}  // namespace

TEST(Idioma, ElProgramaHablaEspanolConComaDecimal) {
    EXPECT_TRUE(idioma::InstalarEspanol());  // once more: nothing changes
    EXPECT_EQ(QLocale().name(), QStringLiteral("es_AR"));
    EXPECT_EQ(QLocale().toString(12.5), QStringLiteral("12,5"));
}

TEST(Idioma, LosSelectoresDeCarpetaYDeArchivoHablanEspanol) {
    AppTemporal app;
    {
        // "Generar BackUp" asks for the destination folder.
        CBackUp respaldo;
        Selector s;
        respaldo.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        EXPECT_THAT(s.vistas, AllOf(Contains(QStringLiteral("Ver en:")), Contains(QStringLiteral("Cancelar")),
                                    Not(Contains(QStringLiteral("Look in:"))), Not(Contains(QStringLiteral("Cancel")))));
    }
    {
        // The farm's logo is a picture file.
        CCab cabana;
        Selector s;
        cabana.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        EXPECT_THAT(s.vistas, AllOf(Contains(QStringLiteral("Ver en:")), Contains(QStringLiteral("&Abrir")),
                                    Contains(QStringLiteral("Cancelar")), Not(Contains(QStringLiteral("&Open")))));
    }
}

TEST(Idioma, ElDialogoDeImpresionYElMenuDeUnaCajaHablanEspanol) {
    QPrinter impresora;
    QPrintDialog dialogo(&impresora);
    EXPECT_THAT(leyendas(dialogo), AllOf(Contains(QStringLiteral("Im&primir")), Contains(QStringLiteral("Cancelar"))));

    QLineEdit caja;
    const std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
    QStringList acciones;
    for (const auto* a : menu->actions()) acciones << a->text().section(QLatin1Char('\t'), 0, 0);  // no shortcut
    EXPECT_THAT(acciones, AllOf(Contains(QStringLiteral("&Copiar")), Contains(QStringLiteral("&Pegar")),
                                Contains(QStringLiteral("Seleccionar todo"))));
}
