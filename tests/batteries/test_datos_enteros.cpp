// Batteries and cages keep the farm whole: a renamed battery takes along what
// stands in it and names it, no battery is shrunk or deleted from under an
// animal, moving or deleting an animal ends all of its assignments and takes
// care of its nursing young, and the map never acts on a stale picture.

#include "AppTemporal.h"
#include "Granja.h"

#include "animals/Animales.h"
#include "batteries/Jaulas.h"
#include "batteries/BMain.h"
#include "batteries/BMove.h"
#include "batteries/BOpc.h"
#include "batteries/Baterias.h"
#include "batteries/CBat.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using granja::Animal;
using granja::Asignacion;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

qint64 contar(const QString& sql) { return granja::contar(sql); }

// Writes the boxes of the battery configuration and presses "modify" on the
// battery of the list's row `fila`, answering Yes to its confirmation.
void modificarEnCBat(CBat& d, int fila, const QString& nombre, int filas, int columnas) {
    d.ListaB_Click(fila);
    d.findChild<QLineEdit*>(QStringLiteral("BNombre"))->setText(nombre);
    d.findChild<QLineEdit*>(QStringLiteral("BFilas"))->setText(QString::number(filas));
    d.findChild<QLineEdit*>(QStringLiteral("BColumnas"))->setText(QString::number(columnas));
    d.Command4_Click();
}

QStringList nombresEnCBat(CBat& d) {
    auto* l = d.findChild<ListaIconos*>(QStringLiteral("ListaB"));
    QStringList r;
    for (int i = 0; i < l->modelo()->cantidad(); ++i) r << l->modelo()->texto(i, 1);
    return r;
}

// Battery B1 of 3 rows and 5 columns: a female H1 in cage (2, 4) with her
// nursing young L1, the tronera male T1 of row 3 with H1 and H9 assigned
// (H9 was in column 5 when assigned and stands nowhere now), and the tasks
// that name the battery; the battery B2 stands beside it.
void granjaDeB1() {
    granja::bateria(QStringLiteral("B1"), 3, 5);
    granja::bateria(QStringLiteral("B2"), 1, 2);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 4});
    granja::animal({.codigo = "L1", .bateria = "B1", .fila = 2, .columna = 4, .estado = "Lactante", .madre = "H1"});
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 3, .columna = 0});
    granja::animal({.codigo = "X1", .bateria = "B2", .fila = 1, .columna = 1});
    granja::asignacion({.macho = "T1", .hembra = "H1", .color = "255", .fila = "3", .columna = "4"});
    granja::asignacion({.macho = "T1", .hembra = "H9", .fila = "3", .columna = "5"});
    granja::tarea({.asignado = "Bateria: B1", .tarea = "vacunar", .bateria = "B1"});
    granja::tarea({.asignado = "Bateria: B1", .tarea = "limpiar", .realizada = true, .bateria = "B1"});
    granja::tarea({.asignado = "H1", .bateria = "B1"});
}

}  // namespace

// ---- A renamed battery takes along what stands in it and names it ----

TEST(RenombrarBateria, LosAnimalesAsignacionesYTareasLaSiguen) {
    AppTemporal app;
    granjaDeB1();
    CBat d;
    MensajesGuionados guion({Respuesta::Si});
    modificarEnCBat(d, 0, QStringLiteral("Norte"), 3, 5);
    ASSERT_EQ(guion.textos().size(), 1);  // the confirmation alone
    EXPECT_EQ(nombresEnCBat(d), (QStringList{"B2", "Norte"}));

    struct Caso {
        const char* donde;
        qint64 norte, b1;
    };
    for (const Caso& c : {Caso{"animales WHERE bateria = '%1'", 3, 0},
                          Caso{"machostroneras WHERE b = '%1'", 2, 0},
                          Caso{"tareas WHERE asignado = 'Bateria: %1'", 2, 0},
                          // A pending task carries where it is to be done; a
                          // done one keeps where it was done.
                          Caso{"tareas WHERE bateria = '%1' AND realizada = 0", 2, 0},
                          Caso{"tareas WHERE bateria = '%1' AND realizada = 1", 0, 1}}) {
        SCOPED_TRACE(c.donde);
        const QString sql = QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(c.donde);
        EXPECT_EQ(contar(sql.arg(QStringLiteral("Norte"))), c.norte);
        EXPECT_EQ(contar(sql.arg(QStringLiteral("B1"))), c.b1);
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM animales WHERE bateria = 'B2'")), 1);
}

class RenombrarBateriaFalla : public ::testing::TestWithParam<const char*> {};

// A failure at any step of the rename, the last one included, leaves every
// table as it was.
TEST_P(RenombrarBateriaFalla, NadaCambia) {
    AppTemporal app;
    granjaDeB1();
    granja::fallaEn(QString::fromLatin1(GetParam()), QStringLiteral("UPDATE"));
    const granja::Foto antes = granja::foto();
    EXPECT_EQ(baterias::modificar(QStringLiteral("B1"), {QStringLiteral("Norte"), 3, 5}), baterias::Resultado::Fallo);
    EXPECT_EQ(granja::foto(), antes);
}

INSTANTIATE_TEST_SUITE_P(Pasos, RenombrarBateriaFalla,
                         ::testing::Values("baterias", "animales", "machostroneras", "tareas"));

// ---- No battery is shrunk or deleted from under an animal ----

struct CasoAchicar {
    const char* nombre;
    int filas, columnas;
    QString rechazo;  // empty: the change is made
};

class AchicarBateria : public ::testing::TestWithParam<CasoAchicar> {};

TEST_P(AchicarBateria, SoloSiNadieQuedaAfuera) {
    const CasoAchicar& c = GetParam();
    AppTemporal app;
    granjaDeB1();
    CBat d;
    const granja::Foto antes = granja::foto();
    MensajesGuionados guion({Respuesta::Si});
    modificarEnCBat(d, 0, QStringLiteral("B1"), c.filas, c.columnas);
    if (c.rechazo.isEmpty()) {
        EXPECT_EQ(guion.textos().size(), 1);  // the confirmation
        EXPECT_EQ(baterias::buscar(QStringLiteral("B1"))->columnas, c.columnas);
        return;
    }
    ASSERT_EQ(guion.textos(), QStringList{c.rechazo});  // asked nothing
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Exclamacion);
    EXPECT_EQ(granja::foto(), antes);
    EXPECT_EQ(nombresEnCBat(d), (QStringList{"B1", "B2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Medidas, AchicarBateria,
    ::testing::Values(
        CasoAchicar{"Igual", 3, 5, {}},
        CasoAchicar{"MasGrande", 4, 6, {}},
        // H1 and her young stand in column 4.
        CasoAchicar{"SinLaColumnaDeUnaMadre", 3, 3,
                    "HAY 2 ANIMALES UBICADOS FUERA DE LAS NUEVAS MEDIDAS. MUEVALOS ANTES DE ACHICAR LA BATERIA"},
        // T1 lives in the tronera of row 3.
        CasoAchicar{"SinLaFilaDeUnMacho", 2, 5,
                    "HAY 1 ANIMAL UBICADO FUERA DE LAS NUEVAS MEDIDAS. MUEVALOS ANTES DE ACHICAR LA BATERIA"},
        // Only H9's assignment names column 5.
        CasoAchicar{"SinLaColumnaDeUnaAsignacion", 3, 4,
                    "HAY 1 ASIGNACION DE TRONERA FUERA DE LAS NUEVAS MEDIDAS. QUITELAS ANTES DE ACHICAR LA "
                    "BATERIA"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(EliminarBateria, ConAnimalesSeRechazaYVaciaSeElimina) {
    AppTemporal app;
    granjaDeB1();
    CBat d;
    const granja::Foto antes = granja::foto();
    {
        MensajesGuionados guion({Respuesta::Si});
        d.ListaB_Click(0);
        d.Command2_Click();
        EXPECT_EQ(guion.textos(), QStringList{"HAY 3 ANIMALES UBICADOS EN LA BATERIA B1. MUEVALOS ANTES DE ELIMINAR "
                                              "LA BATERIA"});
        EXPECT_EQ(granja::foto(), antes);
    }
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET bateria = '-1', fila = -1, columna = -1"));
    {
        MensajesGuionados guion({Respuesta::Si});
        d.ListaB_Click(0);
        d.Command2_Click();
        EXPECT_EQ(guion.textos(), QStringList{"HAY 2 ASIGNACIONES DE TRONERA EN LA BATERIA B1. QUITELAS ANTES DE "
                                              "ELIMINAR LA BATERIA"});
    }
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM machostroneras"));
    MensajesGuionados guion({Respuesta::Si});
    d.ListaB_Click(0);
    d.Command2_Click();
    EXPECT_EQ(guion.textos(), QStringList{"¿ESTA SEGURO DE ELIMINAR LA BATERIA B1?"});
    EXPECT_FALSE(baterias::buscar(QStringLiteral("B1")));
}

// ---- A mother's nursing young go with her ----

namespace {

// Battery B1 of 3 rows and 6 columns; H1 in cage (2, 3) with her young L1 and
// L2, and a young L3 of hers placed elsewhere.
class Madre : public ::testing::Test {
protected:
    AppTemporal app;
    void SetUp() override {
        granja::bateria(QStringLiteral("B1"), 3, 6);
        granja::animal({.codigo = "H1", .bateria = "B1", .fila = 2, .columna = 3});
        for (const char* l : {"L1", "L2"})
            granja::animal({.codigo = l, .bateria = "B1", .fila = 2, .columna = 3, .estado = "Lactante", .madre = "H1"});
        granja::animal({.codigo = "L3", .bateria = "B1", .fila = 3, .columna = 6, .estado = "Lactante", .madre = "H1"});
    }
    static qint64 crias(const QString& donde) {
        return contar(QStringLiteral("SELECT count(*) FROM animales WHERE codigo IN ('L1', 'L2') AND ") + donde);
    }
};

}  // namespace

TEST_F(Madre, MovidaSeLlevaSusLactantesConLaFechaDelMovimiento) {
    struct Caso {
        const char* bateria;
        const char* fila;
        const char* columna;
        const char* donde;
    };
    for (const Caso& c : {Caso{"B1", "1", "5", "bateria = 'B1' AND fila = 1 AND columna = 5"},
                          Caso{"Sin Asignar", "Sin Asignar", "Sin Asignar", "bateria = '-1' AND fila = -1 AND columna = -1"},
                          Caso{"B1", "3", "2", "bateria = 'B1' AND fila = 3 AND columna = 2"}}) {
        SCOPED_TRACE(c.donde);
        const auto antes = animales::lugarDe(QStringLiteral("H1"));
        const auto t = animales::textosDeLugar(*antes);
        BMove d({"H1", "Hembra", t.bateria, t.fila, t.columna});
        d.elegirBateria(QString::fromLatin1(c.bateria));
        d.elegirFila(QString::fromLatin1(c.fila));
        d.elegirColumna(QString::fromLatin1(c.columna));
        d.Umov()->setDate(QDate(2010, 3, 4));
        d.Command1_Click();
        ASSERT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(crias(QString::fromLatin1(c.donde) + QStringLiteral(" AND umov = '2010-03-04'")), 2);
    }
    // The young placed elsewhere is not hers to carry.
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM animales WHERE codigo = 'L3' AND fila = 3 AND columna = 6")), 1);
}

TEST_F(Madre, EliminadaSusLactantesSalenDeLaBateria) {
    MensajesGuionados guion({Respuesta::Si});
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("B1"));
    mapa.Command5_Click();
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) { dynamic_cast<BOpc&>(d).Command5_Click(); });
    mapa.celda(2, 3)->click();
    EXPECT_EQ(crias(QStringLiteral("bateria = '-1' AND fila = -1 AND columna = -1 AND umov = '") +
                    QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("'")),
              2);
    // No cage is left holding only her young: the map shows it free.
    mapa.Command5_Click();
    EXPECT_TRUE(mapa.celda(2, 3)->text().isEmpty());
}

TEST_F(Madre, UnFalloAlLlevarSusLactantesDejaLaGranjaComoEstaba) {
    Modulo::Bd().ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON animales WHEN OLD.estado = 'Lactante' "
                                         "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    const granja::Foto antes = granja::foto();
    MensajesGuionados guion;
    BMove d({"H1", "Hembra", "B1", "2", "3"});
    d.elegirColumna(QStringLiteral("5"));
    d.Command1_Click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
    EXPECT_EQ(granja::foto(), antes);
    // Nor does a delete.
    EXPECT_FALSE(jaulas::eliminarDesdeJaula(QStringLiteral("H1")));
    EXPECT_EQ(granja::foto(), antes);
}

// ---- Deleting or moving an animal ends every live assignment it has ----

namespace {

struct CasoTerminar {
    const char* nombre;
    bool mover;     // else delete
    bool tronera;   // the male T1 clicked in his tronera; else the cage of the animal
    const char* animal;
    Respuesta respuesta;  // to the history question
    qint64 historia;
};

class TerminarAsignaciones : public ::testing::TestWithParam<CasoTerminar> {};

}  // namespace

TEST_P(TerminarAsignaciones, NingunaQuedaViva) {
    const CasoTerminar& c = GetParam();
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 3, 6);
    // T1 has two females; M2, a male in a cage, two more; H1 two males.
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::animal({.codigo = "M2", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 1});
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 2});
    for (const char* h : {"HA", "HB"}) granja::asignacion({.macho = "T1", .hembra = h, .color = "255"});
    for (const char* h : {"HC", "HD"}) granja::asignacion({.macho = "M2", .hembra = h});
    for (const char* m : {"TX", "TY"}) granja::asignacion({.macho = m, .hembra = "H1", .columna = "2"});
    const QString codigo = QString::fromLatin1(c.animal);
    // A delete asks for a confirmation first; a move asks only about the history.
    MensajesGuionados guion(c.mover ? std::deque<Respuesta>{c.respuesta} : std::deque<Respuesta>{Respuesta::Si, c.respuesta});
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("B1"));
    mapa.Command5_Click();
    dialogos::DialogosGuionados g;
    g.alAbrir([&](QDialog& d) {
        auto& o = dynamic_cast<BOpc&>(d);
        if (c.mover)
            o.Command1_Click();
        else
            o.Command5_Click();
    });
    g.alAbrir([](QDialog& d) {  // the move dialog
        auto& m = dynamic_cast<BMove&>(d);
        m.elegirFila(QStringLiteral("3"));
        m.elegirColumna(QStringLiteral("6"));
        m.Command1_Click();
    });
    if (c.tronera)
        mapa.machos(1)[0]->click();
    else
        mapa.celda(codigo == QLatin1String("M2") ? 2 : 1, codigo == QLatin1String("M2") ? 1 : 2)->click();

    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM machostroneras WHERE codigom = '%1' OR codigoh = '%1'")
                         .arg(codigo)),
              0);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM machostroneras")), 4);
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM MachosTronerasHist WHERE codigom = '%1' OR codigoh = '%1'")
                         .arg(codigo)),
              c.historia);
    if (c.mover) {
        EXPECT_EQ(animales::lugarDe(codigo)->columna, 6);
    } else {
        EXPECT_FALSE(animales::existe(codigo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TerminarAsignaciones,
    ::testing::Values(
        // Delete: Yes keeps each ended assignment in the history, No none.
        CasoTerminar{"MachoDeTroneraEliminadoSi", false, true, "T1", Respuesta::Si, 2},
        CasoTerminar{"MachoDeTroneraEliminadoNo", false, true, "T1", Respuesta::No, 0},
        CasoTerminar{"MachoEnJaulaEliminadoSi", false, false, "M2", Respuesta::Si, 2},
        CasoTerminar{"MachoEnJaulaEliminadoNo", false, false, "M2", Respuesta::No, 0},
        CasoTerminar{"HembraDeDosMachosEliminadaSi", false, false, "H1", Respuesta::Si, 2},
        CasoTerminar{"HembraDeDosMachosEliminadaNo", false, false, "H1", Respuesta::No, 0},
        // Move: the question's Yes moves without the history, No with it.
        CasoTerminar{"HembraDeDosMachosMovidaSi", true, false, "H1", Respuesta::Si, 0},
        CasoTerminar{"HembraDeDosMachosMovidaNo", true, false, "H1", Respuesta::No, 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(TerminarAsignacionesAlMover, UnMachoConHembrasNoSeMueveNiDesdeElDialogo) {
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 3, 6);
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::asignacion({.macho = "T1", .hembra = "HA"});
    const granja::Foto antes = granja::foto();
    MensajesGuionados guion;
    BMove d({"T1", "Macho", "B1", "1", "Tronera"});
    d.elegirColumna(QStringLiteral("4"));
    d.Command1_Click();
    EXPECT_EQ(guion.textos(), QStringList{"QUITE TODAS LAS ASIGNACIONES PARA PODER MOVER AL MACHO T1 DE LA TRONERA"});
    EXPECT_EQ(granja::foto(), antes);
}

// ---- The map never acts on a stale picture ----

TEST(MapaVigente, TrasConfigurarBateriasRecargaLaListaYRedibuja) {
    AppTemporal app;
    granjaDeB1();
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("B1"));
    mapa.Command5_Click();
    auto* bateria = mapa.findChild<QComboBox*>(QStringLiteral("Bateria"));
    MensajesGuionados guion({Respuesta::Si, Respuesta::Si});
    dialogos::DialogosGuionados g;
    g.alAbrir([](QDialog& d) {
        auto& c = dynamic_cast<CBat&>(d);
        modificarEnCBat(c, 0, QStringLiteral("Norte"), 3, 5);  // the battery drawn
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET bateria = '-1' WHERE bateria = 'B2'"));
        c.ListaB_Click(0);  // B2
        c.Command2_Click();
        c.accept();
    });
    mapa.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    ASSERT_EQ(g.abiertos(), QStringList{"CBat"});
    QStringList nombres;
    for (int i = 0; i < bateria->count(); ++i) nombres << bateria->itemText(i);
    EXPECT_EQ(nombres, QStringList{"Norte"});
    EXPECT_EQ(mapa.textoBateria(), QStringLiteral("Norte"));
    EXPECT_EQ(mapa.celda(2, 4)->text(), QStringLiteral("H1"));
    ASSERT_EQ(mapa.machos(3).size(), 1u);
    EXPECT_EQ(mapa.machos(3)[0]->text(), QStringLiteral("T1"));

    // An animal added next lands in the battery that exists.
    g.alAbrir([](QDialog& d) {
        EXPECT_EQ(dynamic_cast<BOpc&>(d).TxtB(), QStringLiteral("Norte"));
    });
    mapa.celda(1, 1)->click();
}

struct CasoViejo {
    const char* nombre;
    const char* cambio;  // what happened to the animal since the map was drawn
    bool tronera;
    const char* codigo;
};

class MapaViejo : public ::testing::TestWithParam<CasoViejo> {};

TEST_P(MapaViejo, LasOpcionesNoAbrenSobreUnAnimalQueYaNoEsta) {
    const CasoViejo& c = GetParam();
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 3, 6);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 2, .columna = 0});
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("B1"));
    mapa.Command5_Click();
    Modulo::Bd().ejecutar(QString::fromLatin1(c.cambio));
    const granja::Foto antes = granja::foto();
    MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    if (c.tronera)
        mapa.machos(2)[0]->click();
    else
        mapa.celda(1, 1)->click();
    EXPECT_TRUE(g.abiertos().isEmpty());
    ASSERT_EQ(guion.textos(), QStringList{QStringLiteral("EL ANIMAL %1 YA NO ESTA EN ESTA JAULA").arg(c.codigo)});
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
    EXPECT_EQ(granja::foto(), antes);
    // The map is drawn again as the register stands.
    if (c.tronera) {
        EXPECT_TRUE(mapa.machos(2).empty());
    } else {
        EXPECT_TRUE(mapa.celda(1, 1)->text().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, MapaViejo,
    ::testing::Values(CasoViejo{"Eliminado", "DELETE FROM animales WHERE codigo = 'H1'", false, "H1"},
                      CasoViejo{"MovidoAOtraJaula", "UPDATE animales SET columna = 5 WHERE codigo = 'H1'", false, "H1"},
                      CasoViejo{"AhoraLactante", "UPDATE animales SET estado = 'Lactante' WHERE codigo = 'H1'", false,
                                "H1"},
                      CasoViejo{"MachoFueraDeLaTronera", "UPDATE animales SET fila = 3 WHERE codigo = 'T1'", true, "T1"}),
    [](const auto& info) { return std::string(info.param.nombre); });

class OpcionesViejas : public ::testing::TestWithParam<bool> {};

// The options keep showing the place they opened on: once the animal has
// been moved from there, a further move or delete from them is refused
// instead of recording a move from the wrong place or deleting from it.
TEST_P(OpcionesViejas, NoActuanSobreUnAnimalYaMovido) {
    const bool eliminar = GetParam();
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 3, 6);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    BMain mapa;
    mapa.fijarBateria(QStringLiteral("B1"));
    mapa.Command5_Click();
    MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    g.alAbrir([&](QDialog& d) {
        auto& o = dynamic_cast<BOpc&>(d);
        o.Command1_Click();  // moved to (3, 6)
        const granja::Foto antes = granja::foto();
        if (eliminar)
            o.Command5_Click();
        else
            o.Command1_Click();
        EXPECT_EQ(granja::foto(), antes);
        EXPECT_EQ(o.result(), QDialog::Accepted);  // closed by the redraw
    });
    g.alAbrir([](QDialog& d) {
        auto& m = dynamic_cast<BMove&>(d);
        m.elegirFila(QStringLiteral("3"));
        m.elegirColumna(QStringLiteral("6"));
        m.Command1_Click();
    });
    mapa.celda(1, 1)->click();
    EXPECT_EQ(g.abiertos(), (QStringList{"BOpc", "BMove"}));
    EXPECT_EQ(guion.textos(), QStringList{"EL ANIMAL H1 YA NO ESTA EN ESTA JAULA"});
    EXPECT_EQ(mapa.celda(3, 6)->text(), QStringLiteral("H1"));
    EXPECT_TRUE(animales::existe(QStringLiteral("H1")));
}

INSTANTIATE_TEST_SUITE_P(Acciones, OpcionesViejas, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Eliminar") : std::string("Mover"); });
