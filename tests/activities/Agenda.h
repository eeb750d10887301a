#pragma once
// A farm's catalogue and tasks around today, written straight into the
// tables, and the means to drive the agenda as its user does.

#include "AppTemporal.h"
#include "Granja.h"
#include "activities/AcMain.h"
#include "common/ListaIconos.h"
#include "common/Modulo.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <optional>

namespace agenda {

inline QDate hoy() { return QDate::currentDate(); }
inline QDate dia(int desdeHoy) { return hoy().addDays(desdeHoy); }

inline void actividad(const QString& nombre, const QVariant& intervalo, bool unicavez = false,
                      const QString& tipo = QStringLiteral("Individual")) {
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar, "
                                         "detalles, unicavez) VALUES (?, ?, ?, 1, 0, '', ?)"),
                          {nombre, tipo, intervalo, unicavez});
}

struct Tarea {
    QString asignado;
    QString tarea;
    int vence;                          // days from today
    std::optional<int> hecha = {};      // done that many days from today
    QString bateria = QStringLiteral("B1");
    QString fila = QStringLiteral("1");
    QString columna = QStringLiteral("2");
    QString obser = {};
    bool unicavez = false;
};

// Returns the task's id.
inline qint64 tarea(const Tarea& t) {
    Modulo::Bd().ejecutar(
        QStringLiteral("INSERT INTO tareas (realizada, fechatar, fecharea, asignado, tarea, bateria, fila, columna, "
                       "obser, unicavez) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {t.hecha.has_value(), dia(t.vence), t.hecha ? QVariant(dia(*t.hecha)) : QVariant(), t.asignado, t.tarea,
         t.bateria, t.fila, t.columna, t.obser.isNull() ? QVariant() : QVariant(t.obser), t.unicavez});
    return Modulo::Bd().ultimoId();
}

// The catalogue and the tasks every agenda test starts from; the farm
// started thirty days ago.
struct Fixture {
    AppTemporal app;
    QDate inicioAnterior = Modulo::FechaInicio;
    Fixture() {
        Modulo::FechaInicio = dia(-30);
        Modulo::VistaActividades.clear();
        Modulo::SubListaActividades.clear();
        actividad(QStringLiteral("vacunar"), 30);
        actividad(QStringLiteral("peinar"), 0);
        actividad(QStringLiteral("d'Artagnan"), 10, true);
        actividad(QStringLiteral("limpiar jaulas"), 7, false, QStringLiteral("de Criadero"));
        const auto v = QStringLiteral("vacunar");
        tarea({QStringLiteral("A1"), v, -5});                                  // overdue since the start
        tarea({QStringLiteral("A2"), v, -60});                                 // overdue before the start
        tarea({QStringLiteral("A3"), v, 0, {}, QStringLiteral("B2"), QStringLiteral("3"), QStringLiteral("Tronera"),
               QStringLiteral("revisar")});                                    // today
        tarea({QStringLiteral("A4"), v, 1});                                   // tomorrow
        tarea({QStringLiteral("A5"), v, -3, -1, QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("hecho")});                                      // done yesterday
        tarea({QStringLiteral("A6"), QStringLiteral("peinar"), -2});           // another activity
        tarea({QStringLiteral("A7"), QStringLiteral("d'Artagnan"), 0, {}, QStringLiteral("B1"), QStringLiteral("1"),
               QStringLiteral("2"), {}, true});                                // once only, today
        tarea({QStringLiteral("Bateria: B1"), QStringLiteral("limpiar jaulas"), -1, {}, QStringLiteral("-"),
               QStringLiteral("-"), QStringLiteral("-")});                     // battery-wide
        tarea({QStringLiteral("X1"), QStringLiteral("castrar"), -4});          // activity left the catalogue
    }
    ~Fixture() { Modulo::FechaInicio = inicioAnterior; }
};

// ---- Driving the screen ----

inline void procesar() { QCoreApplication::processEvents(); }

// The agenda shown and active, as the bar opens it.
inline void mostrar(AcMain& p) {
    p.resize(1280, 800);
    p.show();
    QApplication::setActiveWindow(&p);
    (void)QTest::qWaitForWindowActive(&p);
}

inline void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

// Picks an entry of a drop-down list with the arrow keys.
inline void elegir(QComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    c->setFocus();
    while (c->currentIndex() < i) tecla(Qt::Key_Down);
    while (c->currentIndex() > i) tecla(Qt::Key_Up);
}

inline QPoint centroDeFila(ListaIconos* l, int fila) {
    return l->visualRect(l->modelo()->index(fila, 2)).center();
}
inline void clic(ListaIconos* l, int fila) {
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centroDeFila(l, fila));
}
inline void dobleClic(ListaIconos* l, int fila) {
    clic(l, fila);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centroDeFila(l, fila));
}

inline QStringList columna(const ListaIconos* l, int c) {
    QStringList r;
    for (int i = 0; i < l->modelo()->cantidad(); ++i) r << l->modelo()->texto(i, c);
    return r;
}
inline QStringList asignados(const ListaIconos* l) { return columna(l, 2); }
inline int filaDe(const ListaIconos* l, const QString& asignado) { return l->modelo()->buscarTexto(2, asignado); }

}  // namespace agenda
