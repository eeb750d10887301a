#pragma once
// The small farms the query tests read: one family for the offspring and the
// siblings, and a set of breeding parents for the births per parent.

#include "AppTemporal.h"
#include "Granja.h"
#include "common/ListaIconos.h"

#include <QStringList>
#include <vector>

namespace familia {

inline granja::Animal hijo(const char* codigo, const char* sexo, const char* madre, const char* padre) {
    granja::Animal a;
    a.codigo = QString::fromUtf8(codigo);
    a.sexo = QString::fromUtf8(sexo);
    a.madre = QString::fromUtf8(madre);
    a.padre = QString::fromUtf8(padre);
    a.estado = QStringLiteral("Gazapo");
    return a;
}

// H1 and M1 have A1, A2 and A3; H1 has C1 by M2; M1 has D1 by H3; H2 and M2
// have B1 (a male in the tronera of row 2 of battery B1), B2 (sex not
// defined, no place) and B3 (a female in B1, row 1, column 3).
struct Familia {
    AppTemporal app;
    Familia() {
        granja::soloCategoriasPropias();
        for (const char* p : {"H1", "H2", "H3"}) granja::animal(hijo(p, "Hembra", "", ""));
        for (const char* p : {"M1", "M2"}) granja::animal(hijo(p, "Macho", "", ""));
        granja::animal(hijo("A1", "Hembra", "H1", "M1"));
        granja::Animal a2 = hijo("A2", "Macho", "H1", "M1");
        a2.estado = QStringLiteral("Muerte Natural");
        granja::animal(a2);
        granja::animal(hijo("A3", "Indefinido", "H1", "M1"));
        granja::animal(hijo("C1", "Hembra", "H1", "M2"));
        granja::animal(hijo("D1", "Macho", "H3", "M1"));
        granja::Animal b1 = hijo("B1", "Macho", "H2", "M2");
        b1.bateria = QStringLiteral("B1");
        b1.fila = 2;
        b1.columna = 0;
        granja::animal(b1);
        granja::animal(hijo("B2", "Indefinido", "H2", "M2"));
        granja::Animal b3 = hijo("B3", "Hembra", "H2", "M2");
        b3.bateria = QStringLiteral("B1");
        b3.fila = 1;
        b3.columna = 3;
        granja::animal(b3);
    }
};

inline QStringList columna(const std::vector<FilaLista>& filas, int c) {
    QStringList r;
    for (const FilaLista& f : filas) r << f.textos.value(c);
    return r;
}

inline QStringList columna(const ModeloLista& m, int c) {
    QStringList r;
    for (int i = 0; i < m.cantidad(); ++i) r << m.texto(i, c);
    return r;
}

}  // namespace familia

namespace familia {

// Breeding parents by their number of offspring: F0, F1, F2, F3 and F5 are
// females in "Cria" with that many (F5's include a sold, a dead and a pelted
// one); FG has one but is a "Gazapo"; FX has two and a category without a
// row. P0 is a male nobody names, P2 the father of three (one of FG's), P9
// of nine. FX's offspring have an empty father code.
struct Criadores {
    AppTemporal app;
    Criadores() {
        granja::soloCategoriasPropias();
        granja::categoria(2, QStringLiteral("Negro"));
        auto padre = [](const char* codigo, const char* sexo, const char* estado = "Cria") {
            granja::Animal a = hijo(codigo, sexo, "", "");
            a.estado = QString::fromUtf8(estado);
            a.categoria = 2;
            return a;
        };
        for (const char* f : {"F0", "F1", "F2", "F3", "F5"}) granja::animal(padre(f, "Hembra"));
        granja::animal(padre("FG", "Hembra", "Gazapo"));
        granja::Animal fx = padre("FX", "Hembra");
        fx.categoria = 99;
        granja::animal(fx);
        granja::Animal p2 = padre("P2", "Macho");
        p2.bateria = QStringLiteral("B1");
        p2.fila = 1;
        p2.columna = 0;
        granja::animal(p2);
        for (const char* m : {"P0", "P9"}) granja::animal(padre(m, "Macho"));

        granja::animal(hijo("k11", "Hembra", "F1", "P9"));
        granja::animal(hijo("k21", "Macho", "F2", "P2"));
        granja::animal(hijo("k22", "Hembra", "F2", "P2"));
        for (const char* k : {"k31", "k32", "k33"}) granja::animal(hijo(k, "Hembra", "F3", "P9"));
        const char* estados[] = {"No Definido", "Vendido", "Muerte Natural", "Piel", "Gazapo"};
        for (int i = 0; i < 5; ++i) {
            granja::Animal k = hijo(QStringLiteral("k5%1").arg(i + 1).toUtf8().constData(), "Macho", "F5", "P9");
            k.estado = QString::fromUtf8(estados[i]);
            granja::animal(k);
        }
        granja::animal(hijo("kg1", "Hembra", "FG", "P2"));
        granja::animal(hijo("kx1", "Hembra", "FX", ""));
        granja::animal(hijo("kx2", "Hembra", "FX", ""));
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE animales SET cantpartos = 2, promedio = 2.5 WHERE codigo = 'F5'"));
    }
};

}  // namespace familia
