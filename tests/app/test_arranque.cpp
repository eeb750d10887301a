// Start-up: the splash opens Db.mdb or ends the program with a message; the
// main window reads the start date and the dollar rate and writes the date in
// words into its status line.

#include "AppTemporal.h"
#include "CodigosRepetidos.h"
#include "DiscoLleno.h"
#include "DerivacionBreve.h"
#include "DiscoQueFalla.h"
#include "ElegirRuta.h"
#include "EsperaBreve.h"
#include "EnSubproceso.h"
#include "Granja.h"
#include "IndicesAlReves.h"
#include "SoloLectura.h"
#include "app/CBackUp.h"
#include "common/Inicio.h"
#include "data/Revision.h"
#include "app/MDIMain.h"
#include "app/Respaldo.h"
#include "app/Splash.h"
#include "animals/AMain.h"
#include "animals/Animales.h"
#include "animals/Anew.h"
#include "animals/ListaAnimales.h"
#include "batteries/CBat.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "reports/Impresion.h"
#include "reports/frmReporte.h"

#include <QApplication>
#include <cstring>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QMap>
#include <QPointer>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>
#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

using mensajes::Icono;
using mensajes::MensajesGuionados;

namespace {

const char* const kDanada = "EL ARCHIVO Db.mdb ESTA DAÑADO. PARA SEGUIR TRABAJANDO, COPIE EN LA CARPETA DEL PROGRAMA";
const char* const kAjena = "NO ES UNA BASE DE DATOS DE ESTE PROGRAMA";

// Each file of a folder with its bytes; the check's turn aside (the
// program's own bookkeeping, moved on by every check that reads the file to
// its end, whatever is done with the file then).
using Foto = QMap<QString, QByteArray>;
Foto foto(const QString& carpeta) {
    Foto r;
    const QDir dir(carpeta);
    for (const QString& n : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (n == QLatin1String(revision::kArchivoDeTurnos)) continue;
        QFile f(dir.filePath(n));
        QCryptographicHash suma(QCryptographicHash::Sha256);
        r[n] = f.open(QIODevice::ReadOnly) && suma.addData(&f) ? suma.result() : QByteArray("(ilegible)");
    }
    return r;
}

void cambiarAjustes(const AppTemporal& a, const QString& clave) {
    QSettings s(a.ruta(QStringLiteral("morvane.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("base/clave"), clave);
}

void vaciar(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

void estropearEnMedio(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 8 * 1024);
    f.seek(f.size() / 2 / 1024 * 1024 + 100);
    f.write(QByteArray(700, '\x55'));
}

void cortar(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.resize(f.size() / 2 + 333));
}

// What a restore and a backup killed half-way leave in the folder.
void dejarResto(const AppTemporal& a) {
    for (const char* nombre : {".morvane-Db.mdb.a1B2c3.tmp", ".morvane-Db.mdb.a1B2c3.tmp-journal", "db2.mdb"}) {
        QFile f(a.ruta(QString::fromLatin1(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'r'));
    }
}

// What the program's installer never makes, or a table it makes lacking
// one of its columns.
void cambiarEsquema(const QString& ruta, const char* sql) {
    Conexion::abrir(ruta, instalacion::claveBase())->ejecutarScript(QString::fromUtf8(sql));
}

void reiniciarCompartidos() {
    Modulo::FechaInicio = QDate(1899, 12, 30);
    Modulo::ValorDolar = 0;
}

// Today as the status line writes it, spelled out here.
QString hoyEnPalabras() {
    const QDate d = QDate::currentDate();
    const char* const dias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
    const char* const meses[] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                 "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QLatin1String(dias[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(meses[d.month() - 1]))
        .arg(d.year());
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
        EXPECT_EQ(m.Info->text(), hoyEnPalabras());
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

TEST(Arranque, SinBaseUtilizableTerminaConUnMensajeYNoTocaNada) {
    if (!enSubproceso(30)) return;  // a missing check would run the program's event loop
    struct Caso {
        const char* nombre;
        void (*estropear)(const AppTemporal&);
        const char* explicacion;
    };
    const Caso casos[] = {
        {"falta Db.mdb", [](const AppTemporal& a) { QFile::remove(a.ruta(QStringLiteral("Db.mdb"))); },
         "NO SE ENCUENTRA EL ARCHIVO Db.mdb"},
        {"clave equivocada",
         [](const AppTemporal& a) { cambiarAjustes(a, QStringLiteral("otra clave")); },
         "LA CLAVE DE LA INSTALACION NO CORRESPONDE"},
        {"sin ajustes", [](const AppTemporal& a) { QFile::remove(a.ruta(QStringLiteral("morvane.ini"))); },
         "NO SE ENCUENTRA EL ARCHIVO DE CONFIGURACION morvane.ini"},
        {"ajustes sin clave", [](const AppTemporal& a) { cambiarAjustes(a, QString()); },
         "FALTA LA CLAVE DE LA BASE DE DATOS EN EL ARCHIVO DE CONFIGURACION morvane.ini"},
        {"Db.mdb vacío", [](const AppTemporal& a) { vaciar(a.ruta(QStringLiteral("Db.mdb"))); }, kDanada},
        {"Db.mdb dañado en el medio", [](const AppTemporal& a) { estropearEnMedio(a.ruta(QStringLiteral("Db.mdb"))); },
         kDanada},
        {"Db.mdb cortado", [](const AppTemporal& a) { cortar(a.ruta(QStringLiteral("Db.mdb"))); }, kDanada},
        {"Db.mdb sin una tabla",
         [](const AppTemporal& a) {
             auto con = Conexion::abrir(a.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
             con->ejecutar(QStringLiteral("DROP TABLE animales"));
         },
         kAjena},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app(false);
        c.estropear(app);
        dejarResto(app);
        const Foto antes = foto(app.carpeta());
        MensajesGuionados guion;
        EXPECT_EQ(arranque::Ejecutar(), 1);
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
        EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\r")));
        EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(c.explicacion))) << guion.ultimo().texto.toStdString();
        EXPECT_FALSE(Modulo::BaseDatos);
        EXPECT_EQ(MDIMain::actual(), nullptr);
        EXPECT_FALSE(hayVentanaVisible());
        EXPECT_EQ(foto(app.carpeta()), antes);
    }
}

TEST(Arranque, UnosAjustesIlegiblesSeDistinguenDeLaFaltaDeClave) {
    if (!enSubproceso(30)) return;  // a missing check would run the program's event loop
    AppTemporal app(false);
    SoloLectura ilegibles(app.carpeta(), {app.ruta(QStringLiteral("morvane.ini"))}, true);
    MensajesGuionados guion;
    EXPECT_EQ(arranque::Ejecutar(), 1);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(guion.ultimo().texto.contains(QStringLiteral("morvane.ini NO SE PUEDE LEER"))) << guion.ultimo().texto.toStdString();
}

// A Db.mdb the user may not read is told as one that cannot be read, not
// as a read-only file: the refusal of the file's own open is not a refused
// write.
TEST(Arranque, UnDbMdbSinPermisoDeLecturaSeDiceIlegible) {
    if (!enSubproceso(30)) return;  // a missing check would run the program's event loop
    AppTemporal app(false);
    SoloLectura ilegible(app.carpeta(), {app.ruta(QStringLiteral("Db.mdb"))}, true);
    MensajesGuionados guion;
    EXPECT_EQ(arranque::Ejecutar(), 1);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto,
              QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\rDb.mdb NO SE PUEDE LEER (NO TIENE "
                             "PERMISO DE LECTURA, O EL DISCO FALLA). VUELVA A INICIAR EL PROGRAMA CUANDO SE PUEDA "
                             "LEER.\rEL PROGRAMA SE CERRARA."));
}

TEST(Arranque, UnSegundoProgramaEnLaMismaCarpetaSeNiegaSinTocarNada) {
    if (!enSubproceso(30)) return;  // a missing check would run the program's event loop
    AppTemporal app(false);
    MensajesGuionados guion;
    QPointer<Splash> primero = arranque::Iniciar();
    ASSERT_TRUE(primero);
    const Foto antes = foto(app.carpeta());
    EXPECT_TRUE(antes.contains(QStringLiteral("morvane.lock")));
    // What a second program would find: the folder held by the first.
    QLockFile otro(app.ruta(QStringLiteral("morvane.lock")));
    EXPECT_FALSE(otro.tryLock(0));
    EXPECT_EQ(otro.error(), QLockFile::LockFailedError);
    EXPECT_TRUE(guion.vacio());

    delete primero;
    arranque::Terminar();
    Modulo::CerrarBase();
    EXPECT_FALSE(QFile::exists(app.ruta(QStringLiteral("morvane.lock"))));
    ASSERT_TRUE(otro.tryLock(0));
    EXPECT_EQ(arranque::Ejecutar(), 1);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("EL PROGRAMA YA ESTA ABIERTO"));
    EXPECT_FALSE(Modulo::BaseDatos);
    EXPECT_FALSE(hayVentanaVisible());
}

TEST(Arranque, UnArranqueSanoBorraLasCopiasQueDejoUnaRestauracionInterrumpida) {
    AppTemporal app(false);
    dejarResto(app);
    // The farmer's own copies of the farm, kept beside it.
    const QStringList delUsuario = {"Db.mdb.202611", "DB.MDB.COPIA1", "Db.mdb.enero1", "Db.mdb.backup", "Db.mdb.a1B2c3"};
    for (const QString& nombre : delUsuario) {
        QFile f(app.ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nombre.toUtf8() + QByteArray(4096, 'u'));
    }
    const Foto antes = foto(app.carpeta());
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    EXPECT_EQ(QDir(app.carpeta()).entryList({QStringLiteral(".morvane-*")}, QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(QFile::exists(app.ruta(QStringLiteral("Db.mdb"))));
    EXPECT_TRUE(QFile::exists(app.ruta(QStringLiteral("db2.mdb"))));
    const Foto despues = foto(app.carpeta());
    for (const QString& nombre : delUsuario) {
        SCOPED_TRACE(nombre.toStdString());
        ASSERT_TRUE(despues.contains(nombre));
        EXPECT_EQ(despues[nombre], antes[nombre]);
    }
    delete splash;
    arranque::Terminar();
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

TEST(Arranque, LaMemoriaDelProgramaNoSePuedeVolcar) {
    AppTemporal app(false);
    MensajesGuionados guion;
    // As a process starts (an earlier start in this one changed them).
    ASSERT_EQ(::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
    rlimit nucleo{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &nucleo), 0);
    nucleo.rlim_cur = nucleo.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &nucleo), 0);
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    // The key read from the settings is in memory from here on.
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &nucleo), 0);
    EXPECT_EQ(nucleo.rlim_cur, 0u);
    delete splash;
    arranque::Terminar();
}

TEST(Arranque, ElSplashSeVeAntesDeQueSeLeaLaBase) {
    AppTemporal app(false);
    MensajesGuionados guion;
    // The first moment the program lets anything run after it started.
    bool splashVisible = false;
    bool baseAbierta = true;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Splash*>(w) && w->isVisible()) splashVisible = true;
        baseAbierta = static_cast<bool>(Modulo::BaseDatos);
    });
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splashVisible);
    EXPECT_FALSE(baseAbierta);
    delete splash;
    arranque::Terminar();
}

// The whole check of the file (no normal close before this start) is told to
// a screen reader while the splash shows its bar, and no longer after it.
TEST(Arranque, LaRevisionDeLaBaseSeOyeMientrasDura) {
    AppTemporal app(false);
    MensajesGuionados guion;
    QStringList oido;  // the splash's description each time it changed
    QTimer escucha;
    QObject::connect(&escucha, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Splash*>(w) && (oido.isEmpty() || oido.last() != w->accessibleDescription()))
                oido << w->accessibleDescription();
    });
    escucha.start(0);
    QPointer<Splash> splash = arranque::Iniciar();
    escucha.stop();
    ASSERT_TRUE(splash);
    EXPECT_EQ(oido, (QStringList{"", "Revisando la base de datos..."}));
    EXPECT_TRUE(splash->accessibleDescription().isEmpty());
    delete splash;
    arranque::Terminar();
}

namespace {

// Runs the program's whole run in this process, ended at once as by "Salir";
// before that, once the farm database is open, what the user does.
int correrYSalir(const std::function<void()>& antes = {}) {
    // Asked again and again: only once the event loop runs does it end it.
    QTimer salir;
    bool hecho = !antes;
    QObject::connect(&salir, &QTimer::timeout, [&] {
        if (!hecho && Modulo::BaseDatos) {
            hecho = true;
            antes();
        }
        if (hecho) QCoreApplication::exit(0);
    });
    salir.start(5);
    const int codigo = arranque::Ejecutar();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Splash*>(w)) delete w;
    return codigo;
}

// The user makes a backup into the folder through the dialog.
void generarDesdeElDialogo(dialogos::DialogosGuionados& dialogos, const QString& carpeta) {
    CBackUp dlg;
    elegirRuta(dialogos, carpeta);
    auto* generar = dlg.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_NE(generar, nullptr);
    generar->click();
}

}  // namespace

TEST(Arranque, UnCierreNormalDejaSuMarcaQueUnArranqueOCualquierCambioBorran) {
    AppTemporal app(false);
    MensajesGuionados guion;
    EXPECT_FALSE(arranque::CerroBien());
    EXPECT_EQ(correrYSalir(), 0);
    EXPECT_TRUE(arranque::CerroBien());
    {
        auto con = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
        con->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('OTRO PROGRAMA')"));
    }
    EXPECT_FALSE(arranque::CerroBien());

    EXPECT_EQ(correrYSalir(), 0);
    ASSERT_TRUE(arranque::CerroBien());
    // A program killed from here on leaves no mark.
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(arranque::kCierre))));
    delete splash;
    arranque::Terminar();
    Modulo::CerrarBase();
    EXPECT_TRUE(guion.vacio());
}

TEST(Arranque, TrasUnCierreNormalNoSeLeeTodoElArchivoPeroUnoCambiadoOCortadoSeRechaza) {
    struct Caso {
        const char* nombre;
        void (*estropear)(const QString&);
        bool marcaDespues;  // the program closed normally after the damage
        bool arranca;
    };
    const Caso casos[] = {
        // Damage that changed nothing the file system records is met later,
        // when a page is read, and told then.
        {"dañado en el medio sin cambiar desde el cierre", estropearEnMedio, true, true},
        {"dañado en el medio después del cierre", estropearEnMedio, false, false},
        {"cortado después del cierre", cortar, false, false},
        {"cortado sin cambiar desde el cierre", cortar, true, false},
        {"vacío después del cierre", vaciar, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app(false);
        MensajesGuionados guion;
        ASSERT_EQ(correrYSalir(), 0);
        c.estropear(app.ruta(QStringLiteral("Db.mdb")));
        if (c.marcaDespues) arranque::AnotarCierre();
        QPointer<Splash> splash = arranque::Iniciar();
        EXPECT_EQ(static_cast<bool>(splash), c.arranca);
        if (c.arranca) {
            EXPECT_TRUE(guion.vacio());
        } else {
            ASSERT_EQ(guion.mostrados().size(), 1u);
            EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(kDanada))) << guion.ultimo().texto.toStdString();
            EXPECT_FALSE(hayVentanaVisible());
        }
        delete splash;
        arranque::Terminar();
        Modulo::CerrarBase();
    }
}

namespace {

// A page of the animals' table damaged beneath the file system.
void estropearAnimales(const QString& ruta) {
    int pagina = 0;
    {
        auto con = Conexion::abrir(ruta, instalacion::claveBase());
        pagina = con->valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'animales'")).toInt();
    }
    QFile f(ruta);
    ASSERT_GT(pagina, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((pagina - 1) * 1024 + 100);
    f.write(QByteArray(700, '\x55'));
}

}  // namespace

// Damage the start could not see (the file system records no change) is
// met by the run; that run leaves no close mark, so the next start reads the
// whole file and refuses it, saying what to do.
TEST(Arranque, UnaCorridaQueEncontroLaBaseDanadaNoDejaSuMarcaYElSiguienteArranqueLaRechaza) {
    AppTemporal app(false);
    MensajesGuionados guion;
    ASSERT_EQ(correrYSalir(), 0);
    estropearAnimales(app.ruta(QStringLiteral("Db.mdb")));
    arranque::AnotarCierre();
    int codigo = SQLITE_OK;
    EXPECT_EQ(correrYSalir([&] {
                  try {
                      Modulo::Bd().valor(QStringLiteral("SELECT * FROM animales"));
                  } catch (const ErrorBase& e) {
                      codigo = e.codigo() & 0xFF;
                  }
              }),
              0);
    EXPECT_EQ(codigo, SQLITE_CORRUPT);
    EXPECT_EQ(motivoDelFallo(codigo),
              QStringLiteral("LA BASE DE DATOS ESTA DAÑADA: CIERRE EL PROGRAMA Y RESTAURE SU ULTIMO BACKUP"));
    EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(arranque::kCierre))));
    EXPECT_TRUE(guion.vacio());

    QPointer<Splash> splash = arranque::Iniciar();
    EXPECT_FALSE(splash);
    // Last, after what the run had still to tell of the damage it met.
    ASSERT_FALSE(guion.vacio());
    EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(kDanada))) << guion.ultimo().texto.toStdString();
    delete splash;
    arranque::Terminar();
    Modulo::CerrarBase();
}

namespace {

// Each index of the mothers and the fathers points at the other's pages:
// neither holds its table's rows.
void cruzarIndicesDePadres(const QString& ruta) {
    auto con = Conexion::abrir(ruta, instalacion::claveBase());
    for (int i = 0; i < 50; ++i)
        con->ejecutar(QStringLiteral("INSERT INTO animales (codigo, codigomadre, codigopadre) VALUES (?, ?, ?)"),
                      {QStringLiteral("I%1").arg(i), QStringLiteral("M%1").arg(i % 7), QStringLiteral("P%1").arg(i % 11)});
    const auto raiz = [&](const char* indice) {
        return con->valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {QString::fromLatin1(indice)});
    };
    const QVariant madre = raiz("animales_codigomadre"), padre = raiz("animales_codigopadre");
    con->ejecutar(QStringLiteral("PRAGMA writable_schema = ON"));
    con->ejecutar(QStringLiteral("UPDATE sqlite_master SET rootpage = CASE name WHEN 'animales_codigomadre' THEN ? ELSE ? END "
                                 "WHERE name IN ('animales_codigomadre', 'animales_codigopadre')"),
                  {padre, madre});
}

// While alive, the rebuilding of indexes does nothing on the connections
// opened meanwhile: damage it cannot mend.
class ReindexarNoRepara {
public:
    ReindexarNoRepara() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&instalar)); }
    ~ReindexarNoRepara() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&instalar)); }
    ReindexarNoRepara(const ReindexarNoRepara&) = delete;
    ReindexarNoRepara& operator=(const ReindexarNoRepara&) = delete;

private:
    static int instalar(sqlite3* db, const char**, const void*) {
        return sqlite3_set_authorizer(db, &autorizar, nullptr);
    }
    static int autorizar(void*, int accion, const char*, const char*, const char*, const char*) {
        return accion == SQLITE_REINDEX ? SQLITE_IGNORE : SQLITE_OK;
    }
};

}  // namespace

// The close mark is replaced whole or not at all: a disk that refuses its
// write (full, or failing) keeps the earlier mark as it was, and leaves
// nothing beside it.
TEST(Arranque, UnaMarcaDeCierreQueElDiscoNoDejaEscribirDejaLaAnterior) {
    for (const int error : {ENOSPC, EIO}) {
        SCOPED_TRACE(error);
        AppTemporal app(false);
        arranque::AnotarCierre();
        const QString marca = app.ruta(QStringLiteral("morvane.cierre"));
        QFile anterior(marca);
        ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
        const QByteArray antes = anterior.readAll();
        anterior.close();
        ASSERT_FALSE(antes.isEmpty());
        const QStringList archivos = QDir(app.ruta(QString())).entryList(QDir::Files | QDir::Hidden);
        // The identity the mark holds changes with the file's.
        QFile db(app.ruta(QStringLiteral("Db.mdb")));
        ASSERT_TRUE(db.open(QIODevice::ReadWrite));
        ASSERT_TRUE(db.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        db.close();
        {
            DiscoQueFalla disco;
            disco.armarEscrituraDelSistema(QDir(app.ruta(QString())).absolutePath().toStdString(), 1, error, true);
            arranque::AnotarCierre();
            EXPECT_TRUE(disco.fallo());
        }
        ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
        EXPECT_EQ(anterior.readAll(), antes);
        EXPECT_EQ(QDir(app.ruta(QString())).entryList(QDir::Files | QDir::Hidden), archivos);
        EXPECT_FALSE(arranque::CerroBien());
    }
}

// A backup whose fresh copy still fails its check after its indexes were
// rebuilt has met the live file damaged: "SALIR" leaves no close mark, so
// the next start reads the whole file.
TEST(Arranque, UnBackUpCuyaCopiaSigueDanadaNoDejaLaMarcaYElSiguienteArranqueLeeTodo) {
    AppTemporal app(false);
    QTemporaryDir fuera;
    MensajesGuionados guion;
    ASSERT_EQ(correrYSalir(), 0);
    cruzarIndicesDePadres(app.ruta(QStringLiteral("Db.mdb")));
    arranque::AnotarCierre();  // damage the file system did not record
    ReindexarNoRepara sinReparar;
    std::optional<respaldo::ResultadoBackUp> backUp;
    EXPECT_EQ(correrYSalir([&] { backUp = respaldo::generarBackUp(fuera.path()); }), 0);
    ASSERT_TRUE(backUp);
    EXPECT_FALSE(backUp->hecho);
    EXPECT_EQ(backUp->codigo & 0xFF, SQLITE_CORRUPT);
    EXPECT_FALSE(QFile::exists(app.ruta(QStringLiteral("morvane.cierre"))));
    // What the next start asks before it skips reading the whole file.
    EXPECT_FALSE(arranque::CerroBien());
    EXPECT_TRUE(guion.vacio());
}

// A Db.mdb put in the folder by hand gets the same test of its schema as a
// restore, whether or not the whole file is due to be read at this start:
// anything that runs or stores beside the farm's tables, or a table without
// one of its columns, is refused and left as it was. Only the program's own
// indexes may be missing: they are added.
TEST(Arranque, UnDbMdbConOtroEsquemaSeRechazaSinTocarlo) {
    if (!enSubproceso(60)) return;  // a missing check would run the program's event loop
    struct Caso {
        const char* nombre;
        const char* sql;
        bool arranca;
    };
    const Caso casos[] = {
        {"un disparador", "CREATE TRIGGER vaciar AFTER INSERT ON caja BEGIN DELETE FROM animales; END", false},
        {"una vista", "CREATE VIEW todos AS SELECT * FROM animales", false},
        {"una tabla de más", "CREATE TABLE extra (x)", false},
        {"una tabla sin una columna",
         "DROP TABLE cotizaciones; CREATE TABLE cotizaciones (id INTEGER PRIMARY KEY AUTOINCREMENT, "
         "moneda TEXT COLLATE ES, valor REAL); CREATE INDEX cotizaciones_moneda ON cotizaciones (moneda)",
         false},
        {"un índice de más", "CREATE INDEX caja_detalles ON caja (detalles)", false},
        {"sin un índice propio agregado después", "DROP INDEX animales_sexo_estado", true},
    };
    for (const Caso& c : casos) {
        for (const bool trasUnCierreNormal : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (trasUnCierreNormal ? ", tras un cierre normal" : ""));
            AppTemporal app(false);
            MensajesGuionados guion;
            if (trasUnCierreNormal) {
                ASSERT_EQ(correrYSalir(), 0);
            }
            cambiarEsquema(app.ruta(QStringLiteral("Db.mdb")), c.sql);
            if (trasUnCierreNormal) arranque::AnotarCierre();
            const Foto antes = foto(app.carpeta());
            QPointer<Splash> splash = arranque::Iniciar();
            EXPECT_EQ(static_cast<bool>(splash), c.arranca);
            if (c.arranca) {
                EXPECT_TRUE(guion.vacio());
                EXPECT_TRUE(Modulo::Bd().existe(
                    QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'animales_sexo_estado'")));
                delete splash;
                arranque::Terminar();
                Modulo::CerrarBase();
                continue;
            }
            ASSERT_EQ(guion.mostrados().size(), 1u);
            EXPECT_EQ(guion.ultimo().icono, Icono::Critico);
            EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(kAjena))) << guion.ultimo().texto.toStdString();
            EXPECT_FALSE(guion.ultimo().texto.contains(QStringLiteral("BACKUP")));
            EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
            EXPECT_FALSE(Modulo::BaseDatos);
            EXPECT_FALSE(hayVentanaVisible());
            EXPECT_EQ(foto(app.carpeta()), antes);
        }
    }
}

// A live file whose indexes hold their rows out of order, met by the whole
// check of a start (no normal close before it): its indexes are built anew
// from its rows before the run uses it.
TEST(Arranque, LaRevisionCompletaRehaceLosIndicesQueNoEstanEnSuOrden) {
    AppTemporal app(false);
    const QString db = app.ruta(QStringLiteral("Db.mdb"));
    const QStringList codigos = {"A0", "A1", "A2", "A3", "A4"};
    for (const QString& codigo : codigos)
        Conexion::abrir(db, instalacion::claveBase())->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES (?)"), {codigo});
    reindexarAlReves(*Conexion::abrir(db, instalacion::claveBase()));
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(guion.vacio());
    for (const QString& codigo : codigos)
        EXPECT_TRUE(Modulo::Bd().existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo = ?"), {codigo})) << codigo.toStdString();
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    delete splash;
    arranque::Terminar();
    Modulo::CerrarBase();
}

// A page damaged beneath the file system after a normal close: the start
// does not read it, the backup does. The damage is told, the run leaves no
// close mark, and the next start reads the whole file and refuses it.
TEST(Arranque, UnBackUpQueEncuentraUnaPaginaDanadaLoDiceYElSiguienteArranqueLaRechaza) {
    AppTemporal app(false);
    QTemporaryDir fuera;
    MensajesGuionados guion;
    dialogos::DialogosGuionados dialogos;
    ASSERT_EQ(correrYSalir(), 0);
    estropearAnimales(app.ruta(QStringLiteral("Db.mdb")));
    arranque::AnotarCierre();
    // Once the farm is open, the user makes a backup; then the run ends.
    EXPECT_EQ(correrYSalir([&] { generarDesdeElDialogo(dialogos, fuera.path()); }), 0);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("ERROR AL GENERAR EL BACKUP\rLA BASE DE DATOS ESTA DAÑADA: CIERRE EL "
                                                   "PROGRAMA Y RESTAURE SU ULTIMO BACKUP"));
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
    EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(arranque::kCierre))));
    EXPECT_EQ(QDir(fuera.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

    QPointer<Splash> splash = arranque::Iniciar();
    EXPECT_FALSE(splash);
    ASSERT_EQ(guion.mostrados().size(), 2u);
    EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(kDanada))) << guion.ultimo().texto.toStdString();
    delete splash;
    arranque::Terminar();
    Modulo::CerrarBase();
}

// The lock file of a program that ended abruptly, in a folder that takes no
// writes: the lock cannot be replaced, and the user reads why, not that the
// program is already open.
TEST(Arranque, ElCerrojoDeUnProgramaTerminadoEnUnaCarpetaQueNoSePuedeEscribirSeExplica) {
    for (bool soloLectura : {true, false}) {
        SCOPED_TRACE(soloLectura ? "carpeta de solo lectura" : "disco lleno");
        AppTemporal app(false);
        const QString cerrojo = app.ruta(QString::fromLatin1(arranque::kCerrojo));
        {
            // What a killed program leaves: its lock file, naming a process
            // that no longer runs.
            QProcess terminado;
            terminado.start(QStringLiteral("true"), {});
            ASSERT_TRUE(terminado.waitForStarted());
            const qint64 pid = terminado.processId();
            ASSERT_TRUE(terminado.waitForFinished());
            QLockFile propio(cerrojo);
            ASSERT_TRUE(propio.tryLock(0));
            QFile f(cerrojo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QList<QByteArray> lineas = f.readAll().split('\n');
            f.close();
            propio.unlock();
            lineas[0] = QByteArray::number(pid);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(lineas.join('\n'));
        }
        MensajesGuionados guion;
        {
            std::optional<SoloLectura> carpeta;
            std::optional<DiscoLleno> lleno;
            if (soloLectura)
                carpeta.emplace(app.carpeta(), QStringList{app.carpeta()});
            else
                lleno.emplace(0);
            EXPECT_EQ(arranque::Iniciar(), nullptr);
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto,
                  QStringLiteral("NO SE PUEDE ESCRIBIR EN LA CARPETA DEL PROGRAMA: EL DISCO ESTA LLENO O ES DE SOLO "
                                 "LECTURA\r") +
                      app.carpeta());
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
        EXPECT_FALSE(Modulo::BaseDatos);
        EXPECT_FALSE(hayVentanaVisible());
    }
}

// A lock file that cannot be read says nothing of its owner: another start
// may be writing it this moment, or it belongs to another user. The folder
// is taken as held, not as one that takes no writes.
TEST(Arranque, UnCerrojoQueNoSePuedeLeerCuentaComoProgramaAbierto) {
    for (bool ilegible : {false, true}) {
        SCOPED_TRACE(ilegible ? "ilegible" : "vacío");
        AppTemporal app(false);
        const QString cerrojo = app.ruta(QStringLiteral("morvane.lock"));
        {
            QFile f(cerrojo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Were it read, it would name a process that does not run.
            if (ilegible) f.write("2147483000\nmorvane\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        }
        MensajesGuionados guion;
        {
            std::optional<SoloLectura> sinLeer;
            if (ilegible) sinLeer.emplace(app.carpeta(), QStringList{cerrojo}, true);
            EXPECT_EQ(arranque::Iniciar(), nullptr);
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("EL PROGRAMA YA ESTA ABIERTO"));
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
        EXPECT_FALSE(Modulo::BaseDatos);
        EXPECT_FALSE(hayVentanaVisible());
    }
}

TEST(Arranque, LaCopiaDeLaCabeceraEnRepMdbVuelveAIgualarseADbMdb) {
    struct Caso {
        const char* nombre;
        const char* enRep;  // the name; nullptr: the row is missing
        const char* logoEnRep;
        bool reescrita;
    };
    const Caso casos[] = {
        {"distinta", "Cabaña vieja", nullptr, true},
        {"sin fila", nullptr, nullptr, true},
        {"sólo otro logo", "La Cabaña", "/fotos/viejo.bmp", true},
        {"igual", "La Cabaña", "/fotos/logo.bmp", false},
    };
    const QStringList campos = {"nombre", "direccion", "localidad", "cp", "telefono", "email", "logo"};
    // Every column between the name and the logo holds a value on both sides.
    constexpr const char* kResto =
        "direccion = 'Ruta 5', localidad = 'Villa Sur', cp = '5000', telefono = '351 555', email = 'a@granja.ar'";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app(false);
        const QString rep = app.ruta(QStringLiteral("Rep.mdb"));
        Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase())
            ->ejecutar(QStringLiteral("UPDATE usuario SET nombre = 'La Cabaña', %1, logo = '/fotos/logo.bmp'")
                           .arg(QLatin1String(kResto)));
        {
            // A program ended between the two saves left Rep.mdb behind.
            auto r = Conexion::abrir(rep, std::nullopt);
            const QVariant logo = c.logoEnRep ? QVariant(QString::fromUtf8(c.logoEnRep)) : QVariant();
            if (c.enRep)
                r->ejecutar(QStringLiteral("UPDATE usuario SET nombre = ?, %1, logo = ?").arg(QLatin1String(kResto)),
                            {QString::fromUtf8(c.enRep), logo});
            else
                r->ejecutar(QStringLiteral("DELETE FROM usuario"));
        }
        const Foto antes = foto(app.carpeta());
        MensajesGuionados guion;
        QPointer<Splash> splash = arranque::Iniciar();
        ASSERT_TRUE(splash);
        EXPECT_EQ(foto(app.carpeta()).value(QStringLiteral("Rep.mdb")) != antes.value(QStringLiteral("Rep.mdb")),
                  c.reescrita);
        auto r = Conexion::abrir(rep, std::nullopt);
        EXPECT_EQ(r->valor(QStringLiteral("SELECT count(*) FROM usuario")).toInt(), 1);
        for (const QString& campo : campos) {
            SCOPED_TRACE(campo.toStdString());
            const QString sql = QStringLiteral("SELECT %1 FROM usuario").arg(campo);
            EXPECT_EQ(r->valor(sql), Modulo::Bd().valor(sql));
        }
        EXPECT_EQ(r->valor(QStringLiteral("SELECT logo FROM usuario")).toString(), QStringLiteral("/fotos/logo.bmp"));
        delete splash;
        arranque::Terminar();
    }
}

// Rep.mdb holds only rows derived from Db.mdb: the start makes a damaged,
// empty or incomplete one anew without a word, keeps the old file aside,
// fills the heading's copy, and the print-outs work.
TEST(Arranque, UnRepMdbDanadoVacioOSinTablasSeHaceDeNuevoYSeImprime) {
    if (!enSubproceso(120)) return;  // a trigger without end would hang the start
    struct Caso {
        const char* nombre;
        void (*estropear)(const QString& rep);
    };
    const Caso casos[] = {
        {"un disparador que agrega filas a lo impreso",
         [](const QString& rep) {
             Conexion::abrir(rep, std::nullopt)
                 ->ejecutarScript(QStringLiteral(
                     "CREATE TRIGGER falso AFTER INSERT ON paramCriadero WHEN NEW.detalles <> 'PAGO FALSO 999999' "
                     "BEGIN INSERT INTO paramCriadero (detalles) VALUES ('PAGO FALSO 999999'); END"));
         }},
        {"un disparador sin fin en la copia de la cabecera",
         [](const QString& rep) {
             Conexion::abrir(rep, std::nullopt)
                 ->ejecutarScript(QStringLiteral(
                     "CREATE TRIGGER sinfin AFTER UPDATE ON usuario BEGIN SELECT count(*) FROM (WITH RECURSIVE "
                     "c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END"));
         }},
        {"una vista", [](const QString& rep) { Conexion::abrir(rep, std::nullopt)->ejecutar(QStringLiteral("CREATE VIEW v AS SELECT 1")); }},
        {"otras columnas",
         [](const QString& rep) {
             Conexion::abrir(rep, std::nullopt)
                 ->ejecutarScript(QStringLiteral("DROP TABLE paramCriadero; CREATE TABLE paramCriadero (x, y)"));
         }},
        {"la cabecera en un formato que el motor no lee",
         [](const QString& rep) {
             QFile f(rep);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(44);  // the schema's format number
             f.write(QByteArray("\x00\x00\x00\x09", 4));
         }},
        {"una página dañada",
         [](const QString& rep) {
             const int pagina = Conexion::abrir(rep, std::nullopt)
                                    ->valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'ParamDato'"))
                                    .toInt();
             ASSERT_GT(pagina, 1);
             QFile f(rep);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek((pagina - 1) * 4096 + 8);
             f.write(QByteArray(2000, '\x55'));
         }},
        {"un diario a su lado",
         [](const QString& rep) {
             Conexion::abrir(rep, std::nullopt)->ejecutar(QStringLiteral("CREATE TABLE extra (x)"));
             QFile f(rep + QStringLiteral("-journal"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(512, '\0'));
         }},
        {"bytes al azar",
         [](const QString& rep) {
             QFile f(rep);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray::fromHex("9c41e07b33d2").repeated(3000));
         }},
        {"vacío", [](const QString& rep) { vaciar(rep); }},
        {"sin una tabla",
         [](const QString& rep) { Conexion::abrir(rep, std::nullopt)->ejecutar(QStringLiteral("DROP TABLE paramProveedores")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app(false);
        const QString rep = app.ruta(QStringLiteral("Rep.mdb"));
        Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase())
            ->ejecutar(QStringLiteral("UPDATE usuario SET nombre = 'La Cabaña'"));
        c.estropear(rep);
        const Foto antes = foto(app.carpeta());
        MensajesGuionados guion;
        QPointer<Splash> splash = arranque::Iniciar();
        ASSERT_TRUE(splash);
        EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
        const QStringList aparte =
            QDir(app.carpeta()).entryList({QStringLiteral("Rep-dañado-*.mdb")}, QDir::Files);
        ASSERT_EQ(aparte.size(), 1);
        EXPECT_EQ(foto(app.carpeta()).value(aparte.front()), antes.value(QStringLiteral("Rep.mdb")));
        EXPECT_EQ(Conexion::abrir(rep, std::nullopt)->valor(QStringLiteral("SELECT nombre FROM usuario")).toString(),
                  QStringLiteral("La Cabaña"));

        dialogos::DialogosGuionados dialogos;
        QString texto;
        dialogos.alAbrir([&](QDialog& d) {
            texto = dynamic_cast<frmReporte&>(d).reporte().texto();
            d.accept();
        });
        EXPECT_TRUE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& r) {
            reportes::agregarFila(r, QStringLiteral("paramCriadero"),
                                  {QStringLiteral("Alimento balanceado"), QStringLiteral("1"), QStringLiteral("1"),
                                   QStringLiteral("Kilos"), QStringLiteral("10,00"), QStringLiteral("Molino Sur")});
        }));
        EXPECT_TRUE(guion.vacio());
        EXPECT_TRUE(texto.contains(QStringLiteral("Listado de Insumos"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Alimento balanceado")));
        EXPECT_FALSE(texto.contains(QStringLiteral("PAGO FALSO")));
        EXPECT_FALSE(QFile::exists(rep + QStringLiteral("-journal")));
        delete splash;
        arranque::Terminar();
    }
}

// The engine opens a file only for reading when its open for writing meets
// a disk error: the start tries once more, and a run that starts can save.
TEST(Arranque, UnErrorDelDiscoAlAbrirDbMdbSeReintentaYSoloUnoQueSigueSeExplica) {
    struct Caso {
        const char* nombre;
        int enesima;  // open of Db.mdb that fails
        bool enAdelante;
        bool arranca;
    };
    const Caso casos[] = {
        {"al revisarla", 1, false, true},
        {"al abrirla para la corrida", 2, false, true},
        {"en cada apertura", 1, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app(false);
        const Foto antes = foto(app.carpeta());
        MensajesGuionados guion;
        QPointer<Splash> splash;
        {
            DiscoQueFalla disco;
            disco.armarApertura("Db.mdb", c.enesima, c.enAdelante);
            splash = arranque::Iniciar();
        }
        if (!c.arranca) {
            EXPECT_FALSE(splash);
            ASSERT_EQ(guion.mostrados().size(), 1u);
            EXPECT_EQ(guion.ultimo().texto,
                      QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\rDb.mdb NO SE PUDO ABRIR PARA LEER Y "
                                     "ESCRIBIR: EL DISCO DIO UN ERROR. VUELVA A INICIAR EL PROGRAMA; SI EL ERROR SE "
                                     "REPITE, REVISE EL DISCO.\rEL PROGRAMA SE CERRARA."));
            EXPECT_FALSE(Modulo::BaseDatos);
            EXPECT_EQ(foto(app.carpeta()), antes);
            continue;
        }
        ASSERT_TRUE(splash);
        EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
        EXPECT_EQ(sqlite3_db_readonly(Modulo::Bd().handle(), "main"), 0);
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET nombre = 'Guardado'"));
        Modulo::CerrarBase();
        EXPECT_EQ(Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase())
                      ->valor(QStringLiteral("SELECT nombre FROM usuario"))
                      .toString(),
                  QStringLiteral("Guardado"));
        delete splash;
        arranque::Terminar();
    }
}

namespace {
// What a start that may not write the farm's file says (%1: the program's
// folder).
const char* const kSoloLectura = "Db.mdb O LA CARPETA DEL PROGRAMA (%1) ES DE SOLO LECTURA: EL PROGRAMA NO PUEDE "
                                 "ESCRIBIR EN LA BASE DE DATOS. DELE PERMISO DE ESCRITURA Y VUELVA A INICIAR EL "
                                 "PROGRAMA.";
}  // namespace

// Every open for writing of Db.mdb refused by the system, though neither the
// file nor its folder is read-only: the engine then opens it only for
// reading, and the start tells what the system said, each cause in its own
// words; the file is as it was.
TEST(Arranque, UnaAperturaParaEscribirQueElSistemaNiegaSeDiceConSuCausa) {
    struct Caso {
        int error;
        const char* motivo;  // %1: the program's folder
    };
    const Caso casos[] = {
        {EIO, "Db.mdb NO SE PUDO ABRIR PARA LEER Y ESCRIBIR: EL DISCO DIO UN ERROR. VUELVA A INICIAR EL PROGRAMA; SI "
              "EL ERROR SE REPITE, REVISE EL DISCO."},
        {EACCES, kSoloLectura},
        {EROFS, kSoloLectura},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::strerror(c.error));
        AppTemporal app(false);
        const Foto antes = foto(app.carpeta());
        MensajesGuionados guion;
        {
            DiscoQueFalla disco;
            disco.armarApertura("Db.mdb", 1, true, c.error);
            EXPECT_FALSE(arranque::Iniciar());
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\r") +
                                            QString::fromUtf8(c.motivo).arg(QDir::toNativeSeparators(app.carpeta())) +
                                            QStringLiteral("\rEL PROGRAMA SE CERRARA."));
        EXPECT_FALSE(Modulo::BaseDatos);
        EXPECT_EQ(foto(app.carpeta()), antes);
        arranque::Terminar();
    }
}

// ---- What the check of Db.mdb found, each told as what it is ----

namespace {

QStringList indicesPropios() {
    QStringList r;
    for (const instalacion::ObjetoDelEsquema& o : instalacion::esquemaDeUnaBaseNueva())
        if (o.tipo == QLatin1String("index") && !o.sql.isEmpty()) r << o.nombre;
    return r;
}

bool tieneIndice(Conexion& con, const QString& nombre) {
    return con.existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {nombre});
}

// Five animals in a file whose text indexes hold them in reverse order: the
// whole check at start rebuilds them.
const QStringList kCodigosAlReves = {"A0", "A1", "A2", "A3", "A4"};
void conIndicesAlReves(const AppTemporal& app) {
    const QString db = app.ruta(QStringLiteral("Db.mdb"));
    auto con = Conexion::abrir(db, instalacion::claveBase());
    for (const QString& codigo : kCodigosAlReves)
        con->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES (?)"), {codigo});
    reindexarAlReves(*con);
}

// The farm as the run sees it: every animal found by its code, a code in
// use refused in another letter case, and the engine's full check clean.
void cadaAnimalSeEncuentra(Conexion& con) {
    for (const QString& codigo : kCodigosAlReves)
        EXPECT_TRUE(con.existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo = ?"), {codigo})) << codigo.toStdString();
    EXPECT_THROW(con.ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('a1')")), ErrorBase);
    EXPECT_EQ(con.valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A start that is expected to open the farm: then it is let go again.
void terminarArranque(QPointer<Splash>& splash) {
    delete splash;
    arranque::Terminar();
    Modulo::CerrarBase();
}

}  // namespace

// An index holds nothing of its own: a farm file made by an earlier
// version (before an index was added), one without any one of the
// program's indexes, or one where a database tool ran ANALYZE, starts with
// its rows, and the missing indexes are made.
TEST(Arranque, UnDbMdbSinAlgunoDeSusIndicesOConEstadisticasArrancaConSusFilasYSusIndices) {
    if (!enSubproceso(240)) return;  // a missing check would run the program's event loop
    const DerivacionBreve rapida;
    struct Caso {
        QString nombre;
        QString sql;
        bool tambienTrasUnCierreNormal;
    };
    std::vector<Caso> casos = {
        {QStringLiteral("hecho por una versión anterior"),
         QStringLiteral("DROP INDEX tareas_pendientes; DROP INDEX animales_sexo_estado"), true},
        {QStringLiteral("con ANALYZE"), QStringLiteral("ANALYZE"), true},
    };
    const QStringList indices = indicesPropios();
    ASSERT_TRUE(indices.contains(QStringLiteral("tareas_pendientes")));
    ASSERT_TRUE(indices.contains(QStringLiteral("caja_fecha")));
    for (const QString& indice : indices)
        casos.push_back({QStringLiteral("sin ") + indice, QStringLiteral("DROP INDEX ") + nombreEnSql(indice), false});
    for (const Caso& c : casos) {
        for (const bool trasUnCierreNormal : {false, true}) {
            if (trasUnCierreNormal && !c.tambienTrasUnCierreNormal) continue;
            SCOPED_TRACE(c.nombre.toStdString() + (trasUnCierreNormal ? ", tras un cierre normal" : ""));
            AppTemporal app(false);
            if (trasUnCierreNormal) {
                ASSERT_EQ(correrYSalir(), 0);
            }
            cambiarEsquema(app.ruta(QStringLiteral("Db.mdb")),
                           "INSERT INTO animales (codigo) VALUES ('R1'); INSERT INTO tareas (asignado, tarea, realizada) "
                           "VALUES ('R1', 'vacunar', 0)");
            cambiarEsquema(app.ruta(QStringLiteral("Db.mdb")), c.sql.toUtf8().constData());
            if (trasUnCierreNormal) arranque::AnotarCierre();
            MensajesGuionados guion;
            QPointer<Splash> splash = arranque::Iniciar();
            ASSERT_TRUE(splash);
            EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
            for (const QString& indice : indices) EXPECT_TRUE(tieneIndice(Modulo::Bd(), indice)) << indice.toStdString();
            EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT count(*) FROM animales WHERE codigo = 'R1'")).toInt(), 1);
            EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT count(*) FROM tareas WHERE asignado = 'R1'")).toInt(), 1);
            terminarArranque(splash);
        }
    }
}

// The whole check of a start after a run that did not close normally finds
// an index that does not hold its table's rows: it is built anew from the
// rows and the run goes on.
TEST(Arranque, LaRevisionCompletaRehaceUnIndiceQueNoSostieneLasFilasDeSuTabla) {
    AppTemporal app(false);
    cruzarIndicesDePadres(app.ruta(QStringLiteral("Db.mdb")));
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT count(*) FROM animales WHERE codigomadre = 'M3'")).toInt(), 7);
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    terminarArranque(splash);
}

// A full disk or a disk error at each write of the start's rebuilding of
// indexes, with or without records to separate first: the file is whole,
// so the user reads the disk's failure, never that the file is damaged nor
// to copy the backup; the next start on a healthy disk rebuilds them (and
// separates the records, and tells which got which). The rebuild's steps
// are counted on a healthy disk first; the disk then fails once at each
// step that differs in kind (the journal's first write, its first and last
// page, its flush, its header, the file's first page, its other pages, its
// flush), the runs of like pages between them failing no other way.
TEST(Arranque, UnDiscoLlenoOConErrorAlRehacerLosIndicesSeDiceComoTalYElSiguienteArranqueLosRehace) {
    if (!enSubproceso(240)) return;  // a missing check would run the program's event loop
    const DerivacionBreve rapida;
    struct Caso {
        const char* nombre;
        int codigo;
        const char* motivo;
    };
    const Caso casos[] = {{"disco lleno", SQLITE_FULL, "EL DISCO ESTA LLENO"},
                          {"error del disco", SQLITE_IOERR, "EL DISCO DIO UN ERROR"}};
    struct Granja {
        const char* nombre;
        std::function<void(const AppTemporal&)> hacer;
        QString aviso;  // what the start that opens it tells
    };
    const Granja granjas[] = {
        {"índices al revés", conIndicesAlReves, {}},
        {"índices al revés y un código compartido",
         [](const AppTemporal& app) {
             conIndicesAlReves(app);
             auto con = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
             distinguirMayusculas(*con);
             repetidos::animalConDatos(*con, QStringLiteral("a1"));
         },
         QStringLiteral("EL ANIMAL a1 COMPARTIA EL CODIGO CON A1: AHORA SE LLAMA a1-2.\r"
                        "CADA UNO CONSERVA SUS PROPIOS DATOS.\r"
                        "PUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN LA LISTA Y PULSE -MODIFICAR-.")},
    };
    for (const Granja& g : granjas) {
        SCOPED_TRACE(g.nombre);
        std::vector<int> escrituras;
        {
            AppTemporal app(false);
            g.hacer(app);
            MensajesGuionados guion;
            QPointer<Splash> splash;
            {
                DiscoQueFalla disco;
                disco.contar();
                splash = arranque::Iniciar();
                escrituras = pasosDistintos(disco.pasos());
            }
            ASSERT_TRUE(splash) << guion.ultimo().texto.toStdString();
            EXPECT_EQ(guion.textos(), g.aviso.isEmpty() ? QStringList() : QStringList{g.aviso});
            cadaAnimalSeEncuentra(Modulo::Bd());
            terminarArranque(splash);
        }
        ASSERT_FALSE(escrituras.empty());
        for (const Caso& c : casos) {
            int rechazos = 0;
            for (const int n : escrituras) {
                SCOPED_TRACE(testing::Message() << c.nombre << " en la escritura " << n);
                AppTemporal app(false);
                g.hacer(app);
                MensajesGuionados guion;
                QPointer<Splash> splash;
                {
                    DiscoQueFalla disco;
                    disco.armar(n, c.codigo);
                    splash = arranque::Iniciar();
                    EXPECT_TRUE(disco.fallo());
                }
                if (!splash) {
                    ++rechazos;
                    ASSERT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(QStringLiteral(" | ")).toStdString();
                    const QString texto = guion.ultimo().texto;
                    EXPECT_TRUE(texto.contains(QString::fromLatin1(c.motivo))) << texto.toStdString();
                    EXPECT_TRUE(texto.contains(QStringLiteral("VUELVA A INICIAR EL PROGRAMA"))) << texto.toStdString();
                    EXPECT_FALSE(texto.contains(QStringLiteral("DAÑADO"))) << texto.toStdString();
                    EXPECT_FALSE(texto.contains(QStringLiteral("BACKUP"))) << texto.toStdString();
                    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
                    splash = arranque::Iniciar();
                    ASSERT_TRUE(splash) << guion.ultimo().texto.toStdString();
                }
                // The separation is told once, by the start that made it.
                if (!g.aviso.isEmpty()) {
                    EXPECT_EQ(guion.ultimo().texto, g.aviso);
                }
                cadaAnimalSeEncuentra(Modulo::Bd());
                EXPECT_EQ(repetidos::datosAjenos(Modulo::Bd()), QStringList());
                terminarArranque(splash);
            }
            EXPECT_GT(rechazos, 0) << c.nombre;
        }
    }
}

// Another program reads the farm while the start would rebuild its
// indexes: that is told as a lock, and once it lets go the start works.
TEST(Arranque, OtroProgramaQueLeeLaGranjaAlRehacerLosIndicesSeDiceComoBloqueo) {
    AppTemporal app(false);
    conIndicesAlReves(app);
    EsperaBreve espera(200);
    auto otro = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
    otro->ejecutar(QStringLiteral("BEGIN"));
    otro->valor(QStringLiteral("SELECT count(*) FROM animales"));
    const Foto antes = foto(app.carpeta());
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    EXPECT_FALSE(splash);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(guion.ultimo().texto.contains(QStringLiteral("Db.mdb ESTA BLOQUEADO POR OTRO PROGRAMA")))
        << guion.ultimo().texto.toStdString();
    EXPECT_FALSE(guion.ultimo().texto.contains(QStringLiteral("DAÑADO")));
    EXPECT_EQ(foto(app.carpeta()), antes);
    otro->ejecutar(QStringLiteral("COMMIT"));
    otro.reset();
    splash = arranque::Iniciar();
    ASSERT_TRUE(splash) << guion.ultimo().texto.toStdString();
    cadaAnimalSeEncuentra(Modulo::Bd());
    terminarArranque(splash);
}

// The schema is compared with one made in memory: a temporary folder where
// nothing can be made changes nothing of a sound farm's start.
TEST(Arranque, SinCarpetaTemporalUtilizableUnaGranjaSanaArranca) {
    if (!enSubproceso(60)) return;  // a fresh program, which has made no schema yet
    AppTemporal app(false);
    QTemporaryDir fuera;
    qputenv("TMPDIR", QFile::encodeName(fuera.filePath(QStringLiteral("no-existe"))));
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    qunsetenv("TMPDIR");
    ASSERT_TRUE(splash) << guion.ultimo().texto.toStdString();
    EXPECT_TRUE(guion.vacio());
    terminarArranque(splash);
}

// A backup whose rebuilding of the live file's indexes (out of order)
// fails because another program holds a lock throughout: the copy is made,
// the user reads that the farm file could not be mended and when it will be,
// the run leaves no close mark, and the next start rebuilds the indexes.
TEST(Arranque, UnBackUpQueNoPudoRehacerLosIndicesDeLaBaseVivaLoDiceYElSiguienteArranqueLosRehace) {
    AppTemporal app(false);
    QTemporaryDir fuera;
    MensajesGuionados guion;
    dialogos::DialogosGuionados dialogos;
    ASSERT_EQ(correrYSalir(), 0);
    conIndicesAlReves(app);
    arranque::AnotarCierre();  // a change the quick start does not see
    EsperaBreve espera(200);
    EXPECT_EQ(correrYSalir([&] {
                  auto otro = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
                  otro->ejecutar(QStringLiteral("BEGIN"));
                  otro->valor(QStringLiteral("SELECT count(*) FROM animales"));
                  generarDesdeElDialogo(dialogos, fuera.path());
              }),
              0);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    const QString texto = guion.ultimo().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("BACK UP GENERADO CORRECTAMENTE EN: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NO SE PUDIERON REHACER"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("AL PROXIMO INICIO DEL PROGRAMA"))) << texto.toStdString();
    EXPECT_EQ(guion.ultimo().icono, Icono::Exclamacion);
    EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(arranque::kCierre))));
    EXPECT_TRUE(respaldo::esBaseDelSistema(QDir(fuera.path()).filePath(QStringLiteral("Db.mdb"))));

    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash) << guion.ultimo().texto.toStdString();
    EXPECT_EQ(guion.mostrados().size(), 1u);
    cadaAnimalSeEncuentra(Modulo::Bd());
    terminarArranque(splash);
}

// A backup that could not check the live file (the disk failed a read of
// it then) promises "LA BASE SE REVISARA COMPLETA AL PROXIMO INICIO DEL
// PROGRAMA": the run leaves no close mark, so the next start reads the
// whole file.
TEST(Arranque, UnBackUpQueNoPudoRevisarLaBaseVivaNoDejaLaMarcaYElSiguienteArranqueLeeTodo) {
    const DerivacionBreve rapida;
    AppTemporal app(false);
    QTemporaryDir fuera;
    MensajesGuionados guion;
    dialogos::DialogosGuionados dialogos;
    ASSERT_EQ(correrYSalir(), 0);
    ASSERT_TRUE(arranque::CerroBien());
    const QByteArray viva = QFileInfo(app.ruta(QStringLiteral("Db.mdb"))).absoluteFilePath().toUtf8();
    const QString promesa = QStringLiteral("LA BASE SE REVISARA COMPLETA AL PROXIMO INICIO DEL PROGRAMA");
    // The live file is read whole by its copy, then by its check: each read
    // in turn fails once, until one fails the check.
    EXPECT_EQ(correrYSalir([&] {
                  for (int n = 1;; ++n) {
                      DiscoQueFalla disco;
                      disco.armarLectura(viva.constData(), n);
                      generarDesdeElDialogo(dialogos, fuera.path());
                      if (!disco.fallo() || guion.ultimo().texto.contains(promesa)) break;
                  }
              }),
              0);
    const QString texto = guion.ultimo().texto;
    ASSERT_TRUE(texto.contains(QStringLiteral("NO SE PUDO REVISAR AHORA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(promesa)) << texto.toStdString();
    EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(arranque::kCierre))));
    // What the next start asks before it skips reading the whole file.
    EXPECT_FALSE(arranque::CerroBien());
}

// The farm's logo lies on pages of its own: damage there is found by the
// whole check and told as damage.
TEST(Arranque, UnaPaginaDanadaDelLogoLaEncuentraLaRevisionCompleta) {
    if (!enSubproceso(60)) return;  // a missing check would run the program's event loop
    AppTemporal app(false);
    const QString db = app.ruta(QStringLiteral("Db.mdb"));
    qint64 largoAntes = 0;
    {
        auto con = Conexion::abrir(db, instalacion::claveBase());
        largoAntes = con->valor(QStringLiteral("PRAGMA page_count")).toLongLong();
        con->ejecutar(QStringLiteral("UPDATE usuario SET logo = ?"), {QByteArray(20 * 1024, 'L')});
        ASSERT_GT(con->valor(QStringLiteral("PRAGMA page_count")).toLongLong(), largoAntes + 10);
    }
    {
        // A page in the middle of the logo's run of overflow pages.
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((largoAntes + 5) * 1024 + 100);
        f.write(QByteArray(700, '\x55'));
    }
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    EXPECT_FALSE(splash);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(kDanada))) << guion.ultimo().texto.toStdString();
    EXPECT_TRUE(guion.ultimo().texto.contains(QStringLiteral("Db.mdb-journal")));
    delete splash;
    arranque::Terminar();
}

// ---- The built program, started as the user starts it ----

namespace {

// The program built with the tests, put in an application folder as the
// installer puts it; empty when it cannot be found there.
QString programaEn(const AppTemporal& app) {
    const QString construido = QStringLiteral(MORVANE_PROGRAMA);
    if (!QFile::exists(construido)) return {};
    const QString destino = app.ruta(QStringLiteral("morvane"));
    // A hard link when the folders share a disk; a copy otherwise.
    if (::link(QFile::encodeName(construido).constData(), QFile::encodeName(destino).constData()) != 0 &&
        !QFile::copy(construido, destino))
        return {};
    return destino;
}

// A started program and what it wrote on its console.
class Programa {
public:
    explicit Programa(const QString& ruta) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        proceso_.setProcessEnvironment(entorno);
        proceso_.start(ruta, {});
        proceso_.waitForStarted(10000);
    }
    ~Programa() {
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
    // Waits until the console shows the text; false when the program ended
    // or the time ran out first.
    bool esperarConsola(const QString& texto) {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 30000) {
            proceso_.waitForReadyRead(200);
            consola_ += QString::fromUtf8(proceso_.readAllStandardError());
            if (consola_.contains(texto)) return true;
            if (proceso_.state() == QProcess::NotRunning) return false;
        }
        return false;
    }
    bool corriendo() const { return proceso_.state() == QProcess::Running; }
    qint64 pid() const { return proceso_.processId(); }
    const QString& consola() const { return consola_; }

private:
    QProcess proceso_;
    QString consola_;
};

// The folder as the program found it; the lock file of a program killed
// while its box was up is left out (the next start takes it over).
Foto fotoSinCerrojo(const QString& carpeta) {
    Foto f = foto(carpeta);
    f.remove(QStringLiteral("morvane.lock"));
    return f;
}

}  // namespace

TEST(ArranqueDelPrograma, UnDbMdbVacioODanadoSeRechazaConUnMensajeSinTocarNada) {
    struct Caso {
        const char* nombre;
        void (*estropear)(const QString&);
    };
    const Caso casos[] = {{"vacío", vaciar}, {"dañado en el medio", estropearEnMedio}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app(false);
        const QString programa = programaEn(app);
        ASSERT_FALSE(programa.isEmpty()) << "falta el programa construido: " MORVANE_PROGRAMA;
        c.estropear(app.ruta(QStringLiteral("Db.mdb")));
        const Foto antes = fotoSinCerrojo(app.carpeta());
        Programa p(programa);
        EXPECT_TRUE(p.esperarConsola(QStringLiteral("EL ARCHIVO Db.mdb ESTA DAÑADO."))) << p.consola().toStdString();
        // It waits on its message, it did not abort.
        EXPECT_TRUE(p.corriendo());
        EXPECT_EQ(fotoSinCerrojo(app.carpeta()), antes);
    }
}

TEST(ArranqueDelPrograma, UnSegundoProgramaEnLaMismaCarpetaSeNiegaYElCerrojoDeUnoMuertoNoEstorba) {
    AppTemporal app(false);
    const QString programa = programaEn(app);
    ASSERT_FALSE(programa.isEmpty()) << "falta el programa construido: " MORVANE_PROGRAMA;
    const QString cerrojo = app.ruta(QStringLiteral("morvane.lock"));
    // The process named on the first line of the lock file holds the folder.
    const auto esperarDueno = [&](qint64 pid) {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 30000) {
            QFile f(cerrojo);
            if (f.open(QIODevice::ReadOnly) && f.readLine().trimmed().toLongLong() == pid) return true;
            QThread::msleep(50);
        }
        return false;
    };
    auto primero = std::make_unique<Programa>(programa);
    ASSERT_TRUE(esperarDueno(primero->pid()));
    const Foto antes = foto(app.carpeta());
    {
        Programa segundo(programa);
        EXPECT_TRUE(segundo.esperarConsola(QStringLiteral("EL PROGRAMA YA ESTA ABIERTO"))) << segundo.consola().toStdString();
        EXPECT_TRUE(primero->corriendo());
        EXPECT_EQ(foto(app.carpeta()), antes);
    }
    // A program killed outright leaves its lock file; the next one takes it.
    primero.reset();
    ASSERT_TRUE(QFile::exists(cerrojo));
    Programa tercero(programa);
    EXPECT_TRUE(esperarDueno(tercero.pid())) << tercero.consola().toStdString();
    EXPECT_TRUE(tercero.corriendo());
}

// ---- What the disk failed, told as the disk's failure ----

// A read of Db.mdb that the disk fails once, at the start after a crash
// (the whole file is checked), at each position in turn (the check's opens,
// the engine's page check, an index's read on either thread, the program's
// own open after the check): either the user reads a disk error, never
// damage, a wrong key or a permission, nor the backup's advice, and the
// file is as it was; or the engine did without the read, and the farm
// opens whole. The next start works.
TEST(Arranque, UnaLecturaQueElDiscoFallaAlRevisarSeDiceComoErrorDelDiscoYElSiguienteArranqueFunciona) {
    if (!enSubproceso(300)) return;  // a missing check would run the program's event loop
    const DerivacionBreve rapida;
    AppTemporal app(false);
    const QByteArray antes = foto(app.carpeta()).value(QStringLiteral("Db.mdb"));
    const QStringList errores = {
        QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\rDb.mdb NO SE PUDO LEER O ESCRIBIR: EL DISCO "
                       "DIO UN ERROR. VUELVA A INICIAR EL PROGRAMA; SI EL ERROR SE REPITE, REVISE EL DISCO.\rEL "
                       "PROGRAMA SE CERRARA."),
        QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\rDb.mdb NO SE PUDO ABRIR PARA LEER Y ESCRIBIR: "
                       "EL DISCO DIO UN ERROR. VUELVA A INICIAR EL PROGRAMA; SI EL ERROR SE REPITE, REVISE EL "
                       "DISCO.\rEL PROGRAMA SE CERRARA."),
    };
    int rechazos = 0;
    // Every read of the opens, then one in every few of the check's.
    for (int n = 1;; n += n < 12 ? 1 : 5) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        MensajesGuionados guion;
        QPointer<Splash> splash;
        bool fallo = false;
        {
            DiscoQueFalla disco;
            disco.armarLectura("Db.mdb", n);
            splash = arranque::Iniciar();
            fallo = disco.fallo();
        }
        if (splash) {
            EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
            EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            EXPECT_EQ(foto(app.carpeta()).value(QStringLiteral("Db.mdb")), antes);
            terminarArranque(splash);
            if (!fallo) break;
            continue;
        }
        ++rechazos;
        ASSERT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(errores.contains(guion.ultimo().texto)) << guion.ultimo().texto.toStdString();
        EXPECT_EQ(foto(app.carpeta()).value(QStringLiteral("Db.mdb")), antes);
        arranque::Terminar();
    }
    EXPECT_GT(rechazos, 5);
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    terminarArranque(splash);
}

// The journal of the start's rebuilding of indexes (with or without records
// to separate) cannot be created: the disk refuses the create, and the
// engine's read-only try of the same file then finds none. The user reads
// what refused it: a full disk, a disk error, or, where the system refused
// the right to write (a folder the user may not write, mode 0555 for an
// ordinary user, a read-only medium),
// that the file or its folder is read-only; never that the file cannot be
// read, which it can. The file is as it was, and the next start on a sound
// disk rebuilds them.
TEST(Arranque, UnDiarioQueElDiscoNoDejaCrearAlRehacerLosIndicesSeDiceConLaCausaDelSistema) {
    if (!enSubproceso(240)) return;  // a missing check would run the program's event loop
    struct Caso {
        int error;
        const char* motivo;  // %1: the program's folder
    };
    const Caso casos[] = {
        {ENOSPC, "EL DISCO ESTA LLENO: Db.mdb NO SE PUDO REVISAR Y NO SE CAMBIO. LIBERE ESPACIO EN EL DISCO DE LA "
                 "CARPETA DEL PROGRAMA (%1) Y EN EL DE LA CARPETA TEMPORAL DEL SISTEMA, Y VUELVA A INICIAR EL "
                 "PROGRAMA."},
        {EIO, "Db.mdb NO SE PUDO LEER O ESCRIBIR: EL DISCO DIO UN ERROR. VUELVA A INICIAR EL PROGRAMA; SI EL ERROR "
              "SE REPITE, REVISE EL DISCO."},
        {EACCES, kSoloLectura},
        {EPERM, kSoloLectura},
        {EROFS, kSoloLectura},
    };
    struct Granja {
        const char* nombre;
        std::function<void(const AppTemporal&)> hacer;
    };
    const Granja granjas[] = {
        {"índices al revés", conIndicesAlReves},
        {"índices al revés y un código compartido",
         [](const AppTemporal& app) {
             conIndicesAlReves(app);
             auto con = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
             distinguirMayusculas(*con);
             repetidos::animalConDatos(*con, QStringLiteral("a1"));
         }},
    };
    for (const Granja& g : granjas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << g.nombre << ", " << std::strerror(c.error));
            AppTemporal app(false);
            g.hacer(app);
            const Foto antes = foto(app.carpeta());
            MensajesGuionados guion;
            QPointer<Splash> splash;
            {
                DiscoQueFalla disco;
                disco.armarCreacion("Db.mdb-journal", 1, c.error);
                splash = arranque::Iniciar();
                EXPECT_TRUE(disco.fallo());
            }
            EXPECT_FALSE(splash);
            ASSERT_EQ(guion.mostrados().size(), 1u);
            EXPECT_EQ(guion.ultimo().texto,
                      QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\r") +
                          QString::fromUtf8(c.motivo).arg(QDir::toNativeSeparators(app.carpeta())) +
                          QStringLiteral("\rEL PROGRAMA SE CERRARA."));
            EXPECT_EQ(foto(app.carpeta()), antes);
            arranque::Terminar();
            splash = arranque::Iniciar();
            ASSERT_TRUE(splash) << guion.ultimo().texto.toStdString();
            for (const QString& codigo : kCodigosAlReves)
                EXPECT_TRUE(Modulo::Bd().existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo = ?"), {codigo}))
                    << codigo.toStdString();
            EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            terminarArranque(splash);
        }
        // The program's folder made read-only (mode 0555) for the farm's
        // user, whom permissions bind: the journal's create is refused as
        // such.
        SCOPED_TRACE(testing::Message() << g.nombre << ", carpeta de solo lectura");
        AppTemporal app(false);
        g.hacer(app);
        const Foto antes = foto(app.carpeta());
        MensajesGuionados guion;
        {
            SoloLectura carpeta(app.carpeta(), {app.carpeta()});
            EXPECT_FALSE(arranque::Iniciar());
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\r") +
                                            QString::fromUtf8(kSoloLectura).arg(QDir::toNativeSeparators(app.carpeta())) +
                                            QStringLiteral("\rEL PROGRAMA SE CERRARA."));
        EXPECT_EQ(foto(app.carpeta()), antes);
        arranque::Terminar();
    }
}

// One bit of the page that holds the farm file's schema flipped: the engine
// cannot read the schema ("malformed database schema"), which is damage,
// told as such.
TEST(Arranque, UnBitCambiadoEnLaPaginaDelEsquemaSeDiceComoDano) {
    if (!enSubproceso(60)) return;  // a missing check would run the program's event loop
    for (const bool trasUnCierreNormal : {false, true}) {
        SCOPED_TRACE(trasUnCierreNormal ? "tras un cierre normal" : "tras una caída");
        AppTemporal app(false);
        MensajesGuionados guion;
        if (trasUnCierreNormal) {
            ASSERT_EQ(correrYSalir(), 0);
        }
        {
            QFile f(app.ruta(QStringLiteral("Db.mdb")));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(3 * 1024 + 200);
            char c = 0;
            ASSERT_TRUE(f.getChar(&c));
            f.seek(3 * 1024 + 200);
            f.putChar(static_cast<char>(c ^ 0x10));
        }
        if (trasUnCierreNormal) arranque::AnotarCierre();
        const Foto antes = foto(app.carpeta());
        QPointer<Splash> splash = arranque::Iniciar();
        EXPECT_FALSE(splash);
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(kDanada))) << guion.ultimo().texto.toStdString();
        EXPECT_EQ(foto(app.carpeta()), antes);
        arranque::Terminar();
    }
}

// A foreign Db.mdb is told with what makes it foreign.
TEST(Arranque, UnDbMdbAjenoDiceEnQueDifiere) {
    if (!enSubproceso(60)) return;  // a missing check would run the program's event loop
    struct Caso {
        const char* sql;
        const char* diferencia;
    };
    const Caso casos[] = {
        {"DROP TABLE pieles", "FALTA LA TABLA pieles"},
        {"CREATE INDEX caja_detalles ON caja (detalles)", "TIENE EL INDICE caja_detalles DE MAS"},
        {"ALTER TABLE caja ADD COLUMN nota TEXT", "LA TABLA caja TIENE LA COLUMNA nota DE MAS"},
        {"DROP TABLE cotizaciones; CREATE TABLE cotizaciones (id INTEGER PRIMARY KEY AUTOINCREMENT, moneda TEXT "
         "COLLATE ES, valor REAL)",
         "A LA TABLA cotizaciones LE FALTA LA COLUMNA fecha"},
        {"DROP INDEX caja_fecha; CREATE INDEX caja_fecha ON caja (detalles)",
         "EL INDICE caja_fecha ESTA HECHO DE OTRA MANERA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        AppTemporal app(false);
        cambiarEsquema(app.ruta(QStringLiteral("Db.mdb")), c.sql);
        MensajesGuionados guion;
        EXPECT_FALSE(arranque::Iniciar());
        ASSERT_EQ(guion.mostrados().size(), 1u);
        const QString texto = guion.ultimo().texto;
        EXPECT_TRUE(texto.contains(QString::fromUtf8(kAjena) + QStringLiteral(": ") + QString::fromUtf8(c.diferencia) +
                                   QStringLiteral(". EL ARCHIVO NO SE TOCO.")))
            << texto.toStdString();
        arranque::Terminar();
    }
}

// ---- No second thread to be had ----

namespace {

// While set, the system refuses the threads the standard library makes
// (std::thread, std::async), as when a process has used up the threads it
// may have; the toolkit's own (its painting's) are let be, or it would
// wait for them without end.
std::atomic<bool> sinHilos{false};

bool esDeLaBibliotecaEstandar(void* (*rutina)(void*)) {
    Dl_info info{};
    return ::dladdr(reinterpret_cast<void*>(rutina), &info) != 0 && info.dli_fname &&
           std::string_view(info.dli_fname).find("libstdc++") != std::string_view::npos;
}

}  // namespace

extern "C" int pthread_create(pthread_t* hilo, const pthread_attr_t* atributos, void* (*rutina)(void*), void* arg) {
    using Crear = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Crear>(::dlsym(RTLD_NEXT, "pthread_create"));
    if (sinHilos && esDeLaBibliotecaEstandar(rutina)) return EAGAIN;
    return real(hilo, atributos, rutina, arg);
}

// The start after a crash checks the whole file on two threads; when no
// thread can be made, on the program's own, and the farm starts.
TEST(Arranque, SinHilosQueHacerLaRevisionCompletaSeHaceEnElPropio) {
    if (!enSubproceso(60)) return;  // an abort would end the test program
    AppTemporal app(false);
    conIndicesAlReves(app);
    MensajesGuionados guion;
    sinHilos = true;
    QPointer<Splash> splash = arranque::Iniciar();
    sinHilos = false;
    ASSERT_TRUE(splash) << guion.ultimo().texto.toStdString();
    EXPECT_TRUE(guion.vacio());
    cadaAnimalSeEncuentra(Modulo::Bd());
    terminarArranque(splash);
}

// Farms whose records share a key (an animal's code, a battery's name) as
// the program takes keys, each met by the start as the user meets it: after
// a kill (the whole check) or, for a file of another text order, a normal
// start too. The farm opens; the user reads once which record got which
// key; the file is whole in the engine's terms, every record is found by its
// key, and every row naming a record still names its own.
TEST(Arranque, LosRegistrosQueCompartenUnaClaveSeSeparanAlIniciarYSeDiceCual) {
    using repetidos::animalConDatos;
    using repetidos::bateriaConDatos;
    const QString modificar = QStringLiteral("PUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN "
                                             "LA LISTA Y PULSE -MODIFICAR-.");
    const QString animales = "\rCADA UNO CONSERVA SUS PROPIOS DATOS.\r" + modificar;
    struct Granja {
        const char* nombre;
        std::function<void(Conexion&)> hacer;  // on a connection that lets shared keys in
        QString mensaje;
        bool deOtroOrden = false;
        bool trasUnCierreNormal = false;
    };
    const Granja granjas[] = {
        {"un par en su orden", [](Conexion& con) { animalConDatos(con, "A1"); animalConDatos(con, "a1"); },
         "EL ANIMAL a1 COMPARTIA EL CODIGO CON A1: AHORA SE LLAMA a1-2." + animales},
        {"un par fuera de su orden", [](Conexion& con) { animalConDatos(con, "a1"); animalConDatos(con, "A1"); },
         "EL ANIMAL A1 COMPARTIA EL CODIGO CON a1: AHORA SE LLAMA A1-2." + animales},
        {"dos pares en un índice",
         [](Conexion& con) {
             animalConDatos(con, "b7"); animalConDatos(con, "A1"); animalConDatos(con, "a1"); animalConDatos(con, "B7");
         },
         "EL ANIMAL a1 COMPARTIA EL CODIGO CON A1: AHORA SE LLAMA a1-2.\r"
         "EL ANIMAL B7 COMPARTIA EL CODIGO CON b7: AHORA SE LLAMA B7-2." + animales},
        {"tres en una clave",
         [](Conexion& con) { animalConDatos(con, "Ab"); animalConDatos(con, "AB"); animalConDatos(con, "ab"); },
         "EL ANIMAL AB COMPARTIA EL CODIGO CON Ab: AHORA SE LLAMA AB-2.\r"
         "EL ANIMAL ab COMPARTIA EL CODIGO CON Ab: AHORA SE LLAMA ab-3." + animales},
        {"el mismo código dos veces",
         [](Conexion& con) {
             ningunaClaveIgual(con);
             animalConDatos(con, "a1");
             con.ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('a1')"));
         },
         "EL ANIMAL a1 COMPARTIA EL CODIGO CON a1: AHORA SE LLAMA a1-2 (SUS DATOS NO SE DISTINGUIAN DE LOS DE a1 Y "
         "QUEDARON CON a1).\r" + modificar},
        {"dos baterías",
         [](Conexion& con) { bateriaConDatos(con, "Galpon Sur"); bateriaConDatos(con, "GALPON SUR"); },
         "LA BATERIA GALPON SUR COMPARTIA EL NOMBRE CON Galpon Sur: AHORA SE LLAMA GALPON SUR-2.\r"
         "CADA UNA CONSERVA SUS PROPIOS DATOS.\r"
         "PUEDE DARLE OTRO NOMBRE A UNA BATERIA EN LA CONFIGURACION DE BATERIAS."},
        {"otro orden en un arranque normal", [](Conexion& con) { animalConDatos(con, "Ñu"); animalConDatos(con, "ñu"); },
         "EL ANIMAL ñu COMPARTIA EL CODIGO CON Ñu: AHORA SE LLAMA ñu-2." + animales, true, true},
        {"otro orden tras un corte", [](Conexion& con) { animalConDatos(con, "ñu"); animalConDatos(con, "Ñu"); },
         "EL ANIMAL Ñu COMPARTIA EL CODIGO CON ñu: AHORA SE LLAMA Ñu-2." + animales, true},
    };
    for (const Granja& g : granjas) {
        SCOPED_TRACE(g.nombre);
        AppTemporal app(false);
        {
            auto con = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
            distinguirMayusculas(*con);
            g.hacer(*con);
            if (g.deOtroOrden) con->ejecutar(QStringLiteral("PRAGMA user_version = 0"));
        }
        if (g.trasUnCierreNormal) arranque::AnotarCierre();
        ASSERT_EQ(arranque::CerroBien(), g.trasUnCierreNormal);
        MensajesGuionados guion;
        QPointer<Splash> splash = arranque::Iniciar();
        ASSERT_TRUE(splash) << guion.textos().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(guion.textos(), QStringList{g.mensaje});
        EXPECT_EQ(guion.ultimo().icono, Icono::Exclamacion);
        Conexion& con = Modulo::Bd();
        EXPECT_EQ(con.valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(repetidos::noEncontrados(con), QStringList());
        EXPECT_EQ(repetidos::datosAjenos(con), QStringList());
        terminarArranque(splash);
        // Nothing is left for the next start to tell.
        splash = arranque::Iniciar();
        ASSERT_TRUE(splash);
        EXPECT_EQ(guion.mostrados().size(), 1u) << guion.ultimo().texto.toStdString();
        terminarArranque(splash);
    }
}

namespace {

// A record's own: its key and the rows marked as its own, each with what it
// names.
QStringList suyos(Conexion& con, const QString& tabla, qint64 fila) {
    const bool animal = tabla == QLatin1String("animales");
    QStringList r{con.valor(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                .arg(animal ? QStringLiteral("codigo") : QStringLiteral("nombre"), tabla),
                            {fila})
                      .toString()};
    const QString marca = (animal ? QStringLiteral("a:") : QStringLiteral("b:")) + QString::number(fila);
    for (const char* sql : {"SELECT 'tarea ' || asignado FROM tareas WHERE obser = ?",
                            "SELECT 'animal ' || codigo || ' ' || ifnull(codigomadre, '') || ' ' || ifnull(bateria, '') "
                            "FROM animales WHERE observaciones = ?",
                            "SELECT 'ficha ' || codigo FROM FiClas WHERE observaciones = ?",
                            "SELECT 'piel ' || codigo FROM pieles WHERE detalles = ?"}) {
        Consulta c(con, QString::fromLatin1(sql), {marca});
        while (c.siguiente()) r << c.texto(0);
    }
    return r;
}

// The list's row that shows the key.
int filaDe(const ModeloLista& m, int columna, const QString& clave) {
    for (int i = 0; i < m.cantidad(); ++i)
        if (m.texto(i, columna) == clave) return i;
    ADD_FAILURE() << "no se lista " << clave.toStdString();
    return -1;
}

}  // namespace

// Two animals ("a1", the earlier row, and "A1") and two batteries sharing a
// key in indexes out of order, met by the start after a kill and separated.
// Then the user renames and deletes each separated record from its list
// (the animal list and its record, the batteries' configuration): only that
// record and its own rows change; the first one's stay as they were.
TEST(Arranque, DosAnimalesConUnCodigoSeSeparanYCadaUnoSeCambiaOSeBorraSoloDesdeSuLista) {
    AppTemporal app(false);
    qint64 a1 = 0, A1 = 0, sur = 0, SUR = 0;
    {
        auto con = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
        distinguirMayusculas(*con);
        a1 = repetidos::animalConDatos(*con, QStringLiteral("a1"));
        A1 = repetidos::animalConDatos(*con, QStringLiteral("A1"));
        sur = repetidos::bateriaConDatos(*con, QStringLiteral("sur"));
        SUR = repetidos::bateriaConDatos(*con, QStringLiteral("SUR"));
        con->ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('Este', 1, 1), ('ESTE', 1, 1)"));
    }
    MensajesGuionados guion;
    QPointer<Splash> splash = arranque::Iniciar();
    ASSERT_TRUE(splash);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto,
              QStringLiteral("EL ANIMAL A1 COMPARTIA EL CODIGO CON a1: AHORA SE LLAMA A1-2.\r"
                             "LA BATERIA ESTE COMPARTIA EL NOMBRE CON Este: AHORA SE LLAMA ESTE-2.\r"
                             "LA BATERIA SUR COMPARTIA EL NOMBRE CON sur: AHORA SE LLAMA SUR-2.\r"
                             "CADA UNO CONSERVA SUS PROPIOS DATOS.\r"
                             "PUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN LA LISTA Y PULSE -MODIFICAR-.\r"
                             "PUEDE DARLE OTRO NOMBRE A UNA BATERIA EN LA CONFIGURACION DE BATERIAS."));
    Conexion& con = Modulo::Bd();
    const QStringList delPrimero = suyos(con, QStringLiteral("animales"), a1);
    const QStringList deLaPrimera = suyos(con, QStringLiteral("baterias"), sur);
    EXPECT_EQ(suyos(con, QStringLiteral("animales"), A1),
              (QStringList{"A1-2", "tarea A1-2", QStringLiteral("animal cria de %1 A1-2 ").arg(A1), "ficha A1-2",
                           "piel A1-2"}));

    // The animal list: "A1-2" opened and given another code.
    {
        AMain p;
        p.lista()->seleccionarFila(filaDe(*p.lista()->modelo(), listaAnimales::ColCodigo, QStringLiteral("A1-2")));
        dialogos::DialogosGuionados dialogos;
        dialogos.alAbrir([](QDialog& d) {
            auto& r = dynamic_cast<Anew&>(d);
            EXPECT_EQ(r.TxtCodigo()->text(), QStringLiteral("A1-2"));
            r.TxtCodigo()->setText(QStringLiteral("Z9"));
            auto* aceptar = r.findChild<QPushButton*>(QStringLiteral("Command1"));
            ASSERT_NE(aceptar, nullptr);
            aceptar->click();
        });
        p.boton(4)->trigger();
        ASSERT_EQ(dialogos.abiertos(), QStringList{QStringLiteral("Anew")});
        EXPECT_EQ(suyos(con, QStringLiteral("animales"), A1),
                  (QStringList{"Z9", "tarea Z9", QStringLiteral("animal cria de %1 Z9 ").arg(A1), "ficha Z9", "piel Z9"}));
        EXPECT_EQ(suyos(con, QStringLiteral("animales"), a1), delPrimero);
        // Then deleted from the list.
        MensajesGuionados si({mensajes::Respuesta::Si});
        p.lista()->seleccionarFila(filaDe(*p.lista()->modelo(), listaAnimales::ColCodigo, QStringLiteral("Z9")));
        p.boton(3)->trigger();
        EXPECT_FALSE(con.existe(QStringLiteral("SELECT 1 FROM animales WHERE rowid = ?"), {A1}));
        EXPECT_EQ(suyos(con, QStringLiteral("animales"), a1), delPrimero);
    }
    // The batteries' configuration: "SUR-2" renamed, "ESTE-2" deleted.
    {
        CBat d;
        ListaIconos* lista = d.findChild<ListaIconos*>(QStringLiteral("ListaB"));
        ASSERT_NE(lista, nullptr);
        MensajesGuionados si({mensajes::Respuesta::Si});
        d.ListaB_Click(filaDe(*lista->modelo(), 1, QStringLiteral("SUR-2")));
        d.findChild<QLineEdit*>(QStringLiteral("BNombre"))->setText(QStringLiteral("NORTE"));
        d.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
        EXPECT_EQ(suyos(con, QStringLiteral("baterias"), SUR),
                  (QStringList{"NORTE", "tarea Bateria: NORTE", QStringLiteral("animal en %1  NORTE").arg(SUR)}))
            << si.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(suyos(con, QStringLiteral("baterias"), sur), deLaPrimera);
        d.ListaB_Click(filaDe(*lista->modelo(), 1, QStringLiteral("ESTE-2")));
        d.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        EXPECT_EQ(granja::filas(QStringLiteral("SELECT nombre FROM baterias ORDER BY rowid")),
                  (QStringList{"sur", "NORTE", "Este"}));
        EXPECT_EQ(suyos(con, QStringLiteral("baterias"), sur), deLaPrimera);
    }
    EXPECT_EQ(con.valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    terminarArranque(splash);
}
