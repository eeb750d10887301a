// A delete or a move from the cage map that the store refuses is told in
// Spanish: what could not be done, then why; the farm stays as it was.

#include "AlmacenQueRechaza.h"
#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/Jaulas.h"
#include "common/Mensajes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using mensajes::MensajesGuionados;
using mensajes::Respuesta;
using ::testing::StartsWith;

// The delete and the move are each tried against a store that refuses every write, and each must
// report a failure, show the fixed message followed by the reason, and leave the farm exactly as
// the snapshot taken beforehand.
TEST(FallosEnEspanolJaulas, UnAnimalQueLaBaseNoDejaEliminarNiMoverDiceElMotivo) {
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 2, 4);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    const granja::Foto antes = granja::foto();
    // The reason starts with a carriage return, so it reads on its own line below the sentence
    // saying nothing was changed; both actions expect this same text.
    const std::string motivo = "\rEL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA";
    {
        // The refusing store lives only for this block, so the snapshot check after the block runs
        // without it.
        AlmacenQueRechaza almacen(app, Rechazo::SoloLectura);
        // One scripted Yes answers the delete's confirmation, so the call goes on to reach the
        // store.
        MensajesGuionados guion({Respuesta::Si});
        EXPECT_FALSE(jaulas::eliminarDesdeJaula(QStringLiteral("H1")));
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
        EXPECT_THAT(guion.ultimo().texto.toStdString(),
                    StartsWith("NO SE PUDO ELIMINAR EL ANIMAL. NO SE HIZO NINGUN CAMBIO." + motivo));
    }
    EXPECT_EQ(granja::foto(), antes);
    {
        AlmacenQueRechaza almacen(app, Rechazo::SoloLectura);
        // No answers are scripted: the move is expected to reach the store without asking
        // anything.
        MensajesGuionados guion;
        const jaulas::Movimiento m{QStringLiteral("H1"), QStringLiteral("Hembra"), QStringLiteral("B1"),
                                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("B1"),
                                   QStringLiteral("2"), QStringLiteral("3"), QDate::currentDate()};
        // A refusal by the store is reported as its own result, Rechazado, rather than as a plain
        // failure.
        EXPECT_EQ(jaulas::mover(m), jaulas::ResultadoMover::Rechazado);
        ASSERT_FALSE(guion.vacio());
        EXPECT_THAT(guion.ultimo().texto.toStdString(),
                    StartsWith("NO SE PUDO MOVER EL ANIMAL. NO SE HIZO NINGUN CAMBIO." + motivo));
    }
    EXPECT_EQ(granja::foto(), antes);
}
