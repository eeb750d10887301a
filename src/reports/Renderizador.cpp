/*
 * Builds a report from a layout and the staging database Rep.mdb. The output is a rich-text
 * document holding the heading, the title, the texts and the small tables, with each list kept
 * beside it as a Lista whose place is marked by an empty frame. renderizar makes the document and
 * has Constructor write the heading, the title and every section in order through one cursor that
 * always appends at the end. The constructor keeps two flags between calls: one reuses the
 * document's first block, the other carries a requested page break onto whatever comes next. It
 * also caches each table's fields and first row by lower-case name. Reporte then finds the lists
 * again through the index each frame stores.
 */
#include "reports/Renderizador.h"

#include "data/Conexion.h"
#include "data/Valores.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <map>
#include <optional>

namespace reportes {
namespace {

constexpr double kPuntos = 9;  // body text size
// Fill of a list's heading row; kFondoGrupo fills subtotal rows and the totals table, kBorde
// colours the borders of tables and lists.
const QColor kFondoEncabezado(224, 224, 224);
const QColor kFondoGrupo(240, 240, 240);
const QColor kBorde(128, 128, 128);
// Where a frame of the document tells which list it stands for.
constexpr int kPropiedadLista = QTextFormat::UserProperty + 1;

// Wraps a table or field name in double quotes so SQL reads it as an identifier, even when it is
// also a keyword.
QString comillas(const QString& nombre) { return QLatin1Char('"') + nombre + QLatin1Char('"'); }

// Izquierda, and any value the switch does not list, ends up left-aligned.
Qt::Alignment alineacionQt(Alineacion a) {
    switch (a) {
    case Alineacion::Centro: return Qt::AlignHCenter;
    case Alineacion::Derecha: return Qt::AlignRight;
    case Alineacion::Izquierda: break;
    }
    return Qt::AlignLeft;
}

// Only what differs from the document's font is set; Normal returns an empty format, so its text
// takes the 9-point default from documentoNuevo.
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

// A null value becomes an empty string, so blank checks treat a missing value and an empty text
// alike.
QString textoDe(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A number counts as yes when it is not zero, so " 1 " and "-1" are yes and "0" is no; any other
// text is yes only when it reads "true" in any case; null is no.
bool esSi(const QVariant& v) {
    if (v.isNull()) return false;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (ok) return n != 0;
    return v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The query of the fields a section of a staging table reads, and where
// each field stands in its rows.
struct Lectura {
    // A SELECT of every field the section needs, each once, in rowid order.
    QString sql;
    std::map<QString, int> indice;  // field name (lower case) -> position

    // at() throws for a field the query does not select; lectura selects every field that the
    // columns, the highlight, the group and the totals name, which are the only ones asked here.
    int posicion(const QString& campo) const { return indice.at(campo.toLower()); }
};

// What the rows of a table add up to, for its totals: a sum for each total.
struct Acumulado {
    // Rows seen; sumas holds one sum per total, in the order of totales.campos, so index t of a
    // total is its sum's index.
    qint64 filas = 0;
    std::vector<valores::Decimal> sumas;
};

// Each total under its own column; the label fills the free columns from
// the first free one up to the next total. The texts of the row, and the
// columns the label spans.
struct FilaTotales {
    std::vector<QString> textos;
    size_t inicio = 0, fin = 0;
};

// Example: columns nombre, fecha, importe, nota and one total on importe. Only column 2 is taken,
// so inicio is 0 and fin is 2, and the label goes in column 0, spanning columns 0 and 1. nota
// stays empty. When every column holds a total, inicio equals the column count and no label is
// written.
FilaTotales filaTotales(const std::vector<const Columna*>& columnas, const Totales& totales, const Acumulado& acumulado,
                        const QString& etiqueta) {
    FilaTotales r;
    r.textos.resize(columnas.size());
    std::vector<bool> ocupada(columnas.size(), false);
    for (size_t t = 0; t < totales.campos.size(); ++t) {
        const Total& tot = totales.campos[t];
        for (size_t k = 0; k < columnas.size(); ++k) {
            // A total takes the first column with its field (case-insensitive) that is still free;
            // a second total on the same field needs a second such column, or it is not shown.
            if (ocupada[k] || columnas[k]->campo.compare(tot.campo, Qt::CaseInsensitive) != 0) continue;
            // Cuenta shows the row count; any other operation shows the sum with the total's own
            // number of decimals.
            r.textos[k] = tot.operacion == Operacion::Cuenta ? QString::number(acumulado.filas) : acumulado.sumas[t].fijo(tot.decimales);
            ocupada[k] = true;
            break;
        }
    }
    while (r.inicio < columnas.size() && ocupada[r.inicio]) ++r.inicio;
    r.fin = r.inicio;
    while (r.fin < columnas.size() && !ocupada[r.fin]) ++r.fin;
    if (r.inicio < columnas.size()) r.textos[r.inicio] = etiqueta;
    return r;
}

// Writes into the Reporte's document and list vector by reference, so the Reporte must outlive it.
// Every writing method moves the cursor to the end first, so the content is laid down strictly in
// call order.
class Constructor {
public:
    Constructor(Conexion& rep, Reporte& reporte) : rep_(rep), doc_(*reporte.documento), listas_(reporte.listas), cursor_(&doc_) {}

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
    Lectura lectura(const Seccion& s);
    std::vector<const Columna*> columnasConValor(const Seccion& s, const Lectura& l);

    void bloque(Alineacion a, bool saltoAntes = false);
    void texto(const Seccion& s);
    void tabla(const Seccion& s);
    void cuadro(const Seccion& s);
    void alFinal() { cursor_.movePosition(QTextCursor::End); }
    void escribirCelda(QTextTable* t, int fila, int col, const QString& texto, Alineacion a,
                       const QTextCharFormat& cf, const QColor& fondo = {});
    QTextTable* nuevaTabla(int filas, const std::vector<double>& anchos);
    Lista& nuevaLista(const std::vector<const Columna*>& columnas, const Seccion& s);
    void tituloDeGrupo(const Grupo& g, const QString& valor, bool saltoAntes);
    void tablaDeTotales(const std::vector<const Columna*>& columnas, const FilaTotales& total);

    Conexion& rep_;
    QTextDocument& doc_;
    std::vector<std::unique_ptr<Lista>>& listas_;
    QTextCursor cursor_;
    bool vacio_ = true;            // nothing written yet: the first block is reused
    bool saltoPendiente_ = false;  // a page break waits for the next block
    std::map<QString, QStringList> campos_;
    std::map<QString, std::map<QString, QString>> primeras_;
};

// The first lookup of a table asks the database; later ones, in any letter case, come from
// campos_. A table that is absent throws ErrorLayout rather than returning an empty list.
const QStringList& Constructor::campos(const QString& tabla) {
    const QString clave = tabla.toLower();
    auto it = campos_.find(clave);
    if (it != campos_.end()) return it->second;
    if (!rep_.tieneTabla(tabla))
        throw ErrorLayout(QStringLiteral("la tabla \"%1\" no está en Rep.mdb").arg(tabla));
    return campos_[clave] = rep_.columnasDe(tabla);
}

// campos() runs first so that a missing table throws. Then the SQLite schema gives the name
// exactly as stored, matched without regard to case, so "USUARIO" yields the stored spelling.
QString Constructor::tablaReal(const QString& tabla) {
    campos(tabla);
    return rep_.valor(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {tabla})
        .toString();
}

// Returns the field's stored spelling, matched without regard to case; a field the table lacks
// throws ErrorLayout naming both the table and the field.
QString Constructor::campoReal(const QString& tabla, const QString& campo) {
    for (const QString& c : campos(tabla))
        if (c.compare(campo, Qt::CaseInsensitive) == 0) return c;
    throw ErrorLayout(QStringLiteral("la tabla \"%1\" de Rep.mdb no tiene el campo \"%2\"").arg(tabla, campo));
}

// Reads the first row by rowid once per table, every field as text under its lower-case name. A
// table with no rows gives an empty map, and that empty map is cached too.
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
    // Compiled once. Names start with a letter or underscore; a brace with neither a dot nor a
    // leading # inside, such as "{valor}", does not match and stays as written.
    static const QRegularExpression marca(
        QStringLiteral("\\{(?:#([A-Za-z_][A-Za-z0-9_]*)|([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*))\\}"));
    QStringList lineas;
    // Each line is handled apart. Example: "Tel: {usuario.telefono}" with an empty phone is
    // dropped entirely. A line with no markers, even an empty one, is kept.
    for (const QString& linea : plantilla.split(QLatin1Char('\n'))) {
        QString r;
        int desde = 0;
        int marcas = 0;
        bool algunValor = false;
        auto it = marca.globalMatch(linea);
        while (it.hasNext()) {
            const auto m = it.next();
            // Group 1 is captured only in the "{#Tabla}" form; otherwise groups 2 and 3 hold the
            // table and the field.
            const QString valor = m.hasCaptured(1) ? QString::number(cuenta(m.captured(1))) : valorDe(m.captured(2), m.captured(3));
            r += linea.mid(desde, m.capturedStart() - desde) + valor;
            // The text between markers is copied as is; desde marks where the next stretch of
            // plain text begins.
            desde = static_cast<int>(m.capturedEnd());
            ++marcas;
            algunValor = algunValor || !valor.trimmed().isEmpty();
        }
        r += linea.mid(desde);
        // A count always gives a number, even "0", so a line holding a count is never dropped.
        if (marcas == 0 || algunValor) lineas << r;
    }
    return lineas.join(QLatin1Char('\n'));
}

// The field is checked first, so an unknown field throws even when the table is empty; with no
// rows the value is empty.
QString Constructor::valorDe(const QString& tabla, const QString& campo) {
    const QString real = campoReal(tabla, campo);
    const auto& fila = primeraFila(tabla);
    const auto f = fila.find(real.toLower());
    return f == fila.end() ? QString() : f->second;
}

// Counts every row; a missing table throws through campos().
qint64 Constructor::cuenta(const QString& tabla) {
    campos(tabla);
    return rep_.valor(QStringLiteral("SELECT count(*) FROM %1").arg(comillas(tablaReal(tabla)))).toLongLong();
}

// Starts a paragraph at the end of the document with the given alignment. The first call reuses
// the document's initial empty block, so the report does not open with a blank line. A pending
// break is consumed here; saltoAntes forces a break as well.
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

// The heading comes from the first row of the "usuario" table, when that table exists. Fields it
// lacks read as empty; the lines are address, locality with postcode, phone and email, each only
// when not blank.
void Constructor::membrete() {
    if (!rep_.tieneTabla(QStringLiteral("usuario"))) return;
    const auto& u = primeraFila(QStringLiteral("usuario"));
    auto campo = [&](const char* n) {
        const auto it = u.find(QLatin1String(n));
        return it == u.end() ? QString() : it->second.trimmed();
    };
    QStringList lineas;
    QString localidad = campo("localidad");
    // Example: localidad "Villa" and cp "1000" give "Villa (CP 1000)"; a postcode without a
    // locality gives just "(CP 1000)".
    if (!campo("cp").isEmpty()) localidad += (localidad.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(CP %1)").arg(campo("cp"));
    for (const QString& l : {campo("direccion"), localidad}) if (!l.isEmpty()) lineas << l;
    if (!campo("telefono").isEmpty()) lineas << QStringLiteral("Tel: ") + campo("telefono");
    if (!campo("email").isEmpty()) lineas << campo("email");

    // The logo is drawn only when its file is a picture that can be read.
    QImage logo;
    const QString rutaLogo = campo("logo");
    // A missing file, or one that cannot be read as a picture, leaves logo null, and then no
    // picture column is made.
    if (!rutaLogo.isEmpty() && QFileInfo(rutaLogo).isFile()) {
        QImageReader lector(rutaLogo);
        // Applies the orientation stored in the picture's metadata, so a rotated photo shows
        // upright.
        lector.setAutoTransform(true);
        logo = lector.read();
    }
    // Nothing to show: nothing is written and vacio_ stays true, so the title still reuses the
    // first block.
    if (campo("nombre").isEmpty() && lineas.isEmpty() && logo.isNull()) return;

    bloque(Alineacion::Izquierda);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // With a logo, the picture goes in column 0 and the texts in column 1; without one, everything
    // is in the single column.
    const int columnas = logo.isNull() ? 1 : 2;
    // The picture about 2 cm high on paper, keeping its proportions, and
    // at most a quarter of the page wide.
    const double alto = 75;
    // Example: a 300×150 logo gives 75·300/150 = 150 wide; a 600×100 one would give 450 and is
    // capped at 170. max(1, …) keeps a null picture from dividing by zero.
    const double ancho = std::min(alto * logo.width() / std::max(1, logo.height()), 170.0);
    if (columnas == 2)
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, ancho + 12), QTextLength(QTextLength::VariableLength, 0)});
    QTextTable* t = cursor_.insertTable(1, columnas, tf);
    if (!logo.isNull()) {
        // The URL is only a key inside this document: the image is stored as a resource under it,
        // and the image format names it.
        const QUrl url(QStringLiteral("morvane://logo"));
        doc_.addResource(QTextDocument::ImageResource, url, logo);
        QTextImageFormat img;
        img.setName(url.toString());
        img.setWidth(ancho);
        // The height follows the possibly capped width: a 600×100 logo at width 170 is about 28
        // high.
        img.setHeight(ancho * logo.height() / std::max(1, logo.width()));
        t->cellAt(0, 0).firstCursorPosition().insertImage(img);
    }
    // The last column holds the texts: column 0 without a logo, column 1 with one.
    QTextCursor c = t->cellAt(0, columnas - 1).firstCursorPosition();
    QTextCharFormat nombre = formatoDe(Estilo::Subtitulo);
    nombre.setFontPointSize(13);
    // Each text of the heading on two lines at most, however long.
    QTextBlockFormat parrafo = c.blockFormat();
    // Every paragraph of the texts carries this property, because insertBlock below reuses this
    // same format.
    parrafo.setProperty(kPropiedadLineasMaximas, 2);
    c.setBlockFormat(parrafo);
    bool primera = true;
    if (!campo("nombre").isEmpty()) {
        c.insertText(campo("nombre"), nombre);
        primera = false;
    }
    for (const QString& l : lineas) {
        // A paragraph break goes only between texts, so a missing name does not leave an empty
        // first line.
        if (!primera) c.insertBlock(parrafo);
        primera = false;
        c.insertText(l, formatoDe(Estilo::Normal));
    }
    // Leaves the table so that the rule follows it.
    alFinal();
    // A rule under the heading.
    QTextBlockFormat regla;
    // An empty paragraph carrying a full-width horizontal rule.
    regla.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    cursor_.insertBlock(regla);
}

// When the title is blank after substitution, nothing is written and no block is spent; otherwise
// it is centred in 15-point bold with 4 above and 8 below.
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

// A page break asked before anything is written is ignored, so the report never opens on a blank
// page. Consecutive breaks collapse into one pending break.
void Constructor::seccion(const Seccion& s) {
    switch (s.tipo) {
    case Seccion::Tipo::Texto: texto(s); break;
    case Seccion::Tipo::Tabla: tabla(s); break;
    case Seccion::Tipo::Cuadro: cuadro(s); break;
    case Seccion::Tipo::Salto: saltoPendiente_ = !vacio_; break;
    }
}

// Each line of the substituted text becomes its own paragraph in the section's style and
// alignment.
void Constructor::texto(const Seccion& s) {
    const QString t = sustituir(s.texto);
    // When substitution removed every line of a template that has a brace, the section writes
    // nothing; an empty template without braces still writes one empty paragraph.
    if (t.isEmpty() && s.texto.contains(QLatin1Char('{'))) return;
    const QStringList lineas = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lineas.size(); ++i) {
        bloque(s.alineacion);
        // Only the first paragraph of a title or subtitle gets 6 above.
        if (i == 0 && (s.estilo == Estilo::Subtitulo || s.estilo == Estilo::Titulo)) {
            QTextBlockFormat bf = cursor_.blockFormat();
            bf.setTopMargin(6);
            cursor_.setBlockFormat(bf);
        }
        cursor_.insertText(lineas[i], formatoDe(s.estilo));
    }
}

// Example: columns nombre and importe, grouped by nombre, give SELECT "nombre","importe" with
// nombre at 0 and importe at 1. Each field appears once under its stored name, in the order it is
// first mentioned.
Lectura Constructor::lectura(const Seccion& s) {
    QStringList nombres;
    auto agregar = [&](const QString& campo) {
        const QString real = campoReal(s.tabla, campo);
        // Duplicates are compared without regard to case, so "Nombre" and "nombre" are read once.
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

    Lectura r;
    QStringList citados;
    for (int i = 0; i < nombres.size(); ++i) {
        r.indice[nombres[i].toLower()] = i;
        citados << comillas(nombres[i]);
    }
    r.sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(citados.join(QLatin1Char(',')), comillas(tablaReal(s.tabla)));
    return r;
}

// The columns shown: a column that may be left out is, when no row has a
// value in it. Only then are the rows read an extra time.
std::vector<const Columna*> Constructor::columnasConValor(const Seccion& s, const Lectura& l) {
    // Columns without ocultarSiVacia are kept outright. The others are checked row by row until
    // each has shown a value that is not blank, and reading stops as soon as none are left to
    // check.
    std::vector<const Columna*> columnas;
    std::vector<const Columna*> dudosas;
    for (const Columna& c : s.columnas) (c.ocultarSiVacia ? dudosas : columnas).push_back(&c);
    if (!dudosas.empty()) {
        Consulta c(rep_, l.sql);
        while (!dudosas.empty() && c.siguiente())
            std::erase_if(dudosas, [&](const Columna* col) {
                // Whitespace alone counts as empty.
                if (textoDe(c.valor(l.posicion(col->campo))).trimmed().isEmpty()) return false;
                columnas.push_back(col);
                return true;
            });
    }
    // The kept columns were gathered in the order they were found; this puts them back in the
    // layout's order.
    std::vector<const Columna*> enOrden;
    for (const Columna& c : s.columnas)
        if (std::find(columnas.begin(), columnas.end(), &c) != columnas.end()) enOrden.push_back(&c);
    return enOrden;
}

// Widths are shares of the whole width: anchos 1, 2, 1 give 25%, 50% and 25%. A pending break
// moves onto the table's own format and is cleared before bloque, so the paragraph before the
// table does not break as well.
QTextTable* Constructor::nuevaTabla(int filas, const std::vector<double>& anchos) {
    QTextTableFormat tf;
    tf.setBorder(0.5);
    tf.setBorderBrush(kBorde);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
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

// A fill is set on the cell only when a valid colour is given. Left alignment is the default, so
// only other alignments touch the block format.
void Constructor::escribirCelda(QTextTable* t, int fila, int col, const QString& texto, Alineacion a,
                                const QTextCharFormat& cf, const QColor& fondo) {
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
}

// How a class of a list's rows is printed: in the format given, and a
// little smaller for the line under a cell's text.
Lista::Aspecto aspectoDe(const QTextCharFormat& cf, const QFont& base, const QColor& fondo = {}) {
    // Resolving against the base font fills whatever the format leaves unset from the document's
    // default. The second line is always 7.5 points, and a colour is recorded only when the format
    // sets a foreground.
    Lista::Aspecto a;
    a.fuente = cf.font().resolve(base);
    QTextCharFormat menor = cf;
    menor.setFontPointSize(kPuntos - 1.5);
    a.segunda = menor.font().resolve(base);
    if (cf.foreground().style() != Qt::NoBrush) a.color = cf.foreground().color();
    a.fondo = fondo;
    return a;
}

// A list goes beside the document; an empty frame marks its place, and the
// page break asked before it.
Lista& Constructor::nuevaLista(const std::vector<const Columna*>& columnas, const Seccion& s) {
    std::vector<double> anchos;
    std::vector<Qt::Alignment> alineaciones;
    bool segundas = false;
    for (const Columna* c : columnas) {
        anchos.push_back(c->ancho);
        alineaciones.push_back(alineacionQt(c->alineacion));
        segundas = segundas || !c->segundaLinea.isEmpty();
    }
    auto lista = std::make_unique<Lista>(std::move(anchos), std::move(alineaciones), segundas);
    const QFont base = doc_.defaultFont();
    lista->base = base;
    lista->colorBorde = kBorde;
    QTextCharFormat destacada = formatoDe(Estilo::Normal);
    if (s.destacar) {
        if (s.destacar->negrita) destacada.setFontWeight(QFont::Bold);
        if (s.destacar->color.isValid()) destacada.setForeground(s.destacar->color);
    }
    lista->aspectos[static_cast<size_t>(Lista::Clase::Encabezado)] = aspectoDe(formatoDe(Estilo::Negrita), base, kFondoEncabezado);
    lista->aspectos[static_cast<size_t>(Lista::Clase::Dato)] = aspectoDe(formatoDe(Estilo::Normal), base);
    lista->aspectos[static_cast<size_t>(Lista::Clase::Destacada)] = aspectoDe(destacada, base);
    lista->aspectos[static_cast<size_t>(Lista::Clase::Total)] = aspectoDe(formatoDe(Estilo::Negrita), base, kFondoGrupo);
    std::vector<QString> titulos;
    for (const Columna* c : columnas) titulos.push_back(c->titulo);
    lista->agregarFila(Lista::Clase::Encabezado, titulos);

    QTextFrameFormat ff;
    // The index equals the list's position once it is pushed below; listaDe reads it back.
    ff.setProperty(kPropiedadLista, static_cast<int>(listas_.size()));
    if (saltoPendiente_) ff.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    saltoPendiente_ = false;
    bloque(Alineacion::Izquierda);
    cursor_.insertFrame(ff);
    // Moves the cursor past the frame, so the next block lands after it and not inside it.
    alFinal();
    listas_.push_back(std::move(lista));
    return *listas_.back();
}

// The rows of a list as the query gives them: where each field a row is
// made of stands, and what a row adds to the list and to the totals.
class FilasDeLista {
public:
    // Resolves each field to its place in the query once; -1 marks a background or second-line
    // field that a column does not have.
    FilasDeLista(const Seccion& s, const std::vector<const Columna*>& columnas, const Lectura& l)
        : s_(s), columnas_(columnas), textos_(columnas.size()), segundas_(columnas.size()), fondos_(columnas.size()) {
        for (const Columna* k : columnas) {
            posiciones_.push_back({l.posicion(k->campo), k->fondoCampo.isEmpty() ? -1 : l.posicion(k->fondoCampo),
                                   k->segundaLinea.isEmpty() ? -1 : l.posicion(k->segundaLinea)});
            conSegundas_ = conSegundas_ || !k->segundaLinea.isEmpty();
            conFondos_ = conFondos_ || !k->fondoCampo.isEmpty();
        }
        grupo_ = s.grupo ? l.posicion(s.grupo->campo) : -1;
        destacar_ = s.destacar ? l.posicion(s.destacar->campo) : -1;
        if (s.totales)
            for (const Total& t : s.totales->campos) totales_.push_back(l.posicion(t.campo));
    }

    // Only meaningful for a section with a group; tabla calls it only then.
    QString grupo(const Consulta& c) const { return textoDe(c.valor(grupo_)); }

    // Adds the row the query stands on to the list.
    void agregar(const Consulta& c, Lista& lista) {
        for (size_t k = 0; k < columnas_.size(); ++k) {
            const Columna& col = *columnas_[k];
            const Posiciones& pos = posiciones_[k];
            const QVariant v = c.valor(pos.campo);
            textos_[k] = col.formato == Formato::SiNo ? (esSi(v) ? QStringLiteral("Sí") : QStringLiteral("No")) : textoDe(v);
            fondos_[k] = QColor();
            if (pos.fondo >= 0) {
                const auto it = col.fondoColores.find(textoDe(c.valor(pos.fondo)));
                if (it != col.fondoColores.end()) fondos_[k] = it->second;
            }
            // The second line only when it has something to show, so an
            // empty cell stays one line high.
            segundas_[k].clear();
            if (pos.segunda >= 0) {
                const QString segunda = textoDe(c.valor(pos.segunda));
                if (!segunda.trimmed().isEmpty()) segundas_[k] = segunda;
            }
        }
        lista.agregarFila(destacada(c) ? Lista::Clase::Destacada : Lista::Clase::Dato, textos_,
                          conSegundas_ ? std::span<const QString>(segundas_) : std::span<const QString>(),
                          conFondos_ ? std::span<const QColor>(fondos_) : std::span<const QColor>());
    }

    // Adds the row's amounts to each of the totals given.
    void acumular(const Consulta& c, std::initializer_list<Acumulado*> acumulados) const {
        for (Acumulado* a : acumulados) ++a->filas;
        for (size_t t = 0; t < totales_.size(); ++t) {
            // Money adds up exactly, whether staged as text or as a stored real.
            const QVariant v = c.valor(totales_[t]);
            const auto d = v.typeId() == QMetaType::Double ? valores::Decimal::deReal(v.toDouble())
                                                            : valores::Decimal::leer(textoDe(v).trimmed());
            if (!d) continue;
            for (Acumulado* a : acumulados) a->sumas[t] += *d;
        }
    }

    // No rows, and one default sum for each total.
    Acumulado acumuladoVacio() const { return Acumulado{0, std::vector<valores::Decimal>(totales_.size())}; }

private:
    // Si and No use esSi; Vacio and Lleno look at the trimmed text, so a value of only spaces
    // counts as empty.
    bool destacada(const Consulta& c) const {
        if (!s_.destacar) return false;
        const QVariant v = c.valor(destacar_);
        switch (s_.destacar->cuando) {
        case Condicion::Si: return esSi(v);
        case Condicion::No: return !esSi(v);
        case Condicion::Vacio: return textoDe(v).trimmed().isEmpty();
        case Condicion::Lleno: return !textoDe(v).trimmed().isEmpty();
        }
        return false;
    }

    struct Posiciones {
        int campo = -1, fondo = -1, segunda = -1;
    };
    const Seccion& s_;
    const std::vector<const Columna*>& columnas_;
    std::vector<Posiciones> posiciones_;
    int grupo_ = -1, destacar_ = -1;
    std::vector<int> totales_;
    bool conSegundas_ = false, conFondos_ = false;
    // The row being added, kept to reuse their room.
    std::vector<QString> textos_, segundas_;
    std::vector<QColor> fondos_;
};

// A group is a run of consecutive rows, not every row sharing a value: group values A, A, B, A
// give three lists, titled A, B and A.
void Constructor::tabla(const Seccion& s) {
    const Lectura l = lectura(s);
    const std::vector<const Columna*> columnas = columnasConValor(s, l);
    if (columnas.empty()) return;

    // The rows are read once, in staged order, straight into the lists: a
    // list for each group, a run of consecutive rows with one value of the
    // group's field.
    FilasDeLista filas(s, columnas, l);
    Acumulado general = filas.acumuladoVacio();
    Acumulado grupo = general;
    Lista* lista = nullptr;
    // Ends the current list, adding a subtotal row first when the group asks for one, and starts
    // the group's sums again from zero.
    auto cerrarGrupo = [&] {
        if (!lista) return;
        if (s.grupo && s.grupo->subtotales) {
            const FilaTotales t = filaTotales(columnas, *s.totales, grupo, QStringLiteral("Subtotal"));
            lista->fijarEtiqueta(static_cast<int>(t.inicio), static_cast<int>(t.fin));
            lista->agregarFila(Lista::Clase::Total, t.textos);
        }
        lista->cerrar();
        grupo = filas.acumuladoVacio();
    };
    Consulta c(rep_, l.sql);
    QString valorGrupo;
    int grupos = 0;
    while (c.siguiente()) {
        // A new group begins on the first row or when the group value changes.
        if (s.grupo && (!lista || filas.grupo(c) != valorGrupo)) {
            cerrarGrupo();
            valorGrupo = filas.grupo(c);
            // grupos > 0 allows the group's page break only between groups, never before the
            // first.
            tituloDeGrupo(*s.grupo, valorGrupo, grupos > 0);
            lista = &nuevaLista(columnas, s);
            ++grupos;
        } else if (!lista) {
            lista = &nuevaLista(columnas, s);
        }
        filas.agregar(c, *lista);
        filas.acumular(c, {&grupo, &general});
    }

    // With no rows and a vacia text, the list keeps only its heading, followed by the text as a
    // note, and no totals are written. Without a vacia text, the code falls through, and the
    // totals show counts and sums of zero.
    if (!lista) {
        // No rows: the heading, and what the layout says instead of them.
        lista = &nuevaLista(columnas, s);
        if (!s.vacia.isEmpty()) {
            lista->cerrar();
            bloque(Alineacion::Izquierda);
            cursor_.insertText(s.vacia, formatoDe(Estilo::Nota));
            return;
        }
    }
    // Closes the last list, with its subtotal when asked.
    cerrarGrupo();
    if (s.totales) tablaDeTotales(columnas, filaTotales(columnas, *s.totales, general, s.totales->etiqueta));
    alFinal();
}

// Writes a subtitle paragraph, 6 above, with "{valor}" replaced by the group value before the
// other markers are substituted.
void Constructor::tituloDeGrupo(const Grupo& g, const QString& valor, bool saltoAntes) {
    bloque(Alineacion::Izquierda, saltoAntes && g.saltoDePagina);
    QTextBlockFormat bf = cursor_.blockFormat();
    bf.setTopMargin(6);
    cursor_.setBlockFormat(bf);
    QString titulo = g.titulo;
    titulo.replace(QLatin1String("{valor}"), valor);
    cursor_.insertText(sustituir(titulo), formatoDe(Estilo::Subtitulo));
}

// The totals of a whole table: a small table of one row under the list.
void Constructor::tablaDeTotales(const std::vector<const Columna*>& columnas, const FilaTotales& total) {
    std::vector<double> anchos;
    for (const Columna* k : columnas) anchos.push_back(k->ancho);
    QTextTable* t = nuevaTabla(1, anchos);
    // With inicio 0 and fin 2, the label's two cells are merged into one; a span of one needs no
    // merge.
    if (total.fin - total.inicio > 1) t->mergeCells(0, static_cast<int>(total.inicio), 1, static_cast<int>(total.fin - total.inicio));
    for (size_t k = 0; k < columnas.size(); ++k) {
        if (k > total.inicio && k < total.fin) continue;  // inside the label's cell
        escribirCelda(t, 0, static_cast<int>(k), total.textos[k], k == total.inicio ? Alineacion::Izquierda : columnas[k]->alineacion,
                      formatoDe(Estilo::Negrita), kFondoGrupo);
    }
}

// A fixed grid of cells. Without widths, every column gets an equal share. Each cell is centred
// vertically and may be merged, filled and aligned, and its text is substituted and split into one
// paragraph per line.
void Constructor::cuadro(const Seccion& s) {
    std::vector<double> anchos = s.anchos;
    if (anchos.empty()) anchos.assign(static_cast<size_t>(s.columnasCuadro), 1);
    QTextTable* t = nuevaTabla(s.filas, anchos);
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

// The margin is zero so that the page margins are the only ones. The 9-point default font is what
// Normal text and the lists' aspects resolve against.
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

// Frames without the property, such as those of the small tables, or with an index outside the
// list vector, give nullptr.
const Lista* Reporte::listaDe(const QTextFrame& marco) const {
    const QVariant indice = marco.frameFormat().property(kPropiedadLista);
    if (!indice.isValid() || indice.toInt() < 0 || indice.toInt() >= static_cast<int>(listas.size())) return nullptr;
    return listas[static_cast<size_t>(indice.toInt())].get();
}

// Uses the document's plain text, with the stretch each list frame covers replaced by that list's
// plain text. Only direct children of the root frame are looked at, and frames that are not lists
// are left in place.
QString Reporte::texto() const {
    const QString documental = documento->toPlainText();
    // Each list's text in the place of its frame.
    QString t;
    qsizetype desde = 0;
    for (const QTextFrame* marco : documento->rootFrame()->childFrames()) {
        const Lista* l = listaDe(*marco);
        if (!l) continue;
        t += QStringView(documental).mid(desde, marco->firstPosition() - desde);
        t += l->textoPlano();
        desde = marco->lastPosition();
    }
    t += QStringView(documental).mid(desde);
    return t;
}

// The first cell, list by list, row by row and column by column, whose text equals the given one
// exactly; only cells where abarca is above 0 are considered.
std::optional<Reporte::Celda> Reporte::celdaCon(const QString& texto) const {
    for (const auto& l : listas)
        for (int f = 0; f < l->filas(); ++f)
            for (int c = 0; c < l->columnas(); ++c)
                if (l->abarca(f, c) > 0 && l->texto(f, c) == texto) return Celda{l.get(), f, c};
    return std::nullopt;
}

// Writes the heading, the title and the sections in that order. r.titulo is the substituted title
// with its whitespace collapsed to single spaces, and it is also stored as the document's title.
Reporte renderizar(const Layout& layout, Conexion& rep) {
    Reporte r;
    r.documento = documentoNuevo();
    r.orientacion = layout.orientacion;
    Constructor c(rep, r);
    if (layout.membrete) c.membrete();
    r.titulo = c.sustituir(layout.titulo).simplified();
    c.titulo(layout.titulo);
    for (const Seccion& s : layout.secciones) c.seccion(s);
    r.documento->setMetaInformation(QTextDocument::DocumentTitle, r.titulo);
    return r;
}

// A document with the 9-point font and zero margin but no content, no lists and the default
// orientation.
Reporte reporteVacio() {
    Reporte r;
    r.documento = documentoNuevo();
    return r;
}

}  // namespace reportes
