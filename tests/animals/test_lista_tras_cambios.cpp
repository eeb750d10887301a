// The animal list shows what is stored after the changes made from its own
// toolbar: a departure recorded or deleted in its register, a new animal, and
// the animals a save changed along with the one saved (a mother's young, a
// parent's children); "Total de Animales" counts the rows shown.

#include "AppTemporal.h"
#include "Granja.h"
#include "Teclas.h"
#include "animals/AMain.h"
#include "animals/AvisosAnimales.h"
#include "animals/Anew.h"
#include "animals/ListaAnimales.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EntradasSalida.h"
#include "departures/RegistrosSalida.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

using namespace listaAnimales;

namespace {

// Battery B1 with the mother MA in row 2, column 5 (a place that is another
// one read column for row), her nursing young L1 beside her, her grown child
// K1 without a place, and V1 in row 1, column 2; the father PA and his child
// H1, both without a place.
struct Granja {
    AppTemporal app;
    mensajes::MensajesGuionados respuestas;  // every question is answered Yes
    Granja() {
        granja::bateria(QStringLiteral("B1"), 3, 6);
        granja::animal({.codigo = "MA", .bateria = "B1", .fila = 2, .columna = 5, .fnac = "2008-01-01"});
        granja::animal({.codigo = "L1", .bateria = "B1", .fila = 2, .columna = 5, .estado = "Lactante",
                        .madre = "MA", .fnac = "2009-05-01"});
        granja::animal({.codigo = "K1", .madre = "MA", .fnac = "2009-01-01"});
        granja::animal({.codigo = "V1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 2});
        granja::animal({.codigo = "PA", .sexo = "Macho", .fnac = "2008-01-01"});
        granja::animal({.codigo = "H1", .fnac = "2009-02-01", .padre = "PA"});
        Modulo::AnewDesdeBopc = 0;
        Modulo::AnewDesdeCrias = 0;
    }
};

// The list on screen, as the main window's button shows it.
struct Lista {
    AMain p;
    Lista() {
        p.resize(1100, 600);
        p.show();
        QApplication::setActiveWindow(&p);
        QCoreApplication::processEvents();
    }
    // The cells of an animal's row from "Madre" to "Estado", joined.
    QString fila(const QString& codigo) const {
        const ModeloLista& m = *p.lista()->modelo();
        const int i = m.buscarTexto(ColCodigo, codigo);
        if (i < 0) return QStringLiteral("(sin fila)");
        QStringList r;
        for (int c : {ColMadre, ColBateria, ColFila, ColColumna, ColEstado}) r << m.texto(i, c);
        return r.join(QLatin1Char('|'));
    }
    QString padre(const QString& codigo) const {
        const ModeloLista& m = *p.lista()->modelo();
        const int i = m.buscarTexto(ColCodigo, codigo);
        return i < 0 ? QStringLiteral("(sin fila)") : m.texto(i, ColPadre);
    }
    // The total, as a screen reader reads it, agrees with the rows.
    void totalCuentaLasFilas() const {
        QAccessibleInterface* total = QAccessible::queryAccessibleInterface(p.total());
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->text(QAccessible::Name), QStringLiteral("Total de Animales:"));
        EXPECT_EQ(total->text(QAccessible::Value), QString::number(p.lista()->modelo()->cantidad()));
    }
    void pulsar(int indice) {
        QTest::mouseClick(p.toolbar()->widgetForAction(p.boton(indice)), Qt::LeftButton);
    }
    void seleccionar(const QString& codigo) {
        const int i = p.lista()->modelo()->buscarTexto(ColCodigo, codigo);
        const QRect r = p.lista()->visualRect(p.lista()->modelo()->index(i, ColCodigo));
        QTest::mouseClick(p.lista()->viewport(), Qt::LeftButton, {}, r.center());
    }
};

void pulsarEn(RegistroSalidas& r, int posicion) {
    QTest::mouseClick(r.toolbar()->widgetForAction(r.boton(posicion)), Qt::LeftButton);
}

// In the register: "Agregar", the code typed and looked up with Enter, the
// departure accepted; then the register closed.
void registrarSalida(QDialog& d, dialogos::DialogosGuionados& g, const QString& codigo) {
    auto& registro = dynamic_cast<RegistroSalidas&>(d);
    g.alAbrir([codigo](QDialog& e) {
        auto& entrada = dynamic_cast<EntradaSalida&>(e);
        entrada.show();
        QApplication::setActiveWindow(&entrada);
        QTest::mouseClick(entrada.cabecera()->TxtCodigo(), Qt::LeftButton);
        teclas::escribir(codigo);
        teclas::teclear(Qt::Key_Return);
        ASSERT_TRUE(entrada.botonAceptar()->isEnabled());
        QTest::mouseClick(entrada.botonAceptar(), Qt::LeftButton);
    });
    pulsarEn(registro, 2);
    QTest::mouseClick(registro.botonCerrar(), Qt::LeftButton);
}

// In the register: today's departure of the only row deleted.
void borrarSalida(QDialog& d) {
    auto& registro = dynamic_cast<RegistroSalidas&>(d);
    ASSERT_EQ(registro.lista()->modelo()->cantidad(), 1);
    registro.lista()->seleccionarFila(0);
    pulsarEn(registro, 3);
    QTest::mouseClick(registro.botonCerrar(), Qt::LeftButton);
}

}  // namespace

TEST(ListaTrasCambios, UnaSalidaRegistradaOBorradaDesdeLaBarraSeVeEnLaFilaDelAnimal) {
    struct Caso {
        const char* registro;
        int boton;
        QString estado;
    };
    const Caso casos[] = {
        {"Venta Animales", 10, QStringLiteral("Vendido")},
        {"Pieles", 7, QStringLiteral("Piel")},
        {"Muerte Nat.", 9, QStringLiteral("Muerte Natural")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registro);
        Granja g;
        Lista l;
        ASSERT_EQ(l.fila(QStringLiteral("V1")), QStringLiteral("M0|B1|1|2|Cria"));
        const int filas = l.p.lista()->modelo()->cantidad();

        dialogos::DialogosGuionados d;
        d.alAbrir([&d](QDialog& r) { registrarSalida(r, d, QStringLiteral("v1")); });
        l.pulsar(c.boton);
        ASSERT_EQ(d.abiertos().size(), 2);
        EXPECT_EQ(l.fila(QStringLiteral("V1")), QStringLiteral("M0|-|-|-|") + c.estado);
        EXPECT_EQ(l.p.lista()->modelo()->cantidad(), filas);  // in its place, not appended
        l.totalCuentaLasFilas();

        dialogos::DialogosGuionados d2;
        d2.alAbrir(borrarSalida);
        l.pulsar(c.boton);
        // Deleting the departure gives the state back, and nothing else.
        EXPECT_EQ(l.fila(QStringLiteral("V1")), QStringLiteral("M0|-|-|-|No Definido"));
        l.totalCuentaLasFilas();
    }
}

TEST(ListaTrasCambios, TrasNuevoElTotalCuentaLasFilas) {
    Granja g;
    Lista l;
    dialogos::DialogosGuionados d;
    d.alAbrir([](QDialog& r) {
        auto& registro = dynamic_cast<Anew&>(r);
        registro.TxtCodigo()->setText(QStringLiteral("N1"));
        registro.Madre()->setText(QStringLiteral("MA"));
        registro.Padre()->setText(QStringLiteral("P0"));
        QTest::mouseClick(registro.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    l.pulsar(2);
    ASSERT_EQ(d.abiertos(), QStringList{QStringLiteral("Anew")});
    EXPECT_EQ(l.p.lista()->modelo()->cantidad(), 7);
    l.totalCuentaLasFilas();
}

TEST(ListaTrasCambios, LasFilasQueElGuardadoCambioJuntoConElAnimalMuestranLoGuardado) {
    struct Caso {
        const char* que;
        std::function<void(Lista&)> hacer;
        QString l1, k1;  // L1's and K1's rows afterwards
        QString padreDeH1;
    };
    auto modificar = [](Lista& l, const QString& codigo, const std::function<void(Anew&)>& cambio) {
        l.seleccionar(codigo);
        dialogos::DialogosGuionados d;
        d.alAbrir([&cambio](QDialog& r) {
            auto& registro = dynamic_cast<Anew&>(r);
            cambio(registro);
            QTest::mouseClick(registro.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        l.pulsar(4);
        ASSERT_EQ(d.abiertos(), QStringList{QStringLiteral("Anew")});
    };
    const Caso casos[] = {
        {"la madre a otra jaula",
         [&](Lista& l) {
             modificar(l, QStringLiteral("MA"), [](Anew& r) {
                 r.Fila()->setText(QStringLiteral("3"));
                 r.Columna()->setText(QStringLiteral("3"));
             });
         },
         QStringLiteral("MA|B1|3|3|Lactante"), QStringLiteral("MA|-|-|-|Cria"), QStringLiteral("PA")},
        {"la madre con otro código",
         [&](Lista& l) {
             modificar(l, QStringLiteral("MA"), [](Anew& r) { r.TxtCodigo()->setText(QStringLiteral("MB")); });
         },
         QStringLiteral("MB|B1|2|5|Lactante"), QStringLiteral("MB|-|-|-|Cria"), QStringLiteral("PA")},
        {"el padre con otro código",
         [&](Lista& l) {
             modificar(l, QStringLiteral("PA"), [](Anew& r) { r.TxtCodigo()->setText(QStringLiteral("PB")); });
         },
         QStringLiteral("MA|B1|2|5|Lactante"), QStringLiteral("MA|-|-|-|Cria"), QStringLiteral("PB")},
        {"la madre eliminada",
         [](Lista& l) {
             l.seleccionar(QStringLiteral("MA"));
             l.pulsar(3);
             EXPECT_EQ(l.fila(QStringLiteral("MA")), QStringLiteral("(sin fila)"));
         },
         QStringLiteral("MA|-|-|-|Lactante"), QStringLiteral("MA|-|-|-|Cria"), QStringLiteral("PA")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Granja g;
        Lista l;
        ASSERT_EQ(l.fila(QStringLiteral("L1")), QStringLiteral("MA|B1|2|5|Lactante"));
        c.hacer(l);
        EXPECT_EQ(l.fila(QStringLiteral("L1")), c.l1);
        EXPECT_EQ(l.fila(QStringLiteral("K1")), c.k1);
        EXPECT_EQ(l.padre(QStringLiteral("H1")), c.padreDeH1);
        EXPECT_EQ(l.fila(QStringLiteral("V1")), QStringLiteral("M0|B1|1|2|Cria"));
        l.totalCuentaLasFilas();
    }
}

// The save went through but its row cannot be read back (the register is out
// of reach meanwhile): the record closes as saved and the list stays as it
// was, the animal's row where it stood.
TEST(ListaTrasCambios, SiLoGuardadoNoSePuedeLeerLaListaQuedaComoEstaba) {
    Granja g;
    // Heard before the list hears of the save.
    const int fuera = avisos::escucharGuardado([](const avisos::AnimalGuardado&) {
        Modulo::Bd().ejecutar(QStringLiteral("ALTER TABLE animales RENAME TO animales_aparte"));
    });
    Lista l;
    const ModeloLista& m = *l.p.lista()->modelo();
    QStringList antes;
    for (int i = 0; i < m.cantidad(); ++i) antes << m.texto(i, ColCodigo) + QLatin1Char(':') + l.fila(m.texto(i, ColCodigo));
    l.seleccionar(QStringLiteral("MA"));
    dialogos::DialogosGuionados d;
    d.alAbrir([](QDialog& r) {
        auto& registro = dynamic_cast<Anew&>(r);
        registro.Fila()->setText(QStringLiteral("3"));
        QTest::mouseClick(registro.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    l.pulsar(4);
    avisos::dejarDeEscuchar(fuera);
    Modulo::Bd().ejecutar(QStringLiteral("ALTER TABLE animales_aparte RENAME TO animales"));

    ASSERT_EQ(d.abiertos(), QStringList{QStringLiteral("Anew")});
    EXPECT_EQ(Modulo::Bd().valor(QStringLiteral("SELECT fila FROM animales WHERE codigo = 'MA'")).toInt(), 3);
    QStringList despues;
    for (int i = 0; i < m.cantidad(); ++i) despues << m.texto(i, ColCodigo) + QLatin1Char(':') + l.fila(m.texto(i, ColCodigo));
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(l.p.lista()->textoActual(ColCodigo), QStringLiteral("MA"));
    l.totalCuentaLasFilas();
}
