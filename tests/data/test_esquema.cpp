/*
 * Checks the schema left in the two databases, Db and Rep: each table's columns against a fixed
 * list, the rows each file is handed over with, and how the restore check and opening treat a file
 * with a dropped or a foreign index. Each test starts from an AppTemporal, after which Bd()
 * answers on Db. Modulo::AbrirBase switches Bd() to another file. CerrarBase comes before a file
 * is judged by its path.
 */
#include "AppTemporal.h"
#include "app/Respaldo.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "expected_columns.h"

#include <gtest/gtest.h>

using Modulo::Bd;

TEST(Esquema, CadaTablaTieneSusColumnasEnOrden) {
    AppTemporal app(false);
    // Each file is opened in turn, and only the expected tables recorded for that file are
    // compared, so a table is never looked up in the wrong database.
    for (const char* archivo : {"Db", "Rep"}) {
        Modulo::AbrirBase(QString::fromLatin1(archivo));
        for (const auto& t : testdata::kTablasEsperadas) {
            if (QString::fromLatin1(t.archivo) != QString::fromLatin1(archivo)) continue;
            QStringList esperadas;
            for (const char* c : t.columnas) esperadas << QString::fromUtf8(c);
            // Comparing whole QStringLists checks the order of the columns as well as their names;
            // the streamed text names the file and the table that failed.
            EXPECT_EQ(Bd().columnasDe(QString::fromUtf8(t.tabla)), esperadas) << archivo << "." << t.tabla;
        }
    }
}

TEST(Esquema, FilasConQueSeEntreganLasBases) {
    AppTemporal app;
    auto contar = [](const char* sql) { return Bd().valor(QString::fromUtf8(sql)).toInt(); };
    EXPECT_EQ(contar("SELECT count(*) FROM usuario"), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM categorias WHERE categoria='No Definido'"), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM EnfermedadTipos WHERE tipo='Sin Asignar'"), 1);
    EXPECT_TRUE(Bd().tieneTabla(QStringLiteral("confirma")));
    Modulo::AbrirBase(QStringLiteral("Rep"));
    EXPECT_EQ(contar("SELECT count(*) FROM ParamDato"), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM Genetica"), 1);
    EXPECT_EQ(contar("SELECT count(*) FROM usuario"), 1);
    // The ordered subquery makes group_concat list the rows in rowid order, so "1,2,3,4,5,6"
    // checks both the six values and the order they were inserted in.
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT group_concat(Fila) FROM (SELECT Fila FROM ParamBateria ORDER BY rowid)")).toString(),
              QStringLiteral("1,2,3,4,5,6"));
}

// A farm file made before the parent pickers' index existed: the restore
// check still takes it for a file of the system, and opening it for use adds
// the index, which the pickers' statement then searches.
TEST(Esquema, UnArchivoSinElIndiceNuevoLoRecibeAlAbrirse) {
    AppTemporal app;
    Bd().ejecutar(QStringLiteral("DROP INDEX animales_sexo_estado"));
    // The shared connection is closed so that the restore check reads the file on its own, by its
    // path.
    Modulo::CerrarBase();
    EXPECT_TRUE(respaldo::esBaseDelSistema(app.ruta(QStringLiteral("Db.mdb"))));

    Modulo::AbrirBase(QStringLiteral("Db"));
    EXPECT_EQ(instalacion::esquemaDe(Bd()), instalacion::esquemaDeUnaBaseNueva());
    QStringList plan;
    Consulta c(Bd(), QStringLiteral("EXPLAIN QUERY PLAN SELECT codigo FROM animales WHERE sexo = ? AND estado = ? "
                                    "ORDER BY codigo"),
               {QStringLiteral("Hembra"), QStringLiteral("Cria")});
    while (c.siguiente()) plan << c.texto(c.columnas() - 1);
    EXPECT_EQ(plan.join(QLatin1Char('|')),
              QStringLiteral("SEARCH TABLE animales USING COVERING INDEX animales_sexo_estado (sexo=? AND estado=?)"));
}

// What the check still refuses: a table the system does not have, or an
// index it does not make.
TEST(Esquema, LaRevisionRechazaTablasEIndicesAjenos) {
    // Each statement gets a fresh AppTemporal, so the foreign table and the foreign index are each
    // judged alone.
    for (const char* sql : {"CREATE TABLE ajena (x)", "CREATE INDEX ajeno ON animales (observaciones)"}) {
        AppTemporal app;
        Bd().ejecutar(QString::fromUtf8(sql));
        Modulo::CerrarBase();
        EXPECT_FALSE(respaldo::esBaseDelSistema(app.ruta(QStringLiteral("Db.mdb")))) << sql;
    }
}
