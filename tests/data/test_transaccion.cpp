// A write that fails on the store (a lock held by another program, a file
// that cannot be written) is reported and never leaves the connection inside
// a transaction, so that no later save is lost without a word.

#include "AppTemporal.h"
#include "DiscoQueFalla.h"
#include "EsperaBreve.h"
#include "SoloLectura.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using Modulo::Bd;

namespace {

void agregarAnimal(Conexion& con, const QString& codigo) {
    Transaccion t(con);
    con.ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES (?)"), {codigo});
    t.confirmar();
}

qint64 animales(Conexion& con) { return con.valor(QStringLiteral("SELECT count(*) FROM animales")).toLongLong(); }

bool enTransaccion(Conexion& con) { return sqlite3_get_autocommit(con.handle()) == 0; }

}  // namespace

TEST(Transaccion, UnaConfirmacionBloqueadaSeDeshaceEnteraYLasSiguientesLleganAlArchivo) {
    EsperaBreve espera;
    AppTemporal app;
    agregarAnimal(Bd(), QStringLiteral("A1"));
    agregarAnimal(Bd(), QStringLiteral("A2"));
    const quint64 fallosAntes = ultimoFalloDelAlmacen().numero;
    {
        // Another program reading the file holds a lock the commit cannot pass.
        auto otra = Conexion::abrir(app.ruta("Db.mdb"), instalacion::claveBase());
        Consulta lectura(*otra, QStringLiteral("SELECT codigo FROM animales"));
        ASSERT_TRUE(lectura.siguiente());

        Transaccion t(Bd());
        Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('PERDIDO')"));
        try {
            t.confirmar();
            FAIL() << "la confirmación tenía que fallar";
        } catch (const ErrorBase& e) {
            EXPECT_EQ(e.codigo() & 0xFF, SQLITE_BUSY);
        }
        EXPECT_FALSE(enTransaccion(Bd()));
    }
    EXPECT_EQ(ultimoFalloDelAlmacen().numero, fallosAntes + 1);
    EXPECT_EQ(ultimoFalloDelAlmacen().codigo & 0xFF, SQLITE_BUSY);
    EXPECT_EQ(motivoDelFallo(ultimoFalloDelAlmacen().codigo), QStringLiteral("OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS"));

    for (int i = 0; i < 5; ++i) agregarAnimal(Bd(), QStringLiteral("B%1").arg(i));
    EXPECT_FALSE(enTransaccion(Bd()));

    Modulo::CerrarBase();
    Modulo::AbrirBase(QStringLiteral("db"));
    EXPECT_EQ(animales(Bd()), 7);
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT count(*) FROM animales WHERE codigo = 'PERDIDO'")).toInt(), 0);
}

TEST(Transaccion, UnaTransaccionInternaFallidaDejaSeguirALaExterior) {
    AppTemporal app;
    {
        Transaccion exterior(Bd());
        Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('E1')"));
        try {
            Transaccion interior(Bd());
            Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('I1')"));
            Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('E1')"));  // duplicate code
            interior.confirmar();
        } catch (const ErrorBase& e) {
            EXPECT_TRUE(e.esClaveDuplicada());
        }
        EXPECT_TRUE(enTransaccion(Bd()));
        exterior.confirmar();
    }
    EXPECT_FALSE(enTransaccion(Bd()));
    EXPECT_EQ(animales(Bd()), 1);
}

TEST(Transaccion, UnaEscrituraEnUnArchivoOCarpetaDeSoloLecturaFallaYSeAnota) {
    for (bool carpeta : {false, true}) {
        SCOPED_TRACE(carpeta ? "carpeta" : "archivo");
        AppTemporal app;
        agregarAnimal(Bd(), QStringLiteral("A0"));
        Modulo::CerrarBase();
        {
            SoloLectura soloLectura(app.carpeta(), {carpeta ? app.carpeta() : app.ruta("Db.mdb")});
            Modulo::AbrirBase(QStringLiteral("db"));
            const quint64 antes = ultimoFalloDelAlmacen().numero;
            EXPECT_THROW(agregarAnimal(Bd(), QStringLiteral("A1")), ErrorBase);
            EXPECT_FALSE(enTransaccion(Bd()));
            EXPECT_GT(ultimoFalloDelAlmacen().numero, antes);
            EXPECT_EQ(motivoDelFallo(ultimoFalloDelAlmacen().codigo),
                      QStringLiteral("EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA"));
            EXPECT_EQ(animales(Bd()), 1);
            Modulo::CerrarBase();
        }
    }
}

namespace {

// A save of several steps as the program's are made: the animal, then each
// of its tasks in a transaction of its own inside the save, a task the store
// refuses left out.
void guardarConTareas(Conexion& con) {
    Transaccion t(con);
    con.ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('A')"));
    for (const char* tarea : {"x", "y", "z"}) {
        try {
            Transaccion s(con);
            con.ejecutar(QStringLiteral("INSERT INTO tareas (asignado, tarea, obser) VALUES ('A', ?, ?)"),
                         {QString::fromLatin1(tarea), QString(3000, QLatin1Char('o'))});
            s.confirmar();
        } catch (const ErrorBase&) {
        }
    }
    t.confirmar();
}

qint64 tareas(Conexion& con) { return con.valor(QStringLiteral("SELECT count(*) FROM tareas")).toLongLong(); }

}  // namespace

// Whichever write of the file fails, once the engine has taken the save back
// nothing of it reaches the file (no task commits alone), the connection is
// left outside any transaction, and the same save then stores each row once.
TEST(Transaccion, LoQueElMotorDeshizoNoSeConfirmaEnPartes) {
    AppTemporal app;
    DiscoQueFalla disco;
    Modulo::CerrarBase();
    Modulo::AbrirBase(QStringLiteral("db"));
    for (int codigo : {SQLITE_IOERR, SQLITE_FULL}) {
        int fallidos = 0;
        for (int n = 1; n < 200; ++n) {
            SCOPED_TRACE(testing::Message() << (codigo == SQLITE_FULL ? "disco lleno" : "error de disco") << " en la escritura " << n);
            disco.armar(n, codigo);
            bool guardado = true;
            try {
                guardarConTareas(Bd());
            } catch (const ErrorBase& e) {
                guardado = false;
                EXPECT_TRUE(esFalloDelAlmacen(e.codigo())) << e.what();
            }
            disco.desarmar();
            EXPECT_FALSE(enTransaccion(Bd()));
            if (!disco.fallo()) {
                // The whole save ran before the n-th write.
                EXPECT_TRUE(guardado);
                EXPECT_EQ(tareas(Bd()), 3);
                Bd().ejecutar(QStringLiteral("DELETE FROM tareas"));
                Bd().ejecutar(QStringLiteral("DELETE FROM animales"));
                break;
            }
            if (guardado) {
                // Only a task the store refused on its own is missing.
                EXPECT_EQ(animales(Bd()), 1);
                EXPECT_GE(tareas(Bd()), 2);
            } else {
                ++fallidos;
                EXPECT_EQ(animales(Bd()), 0);
                EXPECT_EQ(tareas(Bd()), 0);
                guardarConTareas(Bd());
                EXPECT_EQ(animales(Bd()), 1);
                EXPECT_EQ(tareas(Bd()), 3);
            }
            Bd().ejecutar(QStringLiteral("DELETE FROM tareas"));
            Bd().ejecutar(QStringLiteral("DELETE FROM animales"));
        }
        EXPECT_GT(fallidos, 3);
    }
}

// The engine's transaction ended behind the connection's back (a ROLLBACK
// sent straight to the engine): the next statement inside the transaction
// fails instead of writing on its own, and nothing of it is kept.
TEST(Transaccion, LaQueElMotorTerminoAEscondidasNoSigueEscribiendoFueraDeElla) {
    AppTemporal app;
    {
        Transaccion t(Bd());
        Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('A1')"));
        ASSERT_EQ(sqlite3_exec(Bd().handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_THROW(Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('A2')")), ErrorBase);
        EXPECT_THROW(t.confirmar(), ErrorBase);
    }
    EXPECT_FALSE(enTransaccion(Bd()));
    EXPECT_EQ(animales(Bd()), 0);
    // The next save starts clean and reaches the file.
    agregarAnimal(Bd(), QStringLiteral("A3"));
    EXPECT_EQ(animales(*Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase())), 1);
}
