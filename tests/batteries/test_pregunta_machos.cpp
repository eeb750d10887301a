// Deleting or moving a female ends every live assignment she has: the
// question names every male whose assignment it ends, each once.

#include "AppTemporal.h"
#include "Granja.h"

#include "batteries/BMain.h"
#include "batteries/BMove.h"
#include "batteries/BOpc.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"

#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using mensajes::Respuesta;

namespace {

// Builds the expected delete question; `final` follows "PERDERA" with no space, because kUna
// begins with a space and kVarias begins with "N", which turns the verb plural.
QString preguntaEliminar(const QString& sujeto, const QString& final) {
    return QStringLiteral("ESTA HEMBRA POSEE ") + sujeto + QStringLiteral(". SI LA ELIMINA SE PERDERA") + final;
}

// Builds the expected move question, whose three answer choices are separated by \r; `asignacion`
// is singular with one named male and plural with more.
QString preguntaMover(const QString& sujeto, const QString& asignacion) {
    return QStringLiteral("ESTA HEMBRA POSEE ") + sujeto +
           QStringLiteral(" . SI LA MUEVE DE SU ACTUAL UBICACION PERDERA ") + asignacion +
           QStringLiteral(".\rPRECIONE -SI- PARA MOVER EL ANIMAL SIN GRABAR EN EL HISTORIAL\r"
                          "PRECIONE -NO- PARA MOVER EL ANIMAL Y GRABAR EN EL HISTORIAL\r"
                          "PRECIONE -CANCELAR- PARA ANULAR EL MOVIMIENTO");
}

const QString kUna = QStringLiteral(" LA ASIGNACION ¿DESEA GUARDAR LA ASIGNACION EN EL HISTORIAL?");
const QString kVarias = QStringLiteral("N LAS ASIGNACIONES ¿DESEA GUARDAR LAS ASIGNACIONES EN EL HISTORIAL?");

// Counts the rows of H1 still in machostroneras, which are her live assignments; after a delete or
// a move, every run expects zero.
qint64 vivas() { return granja::contar(QStringLiteral("SELECT count(*) FROM machostroneras WHERE codigoh = 'H1'")); }

// One scenario: `machos` seeds the assignments, `alEliminar` is the second message expected when
// deleting, and `alMover` is the only message expected when moving.
struct Caso {
    const char* que;
    QStringList machos;  // one live assignment of H1 each, in this order
    QString alEliminar;
    QString alMover;
};

}  // namespace

TEST(PreguntaMachos, LaPreguntaNombraCadaMachoCuyaAsignacionTermina) {
    const Caso casos[] = {
        {"un macho", {"M-1"}, preguntaEliminar(QStringLiteral("UN MACHO ASIGNADO (M-1)"), kUna),
         preguntaMover(QStringLiteral("UN MACHO ASIGNADO -M-1-"), QStringLiteral("LA ASIGNACION"))},
        {"dos machos", {"M-1", "T8"}, preguntaEliminar(QStringLiteral("MACHOS ASIGNADOS (M-1 Y T8)"), kVarias),
         preguntaMover(QStringLiteral("MACHOS ASIGNADOS -M-1- Y -T8-"), QStringLiteral("LAS ASIGNACIONES"))},
        {"tres machos", {"T7", "M-1", "T9"},
         preguntaEliminar(QStringLiteral("MACHOS ASIGNADOS (T7, M-1 Y T9)"), kVarias),
         preguntaMover(QStringLiteral("MACHOS ASIGNADOS -T7-, -M-1- Y -T9-"), QStringLiteral("LAS ASIGNACIONES"))},
        // Two assignments of one male name him once.
        {"un macho dos veces", {"T7", "T7"}, preguntaEliminar(QStringLiteral("UN MACHO ASIGNADO (T7)"), kUna),
         preguntaMover(QStringLiteral("UN MACHO ASIGNADO -T7-"), QStringLiteral("LA ASIGNACION"))},
    };
    // Each case runs twice, deleting and then moving, and each run gets its own AppTemporal, so
    // the assignments and answers of one run never reach the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        for (const bool eliminar : {true, false}) {
            SCOPED_TRACE(eliminar ? "eliminar" : "mover");
            AppTemporal app;
            // Battery B1 with 3 rows and 6 columns holds H1 in row 1, column 1, which is the cell
            // clicked on the map and the place given to BMove.
            granja::bateria(QStringLiteral("B1"), 3, 6);
            granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
            for (const QString& m : c.machos) granja::asignacion({.macho = m, .hembra = "H1"});

            if (eliminar) {
                // Yes to the delete, No to keeping the assignments in the history.
                mensajes::MensajesGuionados guion({Respuesta::Si, Respuesta::No, Respuesta::Si});
                // The map is opened on B1 and Command5 is clicked before the cell click, so that
                // clicking the cell opens the BOpc dialog.
                BMain mapa;
                mapa.fijarBateria(QStringLiteral("B1"));
                mapa.Command5_Click();
                // The dialog script must be installed before the cell is clicked: the click opens
                // BOpc modally, and the handler presses its Command5 button so the delete runs.
                dialogos::DialogosGuionados g;
                g.alAbrir([](QDialog& d) {
                    QTest::mouseClick(dynamic_cast<BOpc&>(d).boton("Command5"), Qt::LeftButton);
                });
                QTest::mouseClick(mapa.celda(1, 1), Qt::LeftButton);
                // The male question is the second recorded message, so at least two must exist
                // before index 1 is read.
                ASSERT_GE(guion.textos().size(), 2);
                EXPECT_EQ(guion.textos()[1], c.alEliminar);
            } else {
                mensajes::MensajesGuionados guion({Respuesta::Si});
                // BMove is opened on H1 at B1, row 1, column 1 and targets row 2, column 4; the
                // single Si answers the one question, moving her without writing history.
                BMove d({"H1", "Hembra", "B1", "1", "1"});
                d.elegirFila(QStringLiteral("2"));
                d.elegirColumna(QStringLiteral("4"));
                QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
                // The whole list is compared, so a move must show exactly one message.
                EXPECT_EQ(guion.textos(), QStringList{c.alMover});
            }
            // Every assignment named has ended.
            EXPECT_EQ(vivas(), 0);
        }
    }
}
