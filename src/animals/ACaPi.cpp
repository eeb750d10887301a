/*
 * A classification sheet screen for one animal. It builds a fixed-size window laid out in twips,
 * with a header of farm data, a list of the animal's stored sheets by date, a frame of four graded
 * options for each criterion, and a remarks box. Opening loads the list through listar and fills a
 * hidden panel with the animal's data. Picking a row reads that sheet and marks its grades. Add,
 * modify and delete write through escribir and then update the list model while cargandoLista_
 * keeps the row handlers from reloading. Printing shortens the window, lays the data panel over
 * the list, grabs an image of it and restores both.
 */
#include "animals/ACaPi.h"

#include "animals/ImpresionImagen.h"
#include "common/Cabana.h"
#include "common/Controles.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"
#include "data/Valores.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace fichas;

namespace {

// The client area, and its height while printing: the window 10100 twips
// high, title bar included, which leaves the bottom row of buttons out.
constexpr int kAncho = 11550;
constexpr int kAlto = 10350;
// The lowest criterion row ends at 8460 + 1245 = 9705 twips and the Imprimir and Cerrar buttons
// start at 9750, so a height of 9725 keeps every frame and leaves those buttons out of the image.
constexpr int kAltoImpreso = 9725;

const QString kAtencion = QStringLiteral("Atencion...");
// The background of the chosen option in each criterion; every other option keeps the ordinary
// button face.
const QColor kCian(0, 255, 255);

// A size of 0 or less keeps the base font's size, so callers pass 0 when they only want to set
// boldness.
QFont fuente(const QFont& base, double puntos, bool negrita) {
    QFont f = base;
    if (puntos > 0) f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// Both roles are set so that filled label and frame backgrounds and radio button faces all take
// the color; it shows only on widgets with autoFillBackground or a button face.
void pintar(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
}

// Where each criterion's frame stands: five rows of four, then a sixth
// row of three beside the remarks.
QRect marcoCriterio(int i) {
    // Example: i = 6 gives row 1, column 2, so x = 6720, y = 2010 + 1290 = 3300 and width 2445.
    static constexpr int columnas[] = {2190, 4440, 6720, 9180};
    static constexpr int anchos[] = {2235, 2265, 2445, 2355};
    if (i < 20) {
        const int fila = i / 4, col = i % 4;
        return rectTw(columnas[col], 2010 + fila * 1290, anchos[col], 1245);
    }
    static constexpr int izquierdas[] = {45, 2190, 4440};
    static constexpr int anchosSexta[] = {2130, 2235, 2265};
    // Only indices 20 to 22 reach this row: 20 sits at the far left, under the list panel.
    return rectTw(izquierdas[i - 20], 8460, anchosSexta[i - 20], 1245);
}

}  // namespace

// The widgets must exist before abrir fills them, so construction comes first.
ACaPi::ACaPi(const DatosAnimalFicha& animal, QWidget* padre) : QDialog(padre), animal_(animal) {
    construir();
    abrir();
}

void ACaPi::construir() {
    setObjectName(QStringLiteral("ACaPi"));
    setWindowTitle(QStringLiteral("Ficha de Clasificacion..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(tw(kAncho), tw(kAlto));
    construirEncabezado();
    construirPanelLista();
    construirPanelFicha();
    construirCriterios();

    auto* limpiar = new QPushButton(QStringLiteral("LIMPIAR PANTALLA"), this);
    limpiar->setObjectName(QStringLiteral("Command6"));
    limpiar->setAccessibleName(limpiar->text());
    limpiar->setFont(fuente(font(), 0, true));
    limpiar->setGeometry(rectTw(60, 9840, 2100, 390));
    auto* imprimirB = new BotonImagen(QStringLiteral("Imprimir"), this, QColor(70, 120, 190));
    imprimirB->setObjectName(QStringLiteral("Command5"));
    auto* cerrar = new BotonImagen(QStringLiteral("Cerrar"), this, QColor(200, 50, 50));
    cerrar->setObjectName(QStringLiteral("Command4"));
    // Example: Cerrar sits 60 twips from the right edge at x = 11550 - 60 - 1455 = 10035, and
    // Imprimir one button and 60 twips further left at 11550 - 120 - 2910 = 8520.
    for (auto* b : {imprimirB, cerrar}) b->fijarTamano(tw(1455), tw(555));
    cerrar->move(tw(kAncho - 60 - 1455), tw(9750));
    imprimirB->move(tw(kAncho - 120 - 2 * 1455), tw(9750));
    // With autoDefault off, a focused button does not become the dialog's default, so Enter in a
    // field presses nothing.
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    connect(limpiar, &QPushButton::clicked, this, &ACaPi::LimpiaPantalla);
    connect(imprimirB, &QPushButton::clicked, this, &ACaPi::imprimir);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
}

void ACaPi::construirEncabezado() {
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("Logo"));
    logo_->setAccessibleName(QStringLiteral("Logo"));
    logo_->setScaledContents(true);
    logo_->setGeometry(rectTw(60, 60, 1455, 1305));

    auto* titulo = new QLabel(QStringLiteral("Ficha de Clasificación"), this);
    titulo->setFont(fuente(font(), 18, true));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setGeometry(rectTw(1680, 300, 6300, 600));
    auto* raya = new QFrame(this);
    raya->setFrameShape(QFrame::HLine);
    raya->setFrameShadow(QFrame::Plain);
    raya->setGeometry(rectTw(2400, 930, 4860, 30));

    nombreGranja_ = new QLabel(this);
    nombreGranja_->setObjectName(QStringLiteral("Granja"));
    nombreGranja_->setFont(fuente(font(), 0, true));
    nombreGranja_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nombreGranja_->setGeometry(rectTw(kAncho - 60 - 3375, 60, 3375, 285));
    direccionGranja_ = new QLabel(this);
    direccionGranja_->setObjectName(QStringLiteral("Direccion"));
    direccionGranja_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    direccionGranja_->setGeometry(rectTw(kAncho - 60 - 3375, 345, 3375, 1080));

    cod_ = etiquetaDeValor(this, QStringLiteral("Codigo:"));
    cod_->setObjectName(QStringLiteral("Cod"));
    cod_->setFont(fuente(font(), 13.5, true));
    cod_->setAlignment(Qt::AlignCenter);
    cod_->setAutoFillBackground(true);
    pintar(cod_, QColor(192, 192, 192));
    cod_->setGeometry(rectTw(0, 1470, kAncho, 450));
}

void ACaPi::construirPanelLista() {
    panelLista_ = new QWidget(this);
    // The same rectangle as ficha_; the data panel covers this list only while printing.
    panelLista_->setGeometry(rectTw(45, 2010, 2130, 6405));
    auto* v = new QVBoxLayout(panelLista_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(tw(60));
    auto* encabezado = new QLabel(QStringLiteral("HISTORIAL DE FICHAS"), panelLista_);
    QFont negrita = fuente(font(), 0, true);
    negrita.setPixelSize(11);
    encabezado->setFont(negrita);
    encabezado->setAlignment(Qt::AlignCenter);
    encabezado->setAutoFillBackground(true);
    pintar(encabezado, QColor(192, 192, 192));
    v->addWidget(encabezado);
    lista_ = new ListaIconos(panelLista_);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setAccessibleName(QStringLiteral("HISTORIAL DE FICHAS"));
    // A blank first column and the short date in column 1. Sorting is off, so rows keep the
    // model's order: added rows go to the end, and so do modified ones.
    lista_->fijarColumnas({QString(), QStringLiteral("Fecha")}, {tw(400), tw(1500)});
    lista_->fijarOrdenable(false);
    v->addWidget(lista_, 1);
    fecha_ = new SelectorFecha(panelLista_);
    fecha_->setObjectName(QStringLiteral("Fecha"));
    fecha_->setAccessibleName(QStringLiteral("Fecha"));
    v->addWidget(fecha_);
    const std::pair<const char*, const char*> botones[] = {
        {"Agregar", "Command1"}, {"Eliminar", "Command2"}, {"Modificar", "Command3"}};
    for (const auto& [etiqueta, nombre] : botones) {
        auto* b = new BotonImagen(QString::fromLatin1(etiqueta), panelLista_);
        b->setObjectName(QString::fromLatin1(nombre));
        b->fijarTamano(tw(2130), tw(480));
        v->addWidget(b);
    }
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this, &ACaPi::agregar);
    connect(findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this, &ACaPi::eliminar);
    connect(findChild<QPushButton*>(QStringLiteral("Command3")), &QPushButton::clicked, this, &ACaPi::modificar);
    connect(lista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual) {
                // A row reached with the mouse is shown by the press itself.
                if (!cargandoLista_ && actual.isValid() && QGuiApplication::mouseButtons() == Qt::NoButton)
                    alElegirFila(actual.row());
            });
    // Every press shows its sheet, also the one already picked (after a clear, say).
    connect(lista_, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) {
        if (!cargandoLista_ && i.isValid()) alElegirFila(i.row());
    });
}

void ACaPi::construirPanelFicha() {
    ficha_ = new QFrame(this);
    ficha_->setObjectName(QStringLiteral("Ficha"));
    ficha_->setGeometry(rectTw(45, 2010, 2130, 6405));
    ficha_->setAutoFillBackground(true);
    pintar(ficha_, Qt::white);
    auto* v = new QVBoxLayout(ficha_);
    v->setContentsMargins(tw(60), tw(60), tw(60), tw(60));
    v->setSpacing(tw(45));
    auto* titulo = new QLabel(QStringLiteral("Fecha de Ficha"), ficha_);
    titulo->setFont(fuente(font(), 12, true));
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    fechaFicha_ = new QLabel(ficha_);
    fechaFicha_->setAlignment(Qt::AlignCenter);
    v->addWidget(fechaFicha_);
    const QString leyendas[] = {QStringLiteral("Codigo:"),
                                QStringLiteral("Sexo"),
                                QStringLiteral("Fecha de Nacimiento"),
                                QStringLiteral("Ubicacion"),
                                QStringLiteral("Categoria de Piel"),
                                QStringLiteral("Edad de Clasificacion")};
    // valoresFicha_ must hold as many labels as leyendas has captions; llenarFicha writes indices
    // 0 to 5.
    for (size_t i = 0; i < valoresFicha_.size(); ++i) {
        auto* raya = new QFrame(ficha_);
        raya->setFixedHeight(2);
        raya->setStyleSheet(QStringLiteral("border: none; border-top: 1px dotted rgb(128, 128, 128);"));
        v->addWidget(raya);
        auto* leyenda = new QLabel(leyendas[i], ficha_);
        QFont negrita = fuente(font(), 0, true);
        negrita.setPixelSize(11);
        leyenda->setFont(negrita);
        leyenda->setAlignment(Qt::AlignCenter);
        v->addWidget(leyenda);
        valoresFicha_[i] = etiquetaDeValor(ficha_, leyendas[i]);
        valoresFicha_[i]->setAlignment(Qt::AlignCenter);
        valoresFicha_[i]->setWordWrap(true);
        v->addWidget(valoresFicha_[i]);
    }
    v->addStretch(1);
    // Hidden until imprimir shows it over the list panel.
    ficha_->hide();
}

void ACaPi::construirCriterios() {
    // Small and a little tight, as the option texts need in frames this narrow.
    QFont chica = fuente(font(), 0, false);
    chica.setPixelSize(10);
    chica.setLetterSpacing(QFont::PercentageSpacing, 93);
    // Option ids are the grades, so checkedId returns the grade directly.
    for (int i = 0; i < kCriterios; ++i) {
        const Criterio& c = criterios()[static_cast<size_t>(i)];
        auto* marco = new QGroupBox(c.titulo, this);
        marco->setObjectName(c.grupo);
        marco->setAccessibleName(c.titulo);
        marco->setFont(fuente(chica, 0, true));
        marco->setGeometry(marcoCriterio(i));
        grupos_[static_cast<size_t>(i)] = new QButtonGroup(marco);
        // Options are made from grade 4 down, so grade 4 is on top. Example: grade 4 at y = 240
        // twips, grade 1 at 240 + 3 * 240 = 960.
        for (int grado = 4; grado >= 1; --grado) {
            auto* o = new QRadioButton(textoOpcion(c, grado), marco);
            o->setObjectName(c.grupo + QString::number(grado));
            o->setFont(chica);
            o->setAutoFillBackground(true);
            pintar(o, colorCaraBoton());
            o->setGeometry(tw(30), tw(240 + (4 - grado) * 240), marco->width() - tw(45), tw(240));
            grupos_[static_cast<size_t>(i)]->addButton(o, grado);
        }
        // An option chosen by a screen reader is toggled, not clicked.
        connect(grupos_[static_cast<size_t>(i)], &QButtonGroup::idToggled, this, [this, i](int grado, bool elegida) {
            // Only the option being checked repaints the frame; the option losing its check is
            // covered by Grisear's reset.
            if (elegida) Grisear(i, grado);
        });
    }
    auto* marco = new QGroupBox(QStringLiteral("OBSERVACIONES "), this);
    marco->setFont(fuente(chica, 0, true));
    marco->setGeometry(rectTw(6720, 8460, 4770, 1245));
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(tw(60), tw(180), tw(60), tw(60));
    observaciones_ = new QPlainTextEdit(marco);
    observaciones_->setObjectName(QStringLiteral("Observaciones"));
    observaciones_->setAccessibleName(QStringLiteral("OBSERVACIONES "));
    // Tab leaves the box, as in every other box, instead of typing itself.
    observaciones_->setTabChangesFocus(true);
    observaciones_->setFont(font());
    observaciones_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(observaciones_);
}

// ---- Opening ----

void ACaPi::abrir() {
    // New sheets default to today's date.
    fecha_->setDate(QDate::currentDate());
    // A failed listing leaves the list empty without a message.
    try {
        std::vector<FilaLista> filas;
        for (const auto& r : listar(animal_.codigo))
            filas.push_back({QString(), {QString(), valores::fechaCorta(r.fecha)}, r.id});
        // No row is picked at opening: modify and delete wait for a pick.
        lista_->modelo()->cargar(std::move(filas));
    } catch (const ErrorBase&) {
    }
    const cabana::Datos granja = cabana::leer();
    nombreGranja_->setText(granja.nombre);
    direccionGranja_->setText(
        bloqueDireccion(granja.direccion, granja.localidad, granja.cp, granja.telefono, granja.email)
            .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QPixmap imagen;
    // The logo stays blank when the path fails esImagenValida or the file does not load.
    if (cabana::esImagenValida(granja.logo) && imagen.load(granja.logo)) logo_->setPixmap(imagen);
    llenarFicha(animal_);
}

void ACaPi::llenarFicha(const DatosAnimalFicha& a) {
    valoresFicha_[0]->setText(a.codigo);
    valoresFicha_[1]->setText(a.sexo);
    valoresFicha_[2]->setText(valores::fechaCorta(a.nacimiento));
    valoresFicha_[3]->setText(a.ubicacion);
    valoresFicha_[4]->setText(a.categoria);
    // With no valid birth date, the age label is left empty.
    if (a.nacimiento.isValid())
        valoresFicha_[5]->setText(QString::number(edadClasificacion(a.nacimiento, QDate::currentDate())));
}

// ---- Grades ----

QRadioButton* ACaPi::opcion(int criterio, int grado) const {
    // grado must be 1 to 4, the ids the options were added with.
    return static_cast<QRadioButton*>(grupos_.at(static_cast<size_t>(criterio))->button(grado));
}

int ACaPi::gradoElegido(int criterio) const {
    const int id = grupos_.at(static_cast<size_t>(criterio))->checkedId();
    // checkedId is -1 when no option is checked; that becomes 0, the grade for an ungraded
    // criterion, which alElegirFila skips when marking.
    return id < 0 ? 0 : id;
}

void ACaPi::Grisear(int criterio, int grado) {
    // All four are reset before the chosen one turns cyan, so only one option per criterion shows
    // the color.
    for (int g = 1; g <= 4; ++g) pintar(opcion(criterio, g), colorCaraBoton());
    pintar(opcion(criterio, grado), kCian);
}

void ACaPi::elegir(int criterio, int grado) {
    opcion(criterio, grado)->setChecked(true);
    Grisear(criterio, grado);
}

void ACaPi::LimpiaPantalla() {
    for (int i = 0; i < kCriterios; ++i) {
        QButtonGroup* g = grupos_[static_cast<size_t>(i)];
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted while every option is cleared.
        g->setExclusive(false);
        for (int grado = 1; grado <= 4; ++grado) {
            opcion(i, grado)->setChecked(false);
            pintar(opcion(i, grado), colorCaraBoton());
        }
        g->setExclusive(true);
    }
    observaciones_->clear();
}

// The date comes from the picker, not from the picked list row, so modifying can also move a sheet
// to another date.
Ficha ACaPi::fichaEnPantalla() const {
    Ficha f;
    f.codigo = animal_.codigo;
    f.fecha = fecha_->date();
    for (int i = 0; i < kCriterios; ++i) f.grados[static_cast<size_t>(i)] = gradoElegido(i);
    f.observaciones = observaciones_->toPlainText();
    return f;
}

// ---- The list ----

void ACaPi::alElegirFila(int fila) {
    // A read error or a missing sheet leaves the screen as it was.
    std::optional<Ficha> f;
    try {
        f = leer(animal_.codigo, lista_->modelo()->fila(fila).clave.toLongLong());
    } catch (const ErrorBase&) {
    }
    if (!f) return;
    // Clearing first makes criteria stored with grade 0 show unchecked instead of keeping the
    // previous sheet's marks.
    LimpiaPantalla();
    fechaFicha_->setText(lista_->modelo()->texto(fila, 1));
    for (int i = 0; i < kCriterios; ++i)
        if (const int g = f->grados[static_cast<size_t>(i)]) elegir(i, g);
    observaciones_->setPlainText(f->observaciones);
}

bool ACaPi::listaVacia() {
    // Modify and delete both stop here on an empty list, with the same message.
    if (lista_->modelo()->cantidad() > 0) return false;
    mensajes::mostrar(QStringLiteral("NO HAY FICHA PARA ELIMINAR"), mensajes::Icono::Informacion,
                      mensajes::Botones::Aceptar, kAtencion, this);
    return true;
}

void ACaPi::quitarSeleccion() {
    // The flag keeps currentRowChanged from loading a sheet while the selection is cleared.
    cargandoLista_ = true;
    lista_->selectionModel()->clear();
    cargandoLista_ = false;
}

// A write that the database refuses, or that finds no stored animal to hold
// the sheet, leaves the screen as it was, and says so.
bool ACaPi::escribir(const std::function<bool()>& escritura) {
    const QString texto = QStringLiteral("NO SE PUDO GUARDAR LA FICHA");
    try {
        // A false return gets the plain critical message, and a database exception gets
        // errorDeBase; either way the caller gets false and stops.
        if (escritura()) return true;
    } catch (const ErrorBase& e) {
        mensajes::errorDeBase(texto, e, kAtencion, this);
        return false;
    }
    mensajes::mostrar(texto, mensajes::Icono::Critico, mensajes::Botones::Aceptar, kAtencion, this);
    return false;
}

void ACaPi::agregar() {
    const QString fecha = valores::fechaCorta(fecha_->date());
    // Dates are compared as short text in column 1. Example: with a sheet already listed for
    // today, adding another today is refused before anything is written.
    if (lista_->modelo()->buscarTexto(1, fecha) >= 0) {
        mensajes::mostrar(
            QStringLiteral("Existe una fecha similar para este registro. Por favor selecione una nueva fecha ."),
            mensajes::Icono::Informacion, mensajes::Botones::Aceptar, kAtencion, this);
        return;
    }
    std::optional<qint64> id;
    if (!escribir([&] {
            // No id back means nothing was stored, so escribir reports it.
            id = fichas::agregar(fichaEnPantalla());
            return id.has_value();
        }))
        return;
    LimpiaPantalla();
    // Appending the row must not trigger the row handlers, which would reload a sheet onto the
    // screen just cleared.
    cargandoLista_ = true;
    lista_->modelo()->agregar({QString(), {QString(), fecha}, *id});
    cargandoLista_ = false;
}

void ACaPi::modificar() {
    if (listaVacia()) return;
    const int fila = lista_->filaActual();
    // A current row is not enough: it must also be selected, which it is not after
    // quitarSeleccion.
    if (fila < 0 || !lista_->selectionModel()->isRowSelected(fila, {})) return;
    Ficha f = fichaEnPantalla();
    // The stored sheet with this row's id is overwritten by whatever the screen holds.
    f.id = lista_->modelo()->fila(fila).clave.toLongLong();
    if (!escribir([&] { return fichas::modificar(f); })) return;
    LimpiaPantalla();
    cargandoLista_ = true;
    // The row is moved to the end with its possibly new date and selected there under the flag, so
    // the cleared screen is not refilled.
    lista_->modelo()->reemplazarAlFinal(fila, {QString(), {QString(), valores::fechaCorta(f.fecha)}, f.id});
    lista_->seleccionarFila(lista_->modelo()->cantidad() - 1);
    cargandoLista_ = false;
    mensajes::mostrar(QStringLiteral("Los Datos han sido modificados correctamente"), mensajes::Icono::Informacion,
                      mensajes::Botones::Aceptar, QStringLiteral("Atencion"), this);
}

void ACaPi::eliminar() {
    if (listaVacia()) return;
    const int fila = lista_->filaActual();
    if (fila < 0 || !lista_->selectionModel()->isRowSelected(fila, {})) return;
    const QString fecha = lista_->modelo()->texto(fila, 1);
    // The carriage return puts the date on its own line in the question.
    if (mensajes::mostrar(QStringLiteral("¿ESTA SEGURO DE ELIMINAR ESTA FICHA?\rFECHA: ") + fecha,
                          mensajes::Icono::Pregunta, mensajes::Botones::SiNo, kAtencion,
                          this) != mensajes::Respuesta::Si)
        return;
    const qint64 id = lista_->modelo()->fila(fila).clave.toLongLong();
    // eliminar's result is not checked, so only an exception stops the row from being removed.
    if (!escribir([&] {
            fichas::eliminar(id);
            return true;
        }))
        return;
    cargandoLista_ = true;
    lista_->modelo()->quitar(fila);
    cargandoLista_ = false;
    // Selection is cleared after removal so a further modify or delete needs a new pick.
    quitarSeleccion();
    LimpiaPantalla();
    mensajes::mostrar(QStringLiteral("La ficha ha sido eliminada con éxito."), mensajes::Icono::Informacion,
                      mensajes::Botones::Aceptar, kAtencion, this);
}

// ---- Printing ----

void ACaPi::imprimir() {
    // The window as it stands, cut above its buttons, with the animal's data
    // in place of the list.
    setFixedHeight(tw(kAltoImpreso));
    ficha_->show();
    ficha_->raise();
    // grab renders the window at its current, shortened size with the data panel on top.
    const QImage imagen = grab().toImage();
    const bool impreso = impresion::imprimirImagen(imagen);
    // Size and panel are restored whether or not a printer was found.
    setFixedHeight(tw(kAlto));
    ficha_->hide();
    if (!impreso)
        mensajes::mostrar(QStringLiteral("NO SE HA ENCONTRADO UNA IMPRESORA"), mensajes::Icono::Informacion,
                          mensajes::Botones::Aceptar, kAtencion, this);
}
