// The order in which text columns sort and the pattern ranges follow:
// Spanish, letter case aside, accents kept; and a file whose indexes were
// built in another order is reindexed once when it is opened.

#include "AppTemporal.h"
#include "Granja.h"
#include "common/Modulo.h"
#include "data/Conexion.h"
#include "data/Instalacion.h"
#include "data/Texto.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QLocale>
#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

using Modulo::Bd;

namespace {

// In the order a Spanish reader expects them.
const QStringList kEnOrden{"alamo", "Álamo", "Ema", "Éter", "Nube", "Ñandú", "Oso", "Zorro"};

int signo(int r) { return (r > 0) - (r < 0); }

QStringList codigosOrdenados(Conexion& con) {
    QStringList r;
    Consulta c(con, QStringLiteral("SELECT codigo FROM animales ORDER BY codigo"));
    while (c.siguiente()) r << c.texto(0);
    return r;
}

QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

int porBytes(void*, int la, const void* a, int lb, const void* b) {
    const int r = std::memcmp(a, b, static_cast<size_t>(std::min(la, lb)));
    return r != 0 ? r : la - lb;
}

// Writes into a farm file as a program that compared texts byte by byte
// would have: its indexes on text columns end up in that order.
void escribirConOtroOrden(const QString& ruta, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray clave = instalacion::claveBase()->toUtf8();
    sqlite3_key(db, clave.constData(), static_cast<int>(clave.size()));
    sqlite3_create_collation(db, "ES", SQLITE_UTF8, nullptr, porBytes);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

}  // namespace

TEST(Orden, LasPalabrasSiguenElOrdenEspanol) {
    for (qsizetype i = 0; i + 1 < kEnOrden.size(); ++i) {
        const QByteArray a = kEnOrden[i].toUtf8(), b = kEnOrden[i + 1].toUtf8();
        EXPECT_EQ(signo(texto::comparar(a.constData(), b.constData())), -1) << a.constData() << " < " << b.constData();
        EXPECT_EQ(signo(texto::comparar(b.constData(), a.constData())), 1) << b.constData() << " > " << a.constData();
    }
}

TEST(Orden, LaIgualdadSigueIgnorandoMayusculasYRespetandoAcentos) {
    struct Caso { const char* a; const char* b; bool iguales; };
    const Caso casos[] = {
        {"ÉTER", "éter", true}, {"ÑANDÚ", "ñandú", true}, {"Álamo", "ÁLAMO", true}, {"Zorro", "zORRO", true},
        {"éter", "eter", false}, {"Ñandu", "Nandu", false}, {"Álamo", "alamo", false}, {"ü", "u", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto::comparar(c.a, c.b) == 0, c.iguales) << c.a << " / " << c.b;
}

// Plain ASCII texts (most codes) are compared without the collator, by the
// database and by the lists' sort keys; the order must stay the Spanish
// collator's (equal only when equal but for letter case): on many pairs of
// codes, words, blanks and signs, prefixes and case variants included.
TEST(Orden, LosTextosAsciiSiguenElMismoOrdenQueLasClaves) {
    QCollator colador{QLocale(QLocale::Spanish)};
    colador.setCaseSensitivity(Qt::CaseInsensitive);
    colador.setNumericMode(false);
    colador.setIgnorePunctuation(false);
    const QByteArray alfabeto = "aAbBnNzZ09 5-./_,$~{}|'!#()*+:;<=>?@[]^`\\\"";
    QRandomGenerator azar(31);
    auto texto = [&] {
        QByteArray t;
        const int largo = azar.bounded(6);
        for (int i = 0; i < largo; ++i) t += alfabeto[azar.bounded(static_cast<int>(alfabeto.size()))];
        return t;
    };
    for (int k = 0; k < 20000; ++k) {
        const QByteArray a = texto();
        QByteArray b = k % 4 == 0 ? a + texto() : (k % 4 == 1 ? a.toUpper() : texto());
        if (k % 8 == 3) b = a.left(azar.bounded(static_cast<int>(a.size()) + 1)) + texto();
        const QString ta = QString::fromLatin1(a), tb = QString::fromLatin1(b);
        const int esperado = ta.compare(tb, Qt::CaseInsensitive) == 0 ? 0 : signo(colador.compare(ta, tb));
        ASSERT_NE(esperado == 0, ta.compare(tb, Qt::CaseInsensitive) != 0);
        ASSERT_EQ(signo(texto::comparar(a.constData(), b.constData())), esperado)
            << "[" << a.constData() << "] [" << b.constData() << "]";
        ASSERT_EQ(signo(texto::ClaveOrden(ta).comparar(texto::ClaveOrden(tb))), esperado)
            << "[" << a.constData() << "] [" << b.constData() << "]";
    }
}

TEST(Orden, LaBaseOrdenaYBuscaEnEspanol) {
    AppTemporal app;
    for (const char* codigo : {"Zorro", "Ñandú", "Éter", "alamo", "Oso", "Nube", "Álamo", "Ema"})
        granja::animal(QString::fromUtf8(codigo), QStringLiteral("2009-01-01"));
    EXPECT_EQ(codigosOrdenados(Bd()), kEnOrden);
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT codigo FROM animales WHERE codigo = ?"), {QStringLiteral("ÑANDÚ")}).toString(),
              QStringLiteral("Ñandú"));
    EXPECT_EQ(Bd().valor(QStringLiteral("SELECT count(*) FROM animales WHERE codigo = ?"), {QStringLiteral("ÁLAMO")}).toInt(),
              1);
    EXPECT_EQ(Bd().valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST(Orden, LosRangosDeLosPatronesSiguenElMismoOrden) {
    struct Caso { const char* valor; const char* patron; bool coincide; };
    const Caso casos[] = {
        {"ñandú", "[a-z]*", true},  {"Ñandú", "[m-o]*", true},  {"ñandú", "[a-n]*", false},
        {"Álamo", "[a-b]*", true},  {"Éter", "[a-e]*", false},  {"Éter", "[e-f]*", true},
        {"Oso", "[ñ-p]*", true},    {"Nube", "[ñ-p]*", false},  {"Zorro", "[!a-y]*", true},
        {"Álamo", "[!a-z]*", false}, {"b7", "[A-C]#", true},   {"D7", "[a-c]#", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto::coincide(c.valor, c.patron), c.coincide) << c.valor << " ~ " << c.patron;
}

TEST(Orden, UnNumeroSeComparaConElPatronConComaDecimal) {
    AppTemporal app;
    struct Caso { QVariant valor; const char* patron; int coincide; };
    const Caso casos[] = {
        {12.5, "12,5", 1}, {12.5, "12.5", 0}, {12.5, "*,5", 1}, {12.5, "##,#", 1},
        {12, "12", 1},     {QStringLiteral("12.5"), "12.5", 1},  // a text is matched as it is
    };
    for (const auto& c : casos)
        EXPECT_EQ(Bd().valor(QStringLiteral("SELECT ? LIKE ?"), {c.valor, QString::fromUtf8(c.patron)}).toInt(),
                  c.coincide)
            << c.valor.toString().toStdString() << " ~ " << c.patron;
}

TEST(Orden, UnArchivoConOtroOrdenSeReindexaUnaSolaVezAlAbrirlo) {
    AppTemporal app(false);
    const QString ruta = app.ruta(QStringLiteral("Db.mdb"));
    {
        const auto nueva = Conexion::abrir(ruta, instalacion::claveBase());
        EXPECT_EQ(nueva->valor(QStringLiteral("PRAGMA user_version")).toInt(), texto::kVersionOrden);
    }
    escribirConOtroOrden(ruta,
                         "INSERT INTO animales (codigo) VALUES ('Zorro'), ('Ñandú'), ('Éter'), ('alamo'), ('Oso'), "
                         "('Nube'), ('Álamo'), ('Ema'); PRAGMA user_version = 0;");
    const QByteArray antes = huella(ruta);
    // Only checking a file (a backup to restore, the start-up check) leaves it as it is.
    { const auto revision = Conexion::abrir(ruta, instalacion::claveBase()); }
    EXPECT_EQ(huella(ruta), antes);
    {
        Modulo::AbrirBase(QStringLiteral("db"));
        Conexion& con = Modulo::Bd();
        EXPECT_EQ(con.valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(con.valor(QStringLiteral("PRAGMA user_version")).toInt(), texto::kVersionOrden);
        EXPECT_EQ(codigosOrdenados(con), kEnOrden);
        EXPECT_EQ(con.valor(QStringLiteral("SELECT codigo FROM animales WHERE codigo = ?"), {QStringLiteral("ñandú")})
                      .toString(),
                  QStringLiteral("Ñandú"));
        Modulo::CerrarBase();
    }
    const QByteArray reindexado = huella(ruta);
    EXPECT_NE(reindexado, antes);
    // Once the file records the order, opening it writes nothing.
    Modulo::AbrirBase(QStringLiteral("db"));
    Modulo::CerrarBase();
    EXPECT_EQ(huella(ruta), reindexado);
}
