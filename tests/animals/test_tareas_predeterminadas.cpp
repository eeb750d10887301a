// A new animal's default tasks as the user meets them: the record saved,
// "Sí" to the question, and a catalogue whose intervals cannot all be read.
// The animal is always stored; what could not be made is named.

#include "AppTemporal.h"
#include "Granja.h"
#include "animals/Animales.h"
#include "animals/Anew.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "test_registro_apoyo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// The user types into a box as into any: a click, then the keys.
void teclear(Anew& r, const char* caja, const QString& texto) {
    auto* c = r.findChild<QLineEdit*>(QString::fromLatin1(caja));
    ASSERT_NE(c, nullptr) << caja;
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), texto);
}

// A new record, on screen, with the new animal N1 typed in and not saved.
std::unique_ptr<Anew> nuevoN1() {
    Modulo::ModoAnew = -1;
    Modulo::AnewDesdeBopc = 0;
    Modulo::AnewDesdeCrias = 0;
    auto r = std::make_unique<Anew>();
    r->show();
    QApplication::setActiveWindow(r.get());
    teclear(*r, "TxtCodigo", QStringLiteral("N1"));
    teclear(*r, "Madre", QStringLiteral("MAMA"));
    teclear(*r, "Padre", QStringLiteral("PAPA"));
    return r;
}

QStringList tareas() {
    QStringList r;
    Consulta c(Modulo::Bd(), QStringLiteral("SELECT asignado, tarea, fechatar FROM tareas ORDER BY id"));
    while (c.siguiente()) r << c.texto(0) + QLatin1Char('|') + c.texto(1) + QLatin1Char('|') + c.texto(2);
    return r;
}

TEST(TareasPredeterminadas, ElAnimalSeGuardaAunqueUnaTareaNoSePuedaHacer) {
    struct Caso {
        const char* nombre;
        QVariant intervalo;  // of "inocular"; "destetar" is 60 days
        QStringList tareas;
        QStringList avisos;  // after the question
    };
    const QString pregunta =
        QStringLiteral("¿Desea cargar las siguientes Tareas que figuran por defecto a N1 :? \rdestetar\rinocular");
    const QString destetar = QStringLiteral("N1|destetar|%1").arg(QDate::currentDate().addDays(60).toString(Qt::ISODate));
    const QString inocular = QStringLiteral("N1|inocular|%1").arg(QDate::currentDate().addDays(3).toString(Qt::ISODate));
    const QString omitida =
        QStringLiteral("NO SE PUDIERON GUARDAR LAS TAREAS DE N1\rinocular\rEL LANVERO HA SIDO GUARDADO");
    const Caso casos[] = {
        {"vacio", QStringLiteral(""), {destetar}, {omitida}},
        {"nulo", QVariant(), {destetar}, {omitida}},
        {"fraccion", 2.5, {destetar, inocular}, {}},
        {"entero", 3, {destetar, inocular}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        prueba::actividad(QStringLiteral("destetar"), 60, true, true);
        prueba::actividad(QStringLiteral("inocular"), c.intervalo, true, true);
        auto r = nuevoN1();
        MensajesGuionados guion({Respuesta::Si});
        r->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        EXPECT_EQ(guion.textos(), QStringList{pregunta} + c.avisos);
        if (!c.avisos.isEmpty()) {
            ASSERT_FALSE(guion.vacio());
            EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Atencion"));
            EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Exclamacion);
        }
        EXPECT_EQ(r->result(), QDialog::Accepted);
        EXPECT_TRUE(animales::existe(QStringLiteral("N1")));
        EXPECT_EQ(tareas(), c.tareas);
    }
}

// A tronera male's move ends his assignments in the save's own transaction:
// when that end is refused the whole save is taken back, tasks included, and
// the next save tells only what it left out itself.
TEST(TareasPredeterminadas, UnGuardadoDeshechoNoDejaSusTareasOmitidasAlSiguiente) {
    AppTemporal app;
    prueba::actividad(QStringLiteral("destetar"), 60, true, true);
    prueba::actividad(QStringLiteral("inocular"), QStringLiteral(""), true, true);
    granja::asignacion({.macho = QStringLiteral("N1"), .hembra = QStringLiteral("H1")});
    Modulo::Bd().ejecutar(QStringLiteral(
        "CREATE TRIGGER sin_fin BEFORE DELETE ON machostroneras BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    auto r = nuevoN1();
    r->terminarAsignacionesAlGuardar({QStringLiteral("N1"), {}, {}});
    auto* guardar = r->findChild<QPushButton*>(QStringLiteral("Command1"));
    const QString pregunta =
        QStringLiteral("¿Desea cargar las siguientes Tareas que figuran por defecto a N1 :? \rdestetar\rinocular");
    {
        MensajesGuionados guion({Respuesta::Si});
        guardar->click();
        ASSERT_GE(guion.textos().size(), 2);
        EXPECT_EQ(guion.textos().at(1),
                  QStringLiteral("NO SE PUDIERON TERMINAR LAS ASIGNACIONES DE N1\rEL LANVERO NO HA SIDO GUARDADO\r"
                                 "ERROR DE LA BASE DE DATOS (rechazado)"));
        EXPECT_FALSE(animales::existe(QStringLiteral("N1")));
        EXPECT_EQ(tareas(), QStringList());
    }
    // Now every task can be made and the end is allowed.
    Modulo::Bd().ejecutar(QStringLiteral("DROP TRIGGER sin_fin"));
    Modulo::Bd().ejecutar(QStringLiteral("UPDATE CatActividades SET intervalo = 3 WHERE actividad = 'inocular'"));
    MensajesGuionados guion({Respuesta::Si});
    guardar->click();
    EXPECT_EQ(guion.textos(), QStringList{pregunta});
    EXPECT_EQ(r->result(), QDialog::Accepted);
    EXPECT_EQ(tareas().size(), 2);
}

}  // namespace
