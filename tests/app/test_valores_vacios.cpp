// A farm whose indexed columns hold empty texts, as the program itself
// stores them (a client saved with no name), is a sound farm wherever it is
// checked: the backup, a start after a run that did not close normally,
// and the restore of that backup.

#include "AppTemporal.h"
#include "ElegirRuta.h"
#include "economy/Economia.h"

#include "app/CBackUp.h"
#include "app/Splash.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "economy/CrMain.h"
#include "economy/PMain.h"
#include "economy/PNew.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

QPushButton* boton(QWidget& w, const char* nombre) { return w.findChild<QPushButton*>(QString::fromLatin1(nombre)); }

int clientesSinNombre() {
    return Modulo::Bd().valor(QStringLiteral("SELECT count(*) FROM proveedores WHERE nombre = '' AND escliente <> 0"))
        .toInt();
}

}  // namespace

TEST(ValoresVacios, UnClienteSinNombreNoHaceDanadaLaGranjaAlRespaldarArrancarNiRestaurar) {
    AppTemporal app;
    dialogos::DialogosGuionados dialogos;
    MensajesGuionados mensajes;
    // Criadero, Clientes, Nuevo: only a phone typed, Aceptar.
    {
        CrMain stock;
        dialogos.alAbrir([&](QDialog& lista) {
            dialogos.alAbrir([](QDialog& d) {
                auto& nuevo = dynamic_cast<PNew&>(d);
                economia::activar(nuevo);
                economia::teclear(nuevo.Celular, QStringLiteral("15-2233"));
                economia::clic(boton(nuevo, "Command1"));
                EXPECT_EQ(d.result(), QDialog::Accepted);
            });
            economia::clic(economia::herramienta(lista, QStringLiteral("Nuevo")));
        });
        economia::clic(economia::herramienta(stock, QStringLiteral("Clientes")));
    }
    ASSERT_EQ(clientesSinNombre(), 1);
    ASSERT_TRUE(mensajes.mostrados().empty()) << mensajes.textos().join('|').toStdString();

    // Generar BackUp.
    QTemporaryDir fuera;
    {
        CBackUp dlg;
        elegirRuta(dialogos, fuera.path());
        economia::clic(boton(dlg, "Command2"));
    }
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_EQ(mensajes.ultimo().texto,
              QStringLiteral("BACK UP GENERADO CORRECTAMENTE EN: \r") + fuera.path() + QStringLiteral("/ ") +
                  QStringLiteral("\r\rNOMBRE DEL ARCHIVO:\rDb.mdb "))
        << mensajes.ultimo().texto.toStdString();

    // A start after a run that ended without closing: the whole file is
    // checked, and the farm opens without a word.
    Modulo::CerrarBase();
    QFile::remove(app.ruta(QStringLiteral("morvane.cierre")));
    {
        QPointer<Splash> splash = arranque::Iniciar();
        ASSERT_TRUE(splash);
        EXPECT_EQ(mensajes.mostrados().size(), 1u) << mensajes.ultimo().texto.toStdString();
        EXPECT_EQ(clientesSinNombre(), 1);
        delete splash;
        arranque::Terminar();
    }

    // Restaurar BackUp of the copy made above.
    {
        CBackUp dlg;
        elegirRuta(dialogos, QDir(fuera.path()).filePath(QStringLiteral("Db.mdb")));
        mensajes.responder(Respuesta::Si);
        economia::clic(boton(dlg, "Command3"));
    }
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("BASE DE DATOS ACTUALIZADA CORRECTAMENTE"))
        << mensajes.textos().join('|').toStdString();
    EXPECT_EQ(clientesSinNombre(), 1);
    Modulo::CerrarBase();
}
