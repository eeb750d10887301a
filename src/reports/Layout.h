#pragma once
// A report layout: a small JSON document that says what a print-out shows
// and how, read from a .rpt file of the application folder. It names tables
// and fields of Rep.mdb and holds texts; it holds no SQL, no path and no
// command. Reading checks its shape; the names it uses are checked against
// Rep.mdb when it is rendered.

#include <QColor>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace reportes {

// A layout that cannot be used; the text says why, in Spanish.
class ErrorLayout : public std::runtime_error {
public:
    explicit ErrorLayout(const QString& motivo);
    const QString& motivo() const { return motivo_; }

private:
    QString motivo_;
};

enum class Alineacion { Izquierda, Centro, Derecha };
enum class Estilo { Normal, Negrita, Subtitulo, Titulo, Nota };
enum class Formato { Texto, SiNo };
enum class Condicion { Si, No, Vacio, Lleno };
enum class Operacion { Suma, Cuenta };

struct Columna {
    QString titulo;
    QString campo;
    double ancho = 1;  // relative to the other columns
    Alineacion alineacion = Alineacion::Izquierda;
    Formato formato = Formato::Texto;
    // The cell's background by the value of another field of the row.
    QString fondoCampo;
    std::map<QString, QColor> fondoColores;
    // Another field of the row printed under the cell's own text, a little
    // smaller (the sex under a cage's codes, which a black-and-white print
    // would otherwise lose with the background).
    QString segundaLinea;
    bool ocultarSiVacia = false;  // left out when no row has a value
};

// Rows that stand out (printed bold and/or coloured) by a field's value.
struct Destacar {
    QString campo;
    Condicion cuando = Condicion::Si;
    bool negrita = true;
    QColor color;  // invalid: the text keeps its colour
};

struct Total {
    QString campo;
    Operacion operacion = Operacion::Suma;
    int decimales = 2;
};

struct Totales {
    QString etiqueta;
    std::vector<Total> campos;
};

// Consecutive rows with one value of a field form a group under a heading.
struct Grupo {
    QString campo;
    QString titulo = QStringLiteral("{valor}");
    bool saltoDePagina = false;
    bool subtotales = false;
};

struct Celda {
    int fila = 0;
    int columna = 0;
    int alto = 1;   // rows it spans
    int ancho = 1;  // columns it spans
    QString texto;
    Alineacion alineacion = Alineacion::Centro;
    Estilo estilo = Estilo::Normal;
    QColor fondo;
};

struct Seccion {
    enum class Tipo { Texto, Tabla, Cuadro, Salto };
    Tipo tipo = Tipo::Texto;

    // Texto (and the cells of a cuadro): "{Tabla.campo}" takes the field of
    // the first row of that table, "{#Tabla}" its number of rows; a line
    // whose every such value is empty is left out.
    QString texto;
    Estilo estilo = Estilo::Normal;
    Alineacion alineacion = Alineacion::Izquierda;

    // Tabla: the rows of a staging table, in the order they were staged.
    QString tabla;
    std::vector<Columna> columnas;
    std::optional<Destacar> destacar;
    std::optional<Grupo> grupo;
    std::optional<Totales> totales;
    QString vacia;  // shown instead of the table when it has no rows

    // Cuadro: a fixed grid of texts.
    int filas = 0;
    int columnasCuadro = 0;
    std::vector<double> anchos;
    std::vector<Celda> celdas;
};

struct Layout {
    enum class Orientacion { Vertical, Horizontal };
    QString titulo;
    Orientacion orientacion = Orientacion::Vertical;
    bool membrete = true;  // the farm's data heading the first page
    std::vector<Seccion> secciones;
};

// Reads a layout from its JSON text.
Layout leerLayout(const QByteArray& json);
// Reads the layout file at this path; ErrorLayout when it is missing or unreadable.
Layout leerArchivoLayout(const QString& ruta);

}  // namespace reportes
