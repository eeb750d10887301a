// The register's rules without a window: places, duplicates, the load of an
// animal, the offspring statistics, what the pickers offer, default tasks.

#include "AppTemporal.h"
#include "animals/Animales.h"
#include "activities/Tareas.h"
#include "common/Modulo.h"
#include "test_registro_apoyo.h"

#include <gtest/gtest.h>

using namespace animales;
using Modulo::Bd;

// lugarDeTextos turns the three box texts into the stored place: kSinAsignar becomes "-1"/-1/-1
// and kTronera becomes column 0. textosDeLista shows -1 as "-" and column 0 as "T".
TEST(RegistroLugar, LosTextosDeLasCajasSeGuardanConSuCodificacion) {
    struct Caso {
        TextosLugar textos;
        Lugar guardado;
        QStringList enLista;
    };
    const Caso casos[] = {
        {{kSinAsignar, kSinAsignar, kSinAsignar}, {"-1", -1, -1}, {"-", "-", "-"}},
        {{"B1", "2", kTronera}, {"B1", 2, 0}, {"B1", "2", "T"}},
        {{"B1", "3", "17"}, {"B1", 3, 17}, {"B1", "3", "17"}},
        // The mother's place copied unconverted: "-1" in all three is no place.
        {{"-1", "-1", "-1"}, {"-1", -1, -1}, {"-", "-", "-"}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(lugarDeTextos(c.textos), c.guardado) << c.textos.bateria.toStdString();
        EXPECT_EQ(textosDeLista(c.guardado), c.enLista);
    }
    // textosDeLugar goes the other way, back to box texts: -1 gives kSinAsignar and column 0 gives
    // kTronera.
    EXPECT_EQ(textosDeLugar({"-1", -1, -1}), (TextosLugar{kSinAsignar, kSinAsignar, kSinAsignar}));
    EXPECT_EQ(textosDeLugar({"B1", 2, 0}), (TextosLugar{"B1", "2", kTronera}));
}

// Codes are compared without regard to case, both when adding and when modificar renames an animal
// onto an existing code. Both refusals are an ErrorBase that reports a duplicate key.
TEST(RegistroTabla, UnCodigoQueSoloDifiereEnMayusculasEsElMismoAnimal) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("AB12"));
    try {
        prueba::guardarAnimal(prueba::animal("ab12"));
        FAIL() << "se aceptó un código repetido";
    } catch (const ErrorBase& e) {
        EXPECT_TRUE(e.esClaveDuplicada());
    }
    prueba::guardarAnimal(prueba::animal("X1"));
    // Changing a code onto an existing one is refused the same way.
    try {
        modificar("X1", prueba::animal("Ab12"));
        FAIL() << "se aceptó un código repetido";
    } catch (const ErrorBase& e) {
        EXPECT_TRUE(e.esClaveDuplicada());
    }
    // The refused rename leaves X1 stored, and existe finds it by the lower-case code.
    EXPECT_TRUE(existe("x1"));
}

// Category 99 has no catalogue row, yet leer still returns the animal, with categoriaConocida
// false and the raw number. Multi-line notes, a tronera place (column 0) and fractional prices
// read back unchanged.
TEST(RegistroTabla, UnAnimalDeCategoriaSinFilaSeLeeEntero) {
    AppTemporal app;
    auto a = prueba::animal("C1");
    a.categoria = 99;
    a.observaciones = "tres\nlineas\nde notas";
    a.preciop = 12.5;
    a.preciod = 3.13;
    prueba::lugar(a, "B1", 2, 0);
    prueba::guardarAnimal(a);
    const auto leido = leer("c1");
    ASSERT_TRUE(leido);
    EXPECT_FALSE(leido->categoriaConocida);
    EXPECT_EQ(leido->animal.categoria, 99);
    EXPECT_EQ(leido->animal.observaciones, a.observaciones);
    EXPECT_EQ(leido->animal.lugar, a.lugar);
    EXPECT_DOUBLE_EQ(leido->animal.preciop, 12.5);
    EXPECT_DOUBLE_EQ(leido->animal.preciod, 3.13);
    EXPECT_EQ(leido->animal.fnac, QDate(2009, 3, 1));

    // The comma operator saves C2 first and then reads it; its category 1 is known and is named
    // kNoDefinido.
    const auto conFila = (prueba::guardarAnimal(prueba::animal("C2")), leer("C2"));
    ASSERT_TRUE(conFila);
    EXPECT_TRUE(conFila->categoriaConocida);
    EXPECT_EQ(conFila->nombreCategoria, kNoDefinido);
}

// MAMA has five children on two birth dates, 2009-03-01 and 2009-09-01, so 2 births and an average
// of 5 / 2 = 2.5. H1–H3 name the mother "mama" and are still counted.
TEST(RegistroEstadisticas, HijosPartosYPromedioDeUnaMadre) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("MAMA"));
    for (const char* c : {"H1", "H2", "H3"})
        prueba::guardarAnimal(prueba::animal(c, kHembra, "Gazapo", "mama", QDate(2009, 3, 1)));
    for (const char* c : {"H4", "H5"})
        prueba::guardarAnimal(prueba::animal(c, kMacho, "Vendido", "MAMA", QDate(2009, 9, 1)));
    // recalcularEstadisticas returns the triple it writes, and estadisticasDe reads back the same
    // stored triple.
    EXPECT_EQ(recalcularEstadisticas("MAMA"), (Estadisticas{5, 2, 2.5}));
    EXPECT_EQ(estadisticasDe("MAMA"), (Estadisticas{5, 2, 2.5}));

    // A daughter of the first birth who has become a mother makes a birth of her own.
    prueba::guardarAnimal(prueba::animal("NIETA", kHembra, "Gazapo", "H1"));
    // H1's statistics are written before MAMA's are recalculated.
    recalcularEstadisticas("H1");
    const auto e = recalcularEstadisticas("MAMA");
    ASSERT_TRUE(e);
    // MAMA's children stay at 5 while her births go from 2 to 3, so her average is 5 / 3, about
    // 1.67.
    EXPECT_EQ(e->canthijos, 5);
    EXPECT_EQ(e->cantpartos, 3);
    EXPECT_DOUBLE_EQ(e->promedio, 5.0 / 3.0);
}

// A mother code with no row of its own returns no statistics. No row gets canthijos, not even the
// child that names her.
TEST(RegistroEstadisticas, UnaMadreFueraDelRegistroNoSeEscribe) {
    AppTemporal app;
    prueba::guardarAnimal(prueba::animal("H1", kHembra, "Gazapo", "NADIE"));
    EXPECT_FALSE(recalcularEstadisticas("NADIE"));
    EXPECT_FALSE(estadisticasDe("H1"));
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM animales WHERE canthijos IS NOT NULL"), 0);
}

// Only animals in the default Cria state are candidates; Gazapo, Vendido and Lactante animals and
// undefined sex are left out. The list is sorted without regard to case, so "ma" comes before "MJ"
// and "MT". With the second argument true, only MT is offered, the one in column 0.
TEST(RegistroSelectores, SoloLaCriaDelSexoPedidoEsCandidataAPadre) {
    AppTemporal app;
    auto enTronera = prueba::animal("MT", kMacho);
    prueba::lugar(enTronera, "B1", 1, 0);
    auto enJaula = prueba::animal("MJ", kMacho);
    prueba::lugar(enJaula, "B1", 1, 4);
    for (const auto& a : {enTronera, enJaula, prueba::animal("ma", kMacho), prueba::animal("H1", kHembra),
                          prueba::animal("HG", kHembra, "Gazapo"), prueba::animal("MV", kMacho, "Vendido"),
                          prueba::animal("I1", kIndefinido), prueba::animal("ML", kMacho, kLactante)})
        prueba::guardarAnimal(a);
    EXPECT_EQ(candidatosPadre(true), (QStringList{"ma", "MJ", "MT"}));
    EXPECT_EQ(candidatosPadre(true, true), (QStringList{"MT"}));
    EXPECT_EQ(candidatosPadre(false), (QStringList{"H1"}));
}

// In row 1, column 2 is left out because O1 occupies it. Column 5 is left out because M1 occupies
// it under "b1", so battery names match without regard to case. Column 3 is still offered even
// though the lactating L1 is there. kTronera comes first. In row 2, only O2's column 4 is missing.
// With true, all five columns are listed and there is no tronera.
TEST(RegistroSelectores, ColumnasLibresTroneraYLactantes) {
    AppTemporal app;
    prueba::bateria("B1", 2, 5);
    auto ocupante = prueba::animal("O1");
    prueba::lugar(ocupante, "B1", 1, 2);
    auto lactante = prueba::animal("L1", kHembra, kLactante);
    prueba::lugar(lactante, "B1", 1, 3);
    auto otraFila = prueba::animal("O2");
    prueba::lugar(otraFila, "B1", 2, 4);
    auto macho = prueba::animal("M1", kMacho);
    prueba::lugar(macho, "b1", 1, 5);
    for (const auto& a : {ocupante, lactante, otraFila, macho}) prueba::guardarAnimal(a);

    EXPECT_EQ(columnasOfrecidas("B1", 1, 5, false), (QStringList{kTronera, "1", "3", "4"}));
    EXPECT_EQ(columnasOfrecidas("B1", 2, 5, false), (QStringList{kTronera, "1", "2", "3", "5"}));
    EXPECT_EQ(columnasOfrecidas("B1", 1, 5, true), (QStringList{"1", "2", "3", "4", "5"}));
}

// Past dates count days elapsed (7 to 10 gives 3), the same day asks for today, and future dates
// count days remaining (20 back to 10 gives 10).
TEST(RegistroTareas, LeyendaDeLaFechaDeUnaTarea) {
    const QDate hoy(2009, 1, 10);
    EXPECT_EQ(leyendaFechaTarea(QDate(2009, 1, 7), hoy), "Pasaron 3 dias");
    EXPECT_EQ(leyendaFechaTarea(hoy, hoy), "Realizar Hoy");
    EXPECT_EQ(leyendaFechaTarea(QDate(2009, 1, 20), hoy), "Faltan 10 dias");
}

namespace {

// Options for saving a new animal: each question is appended to preguntas and answered with si,
// and tasks are written at place B1, row 2, tronera.
OpcionesGuardado nuevoConRespuesta(bool si, QStringList* preguntas) {
    OpcionesGuardado o;
    o.lugarTareas = {"B1", "2", kTronera};
    o.preguntar = [si, preguntas](const QString& p) {
        *preguntas << p;
        return si;
    };
    return o;
}

}  // namespace

// Only activities that are both active and default are offered and written. fechatar is the birth
// date plus the interval: 2009-03-01 + 60 = 2009-04-30 and + 90 = 2009-05-30. fecharea and obser
// stay null, realizada is 0, and unicavez is copied from the catalogue.
TEST(RegistroTareas, LasPredeterminadasActivasSeEscribenConSuVencimiento) {
    AppTemporal app;
    prueba::actividad("destetar", 60, true, true, true);
    prueba::actividad("inocular", 90, true, true);
    prueba::actividad("peinar", 10, true, false);    // not a default
    prueba::actividad("castrar", 10, false, true);   // not active
    QStringList preguntas;
    ASSERT_EQ(guardar(prueba::animal("N1"), nuevoConRespuesta(true, &preguntas)), Guardado::Hecho);
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(preguntas[0],
              QString::fromUtf8("¿Desea cargar las siguientes Tareas que figuran por defecto a N1 :? \rdestetar\rinocular"));

    Consulta c(Bd(), "SELECT realizada, fechatar, fecharea, asignado, tarea, bateria, fila, columna, obser,"
                     " unicavez, standar FROM tareas ORDER BY id");
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(c.entero(0), 0);
    EXPECT_EQ(c.texto(1), "2009-04-30");
    EXPECT_TRUE(c.esNulo(2));
    EXPECT_EQ(c.texto(3), "N1");
    EXPECT_EQ(c.texto(4), "destetar");
    EXPECT_EQ(QStringList({c.texto(5), c.texto(6), c.texto(7)}), (QStringList{"B1", "2", kTronera}));
    EXPECT_TRUE(c.esNulo(8));
    EXPECT_EQ(c.entero(9), 1);
    EXPECT_EQ(c.entero(10), 1);
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(c.texto(1), "2009-05-30");
    EXPECT_EQ(c.texto(4), "inocular");
    EXPECT_EQ(c.entero(9), 0);
    EXPECT_FALSE(c.siguiente());
}

// With no default activities, nothing is asked. Answering No writes no task but still stores the
// animal. A set codigoAnterior marks a modification, which asks nothing, so preguntas stays at 1.
TEST(RegistroTareas, SinRespuestaSiOSinActividadesNoHayTareas) {
    AppTemporal app;
    QStringList preguntas;
    ASSERT_EQ(guardar(prueba::animal("N1"), nuevoConRespuesta(true, &preguntas)), Guardado::Hecho);
    EXPECT_TRUE(preguntas.isEmpty());  // nothing to offer: nothing asked
    prueba::actividad("destetar", 60, true, true);
    ASSERT_EQ(guardar(prueba::animal("N2"), nuevoConRespuesta(false, &preguntas)), Guardado::Hecho);
    EXPECT_EQ(preguntas.size(), 1);
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM tareas"), 0);
    EXPECT_TRUE(existe("N2"));

    // A modified animal is never asked.
    OpcionesGuardado o = nuevoConRespuesta(true, &preguntas);
    o.codigoAnterior = "N2";
    ASSERT_EQ(guardar(prueba::animal("N2"), o), Guardado::Hecho);
    EXPECT_EQ(preguntas.size(), 1);
}

// An interval of text, empty or null cannot be read: inocular is skipped and reported through
// tareasOmitidas, while destetar is still written. 90.4 and "89.5" both end as 90 days, giving
// 2009-05-30. When nothing is skipped the callback is not called, so omitidas keeps its "-".
TEST(RegistroTareas, UnaTareaQueNoSePuedeHacerSeOmiteYElAnimalQuedaGuardado) {
    // The animal is born on 01/03/2009; "destetar" (60 days) always writes.
    struct Caso {
        const char* nombre;
        QVariant intervalo;
        QStringList tareas;     // asignado|tarea|fechatar
        QStringList omitidas;   // as the caller is told; "-" when not told
    };
    const QStringList destetar{"N1|destetar|2009-04-30"};
    const Caso casos[] = {
        {"texto", QStringLiteral("noventa"), destetar, {"inocular"}},
        {"vacio", QStringLiteral(""), destetar, {"inocular"}},
        {"nulo", QVariant(), destetar, {"inocular"}},
        {"fraccionAbajo", 90.4, destetar + QStringList{"N1|inocular|2009-05-30"}, {"-"}},
        {"fraccionArriba", QStringLiteral("89.5"), destetar + QStringList{"N1|inocular|2009-05-30"}, {"-"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        prueba::actividad("inocular", c.intervalo, true, true);
        prueba::actividad("destetar", 60, true, true);
        prueba::guardarAnimal(prueba::animal("MAMA"));
        QStringList preguntas;
        QStringList omitidas{"-"};
        OpcionesGuardado o = nuevoConRespuesta(true, &preguntas);
        o.tareasOmitidas = [&omitidas](const QStringList& l) { omitidas = l; };
        EXPECT_EQ(guardar(prueba::animal("N1", kHembra, "Gazapo", "MAMA"), o), Guardado::Hecho);
        EXPECT_TRUE(existe("N1"));
        // The mother's statistics are written even when a task was skipped.
        EXPECT_TRUE(estadisticasDe("MAMA"));
        QStringList tareas;
        Consulta t(Bd(), "SELECT asignado, tarea, fechatar FROM tareas ORDER BY fechatar");
        while (t.siguiente()) tareas << t.texto(0) + '|' + t.texto(1) + '|' + t.texto(2);
        EXPECT_EQ(tareas, c.tareas);
        EXPECT_EQ(omitidas, c.omitidas);
    }
}

// The trigger aborts only the destetar insert. inocular is still written, destetar is reported as
// omitted, and the animal's save still returns Hecho.
TEST(RegistroTareas, UnaFilaRechazadaSoloSeLlevaSuTarea) {
    AppTemporal app;
    prueba::actividad("destetar", 60, true, true);
    prueba::actividad("inocular", 90, true, true);
    Bd().ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON tareas WHEN NEW.tarea = 'destetar' "
                                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    QStringList preguntas;
    QStringList omitidas;
    OpcionesGuardado o = nuevoConRespuesta(true, &preguntas);
    o.tareasOmitidas = [&omitidas](const QStringList& l) { omitidas = l; };
    EXPECT_EQ(guardar(prueba::animal("N1"), o), Guardado::Hecho);
    EXPECT_TRUE(existe("N1"));
    EXPECT_EQ(omitidas, QStringList{"destetar"});
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM tareas WHERE tarea = 'inocular'"), 1);
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM tareas"), 1);
}

// A code that differs only in case returns Duplicado before anything is asked or written: no
// question, no statistics for the mother, and still two animals.
TEST(RegistroGuardar, ElDuplicadoNoEscribeNada) {
    AppTemporal app;
    prueba::actividad("destetar", 60, true, true);
    prueba::guardarAnimal(prueba::animal("MAMA"));
    prueba::guardarAnimal(prueba::animal("AB12"));
    QStringList preguntas;
    EXPECT_EQ(guardar(prueba::animal("ab12", kHembra, "Gazapo", "MAMA"), nuevoConRespuesta(true, &preguntas)),
              Guardado::Duplicado);
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_FALSE(estadisticasDe("MAMA"));
    EXPECT_EQ(prueba::contar("SELECT COUNT(*) FROM animales"), 2);
}

// Moving H2 from mother A to B recalculates only B, as {1, 1, 1.0}. A keeps her old {2, 2, 1.0}
// until H1 is saved again, which gives {1, 1, 1.0}.
TEST(RegistroGuardar, CambiarDeMadreSoloRecalculaLaNueva) {
    AppTemporal app;
    for (const char* m : {"A", "B"}) prueba::guardarAnimal(prueba::animal(m));
    QStringList preguntas;
    // An empty optional saves a new animal; a code saves a change to that animal. Every question
    // is answered No, so no tasks are written.
    const auto opciones = [&](std::optional<QString> anterior) {
        OpcionesGuardado o = nuevoConRespuesta(false, &preguntas);
        o.codigoAnterior = anterior;
        return o;
    };
    ASSERT_EQ(guardar(prueba::animal("H1", kHembra, "Gazapo", "A"), opciones({})), Guardado::Hecho);
    ASSERT_EQ(guardar(prueba::animal("H2", kHembra, "Gazapo", "A", QDate(2009, 5, 1)), opciones({})),
              Guardado::Hecho);
    EXPECT_EQ(estadisticasDe("A"), (Estadisticas{2, 2, 1.0}));
    ASSERT_EQ(guardar(prueba::animal("H2", kHembra, "Gazapo", "B"), opciones("H2")), Guardado::Hecho);
    EXPECT_EQ(estadisticasDe("A"), (Estadisticas{2, 2, 1.0}));  // until a child of hers is saved again
    EXPECT_EQ(estadisticasDe("B"), (Estadisticas{1, 1, 1.0}));
    ASSERT_EQ(guardar(prueba::animal("H1", kHembra, "Gazapo", "A"), opciones("H1")), Guardado::Hecho);
    EXPECT_EQ(estadisticasDe("A"), (Estadisticas{1, 1, 1.0}));
}
