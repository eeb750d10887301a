// Enter in a search box that has its own search button runs that search, as
// the button does, and nothing else: the window stays open and no other
// button acts. Every key goes to the widget that has the focus.

#include "AppTemporal.h"
#include "Granja.h"
#include "Teclas.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EnferNew.h"
#include "departures/EntradasSalida.h"
#include "departures/RegistrosSalida.h"
#include "economy/CajaMain.h"
#include "queries/COMain.h"
#include "queries/Consultas.h"

#include <QApplication>
#include <QGroupBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using mensajes::MensajesGuionados;

namespace {

// Two full siblings, A1 (a male) and A2, of the mother MA; one movement
// about a pelt and one about feed, both today.
void granjaDeBusqueda() {
    for (const char* codigo : {"A1", "A2"}) {
        granja::Animal a;
        a.codigo = QString::fromLatin1(codigo);
        a.sexo = a.codigo == QLatin1String("A1") ? QStringLiteral("Macho") : QStringLiteral("Hembra");
        a.madre = QStringLiteral("MA");
        a.padre = QStringLiteral("PA");
        granja::animal(a);
    }
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    granja::movimiento({hoy, QStringLiteral("Venta de Piel -> A9"), 500, 0, QStringLiteral("ingreso")});
    granja::movimiento({hoy, QStringLiteral("Alimento balanceado"), 0, 300, QStringLiteral("egreso")});
}

// A screen open on its search box, and what its search showed.
struct Pantalla {
    std::unique_ptr<QWidget> ventana;
    QLineEdit* caja = nullptr;
    std::function<QString()> resultado;
};

QString codigos(const ListaIconos* l) {
    QStringList r;
    for (int i = 0; i < l->modelo()->cantidad(); ++i) r << l->modelo()->texto(i, 1);
    return r.join(QLatin1Char(','));
}

Pantalla pantallaDeConsultas(bool hijos) {
    auto p = std::make_unique<COMain>();
    if (hijos) p->seleccionarModo(consultas::kVerHijos);
    Pantalla r{nullptr, hijos ? p->CodigoH : p->Codigo, nullptr};
    r.resultado = [l = p->Lista, e = p->Label1] { return codigos(l) + QStringLiteral(" | ") + e->text(); };
    r.ventana = std::move(p);
    return r;
}

Pantalla cajaDelDia() {
    auto p = std::make_unique<CajaMain>();
    Pantalla r{nullptr, p->Palabra, nullptr};
    r.resultado = [l = p->Lista] {
        QStringList detalles;
        for (int i = 0; i < l->modelo()->cantidad(); ++i)
            if (!l->modelo()->texto(i, 1).isEmpty()) detalles << l->modelo()->texto(i, 2);
        return detalles.join(QLatin1Char(','));
    };
    r.ventana = std::move(p);
    return r;
}

// One departure of each sibling, both today, their remarks (a death's cause)
// the two texts given.
void salidasDeLosHermanos(const QString& deA1, const QString& deA2) {
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    for (const auto& [codigo, texto] : {std::pair{QStringLiteral("A1"), deA1}, std::pair{QStringLiteral("A2"), deA2}}) {
        granja::piel({.codigo = codigo, .fecha = hoy, .detalles = texto});
        granja::muerte({.codigo = codigo, .fecha = hoy, .motivo = texto});
        granja::venta({.codigo = codigo, .fecha = hoy, .observaciones = texto});
    }
}

template <typename Registro>
Pantalla registroDeSalidas() {
    auto r = std::make_unique<Registro>();
    Pantalla p{nullptr, r->palabra(), nullptr};
    p.resultado = [l = r->lista()] { return codigos(l); };
    p.ventana = std::move(r);
    return p;
}

// A dialog with the animal header: the sex it shows and whether its entry
// frame is open to take the record.
template <typename Dialogo>
Pantalla cabecera(ListaIconos& registro) {
    auto d = std::make_unique<Dialogo>(registro);
    Pantalla r{nullptr, d->cabecera()->TxtCodigo(), nullptr};
    r.resultado = [d = d.get()] {
        return d->cabecera()->Sexo()->text() + (d->marco()->isEnabled() ? QStringLiteral(" abierto") : QString());
    };
    r.ventana = std::move(d);
    return r;
}

struct Caso {
    const char* nombre;
    std::function<Pantalla(ListaIconos&)> abrir;
    const char* escrito;
    QString antes;    // what the screen shows before Enter
    QString despues;  // what its search shows after Enter
    std::function<void()> preparar = [] {};  // rows of its own, once a farm
};

}  // namespace

TEST(EnterBusca, EnterEnCadaCajaDeBusquedaHaceSuBusquedaYNadaMas) {
    const QString etiqueta = QStringLiteral("Cantidad de Animales encontrados:");
    const Caso casos[] = {
        {"Ver Hermanos", [](ListaIconos&) { return pantallaDeConsultas(false); }, "A1", QStringLiteral(" | ") + etiqueta,
         QStringLiteral("A2 | ") + etiqueta + QStringLiteral(" 1")},
        {"Ver Hijos", [](ListaIconos&) { return pantallaDeConsultas(true); }, "MA", QStringLiteral(" | ") + etiqueta,
         QStringLiteral("A1,A2 | ") + etiqueta + QStringLiteral(" 2")},
        {"Palabra Clave:", [](ListaIconos&) { return cajaDelDia(); }, "piel",
         QStringLiteral("Venta de Piel -> A9,Alimento balanceado"), QStringLiteral("Venta de Piel -> A9")},
        {"Piel...", [](ListaIconos& l) { return cabecera<PielNew>(l); }, "A1", QString(),
         QStringLiteral("Macho abierto")},
        {"Muerte Natural...", [](ListaIconos& l) { return cabecera<MuerteNew>(l); }, "A2", QString(),
         QStringLiteral("Hembra abierto")},
        {"Ventas", [](ListaIconos& l) { return cabecera<VentasNew>(l); }, "a1", QString(),
         QStringLiteral("Macho abierto")},
        {"Enfermedad", [](ListaIconos& l) { return cabecera<EnferNew>(l); }, "A2", QString(),
         QStringLiteral("Hembra abierto")},
        {"Pieles... Detalles:", [](ListaIconos&) { return registroDeSalidas<PielMain>(); }, "rot",
         QStringLiteral("A1,A2"), QStringLiteral("A2"), [] { salidasDeLosHermanos("Curtida", "Rota"); }},
        {"Muertes... Motivo:", [](ListaIconos&) { return registroDeSalidas<MuerteMain>(); }, "neu",
         QStringLiteral("A1,A2"), QStringLiteral("A1"), [] { salidasDeLosHermanos("Neumonia", "Golpe"); }},
        {"Ventas Observaciones:", [](ListaIconos&) { return registroDeSalidas<VentasMain>(); }, "cuo",
         QStringLiteral("A1,A2"), QStringLiteral("A2"), [] { salidasDeLosHermanos("Contado", "Cuotas"); }},
    };
    // Each key on a screen of its own: the second key would find the first
    // one's result already shown.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> teclasEnter[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                      {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        granjaDeBusqueda();
        c.preparar();
        MensajesGuionados mensajes;
        for (const auto& [enter, modificador] : teclasEnter) {
            SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "Enter del teclado numérico");
            Modulo::ModoPielNew = Modulo::ModoMuerteNew = Modulo::ModoVentasNew = Modulo::ModoEnferNew = -1;
            ListaIconos registro;
            Pantalla p = c.abrir(registro);
            p.ventana->show();
            QApplication::setActiveWindow(p.ventana.get());
            QTest::mouseClick(p.caja, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), p.caja);
            teclas::escribir(QString::fromLatin1(c.escrito));
            EXPECT_EQ(p.resultado(), c.antes);

            teclas::teclear(enter, modificador);
            EXPECT_EQ(p.resultado(), c.despues);
            EXPECT_TRUE(p.ventana->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), p.caja);
            EXPECT_EQ(registro.modelo()->cantidad(), 0);  // nothing was saved
        }
        EXPECT_EQ(mensajes.textos(), QStringList());
    }
}
