#include "AppTemporal.h"
#include "common/Modulo.h"
#include "expected_columns.h"

#include <gtest/gtest.h>

using Modulo::Bd;

TEST(Esquema, CadaTablaTieneSusColumnasEnOrden) {
    AppTemporal app(false);
    for (const char* archivo : {"Db", "Rep"}) {
        Modulo::AbrirBase(QString::fromLatin1(archivo));
        for (const auto& t : testdata::kTablasEsperadas) {
            if (QString::fromLatin1(t.archivo) != QString::fromLatin1(archivo)) continue;
            QStringList esperadas;
            for (const char* c : t.columnas) esperadas << QString::fromUtf8(c);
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
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT group_concat(Fila) FROM (SELECT Fila FROM ParamBateria ORDER BY rowid)")).toString(),
              QStringLiteral("1,2,3,4,5,6"));
}
