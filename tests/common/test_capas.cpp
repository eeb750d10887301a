// The floors of the sources: each folder of src/ includes only folders below
// it, so the folders' includes form no loop, and nothing but the shell
// includes the shell. Read from the #include lines of the sources themselves.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// For each folder, the folders it includes, each with the first file that
// does it (for the message).
using Grafo = std::map<QString, std::map<QString, QString>>;

struct Lectura {
    Grafo grafo;
    QStringList incluyenAlShell;  // "folder/file -> app/header"
};

Lectura leerInclusiones(const QString& raiz) {
    static const QRegularExpression inclusion(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/([^"]+)\")"));
    Lectura r;
    const QDir src(raiz);
    const QStringList carpetas = src.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& carpeta : carpetas) {
        r.grafo[carpeta];
        const QDir dir(src.filePath(carpeta));
        for (const QString& nombre : dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
            QTextStream in(&f);
            while (!in.atEnd()) {
                const auto m = inclusion.match(in.readLine());
                if (!m.hasMatch()) continue;
                const QString destino = m.captured(1);
                if (destino == carpeta || !carpetas.contains(destino)) continue;
                const QString donde = carpeta + QLatin1Char('/') + nombre;
                if (destino == QLatin1String("app"))
                    r.incluyenAlShell << donde + QStringLiteral(" -> app/") + m.captured(2);
                r.grafo[carpeta].emplace(destino, donde);
            }
        }
    }
    return r;
}

// The first loop met, as "a -> b -> a" with the file of each step; empty when
// the folders form none.
QString buscarLazo(const Grafo& g) {
    std::map<QString, int> estado;  // 0 unseen, 1 on the path, 2 done
    QStringList camino;
    QString lazo;
    std::function<bool(const QString&)> visitar = [&](const QString& v) {
        estado[v] = 1;
        camino << v;
        const auto it = g.find(v);
        if (it != g.end()) {
            for (const auto& [w, archivo] : it->second) {
                if (estado[w] == 1) {
                    QStringList pasos = camino.mid(camino.indexOf(w));
                    pasos << w;
                    QStringList texto;
                    for (qsizetype i = 0; i + 1 < pasos.size(); ++i)
                        texto << pasos[i] + QStringLiteral(" -> ") + pasos[i + 1] + QStringLiteral(" (") +
                                     g.at(pasos[i]).at(pasos[i + 1]) + QLatin1Char(')');
                    lazo = texto.join(QStringLiteral(", "));
                    return true;
                }
                if (estado[w] == 0 && visitar(w)) return true;
            }
        }
        camino.removeLast();
        estado[v] = 2;
        return false;
    };
    for (const auto& [v, _] : g)
        if (estado[v] == 0 && visitar(v)) break;
    return lazo;
}

TEST(Capas, LasCarpetasDeSrcNoFormanLazoYSoloElShellIncluyeAlShell) {
    const Lectura l = leerInclusiones(QStringLiteral(MORVANE_SRC));
    ASSERT_TRUE(l.grafo.count(QStringLiteral("app")) && l.grafo.count(QStringLiteral("animals")))
        << "src/ not read at " << MORVANE_SRC;
    EXPECT_EQ(buscarLazo(l.grafo).toStdString(), "");
    EXPECT_EQ(l.incluyenAlShell.join(QStringLiteral("; ")).toStdString(), "");
}

// The reading itself, on small trees: a loop is found and named with its
// files, a chain is not a loop, and an include of the shell is named.
TEST(Capas, UnArbolPequenoMuestraElLazoYQuienIncluyeAlShell) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> archivos;  // path, text
        std::string lazo;
        std::string shell;
    };
    const std::vector<Caso> casos = {
        {"cadena",
         {{"a/x.h", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"c/z.h\"\n#include <QString>\n"}, {"c/z.h", ""}},
         "",
         ""},
        {"lazo de dos",
         {{"a/x.h", "#include \"b/y.h\"\n"}, {"b/y.cpp", "#include \"b/y.h\"\n  #  include \"a/x.h\"\n"}, {"b/y.h", ""}},
         "a -> b (a/x.h), b -> a (b/y.cpp)",
         ""},
        {"lazo de tres",
         {{"a/x.h", "#include \"b/y.h\"\n"}, {"b/y.h", "#include \"c/z.h\"\n"}, {"c/z.cpp", "#include \"a/x.h\"\n"}},
         "a -> b (a/x.h), b -> c (b/y.h), c -> a (c/z.cpp)",
         ""},
        {"shell",
         {{"app/w.h", "#include \"a/x.h\"\n"}, {"a/x.cpp", "#include \"app/w.h\"\n"}, {"a/x.h", ""}},
         "a -> app (a/x.cpp), app -> a (app/w.h)",
         "a/x.cpp -> app/w.h"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const auto& [ruta, texto] : c.archivos) {
            const QString camino = dir.filePath(QString::fromUtf8(ruta));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(camino).path()));
            QFile f(camino);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        }
        const Lectura l = leerInclusiones(dir.path());
        EXPECT_EQ(buscarLazo(l.grafo).toStdString(), c.lazo) << c.nombre;
        EXPECT_EQ(l.incluyenAlShell.join(QStringLiteral("; ")).toStdString(), c.shell) << c.nombre;
    }
}

}  // namespace
