// No save is lost without a word: a save that fails on the store (a
// read-only file or folder, a full disk, a lock held by another program)
// shows a clear message and leaves the screen as it was; an error inside a
// handler is shown and the program goes on. The screens are driven by real
// clicks, which pass through the application object as the user's do.

#include "AppTemporal.h"
#include "DiscoLleno.h"
#include "EsperaBreve.h"
#include "Granja.h"
#include "SoloLectura.h"
#include "activities/Tareas.h"
#include "animals/Anew.h"
#include "animals/ListaAnimales.h"
#include "app/Aplicacion.h"
#include "batteries/BMain.h"
#include "batteries/CBat.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using mensajes::MensajesGuionados;
using Modulo::Bd;

namespace {

void clic(QWidget& w, const char* nombre) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    ASSERT_TRUE(b->isEnabled()) << nombre;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b->window()));
    QTest::mouseClick(b, Qt::LeftButton);
}

void escribir(QWidget& w, const char* nombre, const QString& texto) {
    auto* c = w.findChild<QLineEdit*>(QString::fromLatin1(nombre));
    ASSERT_NE(c, nullptr) << nombre;
    c->setText(texto);
}

// The message of a save the store refused, for this reason.
bool avisaElFallo(const MensajesGuionados& guion, const char* motivo) {
    for (const auto& m : guion.mostrados())
        if (m.texto.startsWith(QStringLiteral("NO SE PUDO GUARDAR EN LA BASE DE DATOS: ") + QString::fromUtf8(motivo)) &&
            m.icono == mensajes::Icono::Critico)
            return true;
    return false;
}

const char* const kSoloLectura = "EL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA";

void reabrir() {
    Modulo::CerrarBase();
    Modulo::AbrirBase(QStringLiteral("db"));
}

qint64 contar(const char* sql) { return granja::contar(QString::fromLatin1(sql)); }

// Opened as the animal list, or the cage options, open it for a new animal.
struct ComoNuevo {
    explicit ComoNuevo(bool desdeOpciones) {
        Modulo::ModoAnew = -1;
        Modulo::AnewDesdeBopc = desdeOpciones ? -1 : 0;
        Modulo::AnewDesdeCrias = 0;
        Modulo::AgregadoDesdeBopc = 0;
    }
};

// A new animal's record, filled as the user fills it.
struct RegistroNuevo : ComoNuevo {
    explicit RegistroNuevo(const QString& codigo, bool desdeOpciones = false)
        : ComoNuevo(desdeOpciones), registro(nullptr, desdeOpciones ? CajasOpciones{"B1", "1", "2"} : CajasOpciones{}) {
        registro.show();
        escribir(registro, "TxtCodigo", codigo);
        escribir(registro, "Madre", QStringLiteral("MAMA"));
        escribir(registro, "Padre", QStringLiteral("PAPA"));
    }
    Anew registro;
};

}  // namespace

TEST(Guardado, AceptarDelRegistroEnUnaBaseDeSoloLecturaAvisaYDejaElRegistroAbierto) {
    struct Caso {
        const char* nombre;
        bool carpeta;        // the folder read-only, else the file
        bool desdeOpciones;  // opened by the cage options
    };
    const Caso casos[] = {{"archivo", false, false}, {"carpeta", true, false}, {"opciones de jaula", false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        if (c.desdeOpciones) granja::bateria(QStringLiteral("B1"), 2, 2);
        Modulo::CerrarBase();
        SoloLectura soloLectura(app.carpeta(), {c.carpeta ? app.carpeta() : app.ruta("Db.mdb")});
        Modulo::AbrirBase(QStringLiteral("db"));
        RegistroNuevo r(QStringLiteral("A1"), c.desdeOpciones);
        MensajesGuionados guion;
        clic(r.registro, "Command1");
        EXPECT_TRUE(avisaElFallo(guion, kSoloLectura)) << guion.textos().join(" | ").toStdString();
        EXPECT_TRUE(r.registro.isVisible());
        EXPECT_EQ(r.registro.findChild<QLineEdit*>(QStringLiteral("TxtCodigo"))->text(), QStringLiteral("A1"));
        EXPECT_EQ(contar("SELECT count(*) FROM animales"), 0);
        EXPECT_EQ(Modulo::AgregadoDesdeBopc, 0);
        Modulo::CerrarBase();
    }
}

TEST(Guardado, UnGuardadoQueEncuentraLaBaseBloqueadaAvisaYElSiguienteLlegaAlArchivo) {
    EsperaBreve espera;
    AppTemporal app;
    granja::animal(QStringLiteral("OTRO"), QStringLiteral("2009-01-01"));
    {
        // Another program in the middle of reading the file.
        auto otra = Conexion::abrir(app.ruta("Db.mdb"), instalacion::claveBase());
        Consulta lectura(*otra, QStringLiteral("SELECT codigo FROM animales"));
        ASSERT_TRUE(lectura.siguiente());
        RegistroNuevo r(QStringLiteral("A1"));
        MensajesGuionados guion;
        clic(r.registro, "Command1");
        EXPECT_TRUE(avisaElFallo(guion, "OTRO PROGRAMA ESTA USANDO LA BASE DE DATOS"))
            << guion.textos().join(" | ").toStdString();
        EXPECT_TRUE(r.registro.isVisible());
    }
    for (const char* codigo : {"A1", "A2", "A3"}) {
        RegistroNuevo r(QString::fromLatin1(codigo));
        MensajesGuionados guion;
        clic(r.registro, "Command1");
        EXPECT_FALSE(r.registro.isVisible()) << codigo << guion.textos().join(" | ").toStdString();
    }
    reabrir();
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigo IN ('A1', 'A2', 'A3')"), 3);
}

// The wait the program ships with: another program that holds a lock for a
// moment (a second here, let go from its own thread) only delays the save,
// which then reaches the file with no message.
TEST(Guardado, UnBloqueoBreveDeOtroProgramaSoloDemoraElGuardado) {
    AppTemporal app;
    granja::animal(QStringLiteral("OTRO"), QStringLiteral("2009-01-01"));
    auto otra = Conexion::abrir(app.ruta("Db.mdb"), instalacion::claveBase());
    auto lectura = std::make_unique<Consulta>(*otra, QStringLiteral("SELECT codigo FROM animales"));
    ASSERT_TRUE(lectura->siguiente());
    RegistroNuevo r(QStringLiteral("A1"));
    MensajesGuionados guion;
    std::thread otroPrograma([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        lectura.reset();
        otra.reset();
    });
    clic(r.registro, "Command1");
    otroPrograma.join();
    EXPECT_TRUE(guion.vacio()) << guion.textos().join(" | ").toStdString();
    EXPECT_FALSE(r.registro.isVisible());
    reabrir();
    EXPECT_EQ(contar("SELECT count(*) FROM animales WHERE codigo = 'A1'"), 1);
}

namespace {

// Another program in the middle of writing: it holds the file's write lock
// and lets go of it, from its own thread, after a moment.
class EscrituraDeOtroPrograma {
public:
    EscrituraDeOtroPrograma(const AppTemporal& app, int milisegundos)
        : otra_(Conexion::abrir(app.ruta("Db.mdb"), instalacion::claveBase())) {
        otra_->ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
        otra_->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('DEL OTRO')"));
        hilo_ = std::thread([this, milisegundos] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milisegundos));
            try {
                otra_->ejecutar(QStringLiteral("ROLLBACK"));
            } catch (const ErrorBase&) {
            }
        });
    }
    ~EscrituraDeOtroPrograma() { hilo_.join(); }
    EscrituraDeOtroPrograma(const EscrituraDeOtroPrograma&) = delete;
    EscrituraDeOtroPrograma& operator=(const EscrituraDeOtroPrograma&) = delete;

private:
    std::unique_ptr<Conexion> otra_;
    std::thread hilo_;
};

}  // namespace

// Saves that read before their first write wait out another program's short
// write lock as every other save does, and reach the file with no message.
TEST(Guardado, UnBloqueoBreveDeEscrituraDeOtroProgramaSoloDemoraCadaGuardado) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::function<void()> hacer;  // while the lock is held
        const char* cuenta;                              // 1 when the save reached the file
    };
    const Caso casos[] = {
        {"un animal nuevo", [] {},
         [] {
             RegistroNuevo r(QStringLiteral("A1"));
             clic(r.registro, "Command1");
             EXPECT_FALSE(r.registro.isVisible());
         },
         "SELECT count(*) FROM animales WHERE codigo = 'A1'"},
        {"eliminar un animal de la lista", [] { granja::animal(QStringLiteral("X1"), QStringLiteral("2009-01-01")); },
         [] { listaAnimales::eliminar(QStringLiteral("X1")); },
         "SELECT count(*) = 0 FROM animales WHERE codigo = 'X1'"},
        {"cerrar una tarea", [] { granja::tarea(QStringLiteral("X1"), QStringLiteral("destetar"), QStringLiteral("2009-03-01")); },
         [] {
             EXPECT_EQ(actividades::cerrar({Bd().valor(QStringLiteral("SELECT id FROM tareas")).toLongLong(),
                                            QDate(2009, 3, 2), QStringLiteral("hecha"), QDate(2009, 4, 1)}),
                       actividades::ResultadoCierre::Cerrada);
         },
         "SELECT count(*) = 2 FROM tareas WHERE asignado = 'X1'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EsperaBreve espera(3000);
        AppTemporal app;
        reabrir();
        c.preparar();
        MensajesGuionados guion;
        {
            EscrituraDeOtroPrograma otro(app, 300);
            c.hacer();
        }
        EXPECT_TRUE(guion.vacio()) << guion.textos().join(" | ").toStdString();
        EXPECT_EQ(contar(c.cuenta), 1);
    }
}

class GuardadoDeBaterias : public ::testing::Test {
protected:
    AppTemporal app;
    ListaIconos* lista(CBat& d) { return d.findChild<ListaIconos*>(QStringLiteral("ListaB")); }
    QStringList nombres(CBat& d) {
        QStringList r;
        for (int i = 0; i < lista(d)->modelo()->cantidad(); ++i) r << lista(d)->modelo()->texto(i, 1);
        return r;
    }
};

TEST_F(GuardadoDeBaterias, AgregarConElDiscoLlenoAvisaYNoCambiaLaLista) {
    granja::bateria(QStringLiteral("B1"), 2, 2);
    CBat d;
    d.show();
    escribir(d, "BNombre", QStringLiteral("B2"));
    escribir(d, "BFilas", QStringLiteral("3"));
    escribir(d, "BColumnas", QStringLiteral("4"));
    MensajesGuionados guion;
    {
        DiscoLleno lleno(512);
        clic(d, "Command1");
    }
    EXPECT_EQ(guion.mostrados().size(), 1u) << guion.textos().join(" | ").toStdString();
    ASSERT_FALSE(guion.vacio());
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("NO SE PUDO GUARDAR EN LA BASE DE DATOS: ")))
        << guion.ultimo().texto.toStdString();
    EXPECT_EQ(nombres(d), QStringList{QStringLiteral("B1")});
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("BNombre"))->text(), QStringLiteral("B2"));
    reabrir();
    EXPECT_EQ(contar("SELECT count(*) FROM baterias"), 1);
}

TEST_F(GuardadoDeBaterias, ModificarEnUnaBaseDeSoloLecturaAvisaDespuesDeLaPregunta) {
    granja::bateria(QStringLiteral("B1"), 2, 2);
    Modulo::CerrarBase();
    SoloLectura soloLectura(app.carpeta(), {app.ruta("Db.mdb")});
    Modulo::AbrirBase(QStringLiteral("db"));
    CBat d;
    d.show();
    lista(d)->seleccionarFila(0);
    d.ListaB_Click(0);
    escribir(d, "BNombre", QStringLiteral("B9"));
    MensajesGuionados guion;
    clic(d, "Command4");
    ASSERT_EQ(guion.mostrados().size(), 2u) << guion.textos().join(" | ").toStdString();
    EXPECT_TRUE(guion.mostrados()[0].texto.startsWith(QStringLiteral("¿ESTA SEGURO DE MODIFICAR")));
    EXPECT_TRUE(avisaElFallo(guion, kSoloLectura));
    EXPECT_EQ(nombres(d), QStringList{QStringLiteral("B1")});
    Modulo::CerrarBase();
}

TEST(GuardiaDeEventos, UnErrorDeBaseEnUnManejadorSeMuestraYLaVentanaSigueViva) {
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 2, 2);
    BMain mapa;
    mapa.show();
    mapa.fijarBateria(QStringLiteral("B1"));
    Bd().ejecutar(QStringLiteral("DROP TABLE animales"));
    MensajesGuionados guion;
    clic(mapa, "Command5");
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("ERROR DE BASE DE DATOS: "))) << guion.ultimo().texto.toStdString();
    EXPECT_TRUE(guion.ultimo().texto.contains(QStringLiteral("animales")));
    EXPECT_TRUE(mapa.isVisible());
    // The program goes on: the next click is served.
    clic(mapa, "Command5");
    EXPECT_EQ(guion.mostrados().size(), 2u);
    EXPECT_TRUE(mapa.isVisible());
}

TEST(GuardiaDeEventos, UnErrorFueraDeUnaAccionDelUsuarioSeMuestraUnaVezDespues) {
    AppTemporal app;
    MensajesGuionados guion;
    // A timer's handler fails three times in a row: one box, shown after
    // the handlers, never inside them.
    int llamadas = 0;
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(0, [&] {
            ++llamadas;
            Bd().ejecutar(QStringLiteral("SELECT * FROM tabla_que_no_existe"));
        });
    QTest::qWait(50);
    EXPECT_EQ(llamadas, 3);
    ASSERT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("ERROR DE BASE DE DATOS: no such table")))
        << guion.ultimo().texto.toStdString();
}

TEST(GuardiaDeEventos, UnFalloAnteriorNoSeAtribuyeAOtraAccion) {
    AppTemporal app;
    granja::bateria(QStringLiteral("B1"), 2, 2);
    Modulo::CerrarBase();
    {
        SoloLectura soloLectura(app.carpeta(), {app.ruta("Db.mdb")});
        Modulo::AbrirBase(QStringLiteral("db"));
        EXPECT_THROW(Bd().ejecutar(QStringLiteral("DELETE FROM baterias")), ErrorBase);
        Modulo::CerrarBase();
    }
    Modulo::AbrirBase(QStringLiteral("db"));
    BMain mapa;
    mapa.show();
    mapa.fijarBateria(QStringLiteral("B1"));
    MensajesGuionados guion;
    clic(mapa, "Command5");
    EXPECT_TRUE(guion.vacio()) << guion.textos().join(" | ").toStdString();
}
