// The clinical history driven as a user drives it: the list, the episode
// dialog (lookup, type chosen from the catalogue, discharge, accept), the
// delete, the print, and the disease-type catalogue with its dialog.

#include "AppTemporal.h"
#include "Granja.h"

#include "animals/AMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "departures/CabeceraAnimal.h"
#include "departures/EnferMain.h"
#include "departures/EnferNew.h"
#include "departures/EnferTipos.h"
#include "reports/frmReporte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <gtest/gtest.h>

using mensajes::Icono;
using mensajes::Respuesta;

namespace {

const QDate kHoy = QDate::currentDate();

// A QAction has no widget of its own, so the click goes to the button that the toolbar made for
// it.
void pulsar(QToolBar* barra, QAction* boton) { QTest::mouseClick(barra->widgetForAction(boton), Qt::LeftButton); }

// The click lands in the middle of the section: its position in the viewport plus half its width,
// and half the header's height.
void clicEncabezado(ListaIconos* lista, int seccion) {
    QHeaderView* h = lista->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(seccion) + h->sectionSize(seccion) / 2, h->height() / 2));
}

// The single click selects the row first; the double click then falls on the centre of column 1 of
// that row.
void dobleClic(ListaIconos* l, int fila) {
    const QPoint centro = l->visualRect(l->modelo()->index(fila, 1)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centro);
}

// Types a text key by key into whatever has the focus.
void teclear(const QString& texto) {
    // ASSERT_NE leaves only teclear, so the test goes on without typing if nothing has the focus.
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // Key_unknown with a text makes each character arrive as typed text, whatever key would
    // produce it.
    for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, foco, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The texts of one column for every row, in the order the model holds them, which is the order
// shown after sorting.
QStringList columna(ListaIconos* l, int c) {
    QStringList t;
    for (int i = 0; i < l->modelo()->cantidad(); ++i) t << l->modelo()->texto(i, c);
    return t;
}

QVariant enBase(const QString& sql, const Parametros& p = {}) { return Modulo::Bd().valor(sql, p); }

void mostrarActivo(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
}

// M1 is a male placed in column 0 of B1, H1 is a dead female with no place, and I1 is of undefined
// sex in B1. The two types are Sarna with 10 days and Tos with 5.
class Historia : public ::testing::Test {
protected:
    AppTemporal app;
    // Sarna's id, kept for the tests that change or rename that type.
    qint64 sarna = 0;
    void SetUp() override {
        granja::bateria(QStringLiteral("B1"), 2, 5);
        granja::animal({.codigo = "M1", .sexo = "Macho", .bateria = "B1", .fila = 1, .columna = 0});
        granja::animal({.codigo = "H1", .sexo = "Hembra", .estado = "Muerte Natural"});
        granja::animal({.codigo = "I1", .sexo = "Indefinido", .bateria = "B1", .fila = 2, .columna = 3});
        sarna = granja::tipoEnfermedad(QStringLiteral("Sarna"), 10, QStringLiteral("azufre"));
        granja::tipoEnfermedad(QStringLiteral("Tos"), 5, QStringLiteral("jarabe"));
    }
    // Opens the history and acts on the episode dialog that its button opens.
    void enEpisodio(EnferMain& h, int boton, const std::function<void(EnferNew&)>& accion,
                    dialogos::DialogosGuionados& g) {
        // The hook is registered before the toolbar click, so the action runs while the dialog is
        // open. The action is copied into the hook.
        g.alAbrir([accion](QDialog& d) {
            auto& e = dynamic_cast<EnferNew&>(d);
            mostrarActivo(e);
            accion(e);
        });
        pulsar(h.toolbar(), h.boton(boton));
    }
};

TEST_F(Historia, LaListaDeAnimalesAbreLaHistoriaClinica) {
    AMain animales;
    animales.show();
    dialogos::DialogosGuionados g;
    // Toolbar button 8 of the animal list opens the clinical history; abiertos records the class
    // of each dialog opened.
    QTest::mouseClick(animales.toolbar()->widgetForAction(animales.boton(8)), Qt::LeftButton);
    EXPECT_EQ(g.abiertos(), QStringList{"EnferMain"});
}

TEST_F(Historia, ElIconoOrdenaHembrasMachosYOtrosYLasFilasNuevasVanConLasHembras) {
    granja::episodio({.codigo = "I1", .tipo = "Tos", .finicio = "2009-01-01"});
    granja::episodio({.codigo = "M1", .tipo = "Tos", .finicio = "2009-01-02"});
    granja::episodio({.codigo = "H1", .tipo = "Tos", .finicio = "2009-01-03"});
    EnferMain h;
    mostrarActivo(h);
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Historia Clinica..."));
    EXPECT_EQ(h.lista()->filaActual(), 0);
    dialogos::DialogosGuionados g;
    enEpisodio(h, 2, [](EnferNew& e) {
        e.cabecera()->TxtCodigo()->setFocus();
        teclear(QStringLiteral("m1"));
        QTest::mouseClick(e.cabecera()->Command4(), Qt::LeftButton);
        e.Tipo()->setText(QStringLiteral("Sarna"));  // as the catalogue leaves it
        QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
    }, g);
    // The three stored episodes keep their insert order, and the new one goes at the end with its
    // code as typed, "m1".
    EXPECT_EQ(columna(h.lista(), 1), (QStringList{"I1", "M1", "H1", "m1"}));
    clicEncabezado(h.lista(), 0);
    // Sorting by the icon column gives H1, then m1 and M1, then I1.
    EXPECT_EQ(columna(h.lista(), 1), (QStringList{"H1", "m1", "M1", "I1"}));
    EXPECT_EQ(h.lista()->modelo()->fila(1).icono, QStringLiteral("Macho"));
}

TEST_F(Historia, UnEpisodioNuevoBuscaElAnimalEligeElTipoYSeGuarda) {
    EnferMain h;
    mostrarActivo(h);
    dialogos::DialogosGuionados g;
    mensajes::MensajesGuionados guion;
    enEpisodio(h, 2, [&](EnferNew& e) {
        // -1 marks a new episode; the modify test sees 0 instead.
        EXPECT_EQ(Modulo::ModoEnferNew, -1);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Busqueda..."));
        EXPECT_EQ(e.FInicio()->date(), kHoy);
        EXPECT_EQ(e.FFin()->date(), kHoy);
        EXPECT_FALSE(e.marco()->isEnabled());
        EXPECT_FALSE(e.botonAceptar()->isEnabled());

        e.cabecera()->TxtCodigo()->setFocus();
        teclear(QStringLiteral("Z9"));
        QTest::mouseClick(e.cabecera()->Command4(), Qt::LeftButton);
        // An unknown code gives the not-found message and leaves the episode frame shut.
        EXPECT_EQ(guion.textos(), QStringList{"NO SE ENCONTRO ANIMAL!"});
        EXPECT_FALSE(e.marco()->isEnabled());

        // A dead animal may fall ill all the same; a tronera shows as such.
        e.cabecera()->TxtCodigo()->clear();
        QTest::mouseClick(e.cabecera()->TxtCodigo(), Qt::LeftButton);
        teclear(QStringLiteral("M1"));
        QTest::mouseClick(e.cabecera()->Command4(), Qt::LeftButton);
        EXPECT_TRUE(e.marco()->isEnabled());
        EXPECT_TRUE(e.botonAceptar()->isEnabled());
        // M1 sits in column 0, which shows as "Tronera".
        EXPECT_EQ(e.cabecera()->Columna()->text(), QStringLiteral("Tronera"));
        e.cabecera()->TxtCodigo()->clear();
        QTest::mouseClick(e.cabecera()->TxtCodigo(), Qt::LeftButton);
        teclear(QStringLiteral("H1"));
        QTest::mouseClick(e.cabecera()->Command4(), Qt::LeftButton);
        EXPECT_EQ(e.cabecera()->Sexo()->text(), QStringLiteral("Hembra"));
        for (QLineEdit* lugar : {e.cabecera()->Bateria(), e.cabecera()->Fila(), e.cabecera()->Columna()})
            EXPECT_EQ(lugar->text(), QStringLiteral("Sin Asignar"));

        QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
        ASSERT_FALSE(guion.vacio());
        // Accepting with no type keeps the dialog open and warns.
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("ASIGNE UN TIPO DE ENFERMEDAD POR FAVOR"));
        EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion..."));
        EXPECT_TRUE(e.isVisible());

        e.FInicio()->setDate({2009, 2, 25});
        g.alAbrir([](QDialog& d) {
            // The catalogue opened from the episode dialog is in picking mode, -1; a double click
            // on a row picks it and closes the catalogue.
            EXPECT_EQ(Modulo::ElegirEnfermedad, -1);
            auto& t = dynamic_cast<EnferTipos&>(d);
            mostrarActivo(t);
            EXPECT_EQ(columna(t.lista(), 1), (QStringList{"Sarna", "Tos"}));  // never "Sin Asignar"
            dobleClic(t.lista(), 0);
            EXPECT_FALSE(t.isVisible());
        });
        e.Tratamiento()->setPlainText(QStringLiteral("baños"));
        QTest::mouseClick(e.botonTipos(), Qt::LeftButton);
        EXPECT_EQ(e.Tipo()->text(), QStringLiteral("Sarna"));
        EXPECT_EQ(e.Dias()->text(), QStringLiteral("10"));
        EXPECT_EQ(e.Detalles()->toPlainText(), QStringLiteral("azufre"));
        // The picked type sets the discharge date from the start date and its days: 25 Feb 2009
        // plus 10 days is 7 Mar 2009, since February 2009 has 28 days. The treatment already typed
        // is kept.
        EXPECT_EQ(e.FFin()->date(), QDate(2009, 3, 7));
        EXPECT_FALSE(e.Check2()->isChecked());
        EXPECT_EQ(e.Tratamiento()->toPlainText(), QStringLiteral("baños"));

        // The click is made near the left edge of the check box; it ticks discharge and opens the
        // date.
        QTest::mouseClick(e.Check2(), Qt::LeftButton, {}, QPoint(6, e.Check2()->height() / 2));
        EXPECT_TRUE(e.FFin()->isEnabled());
        QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    }, g);
    EXPECT_EQ(g.abiertos(), (QStringList{"EnferNew", "EnferTipos"}));
    ASSERT_EQ(h.lista()->modelo()->cantidad(), 1);
    const FilaLista& f = h.lista()->modelo()->fila(0);
    EXPECT_EQ(f.icono, QStringLiteral("Hembra"));
    EXPECT_EQ(f.textos, (QStringList{"", "H1", "Sarna", "25/02/2009", "07/03/2009", "baños"}));
    // The stored fields joined: "H1", "Sarna", "2009-02-25", "2009-03-07", "baños" and termino
    // "1".
    EXPECT_EQ(enBase(QStringLiteral("SELECT codigo || tipo || finicio || ffin || observaciones || termino "
                                    "FROM enfermedad WHERE id = ?"),
                     {f.clave})
                  .toString(),
              QStringLiteral("H1Sarna2009-02-252009-03-07baños1"));
}

TEST_F(Historia, ModificarUnEpisodioTerminadoOPendiente) {
    const qint64 terminado = granja::episodio({.codigo = "M1", .tipo = "Sarna", .finicio = "2009-02-25",
                                               .ffin = "2009-03-01", .observaciones = "x", .termino = true});
    const qint64 pendiente = granja::episodio({.codigo = "I1", .tipo = "Sarna", .finicio = "2008-02-25"});
    EnferMain h;
    mostrarActivo(h);
    dialogos::DialogosGuionados g;

    // Finished: the stored discharge, ticked; accepting as it is keeps it.
    h.lista()->seleccionarFila(0);
    enEpisodio(h, 4, [](EnferNew& e) {
        // 0 marks modifying. The code box is shut, and Dias shows the type's 10 days from the
        // catalogue.
        EXPECT_EQ(Modulo::ModoEnferNew, 0);
        EXPECT_FALSE(e.cabecera()->TxtCodigo()->isEnabled());
        EXPECT_EQ(e.cabecera()->TxtCodigo()->text(), QStringLiteral("M1"));
        EXPECT_TRUE(e.marco()->isEnabled());
        EXPECT_TRUE(e.Check2()->isChecked());
        EXPECT_EQ(e.FFin()->date(), QDate(2009, 3, 1));
        EXPECT_EQ(e.Dias()->text(), QStringLiteral("10"));
        QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
    }, g);
    EXPECT_EQ(enBase(QStringLiteral("SELECT ffin FROM enfermedad WHERE id = ?"), {terminado}).toString(),
              QStringLiteral("2009-03-01"));
    EXPECT_EQ(columna(h.lista(), 1), (QStringList{"I1", "M1"}));  // the modified row goes last

    // Saved unfinished: the stored discharge stays, the list shows "-".
    h.lista()->seleccionarFila(1);
    enEpisodio(h, 4, [](EnferNew& e) {
        QTest::mouseClick(e.Check2(), Qt::LeftButton, {}, QPoint(6, e.Check2()->height() / 2));
        EXPECT_FALSE(e.FFin()->isEnabled());
        QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
    }, g);
    // After unticking, the stored discharge stays "2009-03-01" and termino becomes 0, so the two
    // joined read "2009-03-010".
    EXPECT_EQ(enBase(QStringLiteral("SELECT ffin || termino FROM enfermedad WHERE id = ?"), {terminado}).toString(),
              QStringLiteral("2009-03-010"));
    EXPECT_EQ(h.lista()->modelo()->texto(1, 4), QStringLiteral("-"));

    // Unfinished: start plus the type's current period.
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE EnfermedadTipos SET dias = 4 WHERE id = ?"), {sarna});
    h.lista()->seleccionarFila(0);
    enEpisodio(h, 4, [](EnferNew& e) {
        EXPECT_FALSE(e.Check2()->isChecked());
        // 25 Feb 2008 plus the type's new 4 days is 29 Feb 2008, since 2008 is a leap year.
        EXPECT_EQ(e.FFin()->date(), QDate(2008, 2, 29));
        e.reject();
    }, g);
    // Rejecting leaves the pending episode unfinished.
    EXPECT_EQ(enBase(QStringLiteral("SELECT termino FROM enfermedad WHERE id = ?"), {pendiente}).toInt(), 0);
}

// The discharge date follows its tick from the moment the dialog opens: a
// new episode, or one not finished, opens with the tick clear and the date
// shut, so nothing is typed there that would be neither stored nor kept; a
// finished one opens with both on.
TEST_F(Historia, LaFechaDeAltaSigueASuCasillaDesdeQueSeAbre) {
    granja::episodio({.codigo = "M1", .tipo = "Sarna", .finicio = "2009-02-25", .ffin = "2009-03-01",
                      .termino = true});
    granja::episodio({.codigo = "I1", .tipo = "Sarna", .finicio = "2008-02-25"});
    EnferMain h;
    mostrarActivo(h);
    dialogos::DialogosGuionados g;
    struct Caso {
        const char* nombre;
        int boton;
        int fila;
        bool alta;
    };
    // A new episode (button 2, looking up H1), the finished row and the pending row. The tick and
    // the date are expected both on or both off.
    for (const Caso& c : {Caso{"nuevo", 2, 0, false}, Caso{"terminado", 4, 0, true}, Caso{"pendiente", 4, 1, false}}) {
        SCOPED_TRACE(c.nombre);
        h.lista()->seleccionarFila(c.fila);
        enEpisodio(h, c.boton, [&c](EnferNew& e) {
            if (c.boton == 2) {
                e.cabecera()->TxtCodigo()->setText(QStringLiteral("H1"));
                QTest::mouseClick(e.cabecera()->Command4(), Qt::LeftButton);
            }
            ASSERT_TRUE(e.marco()->isEnabled());
            EXPECT_EQ(e.Check2()->isChecked(), c.alta);
            EXPECT_EQ(e.FFin()->isEnabled(), c.alta);
            e.reject();
        }, g);
    }
}

TEST_F(Historia, UnEpisodioDeTipoRenombradoODeSinAsignarSeAbreYSeGuarda) {
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE EnfermedadTipos SET dias = 3, descripcion = 'ninguna' "
                                         "WHERE tipo = 'Sin Asignar'"));
    const qint64 renombrado = granja::episodio({.codigo = "M1", .tipo = "Viejo", .finicio = "2009-02-25"});
    granja::episodio({.codigo = "I1", .tipo = "Sin Asignar", .finicio = "2009-02-25"});
    EnferMain h;
    mostrarActivo(h);
    dialogos::DialogosGuionados g;
    h.lista()->seleccionarFila(0);
    enEpisodio(h, 4, [](EnferNew& e) {
        // "Viejo" is not in the catalogue, so days and description are empty and the discharge
        // date equals the start date.
        EXPECT_EQ(e.Dias()->text(), QString());
        EXPECT_EQ(e.Detalles()->toPlainText(), QString());
        EXPECT_EQ(e.FFin()->date(), QDate(2009, 2, 25));
        QTest::mouseClick(e.botonAceptar(), Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    }, g);
    // Accepting keeps the type's old name.
    EXPECT_EQ(enBase(QStringLiteral("SELECT tipo FROM enfermedad WHERE id = ?"), {renombrado}).toString(),
              QStringLiteral("Viejo"));
    h.lista()->seleccionarFila(0);  // the "Sin Asignar" one now stands first
    enEpisodio(h, 4, [](EnferNew& e) {
        EXPECT_EQ(e.Tipo()->text(), QStringLiteral("Sin Asignar"));
        EXPECT_EQ(e.Dias()->text(), QStringLiteral("3"));
        EXPECT_EQ(e.Detalles()->toPlainText(), QStringLiteral("ninguna"));
        // "Sin Asignar" now has 3 days, so 25 Feb 2009 plus 3 days gives 28 Feb 2009.
        EXPECT_EQ(e.FFin()->date(), QDate(2009, 2, 28));
        e.reject();
    }, g);
}

TEST_F(Historia, EliminarYModificarPreguntanOAvisan) {
    {
        EnferMain vacia;
        mensajes::MensajesGuionados guion;
        pulsar(vacia.toolbar(), vacia.boton(3));
        pulsar(vacia.toolbar(), vacia.boton(4));
        // With no rows, delete (button 3) and modify (button 4) only warn.
        EXPECT_EQ(guion.textos(), (QStringList{"NO HAY REGISTROS PARA ELIMINAR", "NO HAY REGISTROS PARA MODIFICAR"}));
    }
    const qint64 id = granja::episodio({.codigo = "M1", .tipo = "Sarna", .finicio = "2009-02-25"});
    EnferMain h;
    mostrarActivo(h);
    // The scripted answers are used in order: the first delete is answered No and the row stays;
    // the second is answered Si.
    mensajes::MensajesGuionados guion({Respuesta::No, Respuesta::Si});
    pulsar(h.toolbar(), h.boton(3));
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto, QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTE REGISTRO?\rM1 - Sarna"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(h.lista()->modelo()->cantidad(), 1);
    pulsar(h.toolbar(), h.boton(3));
    EXPECT_EQ(h.lista()->modelo()->cantidad(), 0);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM enfermedad WHERE id = ?"), {id}), 0);
    // Deleting an episode leaves the animal's state as it was.
    EXPECT_EQ(enBase(QStringLiteral("SELECT estado FROM animales WHERE codigo = 'M1'")).toString(),
              QStringLiteral("Cria"));
}

TEST_F(Historia, LaImpresionSigueElOrdenDeLaLista) {
    granja::episodio({.codigo = "M1", .tipo = "Tos", .finicio = "2009-05-01", .observaciones = "a"});
    granja::episodio({.codigo = "H1", .tipo = "Sarna", .finicio = "2009-04-01", .ffin = "2009-04-11",
                      .observaciones = "b", .termino = true});
    EnferMain h;
    mostrarActivo(h);
    // Sorted by disease, Sarna comes before Tos, so H1 comes first.
    clicEncabezado(h.lista(), 2);  // by disease
    QString clave, texto;
    std::vector<QStringList> filas;
    dialogos::DialogosGuionados g;
    g.alAbrir([&](QDialog& d) {
        clave = Modulo::ClaveReporte;
        texto = dynamic_cast<frmReporte&>(d).reporte().texto();
        // ParamEnfermedad is read while the report dialog is open. Its rows follow the list order,
        // with dates as dd/MM/yyyy and "-" for no discharge.
        Consulta c(Modulo::Bd(), QStringLiteral("SELECT * FROM ParamEnfermedad ORDER BY rowid"));
        while (c.siguiente()) filas.push_back({c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4)});
    });
    mensajes::MensajesGuionados guion;
    pulsar(h.toolbar(), h.boton(6));
    EXPECT_TRUE(guion.vacio()) << guion.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(clave, QStringLiteral("Clinica"));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0], (QStringList{"H1", "Sarna", "01/04/2009", "11/04/2009", "b"}));
    EXPECT_EQ(filas[1], (QStringList{"M1", "Tos", "01/05/2009", "-", "a"}));
    for (const char* visto : {"Historia Clinica", "F. Alta", "11/04/2009", "Tos"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(visto))) << visto;
    EXPECT_TRUE(Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")));
}

// ---- The disease types ----

TEST_F(Historia, ElCatalogoSeMantieneDesdeLaHistoria) {
    EnferMain h;
    mostrarActivo(h);
    // Set to -1 beforehand, so the 0 seen inside shows that the history's button opened the
    // catalogue for upkeep: a double click there picks nothing and the catalogue stays open.
    Modulo::ElegirEnfermedad = -1;
    dialogos::DialogosGuionados g;
    mensajes::MensajesGuionados guion;
    g.alAbrir([&](QDialog& d) {
        EXPECT_EQ(Modulo::ElegirEnfermedad, 0);
        auto& t = dynamic_cast<EnferTipos&>(d);
        mostrarActivo(t);
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Tipos de Enfermedades..."));
        EXPECT_EQ(t.lista()->modelo()->encabezados(),
                  (QStringList{"", "Enfermedad", "Dias de Tratam.", "Descripcion"}));
        dobleClic(t.lista(), 0);
        EXPECT_TRUE(t.isVisible());

        // A new type: refused while incomplete, stored at the end once complete.
        g.alAbrir([&](QDialog& n) {
            auto& nuevo = dynamic_cast<EnferTiposNew&>(n);
            mostrarActivo(nuevo);
            EXPECT_EQ(nuevo.windowTitle(), QStringLiteral("Tipo de Enfermedad..."));
            nuevo.Tipo()->setFocus();
            teclear(QStringLiteral("Asma"));
            QTest::mouseClick(n.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            // A type without days is refused with "COMPLETE LOS DATOS". Days typed as "abc" are
            // refused too, and the dialog stays open; "7" is stored.
            ASSERT_FALSE(guion.vacio());
            EXPECT_EQ(guion.ultimo().texto, QStringLiteral("COMPLETE LOS DATOS"));
            EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion.."));
            QTest::mouseClick(nuevo.Periodo(), Qt::LeftButton);
            teclear(QStringLiteral("abc"));
            QTest::mouseClick(n.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion.."));
            EXPECT_TRUE(n.isVisible());
            nuevo.Periodo()->clear();
            QTest::mouseClick(nuevo.Periodo(), Qt::LeftButton);
            teclear(QStringLiteral("7"));
            QTest::mouseClick(n.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            EXPECT_FALSE(n.isVisible());
        });
        pulsar(t.toolbar(), t.boton(1));
        EXPECT_EQ(Modulo::ModoEnferTiposNew, -1);
        // The new type is stored at the end of the list.
        EXPECT_EQ(columna(t.lista(), 1), (QStringList{"Sarna", "Tos", "Asma"}));

        // Modified from the list's texts; it goes last.
        t.lista()->seleccionarFila(0);
        g.alAbrir([](QDialog& n) {
            auto& nuevo = dynamic_cast<EnferTiposNew&>(n);
            // The modify dialog is filled from the list row's texts.
            EXPECT_EQ(nuevo.Tipo()->text(), QStringLiteral("Sarna"));
            EXPECT_EQ(nuevo.Periodo()->text(), QStringLiteral("10"));
            EXPECT_EQ(nuevo.Detalles()->toPlainText(), QStringLiteral("azufre"));
            nuevo.Tipo()->setText(QStringLiteral("Sarna comun"));
            nuevo.Command1_Click();
        });
        pulsar(t.toolbar(), t.boton(3));
        // The renamed type moves to the end, and its id stays that of Sarna, as checked below.
        EXPECT_EQ(columna(t.lista(), 1), (QStringList{"Tos", "Asma", "Sarna comun"}));
        QTest::mouseClick(t.botonAceptar(), Qt::LeftButton);
        EXPECT_FALSE(t.isVisible());
    });
    QTest::mouseClick(h.botonTipos(), Qt::LeftButton);
    EXPECT_EQ(g.abiertos(), (QStringList{"EnferTipos", "EnferTiposNew", "EnferTiposNew"}));
    EXPECT_EQ(enBase(QStringLiteral("SELECT dias FROM EnfermedadTipos WHERE tipo = 'Asma'")).toString(),
              QStringLiteral("7"));
    EXPECT_EQ(enBase(QStringLiteral("SELECT tipo FROM EnfermedadTipos WHERE id = ?"), {sarna}).toString(),
              QStringLiteral("Sarna comun"));
}

TEST_F(Historia, BorrarUnTipoPreguntaYPasaSusEpisodiosASinAsignar) {
    const qint64 e = granja::episodio({.codigo = "M1", .tipo = "Tos", .finicio = "2009-02-25"});
    // 0 puts the catalogue in upkeep mode before it is built.
    Modulo::ElegirEnfermedad = 0;
    EnferTipos t;
    mostrarActivo(t);
    t.lista()->seleccionarFila(1);
    mensajes::MensajesGuionados guion({Respuesta::Si});
    pulsar(t.toolbar(), t.boton(2));
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto,
              QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTA ENFERMEDAD?\rTos\rTODOS LOS ANIMALES QUE POSEAN ESTE TIPO "
                             "DE ENFERMEDAD PASARAN A TIPO -Sin Asignar-"));
    // Answering Si removes Tos from the list, and its episode passes to "Sin Asignar".
    EXPECT_EQ(columna(t.lista(), 1), QStringList{"Sarna"});
    EXPECT_EQ(enBase(QStringLiteral("SELECT tipo FROM enfermedad WHERE id = ?"), {e}).toString(),
              QStringLiteral("Sin Asignar"));

    // With no row selected, "Eliminar" and "Modificar" do nothing.
    dialogos::DialogosGuionados g;
    pulsar(t.toolbar(), t.boton(2));
    pulsar(t.toolbar(), t.boton(3));
    // After the delete no row is selected, so both buttons do nothing: still one message, and no
    // dialog.
    EXPECT_EQ(guion.mostrados().size(), 1u);
    EXPECT_TRUE(g.abiertos().isEmpty());
}

TEST(HistoriaVacia, UnCatalogoVacioAvisaYNoEligeNada) {
    AppTemporal app;
    // The catalogue is in picking mode, -1, with no types.
    Modulo::ElegirEnfermedad = -1;
    EnferTipos t;
    mostrarActivo(t);
    mensajes::MensajesGuionados guion;
    dialogos::DialogosGuionados g;
    pulsar(t.toolbar(), t.boton(3));
    pulsar(t.toolbar(), t.boton(2));
    EXPECT_EQ(guion.textos(),
              (QStringList{"NO HAY ENFERMEDADES PARA MODIFICAR", "NO HAY ENFERMEDADES PARA ELIMINAR"}));
    EXPECT_TRUE(g.abiertos().isEmpty());
    QTest::mouseClick(t.botonAceptar(), Qt::LeftButton);
    // With nothing to pick, accepting leaves the catalogue open.
    EXPECT_TRUE(t.isVisible());
}

}  // namespace
