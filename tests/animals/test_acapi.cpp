// Fur classification sheets: the table, the screen's add, modify, delete,
// clear and print, and the record's button that opens them.

#include "AlmacenQueRechaza.h"
#include "AppTemporal.h"
#include "animals/ACaPi.h"
#include "animals/Anew.h"
#include "animals/Fichas.h"
#include "animals/ImpresionImagen.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Valores.h"
#include "test_registro_apoyo.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace fichas;
using mensajes::Icono;
using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// Builds a sheet whose `grados` is indexed by criterion; criteria not listed keep the Ficha's
// default, which the tests treat as "no choice" (0).
Ficha ficha(const QString& codigo, const QDate& fecha, std::initializer_list<std::pair<int, int>> grados,
            const QString& obs = {}) {
    Ficha f;
    f.codigo = codigo;
    f.fecha = fecha;
    for (auto [criterio, grado] : grados) f.grados[static_cast<size_t>(criterio)] = grado;
    f.observaciones = obs;
    return f;
}

// Supplies the animal data that ACaPi shows in its header and print panel; only the code and birth
// date vary between tests.
DatosAnimalFicha datos(const QString& codigo, const QDate& nacimiento = QDate(2008, 12, 31)) {
    return {codigo, QStringLiteral("Macho"), nacimiento, QStringLiteral("B1 2 Tronera"), QStringLiteral("No Definido")};
}

// Looks the button up by object name; if it is missing, the assertion ends only this helper and
// names the button.
void pulsar(QWidget& w, const char* nombre) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(nombre));
    ASSERT_NE(b, nullptr) << nombre;
    b->click();
}

// Collects column 1 of every row, the sheet dates as dd/MM/yyyy, in display order.
QStringList fechasListadas(ACaPi& p) {
    QStringList r;
    for (int i = 0; i < p.Lista()->modelo()->cantidad(); ++i) r << p.Lista()->modelo()->texto(i, 1);
    return r;
}

// A chosen grade's option is highlighted by painting its Window palette color cyan.
bool resaltada(QRadioButton* o) { return o->palette().color(QPalette::Window) == QColor(0, 255, 255); }

}  // namespace

TEST(FichasTabla, AgregarModificarYEliminarGradoAGrado) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    // Stored under the lowercase "a1" but read back as "A1", so the stored animal's code is found
    // without case.
    auto f = ficha("a1", QDate(2009, 6, 1), {{0, 4}, {7, 1}, {22, 3}}, "piel\npareja");
    const auto id = agregar(f);
    ASSERT_TRUE(id);
    auto leida = leer("A1", *id);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->fecha, QDate(2009, 6, 1));
    EXPECT_EQ(leida->grados, f.grados);
    EXPECT_EQ(leida->observaciones, f.observaciones);
    // Stored as an empty column, not as 0.
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM FiClas WHERE color IS NULL AND maduracion = 4"), 1);

    // A rewrite keeps what it does not grade.
    auto cambio = ficha("A1", QDate(2009, 7, 1), {{0, 2}, {1, 3}});
    cambio.id = *id;
    ASSERT_TRUE(modificar(cambio));
    leida = leer("A1", *id);
    EXPECT_EQ(leida->grados[0], 2);
    EXPECT_EQ(leida->grados[1], 3);
    EXPECT_EQ(leida->grados[7], 1);
    EXPECT_EQ(leida->grados[22], 3);
    EXPECT_EQ(leida->observaciones, "");
    EXPECT_EQ(leida->fecha, QDate(2009, 7, 1));

    // Values outside 1 to 4 read as no choice.
    Modulo::Bd().ejecutar("UPDATE FiClas SET maduracion = 0, color = 7, banda = 'x'");
    leida = leer("A1", *id);
    EXPECT_EQ(leida->grados[0], 0);
    EXPECT_EQ(leida->grados[1], 0);
    EXPECT_EQ(leida->grados[2], 0);

    // A sheet with no grades is accepted; deleting the first one leaves only this August sheet.
    ASSERT_TRUE(agregar(ficha("A1", QDate(2009, 8, 1), {})));
    ASSERT_EQ(listar("A1").size(), 2u);
    eliminar(*id);
    const auto quedan = listar("A1");
    ASSERT_EQ(quedan.size(), 1u);
    EXPECT_EQ(quedan[0].fecha, QDate(2009, 8, 1));
}

TEST(FichasTabla, UnaFichaSoloSeGuardaParaUnAnimalGuardado) {
    AppTemporal app;
    // `agregar` returns an empty optional for an animal that was never stored, and `modificar`
    // refuses moving a sheet to such a code, so no row for "NADIE" is ever written.
    EXPECT_FALSE(agregar(ficha("NADIE", QDate(2009, 6, 1), {{0, 4}})));
    prueba::guardarAnimal(prueba::animal("A1"));
    auto f = ficha("A1", QDate(2009, 6, 1), {{0, 4}});
    f.id = *agregar(f);
    f.codigo = "NADIE";
    EXPECT_FALSE(modificar(f));
    EXPECT_EQ(listar("A1").size(), 1u);
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM FiClas WHERE codigo = 'NADIE'"), 0);
}

TEST(FichasTabla, EdadDeClasificacionPorAnioCalendario) {
    struct Caso {
        QDate nacimiento, hoy;
        int edad;
    };
    // Age is the difference of calendar years: 31 Dec 2008 to 1 Jan 2009 gives 1 after one day,
    // and 15 Jun 2005 to 14 Jun 2009 gives 4 where whole years would give 3.
    for (const auto& c : {Caso{{2008, 12, 31}, {2009, 1, 1}, 1}, Caso{{2008, 1, 1}, {2008, 12, 31}, 0},
                          Caso{{2005, 6, 15}, {2009, 6, 14}, 4}})
        EXPECT_EQ(edadClasificacion(c.nacimiento, c.hoy), c.edad) << c.nacimiento.toString().toStdString();
}

TEST(FichasTabla, EncabezadoDeLaGranja) {
    // Lines are joined by '\r', with the locality, three spaces and "CP(...)" on the second; empty
    // parts still leave their separators, giving "   CP()" and the trailing "\r\r".
    EXPECT_EQ(bloqueDireccion("Ruta 5", "Lujan", "6700", "4444", "a@b.c"), "Ruta 5\rLujan   CP(6700)\r4444\ra@b.c");
    EXPECT_EQ(bloqueDireccion("Ruta 5", "", "", "", ""), "Ruta 5\r   CP()\r\r");
}

TEST(ACaPi, SinFichasModificarYEliminarAvisan) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    ACaPi p(datos("A1"));
    EXPECT_EQ(p.windowTitle(), "Ficha de Clasificacion...");
    EXPECT_EQ(p.Fecha()->date(), QDate::currentDate());
    EXPECT_EQ(p.Lista()->modelo()->cantidad(), 0);
    MensajesGuionados guion;
    // With no sheets, both modify (Command3) and delete (Command2) show the same "nothing to
    // delete" text.
    pulsar(p, "Command3");
    pulsar(p, "Command2");
    EXPECT_EQ(guion.textos(), (QStringList{"NO HAY FICHA PARA ELIMINAR", "NO HAY FICHA PARA ELIMINAR"}));
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
}

TEST(ACaPi, AgregarElegirModificarYEliminarUnaFicha) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    const auto vieja = agregar(ficha("A1", QDate(2009, 1, 5), {{3, 2}}, "primera"));
    ACaPi p(datos("A1"));
    EXPECT_EQ(fechasListadas(p), (QStringList{"05/01/2009"}));
    // No row is picked at opening, which later decides whether modify and delete act at all.
    EXPECT_EQ(p.Lista()->filaActual(), -1);  // nothing picked at opening

    // Add: grades on screen, a free date.
    p.opcion(0, 4)->click();
    // Clicking 2 after 4 in criterion 0 keeps only the last choice, highlighted alone: one grade
    // per criterion.
    p.opcion(0, 2)->click();
    p.opcion(22, 1)->click();
    EXPECT_TRUE(resaltada(p.opcion(0, 2)));
    EXPECT_FALSE(resaltada(p.opcion(0, 4)));
    p.Observaciones()->setPlainText("segunda");
    p.Fecha()->setDate(QDate(2009, 3, 1));
    // The scripted answers are used in order by the messages that follow: the same-date refusal,
    // the modify notice, then No and Yes for the two delete questions.
    MensajesGuionados guion({Respuesta::Aceptar, Respuesta::Aceptar, Respuesta::No, Respuesta::Si});
    pulsar(p, "Command1");
    // Adding shows no message at all.
    EXPECT_TRUE(guion.vacio());
    EXPECT_EQ(fechasListadas(p), (QStringList{"05/01/2009", "01/03/2009"}));
    EXPECT_EQ(p.gradoElegido(0), 0);  // the screen is cleared
    EXPECT_FALSE(resaltada(p.opcion(0, 2)));
    EXPECT_EQ(p.Observaciones()->toPlainText(), "");
    const auto nueva = listar("A1").back();
    const auto leida = leer("A1", nueva.id);
    EXPECT_EQ(leida->grados[0], 2);
    EXPECT_EQ(leida->grados[22], 1);
    // Criterion 1 was never clicked, so it is stored empty and reads back as 0.
    EXPECT_EQ(leida->grados[1], 0);
    EXPECT_EQ(leida->observaciones, "segunda");

    // The same date again is refused, nothing written, the screen kept.
    p.opcion(5, 3)->click();
    pulsar(p, "Command1");
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().texto,
              "Existe una fecha similar para este registro. Por favor selecione una nueva fecha .");
    EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
    EXPECT_EQ(p.gradoElegido(5), 3);
    EXPECT_EQ(listar("A1").size(), 2u);

    // Picking the old sheet shows its grades and remarks.
    p.Lista()->seleccionarFila(0);
    EXPECT_EQ(p.gradoElegido(3), 2);
    EXPECT_TRUE(resaltada(p.opcion(3, 2)));
    EXPECT_EQ(p.gradoElegido(5), 0);
    EXPECT_EQ(p.Observaciones()->toPlainText(), "primera");

    // Modify: the picker's date, the row goes last.
    p.opcion(4, 4)->click();
    pulsar(p, "Command3");
    EXPECT_EQ(guion.ultimo().texto, "Los Datos han sido modificados correctamente");
    EXPECT_EQ(guion.ultimo().titulo, "Atencion");
    EXPECT_EQ(fechasListadas(p), (QStringList{"01/03/2009", "01/03/2009"}));
    EXPECT_EQ(p.Lista()->modelo()->fila(1).clave.toLongLong(), *vieja);
    auto modificada = leer("A1", *vieja);
    EXPECT_EQ(modificada->grados[3], 2);
    EXPECT_EQ(modificada->grados[4], 4);
    EXPECT_EQ(modificada->fecha, QDate(2009, 3, 1));

    // Delete: No changes nothing, Yes deletes.
    const int mostrados = static_cast<int>(guion.mostrados().size());
    pulsar(p, "Command2");
    EXPECT_EQ(guion.ultimo().texto, QString::fromUtf8("¿ESTA SEGURO DE ELIMINAR ESTA FICHA?\rFECHA: 01/03/2009"));
    EXPECT_EQ(guion.ultimo().icono, Icono::Pregunta);
    EXPECT_EQ(static_cast<int>(guion.mostrados().size()), mostrados + 1);
    EXPECT_EQ(listar("A1").size(), 2u);
    // After Yes the sheet is deleted and the screen cleared, so the grade clicked here for
    // criterion 6 is gone.
    p.opcion(6, 1)->click();
    pulsar(p, "Command2");
    EXPECT_EQ(guion.ultimo().texto, QString::fromUtf8("La ficha ha sido eliminada con éxito."));
    EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
    EXPECT_EQ(listar("A1").size(), 1u);
    EXPECT_FALSE(leer("A1", *vieja));
    EXPECT_EQ(p.Lista()->modelo()->cantidad(), 1);
    EXPECT_EQ(p.gradoElegido(6), 0);

    // With rows but none picked, modify and delete change nothing.
    const int antes = static_cast<int>(guion.mostrados().size());
    pulsar(p, "Command3");
    pulsar(p, "Command2");
    EXPECT_EQ(static_cast<int>(guion.mostrados().size()), antes);
    EXPECT_EQ(listar("A1").size(), 1u);
}

TEST(ACaPi, UnaFichaQueLaBaseRechazaDiceElMotivoYNadaCambia) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    ACaPi p(datos("A1"));
    p.Fecha()->setDate(QDate(2009, 3, 1));
    {
        // While `almacen` lives, writes are refused as read-only; the critical message starts with
        // the fixed text and then gives that reason.
        AlmacenQueRechaza almacen(app, Rechazo::SoloLectura);
        MensajesGuionados guion;
        pulsar(p, "Command1");
        ASSERT_FALSE(guion.vacio());
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
        EXPECT_TRUE(guion.ultimo().texto.startsWith(
            "NO SE PUDO GUARDAR LA FICHA\rEL ARCHIVO DE LA BASE DE DATOS O SU CARPETA ES DE SOLO LECTURA"))
            << guion.ultimo().texto.toStdString();
    }
    // Once the refusal's scope ends, the list and the table are both still empty.
    EXPECT_EQ(fechasListadas(p), QStringList());
    EXPECT_TRUE(fichas::listar("A1").empty());
}

TEST(ACaPi, CadaClicEnUnaFichaLaMuestraAunqueYaEstuvieraElegida) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    agregar(ficha("A1", QDate(2009, 1, 5), {{0, 4}}, "vieja"));
    agregar(ficha("A1", QDate(2009, 2, 5), {{1, 2}}, "nueva"));
    ACaPi p(datos("A1"));
    p.show();
    // Clicks the center of the date cell in the viewport, which is the real mouse path, unlike
    // seleccionarFila.
    const auto clic = [&p](int fila) {
        const QRect r = p.Lista()->visualRect(p.Lista()->modelo()->index(fila, 1));
        QTest::mouseClick(p.Lista()->viewport(), Qt::LeftButton, {}, r.center());
    };
    clic(1);
    EXPECT_EQ(p.gradoElegido(1), 2);
    EXPECT_EQ(p.Observaciones()->toPlainText(), "nueva");
    pulsar(p, "Command6");
    ASSERT_EQ(p.gradoElegido(1), 0);
    // Clicking the row that is already current, after Clear, loads it again; no change of
    // selection is needed.
    clic(1);
    EXPECT_EQ(p.gradoElegido(1), 2);
    EXPECT_TRUE(resaltada(p.opcion(1, 2)));
    EXPECT_EQ(p.Observaciones()->toPlainText(), "nueva");
}

TEST(ACaPi, LimpiarYLuegoModificarConservaLosGrados) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    const auto id = agregar(ficha("A1", QDate(2009, 1, 5), {{0, 4}, {1, 3}}, "notas"));
    ACaPi p(datos("A1"));
    p.Lista()->seleccionarFila(0);
    p.Fecha()->setDate(QDate(2009, 2, 2));
    // Clear (Command6) empties the screen's grades but keeps the picked sheet and the date set
    // just before.
    pulsar(p, "Command6");
    EXPECT_EQ(p.gradoElegido(0), 0);
    EXPECT_FALSE(resaltada(p.opcion(0, 4)));
    MensajesGuionados guion;
    pulsar(p, "Command3");
    const auto f = leer("A1", *id);
    // Grades cleared on screen are not written over the stored ones; the remarks become empty and
    // the date changes.
    EXPECT_EQ(f->grados[0], 4);
    EXPECT_EQ(f->grados[1], 3);
    EXPECT_EQ(f->observaciones, "");
    EXPECT_EQ(f->fecha, QDate(2009, 2, 2));
}

TEST(ACaPi, ElPanelDeImpresionMuestraLaGranjaYElAnimal) {
    AppTemporal app;
    QTemporaryDir dir;
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const QString rutaLogo = dir.filePath("logo.bmp");
    ASSERT_TRUE(logo.save(rutaLogo));
    // The farm data and the logo path come from the usuario row, so the print panel is filled from
    // the database on opening.
    Modulo::Bd().ejecutar("UPDATE usuario SET nombre = 'La Granja', direccion = 'Ruta 5', localidad = 'Lujan',"
                          " cp = '6700', telefono = '4444', email = 'a@b.c', logo = ?",
                          {rutaLogo});
    prueba::guardarAnimal(prueba::animal("A1"));
    ACaPi p(datos("A1", QDate(2008, 12, 31)));
    EXPECT_EQ(p.findChild<QLabel*>("Granja")->text(), "La Granja");
    // On screen the address lines are joined with '\n', not the '\r' of bloqueDireccion.
    EXPECT_EQ(p.findChild<QLabel*>("Direccion")->text(), "Ruta 5\nLujan   CP(6700)\n4444\na@b.c");
    EXPECT_FALSE(p.findChild<QLabel*>("Logo")->pixmap().isNull());
    QStringList valores;
    // The value labels are the panel's labels with a non-empty accessible description; the last
    // one is the calendar-year age, this year minus 2008.
    for (auto* l : p.panelFicha()->findChildren<QLabel*>())
        if (!l->accessibleDescription().isEmpty()) valores << l->text();
    EXPECT_EQ(valores, (QStringList{"A1", "Macho", "31/12/2008", "B1 2 Tronera", "No Definido",
                                    QString::number(QDate::currentDate().year() - 2008)}));
}

TEST(ACaPi, SinImpresoraAvisaYVuelveComoEstaba) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    ACaPi p(datos("A1"));
    const QSize tamano = p.size();
    // An empty printer script means no printer is found: a message is shown, the size is restored
    // and the panel hidden, with nothing printed.
    impresion::ImpresoraGuionada sinImpresora({});
    MensajesGuionados guion;
    pulsar(p, "Command5");
    EXPECT_EQ(guion.textos(), (QStringList{"NO SE HA ENCONTRADO UNA IMPRESORA"}));
    ASSERT_FALSE(guion.vacio());
    EXPECT_EQ(guion.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(guion.ultimo().titulo, "Atencion...");
    EXPECT_EQ(p.size(), tamano);
    EXPECT_TRUE(p.panelFicha()->isHidden());
    EXPECT_EQ(sinImpresora.impresiones(), 0);
}

TEST(ACaPi, LaPaginaImpresaLlevaLaFichaSinBotones) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    ACaPi p(datos("A1"));
    p.Cod()->setText("Animal Codigo: A1");
    p.opcion(0, 4)->click();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("ficha.pdf");
    impresion::ImpresoraGuionada impresora(pdf);
    MensajesGuionados guion;
    pulsar(p, "Command5");
    EXPECT_TRUE(guion.vacio());
    ASSERT_EQ(impresora.impresiones(), 1);

    // The image: cut above the buttons, the print panel (white) where the
    // list stood, the chosen grade highlighted.
    const QImage& img = impresora.ultima();
    EXPECT_EQ(img.height(), tw(9725));
    // The image is cut above Command4, so the buttons stay off the page.
    EXPECT_LT(img.height(), p.findChild<QPushButton*>("Command4")->y());
    const QRect panel = p.panelFicha()->geometry();
    EXPECT_EQ(img.pixelColor(panel.left() + 3, panel.bottom() - 3), QColor(Qt::white));
    const QPoint marca = p.opcion(0, 4)->mapTo(&p, QPoint(p.opcion(0, 4)->width() - 3, 3));
    EXPECT_EQ(img.pixelColor(marca), QColor(0, 255, 255));
    // After printing, the panel is hidden again and the window height is restored.
    EXPECT_TRUE(p.panelFicha()->isHidden());
    EXPECT_EQ(p.height(), tw(10350));

    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray contenido = archivo.readAll();
    EXPECT_TRUE(contenido.startsWith("%PDF"));
    // Counting "/Type /Page" followed by a newline, a carriage return or a space leaves out "/Type
    // /Pages", so the file holds exactly one page.
    EXPECT_EQ(contenido.count("/Type /Page\n") + contenido.count("/Type /Page\r") + contenido.count("/Type /Page "),
              1);
}

TEST(ACaPi, ElRegistroAbreLasFichasDeSuAnimalGuardado) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("A1"));
    prueba::guardarAnimal(prueba::animal("B1"));
    agregar(ficha("A1", QDate(2009, 1, 5), {{0, 4}}));

    // ModoAnew -1 opens the record for a new animal; the sheets button stays disabled because no
    // stored code exists.
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    {
        Anew nuevo;  // an animal not yet stored has no sheets
        EXPECT_FALSE(nuevo.findChild<QPushButton*>("Command6")->isEnabled());
    }

    // ModoAnew 0 with CodigoActual "a1" opens the stored A1; the sheets follow the stored code,
    // whatever case it is given in.
    Modulo::ModoAnew = 0;
    Modulo::CodigoActual = "a1";
    Anew r;
    auto* boton = r.findChild<QPushButton*>("Command6");
    ASSERT_TRUE(boton->isEnabled());
    // A code typed over the stored one (another animal's) does not take the sheets there.
    r.TxtCodigo()->setText("B1");
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) {
        auto& p = static_cast<ACaPi&>(d);
        EXPECT_EQ(p.Cod()->text(), "Animal Codigo: A1");
        EXPECT_EQ(fechasListadas(p), (QStringList{"05/01/2009"}));
        // The callback adds a sheet dated 2009-02-01 and closes with Command4, which leaves A1
        // with two sheets.
        p.Fecha()->setDate(QDate(2009, 2, 1));
        MensajesGuionados guion;
        pulsar(p, "Command1");
        pulsar(p, "Command4");
    });
    boton->click();
    EXPECT_EQ(dialogos.abiertos(), (QStringList{"ACaPi"}));
    EXPECT_EQ(listar("A1").size(), 2u);
    EXPECT_TRUE(listar("B1").empty());

    // Saving a new code takes the sheets along; a new animal given the old code gets none.
    r.TxtCodigo()->setText("A2");
    MensajesGuionados guion;
    r.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(r.result(), QDialog::Accepted);
    EXPECT_EQ(listar("A2").size(), 2u);
    EXPECT_TRUE(listar("A1").empty());
}
