#include "animals/ListaAnimales.h"

#include "animals/Animales.h"
#include "animals/IconosAnimales.h"
#include "common/Modulo.h"
#include "data/Valores.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>

namespace listaAnimales {
namespace {

using Modulo::Bd;

// The columns every query of the list reads, in this order.
const QString kColumnas = QStringLiteral(
    "SELECT codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, estado FROM animales ");

// Appends the text of a column (a code) to a block of letters; its length.
// Plain ASCII, as most codes are, is copied without a text made of it.
quint32 agregarLetras(const Consulta& c, int i, std::vector<char16_t>& letras) {
    const size_t antes = letras.size();
    if (c.tipoSql(i) == SQLITE_FLOAT) {
        const QString t = c.texto(i);
        letras.insert(letras.end(), t.utf16(), t.utf16() + t.size());
        return static_cast<quint32>(letras.size() - antes);
    }
    const QByteArrayView crudo = c.utf8(i);
    const bool ascii = std::all_of(crudo.begin(), crudo.end(), [](char b) { return (b & 0x80) == 0; });
    if (ascii) {
        letras.insert(letras.end(), crudo.begin(), crudo.end());
    } else {
        const QString t = QString::fromUtf8(crudo);
        letras.insert(letras.end(), t.utf16(), t.utf16() + t.size());
    }
    return static_cast<quint32>(letras.size() - antes);
}

}  // namespace

// Reads the rows of a statement of the list into a FilasAnimales. A value
// met before (the same battery, date, state...) gives its text's number at
// once, found by its bytes as the engine holds them, without a text made of
// it again.
class LectorFilas {
public:
    // With ordenarPorNacimiento the rows are put newest birth date first
    // once read (equal dates in the order read), as ORDER BY fnac DESC puts
    // them: the engine would sort whole rows in a temporary tree, here only
    // their numbers move.
    LectorFilas(Juego juego, bool ordenarPorNacimiento)
        : juego_(juego), ordenar_(ordenarPorNacimiento), filas_(std::make_shared<FilasAnimales>()) {
        menosUno_ = palabra(QStringLiteral("-1"));
        guion_ = palabra(QStringLiteral("-"));
    }

    void leer(const Consulta& c) {
        using F = FilasAnimales;
        FilasAnimales::Fila f;
        f.letras = static_cast<quint32>(filas_->letras_.size());
        for (int cual = 0; cual < 3; ++cual)
            f.largos[cual] = agregarLetras(c, kColumnaDeCodigo[cual], filas_->letras_);
        f.palabras[F::PSexo] = visto(sexos_, c, 1, [&] { return c.texto(1); });
        f.palabras[F::PEstado] = visto(estados_, c, 8, [&] { return c.texto(8); });
        const quint32 fecha = distinto(fechas_, c, 4, [&] {
            fechasDistintas_.push_back({clave_, palabra(valores::fechaCorta(c.valor(4)))});
            return static_cast<quint32>(fechasDistintas_.size() - 1);
        });
        f.palabras[F::PNacimiento] = fechasDistintas_[fecha].palabra;
        if (ordenar_) fechaDeFila_.push_back(fecha);
        const quint32 bateria = visto(baterias_, c, 5, [&] { return c.texto(5); });
        // Whether an animal has a place is told by its battery alone.
        if (bateria == menosUno_) {
            f.palabras[F::PBateria] = f.palabras[F::PFila] = f.palabras[F::PColumna] = guion_;
        } else {
            f.palabras[F::PBateria] = bateria;
            f.palabras[F::PFila] = visto(filasJaula_, c, 6, [&] { return c.texto(6); });
            f.palabras[F::PColumna] = visto(columnas_, c, 7, [&] {
                return !c.esNulo(7) && c.entero(7) == 0 ? QStringLiteral("T") : c.texto(7);
            });
        }
        const auto [icono, textoFila] = iconoYTexto(f.palabras[F::PSexo], f.palabras[F::PEstado]);
        f.palabras[F::PIcono] = icono;
        f.palabras[F::PTextoFila] = textoFila;
        filas_->filas_.push_back(f);
    }

    void reservar(size_t filas, size_t letras) {
        filas_->filas_.reserve(filas);
        filas_->letras_.reserve(letras);
        if (ordenar_) fechaDeFila_.reserve(filas);
    }

    std::shared_ptr<FilasAnimales> terminar() {
        if (ordenar_) ordenarPorNacimiento();
        // The rows shrink to their count (a copy only after a search, whose
        // rows are few); the letters keep their room rather than be copied.
        filas_->filas_.shrink_to_fit();
        return std::move(filas_);
    }

private:
    static constexpr int kColumnaDeCodigo[3] = {0, 2, 3};

    struct HashBytes {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    using Vistos = std::unordered_map<std::string, quint32, HashBytes, std::equal_to<>>;

    // The number of the text a column's value shows, made by `formar` the
    // first time the value is met. The value is told by its type and bytes,
    // read without converting it (a number is not made a text).
    template <typename Formar>
    quint32 visto(Vistos& vistos, const Consulta& c, int i, Formar formar) {
        return distinto(vistos, c, i, [&] { return palabra(formar()); });
    }

    // What `crear` gave the first time a column's value was met, told by the
    // value's type and bytes (kept in clave_ meanwhile).
    template <typename Crear>
    quint32 distinto(Vistos& vistos, const Consulta& c, int i, Crear crear) {
        const int tipo = c.tipoSql(i);
        clave_.assign(1, static_cast<char>('0' + tipo));
        if (tipo == SQLITE_INTEGER) {
            const qint64 n = c.entero(i);
            clave_.append(reinterpret_cast<const char*>(&n), sizeof n);
        } else if (tipo == SQLITE_FLOAT) {
            const double d = c.real(i);
            clave_.append(reinterpret_cast<const char*>(&d), sizeof d);
        } else if (tipo != SQLITE_NULL) {
            const QByteArrayView crudo = c.utf8(i);
            clave_.append(crudo.data(), static_cast<size_t>(crudo.size()));
        }
        if (const auto it = vistos.find(std::string_view(clave_)); it != vistos.end()) return it->second;
        const quint32 n = crear();
        vistos.emplace(clave_, n);
        return n;
    }

    // The engine's order of stored values: nothing, then numbers by value,
    // then texts and blobs by their bytes (the birth date compares as bytes).
    static bool antesQue(const std::string& a, const std::string& b) {
        auto clase = [](char tipo) {
            switch (tipo - '0') {
            case SQLITE_NULL: return 0;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: return 1;
            case SQLITE_TEXT: return 2;
            default: return 3;
            }
        };
        const int ca = clase(a[0]), cb = clase(b[0]);
        if (ca != cb) return ca < cb;
        if (ca == 1) return numero(a) < numero(b);
        return std::string_view(a).substr(1) < std::string_view(b).substr(1);
    }
    static long double numero(const std::string& clave) {
        if (clave[0] - '0' == SQLITE_INTEGER) {
            qint64 n;
            std::memcpy(&n, clave.data() + 1, sizeof n);
            return static_cast<long double>(n);
        }
        double d;
        std::memcpy(&d, clave.data() + 1, sizeof d);
        return d;
    }

    void ordenarPorNacimiento() {
        // Each distinct date's place in the engine's order, then the rows by it.
        std::vector<quint32> distintas(fechasDistintas_.size());
        std::iota(distintas.begin(), distintas.end(), 0u);
        std::sort(distintas.begin(), distintas.end(), [&](quint32 a, quint32 b) {
            return antesQue(fechasDistintas_[a].clave, fechasDistintas_[b].clave);
        });
        std::vector<quint32> puesto(distintas.size());
        for (size_t i = 0; i < distintas.size(); ++i) {
            const bool igual = i > 0 && !antesQue(fechasDistintas_[distintas[i - 1]].clave,
                                                  fechasDistintas_[distintas[i]].clave);
            puesto[distintas[i]] = igual ? puesto[distintas[i - 1]] : static_cast<quint32>(i);
        }
        // The rows counted out by date, newest first, each date's rows in
        // the order read: a stable sort in time proportional to the rows.
        std::vector<FilasAnimales::Fila>& filas = filas_->filas_;
        std::vector<size_t> desde(puesto.size() + 1, 0);
        const auto lugar = [&](size_t fila) { return puesto.size() - 1 - puesto[fechaDeFila_[fila]]; };
        for (size_t i = 0; i < filas.size(); ++i) ++desde[lugar(i) + 1];
        std::partial_sum(desde.begin(), desde.end(), desde.begin());
        std::vector<quint32> orden(filas.size());
        for (size_t i = 0; i < filas.size(); ++i) orden[desde[lugar(i)]++] = static_cast<quint32>(i);
        std::vector<FilasAnimales::Fila> ordenadas;
        ordenadas.reserve(filas.size());
        for (quint32 i : orden) ordenadas.push_back(filas[i]);
        filas = std::move(ordenadas);
        fechaDeFila_.clear();
    }

    quint32 palabra(const QString& t) {
        auto it = numeros_.constFind(t);
        if (it == numeros_.cend()) {
            it = numeros_.insert(t, static_cast<quint32>(filas_->palabras_.size()));
            filas_->palabras_ << t;
        }
        return *it;
    }

    // The icon and the text beside it: the state comes first (a dead animal
    // shows the cross), then the sex; the load and the search write the text
    // apart, so that column 0 sorts them differently.
    std::pair<quint32, quint32> iconoYTexto(quint32 sexo, quint32 estado) {
        const quint64 clave = (static_cast<quint64>(sexo) << 32) | estado;
        if (const auto it = iconos_.constFind(clave); it != iconos_.cend()) return *it;
        const bool carga = juego_ == Juego::Carga;
        const QString& s = filas_->palabras_[sexo];
        QString icono, texto;
        if (filas_->palabras_[estado] == QLatin1String("Muerte Natural")) {
            icono = iconosAnimales::kMuerto;
            texto = carga ? QStringLiteral("  ") : QString();
        } else if (s == QLatin1String("Macho")) {
            icono = iconosAnimales::kMacho;
            texto = carga ? QString() : QStringLiteral(" ");
        } else if (s == QLatin1String("Hembra")) {
            icono = iconosAnimales::kHembra;
            texto = carga ? QStringLiteral(" ") : QStringLiteral("  ");
        } else {
            icono = iconosAnimales::kIndefinido;
            texto = carga ? QStringLiteral(".") : QStringLiteral("   ");
        }
        const std::pair<quint32, quint32> r{palabra(icono), palabra(texto)};
        iconos_.insert(clave, r);
        return r;
    }

    Juego juego_;
    bool ordenar_;
    std::shared_ptr<FilasAnimales> filas_;
    struct FechaDistinta {
        std::string clave;
        quint32 palabra;
    };
    std::vector<FechaDistinta> fechasDistintas_;
    std::vector<quint32> fechaDeFila_;
    quint32 menosUno_ = 0, guion_ = 0;
    QHash<QString, quint32> numeros_;
    Vistos sexos_, estados_, fechas_, baterias_, filasJaula_, columnas_;
    QHash<quint64, std::pair<quint32, quint32>> iconos_;
    std::string clave_;
};

QStringView FilasAnimales::vistaDe(const Fila& f, int cual) const {
    size_t desde = f.letras;
    for (int i = 0; i < cual; ++i) desde += f.largos[i];
    return QStringView(letras_.data() + desde, static_cast<qsizetype>(f.largos[cual]));
}

QString FilasAnimales::texto(int fila, int columna) const {
    const Fila& f = filas_.at(static_cast<size_t>(fila));
    switch (columna) {
    case ColIcono: return palabras_[f.palabras[PTextoFila]];
    case ColCodigo: return vistaDe(f, 0).toString();
    case ColSexo: return palabras_[f.palabras[PSexo]];
    case ColMadre: return vistaDe(f, 1).toString();
    case ColPadre: return vistaDe(f, 2).toString();
    case ColNacimiento: return palabras_[f.palabras[PNacimiento]];
    case ColBateria: return palabras_[f.palabras[PBateria]];
    case ColFila: return palabras_[f.palabras[PFila]];
    case ColColumna: return palabras_[f.palabras[PColumna]];
    case ColEstado: return palabras_[f.palabras[PEstado]];
    default: return {};
    }
}

QString FilasAnimales::icono(int fila) const { return palabras_[filas_.at(static_cast<size_t>(fila)).palabras[PIcono]]; }

namespace {

// A code's letters, as a guess for the room a farm's codes take.
constexpr size_t kLetrasPorCodigo = 8;

// How many animals the register holds at most (its highest row number,
// read at once from the end of the table; bounded, a guess being all it is).
size_t animalesComoMucho() {
    constexpr qint64 kTope = 16 * 1000 * 1000;
    Consulta c(Bd(), QStringLiteral("SELECT max(rowid) FROM animales"));
    return c.siguiente() && !c.esNulo(0) ? static_cast<size_t>(std::clamp<qint64>(c.entero(0), 0, kTope)) : 0;
}

// With room for `filas` rows made first, the rows and letters of a long
// read grow without being copied again and again (room never written takes
// no memory).
std::shared_ptr<FilasAnimales> leerFilas(const QString& sql, const Parametros& parametros, Juego juego,
                                         bool ordenarPorNacimiento = false, size_t filas = 0) {
    LectorFilas lector(juego, ordenarPorNacimiento);
    lector.reservar(filas, 3 * kLetrasPorCodigo * filas);
    Consulta c(Bd(), sql, parametros);
    while (c.siguiente()) lector.leer(c);
    return lector.terminar();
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
    // faster than a walk through an index that fetches row after row. The
    // rows are then put newest first as they are kept (see LectorFilas).
    return {kColumnas + QStringLiteral("WHERE +estado IN ('No Definido','Gazapo','Lactante','Cria')"),
            QStringLiteral("SELECT codigo FROM animales ORDER BY codigo")};
}

QStringView CodigosDeBusqueda::vista(int i) const {
    const int n = primeros();
    if (i < n) return filas_->vistaCodigo(i);
    const size_t k = static_cast<size_t>(i - n);
    return QStringView(letras_.data() + desde_.at(k), static_cast<qsizetype>(desde_.at(k + 1) - desde_[k]));
}

QStringList CodigosDeBusqueda::todos() const {
    QStringList r;
    r.reserve(cantidad());
    for (int i = 0; i < cantidad(); ++i) r << codigo(i);
    return r;
}

Carga cargar() {
    iconosAnimales::registrar();
    Carga carga;
    const QStringList sentencias = sentenciasDeCarga();
    const size_t animales = animalesComoMucho();
    carga.filas = leerFilas(sentencias[0], {}, Juego::Carga, true, animales);
    auto codigos = std::make_shared<CodigosDeBusqueda>();
    codigos->filas_ = carga.filas;
    codigos->letras_.reserve(kLetrasPorCodigo * animales);
    codigos->desde_.reserve(animales + 1);
    Consulta todos(Bd(), sentencias[1]);
    while (todos.siguiente()) {
        agregarLetras(todos, 0, codigos->letras_);
        codigos->desde_.push_back(static_cast<quint32>(codigos->letras_.size()));
    }
    carga.codigos = std::move(codigos);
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

std::shared_ptr<FilasAnimales> buscar(const QString& texto) {
    iconosAnimales::registrar();
    return leerFilas(sentenciaDeBusqueda(), parametrosDeBusqueda(texto), Juego::Busqueda);
}

std::optional<FilaLista> fila(const QString& codigo, Juego juego) {
    iconosAnimales::registrar();
    const auto r = leerFilas(kColumnas + QStringLiteral("WHERE codigo = ?"), {codigo}, juego);
    if (r->vacia()) return std::nullopt;
    return r->fila(0);
}

namespace {

std::vector<FilaLista> filasDe(const QString& sql, const Parametros& parametros, Juego juego) {
    const auto leidas = leerFilas(sql, parametros, juego);
    std::vector<FilaLista> r;
    r.reserve(static_cast<size_t>(leidas->cantidad()));
    for (int i = 0; i < leidas->cantidad(); ++i) r.push_back(leidas->fila(i));
    return r;
}

}  // namespace

std::vector<FilaLista> filas(const QStringList& codigos, Juego juego) {
    iconosAnimales::registrar();
    std::vector<FilaLista> r;
    // A statement takes a bounded number of values: a long list goes in parts.
    constexpr qsizetype kPorSentencia = 500;
    for (qsizetype desde = 0; desde < codigos.size(); desde += kPorSentencia) {
        const QStringList parte = codigos.mid(desde, kPorSentencia);
        const QStringList marcas(parte.size(), QStringLiteral("?"));
        std::vector<FilaLista> leidas =
            filasDe(kColumnas + QStringLiteral("WHERE codigo IN (%1)").arg(marcas.join(QLatin1Char(','))),
                    Parametros(parte.cbegin(), parte.cend()), juego);
        std::move(leidas.begin(), leidas.end(), std::back_inserter(r));
    }
    return r;
}

std::vector<FilaLista> filasDeHijos(const QString& codigo, Juego juego) {
    iconosAnimales::registrar();
    return filasDe(kColumnas + QStringLiteral("WHERE codigo IN (SELECT codigo FROM animales WHERE codigomadre = ? "
                                              "UNION SELECT codigo FROM animales WHERE codigopadre = ?)"),
                   {codigo, codigo}, juego);
}

QStringList eliminar(const QString& codigo) {
    Conexion& bd = Bd();
    Transaccion t(bd);
    QStringList crias;
    if (const auto lugar = animales::lugarDe(codigo)) {
        Consulta c(bd, QStringLiteral("SELECT codigo FROM animales WHERE codigomadre = ? AND +estado = ? AND "
                                      "+bateria = ? AND +fila = ? AND +columna = ?"),
                   {codigo, animales::kLactante, lugar->bateria, lugar->fila, lugar->columna});
        while (c.siguiente()) crias << c.texto(0);
    }
    // Its live assignments, as male and as female, end without a copy in the
    // history: no partner is left holding a code that is gone.
    bd.ejecutar(QStringLiteral("DELETE FROM machostroneras WHERE codigom = ?"), {codigo});
    bd.ejecutar(QStringLiteral("DELETE FROM machostroneras WHERE codigoh = ?"), {codigo});
    animales::eliminarConSusFilas(codigo);
    t.confirmar();
    return crias;
}

}  // namespace listaAnimales
