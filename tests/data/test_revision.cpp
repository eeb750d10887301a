// The whole check of a farm file: every page, and each index against its
// table and in its own order, as the engine sorts it (type, then number or
// the column's collation, then the row), so that an index the engine would
// search wrongly is never taken for a sound one, nor a sound one for damage.
// The faulty indexes are made as the engine itself would leave them: built
// under another definition (a direction, a condition) that is then put back.

#include "AppTemporal.h"
#include "DiscoLleno.h"
#include "DiscoQueFalla.h"
#include "CodigosRepetidos.h"
#include "DerivacionBreve.h"
#include "Granja.h"
#include "IndicesAlReves.h"
#include "SoloLectura.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"
#include "data/Revision.h"
#include "data/Separaciones.h"
#include "data/Texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <tuple>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string_view>
#include <sqlite3.h>
#include <unistd.h>

using revision::Estado;

namespace {

const char* nombreDe(Estado e) {
    switch (e) {
    case Estado::Sana:
        return "Sana";
    case Estado::ClavesRepetidas:
        return "ClavesRepetidas";
    case Estado::IndicesDesordenados:
        return "IndicesDesordenados";
    case Estado::IndicesDistintos:
        return "IndicesDistintos";
    case Estado::Danada:
        return "Danada";
    case Estado::Ajena:
        return "Ajena";
    }
    return "?";
}

}  // namespace

inline void PrintTo(Estado e, std::ostream* os) { *os << nombreDe(e); }

namespace {

std::unique_ptr<Conexion> abrir(const AppTemporal& app) {
    return Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
}

// A few rows in each index the cases touch: texts whose Spanish order is not
// their bytes' order, texts equal but for letter case, integers, reals, NULLs
// and keys whose first columns are equal.
void llenar() {
    const char* const madres[] = {"Éter", "alamo", "m1", "Ema", "Álamo", "M1", "Ñandú", "Nube"};
    int i = 0;
    for (const char* madre : madres) {
        granja::Animal a;
        a.codigo = QStringLiteral("A%1").arg(++i);
        a.madre = QString::fromUtf8(madre);
        // One battery under two spellings, equal in the collation.
        a.bateria = i % 2 ? QStringLiteral("B1") : QStringLiteral("b1");
        a.fila = i % 3 == 0 ? QVariant() : i % 3 == 1 ? QVariant(2.5) : QVariant(i);
        a.columna = 9 - i;
        granja::animal(a);
    }
    for (int d = 1; d <= 6; ++d) {
        Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles) VALUES (?, 'x')"),
                              {QStringLiteral("2001-01-0%1").arg(7 - d)});
        // Pending tasks have no date done, the done ones all the same one;
        // all for one animal.
        Modulo::Bd().ejecutar(
            QStringLiteral("INSERT INTO tareas (realizada, fechatar, fecharea, asignado, tarea) VALUES (?, ?, ?, 'A1', ?)"),
            {d % 2, QStringLiteral("2001-02-0%1").arg(d), d % 2 ? QVariant(QStringLiteral("2001-03-01")) : QVariant(),
             d % 3 ? QStringLiteral("vacunar") : QStringLiteral("Destetar")});
    }
}

// What the whole check tells of the file; a read the damage stopped is damage.
Estado revisarEntero(const AppTemporal& app) {
    try {
        return revision::revisar(*abrir(app), true);
    } catch (const ErrorBase& e) {
        const int codigo = e.codigo() & 0xFF;
        if (codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB) return Estado::Danada;
        throw;
    }
}

QString definicion(Conexion& con, const QString& indice) {
    return con.valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {indice}).toString();
}

// The index's definition in the file changed under the engine's eyes; it
// holds the entries it held.
void redefinir(const AppTemporal& app, const QString& indice, const QString& sql) {
    auto con = abrir(app);
    con->ejecutar(QStringLiteral("PRAGMA writable_schema = ON"));
    con->ejecutar(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = ?"), {sql, indice});
}

// The index built under another definition, then given its own back: the
// entries of the other, under the name and order of its own.
void construidoComo(const AppTemporal& app, const QString& indice, const QString& otra) {
    const QString propia = definicion(*abrir(app), indice);
    redefinir(app, indice, otra);
    abrir(app)->ejecutar(QStringLiteral("REINDEX ") + nombreEnSql(indice));
    redefinir(app, indice, propia);
}

// A change made while the index left out the rows it touches: the index
// does not follow it.
void cambioQueElIndiceNoVe(const AppTemporal& app, const QString& indice, const QString& excluidas,
                           const QString& cambio) {
    const QString propia = definicion(*abrir(app), indice);
    redefinir(app, indice, propia + QStringLiteral(" WHERE ") + excluidas);
    abrir(app)->ejecutar(cambio);
    redefinir(app, indice, propia);
}

// The texts' indexes rebuilt in today's order, but with texts equal in it
// (letter case aside) in the order of their bytes rather than of their rows.
void reindexarIgualesPorBytes(Conexion& con) {
    distinguirMayusculas(con);
    con.ejecutar(QStringLiteral("REINDEX ES"));
}

void danarPaginaDe(const AppTemporal& app, const QString& tabla, const QString& archivo = QStringLiteral("Db.mdb")) {
    const int pagina =
        abrir(app)->valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {tabla}).toInt();
    ASSERT_GT(pagina, 1);
    QFile f(app.ruta(archivo));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((pagina - 1) * 1024 + 100);
    f.write(QByteArray(700, '\x55'));
}

struct Caso {
    const char* nombre;
    std::function<void(const AppTemporal&)> preparar;
    Estado esperado;
};

void probar(const Caso& c, const std::function<Estado(const AppTemporal&)>& revisar) {
    SCOPED_TRACE(c.nombre);
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    c.preparar(app);
    EXPECT_EQ(revisar(app), c.esperado);
}

}  // namespace

TEST(Revision, UnArchivoSanoLoEsConTextosNumerosYNulosEnElOrdenDelMotor) {
    probar({"sano", [](const AppTemporal&) {}, Estado::Sana}, revisarEntero);
    // A descending index is walked in its own direction.
    probar({"índice descendente", [](const AppTemporal& app) {
                redefinir(app, QStringLiteral("caja_fecha"),
                          QStringLiteral("CREATE INDEX caja_fecha ON caja (fecha DESC)"));
                abrir(app)->ejecutar(QStringLiteral("REINDEX caja_fecha"));
            },
            Estado::Sana},
           [](const AppTemporal& app) { return revision::revisarIndices(*abrir(app)); });
}

// Each index holds its table's rows, some not in the order the engine
// searches them by: built under another definition of it.
TEST(Revision, UnIndiceFueraDeSuOrdenSeEncuentra) {
    probar({"textos en el orden de hoy al revés", [](const AppTemporal& app) { reindexarAlReves(*abrir(app)); },
            Estado::IndicesDesordenados},
           revisarEntero);
    probar({"textos iguales fuera del orden de sus filas", [](const AppTemporal& app) {
                auto con = abrir(app);
                // The mothers "m1" (an earlier row) and "M1" are the only
                // texts equal in the collation.
                con->ejecutar(QStringLiteral("UPDATE animales SET bateria = 'B1'"));
                reindexarIgualesPorBytes(*con);
            },
            Estado::IndicesDesordenados},
           revisarEntero);
    struct ConstruidoComo {
        const char* nombre;
        const char* indice;
        const char* construido;
    };
    const ConstruidoComo casos[] = {
        {"enteros", "tareas_pendientes", "CREATE INDEX tareas_pendientes ON tareas (realizada DESC, fechatar)"},
        {"NULL después de los valores", "tareas_fecharea", "CREATE INDEX tareas_fecharea ON tareas (fecharea DESC)"},
        {"enteros, reales y NULL tras primeras columnas iguales", "animales_lugar",
         "CREATE INDEX animales_lugar ON animales (bateria, fila DESC, columna)"},
        {"última columna tras las primeras iguales", "tareas_asignado",
         "CREATE INDEX tareas_asignado ON tareas (asignado, tarea DESC)"},
    };
    for (const ConstruidoComo& c : casos)
        probar({c.nombre,
                [&c](const AppTemporal& app) {
                    construidoComo(app, QString::fromLatin1(c.indice), QString::fromLatin1(c.construido));
                },
                Estado::IndicesDesordenados},
               revisarEntero);
    // A descending index built ascending.
    probar({"descendente", [](const AppTemporal& app) {
                redefinir(app, QStringLiteral("caja_fecha"),
                          QStringLiteral("CREATE INDEX caja_fecha ON caja (fecha DESC)"));
            },
            Estado::IndicesDesordenados},
           [](const AppTemporal& app) { return revision::revisarIndices(*abrir(app)); });
}

// An index that does not hold exactly its table's rows, whatever their
// order (a change made while it left out the rows it touched); rebuilt from
// the rows, it does.
TEST(Revision, UnIndiceQueNoTieneLasFilasDeSuTablaSeEncuentraYSeRehace) {
    struct Cambio {
        const char* nombre;
        const char* indice;
        const char* excluidas;
        const char* cambio;
    };
    const Cambio casos[] = {
        {"falta una entrada", "caja_fecha", "fecha IS NOT '2001-01-09'",
         "INSERT INTO caja (fecha) VALUES ('2001-01-09')"},
        {"sobra una entrada", "caja_fecha", "fecha IS NOT '2001-01-02'", "DELETE FROM caja WHERE fecha = '2001-01-02'"},
        {"un valor cambiado", "caja_fecha", "fecha NOT IN ('2001-01-02', '2001-01-03')",
         "UPDATE caja SET fecha = '2001-01-03' WHERE fecha = '2001-01-02'"},
        // Equal in the collation, so the engine finds the row, but the index
        // gives back other letters than the row holds.
        {"un texto cambiado en mayúsculas", "animales_codigomadre", "codigomadre IS NOT 'Ema'",
         "UPDATE animales SET codigomadre = 'EMA' WHERE codigomadre = 'Ema'"},
        // The same bytes, of another type.
        {"un texto cambiado en blob", "caja_fecha", "fecha IS NOT '2001-01-02' AND typeof(fecha) <> 'blob'",
         "UPDATE caja SET fecha = CAST(fecha AS BLOB) WHERE fecha = '2001-01-02'"},
        {"una entrada de otra fila", "tareas_fecharea", "id NOT IN (1, 9)", "UPDATE tareas SET id = 9 WHERE id = 1"},
    };
    for (const Cambio& c : casos) {
        const auto preparar = [&c](const AppTemporal& app) {
            cambioQueElIndiceNoVe(app, QString::fromLatin1(c.indice), QString::fromLatin1(c.excluidas),
                                  QString::fromLatin1(c.cambio));
        };
        probar({c.nombre, preparar, Estado::IndicesDistintos}, revisarEntero);
        probar({c.nombre, preparar, Estado::Sana},
               [](const AppTemporal& app) { return revision::rehacerIndices(*abrir(app)); });
    }
}

// What only the engine's check of the pages sees: a table no index reads.
TEST(Revision, UnaPaginaDanadaDeUnaTablaSinIndicesSeEncuentra) {
    probar({"tabla sin índices", [](const AppTemporal& app) { danarPaginaDe(app, QStringLiteral("usuario")); },
            Estado::Danada},
           revisarEntero);
    probar({"tabla con índices", [](const AppTemporal& app) { danarPaginaDe(app, QStringLiteral("caja")); },
            Estado::Danada},
           revisarEntero);
}

// ---- A page the disk could not read ----

namespace {

QByteArray bytesDe(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The check of the file for use, from its bytes antes, with its read
// enesima (counting after the open and preparar) failed once by the disk.
revision::Resultado revisarConUnaLecturaFallida(const AppTemporal& app, const QByteArray& antes, int enesima,
                                                bool& fallo, const std::function<void(Conexion&)>& preparar = {}) {
    escribir(app.ruta(QStringLiteral("Db.mdb")), antes);
    DiscoQueFalla disco;
    auto con = abrir(app);
    if (preparar) preparar(*con);
    disco.armarLectura("Db.mdb", enesima);
    const revision::Resultado r = revision::revisarParaUsar(*con, true);
    fallo = disco.fallo();
    return r;
}

// Each read of the file during a check fails once with the system's EIO,
// one position after another until the check reads no further: whatever
// the check meets it with (a line of the engine's page check, a read of an
// index or a table, on either thread), the answer is a disk error, never
// damage, and the file is as it was; a check on a sound disk then finds it
// sound. enOtroOrden: a file that records another text order, whose
// indexes a check that ends are rebuilt (so each try starts from the file
// as it was).
void cadaLecturaQueFallaEsUnErrorDelDisco(bool enOtroOrden) {
    SCOPED_TRACE(enOtroOrden ? "archivo de otro orden" : "archivo del orden de hoy");
    const DerivacionBreve rapida;
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    const QString ruta = app.ruta(QStringLiteral("Db.mdb"));
    if (enOtroOrden) abrir(app)->ejecutar(QStringLiteral("PRAGMA user_version = 0"));
    const QByteArray antes = bytesDe(ruta);
    int fallidas = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        bool fallo = false;
        const revision::Resultado r = revisarConUnaLecturaFallida(app, antes, n, fallo);
        if (!fallo) break;
        // A read of the helper connection's own open only leaves the check
        // to one thread, which reads the file whole: its answer is the
        // file's, which is whole.
        if (r.utilizable()) {
            EXPECT_EQ(r.causa, enOtroOrden ? revision::Causa::IndicesRehechos : revision::Causa::Sana);
            EXPECT_EQ(abrir(app)->valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            if (!enOtroOrden) {
                EXPECT_EQ(bytesDe(ruta), antes);
            }
            continue;
        }
        ++fallidas;
        EXPECT_EQ(r.causa, revision::Causa::NoSeLeyo);
        EXPECT_EQ(r.codigo & 0xFF, SQLITE_IOERR) << r.codigo;
        ASSERT_FALSE(seVioDano(ruta));
        // The file is as it was, or (another order's file, a read failed in
        // the check after its rebuild) its indexes were rebuilt whole.
        if (!enOtroOrden || bytesDe(ruta) == antes) {
            ASSERT_EQ(bytesDe(ruta), antes);
        } else {
            ASSERT_EQ(revision::revisarParaUsar(*abrir(app), true).causa, revision::Causa::Sana);
        }
    }
    EXPECT_GT(fallidas, 10);
    escribir(ruta, antes);
    EXPECT_EQ(revision::revisarParaUsar(*abrir(app), true).causa,
              enOtroOrden ? revision::Causa::IndicesRehechos : revision::Causa::Sana);
}

}  // namespace

TEST(RevisionConUnaLecturaQueFalla, CadaLecturaFallidaSeDiceComoErrorDelDiscoYElArchivoNoCambia) {
    cadaLecturaQueFallaEsUnErrorDelDisco(false);
    cadaLecturaQueFallaEsUnErrorDelDisco(true);
}

// The page check's answer tells a page it could not read apart from a page
// it found damaged: the disk's failure is no damage, damage stays damage.
TEST(RevisionConUnaLecturaQueFalla, LaRespuestaDeLaRevisionDePaginasSeparaLaLecturaFallidaDelDano) {
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    {
        DiscoQueFalla disco;
        auto con = abrir(app);
        disco.armarLectura("Db.mdb", 3);
        const RevisionDePaginas r = revisarPaginas(con->handle());
        ASSERT_TRUE(disco.fallo());
        EXPECT_FALSE(r.sanas);
        EXPECT_EQ(r.fallo, SQLITE_IOERR_READ);
    }
    EXPECT_TRUE(revisarPaginas(abrir(app)->handle()).sanas);
    danarPaginaDe(app, QStringLiteral("usuario"));
    const RevisionDePaginas danada = revisarPaginas(abrir(app)->handle());
    EXPECT_FALSE(danada.sanas);
    EXPECT_NE(danada.fallo & 0xFF, SQLITE_IOERR);
}

namespace {

// The engine's own page check of the file, row by row, with the read
// enesima (counting after the open) failed once by the disk.
// (preparar readies the connection first.)
using Preparar = std::function<void(Conexion&)>;
QStringList filasSegunElMotor(const AppTemporal& app, int enesima, bool& fallo, const Preparar& preparar) {
    DiscoQueFalla disco;
    auto con = abrir(app);
    if (preparar) preparar(*con);
    disco.armarLectura("Db.mdb", enesima);
    QStringList filas;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(con->handle(), "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            filas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    fallo = disco.fallo();
    return filas;
}

// The same, line by line (a row of its answer may hold several).
QStringList paginasSegunElMotor(const AppTemporal& app, int enesima, bool& fallo, const Preparar& preparar) {
    QStringList lineas;
    for (const QString& fila : filasSegunElMotor(app, enesima, fallo, preparar)) lineas << fila.split(QLatin1Char('\n'));
    return lineas;
}

const QRegularExpression kPaginaIlegible(QStringLiteral("unable to get the page\\. error code=266"));

// A table of more than one level, whose root page holds others up.
void animalesEnVariosNiveles() {
    for (int i = 0; i < 60; ++i)
        Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo, observaciones) VALUES (?, ?)"),
                              {QStringLiteral("G%1").arg(i), QString(300, QLatin1Char('x'))});
}

void movimientos(const AppTemporal& app, int cuantos);

// Each read of Db.mdb by the engine's page check the disk fails once, in
// turn: wherever its answer holds a page it could not get (as sinPagina
// tells it), the program's page check tells the disk's error. How many
// answers held more after that page (more lines, or with porFilas more rows).
int paginasIlegiblesSeguidas(const AppTemporal& app, bool porFilas, const Preparar& preparar = {},
                             const QRegularExpression& sinPagina = kPaginaIlegible) {
    int seguidas = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        bool fallo = false;
        const QStringList partes =
            porFilas ? filasSegunElMotor(app, n, fallo, preparar) : paginasSegunElMotor(app, n, fallo, preparar);
        if (!fallo) break;
        const qsizetype ilegible =
            partes.indexOf(QRegularExpression(QStringLiteral("(?s).*") + sinPagina.pattern() + QStringLiteral(".*")));
        if (ilegible < 0) continue;
        if (ilegible + 1 < partes.size()) ++seguidas;
        DiscoQueFalla disco;
        auto con = abrir(app);
        if (preparar) preparar(*con);
        disco.armarLectura("Db.mdb", n);
        const RevisionDePaginas r = revisarPaginas(con->handle());
        EXPECT_FALSE(r.sanas);
        EXPECT_EQ(r.fallo, SQLITE_IOERR_READ) << partes.join(QStringLiteral(" | ")).toStdString();
    }
    return seguidas;
}

}  // namespace

// A page the disk could not read stops the page check below it, so the
// pages under it are told as never used in lines after it: whatever lines
// follow, a page the engine could not get is the disk's error, never damage.
TEST(RevisionConUnaLecturaQueFalla, UnaPaginaIlegibleSeguidaDeOtrasLineasEsUnErrorDelDisco) {
    const DerivacionBreve rapida;
    AppTemporal app;
    llenar();
    animalesEnVariosNiveles();
    Modulo::CerrarBase();
    EXPECT_GT(paginasIlegiblesSeguidas(app, false), 0);
}

// A page of a long value's chain the check could not get is told with no
// code: it is the disk's error too, never damage.
TEST(RevisionConUnaLecturaQueFalla, UnaPaginaIlegibleDeLaCadenaDeUnValorLargoEsUnErrorDelDisco) {
    const DerivacionBreve rapida;
    AppTemporal app;
    llenar();
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo, observaciones) VALUES ('L1', ?)"),
                          {QString(5000, QLatin1Char('x'))});
    Modulo::CerrarBase();
    EXPECT_GT(paginasIlegiblesSeguidas(app, false, {}, QRegularExpression(QStringLiteral("failed to get page"))), 0);
}

// The answer is read whole, not by its last row: it has a row for each
// database of the connection (here the farm and a damaged copy of it
// attached), and a page the check could not get in the farm's is the
// disk's error, whatever the rows after it say.
TEST(RevisionConUnaLecturaQueFalla, UnaPaginaIlegibleSeguidaDeOtraFilaDeLaRespuestaEsUnErrorDelDisco) {
    const DerivacionBreve rapida;
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    const QString copia = app.ruta(QStringLiteral("Copia.mdb"));
    ASSERT_TRUE(QFile::copy(app.ruta(QStringLiteral("Db.mdb")), copia));
    danarPaginaDe(app, QStringLiteral("usuario"), QStringLiteral("Copia.mdb"));
    const auto conLaCopia = [&copia](Conexion& con) {
        con.ejecutar(QStringLiteral("ATTACH DATABASE ? AS copia KEY ?"), {copia, instalacion::claveBase().value_or(QString())});
    };
    EXPECT_GT(paginasIlegiblesSeguidas(app, true, conLaCopia), 0);
}

namespace {

// Movements whose dates are long texts: an index on them larger than the
// page cache of a check, whose search of each entry by its whole key reads
// its pages from the disk again.
void movimientosDeFechasLargas(const AppTemporal& app, int cuantos) {
    auto con = abrir(app);
    con->ejecutar(QStringLiteral("BEGIN"));
    for (int i = 0; i < cuantos; ++i)
        con->ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles) VALUES (?, 'x')"),
                      {QStringLiteral("2001-%1-01 ").arg(1 + i % 12, 2, 10, QLatin1Char('0')) + QString(200, QLatin1Char('x'))});
    con->ejecutar(QStringLiteral("COMMIT"));
}

}  // namespace

// A read the disk fails once while the check reads and searches each index
// (on one connection: the caller's read transaction holds it), at one
// position in every few: each is a disk error, the search of each entry by
// its whole key included. Never a sound file, nor a damaged one.
TEST(RevisionConUnaLecturaQueFalla, UnaLecturaFallidaAlBuscarCadaEntradaEsUnErrorDelDisco) {
    const DerivacionBreve rapida;
    AppTemporal app;
    Modulo::CerrarBase();
    movimientosDeFechasLargas(app, 10000);
    int fallidas = 0;
    for (int n = 1;; n += 97) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        DiscoQueFalla disco;
        auto con = abrir(app);
        con->ejecutar(QStringLiteral("BEGIN"));
        con->valor(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        disco.armarLectura("Db.mdb", n);
        int codigo = SQLITE_OK;
        try {
            EXPECT_EQ(revision::revisarIndices(*con), Estado::Sana);
        } catch (const ErrorBase& e) {
            codigo = e.codigo();
        }
        if (!disco.fallo()) break;
        // Before its reads the check only asks how large each table is, to
        // take the largest reads first: a read failed there leaves the
        // reads themselves to tell it, and they read the page again.
        if (codigo == SQLITE_OK && fallidas == 0) continue;
        ++fallidas;
        EXPECT_EQ(codigo & 0xFF, SQLITE_IOERR) << codigo;
    }
    EXPECT_GT(fallidas, 10);
}

// Rep.mdb's check: a read the disk failed says nothing of the file, which
// is neither set aside nor made anew for it.
TEST(RevisionConUnaLecturaQueFalla, UnaLecturaFallidaDeRepMdbNoLaHaceInutilizable) {
    AppTemporal app;
    const QString rep = app.ruta(QStringLiteral("Rep.mdb"));
    const QByteArray antes = bytesDe(rep);
    int fallidas = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        DiscoQueFalla disco;
        disco.armarLectura("Rep.mdb", n);
        try {
            EXPECT_TRUE(instalacion::esRepUtilizable(rep));
        } catch (const ErrorBase& e) {
            EXPECT_EQ(e.codigo() & 0xFF, SQLITE_IOERR) << e.what();
        }
        if (!disco.fallo()) break;
        ++fallidas;
        ASSERT_EQ(bytesDe(rep), antes);
    }
    EXPECT_GT(fallidas, 3);
    EXPECT_TRUE(instalacion::esRepUtilizable(rep));
}

// ---- Held against the engine's own check ----

namespace {

// The engine's whole check of the file: "ok", or what it found.
QString segunElMotor(const AppTemporal& app) {
    QStringList lineas;
    const auto con = abrir(app);
    Consulta c(*con, QStringLiteral("PRAGMA integrity_check"));
    while (c.siguiente()) lineas << c.texto(0);
    return lineas.join(QLatin1Char('\n'));
}

// Two animals sharing a code: "a2" written over "A2" (an earlier row), and
// "A2" added; the code index in the order of their rows or not.
void dosAnimalesConUnCodigo(const AppTemporal& app, bool enSuOrden) {
    auto con = abrir(app);
    distinguirMayusculas(*con);
    if (enSuOrden) {
        // "A2" (the earlier row) sorts first by its bytes as by its row.
        con->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('a2')"));
    } else {
        con->ejecutar(QStringLiteral("UPDATE animales SET codigo = 'a2' WHERE codigo = 'A2'"));
        con->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('A2')"));
    }
}

// A column's NOT NULL taken away while a row is given no value, then put
// back.
void sinValorObligatorio(const AppTemporal& app) {
    const QString propia = definicion(*abrir(app), QStringLiteral("tareas"));
    QString sinObligacion = propia;
    sinObligacion.replace(QStringLiteral("realizada INTEGER NOT NULL"), QStringLiteral("realizada INTEGER"));
    ASSERT_NE(sinObligacion, propia);
    redefinir(app, QStringLiteral("tareas"), sinObligacion);
    abrir(app)->ejecutar(QStringLiteral("UPDATE tareas SET realizada = NULL WHERE id = 2"));
    redefinir(app, QStringLiteral("tareas"), propia);
}

void deOtroOrden(const AppTemporal& app) { abrir(app)->ejecutar(QStringLiteral("PRAGMA user_version = 0")); }

}  // namespace

// Each planted fault is found by the whole check as the engine's own check
// finds it, and a sound file by neither; the check also says what it is.
TEST(Revision, LoQueEncuentraElChequeoDelMotorTambienLoEncuentra) {
    const Caso casos[] = {
        {"sano", [](const AppTemporal&) {}, Estado::Sana},
        // Built with a column more, then given its own definition back:
        // every entry carries a field the definition does not have.
        {"entradas con un campo de más", [](const AppTemporal& app) {
             construidoComo(app, QStringLiteral("caja_fecha"),
                            QStringLiteral("CREATE INDEX caja_fecha ON caja (fecha, detalles)"));
         },
         Estado::IndicesDistintos},
        {"un campo de más en la fecha de las tareas", [](const AppTemporal& app) {
             construidoComo(app, QStringLiteral("tareas_fechatar"),
                            QStringLiteral("CREATE INDEX tareas_fechatar ON tareas (fechatar, tarea)"));
         },
         Estado::IndicesDistintos},
        // One movement added while the index had a column more: its entry
        // alone, among sound ones, carries a field the definition does not.
        {"una sola entrada con un campo de más", [](const AppTemporal& app) {
             const QString propia = definicion(*abrir(app), QStringLiteral("caja_fecha"));
             redefinir(app, QStringLiteral("caja_fecha"),
                       QStringLiteral("CREATE INDEX caja_fecha ON caja (fecha, detalles)"));
             abrir(app)->ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles) VALUES ('2001-01-03', 'y')"));
             redefinir(app, QStringLiteral("caja_fecha"), propia);
         },
         Estado::IndicesDistintos},
        {"sin valor en una columna obligatoria", sinValorObligatorio, Estado::Danada},
        {"dos animales con un código, en su orden",
         [](const AppTemporal& app) { dosAnimalesConUnCodigo(app, true); }, Estado::ClavesRepetidas},
        {"dos animales con un código, fuera de su orden",
         [](const AppTemporal& app) { dosAnimalesConUnCodigo(app, false); }, Estado::IndicesDesordenados},
        // A file of another text order is read whole: a fault of an index
        // on dates is found (and all its indexes rebuilt).
        {"otro orden con un índice de fechas que no tiene sus filas", [](const AppTemporal& app) {
             cambioQueElIndiceNoVe(app, QStringLiteral("caja_fecha"), QStringLiteral("fecha IS NOT '2001-01-09'"),
                                   QStringLiteral("INSERT INTO caja (fecha) VALUES ('2001-01-09')"));
             deOtroOrden(app);
         },
         Estado::IndicesDistintos},
        {"otro orden con una entrada de más", [](const AppTemporal& app) {
             construidoComo(app, QStringLiteral("caja_fecha"),
                            QStringLiteral("CREATE INDEX caja_fecha ON caja (fecha, detalles)"));
             deOtroOrden(app);
         },
         Estado::IndicesDistintos},
        {"otro orden con un valor obligatorio que falta", [](const AppTemporal& app) {
             sinValorObligatorio(app);
             deOtroOrden(app);
         },
         Estado::Danada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        llenar();
        Modulo::CerrarBase();
        c.preparar(app);
        const QString motor = segunElMotor(app);
        const Estado estado = revisarEntero(app);
        EXPECT_EQ(estado, c.esperado) << motor.toStdString();
        EXPECT_EQ(motor != QLatin1String("ok"), estado != Estado::Sana) << motor.toStdString();
    }
}

// A sound file of another text order: nothing for the engine's check, but
// its text indexes are in the other order, so they are all rebuilt.
TEST(Revision, UnArchivoSanoDeOtroOrdenSeRehaceEnteroYQuedaEnElDeHoy) {
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    reindexarAlReves(*abrir(app));
    deOtroOrden(app);
    EXPECT_EQ(revisarEntero(app), Estado::IndicesDesordenados);
    EXPECT_EQ(revision::rehacerIndices(*abrir(app)), Estado::Sana);
    EXPECT_TRUE(abrir(app)->tieneElOrdenDeHoy());
    // One whose indexes happen to be in today's order too: its rows could
    // be what only its order tells apart, which its rebuild separates.
    deOtroOrden(app);
    dosAnimalesConUnCodigo(app, true);
    const auto resultado = revision::revisarParaUsar(*abrir(app), true);
    EXPECT_EQ(resultado.causa, revision::Causa::IndicesRehechos);
    EXPECT_EQ(resultado.separadas.size(), 1u);
    EXPECT_TRUE(abrir(app)->tieneElOrdenDeHoy());
    EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
}

// Two animals sharing a code in an index out of order: the first row keeps
// its code, the other gets a free one of its own, and the file is whole in
// the engine's own terms.
TEST(Revision, DosAnimalesConUnCodigoSeSeparanYElArchivoQuedaEntero) {
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    dosAnimalesConUnCodigo(app, false);
    ASSERT_NE(segunElMotor(app), QStringLiteral("ok"));
    const auto resultado = revision::revisarParaUsar(*abrir(app), true);
    EXPECT_EQ(resultado.causa, revision::Causa::IndicesRehechos);
    EXPECT_TRUE(resultado.repetidas.empty());
    ASSERT_EQ(resultado.separadas.size(), 1u);
    const revision::ClaveSeparada& s = resultado.separadas.front();
    EXPECT_EQ(s.tabla, QStringLiteral("animales"));
    EXPECT_EQ(s.primera, QStringLiteral("a2"));
    EXPECT_EQ(s.anterior, QStringLiteral("A2"));
    EXPECT_EQ(s.nueva, QStringLiteral("A2-2"));
    EXPECT_EQ(revision::clavesRepetidas(*abrir(app)).size(), 0u);
    EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
    EXPECT_EQ(revisarEntero(app), Estado::Sana);
    auto con = abrir(app);
    EXPECT_EQ(con->valor(QStringLiteral("SELECT count(*) FROM animales WHERE codigo = 'A2'")).toInt(), 1);
    EXPECT_EQ(con->valor(QStringLiteral("SELECT codigo FROM animales WHERE codigo = 'A2-2'")).toString(),
              QStringLiteral("A2-2"));
}

// Farms whose unique keys are shared, each as the whole check (or the check
// of the schema of a file of another order) meets it: each record that is
// not the first of its key gets a free key of its own made from its old one,
// the rows that named it by its bytes go with it, and the file is whole.
TEST(Revision, LosRegistrosQueCompartenUnaClaveSeSeparanConSusDatos) {
    using repetidos::animalConDatos;
    using repetidos::bateriaConDatos;
    struct Separada {
        const char* tabla;
        const char* primera;
        const char* anterior;
        const char* nueva;
        const char* datosCon;
    };
    struct Granja {
        const char* nombre;
        std::function<void(Conexion&)> hacer;  // on a connection that lets shared keys in
        std::vector<Separada> separadas;
        bool completa = true;
        bool deOtroOrden = false;
    };
    const auto agregar = [](Conexion& con, const char* codigo) {
        con.ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES (?)"), {QString::fromUtf8(codigo)});
    };
    const Granja granjas[] = {
        {"un par en su orden", [](Conexion& con) { animalConDatos(con, "A1"); animalConDatos(con, "a1"); },
         {{"animales", "A1", "a1", "a1-2", ""}}},
        {"un par fuera de su orden", [](Conexion& con) { animalConDatos(con, "a1"); animalConDatos(con, "A1"); },
         {{"animales", "a1", "A1", "A1-2", ""}}},
        {"dos pares en un índice",
         [](Conexion& con) {
             animalConDatos(con, "b7"); animalConDatos(con, "A1"); animalConDatos(con, "a1"); animalConDatos(con, "B7");
         },
         {{"animales", "A1", "a1", "a1-2", ""}, {"animales", "b7", "B7", "B7-2", ""}}},
        // The key "-2" would make is in use: the next free one is taken.
        {"tres en una clave",
         [agregar](Conexion& con) {
             agregar(con, "AB-2");
             animalConDatos(con, "Ab"); animalConDatos(con, "AB"); animalConDatos(con, "ab");
         },
         {{"animales", "Ab", "AB", "AB-3", ""}, {"animales", "Ab", "ab", "ab-4", ""}}},
        // Rows naming the very same bytes twice stay with the first.
        {"el mismo código dos veces",
         [agregar](Conexion& con) {
             ningunaClaveIgual(con);
             animalConDatos(con, "a1");
             agregar(con, "a1");
         },
         {{"animales", "a1", "a1", "a1-2", "a1"}}},
        {"el mismo código dos veces tras otro",
         [agregar](Conexion& con) {
             ningunaClaveIgual(con);
             animalConDatos(con, "A1"); animalConDatos(con, "a1");
             agregar(con, "a1");
         },
         {{"animales", "A1", "a1", "a1-2", ""}, {"animales", "A1", "a1", "a1-3", "a1-2"}}},
        // The rows that name the pair are found through their indexes,
        // which the rebuild puts in order first.
        {"un par con los índices al revés",
         [](Conexion& con) {
             for (int i = 0; i < 40; ++i) animalConDatos(con, QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')));
             animalConDatos(con, "A1");
             animalConDatos(con, "a1");
             reindexarAlRevesSinIgualar(con);
         },
         {{"animales", "A1", "a1", "a1-2", ""}}},
        // "A1-2" is an animal's already, in other letters: behind the code
        // index out of order, a search through it would not see it.
        {"un código ya tomado junto a un par con los índices al revés",
         [agregar](Conexion& con) {
             for (int i = 0; i < 40; ++i) animalConDatos(con, QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')));
             animalConDatos(con, "a1");
             animalConDatos(con, "A1");
             agregar(con, "a1-2");
             reindexarAlRevesSinIgualar(con);
         },
         {{"animales", "a1", "A1", "A1-3", ""}}},
        // An animal "A1-2" deleted long ago: its young one's mother, its
        // task and its service log still name it.
        {"las filas de un animal borrado nombran el código siguiente",
         [](Conexion& con) {
             animalConDatos(con, "a1");
             animalConDatos(con, "A1");
             con.ejecutar(QStringLiteral("INSERT INTO animales (codigo, codigomadre) VALUES ('cria vieja', 'A1-2')"));
             con.ejecutar(QStringLiteral("INSERT INTO tareas (asignado, tarea) VALUES ('A1-2', 'Vacunar')"));
             con.ejecutar(QStringLiteral("INSERT INTO HistHembra (codH, codM) VALUES ('a1-2', 'M0')"));
         },
         {{"animales", "a1", "A1", "A1-3", ""}}},
        {"dos baterías",
         [](Conexion& con) { bateriaConDatos(con, "Galpon Sur"); bateriaConDatos(con, "GALPON SUR"); },
         {{"baterias", "Galpon Sur", "GALPON SUR", "GALPON SUR-2", ""}}},
        // A battery "Sur-2" deleted: an animal's place and a task of its own
        // still name it (the task in other letters).
        {"las filas de una batería borrada nombran el nombre siguiente",
         [](Conexion& con) {
             bateriaConDatos(con, "Sur");
             bateriaConDatos(con, "SUR");
             con.ejecutar(QStringLiteral("INSERT INTO animales (codigo, bateria, fila, columna) VALUES ('viejo', 'Sur-2', 1, 1)"));
             con.ejecutar(QStringLiteral("INSERT INTO tareas (asignado, tarea) VALUES ('BATERIA: sur-3', 'Limpiar')"));
         },
         {{"baterias", "Sur", "SUR", "SUR-4", ""}}},
        // A name of the 15 characters its box takes is cut to fit its suffix.
        {"dos baterías de nombre largo",
         [](Conexion& con) { bateriaConDatos(con, "Galpón del Sur1"); bateriaConDatos(con, "GALPÓN DEL SUR1"); },
         {{"baterias", "Galpón del Sur1", "GALPÓN DEL SUR1", "GALPÓN DEL SU-2", ""}}},
        {"otro orden en un arranque normal", [](Conexion& con) { animalConDatos(con, "Ñu"); animalConDatos(con, "ñu"); },
         {{"animales", "Ñu", "ñu", "ñu-2", ""}}, false, true},
        {"otro orden tras un corte", [](Conexion& con) { animalConDatos(con, "ñu"); animalConDatos(con, "Ñu"); },
         {{"animales", "ñu", "Ñu", "Ñu-2", ""}}, true, true},
        // The engine never takes a blob and a text as one key: its rebuild
        // (of a file of another order) leaves both as they are.
        {"un blob junto a un texto, de otro orden",
         [](Conexion& con) {
             // The last text, next to the first blob in the engine's order.
             animalConDatos(con, "z1");
             con.ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES (CAST('Z1' AS BLOB))"));
         },
         {}, true, true},
    };
    for (const Granja& g : granjas) {
        SCOPED_TRACE(g.nombre);
        AppTemporal app;
        Modulo::CerrarBase();
        {
            auto con = abrir(app);
            distinguirMayusculas(*con);
            g.hacer(*con);
            if (g.deOtroOrden) con->ejecutar(QStringLiteral("PRAGMA user_version = 0"));
        }
        const auto resultado = revision::revisarParaUsar(*abrir(app), g.completa);
        EXPECT_EQ(resultado.causa, g.separadas.empty() && !g.deOtroOrden ? revision::Causa::Sana
                                                                         : revision::Causa::IndicesRehechos);
        QStringList esperadas, separadas;
        for (const Separada& s : g.separadas)
            esperadas << QStringList{QString::fromUtf8(s.tabla), QString::fromUtf8(s.primera), QString::fromUtf8(s.anterior),
                                     QString::fromUtf8(s.nueva), QString::fromUtf8(s.datosCon)}
                             .join(QLatin1Char('|'));
        for (const revision::ClaveSeparada& s : resultado.separadas)
            separadas << QStringList{s.tabla, s.primera, s.anterior, s.nueva, s.datosCon}.join(QLatin1Char('|'));
        EXPECT_EQ(separadas, esperadas);
        EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
        auto con = abrir(app);
        EXPECT_TRUE(con->tieneElOrdenDeHoy());
        EXPECT_EQ(repetidos::noEncontrados(*con), QStringList());
        EXPECT_EQ(repetidos::datosAjenos(*con), QStringList());
        EXPECT_EQ(revision::revisar(*con, true), Estado::Sana);
    }
}

// Every column that names an animal by its code, or a battery by its name:
// a row naming the later record of a shared key by its bytes goes with it,
// a row naming the first stays, and a row naming the key the suffix would
// make (left by a record deleted long ago) keeps that key from being given,
// and stays as it was.
TEST(Revision, CadaColumnaQueNombraUnRegistroSeVaConElYGuardaElCodigoDeOtro) {
    struct Columna {
        const char* tabla;
        const char* columna;
        const char* prefijo;
        bool deBateria;
    };
    const Columna columnas[] = {
        {"animales", "codigomadre", "", false},     {"animales", "codigopadre", "", false},
        {"FiClas", "codigo", "", false},            {"machostroneras", "codigom", "", false},
        {"machostroneras", "codigoh", "", false},   {"MachosTronerasHist", "codigom", "", false},
        {"MachosTronerasHist", "codigoh", "", false}, {"HistHembra", "codH", "", false},
        {"HistHembra", "codM", "", false},          {"tareas", "asignado", "", false},
        {"pieles", "codigo", "", false},            {"muertes", "codigo", "", false},
        {"ventas", "codigo", "", false},            {"enfermedad", "codigo", "", false},
        {"animales", "bateria", "", true},          {"machostroneras", "b", "", true},
        {"MachosTronerasHist", "b", "", true},      {"tareas", "bateria", "", true},
        {"tareas", "asignado", "Bateria: ", true},
    };
    for (const Columna& c : columnas) {
        SCOPED_TRACE(testing::Message() << c.tabla << "." << c.columna << " " << c.prefijo);
        AppTemporal app;
        Modulo::CerrarBase();
        const QString prefijo = QString::fromUtf8(c.prefijo);
        // Rows naming, in order: the later record, the first, the key its
        // suffix would make.
        const QStringList nombran = {prefijo + "K1", prefijo + "k1", prefijo + "k1-2"};
        std::vector<qint64> filas;
        {
            auto con = abrir(app);
            distinguirMayusculas(*con);
            const QString alta = c.deBateria ? QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, 1, 1)")
                                             : QStringLiteral("INSERT INTO animales (codigo) VALUES (?)");
            con->ejecutar(alta, {QStringLiteral("k1")});
            con->ejecutar(alta, {QStringLiteral("K1")});
            for (int i = 0; i < nombran.size(); ++i) {
                // An animal naming a record needs a code of its own.
                if (QLatin1String(c.tabla) == QLatin1String("animales"))
                    con->ejecutar(QStringLiteral("INSERT INTO animales (codigo, %1) VALUES (?, ?)").arg(QLatin1String(c.columna)),
                                  {QStringLiteral("fila%1").arg(i), nombran[i]});
                else
                    con->ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(c.tabla), QLatin1String(c.columna)),
                                  {nombran[i]});
                filas.push_back(repetidos::ultimaFila(*con));
            }
        }
        const auto resultado = revision::revisarParaUsar(*abrir(app), true);
        ASSERT_EQ(resultado.causa, revision::Causa::IndicesRehechos);
        ASSERT_EQ(resultado.separadas.size(), 1u);
        EXPECT_EQ(resultado.separadas.front().anterior, QStringLiteral("K1"));
        EXPECT_EQ(resultado.separadas.front().nueva, QStringLiteral("K1-3"));
        auto con = abrir(app);
        QStringList ahora;
        for (const qint64 fila : filas)
            ahora << con->valor(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(QLatin1String(c.columna), QLatin1String(c.tabla)),
                                {fila})
                         .toString();
        EXPECT_EQ(ahora, (QStringList{prefijo + "K1-3", prefijo + "k1", prefijo + "k1-2"}));
        EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
    }
}

// The separations are written down before they are committed; where that
// cannot be done (a full disk, a disk error at the list's create, its write
// or its flush), nothing is separated, the check says why, and nothing of
// the list is left behind.
TEST(Revision, UnaListaDeSeparadasQueNoSePuedeEscribirNoSeparaNada) {
    enum class Paso { Creacion, Escritura, Sincronizacion };
    struct Caso {
        Paso paso;
        int error;
        int codigo;
    };
    for (const Caso& c : {Caso{Paso::Creacion, ENOSPC, SQLITE_FULL}, Caso{Paso::Creacion, EIO, SQLITE_IOERR},
                          Caso{Paso::Escritura, ENOSPC, SQLITE_FULL}, Caso{Paso::Escritura, EIO, SQLITE_IOERR},
                          Caso{Paso::Sincronizacion, EIO, SQLITE_IOERR}}) {
        SCOPED_TRACE(static_cast<int>(c.paso));
        SCOPED_TRACE(c.error);
        AppTemporal app;
        Modulo::CerrarBase();
        {
            auto con = abrir(app);
            distinguirMayusculas(*con);
            repetidos::animalConDatos(*con, QStringLiteral("a1"));
            repetidos::animalConDatos(*con, QStringLiteral("A1"));
        }
        revision::Resultado resultado;
        {
            DiscoQueFalla disco;
            const std::string carpeta = QDir(app.carpeta()).absolutePath().toStdString();
            switch (c.paso) {
            case Paso::Creacion: disco.armarCreacion(".separados.nuevo", 1, c.error); break;
            // Every write and flush of the program's own in the folder.
            case Paso::Escritura: disco.armarEscrituraDelSistema(carpeta, 1, c.error, true); break;
            case Paso::Sincronizacion: disco.armarSincronizacionDelSistema(carpeta, c.error); break;
            }
            separaciones::Anotador anotador;
            resultado = revision::revisarParaUsar(*abrir(app), true, &anotador);
            EXPECT_TRUE(disco.fallo());
        }
        EXPECT_EQ(QDir(app.carpeta()).entryList({QStringLiteral("*.nuevo")}, QDir::Files | QDir::Hidden), QStringList{});
        EXPECT_EQ(resultado.causa, revision::Causa::NoSeLeyo);
        EXPECT_EQ(resultado.codigo & 0xFF, c.codigo);
        EXPECT_TRUE(resultado.separadas.empty());
        EXPECT_EQ(revision::clavesRepetidas(*abrir(app)).size(), 1u);
        EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(separaciones::kArchivo))));
        // Once the disk is mended, the check separates them and writes them
        // down.
        separaciones::Anotador anotador;
        resultado = revision::revisarParaUsar(*abrir(app), true, &anotador);
        ASSERT_EQ(resultado.separadas.size(), 1u);
        auto con = abrir(app);
        const auto pendientes = separaciones::confirmadas(*con);
        ASSERT_TRUE(pendientes);
        EXPECT_EQ(*pendientes, resultado.separadas);
    }
}

// A list written down for a transaction that did not commit (the program
// died before it) tells nothing the rows do not confirm: only the entries
// whose record now holds the new key.
TEST(Revision, LasSeparadasAnotadasSeCuentanSoloSiLasFilasLasConfirman) {
    AppTemporal app;
    const revision::ClaveSeparada animal{"animales", "a1", "A1", "A1-2", "", "codigo"};
    const revision::ClaveSeparada bateria{"baterias", "Sur", "SUR", "SUR-2", "", "nombre"};
    separaciones::Anotador anotador;
    anotador.anotar({animal, bateria});
    ASSERT_EQ(separaciones::confirmadas(Modulo::Bd()), std::vector<revision::ClaveSeparada>{});
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES ('SUR-2', 1, 1)"));
    EXPECT_EQ(separaciones::confirmadas(Modulo::Bd()), std::vector<revision::ClaveSeparada>{bateria});
    // Its bytes: "sur-2" is not the key the record was given.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('a1-2')"));
    EXPECT_EQ(separaciones::confirmadas(Modulo::Bd()), std::vector<revision::ClaveSeparada>{bateria});
    // Taken back: what was pending before stays.
    anotador.olvidar();
    EXPECT_EQ(separaciones::confirmadas(Modulo::Bd()), std::vector<revision::ClaveSeparada>{});
    EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(separaciones::kArchivo))));
}

// Generated farms whose codes and battery names collide often (letter case,
// accents that count, the very same bytes, a code that "-2" would make
// already in use), in indexes in order or not, of today's text order or
// another, met by the whole check or the check of the schema alone: each
// comes out whole in the engine's terms, every record found by its key, the
// first row of each shared key with its key, each other with its key and a
// suffix, and every row naming a record still naming its own.
TEST(Revision, LasGranjasGeneradasConClavesCompartidasQuedanEnterasYCadaDatoConSuDueno) {
    const char* const letras[] = {"a", "A", "á", "Á", "ñ", "Ñ"};
    const char* const baterias[] = {"sur", "SUR", "Sur", "Súr"};
    for (unsigned semilla = 1; semilla <= 12; ++semilla) {
        SCOPED_TRACE(semilla);
        std::mt19937 azar(semilla);
        const auto entre = [&azar](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
        const bool deOtroOrden = entre(2) == 0, completa = !deOtroOrden || entre(2) == 0;
        AppTemporal app;
        Modulo::CerrarBase();
        // Each record's row and key as written, by table.
        std::vector<std::pair<qint64, QString>> animales, bats;
        {
            auto con = abrir(app);
            ningunaClaveIgual(*con);
            QStringList conDatos;  // keys whose bytes already have rows of their own
            for (int i = 0; i < 24; ++i) {
                QString codigo = QString::fromUtf8(letras[entre(6)]) + QString::number(entre(2));
                if (entre(8) == 0) codigo += QStringLiteral("-2");
                // Rows naming the very same bytes twice belong to the first.
                const bool datos = !conDatos.contains(codigo);
                if (datos) {
                    conDatos << codigo;
                    animales.emplace_back(repetidos::animalConDatos(*con, codigo), codigo);
                } else {
                    con->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES (?)"), {codigo});
                    animales.emplace_back(repetidos::ultimaFila(*con), codigo);
                }
            }
            for (int i = 0; i < 5; ++i) {
                const QString nombre = QString::fromUtf8(baterias[entre(4)]);
                if (!conDatos.contains(nombre)) {
                    conDatos << nombre;
                    bats.emplace_back(repetidos::bateriaConDatos(*con, nombre), nombre);
                } else {
                    con->ejecutar(QStringLiteral("INSERT INTO baterias (nombre, filas, columnas) VALUES (?, 1, 1)"),
                                  {nombre});
                    bats.emplace_back(repetidos::ultimaFila(*con), nombre);
                }
            }
            if (deOtroOrden) con->ejecutar(QStringLiteral("PRAGMA user_version = 0"));
        }
        const auto resultado = revision::revisarParaUsar(*abrir(app), completa);
        ASSERT_TRUE(resultado.utilizable());
        EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
        auto con = abrir(app);
        EXPECT_EQ(repetidos::noEncontrados(*con), QStringList());
        EXPECT_EQ(repetidos::datosAjenos(*con), QStringList());
        // The first row of a key keeps it; any other has its own and more,
        // and is told.
        size_t otras = 0;
        for (const auto& [tabla, columna, registros] :
             {std::tuple{"animales", "codigo", &animales}, std::tuple{"baterias", "nombre", &bats}})
            for (const auto& [fila, antes] : *registros) {
                const bool primera = std::none_of(registros->begin(), registros->end(), [&](const auto& otro) {
                    return otro.first < fila && texto::comparar(otro.second.toStdString(), antes.toStdString()) == 0;
                });
                const QString ahora =
                    con->valor(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(QLatin1String(columna), QLatin1String(tabla)),
                               {fila})
                        .toString();
                if (primera) EXPECT_EQ(ahora, antes);
                else EXPECT_TRUE(ahora.startsWith(antes + QLatin1Char('-'))) << ahora.toStdString();
                otras += primera ? 0 : 1;
            }
        EXPECT_GT(otras, 0u);
        EXPECT_EQ(resultado.separadas.size(), otras);
    }
}

// Another program commits while the check reads: its commit waits for the
// check's reads to end (or gives up), and never looks like a fault.
TEST(Revision, UnGuardadoDeOtroProgramaEntreLasLecturasNoPareceUnaFalla) {
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    auto con = abrir(app);
    auto otro = abrir(app);
    sqlite3_busy_timeout(otro->handle(), 1500);
    struct Intento {
        Conexion* otro;
        bool hecho = false;
    } intento{otro.get()};
    // Once the first index is about to be read (its table read already),
    // every row of that table is moved to another rowid by the other
    // program.
    sqlite3_trace_v2(
        con->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* p, void* stmt, void*) {
            auto* i = static_cast<Intento*>(p);
            const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            if (i->hecho || !sql.contains(QLatin1String("INDEXED BY")) || sql.startsWith(QLatin1String("SELECT 1"))) return 0;
            i->hecho = true;
            const QString tabla = sql.section(QStringLiteral(" FROM "), 1).section(QLatin1Char(' '), 0, 0);
            sqlite3_exec(i->otro->handle(),
                         QStringLiteral("UPDATE %1 SET rowid = rowid + 1000").arg(tabla).toUtf8().constData(), nullptr,
                         nullptr, nullptr);
            return 0;
        },
        &intento);
    EXPECT_EQ(revision::revisar(*con, true), Estado::Sana);
    EXPECT_TRUE(intento.hecho);
}

// ---- Farms the suite generates ----

namespace {

// The values a column can hold, as the engine stores them: the empty text
// and the empty blob, texts the collation takes as one or not (letter case,
// accents, blanks at the end), numbers as texts and as integers and reals
// of one value, the extreme integers, a text longer than a page, invalid
// UTF-8, a NUL inside a text; NULL where the column allows it.
const char* const kValores[] = {
    "''", "X''", "'a1'", "'A1'", "'Á1'", "'á1'", "'e'", "'é'", "'É'", "'abc'", "'abc '", "'abc  '", "'ñ'",
    "'Ñandú'", "'nandu'", "'10'", "10", "10.0", "'10.0'", "2.5", "-0.0", "9223372036854775807",
    "-9223372036854775808", "9.2233720368547758e18", "replace(hex(zeroblob(1500)), '00', 'ñx')",
    "CAST(X'C3' AS TEXT)", "CAST(X'FF41' AS TEXT)", "CAST(X'610062' AS TEXT)", "X'00'", "X'0102'",
    "'2009-03-01'", "'1900-01-01'"};

struct ColumnaPorLlenar {
    QString nombre;
    bool obligatoria;
};

// The columns of a table that some index keys on or that must hold a value,
// but the one that is its row number.
std::vector<ColumnaPorLlenar> columnasPorLlenar(Conexion& con, const QString& tabla) {
    QStringList indexadas;
    QStringList indices;
    {
        Consulta c(con, QStringLiteral("PRAGMA index_list(%1)").arg(nombreEnSql(tabla)));
        while (c.siguiente()) indices << c.texto(QStringLiteral("name"));
    }
    for (const QString& i : indices) {
        Consulta c(con, QStringLiteral("PRAGMA index_info(%1)").arg(nombreEnSql(i)));
        while (c.siguiente()) indexadas << c.texto(QStringLiteral("name"));
    }
    std::vector<ColumnaPorLlenar> r;
    Consulta c(con, QStringLiteral("PRAGMA table_info(%1)").arg(nombreEnSql(tabla)));
    while (c.siguiente()) {
        const QString nombre = c.texto(QStringLiteral("name"));
        const bool obligatoria = c.entero(QStringLiteral("notnull")) != 0;
        const bool numeroDeFila = c.entero(QStringLiteral("pk")) != 0 &&
                                  c.texto(QStringLiteral("type")).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (!numeroDeFila && (obligatoria || indexadas.contains(nombre, Qt::CaseInsensitive)))
            r.push_back({nombre, obligatoria});
    }
    return r;
}

bool esTextoInvalido(std::string_view valor) { return valor.starts_with("CAST("); }

// Fills every table of the installer's schema with rows whose indexed and
// required columns take values of the pool, chosen by the seed; a row a
// unique index refuses is left out. Without textosInvalidos, the texts that
// are no valid UTF-8 stay out of the pool.
void generarGranja(const AppTemporal& app, unsigned semilla, int filasPorTabla, bool textosInvalidos = true) {
    std::vector<QString> pool;
    for (const char* v : kValores)
        if (textosInvalidos || !esTextoInvalido(v)) pool.push_back(QString::fromUtf8(v));
    std::mt19937 azar(semilla);
    auto con = abrir(app);
    QStringList tablas;
    {
        Consulta c(*con, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        while (c.siguiente()) tablas << c.texto(0);
    }
    con->ejecutar(QStringLiteral("BEGIN"));
    for (const QString& tabla : tablas) {
        const std::vector<ColumnaPorLlenar> columnas = columnasPorLlenar(*con, tabla);
        if (columnas.empty()) continue;
        QStringList nombres;
        for (const ColumnaPorLlenar& c : columnas) nombres << nombreEnSql(c.nombre);
        for (int f = 0; f < filasPorTabla; ++f) {
            QStringList valores;
            for (const ColumnaPorLlenar& c : columnas) {
                const size_t k = azar() % (pool.size() + (c.obligatoria ? 0 : 1));
                valores << (k < pool.size() ? pool[k] : QStringLiteral("NULL"));
            }
            con->ejecutar(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                              .arg(nombreEnSql(tabla), nombres.join(QLatin1Char(',')), valores.join(QLatin1Char(','))));
        }
    }
    con->ejecutar(QStringLiteral("COMMIT"));
}

constexpr unsigned kSemillas[] = {1, 2, 3, 4};

}  // namespace

// Whatever values its columns hold, a sound farm is sound for the engine's
// check and for the program's, and a start that checks it whole opens it
// with nothing rebuilt.
TEST(RevisionDeGranjasGeneradas, UnaGranjaSanaLoEsConCualquierValorEnSusColumnas) {
    const DerivacionBreve rapida;
    for (const unsigned semilla : kSemillas) {
        SCOPED_TRACE(testing::Message() << "semilla " << semilla);
        AppTemporal app;
        Modulo::CerrarBase();
        generarGranja(app, semilla, 60);
        ASSERT_EQ(segunElMotor(app), QStringLiteral("ok"));
        EXPECT_EQ(revisarEntero(app), Estado::Sana);
        EXPECT_EQ(revision::revisarParaUsar(*abrir(app), true).causa, revision::Causa::Sana);
    }
}

// Each kind of fault planted in a generated farm is found as the engine
// finds it; what a rebuild mends leaves the file whole for the engine.
TEST(RevisionDeGranjasGeneradas, CadaFallaPlantadaSeEncuentraComoLaEncuentraElMotor) {
    const DerivacionBreve rapida;
    struct Falla {
        const char* nombre;
        std::function<void(const AppTemporal&)> plantar;
        bool seRehace;
    };
    const Falla fallas[] = {
        {"entradas con un campo de más", [](const AppTemporal& app) {
             construidoComo(app, QStringLiteral("caja_fecha"),
                            QStringLiteral("CREATE INDEX caja_fecha ON caja (fecha, detalles)"));
         },
         true},
        {"una sola entrada con un campo de más", [](const AppTemporal& app) {
             const QString propia = definicion(*abrir(app), QStringLiteral("tareas_fecharea"));
             redefinir(app, QStringLiteral("tareas_fecharea"),
                       QStringLiteral("CREATE INDEX tareas_fecharea ON tareas (fecharea, tarea)"));
             abrir(app)->ejecutar(
                 QStringLiteral("INSERT INTO tareas (realizada, fechatar, fecharea, tarea) VALUES (1, '', '', '')"));
             redefinir(app, QStringLiteral("tareas_fecharea"), propia);
         },
         true},
        {"una fila que el índice no tiene", [](const AppTemporal& app) {
             cambioQueElIndiceNoVe(app, QStringLiteral("animales_lugar"), QStringLiteral("bateria IS NOT ''"),
                                   QStringLiteral("INSERT INTO animales (codigo, bateria) VALUES ('nuevo', '')"));
         },
         true},
        {"sin valor en una columna obligatoria", sinValorObligatorio, false},
    };
    for (const unsigned semilla : kSemillas)
        for (const Falla& f : fallas) {
            SCOPED_TRACE(testing::Message() << "semilla " << semilla << ", " << f.nombre);
            AppTemporal app;
            Modulo::CerrarBase();
            generarGranja(app, semilla, 30);
            f.plantar(app);
            const QString motor = segunElMotor(app);
            EXPECT_NE(motor, QStringLiteral("ok"));
            EXPECT_NE(revisarEntero(app), Estado::Sana) << motor.toStdString();
            const revision::Resultado r = revision::revisarParaUsar(*abrir(app), true);
            EXPECT_EQ(r.causa, f.seRehace ? revision::Causa::IndicesRehechos : revision::Causa::Danada);
            if (f.seRehace) {
                EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
            }
        }
}

namespace {

// A text order of its own, whole: the Spanish one's reverse, letter case aside.
int alReves(void*, int n1, const void* a, int n2, const void* b) {
    return QString::fromUtf8(static_cast<const char*>(b), n2)
        .compare(QString::fromUtf8(static_cast<const char*>(a), n1), Qt::CaseInsensitive);
}

}  // namespace

// The program's reading of the indexes compares texts with its own
// collation; the engine, with the one its connection registered. Where the
// two part after the rebuild, the engine's whole check has the last word:
// the file is sound where it finds it whole, damaged where it does not.
TEST(Revision, DondeLaLecturaDelProgramaYElMotorDifierenTrasRehacerDecideElMotor) {
    using Colacion = int (*)(void*, int, const void*, int, const void*);
    struct Caso {
        const char* nombre;
        Colacion colacion;
        revision::Causa esperada;
    };
    const Caso casos[] = {
        // An order of its own, whole: the engine searches and checks by it.
        {"otro orden, coherente", alReves, revision::Causa::IndicesRehechos},
        // No order at all: the engine finds its own index wrong too.
        {"ningún orden", [](void*, int, const void*, int, const void*) { return -1; }, revision::Causa::Danada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        llenar();
        Modulo::CerrarBase();
        auto con = abrir(app);
        ASSERT_EQ(sqlite3_create_collation(con->handle(), "ES", SQLITE_UTF8, nullptr, c.colacion), SQLITE_OK);
        con->ejecutar(QStringLiteral("REINDEX ES"));
        EXPECT_EQ(revision::revisarParaUsar(*con, true).causa, c.esperada);
    }
}

// A read the disk fails once while the engine's own whole check has the
// last word (the program's reading and the engine's part after a rebuild)
// is a disk error, as anywhere in the check: never a damaged file.
TEST(RevisionConUnaLecturaQueFalla, UnaLecturaFallidaEnElChequeoEnteroDelMotorEsUnErrorDelDisco) {
    const DerivacionBreve rapida;
    AppTemporal app;
    llenar();
    Modulo::CerrarBase();
    const QString ruta = app.ruta(QStringLiteral("Db.mdb"));
    const QByteArray antes = bytesDe(ruta);
    int fallidas = 0;
    // The engine's order is another than the program's, whole.
    const auto enOtroOrden = [](Conexion& con) {
        ASSERT_EQ(sqlite3_create_collation(con.handle(), "ES", SQLITE_UTF8, nullptr, alReves), SQLITE_OK);
        con.ejecutar(QStringLiteral("REINDEX ES"));
    };
    for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        bool fallo = false;
        const revision::Resultado r = revisarConUnaLecturaFallida(app, antes, n, fallo, enOtroOrden);
        if (!fallo) break;
        EXPECT_NE(r.causa, revision::Causa::Danada);
        EXPECT_FALSE(seVioDano(ruta));
        if (r.causa != revision::Causa::NoSeLeyo) continue;
        ++fallidas;
        EXPECT_EQ(r.codigo & 0xFF, SQLITE_IOERR) << r.codigo;
    }
    EXPECT_GT(fallidas, 10);
}

namespace {

// An empty farm file that stores its texts as UTF-16, as other tools may
// make one: the installer's schema, keyed with the installation's password.
void crearEnUtf16(const QString& ruta) {
    QFile::remove(ruta);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray clave = instalacion::claveBase().value_or(QString()).toUtf8();
    ASSERT_EQ(sqlite3_key(db, clave.constData(), static_cast<int>(clave.size())), SQLITE_OK);
    const QByteArray sql = QStringLiteral("PRAGMA encoding = 'UTF-16le'; CREATE TABLE x (a); DROP TABLE x; PRAGMA user_version = %1;")
                               .arg(texto::kVersionOrden)
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto con = Conexion::abrir(ruta, instalacion::claveBase());
    ASSERT_EQ(con->valor(QStringLiteral("PRAGMA encoding")).toString(), QStringLiteral("UTF-16le"));
    con->ejecutarScript(QStringLiteral("BEGIN;") + instalacion::esquemaDb() + QStringLiteral(";COMMIT;"));
}

}  // namespace

// A farm stored as UTF-16 is read as the engine reads it: its texts, turned
// into UTF-8, are in the order and found by the searches of the check. Texts
// that are no valid UTF-16 do not turn back into the same bytes, so the
// check's searches miss them: the engine's own check finds the file whole,
// and it opens.
TEST(RevisionDeGranjasGeneradas, UnaGranjaEnUtf16EsSana) {
    const DerivacionBreve rapida;
    for (const unsigned semilla : kSemillas)
        for (const bool textosInvalidos : {false, true}) {
            SCOPED_TRACE(testing::Message() << "semilla " << semilla << (textosInvalidos ? ", textos inválidos" : ""));
            AppTemporal app;
            Modulo::CerrarBase();
            crearEnUtf16(app.ruta(QStringLiteral("Db.mdb")));
            generarGranja(app, semilla, 60, textosInvalidos);
            ASSERT_EQ(segunElMotor(app), QStringLiteral("ok"));
            if (!textosInvalidos) {
                EXPECT_EQ(revisarEntero(app), Estado::Sana);
            }
            EXPECT_TRUE(revision::revisarParaUsar(*abrir(app), true).utilizable());
            EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
        }
}

// ---- The whole-key search of a large index ----

namespace {

// One movement added while the date index had a column more: its entry
// alone, among sound ones, carries a field the definition does not.
void unaEntradaConUnCampoDeMas(const AppTemporal& app) {
    const QString propia = definicion(*abrir(app), QStringLiteral("caja_fecha"));
    redefinir(app, QStringLiteral("caja_fecha"), QStringLiteral("CREATE INDEX caja_fecha ON caja (fecha, detalles)"));
    abrir(app)->ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles) VALUES ('2001-06-15', 'y')"));
    redefinir(app, QStringLiteral("caja_fecha"), propia);
}

void movimientos(const AppTemporal& app, int cuantos) {
    auto con = abrir(app);
    con->ejecutar(QStringLiteral("BEGIN"));
    for (int i = 0; i < cuantos; ++i)
        con->ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles) VALUES (?, 'x')"),
                      {QStringLiteral("2001-%1-01").arg(1 + i % 12, 2, 10, QLatin1Char('0'))});
    con->ejecutar(QStringLiteral("COMMIT"));
}

}  // namespace

// A small table whose row numbers are large is still searched whole: its
// entries are counted, not guessed from its rows' numbers.
TEST(Revision, UnaTablaChicaDeNumerosDeFilaGrandesSeBuscaEntera) {
    AppTemporal app;
    Modulo::CerrarBase();
    movimientos(app, 100);
    abrir(app)->ejecutar(QStringLiteral("UPDATE caja SET rowid = rowid + 50000"));
    unaEntradaConUnCampoDeMas(app);
    EXPECT_EQ(revision::revisarIndices(*abrir(app)), Estado::IndicesDistintos);
}

// In an index too large to search whole, each check searches another share
// of its entries: among as many checks in a row as there are shares, one
// and only one meets a lone odd entry.
TEST(Revision, CadaRevisionDeUnIndiceGrandeBuscaOtraParteDeSusEntradas) {
    const DerivacionBreve rapida;
    AppTemporal app;
    Modulo::CerrarBase();
    movimientos(app, 20500);
    unaEntradaConUnCampoDeMas(app);
    auto con = abrir(app);
    int laEncuentran = 0;
    for (int i = 0; i < 128; ++i)
        if (revision::revisarIndices(*con) == Estado::IndicesDistintos) ++laEncuentran;
    EXPECT_EQ(laEncuentran, 1);
}

namespace {

// A check that searches one share, always the same.
class UnaParte : public revision::Turnos {
public:
    explicit UnaParte(int parte) : parte_(parte) {}
    int parte() override { return parte_; }
    void terminada() override {}

private:
    int parte_;
};

}  // namespace

// An index of up to 20,000 entries is searched whole at every check,
// whatever its share: a lone odd entry is found by each.
TEST(Revision, UnIndiceDeHastaVeinteMilEntradasSeBuscaEnteroEnCadaRevision) {
    const DerivacionBreve rapida;
    for (const int entradas : {2001, 20000}) {
        SCOPED_TRACE(testing::Message() << entradas << " entradas");
        AppTemporal app;
        Modulo::CerrarBase();
        movimientos(app, entradas - 1);
        unaEntradaConUnCampoDeMas(app);
        auto con = abrir(app);
        ASSERT_EQ(con->valor(QStringLiteral("SELECT count(*) FROM caja")).toInt(), entradas);
        // Two shares in a row: a share of the entries holds the odd one
        // for one of them at most.
        for (const int parte : {0, 1}) {
            UnaParte turnos(parte);
            EXPECT_EQ(revision::revisarIndices(*con, &turnos), Estado::IndicesDistintos) << "parte " << parte;
        }
    }
}

namespace {

// Set in a copy of the test program that checks the farm of this folder
// once, tells what it found, and is killed.
constexpr const char* kGranjaDeOtroPrograma = "MORVANE_GRANJA_DE_OTRO_PROGRAMA";

struct UnaRevision {
    int parte = -1;
    bool encontrada = false;
};

// The farm's own turns, with the share a check took noted.
class TurnosAnotados : public revision::Turnos {
public:
    explicit TurnosAnotados(std::unique_ptr<revision::Turnos> turnos) : turnos_(std::move(turnos)) {}
    int parte() override { return anotada = turnos_->parte(); }
    void terminada() override { turnos_->terminada(); }
    int anotada = -1;

private:
    std::unique_ptr<revision::Turnos> turnos_;
};

// One check of the farm's indexes as a start makes it: a connection of its
// own, the farm's turns read anew.
UnaRevision revisarLaGranja() {
    auto con = Conexion::abrir(instalacion::rutaEnAplicacion(QStringLiteral("Db.mdb")), instalacion::claveBase());
    TurnosAnotados turnos(revision::turnosDe(*con));
    const bool encontrada = revision::revisarIndices(*con, &turnos) == Estado::IndicesDistintos;
    return {turnos.anotada, encontrada};
}

// The same check in another run of the program (a copy of this test
// program, on this farm), killed as soon as it has told what it found.
UnaRevision revisarEnOtroProgramaQueMuere(const AppTemporal& app) {
    const ::testing::TestInfo* caso = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kGranjaDeOtroPrograma), app.carpeta());
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        entorno.remove(QString::fromLatin1(shard));
    QProcess otro;
    otro.setProcessEnvironment(entorno);
    otro.setProcessChannelMode(QProcess::MergedChannels);
    otro.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(caso->test_suite_name()), QLatin1String(caso->name()))});
    const QRegularExpression kRespuesta(QStringLiteral("revisión: parte (\\d+), encontrada (\\d)"));
    QString salida;
    QRegularExpressionMatch m;
    while (!(m = kRespuesta.match(salida)).hasMatch() && otro.waitForReadyRead(60000))
        salida += QString::fromUtf8(otro.readAll());
    otro.kill();
    otro.waitForFinished(10000);
    EXPECT_TRUE(m.hasMatch()) << salida.toStdString();
    return m.hasMatch() ? UnaRevision{m.captured(1).toInt(), m.captured(2) == QLatin1String("1")} : UnaRevision{};
}

// The copy's part: one check of the farm, told, then a wait to be killed.
[[noreturn]] void revisarYEsperarLaMuerte(const QString& carpeta) {
    const DerivacionBreve rapida;
    instalacion::fijarCarpetaAplicacion(carpeta);
    const UnaRevision r = revisarLaGranja();
    std::printf("revisión: parte %d, encontrada %d\n", r.parte, r.encontrada ? 1 : 0);
    std::fflush(stdout);
    ::sleep(120);
    std::_Exit(1);
}

}  // namespace

// Each check of the farm searches the share after the last check's, in one
// run of the program or across runs killed right after their check (the
// turn is kept beside the farm): 128 checks in a row, each on a connection
// and turns of its own, some in another program, search every entry, and
// meet a lone odd one exactly once.
TEST(Revision, CadaRevisionDeLaGranjaSigueDondeTerminoLaAnteriorAunqueElProgramaHayaMuerto) {
    if (const QString carpeta = qEnvironmentVariable(kGranjaDeOtroPrograma); !carpeta.isEmpty())
        revisarYEsperarLaMuerte(carpeta);
    const DerivacionBreve rapida;
    AppTemporal app;
    Modulo::CerrarBase();
    movimientos(app, 20500);
    unaEntradaConUnCampoDeMas(app);
    std::vector<UnaRevision> revisiones;
    for (int i = 0; i < revision::kPartes; ++i)
        revisiones.push_back(i % 32 == 31 ? revisarEnOtroProgramaQueMuere(app) : revisarLaGranja());
    int laEncuentran = 0;
    for (size_t i = 0; i < revisiones.size(); ++i) {
        laEncuentran += revisiones[i].encontrada ? 1 : 0;
        EXPECT_EQ(revisiones[i].parte, (revisiones.front().parte + static_cast<int>(i)) % revision::kPartes) << i;
    }
    EXPECT_EQ(laEncuentran, 1);
}

// The turn is the program's own bookkeeping: one that cannot be read (no
// file, another content, a folder of its name) gives the check a share by
// chance; one that cannot be written (a folder that takes no writes, a full
// disk) is left as it was. The check does its work all the same, says
// nothing of it, and leaves no half-written file beside the farm.
TEST(Revision, UnTurnoQueNoSePuedeLeerNiEscribirNoCambiaLaRevision) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> preparar;
        bool carpetaSinEscritura;
        bool discoLleno;
        // What the file holds after the check: a share, or what it held.
        bool conUnaParte;
    };
    const auto conTexto = [](const char* texto) { return [texto](const QString& ruta) { escribir(ruta, texto); }; };
    const Caso casos[] = {
        {"sin archivo", [](const QString&) {}, false, false, true},
        {"otro contenido", conTexto("hola\n"), false, false, true},
        {"un número de más", conTexto("128\n"), false, false, true},
        {"vacío", conTexto(""), false, false, true},
        {"una carpeta con su nombre", [](const QString& ruta) { ASSERT_TRUE(QDir().mkdir(ruta)); }, false, false,
         false},
        {"carpeta que no se puede escribir", conTexto("5\n"), true, false, false},
        {"disco lleno", conTexto("5\n"), false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        llenar();
        Modulo::CerrarBase();
        const QString ruta = app.ruta(QString::fromLatin1(revision::kArchivoDeTurnos));
        c.preparar(ruta);
        const QByteArray antes = bytesDe(ruta);
        const quint64 fallos = ultimoFalloDelAlmacen().numero;
        {
            std::optional<SoloLectura> soloLectura;
            if (c.carpetaSinEscritura) soloLectura.emplace(app.carpeta(), QStringList{app.carpeta()});
            std::optional<DiscoLleno> lleno;
            if (c.discoLleno) lleno.emplace(0);
            EXPECT_EQ(revisarEntero(app), Estado::Sana);
        }
        if (c.conUnaParte) {
            const QByteArray despues = bytesDe(ruta);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^(0|[1-9][0-9]?|1[01][0-9]|12[0-7])\n\\z"))
                            .match(QString::fromLatin1(despues))
                            .hasMatch())
                << despues.toStdString();
        } else {
            EXPECT_EQ(bytesDe(ruta), antes);
        }
        const QStringList restos = QDir(app.carpeta()).entryList({QStringLiteral("morvane.revision?*")}, QDir::AllEntries | QDir::Hidden);
        EXPECT_TRUE(restos.isEmpty()) << restos.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(ultimoFalloDelAlmacen().numero, fallos);
    }
}

// Two animals sharing a code in a farm stored as UTF-16 are separated as in
// any other: the later one's code and its task move together.
TEST(RevisionDeGranjasGeneradas, DosAnimalesConUnCodigoEnUnaGranjaEnUtf16SeSeparan) {
    const DerivacionBreve rapida;
    AppTemporal app;
    Modulo::CerrarBase();
    crearEnUtf16(app.ruta(QStringLiteral("Db.mdb")));
    {
        auto con = abrir(app);
        con->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('ñ1')"));
        distinguirMayusculas(*con);
        con->ejecutar(QStringLiteral("INSERT INTO animales (codigo) VALUES ('Ñ1')"));
        con->ejecutar(QStringLiteral("INSERT INTO tareas (asignado, tarea) VALUES ('Ñ1', 'vacunar')"));
    }
    const revision::Resultado r = revision::revisarParaUsar(*abrir(app), true);
    EXPECT_TRUE(r.utilizable());
    ASSERT_EQ(r.separadas.size(), 1u);
    EXPECT_EQ(r.separadas.front().anterior, QStringLiteral("Ñ1"));
    EXPECT_EQ(r.separadas.front().nueva, QStringLiteral("Ñ1-2"));
    EXPECT_EQ(segunElMotor(app), QStringLiteral("ok"));
    EXPECT_EQ(abrir(app)->valor(QStringLiteral("SELECT asignado FROM tareas")).toString(), QStringLiteral("Ñ1-2"));
}
