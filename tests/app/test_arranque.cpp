// Start-up: the splash opens Db.mdb or ends the program with a message; the
// main window reads the start date and the dollar rate and writes the date in
// words into its status line.

#include "AppTemporal.h"
#include "app/Inicio.h"
#include "app/MDIMain.h"
#include "app/Splash.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

using mensajes::Icono;
using mensajes::MensajesGuionados;

namespace {

void reiniciarCompartidos() {
    Modulo::FechaInicio = QDate(1899, 12, 30);
    Modulo::ValorDolar = 0;
}

bool hayVentanaVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

}  // namespace

TEST(FechaEnPalabras, EscribeDiaYMesSinAcentos) {
    struct Caso {
        QDate fecha;
        const char* esperado;
    };
    const Caso casos[] = {
        {{2009, 3, 1}, "Domingo, 1 de Marzo de 2009"},
        {{2009, 9, 30}, "Miercoles, 30 de Septiembre de 2009"},
        {{2009, 10, 2}, "Viernes, 2 de Octubre de 2009"},
        {{2009, 2, 7}, "Sabado, 7 de Febrero de 2009"},
        {{2010, 1, 1}, "Viernes, 1 de Enero de 2010"},
        {{2008, 12, 31}, "Miercoles, 31 de Diciembre de 2008"},
    };
    for (const Caso& c : casos) EXPECT_EQ(inicio::FechaEnPalabras(c.fecha), QString::fromLatin1(c.esperado));
}

TEST(MDIMain, AlCargarLeeFechaInicioYDolarYEscribeLaFechaDeHoy) {
    struct Caso {
        const char* finicio;  // nullptr: left NULL
        const char* moneda;   // nullptr: no rate row
        const char* valor;
        QDate fechaInicio;
        double dolar;
    };
    const Caso casos[] = {
        {"2005-04-10", "dolar", "1234,5", {2005, 4, 10}, 1234.5},
        {"2001-01-31", "dolar", "3.75", {2001, 1, 31}, 3.75},
        {nullptr, nullptr, nullptr, {1899, 12, 30}, 0.0},
        {"", "euro", "5,5", {1899, 12, 30}, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.finicio ? c.finicio : "NULL");
        AppTemporal app;
        reiniciarCompartidos();
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET finicio = ?"),
                              {c.finicio ? QVariant(QString::fromLatin1(c.finicio)) : QVariant()});
        if (c.moneda)
            Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO cotizaciones (moneda, valor, fecha) VALUES (?, ?, ?)"),
                                  {QString::fromLatin1(c.moneda), QString::fromLatin1(c.valor), QStringLiteral("2009-10-02")});
        MensajesGuionados guion;
        MDIMain m;
        EXPECT_EQ(Modulo::FechaInicio, c.fechaInicio);
        EXPECT_DOUBLE_EQ(Modulo::ValorDolar, c.dolar);
        EXPECT_EQ(m.Info->text(), inicio::FechaEnPalabras(QDate::currentDate()));
        EXPECT_EQ(m.Info->accessibleName(), m.Info->text());  // what a screen reader reads
        EXPECT_TRUE(guion.vacio());
    }
}

TEST(MDIMain, UnaConsultaFallidaAvisaYDejaLosValoresPorOmision) {
    AppTemporal app;
    reiniciarCompartidos();
    Modulo::Bd().ejecutar(QStringLiteral("DROP TABLE cotizaciones"));
    MensajesGuionados guion;
    MDIMain m;
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().icono, Icono::Exclamacion);
    EXPECT_EQ(Modulo::ValorDolar, 0.0);
    EXPECT_FALSE(m.Info->text().isEmpty());
}

TEST(Arranque, SinBaseUtilizableTerminaConUnMensajeYNoCreaNada) {
    struct Caso {
        const char* nombre;
        void (*estropear)(const AppTemporal&);
        const char* explicacion;
    };
    const Caso casos[] = {
        {"falta Db.mdb", [](const AppTemporal& a) { QFile::remove(a.ruta(QStringLiteral("Db.mdb"))); },
         "No se encuentra el archivo Db.mdb"},
        {"clave equivocada",
         [](const AppTemporal& a) {
             QSettings s(a.ruta(QStringLiteral("morvane.ini")), QSettings::IniFormat);
             s.setValue(QStringLiteral("base/clave"), QStringLiteral("otra clave"));
         },
         "La clave de la instalación no corresponde"},
        {"sin ajustes", [](const AppTemporal& a) { QFile::remove(a.ruta(QStringLiteral("morvane.ini"))); },
         "Falta la clave de la base de datos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app(false);
        c.estropear(app);
        const QStringList antes = QDir(app.carpeta()).entryList(QDir::Files);
        MensajesGuionados guion;
        EXPECT_EQ(arranque::Ejecutar(), 1);
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
        EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("No se pudo abrir la base de datos del criadero.\r")));
        EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(c.explicacion))) << guion.ultimo().texto.toStdString();
        EXPECT_FALSE(Modulo::BaseDatos);
        EXPECT_EQ(MDIMain::actual(), nullptr);
        EXPECT_FALSE(hayVentanaVisible());
        EXPECT_EQ(QDir(app.carpeta()).entryList(QDir::Files), antes);
    }
}

TEST(Arranque, ElSplashAbreLaBaseYEnElSegundoTicDaPasoALaVentanaPrincipal) {
    AppTemporal app(false);
    QLocale::setDefault(QLocale::c());
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    ASSERT_TRUE(Modulo::BaseDatos);
    EXPECT_TRUE(Modulo::BaseDatos->ruta().endsWith(QStringLiteral("Db.mdb")));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->Timer1.isActive());
    EXPECT_EQ(splash->Timer1.interval(), 1000);

    splash->Timer1_Timer();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(MDIMain::actual(), nullptr);

    splash->Timer1_Timer();
    EXPECT_FALSE(splash->Timer1.isActive());
    EXPECT_FALSE(splash->isVisible());
    std::unique_ptr<MDIMain> principal(MDIMain::actual());
    ASSERT_TRUE(principal);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Morvane - Sistema Administrador para Criadero de Lanveros"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash);
    EXPECT_TRUE(guion.vacio());
}
