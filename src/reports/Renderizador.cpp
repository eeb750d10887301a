#include "reports/Renderizador.h"

#include "data/Conexion.h"
#include "data/Valores.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextTable>
#include <map>
#include <optional>

namespace reportes {
namespace {

constexpr double kPuntos = 9;  // body text size
const QColor kFondoEncabezado(224, 224, 224);
const QColor kFondoGrupo(240, 240, 240);
const QColor kBorde(128, 128, 128);

QString comillas(const QString& nombre) { return QLatin1Char('"') + nombre + QLatin1Char('"'); }

Qt::Alignment alineacionQt(Alineacion a) {
    switch (a) {
    case Alineacion::Centro: return Qt::AlignHCenter;
    case Alineacion::Derecha: return Qt::AlignRight;
    case Alineacion::Izquierda: break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat formatoDe(Estilo e) {
    QTextCharFormat f;
    switch (e) {
    case Estilo::Titulo:
        f.setFontPointSize(15);
        f.setFontWeight(QFont::Bold);
        break;
    case Estilo::Subtitulo:
        f.setFontPointSize(11.5);
        f.setFontWeight(QFont::Bold);
        break;
    case Estilo::Negrita:
        f.setFontPointSize(kPuntos);
        f.setFontWeight(QFont::Bold);
        break;
    case Estilo::Nota:
        f.setFontPointSize(kPuntos - 1.5);
        f.setFontItalic(true);
        break;
    case Estilo::Normal:  // the document's own font
        break;
    }
    return f;
}

QString textoDe(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool esSi(const QVariant& v) {
    if (v.isNull()) return false;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (ok) return n != 0;
    return v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The rows of one staging table, with the fields a section reads.
struct Filas {
    std::map<QString, int> indice;  // field name (lower case) -> position
    std::vector<std::vector<QVariant>> filas;

    const QVariant& valor(size_t fila, const QString& campo) const {
        return filas[fila][static_cast<size_t>(indice.at(campo.toLower()))];
    }
};

class Constructor {
public:
    Constructor(Conexion& rep, QTextDocument& doc) : rep_(rep), doc_(doc), cursor_(&doc) {}

    void membrete();
    void seccion(const Seccion& s);
    void titulo(const QString& t);
    QString sustituir(const QString& plantilla);

private:
    // The canonical name of a table of Rep.mdb, and its fields.
    const QStringList& campos(const QString& tabla);
    QString tablaReal(const QString& tabla);
    QString campoReal(const QString& tabla, const QString& campo);
    const std::map<QString, QString>& primeraFila(const QString& tabla);
    QString valorDe(const QString& tabla, const QString& campo);
    qint64 cuenta(const QString& tabla);
    Filas leer(const Seccion& s);

    void bloque(Alineacion a, bool saltoAntes = false);
    void texto(const Seccion& s);
    void tabla(const Seccion& s);
    void cuadro(const Seccion& s);
    void alFinal() { cursor_.movePosition(QTextCursor::End); }
    void escribirCelda(QTextTable* t, int fila, int col, const QString& texto, Alineacion a,
                       const QTextCharFormat& cf, const QColor& fondo = {}, const QString& segunda = {});
    QTextTable* nuevaTabla(int filas, const std::vector<double>& anchos, bool encabezado);

    Conexion& rep_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    bool vacio_ = true;            // nothing written yet: the first block is reused
    bool saltoPendiente_ = false;  // a page break waits for the next block
    std::map<QString, QStringList> campos_;
    std::map<QString, std::map<QString, QString>> primeras_;
};

const QStringList& Constructor::campos(const QString& tabla) {
    const QString clave = tabla.toLower();
    auto it = campos_.find(clave);
    if (it != campos_.end()) return it->second;
    if (!rep_.tieneTabla(tabla))
        throw ErrorLayout(QStringLiteral("la tabla \"%1\" no está en Rep.mdb").arg(tabla));
    return campos_[clave] = rep_.columnasDe(tabla);
}

QString Constructor::tablaReal(const QString& tabla) {
    campos(tabla);
    return rep_.valor(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {tabla})
        .toString();
}

QString Constructor::campoReal(const QString& tabla, const QString& campo) {
    for (const QString& c : campos(tabla))
        if (c.compare(campo, Qt::CaseInsensitive) == 0) return c;
    throw ErrorLayout(QStringLiteral("la tabla \"%1\" de Rep.mdb no tiene el campo \"%2\"").arg(tabla, campo));
}

const std::map<QString, QString>& Constructor::primeraFila(const QString& tabla) {
    const QString clave = tabla.toLower();
    auto it = primeras_.find(clave);
    if (it != primeras_.end()) return it->second;
    const QStringList& cols = campos(tabla);
    std::map<QString, QString> fila;
    Consulta c(rep_, QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(comillas(tablaReal(tabla))));
    if (c.siguiente())
        for (int i = 0; i < cols.size(); ++i) fila[cols[i].toLower()] = textoDe(c.valor(i));
    return primeras_[clave] = std::move(fila);
}

// "{Tabla.campo}" becomes that field of the table's first row, "{#Tabla}" the
// number of rows of the table. A line whose every such value is empty is
// left out, so that an empty value does not leave its caption behind.
QString Constructor::sustituir(const QString& plantilla) {
    static const QRegularExpression marca(
        QStringLiteral("\\{(?:#([A-Za-z_][A-Za-z0-9_]*)|([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*))\\}"));
    QStringList lineas;
    for (const QString& linea : plantilla.split(QLatin1Char('\n'))) {
        QString r;
        int desde = 0;
        int marcas = 0;
        bool algunValor = false;
        auto it = marca.globalMatch(linea);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString valor = m.hasCaptured(1) ? QString::number(cuenta(m.captured(1))) : valorDe(m.captured(2), m.captured(3));
            r += linea.mid(desde, m.capturedStart() - desde) + valor;
            desde = static_cast<int>(m.capturedEnd());
            ++marcas;
            algunValor = algunValor || !valor.trimmed().isEmpty();
        }
        r += linea.mid(desde);
        if (marcas == 0 || algunValor) lineas << r;
    }
    return lineas.join(QLatin1Char('\n'));
}

QString Constructor::valorDe(const QString& tabla, const QString& campo) {
    const QString real = campoReal(tabla, campo);
    const auto& fila = primeraFila(tabla);
    const auto f = fila.find(real.toLower());
    return f == fila.end() ? QString() : f->second;
}

qint64 Constructor::cuenta(const QString& tabla) {
    campos(tabla);
    return rep_.valor(QStringLiteral("SELECT count(*) FROM %1").arg(comillas(tablaReal(tabla)))).toLongLong();
}

void Constructor::bloque(Alineacion a, bool saltoAntes) {
    QTextBlockFormat bf;
    bf.setAlignment(alineacionQt(a));
    if (saltoAntes || saltoPendiente_) bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    saltoPendiente_ = false;
    alFinal();
    if (vacio_) {
        cursor_.setBlockFormat(bf);
        vacio_ = false;
    } else {
        cursor_.insertBlock(bf);
    }
}

void Constructor::membrete() {
    if (!rep_.tieneTabla(QStringLiteral("usuario"))) return;
    const auto& u = primeraFila(QStringLiteral("usuario"));
    auto campo = [&](const char* n) {
        const auto it = u.find(QLatin1String(n));
        return it == u.end() ? QString() : it->second.trimmed();
    };
    QStringList lineas;
    QString localidad = campo("localidad");
    if (!campo("cp").isEmpty()) localidad += (localidad.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(CP %1)").arg(campo("cp"));
    for (const QString& l : {campo("direccion"), localidad}) if (!l.isEmpty()) lineas << l;
    if (!campo("telefono").isEmpty()) lineas << QStringLiteral("Tel: ") + campo("telefono");
    if (!campo("email").isEmpty()) lineas << campo("email");

    // The logo is drawn only when its file is a picture that can be read.
    QImage logo;
    const QString rutaLogo = campo("logo");
    if (!rutaLogo.isEmpty() && QFileInfo(rutaLogo).isFile()) {
        QImageReader lector(rutaLogo);
        lector.setAutoTransform(true);
        logo = lector.read();
    }
    if (campo("nombre").isEmpty() && lineas.isEmpty() && logo.isNull()) return;

    bloque(Alineacion::Izquierda);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    const int columnas = logo.isNull() ? 1 : 2;
    // The picture about 2 cm high on paper, keeping its proportions, and
    // at most a quarter of the page wide.
    const double alto = 75;
    const double ancho = std::min(alto * logo.width() / std::max(1, logo.height()), 170.0);
    if (columnas == 2)
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, ancho + 12), QTextLength(QTextLength::VariableLength, 0)});
    QTextTable* t = cursor_.insertTable(1, columnas, tf);
    if (!logo.isNull()) {
        const QUrl url(QStringLiteral("morvane://logo"));
        doc_.addResource(QTextDocument::ImageResource, url, logo);
        QTextImageFormat img;
        img.setName(url.toString());
        img.setWidth(ancho);
        img.setHeight(ancho * logo.height() / std::max(1, logo.width()));
        t->cellAt(0, 0).firstCursorPosition().insertImage(img);
    }
    QTextCursor c = t->cellAt(0, columnas - 1).firstCursorPosition();
    QTextCharFormat nombre = formatoDe(Estilo::Subtitulo);
    nombre.setFontPointSize(13);
    bool primera = true;
    if (!campo("nombre").isEmpty()) {
        c.insertText(campo("nombre"), nombre);
        primera = false;
    }
    for (const QString& l : lineas) {
        if (!primera) c.insertBlock();
        primera = false;
        c.insertText(l, formatoDe(Estilo::Normal));
    }
    alFinal();
    // A rule under the heading.
    QTextBlockFormat regla;
    regla.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    cursor_.insertBlock(regla);
}

void Constructor::titulo(const QString& t) {
    const QString texto = sustituir(t);
    if (texto.trimmed().isEmpty()) return;
    bloque(Alineacion::Centro);
    QTextBlockFormat bf = cursor_.blockFormat();
    bf.setTopMargin(4);
    bf.setBottomMargin(8);
    cursor_.setBlockFormat(bf);
    cursor_.insertText(texto, formatoDe(Estilo::Titulo));
}

void Constructor::seccion(const Seccion& s) {
    switch (s.tipo) {
    case Seccion::Tipo::Texto: texto(s); break;
    case Seccion::Tipo::Tabla: tabla(s); break;
    case Seccion::Tipo::Cuadro: cuadro(s); break;
    case Seccion::Tipo::Salto: saltoPendiente_ = !vacio_; break;
    }
}

void Constructor::texto(const Seccion& s) {
    const QString t = sustituir(s.texto);
    if (t.isEmpty() && s.texto.contains(QLatin1Char('{'))) return;
    const QStringList lineas = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lineas.size(); ++i) {
        bloque(s.alineacion);
        if (i == 0 && (s.estilo == Estilo::Subtitulo || s.estilo == Estilo::Titulo)) {
            QTextBlockFormat bf = cursor_.blockFormat();
            bf.setTopMargin(6);
            cursor_.setBlockFormat(bf);
        }
        cursor_.insertText(lineas[i], formatoDe(s.estilo));
    }
}

Filas Constructor::leer(const Seccion& s) {
    QStringList nombres;
    auto agregar = [&](const QString& campo) {
        const QString real = campoReal(s.tabla, campo);
        if (!nombres.contains(real, Qt::CaseInsensitive)) nombres << real;
    };
    for (const Columna& c : s.columnas) {
        agregar(c.campo);
        if (!c.fondoCampo.isEmpty()) agregar(c.fondoCampo);
        if (!c.segundaLinea.isEmpty()) agregar(c.segundaLinea);
    }
    if (s.destacar) agregar(s.destacar->campo);
    if (s.grupo) agregar(s.grupo->campo);
    if (s.totales)
        for (const Total& t : s.totales->campos) agregar(t.campo);

    Filas r;
    QStringList citados;
    for (int i = 0; i < nombres.size(); ++i) {
        r.indice[nombres[i].toLower()] = i;
        citados << comillas(nombres[i]);
    }
    Consulta c(rep_, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(citados.join(QLatin1Char(',')), comillas(tablaReal(s.tabla))));
    while (c.siguiente()) {
        std::vector<QVariant> fila;
        fila.reserve(static_cast<size_t>(nombres.size()));
        for (int i = 0; i < nombres.size(); ++i) fila.push_back(c.valor(i));
        r.filas.push_back(std::move(fila));
    }
    return r;
}

QTextTable* Constructor::nuevaTabla(int filas, const std::vector<double>& anchos, bool encabezado) {
    QTextTableFormat tf;
    tf.setBorder(0.5);
    tf.setBorderBrush(kBorde);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setHeaderRowCount(encabezado ? 1 : 0);
    double suma = 0;
    for (double a : anchos) suma += a;
    QVector<QTextLength> restricciones;
    for (double a : anchos) restricciones << QTextLength(QTextLength::PercentageLength, 100 * a / suma);
    tf.setColumnWidthConstraints(restricciones);
    if (saltoPendiente_) tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    saltoPendiente_ = false;
    bloque(Alineacion::Izquierda);
    return cursor_.insertTable(filas, static_cast<int>(anchos.size()), tf);
}

void Constructor::escribirCelda(QTextTable* t, int fila, int col, const QString& texto, Alineacion a,
                                const QTextCharFormat& cf, const QColor& fondo, const QString& segunda) {
    QTextTableCell celda = t->cellAt(fila, col);
    if (fondo.isValid()) {
        QTextCharFormat f = celda.format();
        f.setBackground(fondo);
        celda.setFormat(f);
    }
    QTextCursor c = celda.firstCursorPosition();
    if (a != Alineacion::Izquierda) {
        QTextBlockFormat bf;
        bf.setAlignment(alineacionQt(a));
        c.setBlockFormat(bf);
    }
    c.insertText(texto, cf);
    // The second line, on a block of its own and a little smaller; none when
    // it has nothing to show, so an empty cell stays one line high.
    if (!segunda.trimmed().isEmpty()) {
        c.insertBlock();
        QTextCharFormat menor = cf;
        menor.setFontPointSize(kPuntos - 1.5);
        c.insertText(segunda, menor);
    }
}

void Constructor::tabla(const Seccion& s) {
    const Filas datos = leer(s);

    // Columns shown: a column that may be left out is, when no row has a value.
    std::vector<const Columna*> columnas;
    for (const Columna& c : s.columnas) {
        bool conValor = !c.ocultarSiVacia;
        for (size_t i = 0; !conValor && i < datos.filas.size(); ++i)
            conValor = !textoDe(datos.valor(i, c.campo)).trimmed().isEmpty();
        if (conValor) columnas.push_back(&c);
    }
    if (columnas.empty()) return;
    std::vector<double> anchos;
    for (const Columna* c : columnas) anchos.push_back(c->ancho);

    if (datos.filas.empty() && !s.vacia.isEmpty()) {
        QTextTable* t = nuevaTabla(1, anchos, true);
        for (size_t k = 0; k < columnas.size(); ++k)
            escribirCelda(t, 0, static_cast<int>(k), columnas[k]->titulo, columnas[k]->alineacion,
                          formatoDe(Estilo::Negrita), kFondoEncabezado);
        alFinal();
        bloque(Alineacion::Izquierda);
        cursor_.insertText(s.vacia, formatoDe(Estilo::Nota));
        return;
    }

    // Groups: runs of consecutive rows with one value of the group's field.
    std::vector<std::pair<size_t, size_t>> grupos;  // [first, last)
    for (size_t i = 0; i < datos.filas.size();) {
        size_t j = i + 1;
        if (s.grupo)
            while (j < datos.filas.size() && textoDe(datos.valor(j, s.grupo->campo)) == textoDe(datos.valor(i, s.grupo->campo))) ++j;
        else
            j = datos.filas.size();
        grupos.emplace_back(i, j);
        i = j;
    }
    if (grupos.empty()) grupos.emplace_back(0, 0);

    auto filaTotales = [&](QTextTable* t, int fila, size_t desde, size_t hasta, const QString& etiqueta) {
        const QTextCharFormat cf = formatoDe(Estilo::Negrita);
        // Each total under its own column; the label fills the free columns
        // from the first free one up to the next total.
        std::vector<QString> valor(columnas.size());
        std::vector<bool> ocupada(columnas.size(), false);
        for (const Total& tot : s.totales->campos) {
            for (size_t k = 0; k < columnas.size(); ++k) {
                if (ocupada[k] || columnas[k]->campo.compare(tot.campo, Qt::CaseInsensitive) != 0) continue;
                if (tot.operacion == Operacion::Cuenta) {
                    valor[k] = QString::number(hasta - desde);
                } else {
                    // Money adds up exactly, whether staged as text or as a stored real.
                    valores::Decimal suma;
                    for (size_t i = desde; i < hasta; ++i) {
                        const QVariant& v = datos.valor(i, tot.campo);
                        const auto d = v.typeId() == QMetaType::Double ? valores::Decimal::deReal(v.toDouble())
                                                                        : valores::Decimal::leer(textoDe(v).trimmed());
                        if (d) suma += *d;
                    }
                    valor[k] = suma.fijo(tot.decimales);
                }
                ocupada[k] = true;
                break;
            }
        }
        size_t inicio = 0;
        while (inicio < columnas.size() && ocupada[inicio]) ++inicio;
        size_t fin = inicio;
        while (fin < columnas.size() && !ocupada[fin]) ++fin;
        if (fin - inicio > 1) t->mergeCells(fila, static_cast<int>(inicio), 1, static_cast<int>(fin - inicio));
        for (size_t k = 0; k < columnas.size(); ++k) {
            if (k > inicio && k < fin) continue;  // inside the label's cell
            const bool esEtiqueta = k == inicio;
            escribirCelda(t, fila, static_cast<int>(k), esEtiqueta ? etiqueta : valor[k],
                          esEtiqueta ? Alineacion::Izquierda : columnas[k]->alineacion, cf, kFondoGrupo);
        }
    };

    const bool subtotales = s.grupo && s.grupo->subtotales;
    for (size_t g = 0; g < grupos.size(); ++g) {
        const auto [desde, hasta] = grupos[g];
        if (s.grupo && hasta > desde) {
            bloque(Alineacion::Izquierda, g > 0 && s.grupo->saltoDePagina);
            QTextBlockFormat bf = cursor_.blockFormat();
            bf.setTopMargin(6);
            cursor_.setBlockFormat(bf);
            QString titulo = s.grupo->titulo;
            titulo.replace(QLatin1String("{valor}"), textoDe(datos.valor(desde, s.grupo->campo)));
            cursor_.insertText(sustituir(titulo), formatoDe(Estilo::Subtitulo));
        }
        const int extra = subtotales ? 1 : 0;
        QTextTable* t = nuevaTabla(1 + static_cast<int>(hasta - desde) + extra, anchos, true);
        for (size_t k = 0; k < columnas.size(); ++k)
            escribirCelda(t, 0, static_cast<int>(k), columnas[k]->titulo, columnas[k]->alineacion,
                          formatoDe(Estilo::Negrita), kFondoEncabezado);
        for (size_t i = desde; i < hasta; ++i) {
            QTextCharFormat cf = formatoDe(Estilo::Normal);
            if (s.destacar) {
                const QVariant& v = datos.valor(i, s.destacar->campo);
                bool cumple = false;
                switch (s.destacar->cuando) {
                case Condicion::Si: cumple = esSi(v); break;
                case Condicion::No: cumple = !esSi(v); break;
                case Condicion::Vacio: cumple = textoDe(v).trimmed().isEmpty(); break;
                case Condicion::Lleno: cumple = !textoDe(v).trimmed().isEmpty(); break;
                }
                if (cumple) {
                    if (s.destacar->negrita) cf.setFontWeight(QFont::Bold);
                    if (s.destacar->color.isValid()) cf.setForeground(s.destacar->color);
                }
            }
            for (size_t k = 0; k < columnas.size(); ++k) {
                const Columna& col = *columnas[k];
                const QVariant& v = datos.valor(i, col.campo);
                const QString texto = col.formato == Formato::SiNo ? (esSi(v) ? QStringLiteral("Sí") : QStringLiteral("No")) : textoDe(v);
                QColor fondo;
                if (!col.fondoCampo.isEmpty()) {
                    const auto it = col.fondoColores.find(textoDe(datos.valor(i, col.fondoCampo)));
                    if (it != col.fondoColores.end()) fondo = it->second;
                }
                const QString segunda = col.segundaLinea.isEmpty() ? QString() : textoDe(datos.valor(i, col.segundaLinea));
                escribirCelda(t, static_cast<int>(i - desde) + 1, static_cast<int>(k), texto, col.alineacion, cf, fondo, segunda);
            }
        }
        if (subtotales) filaTotales(t, static_cast<int>(hasta - desde) + 1, desde, hasta, QStringLiteral("Subtotal"));
    }
    if (s.totales) {
        QTextTable* t = nuevaTabla(1, anchos, false);
        filaTotales(t, 0, 0, datos.filas.size(), s.totales->etiqueta);
    }
    alFinal();
}

void Constructor::cuadro(const Seccion& s) {
    std::vector<double> anchos = s.anchos;
    if (anchos.empty()) anchos.assign(static_cast<size_t>(s.columnasCuadro), 1);
    QTextTable* t = nuevaTabla(s.filas, anchos, false);
    for (const Celda& c : s.celdas) {
        if (c.alto > 1 || c.ancho > 1) t->mergeCells(c.fila, c.columna, c.alto, c.ancho);
        QTextTableCell celda = t->cellAt(c.fila, c.columna);
        QTextTableCellFormat f = celda.format().toTableCellFormat();
        f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        if (c.fondo.isValid()) f.setBackground(c.fondo);
        celda.setFormat(f);
        QTextCursor cur = celda.firstCursorPosition();
        QTextBlockFormat bf;
        bf.setAlignment(alineacionQt(c.alineacion));
        cur.setBlockFormat(bf);
        const QStringList lineas = sustituir(c.texto).split(QLatin1Char('\n'));
        for (int i = 0; i < lineas.size(); ++i) {
            if (i > 0) cur.insertBlock(bf);
            cur.insertText(lineas[i], formatoDe(c.estilo));
        }
    }
    alFinal();
}

std::unique_ptr<QTextDocument> documentoNuevo() {
    auto doc = std::make_unique<QTextDocument>();
    QFont fuente = doc->defaultFont();
    fuente.setPointSizeF(kPuntos);
    doc->setDefaultFont(fuente);
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);  // a report is written once, never undone
    return doc;
}

}  // namespace

Reporte renderizar(const Layout& layout, Conexion& rep) {
    Reporte r;
    r.documento = documentoNuevo();
    r.orientacion = layout.orientacion;
    Constructor c(rep, *r.documento);
    if (layout.membrete) c.membrete();
    r.titulo = c.sustituir(layout.titulo).simplified();
    c.titulo(layout.titulo);
    for (const Seccion& s : layout.secciones) c.seccion(s);
    r.documento->setMetaInformation(QTextDocument::DocumentTitle, r.titulo);
    return r;
}

Reporte reporteVacio() {
    Reporte r;
    r.documento = documentoNuevo();
    return r;
}

}  // namespace reportes
