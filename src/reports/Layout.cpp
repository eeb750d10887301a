/*
 * Reads a report layout from JSON into a Layout. Anything unexpected is rejected with an
 * ErrorLayout whose text starts with a path to the bad value, such as
 * "secciones[2].columnas[1].campo". Objeto wraps each JSON object: permitir refuses unknown keys,
 * and each typed reader returns its default for an absent key but throws for a present one of the
 * wrong type or out of range. leerLayout checks the format marker and passes every section to
 * leerSeccion, which dispatches on "tipo" to the readers for tables, grids, breaks and text.
 * leerArchivoLayout checks the file before parsing it.
 */
#include "reports/Layout.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace reportes {

// The reason is kept as a QString beside the converted text that what() returns.
ErrorLayout::ErrorLayout(const QString& motivo) : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}

namespace {

// A layout is a few kilobytes; anything much larger is not one.
constexpr qint64 kTamanoMaximo = 1024 * 1024;

// An object of the layout read key by key; a key it does not know is an
// error, so that a mistyped name is reported instead of silently ignored.
class Objeto {
public:
    // donde_ prefixes every message this object throws; a value that is not an object fails here,
    // before any key is read.
    Objeto(const QJsonValue& v, QString donde) : donde_(std::move(donde)) {
        if (!v.isObject()) throw ErrorLayout(donde_ + QStringLiteral(" debe ser un objeto"));
        o_ = v.toObject();
    }

    // Only rejects extra keys; missing ones are left for the readers to check.
    void permitir(std::initializer_list<const char*> claves) const {
        QSet<QString> validas;
        for (const char* c : claves) validas.insert(QString::fromLatin1(c));
        for (auto it = o_.begin(); it != o_.end(); ++it)
            if (!validas.contains(it.key()))
                throw ErrorLayout(donde_ + QStringLiteral(": clave desconocida \"") + it.key() + QLatin1Char('"'));
    }

    bool tiene(const char* clave) const { return o_.contains(QLatin1String(clave)); }
    QJsonValue valor(const char* clave) const { return o_.value(QLatin1String(clave)); }
    QString donde(const char* clave) const { return donde_ + QLatin1Char('.') + QLatin1String(clave); }

    // A present key of another type, JSON null included, is an error rather than the default.
    QString texto(const char* clave, const QString& omision = {}) const {
        if (!tiene(clave)) return omision;
        const QJsonValue v = valor(clave);
        if (!v.isString()) throw ErrorLayout(donde(clave) + QStringLiteral(" debe ser un texto"));
        return v.toString();
    }
    QString textoObligatorio(const char* clave) const {
        // A present empty text passes; only absence fails.
        if (!tiene(clave)) throw ErrorLayout(donde_ + QStringLiteral(": falta \"") + QLatin1String(clave) + QLatin1Char('"'));
        return texto(clave);
    }
    bool logico(const char* clave, bool omision) const {
        if (!tiene(clave)) return omision;
        const QJsonValue v = valor(clave);
        if (!v.isBool()) throw ErrorLayout(donde(clave) + QStringLiteral(" debe ser true o false"));
        return v.toBool();
    }
    double numero(const char* clave, double omision, double minimo, double maximo) const {
        if (!tiene(clave)) return omision;
        const QJsonValue v = valor(clave);
        // Bounds are inclusive and are checked only for a present value, never for the default.
        // Example: "ancho": 0.05 against a minimum of 0.1 is refused.
        if (!v.isDouble() || v.toDouble() < minimo || v.toDouble() > maximo)
            throw ErrorLayout(donde(clave) + QStringLiteral(" debe ser un número entre %1 y %2").arg(minimo).arg(maximo));
        return v.toDouble();
    }
    int entero(const char* clave, int omision, int minimo, int maximo) const {
        const double n = numero(clave, omision, minimo, maximo);
        // 3.0 reads as 3, and 2.5 is refused. A default outside the range comes back unchecked:
        // leerCuadro relies on this, reading an absent "filas" as 0 although its minimum is 1.
        if (n != static_cast<int>(n)) throw ErrorLayout(donde(clave) + QStringLiteral(" debe ser un número entero"));
        return static_cast<int>(n);
    }
    QJsonArray lista(const char* clave) const {
        const QJsonValue v = valor(clave);
        if (!v.isArray()) throw ErrorLayout(donde(clave) + QStringLiteral(" debe ser una lista"));
        return v.toArray();
    }
    template <typename E>
    E opcion(const char* clave, E omision, std::initializer_list<std::pair<const char*, E>> opciones) const {
        if (!tiene(clave)) return omision;
        const QString t = texto(clave);
        QStringList nombres;
        for (const auto& [nombre, e] : opciones) {
            if (t == QLatin1String(nombre)) return e;
            nombres << QLatin1String(nombre);
        }
        throw ErrorLayout(donde(clave) + QStringLiteral(" debe ser uno de: ") + nombres.join(QStringLiteral(", ")));
    }
    QColor color(const char* clave) const {
        // An absent colour gives a default-constructed, invalid QColor.
        if (!tiene(clave)) return {};
        return leerColor(texto(clave), donde(clave));
    }
    const QJsonObject& json() const { return o_; }

    static QColor leerColor(const QString& t, const QString& donde) {
        // Only '#' followed by exactly six hex digits passes, so "#fff" or a colour name is
        // refused.
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(t).hasMatch()) throw ErrorLayout(donde + QStringLiteral(" debe ser un color #RRGGBB"));
        return QColor(t);
    }

private:
    QJsonObject o_;
    QString donde_;
};

// Field and table names go into queries as identifiers, so only plain names
// are accepted (and Rep.mdb is asked whether they exist before use).
QString nombre(const Objeto& o, const char* clave, bool obligatorio = true) {
    // An optional name may be absent or empty, and then the pattern is skipped. Example: "peso_1"
    // passes, but "1peso" and "peso kg" do not.
    const QString n = obligatorio ? o.textoObligatorio(clave) : o.texto(clave);
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if ((obligatorio || !n.isEmpty()) && !valido.match(n).hasMatch())
        throw ErrorLayout(o.donde(clave) + QStringLiteral(": \"") + n + QStringLiteral("\" no es un nombre válido"));
    return n;
}

Alineacion alineacion(const Objeto& o, Alineacion omision) {
    return o.opcion("alineacion", omision,
                    {{"izquierda", Alineacion::Izquierda}, {"centro", Alineacion::Centro}, {"derecha", Alineacion::Derecha}});
}

Estilo estilo(const Objeto& o) {
    return o.opcion("estilo", Estilo::Normal,
                    {{"normal", Estilo::Normal},
                     {"negrita", Estilo::Negrita},
                     {"subtitulo", Estilo::Subtitulo},
                     {"titulo", Estilo::Titulo},
                     {"nota", Estilo::Nota}});
}

// A column's width defaults to 1 within 0.1 to 100000, its alignment to left and its format to
// text.
Columna leerColumna(const QJsonValue& v, const QString& donde) {
    const Objeto o(v, donde);
    o.permitir({"titulo", "campo", "ancho", "alineacion", "formato", "fondoSegun", "segundaLinea", "ocultarSiVacia"});
    Columna c;
    c.titulo = o.texto("titulo");
    c.campo = nombre(o, "campo");
    c.ancho = o.numero("ancho", 1, 0.1, 100000);
    c.alineacion = alineacion(o, Alineacion::Izquierda);
    c.formato = o.opcion("formato", Formato::Texto, {{"texto", Formato::Texto}, {"sino", Formato::SiNo}});
    c.ocultarSiVacia = o.logico("ocultarSiVacia", false);
    c.segundaLinea = nombre(o, "segundaLinea", false);
    if (o.tiene("fondoSegun")) {
        const Objeto f(o.valor("fondoSegun"), o.donde("fondoSegun"));
        f.permitir({"campo", "colores"});
        c.fondoCampo = nombre(f, "campo");
        const Objeto colores(f.valor("colores"), f.donde("colores"));
        // The keys of "colores" are free texts, each mapped to a #RRGGBB colour; "colores" itself
        // must be an object, as the Objeto constructor requires.
        for (auto it = colores.json().begin(); it != colores.json().end(); ++it) {
            if (!it.value().isString()) throw ErrorLayout(f.donde("colores") + QStringLiteral(" debe tener colores en texto"));
            c.fondoColores[it.key()] = Objeto::leerColor(it.value().toString(), f.donde("colores") + QLatin1Char('.') + it.key());
        }
    }
    return c;
}

// A table needs a name and at least one column; "destacar", "grupo" and "totales" are read only
// when present.
Seccion leerTabla(const Objeto& o) {
    o.permitir({"tipo", "tabla", "columnas", "destacar", "grupo", "totales", "vacia"});
    Seccion s;
    s.tipo = Seccion::Tipo::Tabla;
    s.tabla = nombre(o, "tabla");
    s.vacia = o.texto("vacia");
    const QJsonArray cols = o.lista("columnas");
    // Each column's path is numbered from 1, like the sections' paths.
    if (cols.isEmpty()) throw ErrorLayout(o.donde("columnas") + QStringLiteral(" no puede estar vacía"));
    for (int i = 0; i < cols.size(); ++i)
        s.columnas.push_back(leerColumna(cols[i], o.donde("columnas") + QStringLiteral("[%1]").arg(i + 1)));

    if (o.tiene("destacar")) {
        const Objeto d(o.valor("destacar"), o.donde("destacar"));
        d.permitir({"campo", "cuando", "negrita", "color"});
        Destacar x;
        x.campo = nombre(d, "campo");
        // When unset, the condition defaults to "si", bold to on and the colour to an invalid
        // QColor.
        x.cuando = d.opcion("cuando", Condicion::Si,
                            {{"si", Condicion::Si}, {"no", Condicion::No}, {"vacio", Condicion::Vacio}, {"lleno", Condicion::Lleno}});
        x.negrita = d.logico("negrita", true);
        x.color = d.color("color");
        s.destacar = x;
    }
    if (o.tiene("grupo")) {
        const Objeto g(o.valor("grupo"), o.donde("grupo"));
        g.permitir({"campo", "titulo", "saltoDePagina", "subtotales"});
        Grupo x;
        x.campo = nombre(g, "campo");
        // When absent, the group's title keeps Grupo's own initial value.
        x.titulo = g.texto("titulo", x.titulo);
        x.saltoDePagina = g.logico("saltoDePagina", false);
        x.subtotales = g.logico("subtotales", false);
        s.grupo = x;
    }
    if (o.tiene("totales")) {
        const Objeto t(o.valor("totales"), o.donde("totales"));
        t.permitir({"etiqueta", "campos"});
        Totales x;
        x.etiqueta = t.texto("etiqueta");
        // Once "totales" is present, "campos" is required; each entry needs a field name and
        // defaults to "suma".
        const QJsonArray campos = t.lista("campos");
        for (int i = 0; i < campos.size(); ++i) {
            const Objeto c(campos[i], t.donde("campos") + QStringLiteral("[%1]").arg(i + 1));
            c.permitir({"campo", "operacion", "decimales"});
            Total tot;
            tot.campo = nombre(c, "campo");
            tot.operacion = c.opcion("operacion", Operacion::Suma, {{"suma", Operacion::Suma}, {"cuenta", Operacion::Cuenta}});
            // Two decimals unless set, within 0 to 6.
            tot.decimales = c.entero("decimales", 2, 0, 6);
            x.campos.push_back(tot);
        }
        s.totales = x;
    }
    // Checked after both keys are read, so their order in the JSON does not matter.
    if (s.grupo && s.grupo->subtotales && !s.totales)
        throw ErrorLayout(o.donde("grupo") + QStringLiteral(": los subtotales necesitan \"totales\""));
    return s;
}

Seccion leerCuadro(const Objeto& o) {
    o.permitir({"tipo", "filas", "columnas", "anchos", "celdas"});
    Seccion s;
    s.tipo = Seccion::Tipo::Cuadro;
    s.filas = o.entero("filas", 0, 1, 100);
    s.columnasCuadro = o.entero("columnas", 0, 1, 20);
    // An absent "filas" or "columnas" reads as 0 (see entero), so this check turns either absence
    // into one message.
    if (s.filas == 0 || s.columnasCuadro == 0)
        throw ErrorLayout(o.donde("filas") + QStringLiteral(": un cuadro necesita \"filas\" y \"columnas\""));
    if (o.tiene("anchos")) {
        const QJsonArray a = o.lista("anchos");
        if (a.size() != s.columnasCuadro)
            throw ErrorLayout(o.donde("anchos") + QStringLiteral(" debe tener un ancho por columna"));
        for (const QJsonValue& v : a) {
            if (!v.isDouble() || v.toDouble() <= 0) throw ErrorLayout(o.donde("anchos") + QStringLiteral(" debe tener números positivos"));
            s.anchos.push_back(v.toDouble());
        }
    }
    const QJsonArray celdas = o.lista("celdas");
    // One counter per grid cell in row-major order, at index fila * columnas + columna. Example:
    // in a 3-column grid, row 1, column 2 is index 5.
    std::vector<int> ocupada(static_cast<size_t>(s.filas * s.columnasCuadro), 0);
    for (int i = 0; i < celdas.size(); ++i) {
        const Objeto c(celdas[i], o.donde("celdas") + QStringLiteral("[%1]").arg(i + 1));
        c.permitir({"fila", "columna", "alto", "ancho", "texto", "alineacion", "estilo", "fondo"});
        Celda x;
        x.fila = c.entero("fila", 0, 0, s.filas - 1);
        x.columna = c.entero("columna", 0, 0, s.columnasCuadro - 1);
        // The upper bounds keep a span inside the grid. Example: at fila 2 of 4 rows, alto may be
        // 1 or 2.
        x.alto = c.entero("alto", 1, 1, s.filas - x.fila);
        x.ancho = c.entero("ancho", 1, 1, s.columnasCuadro - x.columna);
        x.texto = c.texto("texto");
        x.alineacion = alineacion(c, Alineacion::Centro);
        x.estilo = estilo(c);
        x.fondo = c.color("fondo");
        for (int f = x.fila; f < x.fila + x.alto; ++f)
            for (int k = x.columna; k < x.columna + x.ancho; ++k)
                if (ocupada[static_cast<size_t>(f * s.columnasCuadro + k)]++)
                    throw ErrorLayout(o.donde("celdas") + QStringLiteral("[%1] se superpone con otra celda").arg(i + 1));
        s.celdas.push_back(x);
    }
    return s;
}

Seccion leerSeccion(const QJsonValue& v, const QString& donde) {
    const Objeto o(v, donde);
    // "tipo" is required first; the table and grid readers then call permitir themselves, each
    // listing "tipo" among their keys.
    const QString tipo = o.textoObligatorio("tipo");
    if (tipo == QLatin1String("tabla")) return leerTabla(o);
    if (tipo == QLatin1String("cuadro")) return leerCuadro(o);
    Seccion s;
    if (tipo == QLatin1String("salto")) {
        // A break accepts no key but "tipo".
        o.permitir({"tipo"});
        s.tipo = Seccion::Tipo::Salto;
        return s;
    }
    if (tipo == QLatin1String("texto")) {
        o.permitir({"tipo", "texto", "estilo", "alineacion"});
        s.tipo = Seccion::Tipo::Texto;
        s.texto = o.textoObligatorio("texto");
        s.estilo = estilo(o);
        s.alineacion = alineacion(o, Alineacion::Izquierda);
        return s;
    }
    throw ErrorLayout(o.donde("tipo") + QStringLiteral(": tipo de sección desconocido \"") + tipo + QLatin1Char('"'));
}

}  // namespace

Layout leerLayout(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // The message carries Qt's reason and the byte offset where parsing failed.
    if (error.error != QJsonParseError::NoError)
        throw ErrorLayout(QStringLiteral("el archivo no es un documento JSON válido (%1, posición %2)")
                              .arg(error.errorString())
                              .arg(error.offset));
    if (!doc.isObject()) throw ErrorLayout(QStringLiteral("el reporte debe ser un objeto JSON"));
    const Objeto o(doc.object(), QStringLiteral("reporte"));
    o.permitir({"formato", "titulo", "orientacion", "membrete", "secciones"});
    // An absent "formato" reads as empty and fails this same check.
    if (o.texto("formato") != QLatin1String("morvane-reporte-1"))
        throw ErrorLayout(QStringLiteral("el archivo no es un reporte de este programa (falta \"formato\": \"morvane-reporte-1\")"));
    Layout l;
    l.titulo = o.texto("titulo");
    l.orientacion = o.opcion("orientacion", Layout::Orientacion::Vertical,
                             {{"vertical", Layout::Orientacion::Vertical}, {"horizontal", Layout::Orientacion::Horizontal}});
    l.membrete = o.logico("membrete", true);
    // "secciones" is required: when absent it is not a list and throws, while an empty list gives
    // a layout with no sections.
    const QJsonArray secciones = o.lista("secciones");
    for (int i = 0; i < secciones.size(); ++i)
        l.secciones.push_back(leerSeccion(secciones[i], QStringLiteral("secciones[%1]").arg(i + 1)));
    return l;
}

Layout leerArchivoLayout(const QString& ruta) {
    const QFileInfo info(ruta);
    // False both for a missing path and for a directory.
    if (!info.isFile()) throw ErrorLayout(QStringLiteral("el archivo no está en la carpeta del programa"));
    // The size is checked before opening, so an oversized file is never read.
    if (info.size() > kTamanoMaximo) throw ErrorLayout(QStringLiteral("el archivo es demasiado grande para ser un reporte"));
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw ErrorLayout(QStringLiteral("el archivo no se puede leer"));
    return leerLayout(f.readAll());
}

}  // namespace reportes
