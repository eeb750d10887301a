#include "AppTemporal.h"
#include "DerivacionBreve.h"
#include "CodigosRepetidos.h"
#include "DiscoLleno.h"
#include "DiscoQueFalla.h"
#include "ElegirRuta.h"
#include "IndicesAlReves.h"
#include "EnSubproceso.h"
#include "EsperaBreve.h"
#include "SoloLectura.h"
#include "app/CBackUp.h"
#include "app/Respaldo.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Texto.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

using mensajes::Icono;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

QString clave() { return *instalacion::claveBase(); }

void agregarAnimales(Conexion& con, const QString& prefijo, int cantidad) {
    Transaccion t(con);
    for (int i = 0; i < cantidad; ++i)
        con.ejecutar("INSERT INTO animales (codigo, observaciones) VALUES (?, ?)",
                     {prefijo + QString::number(i), QString(200, QLatin1Char('x'))});
    t.confirmar();
}

// More pages than one step of the engine's copy (4096).
void agrandar(Conexion& con) {
    con.ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                 "INSERT INTO animales (codigo, observaciones) SELECT 'G' || i, hex(randomblob(1000)) FROM n");
    ASSERT_GT(con.valor("PRAGMA page_count").toInt(), 4096);
}

QStringList codigos(Conexion& con) {
    QStringList r;
    Consulta c(con, "SELECT codigo FROM animales ORDER BY codigo");
    while (c.siguiente()) r << c.texto(0);
    return r;
}

QStringList codigosDe(const QString& ruta) { return codigos(*Conexion::abrir(ruta, clave())); }

QStringList archivos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribirArchivo(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// A copy of the live database, changed to one's taste.
QString copiaModificada(const AppTemporal& app, const QString& carpeta, const char* sql = nullptr) {
    const QString ruta = QDir(carpeta).filePath("Db.mdb");
    QFile::remove(ruta);
    EXPECT_TRUE(QFile::copy(app.ruta("Db.mdb"), ruta));
    if (sql) Conexion::abrir(ruta, clave())->ejecutarScript(QString::fromUtf8(sql));
    return ruta;
}

// The codes of the animals the engine cannot find through the index of the
// codes.
QStringList perdidos(Conexion& con) {
    QStringList r;
    for (const QString& codigo : codigos(con))
        if (!con.existe("SELECT 1 FROM animales WHERE codigo = ?", {codigo})) r << codigo;
    return r;
}

// The file is whole and every row is found through its indexes: a code in
// use is refused.
void quedaSana(const QString& ruta) {
    auto con = Conexion::abrir(ruta, clave());
    EXPECT_EQ(con->valor("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(perdidos(*con), QStringList{});
    try {
        con->ejecutar("INSERT INTO animales (codigo) VALUES ('A3')");
        ADD_FAILURE() << "un código repetido se aceptó";
    } catch (const ErrorBase& e) {
        EXPECT_TRUE(e.esClaveDuplicada());
    }
}

void pulsar(QDialog& dlg, const char* nombre) {
    auto* b = dlg.findChild<QPushButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    b->click();
}

// The program goes on reading and writing its own farm database.
void sigueEnLaBaseViva(const AppTemporal& app) {
    ASSERT_TRUE(Modulo::BaseDatos);
    EXPECT_EQ(Modulo::Bd().ruta(), app.ruta("Db.mdb"));
    Modulo::Bd().ejecutar("INSERT INTO animales (codigo) VALUES ('despues')");
    EXPECT_TRUE(Modulo::Bd().existe("SELECT 1 FROM animales WHERE codigo='despues'"));
    Modulo::Bd().ejecutar("DELETE FROM animales WHERE codigo='despues'");
}

class BackUp : public ::testing::Test {
protected:
    void SetUp() override { agregarAnimales(Modulo::Bd(), "A", 5); }

    // Generates a backup through the dialog into the folder.
    void generar(const QString& carpeta) {
        CBackUp dlg;
        elegirRuta(dialogos_, carpeta);
        pulsar(dlg, "Command2");
    }
    // Restores through the dialog from the file, answering the confirmation.
    void restaurar(const QString& archivo, Respuesta respuesta = Respuesta::Si) {
        CBackUp dlg;
        elegirRuta(dialogos_, archivo);
        mensajes_.responder(respuesta);
        pulsar(dlg, "Command3");
    }
    // The restore was told done, and the live file is whole in today's text
    // order.
    void restauradaEnElOrdenDeHoy() {
        ASSERT_EQ(mensajes_.mostrados().size(), 2u) << mensajes_.textos().join('|').toStdString();
        EXPECT_EQ(mensajes_.ultimo().texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE");
        auto viva = Conexion::abrir(app_.ruta("Db.mdb"), clave());
        EXPECT_EQ(viva->valor("PRAGMA user_version").toInt(), texto::kVersionOrden);
        EXPECT_EQ(viva->valor("PRAGMA integrity_check").toString(), "ok");
    }

    AppTemporal app_;
    QTemporaryDir fuera_;
    dialogos::DialogosGuionados dialogos_;
    MensajesGuionados mensajes_;
};

// The cases that back up or restore the farm over and over: its files are
// made and opened with keys derived in a few rounds, most of such a case's
// time otherwise.
class BackUpRepetido : private DerivacionBreve, public BackUp {};

}  // namespace

TEST_F(BackUp, GeneraEnLaCarpetaUnaCopiaCompactadaQueAbreConLaClave) {
    // Rows added and then deleted leave free pages that the backup compacts away.
    agregarAnimales(Modulo::Bd(), "borrado", 2000);
    Modulo::Bd().ejecutar("DELETE FROM animales WHERE codigo LIKE 'borrado*'");
    ASSERT_GT(Modulo::Bd().valor("PRAGMA freelist_count").toInt(), 0);
    const QStringList antes = codigos(Modulo::Bd());
    const QByteArray vivo = contenido(app_.ruta("Db.mdb"));

    generar(fuera_.path());

    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_EQ(mensajes_.ultimo().texto, "BACK UP GENERADO CORRECTAMENTE EN: \r" + fuera_.path() +
                                            "/ \r\rNOMBRE DEL ARCHIVO:\rDb.mdb ");
    EXPECT_EQ(mensajes_.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion!");
    EXPECT_EQ(codigosDe(QDir(fuera_.path()).filePath("Db.mdb")), antes);
    EXPECT_EQ(archivos(fuera_.path()), QStringList{"Db.mdb"});
    EXPECT_FALSE(archivos(app_.carpeta()).contains("db2.mdb"));
    EXPECT_EQ(Conexion::abrir(QDir(fuera_.path()).filePath("Db.mdb"), clave())->valor("PRAGMA freelist_count").toInt(), 0);
    EXPECT_TRUE(respaldo::esBaseDelSistema(QDir(fuera_.path()).filePath("Db.mdb")));
    // The live file is only read.
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
    EXPECT_EQ(codigos(Modulo::Bd()), antes);
    // Both keep the file's order stamp: neither is reindexed when opened.
    ASSERT_NE(texto::kVersionOrden, 0);
    EXPECT_EQ(Conexion::abrir(QDir(fuera_.path()).filePath("Db.mdb"), clave())->valor("PRAGMA user_version").toInt(),
              texto::kVersionOrden);
    EXPECT_EQ(Conexion::abrir(app_.ruta("Db.mdb"), clave())->valor("PRAGMA user_version").toInt(), texto::kVersionOrden);
    sigueEnLaBaseViva(app_);
}

// Another program in the middle of a save on the live file, its row not yet
// committed: with its write lock taken (other programs may still read), or
// with the file taken whole (it is writing its save into the file). The
// files are larger than one step of the engine's copy, so that a copy that
// loops on a step runs until its time is up.
TEST_F(BackUp, ConOtroProgramaAMitadDeUnGuardadoTerminaEnUnTiempoAcotadoYLuegoSigueSobreElMismoArchivo) {
    if (!enSubproceso(45)) return;  // a copy that loops on the lock would never return
    struct Caso {
        const char* nombre;
        bool restaurar;
        const char* bloqueo;
        const char* aviso;  // nullptr: done at once, without the pending row
        const char* hecho;
    };
    const Caso casos[] = {
        {"backup con un guardado pendiente", false, "BEGIN IMMEDIATE", nullptr, "BACK UP GENERADO CORRECTAMENTE EN: "},
        {"backup con el archivo tomado", false, "BEGIN EXCLUSIVE",
         "ERROR AL GENERAR EL BACKUP\rOTRO PROGRAMA ESTA USANDO LA BASE DE DATOS", "BACK UP GENERADO CORRECTAMENTE EN: "},
        {"restaurar", true, "BEGIN IMMEDIATE",
         "ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\rOTRO PROGRAMA ESTA USANDO LA BASE DE DATOS",
         "BASE DE DATOS ACTUALIZADA CORRECTAMENTE"},
    };
    agrandar(Modulo::Bd());
    const QString copia = copiaModificada(app_, fuera_.path(), "DELETE FROM animales; "
                                                               "INSERT INTO animales (codigo) VALUES ('R1');");
    ASSERT_GT(Conexion::abrir(copia, clave())->valor("PRAGMA page_count").toInt(), 4096);
    QTemporaryDir destino;
    const QString respaldo = QDir(destino.path()).filePath("Db.mdb");
    const auto operar = [&](const Caso& c) { c.restaurar ? restaurar(copia) : generar(destino.path()); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString pendiente = QStringLiteral("PENDIENTE_") + c.nombre;
        const QStringList antes = codigos(Modulo::Bd());
        const QByteArray vivo = contenido(app_.ruta("Db.mdb"));
        std::optional<EsperaBreve> espera;
        espera.emplace();
        auto otro = Conexion::abrir(app_.ruta("Db.mdb"), clave());
        otro->ejecutar(c.bloqueo);
        otro->ejecutar("INSERT INTO animales (codigo) VALUES (?)", {pendiente});

        operar(c);
        ASSERT_FALSE(mensajes_.vacio());
        EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
        if (c.aviso) {
            EXPECT_EQ(mensajes_.ultimo().texto, c.aviso);
            EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion");
            EXPECT_FALSE(QFile::exists(respaldo));
        } else {
            EXPECT_TRUE(mensajes_.ultimo().texto.startsWith(c.hecho)) << mensajes_.ultimo().texto.toStdString();
            EXPECT_EQ(codigosDe(respaldo), antes);
            QFile::remove(respaldo);
        }
        // The other program's save goes through whole.
        otro->ejecutar("COMMIT");
        espera.reset();
        EXPECT_EQ(codigos(Modulo::Bd()).size(), antes.size() + 1);
        EXPECT_TRUE(codigos(Modulo::Bd()).contains(pendiente));
        if (!c.aviso) continue;

        // With the lock free the operation is done, and the other program's
        // connection, left open, reads and writes the same file as this one.
        operar(c);
        ASSERT_FALSE(mensajes_.vacio());
        EXPECT_TRUE(mensajes_.ultimo().texto.startsWith(c.hecho)) << mensajes_.ultimo().texto.toStdString();
        if (c.restaurar)
            EXPECT_EQ(codigos(*otro), QStringList{"R1"});
        else
            EXPECT_TRUE(codigosDe(respaldo).contains(pendiente));
        otro->ejecutar("INSERT INTO animales (codigo) VALUES ('DEL_OTRO')");
        EXPECT_TRUE(codigos(Modulo::Bd()).contains("DEL_OTRO"));
        otro->ejecutar("DELETE FROM animales WHERE codigo = 'DEL_OTRO'");
        QFile::remove(respaldo);
    }
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, ReemplazaUnaCopiaAnteriorYNoHaceNadaSiSeCancela) {
    escribirArchivo(QDir(fuera_.path()).filePath("Db.mdb"), "copia vieja");
    generar(fuera_.path());
    EXPECT_EQ(codigosDe(QDir(fuera_.path()).filePath("Db.mdb")).size(), 5);

    const auto antes = archivos(app_.carpeta());
    generar({});
    EXPECT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_EQ(archivos(app_.carpeta()), antes);
    sigueEnLaBaseViva(app_);
}

// A backup killed half-way leaves its copy (and the engine's journal beside
// it) in the folder under the program's own hidden temporary name. The
// farmer's dated copies beside it, whatever they are called, stay as they
// are.
TEST_F(BackUp, BorraLosRestosDeUnBackUpInterrumpidoEnEsaCarpetaYNadaMas) {
    const QDir carpeta(fuera_.path());
    for (const char* resto : {".morvane-Db.mdb.a1B2c3.tmp", ".morvane-Db.mdb.a1B2c3.tmp-journal",
                              ".morvane-Db.mdb.ZZ9zz9.tmp"})
        escribirArchivo(carpeta.filePath(resto), "copia a medias");
    const QStringList ajenos = {"Db.mdb.copia",       "Db.mdb.abc1234",  "Db.mdb.a1B2c3.txt",
                                "otro.Db.mdb.a1B2c3", "Db.mdb.202611",   "DB.MDB.COPIA1",
                                "Db.mdb.enero1",      "Db.mdb.backup",   "Db.mdb.a1B2c3",
                                "Db.mdb.a1B2c3-journal", ".morvane-Db.mdb.a1B2c3.tmp.txt", "morvane-Db.mdb.a1B2c3.tmp"};
    for (const QString& ajeno : ajenos) escribirArchivo(carpeta.filePath(ajeno), ajeno.toUtf8() + " del usuario");

    generar(fuera_.path());

    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: "));
    QStringList quedan = ajenos;
    quedan << "Db.mdb";
    quedan.sort();
    EXPECT_EQ(archivos(fuera_.path()), quedan);
    for (const QString& ajeno : ajenos) EXPECT_EQ(contenido(carpeta.filePath(ajeno)), ajeno.toUtf8() + " del usuario");
}

TEST_F(BackUp, SiLaCarpetaNoSePuedeLlevarAlDiscoDiceQueLaCopiaQuedoPeroSinConfirmar) {
    const QString carpeta = app_.ruta("copias");
    {
        // A folder where files can be made and renamed but that cannot be
        // opened to be flushed.
        SoloLectura comoUsuario(app_.carpeta(), {});
        ASSERT_TRUE(QDir().mkdir(carpeta));
        ASSERT_TRUE(QFile::setPermissions(carpeta, QFile::WriteOwner | QFile::ExeOwner));
        generar(carpeta);
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_EQ(mensajes_.ultimo().texto, "EL BACKUP SE COPIO EN: \r" + carpeta +
                                            "/ \r\rNOMBRE DEL ARCHIVO:\rDb.mdb \r\rPERO NO SE PUDO CONFIRMAR QUE "
                                            "QUEDARA GRABADO EN EL DISCO: VUELVA A GENERAR EL BACKUP.\r"
                                            "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA");
    EXPECT_EQ(mensajes_.ultimo().icono, Icono::Exclamacion);
    EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion");
    EXPECT_EQ(archivos(carpeta), QStringList{"Db.mdb"});
    EXPECT_TRUE(respaldo::esBaseDelSistema(QDir(carpeta).filePath("Db.mdb")));
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, ConLaBaseVivaDeSoloLecturaSeRespaldaIgualSinTocarla) {
    const QByteArray vivo = contenido(app_.ruta("Db.mdb"));
    const QString carpeta = app_.ruta("copias");
    {
        SoloLectura soloLectura(app_.carpeta(), {app_.ruta("Db.mdb")});
        ASSERT_TRUE(QDir().mkdir(carpeta));
        generar(carpeta);
    }
    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: "))
        << mensajes_.ultimo().texto.toStdString();
    EXPECT_EQ(codigosDe(QDir(carpeta).filePath("Db.mdb")).size(), 5);
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
    sigueEnLaBaseViva(app_);
}

namespace {

// From now on, for the rest of this process, every renaming of a file is
// refused as on a write-protected medium (a locked card, a read-only mount).
void renombrarFallaComoEnUnMedioProtegido() {
    sock_filter filtro[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef SYS_rename
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rename, 2, 0),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 2, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EROFS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog programa{static_cast<unsigned short>(std::size(filtro)), filtro};
    ASSERT_EQ(::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
    ASSERT_EQ(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &programa), 0)
        << std::strerror(errno);
}

}  // namespace

// A step of the backup's own (the copy made in the folder, its rename into
// place) that the file system refuses is told with its reason, and leaves
// nothing of the copy behind.
TEST_F(BackUp, UnPasoPropioQueFallaDiceElMotivoYNoDejaRestos) {
    if (!enSubproceso(60)) return;  // the write-protected medium lasts as long as the process
    struct Caso {
        const char* nombre;
        std::function<void(const QString& carpeta)> preparar;
        const char* motivo;
        QStringList quedan;
    };
    const Caso casos[] = {
        {"carpeta de solo lectura",
         [](const QString& carpeta) { QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner); },
         "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA", {}},
        {"un Db.mdb que no se puede reemplazar",
         [](const QString& carpeta) {
             ASSERT_TRUE(QDir(carpeta).mkpath("Db.mdb/dentro"));
         },
         "NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)", {"Db.mdb"}},
        // Last: it cannot be undone.
        {"medio protegido contra escritura", [](const QString&) { renombrarFallaComoEnUnMedioProtegido(); },
         "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MensajesGuionados guion;
        const QString carpeta = app_.ruta(QStringLiteral("copias"));
        {
            SoloLectura comoUsuario(app_.carpeta(), {});
            ASSERT_TRUE(QDir().mkdir(carpeta));
            c.preparar(carpeta);
            generar(carpeta);
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("ERROR AL GENERAR EL BACKUP\r") + c.motivo);
        EXPECT_EQ(guion.ultimo().titulo, "Atencion");
        EXPECT_EQ(archivos(carpeta) + QDir(carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot), c.quedan);
        QDir(carpeta).removeRecursively();
    }
    sigueEnLaBaseViva(app_);
}

TEST(RutaDeCarpeta, SinSeparadorFinalSalvoLaRaiz) {
    EXPECT_EQ(respaldo::rutaDeCarpeta("/media/copias"), "/media/copias");
    EXPECT_EQ(respaldo::rutaDeCarpeta("/media/copias/"), "/media/copias");
    EXPECT_EQ(respaldo::rutaDeCarpeta("/"), "/");
}

TEST_F(BackUp, UnDb2SobranteNoImpideElBackUpYQuedaComoEstaba) {
    escribirArchivo(app_.ruta("db2.mdb"), "resto de una copia interrumpida");
    generar(fuera_.path());
    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: "));
    EXPECT_EQ(contenido(app_.ruta("db2.mdb")), "resto de una copia interrumpida");
    EXPECT_EQ(codigosDe(QDir(fuera_.path()).filePath("Db.mdb")).size(), 5);
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, SiLaBaseVivaNoAbreNoSeEscribeNadaYElDb2QuedaComoEstaba) {
    const QByteArray resto = contenido(app_.ruta("Db.mdb"));
    escribirArchivo(app_.ruta("db2.mdb"), resto);
    Modulo::CerrarBase();
    escribirArchivo(app_.ruta("Db.mdb"), QByteArray(8192, 'z'));

    generar(fuera_.path());

    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_EQ(mensajes_.ultimo().texto,
              "ERROR AL GENERAR EL BACKUP\rLA BASE DE DATOS ESTA DAÑADA: CIERRE EL PROGRAMA Y RESTAURE SU ULTIMO BACKUP");
    EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion");
    EXPECT_EQ(contenido(app_.ruta("db2.mdb")), resto);
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), QByteArray(8192, 'z'));
    EXPECT_TRUE(archivos(fuera_.path()).isEmpty());
}

// Whatever letter case names the live file: a backup named Db.mdb written
// beside a live DB.MDB would leave the program two farm files to choose from.
TEST_F(BackUp, EnLaCarpetaDelProgramaSeRehusaSinEscribirNada) {
    for (const char* nombre : {"Db.mdb", "DB.MDB", "db.mdb", "dB.mDb"}) {
        SCOPED_TRACE(nombre);
        MensajesGuionados guion;
        Modulo::CerrarBase();
        const QString propia = app_.carpeta() + QStringLiteral("/Db.mdb");
        const QString viva = app_.carpeta() + QLatin1Char('/') + QLatin1String(nombre);
        if (viva != propia) {
            ASSERT_TRUE(QFile::rename(propia, viva));
        }
        Modulo::AbrirBase("Db");
        ASSERT_EQ(Modulo::Bd().ruta(), viva);
        const QStringList antes = archivos(app_.carpeta());
        const QByteArray vivo = contenido(viva);

        generar(app_.carpeta());

        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, "ELIJA UNA CARPETA DISTINTA A LA DEL PROGRAMA PARA EL BACKUP");
        EXPECT_EQ(guion.ultimo().titulo, "Atencion");
        EXPECT_EQ(archivos(app_.carpeta()), antes);
        EXPECT_EQ(contenido(viva), vivo);
        Modulo::CerrarBase();
        if (viva != propia) {
            ASSERT_TRUE(QFile::rename(viva, propia));
        }
        Modulo::AbrirBase("Db");
    }
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, UnaBaseConUnIndiceDanadoSeRespaldaIgualYLaCopiaQuedaSana) {
    Transaccion t(Modulo::Bd());
    for (int i = 0; i < 300; ++i)
        Modulo::Bd().ejecutar("INSERT INTO animales (codigo, codigomadre, codigopadre) VALUES (?, ?, ?)",
                              {QStringLiteral("I%1").arg(i), QStringLiteral("M%1").arg(i % 7), QStringLiteral("P%1").arg(i % 11)});
    t.confirmar();
    Modulo::CerrarBase();
    {
        // Each index of the mothers and the fathers points at the other's pages.
        auto con = Conexion::abrir(app_.ruta("Db.mdb"), clave());
        const qint64 madre = con->valor("SELECT rootpage FROM sqlite_master WHERE name = 'animales_codigomadre'").toLongLong();
        const qint64 padre = con->valor("SELECT rootpage FROM sqlite_master WHERE name = 'animales_codigopadre'").toLongLong();
        con->ejecutar("PRAGMA writable_schema = ON");
        con->ejecutar("UPDATE sqlite_master SET rootpage = CASE name WHEN 'animales_codigomadre' THEN ? ELSE ? END "
                      "WHERE name IN ('animales_codigomadre', 'animales_codigopadre')",
                      {padre, madre});
    }
    ASSERT_EQ(revision::revisar(*Conexion::abrir(app_.ruta("Db.mdb"), clave()), true),
              revision::Estado::IndicesDistintos);
    Modulo::AbrirBase("db");
    ASSERT_EQ(codigos(Modulo::Bd()).size(), 305);

    generar(fuera_.path());

    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: "));
    const QString copia = QDir(fuera_.path()).filePath("Db.mdb");
    EXPECT_TRUE(respaldo::esBaseDelSistema(copia));
    EXPECT_EQ(codigosDe(copia).size(), 305);
    EXPECT_TRUE(respaldo::esBaseDelSistema(app_.ruta("Db.mdb")));
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, MientrasTrabajaMuestraElCursorOcupadoYUnaBarraSinCancelar) {
    bool visto = false;
    bool sinCancelar = false;
    bool cursorOcupado = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* barra = qobject_cast<QProgressDialog*>(w);
            if (!barra || !barra->isVisible() || visto) continue;
            visto = true;
            sinCancelar = barra->findChildren<QPushButton*>().isEmpty();
            cursorOcupado = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        }
    });
    vigia.start(0);
    generar(fuera_.path());
    vigia.stop();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(sinCancelar);
    EXPECT_TRUE(cursorOcupado);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: "));
}

TEST_F(BackUp, UnDiscoLlenoAMitadDelCompactadoDejaLaBaseAnteriorEnUso) {
    agregarAnimales(Modulo::Bd(), "B", 3000);
    const QStringList antes = codigos(Modulo::Bd());
    const QByteArray bytes = contenido(app_.ruta("Db.mdb"));
    {
        DiscoLleno lleno(static_cast<rlim_t>(bytes.size() / 2));
        generar(fuera_.path());
    }
    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_EQ(mensajes_.ultimo().texto, "ERROR AL GENERAR EL BACKUP\rNO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)");
    EXPECT_EQ(mensajes_.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion");
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), bytes);
    EXPECT_FALSE(QFile::exists(app_.ruta("db2.mdb")));
    EXPECT_EQ(codigos(Modulo::Bd()), antes);
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, RestaurarRechazaLoQueNoEsUnaBaseDeEsteSistemaSinCambiarNada) {
    struct Caso {
        const char* nombre;
        std::function<QString()> preparar;
        const char* texto;
        const char* titulo;
    };
    const QString carpeta = fuera_.path();
    const Caso casos[] = {
        {"nombre en minúsculas",
         [&] {
             const QString r = QDir(carpeta).filePath("db.mdb");
             QFile::remove(r);
             QFile::copy(app_.ruta("Db.mdb"), r);
             return r;
         },
         "BASE DE DATOS INCORRECTA", "Atencion"},
        {"sin confirma", [&] { return copiaModificada(app_, carpeta, "DROP TABLE confirma"); },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"otra clave",
         [&] {
             const QString r = QDir(carpeta).filePath("Db.mdb");
             QFile::remove(r);
             Conexion::crear(r, QStringLiteral("otra clave"))->ejecutarScript(instalacion::esquemaDb());
             return r;
         },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"dañada",
         [&] {
             const QString r = copiaModificada(app_, carpeta);
             QFile f(r);
             f.open(QIODevice::ReadWrite);
             f.seek(f.size() / 2);
             f.write(QByteArray(4096, '\x5a'));
             return r;
         },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"columnas en otro orden",
         [&] {
             return copiaModificada(app_, carpeta,
                                    "DROP TABLE usuario; CREATE TABLE usuario (id INTEGER PRIMARY KEY, direccion, "
                                    "nombre, localidad, cp, telefono, email, logo, finicio)");
         },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"falta una tabla", [&] { return copiaModificada(app_, carpeta, "DROP TABLE caja"); },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"una tabla de más", [&] { return copiaModificada(app_, carpeta, "CREATE TABLE extra (x)"); },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"un disparador",
         [&] {
             return copiaModificada(app_, carpeta,
                                    "CREATE TRIGGER borrar AFTER INSERT ON animales BEGIN DELETE FROM tareas; END");
         },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"una vista", [&] { return copiaModificada(app_, carpeta, "CREATE VIEW todos AS SELECT * FROM animales"); },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
        {"código de animal sin clave única",
         [&] {
             const QString r = copiaModificada(app_, carpeta);
             auto con = Conexion::abrir(r, clave());
             QStringList indices;
             {
                 Consulta c(*con, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'animales' "
                                  "AND sql IS NOT NULL");
                 while (c.siguiente()) indices << c.texto(0);
             }
             const QString tabla =
                 con->valor("SELECT sql FROM sqlite_master WHERE name = 'animales'").toString().replace(" UNIQUE", "");
             con->ejecutarScript("DROP TABLE animales; " + tabla + "; " + indices.join("; "));
             EXPECT_EQ(con->columnasDe("animales").size(), 24);
             return r;
         },
         "ERROR AL CARGAR LA BASE DE DATOS", "Atencion..."},
    };
    const QByteArray vivo = contenido(app_.ruta("Db.mdb"));
    const QStringList antes = archivos(app_.carpeta());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        MensajesGuionados guion;
        CBackUp dlg;
        elegirRuta(dialogos_, caso.preparar());
        pulsar(dlg, "Command3");
        ASSERT_EQ(guion.mostrados().size(), 1u) << guion.textos().join('|').toStdString();
        EXPECT_EQ(guion.ultimo().texto, caso.texto);
        EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
        EXPECT_EQ(guion.ultimo().titulo, caso.titulo);
        EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
        EXPECT_EQ(archivos(app_.carpeta()), antes);
        EXPECT_EQ(codigos(Modulo::Bd()).size(), 5);
        EXPECT_EQ(Modulo::Bd().ruta(), app_.ruta("Db.mdb"));
    }
}

// A chosen file found sound and confirmed, but damaged when the restore
// reads it again (the disk, another program): the restore refuses it by its
// name, and the farm's own file is not touched (the backup's advice would
// send the user to the very file refused).
TEST_F(BackUp, UnaCopiaElegidaQueSeDanaTrasConfirmarSeRehusaPorSuNombre) {
    // Damages the chosen file when the restore's bar shows.
    class DanarAlRestaurar : public QObject {
    public:
        explicit DanarAlRestaurar(QString ruta) : ruta_(std::move(ruta)) { qApp->installEventFilter(this); }
        ~DanarAlRestaurar() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject* objeto, QEvent* evento) override {
            const auto* barra = qobject_cast<QProgressDialog*>(objeto);
            if (evento->type() == QEvent::Show && barra && barra->labelText() == "Restaurando la Base de Datos...") {
                QFile f(ruta_);
                EXPECT_TRUE(f.open(QIODevice::ReadWrite));
                f.seek(f.size() / 2);
                f.write(QByteArray(4096, '\x5a'));
            }
            return false;
        }

    private:
        QString ruta_;
    };
    const QString elegido = copiaModificada(app_, fuera_.path(), "DELETE FROM animales WHERE codigo = 'A1'");
    const QByteArray vivo = contenido(app_.ruta("Db.mdb"));
    {
        const DanarAlRestaurar danar(elegido);
        restaurar(elegido);
    }
    ASSERT_EQ(mensajes_.mostrados().size(), 2u) << mensajes_.textos().join('|').toStdString();
    EXPECT_EQ(mensajes_.ultimo().texto, "ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\rEL ARCHIVO ELEGIDO (" +
                                            QDir::toNativeSeparators(elegido) +
                                            ") ESTA DAÑADO Y NO SE PUEDE RESTAURAR. LA BASE DE DATOS DEL CRIADERO NO "
                                            "SE CAMBIO.");
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, RestaurarConfirmadoReemplazaLasFilasYElProgramaSigue) {
    const QString copia = copiaModificada(app_, fuera_.path(), "DELETE FROM animales; "
                                                               "INSERT INTO animales (codigo) VALUES ('R1');");
    const QStringList antes = archivos(app_.carpeta());

    restaurar(copia, Respuesta::No);
    EXPECT_EQ(mensajes_.textos(), QStringList{"¿CONFIRMA CONTINUAR CON LA OPERACION - RESTAURAR DESDE BACKUP?"});
    ASSERT_FALSE(mensajes_.vacio());
    EXPECT_EQ(mensajes_.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion...");
    EXPECT_EQ(codigos(Modulo::Bd()).size(), 5);

    restaurar(copia);
    ASSERT_EQ(mensajes_.mostrados().size(), 3u);
    EXPECT_EQ(mensajes_.ultimo().texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE");
    EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion");
    EXPECT_EQ(codigos(Modulo::Bd()), QStringList{"R1"});
    EXPECT_EQ(archivos(app_.carpeta()), antes);
    EXPECT_TRUE(QFile::exists(copia));
    sigueEnLaBaseViva(app_);
}

// A backup made when the program sorted text another way: its indexes hold
// their keys in that order, and its stamp says so.
TEST_F(BackUp, RestaurarUnaCopiaDeOtroOrdenLaDejaEnElOrdenDeHoy) {
    const QString copia = copiaModificada(app_, fuera_.path());
    {
        auto con = Conexion::abrir(copia, clave());
        reindexarAlReves(*con);
        con->ejecutar(QStringLiteral("PRAGMA user_version = %1").arg(texto::kVersionOrden + 1));
    }
    restaurar(copia);

    ASSERT_NO_FATAL_FAILURE(restauradaEnElOrdenDeHoy());
    // Found through the index of the codes, in today's order.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Modulo::Bd().existe("SELECT 1 FROM animales WHERE codigo = ?", {QStringLiteral("A%1").arg(i)}));
    sigueEnLaBaseViva(app_);
}

// An index holds nothing of its own: a backup made by an earlier version
// (before an index was added), one without any one of the program's
// indexes, one where a database tool ran ANALYZE, or one whose rows are
// whole but an index holds other values, is restored with its rows, and
// its indexes are made or built anew from them.
TEST_F(BackUpRepetido, RestaurarUnaCopiaConIndicesQueFaltanOQueNoSostienenSusFilasLaDejaConTodosSusIndices) {
    QStringList indices;
    for (const instalacion::ObjetoDelEsquema& o : instalacion::esquemaDeUnaBaseNueva())
        if (o.tipo == QLatin1String("index") && !o.sql.isEmpty()) indices << o.nombre;
    struct Caso {
        QString nombre;
        QString sql;
    };
    std::vector<Caso> casos = {
        {"hecha por una versión anterior", "DROP INDEX tareas_pendientes; DROP INDEX animales_sexo_estado"},
        {"con ANALYZE", "ANALYZE"},
        {"un índice con los valores de otro", {}},
    };
    for (const QString& indice : indices) casos.push_back({"sin " + indice, "DROP INDEX " + nombreEnSql(indice)});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        MensajesGuionados guion;
        const QString copia = copiaModificada(app_, fuera_.path(),
                                              "DELETE FROM animales; INSERT INTO animales (codigo, codigomadre) "
                                              "VALUES ('R1', 'M1'), ('R2', 'M1'), ('A3', 'M2')");
        {
            auto con = Conexion::abrir(copia, clave());
            if (caso.sql.isEmpty()) {
                const QVariant madre = con->valor("SELECT rootpage FROM sqlite_master WHERE name = 'animales_codigomadre'");
                const QVariant padre = con->valor("SELECT rootpage FROM sqlite_master WHERE name = 'animales_codigopadre'");
                con->ejecutar("PRAGMA writable_schema = ON");
                con->ejecutar("UPDATE sqlite_master SET rootpage = CASE name WHEN 'animales_codigomadre' THEN ? ELSE ? "
                              "END WHERE name IN ('animales_codigomadre', 'animales_codigopadre')",
                              {padre, madre});
            } else {
                con->ejecutarScript(caso.sql);
            }
        }
        const QByteArray elegida = contenido(copia);
        restaurar(copia);
        ASSERT_EQ(guion.mostrados().size(), 2u) << guion.textos().join('|').toStdString();
        EXPECT_EQ(guion.ultimo().texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE");
        EXPECT_EQ(contenido(copia), elegida);
        auto viva = Conexion::abrir(app_.ruta("Db.mdb"), clave());
        for (const QString& indice : indices)
            EXPECT_TRUE(viva->existe("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {indice}))
                << indice.toStdString();
        EXPECT_EQ(viva->valor("SELECT count(*) FROM animales WHERE codigomadre = 'M1'").toInt(), 2);
        quedaSana(app_.ruta("Db.mdb"));
        EXPECT_EQ(codigos(Modulo::Bd()), (QStringList{"A3", "R1", "R2"}));
    }
}

// A journal beside the chosen backup (a program killed half-way through a
// save left it, maybe with another file) is never played into it: the
// backup is only read, and it is refused with the reason, byte for byte as
// it was, the journal too.
TEST_F(BackUp, UnDiarioJuntoALaCopiaElegidaNoSeJuegaEnEllaYSeDiceElMotivo) {
    const QString copia = copiaModificada(app_, fuera_.path());
    const QString diario = copia + "-journal";
    {
        // Another farm file, half-way through a long save: the pages it
        // changed are already in the file, their old content in its journal.
        QTemporaryDir otra;
        const QString ruta = QDir(otra.path()).filePath("Db.mdb");
        auto con = Conexion::crear(ruta, clave());
        con->ejecutarScript(instalacion::esquemaDb());
        con->ejecutar("PRAGMA cache_size = 10");
        con->ejecutar("BEGIN");
        for (int i = 0; i < 400; ++i)
            con->ejecutar("INSERT INTO animales (codigo, observaciones) VALUES (?, ?)",
                          {QStringLiteral("O%1").arg(i), QString(300, QLatin1Char('x'))});
        ASSERT_TRUE(QFile::exists(ruta + "-journal"));
        ASSERT_TRUE(QFile::copy(ruta + "-journal", diario));
        con->ejecutar("ROLLBACK");
    }
    const QByteArray elegida = contenido(copia), suDiario = contenido(diario), vivo = contenido(app_.ruta("Db.mdb"));
    restaurar(copia);
    ASSERT_EQ(mensajes_.mostrados().size(), 1u) << mensajes_.textos().join('|').toStdString();
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("ERROR AL CARGAR LA BASE DE DATOS\r"));
    EXPECT_TRUE(mensajes_.ultimo().texto.contains("Db.mdb-journal")) << mensajes_.ultimo().texto.toStdString();
    EXPECT_EQ(contenido(copia), elegida);
    EXPECT_EQ(contenido(diario), suDiario);
    // Nor does the restore itself, asked without the check before it.
    const respaldo::ResultadoRestauracion r = respaldo::restaurar(copia);
    EXPECT_FALSE(r.hecha);
    EXPECT_EQ(r.codigo, SQLITE_READONLY_ROLLBACK);
    EXPECT_EQ(contenido(copia), elegida);
    EXPECT_EQ(contenido(diario), suDiario);
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, RestaurarDesdeLaBaseVivaMismaNoDestruyeNada) {
    const QByteArray vivo = contenido(app_.ruta("Db.mdb"));
    const QStringList antes = archivos(app_.carpeta());
    restaurar(app_.ruta("Db.mdb"));
    ASSERT_EQ(mensajes_.mostrados().size(), 2u);
    EXPECT_EQ(mensajes_.ultimo().texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE");
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
    EXPECT_EQ(archivos(app_.carpeta()), antes);
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, UnaCopiaQueFallaAMitadDejaLaBaseAnteriorEnUso) {
    const QString copia = copiaModificada(app_, fuera_.path());
    agregarAnimales(*Conexion::abrir(copia, clave()), "C", 3000);
    const QByteArray vivo = contenido(app_.ruta("Db.mdb"));
    const QStringList antes = archivos(app_.carpeta());
    ASSERT_GT(QFileInfo(copia).size(), 2 * vivo.size());
    {
        DiscoLleno lleno(static_cast<rlim_t>(QFileInfo(copia).size() / 2));
        restaurar(copia);
    }
    ASSERT_EQ(mensajes_.mostrados().size(), 2u);
    EXPECT_EQ(mensajes_.ultimo().texto, "ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\rEL DISCO ESTA LLENO");
    EXPECT_EQ(mensajes_.ultimo().titulo, "Atencion");
    EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
    EXPECT_EQ(archivos(app_.carpeta()), antes);
    EXPECT_EQ(codigos(Modulo::Bd()).size(), 5);
    sigueEnLaBaseViva(app_);
}

// A file written under another text order while its stamp says today's:
// each index holds its table's rows, in the wrong order. The engine would
// miss rows that are there and take a code that is already used.
TEST_F(BackUp, UnaCopiaConLosIndicesDesordenadosSeRestauraConLosIndicesRehechos) {
    const QString copia = copiaModificada(app_, fuera_.path());
    reindexarAlReves(*Conexion::abrir(copia, clave()));
    {
        auto con = Conexion::abrir(copia, clave());
        ASSERT_EQ(con->valor("PRAGMA user_version").toInt(), texto::kVersionOrden);
        ASSERT_FALSE(perdidos(*con).isEmpty());
    }
    const QByteArray elegida = contenido(copia);

    restaurar(copia);

    ASSERT_EQ(mensajes_.mostrados().size(), 2u) << mensajes_.textos().join('|').toStdString();
    EXPECT_EQ(mensajes_.ultimo().texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE");
    EXPECT_EQ(codigos(Modulo::Bd()), (QStringList{"A0", "A1", "A2", "A3", "A4"}));
    quedaSana(app_.ruta("Db.mdb"));
    EXPECT_EQ(contenido(copia), elegida);
    sigueEnLaBaseViva(app_);
}

TEST_F(BackUp, UnaBaseConLosIndicesDesordenadosSeRespaldaYQuedaRehechaComoSuCopia) {
    Modulo::CerrarBase();
    reindexarAlReves(*Conexion::abrir(app_.ruta("Db.mdb"), clave()));
    Modulo::AbrirBase("db");
    ASSERT_FALSE(perdidos(Modulo::Bd()).isEmpty());

    generar(fuera_.path());

    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: "))
        << mensajes_.ultimo().texto.toStdString();
    quedaSana(QDir(fuera_.path()).filePath("Db.mdb"));
    quedaSana(app_.ruta("Db.mdb"));
    EXPECT_EQ(perdidos(Modulo::Bd()), QStringList{});
    sigueEnLaBaseViva(app_);
}

// A disk error or a full disk at each write or flush of the engine's that
// differs in kind, while it opens, writes, journals and checks the copy:
// each is told with its reason, and the live file stays as it was. The
// backup's steps are counted on a healthy disk first; the disk then fails
// once at the first and the last of each run of like steps (the journal's
// header and flushes, the copy's first page, its other pages, its flush).
TEST_F(BackUpRepetido, UnFalloDelDiscoEnCadaEscrituraDelBackUpDiceSuMotivo) {
    struct Caso {
        int codigo;
        const char* aviso;
    };
    const Caso casos[] = {
        {SQLITE_IOERR, "ERROR AL GENERAR EL BACKUP\rNO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)"},
        {SQLITE_FULL, "ERROR AL GENERAR EL BACKUP\rEL DISCO ESTA LLENO"},
    };
    const QByteArray vivo = contenido(app_.ruta("Db.mdb"));
    const QString respaldo = QDir(fuera_.path()).filePath("Db.mdb");
    DiscoQueFalla disco;
    std::vector<int> escrituras;
    {
        MensajesGuionados guion;
        disco.contar();
        generar(fuera_.path());
        disco.desarmar();
        escrituras = pasosDistintos(disco.pasos());
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_TRUE(guion.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: ")) << guion.ultimo().texto.toStdString();
        EXPECT_TRUE(respaldo::esBaseDelSistema(respaldo));
        QFile::remove(respaldo);
    }
    for (const Caso& c : casos) {
        int fallas = 0;
        for (const int n : escrituras) {
            SCOPED_TRACE(QStringLiteral("código %1, escritura %2").arg(c.codigo).arg(n).toStdString());
            MensajesGuionados guion;
            disco.armar(n, c.codigo);
            generar(fuera_.path());
            disco.desarmar();
            EXPECT_TRUE(disco.fallo());
            if (!disco.fallo()) continue;
            ++fallas;
            ASSERT_EQ(guion.mostrados().size(), 1u);
            if (guion.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: "))
                EXPECT_TRUE(respaldo::esBaseDelSistema(respaldo));
            else
                EXPECT_EQ(guion.ultimo().texto, c.aviso);
            EXPECT_EQ(contenido(app_.ruta("Db.mdb")), vivo);
            EXPECT_EQ(archivos(fuera_.path()), QFile::exists(respaldo) ? QStringList{"Db.mdb"} : QStringList{});
            QFile::remove(respaldo);
        }
        EXPECT_GT(fallas, 3);
    }
    sigueEnLaBaseViva(app_);
}

// The engine's statistics, left in the farm's file by ANALYZE in a database
// tool, are no part of the farm: the backup is made, and restores.
TEST_F(BackUp, UnaBaseConLasEstadisticasDeAnalyzeSeRespaldaYSeRestaura) {
    Modulo::Bd().ejecutar("ANALYZE");
    generar(fuera_.path());
    ASSERT_EQ(mensajes_.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes_.ultimo().texto.startsWith("BACK UP GENERADO CORRECTAMENTE EN: ")) << mensajes_.ultimo().texto.toStdString();
    const QString copia = QDir(fuera_.path()).filePath("Db.mdb");
    EXPECT_EQ(codigosDe(copia).size(), 5);
    restaurar(copia);
    EXPECT_EQ(mensajes_.ultimo().texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE");
    quedaSana(app_.ruta("Db.mdb"));
}

// A read the disk fails once while a file is checked (the chosen backup,
// the restore's own copy of it, the backup's copy), at each position in
// turn: either it is told as the disk's error reading (never as damage, a
// full disk or with the backup's advice) and the live file is as it was, or
// the engine did without it and the work was done whole. The chosen file is
// as it was.
TEST_F(BackUpRepetido, UnaLecturaQueElDiscoFallaAlRevisarSeDiceComoErrorDelDiscoYNoTocaNada) {
    const QString elegido = copiaModificada(app_, fuera_.path(), "DELETE FROM animales WHERE codigo = 'A1'");
    const QStringList codigosElegidos = codigosDe(elegido);
    const QByteArray rutaElegida = QFileInfo(elegido).absoluteFilePath().toUtf8();
    QTemporaryDir otra;
    const QString respaldo = QDir(otra.path()).filePath("Db.mdb");
    const QString hecho = "BACK UP GENERADO CORRECTAMENTE EN: \r" + otra.path() + "/ \r\rNOMBRE DEL ARCHIVO:\rDb.mdb ";
    struct Caso {
        const char* nombre;
        const char* archivo;  // whose reads fail
        bool delSistema;      // the program's own reads, not the engine's
        bool restaura;
        QStringList errores;  // the disk's error reading, as told
        int contados;         // positions at least told so
    };
    const Caso casos[] = {
        {"el respaldo elegido", rutaElegida.constData(), false, true,
         {"ERROR AL CARGAR LA BASE DE DATOS\rEL DISCO DIO UN ERROR AL LEER",
          "ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\rEL DISCO DIO UN ERROR AL LEER"},
         2},
        // One read of its content: the sweep's first position.
        {"el respaldo elegido, al copiarlo", rutaElegida.constData(), true, true,
         {"ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\rEL DISCO DIO UN ERROR AL LEER"}, 1},
        {"la copia de la restauración", ".tmp", false, true,
         {"ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\rEL DISCO DIO UN ERROR AL LEER"}, 2},
        {"la copia del backup", ".tmp", false, false, {"ERROR AL GENERAR EL BACKUP\rEL DISCO DIO UN ERROR AL LEER"}, 2},
    };
    for (const Caso& c : casos) {
        int contados = 0;
        for (int n = 1;; n += n < 10 ? 2 : 11) {
            SCOPED_TRACE(testing::Message() << c.nombre << ", lectura " << n);
            const QByteArray viva = contenido(app_.ruta("Db.mdb")), antes = contenido(elegido);
            const size_t previos = mensajes_.mostrados().size();
            bool fallo = false;
            {
                DiscoQueFalla disco;
                c.delSistema ? disco.armarLecturaDelSistema(c.archivo, n) : disco.armarLectura(c.archivo, n);
                c.restaura ? restaurar(elegido) : generar(otra.path());
                fallo = disco.fallo();
            }
            EXPECT_EQ(contenido(elegido), antes);
            ASSERT_GT(mensajes_.mostrados().size(), previos);
            const QString texto = mensajes_.ultimo().texto;
            if (c.errores.contains(texto)) {
                ++contados;
                EXPECT_EQ(contenido(app_.ruta("Db.mdb")), viva);
            } else if (c.restaura) {
                EXPECT_EQ(texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE") << texto.toStdString();
                quedaSana(app_.ruta("Db.mdb"));
                EXPECT_EQ(codigosDe(app_.ruta("Db.mdb")), codigosElegidos);
            } else {
                EXPECT_EQ(texto, hecho) << texto.toStdString();
                EXPECT_TRUE(respaldo::esBaseDelSistema(respaldo));
                EXPECT_EQ(codigosDe(respaldo), codigos(Modulo::Bd()));
            }
            QFile::remove(respaldo);
            if (!fallo) break;
        }
        EXPECT_GE(contados, c.contados) << c.nombre;
    }
    sigueEnLaBaseViva(app_);
}

// A read of the live file the disk fails once during a backup, at each
// position in turn. The live file is sound: a read failed while the backup
// checks it is told as a check that could not be done, and why, never as
// indexes that could not be rebuilt; a read failed while it is copied is
// the backup's failure; a read the engine did without leaves a plain
// backup. A copy that takes the name is whole, and the live file is as it
// was.
TEST_F(BackUpRepetido, UnaLecturaQueElDiscoFallaAlRevisarLaBaseVivaDiceQueNoSePudoRevisar) {
    QTemporaryDir otra;
    const QString respaldo = QDir(otra.path()).filePath("Db.mdb");
    const QByteArray rutaViva = QFileInfo(app_.ruta("Db.mdb")).absoluteFilePath().toUtf8();
    const QString hecho = "BACK UP GENERADO CORRECTAMENTE EN: \r" + otra.path() + "/ \r\rNOMBRE DEL ARCHIVO:\rDb.mdb ";
    const QString sinRevisar = hecho +
        "\r\rPERO LA BASE DE DATOS DEL CRIADERO NO SE PUDO REVISAR AHORA (EL BACKUP QUEDO SANO):\r"
        "EL DISCO DIO UN ERROR AL LEER\r"
        "LA BASE SE REVISARA COMPLETA AL PROXIMO INICIO DEL PROGRAMA: CIERRELO Y VUELVA A ABRIRLO ANTES DE SEGUIR "
        "TRABAJANDO.";
    // The engine's copy tells a disk error apart from a full disk, but not
    // a read from a write.
    const QStringList alCopiar = {"ERROR AL GENERAR EL BACKUP\rEL DISCO DIO UN ERROR AL LEER",
                                  "ERROR AL GENERAR EL BACKUP\rNO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)"};
    const QByteArray viva = contenido(app_.ruta("Db.mdb"));
    const QStringList enLaViva = codigos(Modulo::Bd());
    int noRevisadas = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        bool fallo = false;
        {
            DiscoQueFalla disco;
            disco.armarLectura(rutaViva.constData(), n);
            generar(otra.path());
            fallo = disco.fallo();
        }
        const QString texto = mensajes_.ultimo().texto;
        EXPECT_EQ(contenido(app_.ruta("Db.mdb")), viva);
        if (alCopiar.contains(texto)) {
            EXPECT_FALSE(QFile::exists(respaldo));
        } else {
            if (texto == sinRevisar) {
                ++noRevisadas;
            } else {
                EXPECT_EQ(texto, hecho) << texto.toStdString();
            }
            EXPECT_TRUE(respaldo::esBaseDelSistema(respaldo));
            EXPECT_EQ(codigosDe(respaldo), enLaViva);
        }
        QFile::remove(respaldo);
        if (!fallo) break;
    }
    EXPECT_GT(noRevisadas, 1);
    sigueEnLaBaseViva(app_);
}

// A file the backup or the restore makes cannot be created: the disk
// refuses the create (and the engine's read-only try of the same file then
// finds none). The user reads what refused it, a full disk or a disk error,
// never a permission; no copy is left, and the live file is as it was.
TEST_F(BackUp, UnArchivoQueElDiscoNoDejaCrearSeDiceConLaCausaDelSistema) {
    struct Caso {
        const char* nombre;
        const char* archivo;  // the end of its name
        bool restaura;
    };
    const Caso casos[] = {
        {"la copia del backup", ".tmp", false},
        {"el diario de la copia del backup", ".tmp-journal", false},
        {"la copia de la restauración", ".tmp", true},
        {"el diario de la base viva al restaurar", "Db.mdb-journal", true},
    };
    struct Error {
        int error;
        const char* motivo;
    };
    const Error errores[] = {
        {ENOSPC, "EL DISCO ESTA LLENO"},
        {EIO, "NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)"},
    };
    const QString elegido = copiaModificada(app_, fuera_.path(), "DELETE FROM animales WHERE codigo = 'A1'");
    QTemporaryDir otra;
    for (const Caso& c : casos) {
        for (const Error& e : errores) {
            SCOPED_TRACE(testing::Message() << c.nombre << ", " << e.motivo);
            const QByteArray viva = contenido(app_.ruta("Db.mdb"));
            {
                DiscoQueFalla disco;
                disco.armarCreacion(c.archivo, 1, e.error);
                c.restaura ? restaurar(elegido) : generar(otra.path());
                EXPECT_TRUE(disco.fallo());
            }
            EXPECT_EQ(mensajes_.ultimo().texto, QString::fromUtf8(c.restaura ? "ERROR AL INTENTAR REGENERAR LA BASE DE "
                                                                               "DATOS\r"
                                                                             : "ERROR AL GENERAR EL BACKUP\r") +
                                                    QString::fromUtf8(e.motivo));
            EXPECT_EQ(archivos(otra.path()), QStringList{});
            EXPECT_EQ(archivos(app_.carpeta()).filter(".tmp"), QStringList{});
            EXPECT_EQ(contenido(app_.ruta("Db.mdb")), viva);
        }
    }
    sigueEnLaBaseViva(app_);
}

// The copy of the backup's or the restore's own, made a moment before in a
// folder that takes new files, cannot be opened for writing from some open
// on: the engine then opens it only for reading. That is no read-only file
// of the user's: it is told by what the system said (a disk error, a full
// disk, a refusal of the right to write), no copy is left, and the live
// file is as it was.
TEST_F(BackUp, UnaCopiaPropiaQueNoSeAbreParaEscribirSeDiceConLaCausaDelSistema) {
    struct Caso {
        int error;
        const char* motivo;
    };
    const Caso casos[] = {
        {EIO, "NO SE PUDO LEER O ESCRIBIR EN EL DISCO (PUEDE ESTAR LLENO)"},
        {ENOSPC, "EL DISCO ESTA LLENO"},
        {EACCES, "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA"},
        {EROFS, "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA"},
    };
    const QString elegido = copiaModificada(app_, fuera_.path(), "DELETE FROM animales WHERE codigo = 'A1'");
    for (const bool restaura : {false, true}) {
        for (const Caso& c : casos) {
            QTemporaryDir otra;
            int fallados = 0;
            for (int n = 1;; ++n) {
                SCOPED_TRACE(testing::Message() << (restaura ? "restauración, " : "backup, ")
                                                << std::strerror(c.error) << ", desde la apertura " << n);
                const QByteArray viva = contenido(app_.ruta("Db.mdb"));
                bool fallo = false;
                {
                    DiscoQueFalla disco;
                    disco.armarApertura(".tmp", n, true, c.error);
                    restaura ? restaurar(elegido) : generar(otra.path());
                    fallo = disco.fallo();
                }
                if (!fallo) break;
                ++fallados;
                EXPECT_EQ(mensajes_.ultimo().texto,
                          QString::fromUtf8(restaura ? "ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\r"
                                                     : "ERROR AL GENERAR EL BACKUP\r") +
                              QString::fromUtf8(c.motivo));
                EXPECT_EQ(archivos(otra.path()), QStringList{});
                EXPECT_EQ(archivos(app_.carpeta()).filter(".tmp"), QStringList{});
                EXPECT_EQ(contenido(app_.ruta("Db.mdb")), viva);
            }
            EXPECT_GE(fallados, 2);
        }
    }
    sigueEnLaBaseViva(app_);
}

// Animals sharing a code in the live file. In the order the engine keeps
// them: the backup is made holding them as the live file does, says which
// they are and that the next start separates them, and the run leaves no
// close mark, so that the next start checks the file whole. In code
// indexes out of their order: the backup rebuilds the live file's indexes,
// which separates them, the copy's the same way, and says which got which.
TEST_F(BackUp, UnaBaseConAnimalesDeUnCodigoSeRespaldaYLosNombraOLosSepara) {
    // The live file's five animals and no battery; the codes given a
    // lower-case twin that is the earlier row (out of the index's order), or
    // one after them.
    const auto gemelos = [](Conexion& con, const QStringList& sinOrden, const QStringList& enOrden) {
        con.ejecutar("DELETE FROM animales");
        con.ejecutar("DELETE FROM baterias");
        agregarAnimales(con, "A", 5);
        distinguirMayusculas(con);
        for (const QString& codigo : sinOrden) {
            con.ejecutar("UPDATE animales SET codigo = lower(codigo) WHERE codigo = ?", {codigo});
            con.ejecutar("INSERT INTO animales (codigo) VALUES (?)", {codigo});
        }
        for (const QString& codigo : enOrden) con.ejecutar("INSERT INTO animales (codigo) VALUES (?)", {codigo.toLower()});
    };
    struct Caso {
        const char* nombre;
        std::function<void(Conexion&)> preparar;
        QString lineas;
        QStringList codigos;  // of the live file and the copy
        bool marcaParaElProximoInicio;  // once noted, for the rest of the run
    };
    const Caso casos[] = {
        {"dos pares fuera de su orden", [&](Conexion& con) { gemelos(con, {"A1", "A2"}, {}); },
         "EL ANIMAL A1 COMPARTIA EL CODIGO CON a1: AHORA SE LLAMA A1-2.\r"
         "EL ANIMAL A2 COMPARTIA EL CODIGO CON a2: AHORA SE LLAMA A2-2.\r"
         "CADA UNO CONSERVA SUS PROPIOS DATOS.\rPUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN LA LISTA Y PULSE -MODIFICAR-.",
         {"A0", "a1", "A1-2", "a2", "A2-2", "A3", "A4"}, false},
        {"dos baterías en su orden",
         [&](Conexion& con) {
             gemelos(con, {}, {});
             con.ejecutar("INSERT INTO baterias (nombre, filas, columnas) VALUES ('NORTE', 1, 1), ('Norte', 1, 1)");
         },
         "PERO ATENCION:\r"
         "LAS BATERIAS NORTE Y Norte TIENEN EL MISMO NOMBRE (EL PROGRAMA NO DISTINGUE MAYUSCULAS DE MINUSCULAS).\r"
         "AL PROXIMO INICIO DEL PROGRAMA, LA PRIMERA CONSERVA SU NOMBRE Y CADA UNA DE LAS OTRAS RECIBE UNO PROPIO, CON "
         "SUS DATOS; EL PROGRAMA LE DIRA CUAL.",
         {"A0", "A1", "A2", "A3", "A4"}, true},
        {"un par en su orden", [&](Conexion& con) { gemelos(con, {}, {"A3"}); },
         "PERO ATENCION:\r"
         "LOS ANIMALES A3 Y a3 TIENEN EL MISMO CODIGO (EL PROGRAMA NO DISTINGUE MAYUSCULAS DE MINUSCULAS).\r"
         "AL PROXIMO INICIO DEL PROGRAMA, EL PRIMERO CONSERVA SU CODIGO Y CADA UNO DE LOS OTROS RECIBE UNO PROPIO, CON "
         "SUS DATOS; EL PROGRAMA LE DIRA CUAL.",
         {"A0", "A1", "A2", "A3", "a3", "A4"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar(*Conexion::abrir(app_.ruta("Db.mdb"), clave()));
        const auto antes = mensajes_.mostrados().size();
        generar(fuera_.path());
        ASSERT_EQ(mensajes_.mostrados().size(), antes + 1);
        EXPECT_EQ(mensajes_.ultimo().texto, "BACK UP GENERADO CORRECTAMENTE EN: \r" + fuera_.path() +
                                                "/ \r\rNOMBRE DEL ARCHIVO:\rDb.mdb \r\r" + c.lineas)
            << mensajes_.ultimo().texto.toStdString();
        EXPECT_EQ(mensajes_.ultimo().icono, Icono::Exclamacion);
        for (const QString& ruta : {app_.ruta("Db.mdb"), QDir(fuera_.path()).filePath("Db.mdb")}) {
            SCOPED_TRACE(ruta == app_.ruta("Db.mdb") ? "la base viva" : "el backup");
            auto con = Conexion::abrir(ruta, clave());
            EXPECT_EQ(codigos(*con), c.codigos);
            if (!c.marcaParaElProximoInicio) {
                EXPECT_EQ(con->valor("PRAGMA integrity_check").toString(), "ok");
                EXPECT_EQ(repetidos::noEncontrados(*con), QStringList());
            }
        }
        EXPECT_EQ(seVioDano(app_.ruta("Db.mdb")), c.marcaParaElProximoInicio);
        sigueEnLaBaseViva(app_);
    }
}

// A backup holding records that share a key, restored through the dialog:
// its private copy separates them before it takes the live file's place,
// and the user reads which record got which key under the success line.
// The farm is whole, every record found by its key, each row naming its
// own record.
TEST_F(BackUp, RestaurarUnaCopiaConRegistrosQueCompartenUnaClaveLosSeparaYLoDice) {
    using repetidos::animalConDatos;
    using repetidos::bateriaConDatos;
    struct Copia {
        const char* nombre;
        std::function<void(Conexion&)> hacer;  // on a connection that lets shared keys in
        QString lineas;
    };
    const Copia copias[] = {
        {"un par en su orden", [](Conexion& con) { animalConDatos(con, "K1"); animalConDatos(con, "k1"); },
         "EL ANIMAL k1 COMPARTIA EL CODIGO CON K1: AHORA SE LLAMA k1-2.\rCADA UNO CONSERVA SUS PROPIOS DATOS.\r"
         "PUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN LA LISTA Y PULSE -MODIFICAR-."},
        {"dos pares fuera de su orden y el mismo código dos veces",
         [](Conexion& con) {
             ningunaClaveIgual(con);
             animalConDatos(con, "m1"); animalConDatos(con, "M1"); animalConDatos(con, "j2");
             con.ejecutar("INSERT INTO animales (codigo) VALUES ('j2')");
         },
         "EL ANIMAL j2 COMPARTIA EL CODIGO CON j2: AHORA SE LLAMA j2-2 (SUS DATOS NO SE DISTINGUIAN DE LOS DE j2 Y "
         "QUEDARON CON j2).\rEL ANIMAL M1 COMPARTIA EL CODIGO CON m1: AHORA SE LLAMA M1-2 Y CONSERVA SUS PROPIOS "
         "DATOS.\rPUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN LA LISTA Y PULSE -MODIFICAR-."},
        {"dos baterías de otro orden",
         [](Conexion& con) {
             bateriaConDatos(con, "Norte"); bateriaConDatos(con, "NORTE");
             con.ejecutar("PRAGMA user_version = 0");
         },
         "LA BATERIA NORTE COMPARTIA EL NOMBRE CON Norte: AHORA SE LLAMA NORTE-2.\r"
         "CADA UNA CONSERVA SUS PROPIOS DATOS.\r"
         "PUEDE DARLE OTRO NOMBRE A UNA BATERIA EN LA CONFIGURACION DE BATERIAS."},
    };
    for (const Copia& c : copias) {
        SCOPED_TRACE(c.nombre);
        const QString copia = copiaModificada(app_, fuera_.path());
        {
            auto con = Conexion::abrir(copia, clave());
            distinguirMayusculas(*con);
            c.hacer(*con);
        }
        const auto antes = mensajes_.mostrados().size();
        restaurar(copia);
        ASSERT_EQ(mensajes_.mostrados().size(), antes + 2) << mensajes_.textos().join('|').toStdString();
        EXPECT_EQ(mensajes_.ultimo().texto, "BASE DE DATOS ACTUALIZADA CORRECTAMENTE\r" + c.lineas);
        auto viva = Conexion::abrir(app_.ruta("Db.mdb"), clave());
        EXPECT_EQ(viva->valor("PRAGMA user_version").toInt(), texto::kVersionOrden);
        EXPECT_EQ(viva->valor("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(repetidos::noEncontrados(*viva), QStringList());
        EXPECT_EQ(repetidos::datosAjenos(*viva), QStringList());
        sigueEnLaBaseViva(app_);
    }
}

// A backup made under another text order whose only fault is an index of
// dates (it does not hold a row): the restore rebuilds all its indexes in
// its own copy and the farm takes it, in today's order.
TEST_F(BackUp, RestaurarUnaCopiaDeOtroOrdenConUnIndiceQueNoSostieneSusFilasLaRehace) {
    const QString copia = copiaModificada(app_, fuera_.path());
    const auto ejecutar = [&](const char* sql) { Conexion::abrir(copia, clave())->ejecutarScript(QString::fromUtf8(sql)); };
    ejecutar("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
             "'CREATE INDEX caja_fecha ON caja (fecha) WHERE fecha IS NOT ''2001-01-09''' WHERE name = 'caja_fecha'");
    ejecutar("INSERT INTO caja (fecha) VALUES ('2001-01-09')");
    ejecutar("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
             "'CREATE INDEX caja_fecha ON caja (fecha)' WHERE name = 'caja_fecha'; PRAGMA user_version = 0");
    ASSERT_NE(Conexion::abrir(copia, clave())->valor("PRAGMA integrity_check").toString(), "ok");

    restaurar(copia);

    ASSERT_NO_FATAL_FAILURE(restauradaEnElOrdenDeHoy());
    EXPECT_EQ(Conexion::abrir(app_.ruta("Db.mdb"), clave())
                  ->valor("SELECT count(*) FROM caja WHERE fecha = '2001-01-09'")
                  .toInt(),
              1);
    sigueEnLaBaseViva(app_);
}
