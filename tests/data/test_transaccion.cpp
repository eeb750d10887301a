// A write that fails on the store (a lock held by another program, a file
// that cannot be written) is reported and never leaves the connection inside
// a transaction, so that no later save is lost without a word.

#include "AppTemporal.h"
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
