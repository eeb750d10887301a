// A stored interval is read one way on every screen that proposes a date
// from it: closing a task, the tasks of one animal and the battery-wide
// tasks all propose today plus the same whole number of days.

#include "Agenda.h"
#include "animals/AActi.h"
#include "activities/AcObser.h"
#include "batteries/BActi.h"
#include "animals/Anew.h"
#include "batteries/BMain.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "data/Valores.h"

#include <gtest/gtest.h>

namespace {

using agenda::dia;

void enFrente(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
}

// What each screen proposes for a repeating activity never done before.
struct Propuestas {
    QDate cierre;
    QString delAnimal;
    QString deBateria;
};

Propuestas proponer() {
    const QString cepillar = QStringLiteral("cepillar");
    Propuestas r;
    {
        // A1's task due today, closed from the agenda's default view.
        AcMain agendaPantalla;
        agenda::mostrar(agendaPantalla);
        const int fila = agenda::filaDe(agendaPantalla.ListPreParaHoy, QStringLiteral("A1"));
        EXPECT_GE(fila, 0);
        dialogos::DialogosGuionados g;
        g.alAbrir([&r](QDialog& d) {
            auto& o = dynamic_cast<AcObser&>(d);
            r.cierre = o.NextDate->date();
            QTest::mouseClick(o.Command2, Qt::LeftButton);
        });
        if (fila >= 0) agenda::dobleClic(agendaPantalla.ListPreParaHoy, fila);
    }
    {
        // A2's tasks, opened from his record: the activity assigned.
        Modulo::ModoAnew = 0;
        Modulo::AnewDesdeBopc = 0;
        Modulo::AnewDesdeCrias = 0;
        Modulo::CodigoActual = QStringLiteral("A2");
        Anew registro;
        AActi tareas(registro);
        enFrente(tareas);
        const int i = tareas.Lista2->modelo()->buscarTexto(1, cepillar);
        EXPECT_GE(i, 0);
        agenda::clic(tareas.Lista2, i);
        QTest::mouseClick(tareas.Command9, Qt::LeftButton);
        const int j = tareas.Lista->modelo()->buscarTexto(1, cepillar);
        r.delAnimal = j >= 0 ? tareas.Lista->modelo()->texto(j, 2) : QString();
    }
    {
        // Battery B1's list for the activity.
        BMain mapa;
        mapa.fijarBateria(QStringLiteral("B1"));
        BActi bateria(mapa);
        enFrente(bateria);
        QTest::mouseClick(bateria.Command3, Qt::LeftButton);
        const int i = bateria.Lista->modelo()->buscarTexto(BActi::cCodigo, QStringLiteral("A2"));
        r.deBateria = i >= 0 ? bateria.Lista->modelo()->texto(i, BActi::cFecha) : QString();
    }
    return r;
}

TEST(IntervaloLeido, ElCierreLaTareaDelAnimalYLaDeBateriaProponenLaMismaFecha) {
    struct Caso {
        QVariant intervalo;
        int dias;
    };
    const Caso casos[] = {
        {2.4, 2}, {2.5, 3}, {QStringLiteral("7.6"), 8}, {10, 10}, {QStringLiteral(""), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.intervalo.toString().toStdString());
        AppTemporal app;
        granja::bateria(QStringLiteral("B1"), 1, 3);
        for (const char* codigo : {"A1", "A2"}) {
            granja::Animal a;
            a.codigo = QString::fromLatin1(codigo);
            a.bateria = QStringLiteral("B1");
            a.fila = 1;
            a.columna = codigo[1] - '0';
            granja::animal(a);
        }
        agenda::actividad(QStringLiteral("cepillar"), c.intervalo);
        agenda::tarea({QStringLiteral("A1"), QStringLiteral("cepillar"), 0});
        const Propuestas p = proponer();
        EXPECT_EQ(p.cierre, dia(c.dias));
        EXPECT_EQ(p.delAnimal, dia(c.dias).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(p.deBateria, dia(c.dias).toString(QStringLiteral("dd/MM/yyyy")));
    }
}

}  // namespace
