#include "animals/ListaAnimales.h"

#include "animals/Animales.h"
#include "animals/IconosAnimales.h"
#include "common/Modulo.h"
#include "data/Valores.h"

#include <QHash>
#include <QSet>
#include <array>

namespace listaAnimales {
namespace {

using Modulo::Bd;

// The columns every query of the list reads, in this order.
const QString kColumnas = QStringLiteral(
    "SELECT codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, estado FROM animales ");

// The vocabularies of sex and state: rows share one copy of each word.
const QString& compartido(const QString& t) {
    static const QStringList palabras = {
        QStringLiteral("Macho"), QStringLiteral("Hembra"), QStringLiteral("Indefinido"),
        QStringLiteral("No Definido"), QStringLiteral("Gazapo"), QStringLiteral("Lactante"),
        QStringLiteral("Cria"), QStringLiteral("Piel"), QStringLiteral("Muerte Natural"),
        QStringLiteral("Vendido")};
    for (const QString& p : palabras)
        if (p == t) return p;
    return t;
}

// The texts that many rows of one read repeat (batteries, row and column
// numbers, birth dates) held once: at a farm's size the rows then share one
// copy of each in place of a copy a row. The parents' codes are not shared:
// a table of every parent costs the load more time than it saves memory.
class TextosCompartidos {
public:
    QString texto(const QString& t) {
        auto it = unicos_.constFind(t);
        if (it == unicos_.cend()) it = unicos_.insert(t);
        return *it;
    }
    // A row or column number: the small ones from a table, without hashing.
    QString numero(const Consulta& c, int i) {
        if (c.valor(i).typeId() == QMetaType::LongLong) {
            const qint64 n = c.entero(i);
            if (n >= 0 && n < static_cast<qint64>(numeros_.size())) {
                QString& t = numeros_[static_cast<size_t>(n)];
                if (t.isNull()) t = QString::number(n);
                return t;
            }
        }
        return c.texto(i);
    }
    QString fecha(const QVariant& almacenado) {
        if (almacenado.typeId() != QMetaType::QString) return valores::fechaCorta(almacenado);
        const QString iso = almacenado.toString();
        auto it = fechas_.constFind(iso);
        if (it == fechas_.cend()) it = fechas_.insert(iso, valores::fechaCorta(almacenado));
        return *it;
    }

private:
    QSet<QString> unicos_;
    QHash<QString, QString> fechas_;
    std::array<QString, 256> numeros_;
};

FilaLista filaDe(const Consulta& c, Juego juego, TextosCompartidos& compartidos) {
    static const QString kMuerte = QStringLiteral("Muerte Natural");
    static const QString kMacho = QStringLiteral("Macho");
    static const QString kHembra = QStringLiteral("Hembra");
    static const QString kGuion = QStringLiteral("-");
    static const QString kTronera = QStringLiteral("T");
    const bool carga = juego == Juego::Carga;

    const QString sexo = c.texto(1);
    const QString estado = c.texto(8);
    FilaLista f;
    QString textoFila;
    if (estado == kMuerte) {
        f.icono = iconosAnimales::kMuerto;
        textoFila = carga ? QStringLiteral("  ") : QString();
    } else if (sexo == kMacho) {
        f.icono = iconosAnimales::kMacho;
        textoFila = carga ? QString() : QStringLiteral(" ");
    } else if (sexo == kHembra) {
        f.icono = iconosAnimales::kHembra;
        textoFila = carga ? QStringLiteral(" ") : QStringLiteral("  ");
    } else {
        f.icono = iconosAnimales::kIndefinido;
        textoFila = carga ? QStringLiteral(".") : QStringLiteral("   ");
    }

    // Whether an animal has a place is told by its battery alone.
    const bool sinLugar = !c.esNulo(5) && c.texto(5) == QLatin1String("-1");
    QString bateria, fila, columna;
    if (sinLugar) {
        bateria = fila = columna = kGuion;
    } else {
        bateria = compartidos.texto(c.texto(5));
        fila = compartidos.numero(c, 6);
        columna = !c.esNulo(7) && c.entero(7) == 0 ? kTronera : compartidos.numero(c, 7);
    }
    f.textos.reserve(10);
    f.textos << textoFila << c.texto(0) << compartido(sexo) << c.texto(2) << c.texto(3) << compartidos.fecha(c.valor(4))
             << bateria << fila << columna << compartido(estado);
    return f;
}

std::vector<FilaLista> filas(const QString& sql, const Parametros& parametros, Juego juego) {
    std::vector<FilaLista> r;
    Consulta c(Bd(), sql, parametros);
    TextosCompartidos compartidos;
    while (c.siguiente()) r.push_back(filaDe(c, juego, compartidos));
    return r;
}

}  // namespace

QStringList encabezados() {
    return {QString(), QStringLiteral("Codigo"), QStringLiteral("Sexo"), QStringLiteral("Madre"),
            QStringLiteral("Padre"), QStringLiteral("Nacimiento"), QStringLiteral("B "), QStringLiteral("F "),
            QStringLiteral("C "), QStringLiteral("Estado")};
}

std::vector<int> anchosTw() { return {500, 1200, 1000, 1200, 1200, 1400, 1500, 350, 500, 1440}; }

QStringList sentenciasDeCarga() {
    // Most of the register is on the farm: one pass over the table reads it
    // faster than a walk through an index that fetches row after row.
    return {kColumnas + QStringLiteral("WHERE +estado IN ('No Definido','Gazapo','Lactante','Cria') "
                                       "ORDER BY +fnac DESC"),
            QStringLiteral("SELECT codigo FROM animales ORDER BY codigo")};
}

Carga cargar() {
    iconosAnimales::registrar();
    Carga carga;
    const QStringList sentencias = sentenciasDeCarga();
    carga.filas = filas(sentencias[0], {}, Juego::Carga);
    carga.codigos.reserve(static_cast<qsizetype>(carga.filas.size()) * 2);
    for (const FilaLista& f : carga.filas) carga.codigos << f.textos[ColCodigo];
    Consulta todos(Bd(), sentencias[1]);
    while (todos.siguiente()) carga.codigos << todos.texto(0);
    return carga;
}

QString sentenciaDeBusqueda() {
    // The pattern runs on the code index alone (codes only, much smaller than
    // the rows); only the animals found are read, then sorted as the list
    // shows them. Equal birth dates keep the order of the birth-date index.
    return kColumnas + QStringLiteral("WHERE rowid IN (SELECT rowid FROM animales WHERE codigo LIKE ?) "
                                      "ORDER BY +fnac DESC, rowid DESC");
}

Parametros parametrosDeBusqueda(const QString& texto) { return {QStringLiteral("*") + texto + QStringLiteral("*")}; }

std::vector<FilaLista> buscar(const QString& texto) {
    iconosAnimales::registrar();
    return filas(sentenciaDeBusqueda(), parametrosDeBusqueda(texto), Juego::Busqueda);
}

std::optional<FilaLista> fila(const QString& codigo) {
    iconosAnimales::registrar();
    auto r = filas(kColumnas + QStringLiteral("WHERE codigo = ?"), {codigo}, Juego::Carga);
    if (r.empty()) return std::nullopt;
    return std::move(r.front());
}

void eliminar(const QString& codigo) {
    Conexion& bd = Bd();
    Transaccion t(bd);
    // Its live assignments, as male and as female, end without a copy in the
    // history: no partner is left holding a code that is gone.
    bd.ejecutar(QStringLiteral("DELETE FROM machostroneras WHERE codigom = ?"), {codigo});
    bd.ejecutar(QStringLiteral("DELETE FROM machostroneras WHERE codigoh = ?"), {codigo});
    animales::eliminarConSusFilas(codigo);
    t.confirmar();
}

}  // namespace listaAnimales
