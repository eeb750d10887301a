// The register keeps whole data: an animal's new code reaches every row that
// names it, a deleted animal leaves nothing for a later one of its code, no
// save puts an animal into a cage another one holds, and the pelt categories
// ship filled.

#include "AppTemporal.h"
#include "Granja.h"
#include "batteries/AUbi.h"
#include "animals/Animales.h"
#include "animals/Anew.h"
#include "animals/ListaAnimales.h"
#include "batteries/Mapa.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using granja::Animal;
using granja::Asignacion;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

void abrirParaModificar(const QString& codigo) {
    Modulo::ModoAnew = 0;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    Modulo::CodigoActual = codigo;
}

void abrirNuevo(bool desdeOpciones = false) {
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = desdeOpciones ? -1 : 0;
    Modulo::AnewDesdeCrias = 0;
    Modulo::AgregadoDesdeBopc = 0;
}

QLineEdit* caja(QWidget& w, const char* nombre) { return w.findChild<QLineEdit*>(QString::fromLatin1(nombre)); }
void pulsar(QWidget& w, const char* nombre) { w.findChild<QPushButton*>(QString::fromLatin1(nombre))->click(); }

// Every column of another table that names an animal by its code.
struct Referencia {
    const char* tabla;
    const char* columna;
    qint64 filas;  // rows of the farm below that name the tronera male M1
};
const Referencia kReferencias[] = {
    {"tareas", "asignado", 1},          {"machostroneras", "codigom", 1}, {"machostroneras", "codigoh", 1},
    {"MachosTronerasHist", "codigom", 1}, {"MachosTronerasHist", "codigoh", 1}, {"HistHembra", "codM", 1},
    {"HistHembra", "codH", 1},          {"animales", "codigomadre", 1},   {"animales", "codigopadre", 1},
    {"pieles", "codigo", 1},            {"muertes", "codigo", 1},         {"ventas", "codigo", 1},
    {"enfermedad", "codigo", 1},        {"FiClas", "codigo", 1},
};

qint64 bajo(const Referencia& r, const QString& codigo) {
    return granja::contar(
        QStringLiteral("SELECT count(*) FROM \"%1\" WHERE %2 = ?").arg(QLatin1String(r.tabla), QLatin1String(r.columna)),
        {codigo});
}

// The tronera male M1 of B1 with a female H1 assigned to him, a live
// assignment of his own as a female (as the register may hold), a child of
// whom he is named mother and one of whom he is the father, and a row in
// every other table that names him.
void granjaDelMacho() {
    granja::bateria(QStringLiteral("B1"), 2, 4);
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 2});
    granja::animal({.codigo = "K1", .madre = "M1"});
    granja::animal({.codigo = "K2", .madre = "H1", .padre = "M1"});
    granja::asignacion({.macho = "M1", .hembra = "H1", .color = "255"});
    granja::asignacion({.macho = "MX", .hembra = "M1"});
    granja::filasQueLoNombran(QStringLiteral("M1"));
}

}  // namespace

// ---- A new code reaches every row that names the animal ----

TEST(CodigoNuevo, CadaFilaQueNombraAlAnimalLoSigue) {
    AppTemporal app;
    granjaDelMacho();
    abrirParaModificar(QStringLiteral("M1"));
    Anew r;
    caja(r, "TxtCodigo")->setText(QStringLiteral("m2"));
    MensajesGuionados guion;
    pulsar(r, "Command1");
    ASSERT_EQ(r.result(), QDialog::Accepted);
    EXPECT_TRUE(guion.vacio());
    for (const Referencia& ref : kReferencias) {
        SCOPED_TRACE(std::string(ref.tabla) + "." + ref.columna);
        EXPECT_EQ(bajo(ref, QStringLiteral("M2")), ref.filas);
        EXPECT_EQ(bajo(ref, QStringLiteral("M1")), 0);
    }
    // The map keeps his colour and his female's.
    EXPECT_EQ(mapa::ColoresXTroneras(QStringLiteral("M2")), QColor(Qt::red));
    EXPECT_EQ(mapa::ColorDeHembra(QStringLiteral("H1")), QColor(Qt::red));
    // The record shows the task it finds under the new code.
    EXPECT_TRUE(animales::fechaTarea(QStringLiteral("destetar"), QStringLiteral("M2")));
}

TEST(CodigoNuevo, GuardarSinCambiarElCodigoNoTocaOtrasFilas) {
    AppTemporal app;
    granjaDelMacho();
    // Every table but the animal's own row, which is written again.
    const auto otras = [] {
        granja::Foto f = granja::foto();
        f.erase(QStringLiteral("animales"));
        return f;
    };
    const granja::Foto antes = otras();
    auto leido = animales::leer(QStringLiteral("M1"));
    ASSERT_TRUE(leido);
    animales::OpcionesGuardado o;
    o.codigoAnterior = QStringLiteral("M1");
    o.estadisticas = false;
    ASSERT_EQ(animales::guardar(leido->animal, o), animales::Guardado::Hecho);
    EXPECT_EQ(otras(), antes);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM animales WHERE codigomadre = 'M1'")), 1);
}

class CodigoNuevoFalla : public ::testing::TestWithParam<Referencia> {};

// A failure at any step of the change, the last one included, leaves every
// table as it was.
TEST_P(CodigoNuevoFalla, NadaCambia) {
    AppTemporal app;
    granjaDelMacho();
    granja::fallaEn(QString::fromLatin1(GetParam().tabla), QStringLiteral("UPDATE"));
    const granja::Foto antes = granja::foto();
    auto leido = animales::leer(QStringLiteral("M1"));
    ASSERT_TRUE(leido);
    animales::Animal a = leido->animal;
    a.codigo = QStringLiteral("M2");
    animales::OpcionesGuardado o;
    o.codigoAnterior = QStringLiteral("M1");
    EXPECT_EQ(animales::guardar(a, o), animales::Guardado::Fallido);
    EXPECT_EQ(granja::foto(), antes);
}

INSTANTIATE_TEST_SUITE_P(Pasos, CodigoNuevoFalla, ::testing::ValuesIn(kReferencias),
                         [](const auto& info) {
                             return std::string(info.param.tabla) + "_" + info.param.columna;
                         });

// ---- A deleted animal leaves nothing to a later one of its code ----

TEST(EliminarDeLaLista, UnAnimalNuevoConElMismoCodigoNoHeredaNada) {
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 2, 4);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 2});
    granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    granja::asignacion({.macho = "M1", .hembra = "H1", .color = "255"});
    granja::asignacion({.macho = "H1", .hembra = "H9"});  // as the register may hold
    granja::filasQueLoNombran(QStringLiteral("H1"));

    listaAnimales::eliminar(QStringLiteral("H1"));

    // Typed in other letter case, as a user may.
    abrirNuevo();
    Anew r;
    caja(r, "TxtCodigo")->setText(QStringLiteral("h1"));
    caja(r, "Madre")->setText(QStringLiteral("MAMA"));
    caja(r, "Padre")->setText(QStringLiteral("PAPA"));
    MensajesGuionados guion({Respuesta::No});
    pulsar(r, "Command1");
    ASSERT_EQ(r.result(), QDialog::Accepted);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM machostroneras WHERE codigoh = 'h1' OR codigom = 'h1'")),
              0);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM FiClas WHERE codigo = 'h1'")), 0);
    EXPECT_EQ(mapa::ColorDeHembra(QStringLiteral("H1")), colorCaraBoton());
    // What the delete leaves is history, not the animal's own rows.
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM MachosTronerasHist WHERE codigoh = 'H1'")), 1);
}

// ---- One animal per cage: every save that places one checks the cage ----

namespace {

struct CasoJaula {
    const char* nombre;
    // Adds to the farm, then fills the record as the user does.
    std::function<void()> granja;
    std::function<void(Anew&)> registro;
    bool desdeOpciones = false;
    QString modificar;  // the animal the record modifies; a new one when empty
    const char* ocupante;
    const char* foco;
};

void completarNuevo(Anew& r, const QString& codigo, const QString& madre = QStringLiteral("H1")) {
    caja(r, "TxtCodigo")->setText(codigo);
    caja(r, "Madre")->setText(madre);
    caja(r, "Padre")->setText(QStringLiteral("P1"));
}

class JaulaOcupada : public ::testing::TestWithParam<CasoJaula> {};

}  // namespace

TEST_P(JaulaOcupada, SeRechazaSinGuardarNada) {
    const CasoJaula& c = GetParam();
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 2, 4);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "O2", .bateria = "B1", .fila = 2, .columna = 2});
    c.granja();
    if (c.modificar.isEmpty())
        abrirNuevo(c.desdeOpciones);
    else
        abrirParaModificar(c.modificar);
    Anew r(nullptr, CajasOpciones{"B1", "2", "2"});
    r.show();
    c.registro(r);
    const granja::Foto antes = granja::foto();
    MensajesGuionados guion;
    pulsar(r, "Command1");
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("LA JAULA ELEGIDA ESTA OCUPADA POR EL ANIMAL ") + c.ocupante);
    EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Informacion);
    EXPECT_NE(r.result(), QDialog::Accepted);
    EXPECT_EQ(granja::foto(), antes);
    ASSERT_NE(r.focusWidget(), nullptr);
    EXPECT_EQ(r.focusWidget()->objectName(), QString::fromLatin1(c.foco));
    if (c.desdeOpciones) {
        EXPECT_EQ(Modulo::AgregadoDesdeBopc, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Caminos, JaulaOcupada,
    ::testing::Values(
        CasoJaula{"UbicacionDeLaMadre", [] {},
                  [](Anew& r) {
                      completarNuevo(r, QStringLiteral("C1"));
                      r.findChild<QCheckBox*>(QStringLiteral("Check3"))->click();
                  },
                  false, {}, "H1", "Command7"},
        CasoJaula{"LactanteQueDejaDeSerlo",
                  [] {
                      granja::animal({.codigo = "L1", .bateria = "B1", .fila = 1, .columna = 1, .estado = "Lactante",
                                      .madre = "H1"});
                  },
                  [](Anew& r) { r.Estado()->setCurrentText(QStringLiteral("Cria")); }, false,
                  QStringLiteral("L1"), "H1", "Command7"},
        CasoJaula{"ElegidaConElSelector", [] {},
                  [](Anew& r) {
                      completarNuevo(r, QStringLiteral("C1"));
                      // A nursing young is offered every cage of the row; the
                      // state is changed once the cage is chosen.
                      r.Estado()->setCurrentText(QStringLiteral("Lactante"));
                      dialogos::DialogosGuionados g;
                      g.alAbrir([](QDialog& d) {
                          auto& u = dynamic_cast<AUbi&>(d);
                          u.Bateria()->setCurrentText(QStringLiteral("B1"));
                          u.Fila()->setCurrentText(QStringLiteral("2"));
                          u.Columna()->setCurrentText(QStringLiteral("2"));
                          d.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
                      });
                      pulsar(r, "Command7");
                      r.Estado()->setCurrentText(QStringLiteral("Gazapo"));
                  },
                  false, {}, "O2", "Command7"},
        CasoJaula{"DesdeLasOpcionesDeJaula", [] {}, [](Anew& r) { completarNuevo(r, QStringLiteral("C1")); }, true,
                  {}, "O2", "Estado"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(JaulaOcupadaNo, UnLactanteYUnMachoDeTroneraEntranDondeHayOtro) {
    AppTemporal app;
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "T1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
    auto lactante = animales::Animal{};
    lactante.codigo = QStringLiteral("L1");
    lactante.estado = animales::kLactante;
    lactante.lugar = {QStringLiteral("B1"), 1, 1};
    EXPECT_FALSE(animales::ocupanteQueImpide(lactante, lactante.codigo));
    auto macho = lactante;
    macho.codigo = QStringLiteral("T2");
    macho.estado = animales::kCria;
    macho.lugar.columna = 0;
    EXPECT_FALSE(animales::ocupanteQueImpide(macho, macho.codigo));
    auto hembra = macho;
    hembra.codigo = QStringLiteral("H1");  // her own cage, saved again
    hembra.lugar.columna = 1;
    EXPECT_FALSE(animales::ocupanteQueImpide(hembra, QStringLiteral("h1")));
}

// ---- A mother given another place in the record takes her young ----

TEST(LugarDeLaMadre, SusLactantesLaSiguenDesdeElRegistro) {
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 2, 4);
    granja::animal({.codigo = "H1", .bateria = "B1", .fila = 1, .columna = 1});
    granja::animal({.codigo = "L1", .bateria = "B1", .fila = 1, .columna = 1, .estado = "Lactante", .madre = "H1"});
    granja::animal({.codigo = "L2", .bateria = "B1", .fila = 1, .columna = 1, .estado = "Lactante", .madre = "H1"});
    auto h1 = animales::leer(QStringLiteral("H1"))->animal;
    h1.lugar = {QStringLiteral("B1"), 2, 3};
    h1.umov = QDate(2010, 2, 3);
    animales::OpcionesGuardado o;
    o.codigoAnterior = QStringLiteral("H1");

    // A failure when the young follow, the save's last step, stores nothing.
    Modulo::Bd().ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON animales WHEN OLD.estado = 'Lactante' "
                                         "BEGIN SELECT RAISE(ABORT, 'falla'); END"));
    const granja::Foto antes = granja::foto();
    EXPECT_EQ(animales::guardar(h1, o), animales::Guardado::Fallido);
    EXPECT_EQ(granja::foto(), antes);
    granja::quitarFalla();

    ASSERT_EQ(animales::guardar(h1, o), animales::Guardado::Hecho);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM animales WHERE codigomadre = 'H1' AND bateria = 'B1' "
                                            "AND fila = 2 AND columna = 3 AND umov = '2010-02-03'")),
              2);
}

// ---- The pelt categories ship filled ----

TEST(Categorias, LaBaseNuevaTraeLosGradosDePiel) {
    AppTemporal app;
    QStringList filas;
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT id, categoria FROM categorias ORDER BY id"));
    while (c.siguiente()) filas << QString::number(c.entero(0)) + QLatin1Char(' ') + c.texto(1);
    EXPECT_EQ(filas, (QStringList{"1 No Definido", "2 Extra", "3 Primera", "4 Segunda", "5 Rechazo", "6 Descarte",
                                  "7 Tercera"}));
    EXPECT_EQ(animales::idNoDefinido(), 1);
    // The record offers them all, sorted, "No Definido" chosen for a new animal.
    abrirNuevo();
    Anew r;
    QStringList ofrecidas;
    for (int i = 0; i < r.Categoria()->count(); ++i) ofrecidas << r.Categoria()->itemText(i);
    EXPECT_EQ(ofrecidas, (QStringList{"Descarte", "Extra", "No Definido", "Primera", "Rechazo", "Segunda", "Tercera"}));
    EXPECT_EQ(r.Categoria()->currentText(), QStringLiteral("No Definido"));
}

TEST(Categorias, UnaBaseExistenteConservaSusFilas) {
    AppTemporal app;
    Modulo::Bd().ejecutar(QStringLiteral("DELETE FROM categorias WHERE id > 1"));
    Modulo::CerrarBase();
    const auto r = instalacion::instalar(app.carpeta(), QStringLiteral("clave-de-prueba"));
    EXPECT_TRUE(r.conservados.contains(app.ruta(QStringLiteral("Db.mdb"))));
    Modulo::AbrirBase(QStringLiteral("db"));
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM categorias")), 1);
}
