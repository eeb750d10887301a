/*
 * Shows the farm's own data in one fixed-size dialog. A table of fields drives which text boxes
 * are built, where they go and which member pointer each one fills. A date selector is added
 * outside that table. cargar fills every box from cabana::leer. Accept hands the boxes to
 * cabana::guardar. A full save closes the dialog, and any partial or failed save keeps it open
 * with a message that names which database was left behind.
 */
#include "app/CCab.h"

#include "common/Cabana.h"
#include "common/DialogoFijo.h"
#include "app/Selectores.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kTitulo = QStringLiteral("Atencion");

// A label 255 twips high at a position given in twips; the default width is that of the left-hand
// label column.
QLabel* etiqueta(const QString& texto, QWidget* padre, const QFont& fuente, int izquierda, int arriba,
                 int ancho = 1980) {
    auto* l = new QLabel(texto, padre);
    l->setFont(fuente);
    l->setGeometry(rectTw(izquierda, arriba, ancho, 255));
    return l;
}

// The labels are bold, a little smaller when the longest would run into its box.
QFont fuenteDeEtiquetas(QFont f, const QStringList& textos, int ancho) {
    f.setBold(true);
    // Every text is measured against the column width, converted from twips, with the font as it
    // stands on this pass, because the loop below changes its size between calls.
    auto cabe = [&] {
        for (const QString& t : textos)
            if (QFontMetrics(f).horizontalAdvance(t) > tw(ancho)) return false;
        return true;
    };
    while (f.pointSizeF() > 6 && !cabe()) f.setPointSizeF(f.pointSizeF() - 0.5);
    // The size drops in half-point steps (for example 9, 8.5, 8) and stops at 6 points, even if
    // the longest label still runs over.
    return f;
}

}  // namespace

// Both checks must pass: the name's extension is tested first, so a file with the wrong name is
// never opened as an image.
void ElegirLogo(QLineEdit* destino, QWidget* padre) {
    const QString ruta = selectores::elegirArchivo(padre, QStringLiteral("Seleccione un archivo"),
                                                   QStringLiteral("Archivos de Imagen JPG GIF BMP (*.jpg *.gif *.bmp)"));
    if (ruta.isEmpty()) return;
    if (!cabana::tieneExtensionDeImagen(ruta) || !cabana::esImagenValida(ruta)) {
        mensajes::mostrar(QStringLiteral("IMAGEN NO VALIDA"), mensajes::Icono::Informacion, mensajes::Botones::Aceptar,
                          kTitulo, padre);
        return;
    }
    destino->setText(ruta);
}

CCab::CCab(QWidget* padre) : QDialog(padre) {
    prepararDialogoFijo(*this, "CCab", QStringLiteral("Datos de Cabaña"), 6450, 4080);

    auto* marco = new QGroupBox(this);
    marco->setGeometry(rectTw(30, 0, 6390, 3420));

    const QString rInicio = QStringLiteral("Inicio de Actividades:");
    // Each row writes the box it builds through caja into the member pointer it names, so the
    // table and the members must list the same fields.
    struct Campo {
        QLineEdit** caja;
        const char* nombre;
        QString rotulo;
        int izquierda, arriba, ancho;           // the box
        int etqIzquierda, etqArriba, etqAncho;  // its label
    };
    const Campo campos[] = {
        {&Nombre, "Nombre", QStringLiteral("Nombre de Cabaña:"), 2220, 360, 4095, 210, 390, 1980},
        {&Direccion, "Direccion", QStringLiteral("Direccion:"), 2220, 1110, 4095, 210, 1140, 1980},
        {&Localidad, "Localidad", QStringLiteral("Localidad:"), 2220, 1500, 2745, 210, 1530, 1980},
        {&Cp, "Cp", QStringLiteral("CP:"), 5400, 1500, 915, 5010, 1560, 375},
        {&Telefono, "Telefono", QStringLiteral("Telefono:"), 2220, 1890, 2745, 210, 1920, 1980},
        {&Email, "Email", QStringLiteral("Correo electronico:"), 2220, 2280, 4095, 210, 2310, 1980},
        {&Logo, "Logo", QStringLiteral("Ubicacion del Logo de la Cabaña:"), 210, 3060, 5385, 210, 2760, 5385},
    };
    // Only labels in the 1980-wide column size the shared font, so the narrow CP label and the
    // wide logo label never shrink it, though they are drawn with it.
    QStringList rotulos{rInicio};
    for (const Campo& c : campos)
        if (c.etqAncho == 1980) rotulos << c.rotulo;
    const QFont fuente = fuenteDeEtiquetas(font(), rotulos, 1980);

    for (const Campo& c : campos) {
        auto* caja = nombrar(new QLineEdit(marco), c.rotulo);
        // The object name comes from the table, apart from the accessible name that nombrar
        // receives from the label text.
        caja->setObjectName(QString::fromLatin1(c.nombre));
        caja->setGeometry(rectTw(c.izquierda, c.arriba, c.ancho, 285));
        *c.caja = caja;
        etiqueta(c.rotulo, marco, fuente, c.etqIzquierda, c.etqArriba, c.etqAncho);
    }
    cajaDeNombre(Nombre);

    etiqueta(rInicio, marco, fuente, 210, 750);
    // The start date uses a date selector, so it is built by hand beside its label rather than
    // from the table.
    Dt = nombrar(new SelectorFecha(marco), rInicio);
    Dt->setObjectName(QStringLiteral("Dt"));
    Dt->setGeometry(rectTw(2220, 720, 1665, 315));

    auto* elegir = colocar(new BotonImagen(QStringLiteral("..."), marco), "Command3", 5640, 3060, 495, 285);
    elegir->setAccessibleDescription(QStringLiteral("Seleccione un archivo"));
    auto* aceptar = colocar(botonAceptar(this), "Command1", 3450, 3480, 1455, 555);
    auto* cancelar = colocar(botonCancelar(this), "Command2", 4950, 3480, 1455, 555);

    connect(aceptar, &QPushButton::clicked, this, &CCab::Command1_Click);
    connect(cancelar, &QPushButton::clicked, this, &CCab::Command2_Click);
    connect(elegir, &QPushButton::clicked, this, &CCab::Command3_Click);

    // Tab order follows the boxes from top to bottom.
    QWidget* orden[] = {Nombre, Dt, Direccion, Localidad, Cp, Telefono, Email, Logo, elegir, aceptar, cancelar};
    // Each pair links one widget to the next, so tabbing follows the array from Nombre down to the
    // cancel button.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
    // Enter in a box must not press a picture button (it would open the logo chooser).
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    // This runs last because it writes into every box created above.
    cargar();
}

void CCab::cargar() {
    const cabana::Datos d = cabana::leer();
    Nombre->setText(d.nombre);
    Direccion->setText(d.direccion);
    Localidad->setText(d.localidad);
    Cp->setText(d.cp);
    Telefono->setText(d.telefono);
    Email->setText(d.email);
    Logo->setText(d.logo);
    // When no valid date is stored, the selector keeps its own starting date.
    if (d.inicio.isValid()) Dt->setDate(d.inicio);
}

void CCab::Command1_Click() {
    cabana::Datos d;
    d.nombre = Nombre->text();
    d.direccion = Direccion->text();
    d.localidad = Localidad->text();
    d.cp = Cp->text();
    d.telefono = Telefono->text();
    d.email = Email->text();
    d.logo = Logo->text();
    d.inicio = Dt->date();
    using Estado = cabana::Guardado::Estado;
    const cabana::Guardado g = cabana::guardar(d);
    QString texto;
    switch (g.estado) {
    // Only a full save closes the dialog; every other state falls through to the message below.
    case Estado::Hecho: accept(); return;
    case Estado::NadaGuardado: texto = QStringLiteral("NO SE PUDIERON GUARDAR LOS DATOS DE LA CABAÑA"); break;
    case Estado::SoloEnDb:
        texto = QStringLiteral("LOS DATOS DE LA CABAÑA SE GUARDARON EN Db.mdb PERO NO EN Rep.mdb: LOS REPORTES "
                               "MOSTRARAN LOS DATOS ANTERIORES HASTA QUE LOS GUARDE DE NUEVO");
        break;
    case Estado::SinVolverADb:
        // The next use of the connection tries to open it again.
        texto = QStringLiteral("LOS DATOS DE LA CABAÑA SE GUARDARON, PERO NO SE PUDO VOLVER A ABRIR LA BASE DE DATOS "
                               "Db.mdb");
        break;
    }
    // The dialog stays open with what was typed, so the user can retry.
    mensajes::mostrar(texto + QLatin1Char('\r') + g.motivo, mensajes::Icono::Informacion,
                      mensajes::Botones::Aceptar, kTitulo, this);
}

// Closes without saving; anything typed is discarded.
void CCab::Command2_Click() { reject(); }

void CCab::Command3_Click() { ElegirLogo(Logo, this); }
