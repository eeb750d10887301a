// A cash entry or a dollar rate that the store refuses is told in Spanish:
// what could not be saved, then why (another program's lock, a full disk),
// the engine's own words only in parentheses after it; the dialog stays open
// with what was typed and nothing is written.

#include "AlmacenQueRechaza.h"
#include "AppTemporal.h"
#include "Economia.h"
#include "Granja.h"

#include "app/CMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "economy/CMoneda.h"
#include "economy/CajaMain.h"
#include "economy/CajaNew.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <functional>

using namespace economia;

namespace {

QPushButton* aceptar(QWidget& w) { return w.findChild<QPushButton*>(QStringLiteral("Command1")); }

TEST(FallosEnEspanolEconomia, UnGuardadoQueLaBaseRechazaDiceElMotivoEnEspanol) {
    struct Caso {
        const char* textoDelFallo;
        Rechazo rechazo;
        const char* motivo;
        const char* tabla;
        // Opens the dialog from its screen as the farmer does; the dialog is
        // filled and saved by the handler given.
        std::function<void(dialogos::DialogosGuionados&, std::function<void(QDialog&)>)> abrir;
        std::function<void(QDialog&)> llenar;
    };
    const Caso casos[] = {
        {"NO SE PUDO GUARDAR EL MOVIMIENTO", Rechazo::Bloqueada, "OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS", "caja",
         [](dialogos::DialogosGuionados& d, std::function<void(QDialog&)> h) {
             CajaMain libro;
             d.alAbrir(std::move(h));
             clic(herramienta(libro, QStringLiteral("Agregar")));
         },
         [](QDialog& d) {
             auto& e = dynamic_cast<CajaNew&>(d);
             activar(e);
             teclear(e.Detalle, QStringLiteral("Alimento"));
             e.Pp->clear();
             teclear(e.Pp, QStringLiteral("250"));
         }},
        {"NO SE PUDO GUARDAR LA COTIZACION", Rechazo::DiscoLleno,
         "NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)", "cotizaciones",
         [](dialogos::DialogosGuionados& d, std::function<void(QDialog&)> h) {
             CMain hub;
             d.alAbrir(std::move(h));
             clic(hub.Command7);
         },
         [](QDialog& d) {
             auto& c = dynamic_cast<CMoneda&>(d);
             activar(c);
             teclear(c.Dolar, QStringLiteral("3,85"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.textoDelFallo);
        AppTemporal app;
        mensajes::MensajesGuionados guion;
        dialogos::DialogosGuionados dialogos;
        bool abierto = false;
        c.abrir(dialogos, [&](QDialog& d) {
            abierto = true;
            c.llenar(d);
            {
                AlmacenQueRechaza almacen(app, c.rechazo);
                clic(aceptar(d));
            }
            EXPECT_NE(d.result(), QDialog::Accepted);
            ASSERT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(" | ").toStdString();
            EXPECT_TRUE(diceElMotivo(guion.ultimo().texto, c.textoDelFallo, c.motivo));
            EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
        });
        EXPECT_TRUE(abierto);
        EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.tabla))), 0);
    }
}

}  // namespace
