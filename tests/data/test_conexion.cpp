/*
 * Exercises the database layer through the program's own entry points: opening the farm files by
 * name, telling apart the ways an open can fail, the encryption of Db.mdb and the installation
 * key, the record and transaction helpers, the switch to Rep.mdb and back, and the text and value
 * helpers the store relies on. Tests built with AppTemporal() use Bd() at once, while those built
 * with AppTemporal(false) open or read the files themselves. The helpers tipoDeError and codigoDe
 * turn a thrown ErrorBase into a value, so a check compares results instead of catching. The
 * objects that simulate failures (DiscoQueFalla, SoloLectura) live in inner scopes, so later
 * checks in the same test see the disk working normally.
 */
#include "AppTemporal.h"
#include "DiscoQueFalla.h"
#include "EsperaBreve.h"
#include "SoloLectura.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"
#include "data/Texto.h"
#include "data/Valores.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <thread>

using Modulo::Bd;

namespace {

// Runs the action and returns the type of the ErrorBase it throws. Any other exception passes
// through. If nothing is thrown, the test is marked failed and Otro is returned, so the caller's
// EXPECT_EQ still has a value to compare.
ErrorBase::Tipo tipoDeError(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const ErrorBase& e) {
        return e.tipo();
    }
    ADD_FAILURE() << "no falló";
    return ErrorBase::Tipo::Otro;
}

}  // namespace

TEST(Conexion, DbAbreConLaClaveDeLaInstalacionYRepSinClave) {
    AppTemporal app(false);
    // Each of the four spellings must land on the same Db.mdb, so the base name is matched without
    // regard to letter case.
    for (const char* nombre : {"DB", "Db", "db", "dB"}) {
        Modulo::AbrirBase(QString::fromLatin1(nombre));
        EXPECT_TRUE(Bd().tieneTabla(QStringLiteral("animales"))) << nombre;
        EXPECT_TRUE(Bd().ruta().endsWith(QLatin1String("/Db.mdb")));
    }
    // Rep.mdb holds ParamDato instead of animales, which tells the two files apart.
    for (const char* nombre : {"Rep", "rep"}) {
        Modulo::AbrirBase(QString::fromLatin1(nombre));
        EXPECT_TRUE(Bd().tieneTabla(QStringLiteral("ParamDato"))) << nombre;
    }
}

TEST(Conexion, FallasDeAperturaSeDistinguen) {
    AppTemporal app(false);
    // A wrong key and no key at all both report NoEsBase, the same as a file that is not a
    // database, while only a missing name reports ArchivoFaltante.
    EXPECT_EQ(tipoDeError([&] { Conexion::abrir(app.ruta("Db.mdb"), QStringLiteral("otra clave")); }),
              ErrorBase::Tipo::NoEsBase);
    EXPECT_EQ(tipoDeError([&] { Conexion::abrir(app.ruta("Db.mdb"), std::nullopt); }), ErrorBase::Tipo::NoEsBase);
    EXPECT_EQ(tipoDeError([&] { Modulo::AbrirBase(QStringLiteral("noexiste")); }), ErrorBase::Tipo::ArchivoFaltante);

    // Writes 4096 bytes of 'x': the file exists under a .mdb name but is not a database, so the
    // open must report NoEsBase and not ArchivoFaltante.
    QFile basura(app.ruta("Basura.mdb"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();
    EXPECT_EQ(tipoDeError([&] { Modulo::AbrirBase(QStringLiteral("basura")); }), ErrorBase::Tipo::NoEsBase);
}

// The key's salt lies in the file's first bytes, and the engine makes one
// up when it cannot read them: a read the disk failed there must not look
// like another key. Whether one of the open's first reads fails, or every
// read, the open works or tells the disk's error; never a wrong key, never
// damage.
TEST(Conexion, UnaLecturaFallidaDelComienzoNoPareceOtraClave) {
    AppTemporal app(false);
    const QString db = app.ruta("Db.mdb");
    // With todas false, only the n-th read fails, for n from 1 to 4. With todas true, every read
    // from the first one fails, and that case runs once.
    for (const bool todas : {false, true}) {
        for (int n = 1; n <= (todas ? 1 : 4); ++n) {
            SCOPED_TRACE(testing::Message() << (todas ? "todas desde la " : "la lectura ") << n);
            DiscoQueFalla disco;
            disco.armarLectura("Db.mdb", n, todas);
            // A single failed read may still let the open succeed. When every read fails it must
            // throw, and the primary code (the low byte) must be SQLITE_IOERR, never a key error.
            try {
                Conexion::abrir(db, instalacion::claveBase());
                EXPECT_FALSE(todas) << "abrió sin poder leer";
            } catch (const ErrorBase& e) {
                EXPECT_EQ(e.codigo() & 0xFF, SQLITE_IOERR) << e.what();
            }
            // Confirms that the armed failure really fired, so a pass cannot come from an open
            // that never reached that read.
            EXPECT_TRUE(disco.fallo());
        }
    }
    // Every read of the salt alone fails, the pages read: the key cannot be
    // proved, and that is the disk's error.
    {
        DiscoQueFalla disco;
        // Only the reads of the file's start fail here. The extended code is compared whole, so it
        // must be exactly SQLITE_IOERR_READ.
        disco.armarLecturaDelComienzo("Db.mdb");
        try {
            Conexion::abrir(db, instalacion::claveBase());
            ADD_FAILURE() << "abrió sin poder leer el comienzo";
        } catch (const ErrorBase& e) {
            EXPECT_EQ(e.codigo(), SQLITE_IOERR_READ) << e.what();
        }
        EXPECT_TRUE(disco.fallo());
    }
    // After all the injected failures, the file shows no damage and still opens with the right
    // key.
    EXPECT_FALSE(seVioDano(db));
    EXPECT_NO_THROW(Conexion::abrir(db, instalacion::claveBase()));
}

TEST(Conexion, UnaAperturaFallidaConservaLaConexionAnterior) {
    AppTemporal app;
    // Keeps the identity of the current connection. A failed AbrirBase must leave this same object
    // in place, neither null nor a new one.
    Conexion* antes = Modulo::BaseDatos.get();
    EXPECT_THROW(Modulo::AbrirBase(QStringLiteral("noexiste")), ErrorBase);
    EXPECT_EQ(Modulo::BaseDatos.get(), antes);
}

TEST(Conexion, DbEstaCifradaYRepNo) {
    AppTemporal app(false);
    // Reads the first 15 bytes. An unencrypted SQLite file starts with the text "SQLite format 3",
    // so Db.mdb must differ from it and Rep.mdb must match it.
    auto cabecera = [&](const char* archivo) {
        QFile f(app.ruta(archivo));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.read(15);
    };
    EXPECT_NE(cabecera("Db.mdb"), QByteArray("SQLite format 3"));
    EXPECT_EQ(cabecera("Rep.mdb"), QByteArray("SQLite format 3"));
}

TEST(Conexion, OtroNombreAbreSuArchivoSinClaveSeaCualSeaSuCaja) {
    AppTemporal app(false);
    // An upper-case copy of the unencrypted Rep.mdb is opened by a lower-case name and without a
    // key. Then Db.mdb is renamed to lower case and opened as "Db". ruta() reports the name as it
    // is on disk, not as it was asked for.
    ASSERT_TRUE(QFile::copy(app.ruta("Rep.mdb"), app.ruta("COPIA.MDB")));
    Modulo::AbrirBase(QStringLiteral("copia"));
    EXPECT_TRUE(Bd().ruta().endsWith(QLatin1String("/COPIA.MDB")));
    ASSERT_TRUE(QFile::rename(app.ruta("Db.mdb"), app.ruta("db.mdb")));
    Modulo::AbrirBase(QStringLiteral("Db"));
    EXPECT_TRUE(Bd().ruta().endsWith(QLatin1String("/db.mdb")));
}

TEST(Conexion, ClaveDuplicadaSeReconoceSinImportarMayusculas) {
    AppTemporal app;
    // The second insert differs only in letter case, including Ñ/ñ and Ú/ú. The text comparison
    // ignores case, so it collides with the first and must be reported as a duplicate key.
    Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, 2, 3)"), {QStringLiteral("Ñandú")});
    try {
        Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, 2, 3)"),
                      {QStringLiteral("ñANDÚ")});
        FAIL() << "se aceptó un nombre repetido";
    } catch (const ErrorBase& e) {
        EXPECT_TRUE(e.esClaveDuplicada()) << e.what();
    }
}

TEST(Conexion, RegistroSeLeeYEscribePorPosicionYNombre) {
    AppTemporal app;
    Registro r = Bd().nuevo(QStringLiteral("baterias"));
    // The apostrophe reaches the store through binding. The later lookup with "b'1" in lower case
    // finds the row through the case-blind comparison.
    r[QStringLiteral("nombre")] = QStringLiteral("B'1");
    r[QStringLiteral("filas")] = 4;
    r[QStringLiteral("columnas")] = 20;
    Bd().agregar(r);
    auto leido = Bd().registro(QStringLiteral("baterias"), QStringLiteral("nombre=?"), {QStringLiteral("b'1")});
    ASSERT_TRUE(leido);
    // columnas() gives the column names in their order, so this position and the name "filas"
    // refer to the same field.
    const int posFilas = static_cast<int>(leido->columnas().indexOf(QStringLiteral("filas")));
    EXPECT_EQ((*leido)[posFilas].toInt(), 4);
    (*leido)[posFilas] = 6;
    Bd().actualizar(*leido);
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT filas FROM baterias")).toInt(), 6);
    // Deletes the row that registro found. existe then returns false because the table is empty.
    Bd().eliminar(*leido);
    EXPECT_FALSE(Bd().existe(QStringLiteral("SELECT 1 FROM baterias")));
}

TEST(Conexion, TransaccionSinConfirmarNoDejaNada) {
    AppTemporal app;
    try {
        // The insert of 'a' collides with 'A' and throws before t.confirmar(), so t ends
        // unconfirmed and the count below is 0. Had it not thrown, t.confirmar() would have kept
        // all three rows and the count would be 3.
        Transaccion t(Bd());
        Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('A', 1, 1)"));
        {
            Transaccion anidada(Bd());
            Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('B', 1, 1)"));
            anidada.confirmar();
        }
        Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('a', 1, 1)"));
        t.confirmar();
    } catch (const ErrorBase& e) {
        EXPECT_TRUE(e.esClaveDuplicada());
    }
    // A count of 0 shows that the nested transaction's confirmation was undone together with the
    // outer one.
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT count(*) FROM baterias")).toInt(), 0);
}

TEST(Conexion, ElCambioARepVuelveSiempreADb) {
    AppTemporal app;
    try {
        // While rep lives, Bd() is Rep.mdb. Its destructor, run during the unwinding from the
        // throw, must put back Db.mdb.
        Modulo::EnBaseRep rep;
        EXPECT_TRUE(Bd().tieneTabla(QStringLiteral("ParamDato")));
        throw std::runtime_error("falla al preparar");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(Bd().tieneTabla(QStringLiteral("animales")));
}

TEST(Instalacion, NoSobrescribeBasesExistentes) {
    AppTemporal app;
    Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('Norte', 1, 1)"));
    Modulo::CerrarBase();
    // The base is closed first so the file is not held open. Installing again with another key
    // keeps the three existing files. The old Db.mdb still opens, and its row survives.
    const auto r = instalacion::instalar(app.carpeta(), QStringLiteral("otra"));
    EXPECT_EQ(r.conservados.size(), 3);
    Modulo::AbrirBase(QStringLiteral("db"));
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT nombre FROM baterias")).toString(), QStringLiteral("Norte"));
}

TEST(Instalacion, OtraClaveProtegeLaBaseYQuedaSoloParaElDueno) {
    // With a key of its own, Db.mdb opens with that key, and the settings file gets no read
    // permission for group or others.
    AppTemporal app(true, QStringLiteral("clave propia"));
    EXPECT_TRUE(Bd().tieneTabla(QStringLiteral("animales")));
    EXPECT_NO_THROW(Conexion::abrir(app.ruta("Db.mdb"), QStringLiteral("clave propia")));
    const auto permisos = QFile::permissions(app.ruta(instalacion::kArchivoAjustes));
    EXPECT_FALSE(permisos & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Texto, ColacionIgnoraMayusculasPeroNoAcentos) {
    struct Caso { const char* a; const char* b; int signo; };
    const Caso casos[] = {
        {"abc", "ABC", 0}, {"Ñandú", "ñANDÚ", 0}, {"É", "é", 0}, {"é", "e", 1},
        {"a", "B", -1}, {"ab", "a", 1}, {"", "", 0}, {"Z1", "z2", -1},
    };
    // Only the sign of comparar is checked, since its size is not fixed. For example, "é" against
    // "e" is positive because accents count, and "ab" against "a" is positive because the shorter
    // prefix sorts first.
    for (const auto& c : casos) {
        const int r = texto::comparar(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a << " / " << c.b;
    }
}

TEST(Texto, PatronesDeBusqueda) {
    struct Caso { const char* valor; const char* patron; bool coincide; };
    // The patterns use * for any run, ? for one character, # for one digit, [..] for a set or
    // range and [!..] for a negated one. An unclosed "[" stands for itself, so "a[b" matches
    // itself. An empty pattern matches only an empty text, and "éa" fails "e*" because accents
    // count.
    const Caso casos[] = {
        {"H123", "H*", true}, {"h123", "H*", true}, {"H123", "*23", true}, {"H123", "*2*", true},
        {"H123", "H?23", true}, {"H123", "H??", false}, {"H123", "H###", true}, {"HX23", "H###", false},
        {"B7", "[abc]#", true}, {"D7", "[a-c]#", false}, {"D7", "[!a-c]#", true}, {"A7", "[!abc]7", false},
        {"Ñu", "ñ*", true}, {"éa", "e*", false}, {"", "*", true}, {"abc", "", false},
        {"a[b", "a[b", true}, {"a[b", "*[*", true}, {"axxbxxc", "a*b*c", true}, {"abcabd", "*abd", true},
        {"Mamá", "MAMÁ", true},
    };
    for (const auto& c : casos) EXPECT_EQ(texto::coincide(c.valor, c.patron), c.coincide) << c.valor << " ~ " << c.patron;
}

// SQL's LIKE here takes the same patterns, so % is a plain character. A NULL value gives NULL, and
// a lone "[" pattern gives 0 instead of an error.
TEST(Texto, LikeEnLaBaseUsaElPatronYNuncaCoincideConNulo) {
    AppTemporal app;
    auto como = [](const QVariant& valor, const QString& patron) {
        return Bd().valor(QStringLiteral("SELECT ? LIKE ?"), {valor, patron});
    };
    EXPECT_EQ(como(QStringLiteral("Lanvero12"), QStringLiteral("lan*##")).toInt(), 1);
    EXPECT_EQ(como(QStringLiteral("Lanvero12"), QStringLiteral("lan%")).toInt(), 0);
    EXPECT_TRUE(como(QVariant(), QStringLiteral("*")).isNull());
    EXPECT_EQ(como(QStringLiteral("x"), QStringLiteral("[")).toInt(), 0);
}

// fechaCorta writes dd/MM/yyyy and gives an empty text for anything that is not a valid ISO date,
// such as 30 February or "+009". leerFechaCorta reads the day first, so "5/1/2010" is 5 January.
// importe rounds -0.001 to "0,00" with no minus sign.
TEST(Valores, FechasEImportes) {
    EXPECT_EQ(valores::fechaCorta(QDate(2009, 3, 1)), QStringLiteral("01/03/2009"));
    EXPECT_EQ(valores::fechaCorta(QVariant(QStringLiteral("1900-01-01"))), QStringLiteral("01/01/1900"));
    EXPECT_EQ(valores::fechaCorta(QVariant(QStringLiteral("2009-02-30"))), QString());
    EXPECT_EQ(valores::fechaCorta(QVariant(QStringLiteral("+009-02-03"))), QString());
    EXPECT_EQ(valores::fechaCorta(QVariant()), QString());
    EXPECT_EQ(valores::fecha(QVariant(QStringLiteral("2026-12-14"))), QDate(2026, 12, 14));
    EXPECT_FALSE(valores::fecha(QVariant()).isValid());
    EXPECT_EQ(valores::leerFechaCorta(QStringLiteral("5/1/2010")), QDate(2010, 1, 5));
    EXPECT_EQ(valores::importe(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(valores::importe(-0.001), QStringLiteral("0,00"));
    EXPECT_EQ(valores::leerImporte(QStringLiteral("12,5")).value_or(-1), 12.5);
    EXPECT_EQ(valores::leerImporte(QStringLiteral("12.5")).value_or(-1), 12.5);
    EXPECT_FALSE(valores::leerImporte(QStringLiteral("doce")));
    EXPECT_EQ(valores::numeroInicial(QStringLiteral("12abc")), 12.0);
}

TEST(Valores, UnImporteQueNoEsUnNumeroFinitoSeRechaza) {
    // leerImporte rejects infinities, NaN, an overflowing "1e999", more than one comma and blank
    // text. It accepts surrounding spaces and an exponent, so "1e3" is 1000.
    for (const char* t : {"inf", "-inf", "INF", "+Infinity", "nan", "NaN", "-nan", "1e999", "doce", "12,5,3", "", " "})
        EXPECT_FALSE(valores::leerImporte(QString::fromLatin1(t))) << '"' << t << '"';
    struct Caso { const char* texto; double valor; };
    for (const Caso& c : {Caso{"12,5", 12.5}, Caso{" 7 ", 7}, Caso{"-3", -3}, Caso{"0", 0}, Caso{"1e3", 1000}})
        EXPECT_EQ(valores::leerImporte(QString::fromLatin1(c.texto)).value_or(-99), c.valor) << c.texto;
}

TEST(Conexion, UnArchivoQueSoloSePuedeLeerSeRechazaDondeHayQueEscribirYSeAnota) {
    AppTemporal app(false);
    const QString ruta = app.ruta(QStringLiteral("Db.mdb"));
    // While soloLectura lives, Db.mdb cannot be written. A plain open still succeeds read-only.
    // With EscrituraExigida it throws SQLITE_READONLY, and the store's failure log advances by
    // exactly one with the read-only reason.
    SoloLectura soloLectura(app.carpeta(), {ruta});
    // The engine's own way: it opens, only for reading.
    EXPECT_EQ(sqlite3_db_readonly(Conexion::abrir(ruta, instalacion::claveBase())->handle(), "main"), 1);
    const quint64 antes = ultimoFalloDelAlmacen().numero;
    try {
        Conexion::abrir(ruta, instalacion::claveBase(), Acceso::EscrituraExigida);
        ADD_FAILURE() << "abrió un archivo que no se puede escribir";
    } catch (const ErrorBase& e) {
        EXPECT_EQ(e.codigo() & 0xFF, SQLITE_READONLY);
    }
    EXPECT_EQ(ultimoFalloDelAlmacen().numero, antes + 1);
    EXPECT_EQ(motivoDelFallo(ultimoFalloDelAlmacen().codigo),
              QStringLiteral("EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA"));
}

namespace {

// Returns only the low byte of the code, so extended codes compare as their primary family.
// Returns SQLITE_OK when nothing is thrown.
int codigoDe(const std::function<void()>& accion) {
    try {
        accion();
    } catch (const ErrorBase& e) {
        return e.codigo() & 0xFF;
    }
    return SQLITE_OK;
}

// sqlite3_db_readonly returns 1 when "main" is read-only and -1 when there is no such database, so
// only 0 means writable.
bool puedeEscribir() { return sqlite3_db_readonly(Bd().handle(), "main") == 0; }

}  // namespace

// The way back to Db.mdb after a print-out never settles for a file it can
// only read, and tells why; the next use of the connection opens Db.mdb
// again, so the program goes on once the file can be written.
TEST(Conexion, LaVueltaADbNuncaQuedaSoloParaLecturaYLaSiguienteAccionLaReabre) {
    AppTemporal app;
    Modulo::EnBaseRep rep;
    {
        SoloLectura soloLectura(app.carpeta(), {app.ruta(QStringLiteral("Db.mdb"))});
        // Going back while Db.mdb is read-only throws SQLITE_READONLY and leaves no connection,
        // rather than one that can only read.
        EXPECT_EQ(codigoDe([&] { rep.volver(); }), SQLITE_READONLY);
        EXPECT_FALSE(Modulo::BaseDatos);
        // Still only readable: told again, never opened read-only.
        EXPECT_EQ(codigoDe([] { Bd(); }), SQLITE_READONLY);
        EXPECT_FALSE(Modulo::BaseDatos);
    }
    // Once soloLectura ends, the next Bd() reopens Db.mdb for writing, and the insert proves it.
    EXPECT_EQ(Bd().ruta(), app.ruta(QStringLiteral("Db.mdb")));
    EXPECT_TRUE(puedeEscribir());
    Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('A1')"));
}

// Another program's lock on Db.mdb at the way back: a short one is waited
// out; one held past the wait leaves the connection closed only until the
// next use after it ends.
TEST(Conexion, LaVueltaADbEsperaUnBloqueoBreveYTrasUnoLargoLaSiguienteAccionLaReabre) {
    EsperaBreve espera(3000);
    AppTemporal app;
    // With 300, the other connection lets go after 300 ms, inside the wait, and volver succeeds.
    // With 0, the lock is still held when volver runs.
    for (int milisegundos : {300, 0}) {
        SCOPED_TRACE(milisegundos ? "breve" : "largo");
        auto otra = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
        // An exclusive transaction on another connection also shuts out readers, so reopening
        // Db.mdb has to wait for it.
        otra->ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
        // Held in an optional so that rep is destroyed at a chosen point, after volver has run,
        // within each pass of the loop.
        std::optional<Modulo::EnBaseRep> rep(std::in_place);
        if (milisegundos) {
            std::thread otroPrograma([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(milisegundos));
                otra->ejecutar(QStringLiteral("ROLLBACK"));
            });
            EXPECT_EQ(codigoDe([&] { rep->volver(); }), SQLITE_OK);
            otroPrograma.join();
        } else {
            // A 50 ms wait makes the held lock outlast it, so volver gives SQLITE_BUSY and closes
            // the connection. The wait is then set back to 3000, the value espera was built with.
            Conexion::fijarEsperaPorBloqueo(50);
            EXPECT_EQ(codigoDe([&] { rep->volver(); }), SQLITE_BUSY);
            EXPECT_FALSE(Modulo::BaseDatos);
            otra->ejecutar(QStringLiteral("ROLLBACK"));
            Conexion::fijarEsperaPorBloqueo(3000);
        }
        // Destroying rep after its volver has already run must not fail. Bd() then reopens Db.mdb
        // writable.
        rep.reset();
        EXPECT_EQ(Bd().ruta(), app.ruta(QStringLiteral("Db.mdb")));
        EXPECT_TRUE(puedeEscribir());
    }
}

// A file that holds every index is only read when it opens: another
// program's write in progress holds up neither the start nor the way back
// after a print-out.
TEST(Conexion, AbrirDbYVolverDeRepNoEsperanLaEscrituraDeOtroPrograma) {
    AppTemporal app;
    auto otra = Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
    // BEGIN IMMEDIATE takes the write lock but still lets others read. An open that only reads is
    // not held up, while one that wanted to write would wait the full two seconds.
    otra->ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    otra->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('DEL OTRO')"));
    // It lets go after two seconds, as a long save would: an open that
    // waited for it would take that long.
    std::thread otroPrograma([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        otra->ejecutar(QStringLiteral("ROLLBACK"));
    });
    QElapsedTimer reloj;
    reloj.start();
    // The close and reopen are timed together, so abrir covers the whole way through AbrirBase.
    Modulo::CerrarBase();
    EXPECT_EQ(codigoDe([] { Modulo::AbrirBase(QStringLiteral("db")); }), SQLITE_OK);
    const qint64 abrir = reloj.restart();
    {
        Modulo::EnBaseRep rep;
        EXPECT_EQ(codigoDe([&] { rep.volver(); }), SQLITE_OK);
    }
    const qint64 volver = reloj.elapsed();
    otroPrograma.join();
    // Each step must take under 1000 ms, against the 2000 ms the other connection holds its write.
    EXPECT_LT(abrir, 1000);
    EXPECT_LT(volver, 1000);
    EXPECT_EQ(Bd().ruta(), app.ruta(QStringLiteral("Db.mdb")));
    EXPECT_TRUE(puedeEscribir());
}

// The store itself refuses a date it cannot hold (a year outside 1 to 9999,
// or no date at all), whoever binds it: nothing is written, never an empty
// or a five-figure text.
TEST(Conexion, UnaFechaQueElArchivoNoPuedeGuardarSeRechazaSinEscribirNada) {
    AppTemporal app;
    // Each of these dates is refused when bound, with SQLITE_RANGE. The table stays empty after
    // every try, so nothing was written.
    for (const QDate& fecha : {QDate(10000, 1, 1), QDate(0, 12, 31), QDate(-44, 3, 15), QDate()}) {
        SCOPED_TRACE(fecha.isValid() ? fecha.toString(Qt::ISODate).toStdString() : std::string("no válida"));
        EXPECT_EQ(codigoDe([&] {
                      Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo, fnac) VALUES ('F1', ?)"), {QVariant(fecha)});
                  }),
                  SQLITE_RANGE);
        EXPECT_EQ(Bd().valor(QStringLiteral("SELECT count(*) FROM animales")).toInt(), 0);
    }
}
