// A query, the general search or a print-out of the queries screen that the
// store refuses is told in Spanish: what could not be done, then why
// (another program's lock, a full disk), the engine's own words only in
// parentheses after it.

#include "AlmacenQueRechaza.h"
#include "FamiliaConsultas.h"
#include "Usuario.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace usuario;

TEST(FallosEnEspanol, UnaConsultaOSuImpresionQueLaBaseRechazaDiceElMotivoEnEspanol) {
    struct Caso {
        const char* textoDelFallo;
        Rechazo rechazo;
        const char* motivo;
        std::function<void(COMain&)> pedir;
    };
    const Caso casos[] = {
        {"NO SE PUDO REALIZAR LA CONSULTA", Rechazo::Bloqueada, "OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS",
         [](COMain& p) { QTest::mouseClick(p.Command1, Qt::LeftButton); }},
        {"NO SE PUDO ABRIR LA BUSQUEDA GENERAL", Rechazo::Bloqueada, "OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS",
         [](COMain& p) { pulsar(p.Toolbar1, p.BusquedaGeneral); }},
        {"NO SE PUDO PREPARAR EL REPORTE", Rechazo::DiscoLleno,
         "NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)",
         [](COMain& p) { pulsar(p.Toolbar1, p.ImprimirListado); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.textoDelFallo);
        familia::Familia f;
        Pantalla s;
        escribir(s.p.Codigo, QStringLiteral("A1"));
        QTest::mouseClick(s.p.Command1, Qt::LeftButton);
        ASSERT_EQ(s.lista().cantidad(), 4);
        mensajes::MensajesGuionados guion;
        dialogos::DialogosGuionados dialogos;  // nothing opens
        {
            AlmacenQueRechaza almacen(f.app, c.rechazo);
            c.pedir(s.p);
        }
        EXPECT_TRUE(dialogos.abiertos().isEmpty()) << dialogos.abiertos().join(" | ").toStdString();
        ASSERT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(" | ").toStdString();
        EXPECT_TRUE(diceElMotivo(guion.ultimo().texto, c.textoDelFallo, c.motivo));
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
    }
}
