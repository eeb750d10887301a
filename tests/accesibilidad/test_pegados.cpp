// Names put together by typing and pasting, in every box that holds a
// name, and a paste undone alone in the boxes of several lines, driven as
// the farmer drives the screens: real keys to the widget with the focus,
// the real clipboard, clicks on the toolbars and buttons, and the farm file
// read back after the save.

#include "AppTemporal.h"
#include "Granja.h"
#include "Pegados.h"
#include "Teclas.h"
#include "activities/CActMAin.h"
#include "animals/Anew.h"
#include "app/CCab.h"
#include "batteries/CBat.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/EnferTipos.h"
#include "departures/MuerteTipos.h"
#include "economy/CrMain.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

using mensajes::MensajesGuionados;
using teclas::escribir;
using teclas::teclear;

namespace {

// The window as the user finds it: shown and active.
void mostrar(QWidget& w) {
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << w.objectName().toStdString();
}

// The toolbar button of that caption, clicked.
void pulsarHerramienta(QWidget& pantalla, const QString& texto) {
    for (auto* barra : pantalla.findChildren<QToolBar*>())
        for (QAction* a : barra->actions())
            if (a->text() == texto) {
                QTest::mouseClick(barra->widgetForAction(a), Qt::LeftButton);
                return;
            }
    ADD_FAILURE() << "sin boton " << texto.toStdString();
}

void pulsar(QWidget& ventana, const char* boton) {
    auto* b = ventana.findChild<QAbstractButton*>(QString::fromLatin1(boton));
    ASSERT_NE(b, nullptr) << boton;
    QTest::mouseClick(b, Qt::LeftButton);
}

// A click into the box (into the page of a box of several lines): it takes
// the focus.
QWidget* clicEnLaCaja(QWidget& ventana, const char* nombre) {
    auto* caja = ventana.findChild<QWidget*>(QString::fromLatin1(nombre));
    if (!caja) {
        ADD_FAILURE() << "sin caja " << nombre;
        return nullptr;
    }
    auto* pagina = qobject_cast<QAbstractScrollArea*>(caja);
    QTest::mouseClick(pagina ? pagina->viewport() : caja, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), caja) << nombre;
    return caja;
}

// Types the text into the box, clicked first, in place of what it held.
void escribirEn(QWidget& ventana, const char* nombre, const QString& texto) {
    if (!clicEnLaCaja(ventana, nombre)) return;
    teclear(Qt::Key_A, Qt::ControlModifier);
    teclear(Qt::Key_Delete);
    escribir(texto);
}

QString textoDe(const QWidget* caja) {
    if (!caja) return {};
    if (caja->property("plainText").isValid()) return caja->property("plainText").toString();
    return caja->property("text").toString();
}

// What the user does in an open window.
using Accion = std::function<void(QWidget&)>;

// The entry dialog that the screen's toolbar button opens, given to `accion`.
template <typename Pantalla>
void desdeSuLista(const QString& boton, const Accion& accion) {
    Pantalla pantalla;
    mostrar(pantalla);
    dialogos::DialogosGuionados guion;
    guion.alAbrir([&accion](QDialog& d) { accion(d); });
    pulsarHerramienta(pantalla, boton);
    EXPECT_EQ(guion.abiertos().size(), 1);
}

// Criadero, the stock's toolbar, the list of suppliers or clients, "Nuevo".
void desdeProveedoresOClientes(const QString& lista, const Accion& accion) {
    CrMain stock;
    mostrar(stock);
    dialogos::DialogosGuionados guion;
    guion.alAbrir([&](QDialog& personas) {
        mostrar(personas);
        guion.alAbrir([&accion](QDialog& d) { accion(d); });
        pulsarHerramienta(personas, QStringLiteral("Nuevo"));
    });
    pulsarHerramienta(stock, lista);
    EXPECT_EQ(guion.abiertos(), (QStringList{"PMain", "PNew"}));
}

template <typename Dialogo>
void porSiSolo(const Accion& accion) {
    Dialogo d;
    accion(d);
}

void enfermedades(const Accion& accion) {
    Modulo::ElegirEnfermedad = 0;
    desdeSuLista<EnferTipos>(QStringLiteral("Nueva"), accion);
}

void causasDeMuerte(const Accion& accion) {
    Modulo::ElegirMotivoMuerte = 0;
    desdeSuLista<MuerteTipos>(QStringLiteral("Nueva"), accion);
}

void insumoNuevo(const Accion& accion) { desdeSuLista<CrMain>(QStringLiteral("Nuevo Insumo"), accion); }

void animalNuevo(const Accion& accion) {
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = Modulo::AnewDesdeCrias = 0;
    porSiSolo<Anew>(accion);
}

// ---- A name put together by typing and pasting ----

struct CajaDeNombre {
    const char* nombre;
    std::function<void(const Accion&)> abrir;  // the window, as the user opens it
    const char* caja;
    const char* palabras[3];            // the name stored, word by word
    Accion completar;                   // what else the save asks for, then the save
    const char* consulta;               // reads the name stored last
};

void PrintTo(const CajaDeNombre& c, std::ostream* os) { *os << c.nombre; }

Accion guardarCon(std::vector<std::pair<const char*, const char*>> cajas) {
    return [cajas](QWidget& v) {
        for (const auto& [caja, texto] : cajas) escribirEn(v, caja, QString::fromUtf8(texto));
        pulsar(v, "Command1");
    };
}

std::vector<CajaDeNombre> cajasDeNombre() {
    return {
        {"Proveedor", [](const Accion& a) { desdeProveedoresOClientes(QStringLiteral("Proveedores"), a); }, "Nombre",
         {"Curtiembre", "del", "Sur"}, guardarCon({}),
         "SELECT nombre FROM proveedores WHERE escliente = 0 ORDER BY id DESC LIMIT 1"},
        {"Cliente", [](const Accion& a) { desdeProveedoresOClientes(QStringLiteral("Clientes"), a); }, "Nombre",
         {"Pieles", "del", "Plata"}, guardarCon({}),
         "SELECT nombre FROM proveedores WHERE escliente <> 0 ORDER BY id DESC LIMIT 1"},
        {"Insumo", insumoNuevo, "Nombre", {"Alimento", "balanceado", "fino"},
         guardarCon({{"Cant", "10"}, {"CantMin", "2"}, {"Precio", "12,5"}}),
         "SELECT detalles FROM criadero ORDER BY codigo DESC LIMIT 1"},
        {"Bateria", porSiSolo<CBat>, "BNombre", {"Galpon", "Este", "2"},
         guardarCon({{"BFilas", "2"}, {"BColumnas", "3"}}), "SELECT nombre FROM baterias ORDER BY rowid DESC LIMIT 1"},
        {"Actividad", [](const Accion& a) { desdeSuLista<CActMAin>(QStringLiteral("Nuevo"), a); }, "Nombre",
         {"Control", "de", "peso"}, guardarCon({{"Detalles", "pesar cada mes"}}),
         "SELECT actividad FROM CatActividades ORDER BY id DESC LIMIT 1"},
        {"TipoDeEnfermedad", enfermedades, "Tipo", {"Sarna", "de", "oreja"}, guardarCon({{"Periodo", "10"}}),
         "SELECT tipo FROM EnfermedadTipos ORDER BY id DESC LIMIT 1"},
        {"CausaDeMuerte", causasDeMuerte, "Tipo", {"Golpe", "de", "calor"}, guardarCon({}),
         "SELECT motivo FROM muertestipo ORDER BY id DESC LIMIT 1"},
        {"Cabana", porSiSolo<CCab>, "Nombre", {"La", "Nueva", "Esperanza"}, guardarCon({}),
         "SELECT nombre FROM usuario"},
    };
}

// Where the paste lands in the name, with blanks and line breaks at both
// of its ends, from the name's three words: what the user types first, how
// the cursor is then taken to where the paste goes, and the paste.
using Palabras = std::array<QString, 3>;

struct Lugar {
    const char* nombre;
    std::function<QString(const Palabras&)> tecleado;
    std::function<void(const Palabras&)> llevarElCursor;
    std::function<QString(const Palabras&)> pegado;
};

void PrintTo(const Lugar& l, std::ostream* os) { *os << l.nombre; }

void quedarse(const Palabras&) {}
QString nada(const Palabras&) { return {}; }

const Lugar kLugares[] = {
    {"AlFinal", [](const Palabras& p) { return p[0]; }, quedarse,
     [](const Palabras& p) { return QStringLiteral(" %1 %2\u00a0\r\n").arg(p[1], p[2]); }},
    {"EnElMedio", [](const Palabras& p) { return p[0] + p[2]; },
     [](const Palabras& p) {
         for (qsizetype i = 0; i < p[2].size(); ++i) teclear(Qt::Key_Left);
     },
     [](const Palabras& p) { return QStringLiteral(" %1\r\n").arg(p[1]); }},
    {"AlPrincipio", [](const Palabras& p) { return p[2]; }, [](const Palabras&) { teclear(Qt::Key_Home); },
     [](const Palabras& p) { return QStringLiteral("\t %1 %2 ").arg(p[0], p[1]); }},
    {"EnLaCajaVacia", nada, quedarse,
     [](const Palabras& p) { return QStringLiteral("\u2028 %1\n%2 %3 \n").arg(p[0], p[1], p[2]); }},
    {"ConUnSaltoDentro", nada, quedarse,
     [](const Palabras& p) { return QStringLiteral("%1\r\n%2 %3").arg(p[0], p[1], p[2]); }},
};

class NombrePegado : public ::testing::TestWithParam<std::tuple<CajaDeNombre, Lugar>> {
protected:
    AppTemporal app;
    MensajesGuionados mensajes;
    void SetUp() override { granja::proveedor({.nombre = QStringLiteral("Zeta Forrajes")}); }
};

}  // namespace

// A name typed, then the rest of it pasted with the blank before a word (a
// drag selection copies it) and a line break after it (a sheet's cell):
// pasted at the end of the name, in the middle of it, at its start, or
// into the empty box, or a break inside the name pasted. The box shows and
// the farm file keeps the name as the user put it together: the words
// joined by one blank, nothing at the name's own ends.
TEST_P(NombrePegado, SeGuardaComoSeArmo) {
    const auto& [c, lugar] = GetParam();
    const Palabras p{QString::fromUtf8(c.palabras[0]), QString::fromUtf8(c.palabras[1]),
                     QString::fromUtf8(c.palabras[2])};
    const QString nombre = QStringList(p.begin(), p.end()).join(QLatin1Char(' '));
    QString mostrado;
    c.abrir([&](QWidget& v) {
        mostrar(v);
        escribirEn(v, c.caja, lugar.tecleado(p));
        lugar.llevarElCursor(p);
        pegados::pegar(pegados::Camino::Teclas, lugar.pegado(p));
        mostrado = textoDe(QApplication::focusWidget());
        c.completar(v);
    });
    EXPECT_EQ(mostrado, nombre);
    EXPECT_TRUE(mensajes.vacio()) << mensajes.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(granja::filas(QString::fromLatin1(c.consulta)), QStringList{nombre});
}

INSTANTIATE_TEST_SUITE_P(CajasDeNombre, NombrePegado,
                         ::testing::Combine(::testing::ValuesIn(cajasDeNombre()), ::testing::ValuesIn(kLugares)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nombre) + "_" + std::get<1>(i.param).nombre;
                         });

// ---- A paste undone alone in a box of several lines ----

namespace {

struct CajaDeVariasLineas {
    const char* nombre;
    std::function<void(const Accion&)> abrir;
    const char* caja;
};

void PrintTo(const CajaDeVariasLineas& c, std::ostream* os) { *os << c.nombre; }

const CajaDeVariasLineas kVariasLineas[] = {
    {"ObservacionesDeUnAnimalNuevo", animalNuevo, "Observaciones"},
    {"NombreDelInsumo", insumoNuevo, "Nombre"},
    {"DetallesDeUnaActividad", [](const Accion& a) { desdeSuLista<CActMAin>(QStringLiteral("Nuevo"), a); },
     "Detalles"},
};

class PegadoEnVariasLineas : public ::testing::TestWithParam<std::tuple<CajaDeVariasLineas, pegados::Camino>> {
protected:
    AppTemporal app;
    MensajesGuionados mensajes;
};

}  // namespace

// "P1" pasted, however the user pastes, then "ab" typed: one Ctrl+Z takes
// back the typing alone, the paste stays; the next one takes the paste.
TEST_P(PegadoEnVariasLineas, LoTecleadoDespuesSeDeshaceAparte) {
    const auto& [c, camino] = GetParam();
    if (!pegados::hayCamino(camino)) GTEST_SKIP() << "sin seleccion en esta plataforma";
    bool abierta = false;
    c.abrir([&](QWidget& v) {
        abierta = true;
        mostrar(v);
        QWidget* caja = clicEnLaCaja(v, c.caja);
        ASSERT_NE(caja, nullptr);
        ASSERT_EQ(textoDe(caja), QString());
        pegados::pegar(camino, QStringLiteral("P1"));
        escribir(QStringLiteral("ab"));
        ASSERT_EQ(textoDe(caja), QStringLiteral("P1ab"));
        teclear(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textoDe(caja), QStringLiteral("P1"));
        teclear(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textoDe(caja), QString());
    });
    EXPECT_TRUE(abierta);
}

INSTANTIATE_TEST_SUITE_P(Cajas, PegadoEnVariasLineas,
                         ::testing::Combine(::testing::ValuesIn(kVariasLineas), pegados::kCaminos),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nombre) + "_" +
                                    pegados::nombre(std::get<1>(i.param));
                         });
