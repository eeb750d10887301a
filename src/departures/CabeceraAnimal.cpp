/*
 * Reads one animal by its code and builds the header that shows it. leer runs a query with a
 * parameter against Modulo::Bd() and turns the stored place into the text the header shows. The
 * constructor lays the editable code box, the read-only boxes and the lookup button out on a grid,
 * and mostrar copies an Animal into the boxes. The owning dialog connects the lookup button's
 * click to its own lookup.
 */
#include "departures/CabeceraAnimal.h"

#include "common/Controles.h"
#include "common/EnterBusca.h"
#include "common/Modulo.h"
#include "data/Valores.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace cabeceraAnimal {

std::optional<Animal> leer(const QString& codigo) {
    Consulta c(Modulo::Bd(),
               QStringLiteral("SELECT codigo, sexo, codigomadre, codigopadre, fnac, bateria, fila, columna, estado "
                              "FROM animales WHERE codigo = ?"),
               {codigo});
    // Only the first matching row is used; with no row the result is nullopt.
    if (!c.siguiente()) return std::nullopt;
    // The three place fields start empty and are set below; fnac goes through valores::fecha, so
    // an empty stored date gives an invalid date, which mostrar shows as "".
    Animal a{c.texto(0), c.texto(1), c.texto(2), c.texto(3), valores::fecha(c.valor(4)), {}, {}, {}, c.texto(8)};
    // A stored battery of "-1" means no place: all three boxes show "Sin Asignar", whatever fila
    // and columna hold.
    if (c.texto(5) == QLatin1String("-1")) {
        a.bateria = a.fila = a.columna = QStringLiteral("Sin Asignar");
    } else {
        a.bateria = c.texto(5);
        a.fila = c.texto(6);
        // Only a non-null column of 0 becomes "Tronera"; a null column is shown as its text.
        // Example: battery "3", row "2", column 0 give "3", "2", "Tronera".
        a.columna = !c.esNulo(7) && c.entero(7) == 0 ? QStringLiteral("Tronera") : c.texto(7);
    }
    return a;
}

}  // namespace cabeceraAnimal

namespace {

// Adds a bold caption in cell (fila, columna) and a read-only box in (fila, columna + 1). An
// invalid fondo, the default, keeps the palette; negrita makes the box's text bold.
QLineEdit* caja(QWidget* padre, QGridLayout* rejilla, const QString& rotulo, const char* nombre, int fila,
                int columna, QColor fondo = {}, bool negrita = false) {
    auto* etiqueta = new QLabel(rotulo, padre);
    QFont f = etiqueta->font();
    f.setBold(true);
    etiqueta->setFont(f);
    auto* c = nombrar(new QLineEdit(padre), rotulo);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setReadOnly(true);
    if (fondo.isValid()) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, fondo);
        c->setPalette(p);
    }
    if (negrita) {
        QFont fc = c->font();
        fc.setBold(true);
        c->setFont(fc);
    }
    etiqueta->setBuddy(c);
    rejilla->addWidget(etiqueta, fila, columna);
    rejilla->addWidget(c, fila, columna + 1);
    return c;
}

}  // namespace

// The grey shows only because autoFillBackground paints the Window role of the palette.
CabeceraAnimal::CabeceraAnimal(QWidget* padre) : QFrame(padre) {
    setObjectName(QStringLiteral("Cabecera"));
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(gris);
    auto* rejilla = new QGridLayout(this);

    auto* rotulo = new QLabel(QStringLiteral("Codigo:"), this);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    // The code box is the only one the user can type in.
    TxtCodigo_ = nombrar(new QLineEdit(this), QStringLiteral("Codigo:"));
    TxtCodigo_->setObjectName(QStringLiteral("TxtCodigo"));
    TxtCodigo_->setAlignment(Qt::AlignCenter);
    rotulo->setBuddy(TxtCodigo_);
    rejilla->addWidget(rotulo, 0, 0);
    rejilla->addWidget(TxtCodigo_, 0, 1);

    Fnac_ = caja(this, rejilla, QStringLiteral("F. Nac:"), "Fnac", 1, 0);
    Sexo_ = caja(this, rejilla, QStringLiteral("Sexo:"), "Sexo", 1, 2);
    Madre_ = caja(this, rejilla, QStringLiteral("Madre:"), "Madre", 2, 0, QColor(255, 192, 255), true);
    Padre_ = caja(this, rejilla, QStringLiteral("Padre:"), "Padre", 2, 2, QColor(192, 255, 255), true);
    Bateria_ = caja(this, rejilla, QStringLiteral("Bateria:"), "Bateria", 3, 0);
    // F and C share row 3, columns 2 and 3, of the main grid through their own nested grid.
    auto* lugar = new QGridLayout;
    Fila_ = caja(this, lugar, QStringLiteral("F"), "Fila", 0, 0);
    Columna_ = caja(this, lugar, QStringLiteral("C"), "Columna", 0, 2);
    rejilla->addLayout(lugar, 3, 2, 1, 2);

    Command4_ = new BotonImagen(QStringLiteral("Buscar"), this, QColor(60, 110, 190));
    Command4_->setObjectName(QStringLiteral("Command4"));
    Command4_->fijarTamano(tw(1455), tw(1095));
    // The lookup button spans rows 0 to 3 in column 4, beside every box.
    rejilla->addWidget(Command4_, 0, 4, 4, 1, Qt::AlignCenter);
    enterBusca::unir(TxtCodigo_, Command4_);
}

// The code box and estado are left untouched, so the code box keeps the text that was looked up.
void CabeceraAnimal::mostrar(const cabeceraAnimal::Animal& a) {
    Sexo_->setText(a.sexo);
    Madre_->setText(a.madre);
    Padre_->setText(a.padre);
    Fnac_->setText(valores::fechaCorta(a.fnac));
    Bateria_->setText(a.bateria);
    Fila_->setText(a.fila);
    Columna_->setText(a.columna);
}
