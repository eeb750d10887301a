/*
 * Tests the farm header dialog CCab and the logo chooser ElegirLogo. Each test builds a throwaway
 * installation with AppTemporal, drives the dialog through its named child widgets and buttons
 * (Command1 accepts, Command2 cancels, Command3 chooses the logo), then reads the usuario row of
 * Db.mdb and Rep.mdb back by column position. Message boxes and file choosers are caught by
 * scripted objects, so nothing blocks and each shown text can be checked. The failure cases break
 * Rep.mdb or make Db.mdb read-only, then check that nothing is written, that exactly one message
 * is shown and that the shared connection Modulo::Bd() ends on Db.mdb.
 */
#include "AppTemporal.h"
#include "ElegirRuta.h"
#include "SoloLectura.h"
#include "app/CCab.h"
#include "common/Cabana.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using mensajes::Icono;
using mensajes::MensajesGuionados;

namespace {

// The order must follow columns 1 to 7 of usuario: escribir pairs textos[i] with kCajas[i], and
// the accept test compares column i with textos[i - 1].
const QStringList kCajas = {"Nombre", "Direccion", "Localidad", "Cp", "Telefono", "Email", "Logo"};

// EXPECT_NE rather than ASSERT_NE, because gtest's ASSERT macros can only be used in functions
// returning void; a missing box is recorded and null is returned.
QLineEdit* caja(QWidget& w, const QString& nombre) {
    auto* c = w.findChild<QLineEdit*>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
}

// The ASSERT only leaves pulsar, not the calling test; click() runs the button's handler before it
// returns.
void pulsar(QWidget& w, const char* nombre) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    b->click();
}

// Columns 0 to 8 of the first usuario row of a file, read by position.
QVariantList filaUsuario(const QString& ruta, const std::optional<QString>& clave) {
    // Opens a connection of its own, so it sees what is on disk and not the state of Modulo::Bd().
    // It returns an empty list when the table has no row, which is why callers assert a size of 9
    // before indexing.
    auto con = Conexion::abrir(ruta, clave);
    Consulta c(*con, QStringLiteral("SELECT * FROM usuario ORDER BY rowid"));
    QVariantList r;
    if (c.siguiente())
        for (int i = 0; i < c.columnas(); ++i) r << c.valor(i);
    return r;
}

// Db.mdb is opened with the installation key and Rep.mdb with none.
QVariantList filaDb(const AppTemporal& app) { return filaUsuario(app.ruta("Db.mdb"), instalacion::claveBase()); }
QVariantList filaRep(const AppTemporal& app) { return filaUsuario(app.ruta("Rep.mdb"), std::nullopt); }

void escribir(CCab& dlg, const QStringList& textos, const QDate& inicio) {
    for (int i = 0; i < kCajas.size(); ++i) caja(dlg, kCajas[i])->setText(textos[i]);
    dlg.findChild<SelectorFecha*>(QStringLiteral("Dt"))->setDate(inicio);
}

// Opens Rep.mdb without a key, as filaRep does, and runs one statement to set up or break the copy
// before the dialog touches it.
void enRep(const QString& sql) {
    auto rep = Conexion::abrir(instalacion::rutaEnAplicacion("Rep.mdb"), std::nullopt);
    rep->ejecutar(sql);
}

// What was not done, then on a line of its own the reason in Spanish with
// the engine's words in parentheses after it.
bool conMotivo(const QString& texto, const char* queFallo) {
    // For "NO SE PUDIERON GUARDAR LOS DATOS DE LA CABAÑA\rEL ARCHIVO ... (disk I/O error)" the
    // split gives two lines, and the second passes. A second line made only of "(disk I/O error)"
    // fails, because a Spanish reason must come first.
    const QStringList lineas = texto.split(QLatin1Char('\r'));
    return lineas.size() == 2 && lineas[0] == QString::fromUtf8(queFallo) && !lineas[1].startsWith(QLatin1Char('(')) &&
           lineas[1].contains(QStringLiteral(" (")) && lineas[1].endsWith(QLatin1Char(')'));
}

}  // namespace

TEST(CCab, CargaLaFilaDeLaCabanaYDejaVaciasLasColumnasNulas) {
    AppTemporal app;
    // With no WHERE the update sets every row; filaUsuario and the dialog both use the first.
    Modulo::Bd().ejecutar("UPDATE usuario SET nombre='La Esperanza', cp=NULL, logo='/img/logo.jpg', "
                          "finicio='2003-04-05'");
    CCab dlg;
    EXPECT_EQ(dlg.windowTitle(), "Datos de Cabaña");
    EXPECT_EQ(caja(dlg, "Nombre")->text(), "La Esperanza");
    EXPECT_EQ(caja(dlg, "Cp")->text(), "");
    EXPECT_EQ(caja(dlg, "Logo")->text(), "/img/logo.jpg");
    EXPECT_EQ(dlg.findChild<SelectorFecha*>("Dt")->date(), QDate(2003, 4, 5));

    // Loading happens when the dialog is built, so a second dialog is needed to see the NULL date
    // fall back to today.
    Modulo::Bd().ejecutar("UPDATE usuario SET finicio=NULL");
    CCab sinFecha;
    EXPECT_EQ(sinFecha.findChild<SelectorFecha*>("Dt")->date(), QDate::currentDate());
}

TEST(CCab, AceptarGuardaLaFilaYLaCopiaDelEncabezadoSinTocarLaFechaDeRep) {
    struct Caso {
        const char* nombre;
        QStringList textos;
    };
    // The empty case proves that empty boxes are written as empty strings, not as NULL.
    const Caso casos[] = {
        {"completa", {"La Esperanza", "Ruta 5 km 3", "Tandil", "7000", "0249-444", "granja@x.ar", "/img/l.JPG"}},
        {"vacia", {"", "", "", "", "", "", ""}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AppTemporal app;
        enRep("UPDATE usuario SET finicio='sin tocar', nombre='viejo'");
        CCab dlg;
        escribir(dlg, caso.textos, QDate(2001, 2, 3));
        pulsar(dlg, "Command1");
        EXPECT_EQ(dlg.result(), QDialog::Accepted);

        // Column 0 is skipped, columns 1 to 7 hold the seven boxes and column 8 holds the start
        // date in ISO form, e.g. 2001-02-03.
        const QVariantList db = filaDb(app), rep = filaRep(app);
        ASSERT_EQ(db.size(), 9);
        ASSERT_EQ(rep.size(), 9);
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(db[i].toString(), caso.textos[i - 1]) << i;
            EXPECT_FALSE(db[i].isNull()) << "un texto vacío se guarda vacío, no nulo: " << i;
            EXPECT_EQ(rep[i].toString(), caso.textos[i - 1]) << i;
        }
        EXPECT_EQ(db[8].toString(), "2001-02-03");
        EXPECT_EQ(rep[8].toString(), "sin tocar");
        // Saving the copy moves through Rep.mdb, but the shared connection must end on Db.mdb, as
        // the next line's read shows.
        EXPECT_EQ(Modulo::Bd().ruta(), app.ruta("Db.mdb"));
        EXPECT_EQ(Modulo::Bd().valor("SELECT nombre FROM usuario").toString(), caso.textos[0]);
    }
}

TEST(CCab, SiElEncabezadoNoSePuedeGuardarNoSeGuardaNadaAvisaYLaConexionVuelveADb) {
    struct Caso {
        const char* nombre;
        std::function<void(const AppTemporal&)> romper;
    };
    // Four ways Rep.mdb can fail: the file is gone, the table is gone, the file is not a database,
    // and the UPDATE itself is refused.
    const Caso casos[] = {
        {"Rep.mdb falta", [](const AppTemporal& a) { QFile::remove(a.ruta("Rep.mdb")); }},
        {"Rep.mdb sin tabla usuario", [](const AppTemporal&) { enRep("DROP TABLE usuario"); }},
        {"Rep.mdb no es una base", [](const AppTemporal& a) {
             QFile f(a.ruta("Rep.mdb"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(4096, 'x'));
         }},
        {"la escritura en Rep.mdb falla", [](const AppTemporal&) {
             // Rep.mdb opens and has its table, so only the write fails; this covers the case
             // where opening succeeds.
             enRep("CREATE TRIGGER falla BEFORE UPDATE ON usuario BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END");
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        AppTemporal app;
        // Known values in Db.mdb, to show afterwards that the failed save wrote none of the new
        // ones.
        Modulo::Bd().ejecutar("UPDATE usuario SET nombre = 'Vieja', finicio = '2001-02-03'");
        caso.romper(app);
        MensajesGuionados guion;
        CCab dlg;
        caja(dlg, "Nombre")->setText("Nueva");
        pulsar(dlg, "Command1");

        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_TRUE(conMotivo(guion.ultimo().texto, "NO SE PUDIERON GUARDAR LOS DATOS DE LA CABAÑA"))
            << guion.ultimo().texto.toStdString();
        EXPECT_EQ(guion.ultimo().titulo, "Atencion");
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // The typed text stays in the box so the user can try again.
        EXPECT_EQ(caja(dlg, "Nombre")->text(), "Nueva");
        EXPECT_EQ(Modulo::Bd().ruta(), app.ruta("Db.mdb"));
        // Nothing was saved: Db.mdb holds what it held.
        EXPECT_EQ(Modulo::Bd().valor("SELECT nombre FROM usuario").toString(), "Vieja");
        EXPECT_EQ(Modulo::Bd().valor("SELECT finicio FROM usuario").toString(), "2001-02-03");
    }
}

TEST(CCab, ConDbMdbDeSoloLecturaAvisaYNoGuardaNada) {
    AppTemporal app;
    Modulo::Bd().ejecutar("UPDATE usuario SET nombre = 'Vieja'");
    enRep("UPDATE usuario SET nombre = 'Vieja'");
    // The base is closed before the read-only guard, because an already open connection keeps
    // writing; only a new open sees the read-only file.
    Modulo::CerrarBase();
    {
        SoloLectura soloLectura(app.carpeta(), {app.ruta("Db.mdb")});
        Modulo::AbrirBase("db");
        MensajesGuionados guion;
        CCab dlg;
        caja(dlg, "Nombre")->setText("Nueva");
        pulsar(dlg, "Command1");
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_TRUE(guion.ultimo().texto.startsWith(
            QStringLiteral("NO SE PUDIERON GUARDAR LOS DATOS DE LA CABAÑA\rEL ARCHIVO DE LA BASE DE DATOS O SU CARPETA "
                           "ES DE SOLO LECTURA (")))
            << guion.ultimo().texto.toStdString();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // Closed inside the scope so the reopen below happens after write access is restored.
        Modulo::CerrarBase();
    }
    Modulo::AbrirBase("db");
    EXPECT_EQ(Modulo::Bd().valor("SELECT nombre FROM usuario").toString(), "Vieja");
    // AbrirBase("rep") switches the shared connection to Rep.mdb, to check the copy was not
    // written either.
    Modulo::AbrirBase("rep");
    EXPECT_EQ(Modulo::Bd().valor("SELECT nombre FROM usuario").toString(), "Vieja");
}

TEST(CCab, CancelarNoGuarda) {
    AppTemporal app;
    CCab dlg;
    caja(dlg, "Nombre")->setText("No se guarda");
    pulsar(dlg, "Command2");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // A fresh installation has a NULL nombre, so NULL here means the cancelled text never reached
    // either file.
    EXPECT_TRUE(filaDb(app)[1].isNull());
    EXPECT_TRUE(filaRep(app)[1].isNull());
}

TEST(CCab, EnterEnUnaCajaNoPulsaNingunBoton) {
    AppTemporal app;
    CCab dlg;
    dlg.show();
    MensajesGuionados mensajes;
    dialogos::DialogosGuionados dialogos;
    // The date selector Dt is added to the seven boxes so it is checked too.
    QStringList cajas = kCajas;
    cajas << "Dt";
    for (const QString& nombre : cajas) {
        SCOPED_TRACE(nombre.toStdString());
        auto* w = dlg.findChild<QWidget*>(nombre);
        ASSERT_TRUE(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_TRUE(dialogos.abiertos().isEmpty());  // not the logo chooser
        EXPECT_TRUE(dlg.isVisible());                // neither accepted nor cancelled
    }
    EXPECT_TRUE(mensajes.vacio());
}

// By extension only jpg, gif and bmp are accepted, case-insensitively and by the last extension:
// logo.Gif.bmp passes while granja.jpeg, a real JPEG, is refused. The file must also decode as an
// image and be a regular file.
TEST(ElegirLogo, AceptaSoloImagenesLegiblesDeNombreJpgGifBmp) {
    QTemporaryDir dir;
    auto ruta = [&](const char* n) { return QDir(dir.path()).filePath(QString::fromUtf8(n)); };
    QImage imagen(40, 20, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    ASSERT_TRUE(imagen.save(ruta("granja.JPG"), "JPG"));
    ASSERT_TRUE(imagen.save(ruta("granja.jpeg"), "JPG"));
    ASSERT_TRUE(imagen.save(ruta("logo.Gif.bmp"), "BMP"));
    {
        QFile f(ruta("texto.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
    }
    // Opening a FIFO for reading blocks until a writer appears, so the check must turn it down
    // without waiting on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(ruta("tuberia.jpg")).constData(), 0600), 0);
    // A link to an endless device that has a picture extension.
    ASSERT_TRUE(QFile::link("/dev/zero", ruta("dispositivo.bmp")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("carpeta.gif"));

    struct Caso {
        const char* archivo;
        bool aceptado;
    };
    const Caso casos[] = {
        {"granja.JPG", true},  {"logo.Gif.bmp", true},     {"granja.jpeg", false},
        {"texto.jpg", false},  {"tuberia.jpg", false},     {"dispositivo.bmp", false},
        {"carpeta.gif", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        // Starts as "anterior" so a refused choice can be seen to leave the box unchanged.
        QLineEdit destino(QStringLiteral("anterior"));
        MensajesGuionados mensajes;
        dialogos::DialogosGuionados dialogos;
        // The chooser itself would only return an existing file; the check
        // must hold whatever path comes back.
        dialogos.alAbrir([&](QDialog& d) {
            qobject_cast<QFileDialog*>(&d)->selectFile(ruta(caso.archivo));
            d.done(QDialog::Accepted);
        });
        ElegirLogo(&destino);
        // Exactly one file chooser per call.
        ASSERT_EQ(dialogos.abiertos(), QStringList{"QFileDialog"});
        if (caso.aceptado) {
            EXPECT_EQ(destino.text(), ruta(caso.archivo));
            EXPECT_TRUE(mensajes.vacio());
        } else {
            EXPECT_EQ(destino.text(), "anterior");
            ASSERT_EQ(mensajes.mostrados().size(), 1u);
            EXPECT_EQ(mensajes.ultimo().texto, "IMAGEN NO VALIDA");
            EXPECT_EQ(mensajes.ultimo().icono, Icono::Informacion);
            EXPECT_EQ(mensajes.ultimo().titulo, "Atencion");
        }
    }
}

TEST(ElegirLogo, ElBotonDelDialogoEscribeLaRutaEnLogoYCancelarNoCambiaNada) {
    AppTemporal app;
    QImage imagen(10, 10, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(app.ruta("logo.bmp"), "BMP"));
    CCab dlg;
    dialogos::DialogosGuionados dialogos;
    elegirRuta(dialogos, app.ruta("logo.bmp"));
    pulsar(dlg, "Command3");
    EXPECT_EQ(caja(dlg, "Logo")->text(), app.ruta("logo.bmp"));

    // An empty path answers the chooser as cancelled; the box must keep the earlier logo.
    elegirRuta(dialogos, {});
    pulsar(dlg, "Command3");
    EXPECT_EQ(caja(dlg, "Logo")->text(), app.ruta("logo.bmp"));
}

// Db.mdb that at the way back opens only for reading: the connection never
// goes on read-only, the user is told the save did not end as it should,
// and the next use of the connection opens Db.mdb again.
TEST(CCab, SiAlVolverDbMdbSoloSePuedeLeerAvisaYLaSiguienteAccionLaReabre) {
    AppTemporal app;
    MensajesGuionados guion;
    CCab dlg;
    caja(dlg, "Nombre")->setText("Nueva");
    {
        // The open connection still writes; only a new open feels it.
        SoloLectura soloLectura(app.carpeta(), {app.ruta("Db.mdb")});
        pulsar(dlg, "Command1");
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_TRUE(conMotivo(guion.ultimo().texto,
                              "LOS DATOS DE LA CABAÑA SE GUARDARON, PERO NO SE PUDO VOLVER A ABRIR LA BASE DE DATOS Db.mdb"))
            << guion.ultimo().texto.toStdString();
        EXPECT_TRUE(guion.ultimo().texto.contains("SOLO LECTURA ("));
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // After the failed reopen no connection is kept, rather than one left read-only.
        EXPECT_FALSE(Modulo::BaseDatos);
    }
    // The next Bd() call opens Db.mdb again, now writable, and finds the saved name.
    EXPECT_EQ(Modulo::Bd().valor("SELECT nombre FROM usuario").toString(), "Nueva");
    EXPECT_EQ(sqlite3_db_readonly(Modulo::Bd().handle(), "main"), 0);
    EXPECT_EQ(filaRep(app)[1].toString(), "Nueva");
}
