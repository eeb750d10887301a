/*
 * Builds a large synthetic farm database for the benchmarks and measures jobs against the bare SQL
 * they run. The first Granja of a process creates a temporary application folder and fills it,
 * either by generating the farm (animals, then tasks, history, cash and services) or by copying
 * one kept in the folder named by MORVANE_BENCH_GRANJA. Each Granja then opens that folder's
 * database on the shared Modulo::Bd() connection. Traza hooks the engine's statement trace and
 * rebuilds each statement's bound values from its expanded text, so that sentenciasDe and
 * repetirDesnudas can replay a job's statements through msDeSql. ContraSql alternates the job and
 * the bare side and turns their times into counters. The size in tamano must be fixed before the
 * first farm is generated, since every count here derives from it.
 */
#include "GranjaGrande.h"

#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Valores.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <sqlite3.h>

namespace bench {
namespace {

// The size read by animales() and changed by fijarAnimales; tareas(), movimientos() and
// hembraServida() all derive from it.
int tamano = kAnimalesPorDefecto;

// "Cria" is listed four times, so a draw of bounded(10) gives it four chances in ten and each
// other state one.
const char* const kEstados[] = {"No Definido", "Gazapo", "Lactante", "Cria", "Cria", "Cria", "Cria",
                                "Piel", "Muerte Natural", "Vendido"};
// "Hembra" is listed twice, so a draw of bounded(4) gives it two chances in four.
const char* const kSexos[] = {"Indefinido", "Macho", "Hembra", "Hembra"};

// A farm as it grows over ten years: most animals still there, the rest
// gone as pelts, deaths and sales, with their departure rows (pelts with
// their tags), diseases, two tasks each (the weaning and a vaccination) and
// the live assignments of the tronera males.
const char* const kMachosOcupados_[] = {"11", "23", "37", "41", "53"};
// Keeps the list of busy males exactly kMachosOcupados (five) long, because generarServicios
// indexes it with k % kMachosOcupados.
static_assert(sizeof(kMachosOcupados_) / sizeof(kMachosOcupados_[0]) == kMachosOcupados);

// One row per animal, with codes 1..N in order. The fixed seed and the fixed order of draws give
// the same farm on every generation of the same size; adding or moving a draw changes every later
// animal.
void generarAnimales() {
    Conexion& bd = Modulo::Bd();
    const int nAnimales = animales();
    QRandomGenerator azar(20090102);
    const QDate inicio(2000, 1, 1);
    Transaccion t(bd);
    for (int i = 1; i <= nAnimales; ++i) {
        const QString codigo = QString::number(i);
        const QString estado = QString::fromLatin1(kEstados[azar.bounded(10)]);
        const QString sexo = QString::fromLatin1(kSexos[azar.bounded(4)]);
        const bool enGranja = estado != QLatin1String("Piel") && estado != QLatin1String("Muerte Natural") &&
                              estado != QLatin1String("Vendido");
        // Only animals still on the farm get a place, and eight in ten of those do; the others get
        // bateria "-1" and fila and columna -1.
        const bool ubicado = enGranja && azar.bounded(10) < 8;
        // One male in four takes column 0, the column whose located animals receive tronera
        // assignments below; every other animal draws a column from 1 to 50.
        const int columna = sexo == QLatin1String("Macho") && azar.bounded(4) == 0 ? 0 : 1 + azar.bounded(50);
        // Parents are drawn among the earlier codes 1..i-1; for animals 1 and 2, qMax keeps the
        // bound at 1, so both get parent "1".
        const QString madre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        const QString padre = QString::number(1 + azar.bounded(qMax(1, i - 1)));
        // Birth dates are spread evenly over ten years by code: with 100,000 animals, animal
        // 50,000 is born 1825 days after 2000-01-01.
        const QDate fnac = inicio.addDays(i * 3650 / nAnimales);
        bd.ejecutar(QStringLiteral("INSERT INTO animales (codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, "
                                   "columna, preciop, preciod, estado, categoria, calidad, observaciones, umov) "
                                   "VALUES (?,?,?,?,?,?,?,?,0,0,?,1,'No Definido','',?)"),
                    {codigo, sexo, madre, padre, fnac, ubicado ? QStringLiteral("B%1").arg(1 + azar.bounded(200))
                                                               : QStringLiteral("-1"),
                     ubicado ? 1 + azar.bounded(6) : -1, ubicado ? columna : -1, estado, fnac});
        // Each departed animal gets one departure row matching its state: pelts 200 days after
        // birth with tag T<code>, deaths at 300 days, sales at 150 days.
        if (estado == QLatin1String("Piel"))
            bd.ejecutar(QStringLiteral("INSERT INTO pieles (codigo, fechaSacrificio, tag, pp, pd, detalles, idcaja) "
                                       "VALUES (?,?,?,'100','25','Piel de primera',?)"),
                        {codigo, fnac.addDays(200), QStringLiteral("T%1").arg(i), i});
        else if (estado == QLatin1String("Muerte Natural"))
            bd.ejecutar(QStringLiteral("INSERT INTO muertes (codigo, fdeceso, motivo) VALUES (?,?,'Vejez')"),
                        {codigo, fnac.addDays(300)});
        else if (estado == QLatin1String("Vendido"))
            bd.ejecutar(QStringLiteral("INSERT INTO ventas (codigo, fventa, pp, pd, observaciones, idcaja) "
                                       "VALUES (?,?,'80','20','Venta a un criador',?)"),
                        {codigo, fnac.addDays(150), i});
        // One animal in ten gets an unassigned disease starting 40 days after birth.
        if (azar.bounded(10) == 0)
            bd.ejecutar(QStringLiteral("INSERT INTO enfermedad (codigo, tipo, finicio) VALUES (?,'Sin Asignar',?)"),
                        {codigo, fnac.addDays(40)});
        // A located column-0 male gets three live assignments, each with a female drawn from the
        // whole register.
        if (ubicado && columna == 0)
            for (int h = 0; h < 3; ++h)
                bd.ejecutar(QStringLiteral("INSERT INTO machostroneras (fecha, codigom, b, f, codigoh, f_apertura, "
                                           "f_clausura, color, columna) VALUES (?,?,'B1','1',?,?,'1900-01-01','255','3')"),
                            {fnac, codigo, QString::number(1 + azar.bounded(nAnimales)), fnac.addDays(300)});
        // Two tasks an animal: the weaning, done for the older ones, and a vaccination.
        bd.ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, fecharea, asignado, tarea) VALUES (?,?,?,'destetar')"),
                    {fnac.addDays(45), i < nAnimales * 9 / 10 ? QVariant(fnac.addDays(47)) : QVariant(), codigo});
        // The vaccination is bound with no completion date, so it stays pending.
        bd.ejecutar(QStringLiteral("INSERT INTO tareas (fechatar, asignado, tarea) VALUES (?,?,'inocular')"),
                    {fnac.addDays(60), codigo});
    }
    // Every insert of the loop is committed here in one transaction.
    t.confirmar();
}

// One catalogue entry: activity name, kind and interval in days.
struct ActividadBench {
    const char* nombre;
    const char* tipo;
    int intervalo;
};
// The catalogue; the first activity carries four tasks in ten, the others
// share the rest.
const ActividadBench kCatalogo[] = {
    {kActividadFrecuente, "Individual", 30},   {"inocular", "Individual", 90},
    {"sacrificio", "Individual", 0},           {"peinar", "Individual", 15},
    {"pesar", "Individual", 30},               {"desparasitar", "Individual", 60},
    {"revisar dientes", "Individual", 120},    {"cortar uñas", "Individual", 45},
    {"limpiar jaulas", "de Criadero", 7},      {"cambiar bebederos", "de Criadero", 14},
    {"fumigar", "de Criadero", 90},            {"revisar pelaje", "Individual", 20},
};
// The number of catalogue entries (twelve), bound as ?5 so the activity ids in the task insert
// stay within 1..12.
constexpr int kActividades = sizeof(kCatalogo) / sizeof(kCatalogo[0]);

// The tasks besides weaning, written by one statement: due dates spread
// evenly from ten years ago to sixty days ahead, on the animals, batteries
// and activities in turn; those due before today done within a few days
// (not after today), two in a hundred of them still pending.
void generarTareas() {
    // The catalogue goes in first, because the task insert below looks up each task's activity
    // name by catalogue id.
    Conexion& bd = Modulo::Bd();
    for (const auto& a : kCatalogo)
        bd.ejecutar(QStringLiteral("INSERT INTO CatActividades (actividad, tipo, intervalo, activa, standar, detalles, "
                                   "unicavez) VALUES (?, ?, ?, 1, 0, '', 0)"),
                    {QString::fromUtf8(a.nombre), QString::fromUtf8(a.tipo), a.intervalo});
    const QDate hoy = QDate::currentDate();
    const int nAnimales = animales();
    // With 100,000 animals, tareas() is 1,000,000, so 800,000 rows remain for this statement.
    const int resto = tareas() - 2 * nAnimales;  // two a head are written with the animals
    // Ten years back plus sixty days ahead. Task k falls k*3710/resto days after today minus 3650,
    // so the last task is due 60 days from today.
    const int dias = 3650 + 60;
    // Worked for k = 10 of 800,000 tasks: offset 10*3710/800000 = 0, so it is due ten years ago.
    // Since 10 % 10 < 4, it takes activity id 1. It is done, because 130 % 100 = 30 >= 2 and it
    // falls before today. Its completion date is 10 % 4 = 2 days after the due date, capped at
    // today. It is assigned to animal 1 + 79190 % 100000 = 79191.
    bd.ejecutar(QStringLiteral(
                    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?1), "
                    "t(k, d, vence, act) AS (SELECT k, (k * ?2) / ?1, date(?3, '+' || ((k * ?2) / ?1) || ' days'), "
                    "  CASE WHEN k % 10 < 4 THEN 1 ELSE 2 + (k * 31) % (?5 - 1) END FROM n) "
                    "INSERT INTO tareas (realizada, fechatar, fecharea, asignado, tarea, bateria, fila, columna, obser) "
                    "SELECT hecha, vence, CASE WHEN hecha THEN min(date(vence, '+' || (k % 4) || ' days'), ?4) END, "
                    "  CAST(1 + (k * 7919) % ?6 AS TEXT), (SELECT actividad FROM CatActividades WHERE id = act), "
                    "  'B' || (1 + k % 200), CAST(1 + k % 6 AS TEXT), CAST(1 + k % 50 AS TEXT), "
                    "  CASE WHEN hecha THEN 'ok' END "
                    "FROM (SELECT t.*, vence < ?4 AND (k * 13) % 100 >= 2 AS hecha FROM t)"),
                {resto, dias, hoy.addDays(-3650), hoy, kActividades, nAnimales});
}

// Ten years of cash: the incomes of pelts and sales and the farm's expenses,
// spread evenly over the days, a few of them 0 or with cents.
void generarCaja() {
    Conexion& bd = Modulo::Bd();
    QRandomGenerator azar(20000101);
    // 2000-01-01 to 2009-12-31 inclusive is 3653 days. The qint64 keeps i * dias from overflowing
    // int at large sizes.
    const qint64 dias = kInicio.daysTo(kFin) + 1;
    const int nAnimales = animales();
    const int nMovimientos = movimientos();
    Transaccion t(bd);
    for (int i = 0; i < nMovimientos; ++i) {
        const QDate fecha = kInicio.addDays(i * dias / nMovimientos);
        // Draws 0 and 1 are incomes (pelt, animal sale), 2 and 3 are expenses (feed, vaccines).
        const int tipo = azar.bounded(4);
        // Amounts run from 0.00 to 4999.99 in steps of one cent, so some are 0 and most have
        // cents.
        const double monto = azar.bounded(500000) / 100.0;
        if (tipo < 2)
            bd.ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles, ingresos, egresos, movimiento) "
                                       "VALUES (?, ?, ?, 0, 'ingreso')"),
                        {fecha, (tipo == 0 ? QStringLiteral("Venta de Piel -> %1") : QStringLiteral("Venta de Animal -> %1"))
                                    .arg(1 + azar.bounded(nAnimales)),
                         monto});
        else
            bd.ejecutar(QStringLiteral("INSERT INTO caja (fecha, detalles, ingresos, egresos, movimiento) "
                                       "VALUES (?, ?, 0, ?, 'egreso')"),
                        {fecha, tipo == 2 ? QStringLiteral("Alimento balanceado") : QStringLiteral("Vacunas y sanidad"),
                         monto});
    }
    t.confirmar();
}

// The service history of the busiest tronera males: hundreds of ended
// assignments each, one female of them served again and again, and two
// births inside the window of every service (animals of the later years
// made the pair's children).
void generarServicios() {
    // Runs after generarAnimales because it overwrites the sex, parents and birth dates of animals
    // made there.
    Conexion& bd = Modulo::Bd();
    Transaccion t(bd);
    for (const char* macho : kMachosOcupados_)
        bd.ejecutar(QStringLiteral("UPDATE animales SET sexo = 'Macho' WHERE codigo = ?"), {QString::fromLatin1(macho)});
    bd.ejecutar(QStringLiteral("UPDATE animales SET sexo = 'Hembra' WHERE codigo = ?"), {hembraServida()});
    // 1,500 services; the males take turns by k % 5, and each service opens two days after the
    // previous one.
    for (int k = 0; k < kMachosOcupados * kServiciosPorMacho; ++k) {
        const QString macho = QString::fromLatin1(kMachosOcupados_[k % kMachosOcupados]);
        // Every seventh service is with hembraServida. The rest go to females in the first two
        // fifths of the codes: for k = 1 that is 1 + 37 % 40000 = 38.
        const QString hembra = k % 7 == 0 ? hembraServida() : QString::number(1 + (k * 37) % (animales() * 2 / 5));
        const QDate apertura = QDate(2001, 1, 1).addDays(k * 2);
        const QDate clausura = apertura.addDays(10);
        bd.ejecutar(QStringLiteral("INSERT INTO MachosTronerasHist (fecha, codigom, b, f, columna, codigoh, f_apertura, "
                                   "f_clausura, observaciones) VALUES (?, ?, 'B1', '1', 'Tronera', ?, ?, ?, '')"),
                    {apertura, macho, hembra, apertura, clausura});
        // Each service claims two animals from the middle of the register as its children: with
        // 100,000 animals, k = 0 takes 50,000 and 50,001, and k = 1499 takes 52,998 and 52,999.
        // They are born 115 and 116 days after the opening.
        for (int h = 0; h < 2; ++h)
            bd.ejecutar(QStringLiteral("UPDATE animales SET codigopadre = ?, codigomadre = ?, fnac = ? WHERE codigo = ?"),
                        {macho, hembra, apertura.addDays(115 + h), QString::number(animales() / 2 + 2 * k + h)});
    }
    t.confirmar();
}

// Two history rows an animal: one ended service of each, written to the
// male's history and to the female's, over the ten years and with males
// taken across the register.
void generarHistoria() {
    Conexion& bd = Modulo::Bd();
    // ?1 is both the row count and the modulus for males, ?2 the first day and ?3 the span in
    // days.
    const Parametros parametros{animales(), kInicio, 3650};
    // For female k: the male is 1 + (k*7919) % N, and the opening is (k*37) % 3650 days after
    // 2000-01-01. For k = 100 with 100,000 animals, that is male 91901 opening on day 50.
    const QString servicios = QStringLiteral(
        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?1), "
        "s(hembra, macho, apertura) AS (SELECT CAST(k AS TEXT), CAST(1 + (k * 7919) % ?1 AS TEXT), "
        "  date(?2, '+' || ((k * 37) % ?3) || ' days') FROM n) ");
    Transaccion t(bd);
    bd.ejecutar(servicios + QStringLiteral(
                                "INSERT INTO MachosTronerasHist (fecha, codigom, b, f, columna, codigoh, f_apertura, "
                                "f_clausura, observaciones) "
                                "SELECT apertura, macho, 'B1', '1', 'Tronera', hembra, apertura, "
                                "date(apertura, '+10 days'), '' FROM s"),
                parametros);
    // The same prefix and parameters rebuild the same rows, so the female's history matches the
    // male's history row for row.
    bd.ejecutar(servicios + QStringLiteral("INSERT INTO HistHembra (codH, apertura, cierre, observaciones, codM) "
                                           "SELECT hembra, apertura, date(apertura, '+10 days'), '', macho FROM s"),
                parametros);
    t.confirmar();
}

// Animals come first, because later steps read their count and update their rows; services come
// last, because they overwrite data from the animals step.
void generarGranja() {
    generarAnimales();
    generarTareas();
    generarHistoria();
    generarCaja();
    generarServicios();
}

// Created by the first Granja of the process and kept until exit. QTemporaryDir removes its folder
// when the object is destroyed.
std::unique_ptr<QTemporaryDir>& carpetaDeLaGranja() {
    static std::unique_ptr<QTemporaryDir> carpeta;
    return carpeta;
}

}  // namespace

int animales() { return tamano; }

void fijarAnimales(int cantidad) { tamano = cantidad; }

// Only the first "--granja=" argument counts. On failure it is left in argv. With no such
// argument, the size is unchanged and the result is true.
bool leerTamanoDeLaLinea(int& argc, char** argv) {
    const QByteArray prefijo("--granja=");
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!arg.startsWith(prefijo)) continue;
        bool ok = false;
        const int n = arg.mid(prefijo.size()).toInt(&ok);
        if (!ok || n <= 0) return false;
        fijarAnimales(n);
        // Shifts the later arguments down by one so that argv[0..argc-1] holds only the remaining
        // ones.
        for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
        --argc;
        return true;
    }
    return true;
}

// The last column of each EXPLAIN QUERY PLAN row is the step's text; each step is collected and
// printed as it is read.
QStringList plan(const char* titulo, const QString& sql, const Parametros& parametros) {
    QStringList pasos;
    Consulta q(Modulo::Bd(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, parametros);
    while (q.siguiente()) {
        pasos << q.texto(q.columnas() - 1);
        std::fprintf(stderr, "plan %s: %s\n", titulo, qPrintable(pasos.back()));
    }
    return pasos;
}

namespace {

// A value bound as the connection binds its kind.
int enlazar(sqlite3_stmt* stmt, int i, const QVariant& v) {
    // Bool and the integer kinds bind as 64-bit integers (true as 1). SQLITE_TRANSIENT makes the
    // engine copy blobs and texts before the local buffers go out of scope. Dates bind as ISO text
    // through valores::iso, and any other kind binds as its toString() text.
    if (v.isNull() || !v.isValid()) return sqlite3_bind_null(stmt, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(stmt, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    default: break;
    }
    const QByteArray t = (v.typeId() == QMetaType::QDate ? valores::iso(v.toDate()) : v.toString()).toUtf8();
    return sqlite3_bind_text(stmt, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// Wraps the engine's current message for db together with the result code.
[[noreturn]] void fallar(sqlite3* db, int rc) {
    throw ErrorBase(ErrorBase::Tipo::Otro, rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

}  // namespace

// The clock starts before prepare, so preparing, binding and stepping are all counted.
double msDeSql(const QString& sql, const Parametros& parametros) {
    sqlite3* db = Modulo::Bd().handle();
    QElapsedTimer reloj;
    reloj.start();
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, texto.constData(), static_cast<int>(texto.size()), &stmt, nullptr);
        rc != SQLITE_OK)
        fallar(db, rc);
    int i = 1;
    for (const QVariant& p : parametros)
        if (const int rc = enlazar(stmt, i++, p); rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fallar(db, rc);
        }
    const int columnas = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        for (int c = 0; c < columnas; ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
    sqlite3_finalize(stmt);
    // The loop ended on something other than SQLITE_DONE, meaning a step failed; the statement is
    // already finalized.
    if (rc != SQLITE_DONE) fallar(db, rc);
    return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
}

// Registers anotar with this object as its context. Because Traza cannot be copied, that pointer
// stays valid until the destructor unregisters it.
Traza::Traza() : db_(Modulo::Bd().handle()) { sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &Traza::anotar, this); }

Traza::~Traza() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }

namespace {

// The literal that stands at j in a statement as run (NULL, x'...' bytes, a
// quoted text or a number), j moved past it.
std::optional<QVariant> leerLiteral(const QByteArray& corrida, qsizetype& j) {
    // NULL is matched as four literal bytes; x'…' is read as hex into a QByteArray.
    if (corrida.mid(j, 4) == "NULL") {
        j += 4;
        return QVariant();
    }
    if (corrida.mid(j, 2) == "x'") {
        const qsizetype fin = corrida.indexOf('\'', j + 2);
        if (fin < 0) return std::nullopt;
        const QByteArray bytes = QByteArray::fromHex(corrida.mid(j + 2, fin - j - 2));
        j = fin + 1;
        return bytes;
    }
    // A quoted text ends at a single quote, and a doubled quote stands for one quote: 'it''s'
    // reads as it's. If the closing quote is missing, the result is nullopt.
    if (j < corrida.size() && corrida[j] == '\'') {
        QByteArray texto;
        for (++j; j < corrida.size(); ++j) {
            if (corrida[j] != '\'') {
                texto += corrida[j];
            } else if (j + 1 < corrida.size() && corrida[j + 1] == '\'') {
                texto += '\'';
                ++j;
            } else {
                ++j;
                return QString::fromUtf8(texto);
            }
        }
        return std::nullopt;
    }
    // A number is the run of letters, digits, signs and dots. It is tried as an integer first,
    // then as a double, so "-3.5" becomes a double and "42" an integer.
    const qsizetype desde = j;
    const auto esDeNumero = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    };
    while (j < corrida.size() && esDeNumero(corrida[j])) ++j;
    const QByteArray numero = corrida.mid(desde, j - desde);
    bool ok = false;
    if (const qlonglong entero = numero.toLongLong(&ok); ok) return entero;
    if (const double real = numero.toDouble(&ok); ok) return real;
    return std::nullopt;
}

// The values of a statement's parameters, read back from the statement as
// run (sqlite3_expanded_sql writes each value in where its mark stood): the
// two texts are walked together, and where the prepared one has a mark the
// run one has a literal. Marks "?" take the next number, "?N" the number N.
std::optional<std::vector<std::pair<int, QVariant>>> valoresDe(const QByteArray& sql, const QByteArray& corrida) {
    std::vector<std::pair<int, QVariant>> valores;
    qsizetype i = 0, j = 0;
    int siguiente = 1;
    char comilla = 0;
    // Checks bounds before indexing, so a mark at the end of the text reads as a plain "?".
    const auto esDigito = [&](qsizetype k) { return k < sql.size() && std::isdigit(static_cast<unsigned char>(sql[k])); };
    while (i < sql.size()) {
        const char c = sql[i];
        // Outside a mark, both texts must match byte for byte. Inside quotes, a "?" is ordinary
        // text, so a literal like '?' is copied rather than taken as a mark.
        if (comilla || c != '?') {
            if (j >= corrida.size() || corrida[j] != c) return std::nullopt;
            if (comilla && c == comilla)
                comilla = 0;
            else if (!comilla && (c == '\'' || c == '"'))
                comilla = c;
            ++i, ++j;
            continue;
        }
        ++i;
        // A bare "?" takes one more than the previous mark's number, as the engine numbers them:
        // in "a=?2 AND b=?", the marks are 2 and 3.
        int numero = esDigito(i) ? 0 : siguiente;
        while (esDigito(i)) numero = numero * 10 + (sql[i++] - '0');
        siguiente = numero + 1;
        const auto valor = leerLiteral(corrida, j);
        if (!valor) return std::nullopt;
        valores.emplace_back(numero, *valor);
    }
    // Bytes left over in the run text mean the two texts did not line up.
    if (j != corrida.size()) return std::nullopt;
    return valores;
}

// The parameters in their numbers' order, each number once.
Parametros enOrden(const std::vector<std::pair<int, QVariant>>& valores) {
    // The vector grows to the highest number seen. A number repeated keeps its last value, and
    // numbers never seen stay as empty QVariants. For example, (2,x),(1,y),(2,x) gives [y, x].
    Parametros p;
    for (const auto& [numero, valor] : valores) {
        if (numero > static_cast<int>(p.size())) p.resize(static_cast<size_t>(numero));
        p[static_cast<size_t>(numero - 1)] = valor;
    }
    return p;
}

}  // namespace

int Traza::anotar(unsigned tipo, void* traza, void* sentencia, void* texto) {
    // A trigger's statements come as comments of the statement that fired it.
    if (tipo != SQLITE_TRACE_STMT || QByteArray(static_cast<const char*>(texto)).startsWith("--")) return 0;
    // The prepared text sqlite3_sql gives keeps its marks; the expanded text has the values
    // written in and must be released with sqlite3_free.
    auto* t = static_cast<Traza*>(traza);
    auto* stmt = static_cast<sqlite3_stmt*>(sentencia);
    const QByteArray sql(sqlite3_sql(stmt));
    char* expandida = sqlite3_expanded_sql(stmt);
    const QByteArray corrida(expandida);
    sqlite3_free(expandida);
    const auto valores = valoresDe(sql, corrida);
    // The statement is still recorded, with no parameters, so the list stays complete; the flag
    // lets sentenciasDe refuse the trace.
    if (!valores) {
        std::fprintf(stderr, "the trace could not read the values of: %s\n", corrida.constData());
        t->ilegibles_ = true;
    }
    t->sentencias_.push_back({QString::fromUtf8(sql), valores ? enOrden(*valores) : Parametros{}});
    return 0;
}

QStringList Traza::textos() const {
    QStringList r;
    for (const Desnuda& s : sentencias_) r << s.sql;
    return r;
}

std::vector<Desnuda> sentenciasDe(const std::function<void()>& trabajo) {
    // The trace covers only the job's run and is unregistered when it goes out of scope.
    const Traza traza;
    trabajo();
    if (traza.ilegibles()) throw ErrorBase(ErrorBase::Tipo::Otro, 0, QStringLiteral("traza ilegible"));
    return traza.sentencias();
}

void repetirDesnudas(const std::vector<Desnuda>& sentencias) {
    // The times are discarded; the caller times the whole replay.
    for (const Desnuda& s : sentencias) msDeSql(s.sql, s.parametros);
}

bool ContraSql::mismasSentencias(const std::function<void()>& trabajo, const std::function<void()>& desnudo,
                                 const std::function<void()>& antes) {
    // antes runs before the trace starts, so its own statements are not compared. Sorting ignores
    // order but keeps duplicates, so each statement must appear as often on both sides.
    const auto trazar = [&](const std::function<void()>& f) {
        if (antes) antes();
        const Traza traza;
        f();
        QStringList s = traza.textos();
        s.sort();
        return s;
    };
    const QStringList delTrabajo = trazar(trabajo), desnudas = trazar(desnudo);
    if (delTrabajo == desnudas) return true;
    for (const QString& s : delTrabajo) std::fprintf(stderr, "trabajo: %s\n", qPrintable(s));
    for (const QString& s : desnudas) std::fprintf(stderr, "desnudo: %s\n", qPrintable(s));
    // Marks the benchmark as failed with this message.
    estado_.SkipWithError("the bare side runs other statements than the job");
    return false;
}

void ContraSql::ronda(const std::function<void()>& trabajo, const std::function<void()>& desnudo,
                      const std::function<void()>& antes) {
    const bool primera = rondas_ == 0;
    // Rounds alternate who goes first: even rounds (0, 2, …) run the bare side first, odd rounds
    // the job. With five rounds, round 0 is kept apart, rounds 2 and 4 go to slot [0], rounds 1
    // and 3 go to slot [1], and calientes_ ends at 4.
    const int trabajoPrimero = rondas_++ % 2;
    const auto preparar = [&] {
        if (!antes) return;
        estado_.PauseTiming();
        antes();
        estado_.ResumeTiming();
    };
    const auto anotar = [&](qint64 ns, qint64 (&suma)[2], qint64& enLaPrimera) {
        if (primera)
            enLaPrimera = ns;
        else
            suma[trabajoPrimero] += ns;
    };
    // The bare side runs with the benchmark's timing paused, so the benchmark's own time covers
    // only the job, while reloj_ still measures both.
    const auto medirDesnudo = [&] {
        preparar();
        estado_.PauseTiming();
        reloj_.start();
        desnudo();
        anotar(reloj_.nsecsElapsed(), nsDesnudo_, nsPrimerDesnudo_);
        estado_.ResumeTiming();
    };
    if (!trabajoPrimero) medirDesnudo();
    preparar();
    // The clock restarts after preparar, so the setup done by antes is not in the job's time.
    reloj_.start();
    trabajo();
    anotar(reloj_.nsecsElapsed(), nsTrabajo_, nsPrimerTrabajo_);
    if (trabajoPrimero) medirDesnudo();
    if (!primera) ++calientes_;
}

void ContraSql::informar() const {
    // A zero bare time gives a ratio of 0 rather than dividing by zero.
    const auto veces = [](qint64 trabajo, qint64 desnudo) {
        return desnudo > 0 ? static_cast<double>(trabajo) / static_cast<double>(desnudo) : 0.0;
    };
    // Both first-side slots are summed and averaged over the warm rounds; with no warm rounds the
    // result is 0.
    const auto msPorRonda = [&](const qint64 (&ns)[2]) {
        return calientes_ > 0 ? static_cast<double>(ns[0] + ns[1]) / 1e6 / calientes_ : 0.0;
    };
    estado_.counters["rondas_calientes"] = calientes_;
    estado_.counters["ms_trabajo"] = msPorRonda(nsTrabajo_);
    estado_.counters["ms_sql"] = msPorRonda(nsDesnudo_);
    estado_.counters["veces_SQL"] = veces(nsTrabajo_[0] + nsTrabajo_[1], nsDesnudo_[0] + nsDesnudo_[1]);
    estado_.counters["veces_SQL_sql_antes"] = veces(nsTrabajo_[0], nsDesnudo_[0]);
    estado_.counters["veces_SQL_trabajo_antes"] = veces(nsTrabajo_[1], nsDesnudo_[1]);
    estado_.counters["veces_SQL_primera"] = veces(nsPrimerTrabajo_, nsPrimerDesnudo_);
}

void contraSusSentencias(benchmark::State& estado, const std::function<void()>& trabajo,
                         const std::function<void()>& despues) {
    // The trace takes the job's first run before the loop, so that run is untimed and supplies the
    // statements replayed in every round.
    const std::vector<Desnuda> desnudas = sentenciasDe(trabajo);
    if (despues) despues();
    ContraSql comparacion(estado);
    for (auto _ : estado) {
        comparacion.ronda(trabajo, [&] { repetirDesnudas(desnudas); });
        if (!despues) continue;
        // despues runs with the timing paused, so closing the screen is not counted.
        estado.PauseTiming();
        despues();
        estado.ResumeTiming();
    }
    estado.counters["sentencias"] = static_cast<double>(desnudas.size());
    comparacion.informar();
}

namespace {

// MORVANE_BENCH_GRANJA names a folder that keeps a generated farm from one
// run to the next (a farm of a million animals takes minutes to generate):
// a farm of this run's size found there is copied for the run, otherwise one
// is generated there first. The benchmarks change their copy, never it.
QString carpetaFija() { return qEnvironmentVariable("MORVANE_BENCH_GRANJA"); }

// The marker file holds the animal count of the farm kept in that folder.
QString marcaDeTamano(const QString& carpeta) { return QDir(carpeta).filePath(QStringLiteral("granja.animales")); }

// A missing or unreadable marker, or one with another count, means no usable farm.
bool granjaGuardada(const QString& carpeta) {
    QFile marca(marcaDeTamano(carpeta));
    return marca.open(QIODevice::ReadOnly) && marca.readAll().trimmed().toInt() == animales();
}

// The application folder must be set before the database is opened. The base is closed afterwards
// so each Granja opens it afresh.
void generarEn(const QString& carpeta) {
    instalacion::fijarCarpetaAplicacion(carpeta);
    Modulo::AbrirBase(QStringLiteral("db"));
    QElapsedTimer reloj;
    reloj.start();
    generarGranja();
    std::fprintf(stderr, "Granja de %d animales generada en %lld ms\n", animales(),
                 static_cast<long long>(reloj.elapsed()));
    Modulo::CerrarBase();
}

// A folder that holds files but no farm kept by a run before: never emptied.
bool carpetaAjena(const QString& carpeta) {
    // A missing or empty folder does not count as foreign, so it can be taken over for keeping a
    // farm.
    const QDir dir(carpeta);
    return dir.exists() && !dir.isEmpty() && !QFile::exists(marcaDeTamano(carpeta));
}

void prepararCarpeta(const QString& destino) {
    QString fija = carpetaFija();
    // A foreign folder is left alone, and the farm is generated in the run's own temporary folder.
    if (!fija.isEmpty() && carpetaAjena(fija)) {
        std::fprintf(stderr, "MORVANE_BENCH_GRANJA: %s holds other files; the farm is kept for this run only\n",
                     qPrintable(fija));
        fija.clear();
    }
    if (fija.isEmpty()) {
        instalacion::instalar(destino, QStringLiteral("clave-de-prueba"));
        generarEn(destino);
        return;
    }
    // By this point the folder is empty or holds a farm of another size, so it is emptied and
    // regenerated. The marker is written only after generation.
    if (!granjaGuardada(fija)) {
        QDir(fija).removeRecursively();
        QDir().mkpath(fija);
        instalacion::instalar(fija, QStringLiteral("clave-de-prueba"));
        generarEn(fija);
        QFile marca(marcaDeTamano(fija));
        if (marca.open(QIODevice::WriteOnly)) marca.write(QByteArray::number(animales()));
    }
    // Only the top-level files are copied, marker included, so the benchmarks work on their copy
    // and the kept farm is never changed.
    for (const QString& archivo : QDir(fija).entryList(QDir::Files))
        QFile::copy(QDir(fija).filePath(archivo), QDir(destino).filePath(archivo));
}

}  // namespace

// Only the first Granja of a process prepares the folder; later ones reopen the same one, along
// with any changes earlier benchmarks left.
Granja::Granja() {
    auto& carpeta = carpetaDeLaGranja();
    if (!carpeta) {
        carpeta = std::make_unique<QTemporaryDir>();
        prepararCarpeta(carpeta->path());
    }
    instalacion::fijarCarpetaAplicacion(carpeta->path());
    Modulo::AbrirBase(QStringLiteral("db"));
}

// Closes the shared connection and clears the application folder; the temporary folder itself
// lives on for the next Granja.
Granja::~Granja() {
    Modulo::CerrarBase();
    instalacion::fijarCarpetaAplicacion({});
}

// Empty until the first Granja has been built.
QString Granja::carpeta() { return carpetaDeLaGranja() ? carpetaDeLaGranja()->path() : QString(); }

}  // namespace bench
