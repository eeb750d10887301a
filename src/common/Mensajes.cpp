/*
 * Builds and shows the program's message boxes, or hands them to a test script instead. mostrar
 * fills in the title and notes the store's last failure number. It then passes the message to the
 * innermost live MensajesGuionados, else to the sinGuion callback, else builds a real box with
 * caja and runs it modally. caja turns every line break into a newline and picks a short
 * QMessageBox or a scrolling QDialog by the text's size. It presets the answer for closing without
 * a button, which a clicked button overwrites in the "respuesta" property that respuestaDe reads
 * back. Scripts stack through guion, each restoring the one before it when destroyed, so they must
 * end in reverse order of creation.
 */
#include "common/Mensajes.h"

#include "data/Conexion.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <cerrno>
#include <memory>
#include <utility>

namespace mensajes {
namespace {

// The innermost live script; each MensajesGuionados keeps the one it covered in anterior_ and puts
// it back when it ends.
MensajesGuionados* guion = nullptr;
std::function<Respuesta(const Mostrado&)> sinGuion;
// Read by falloVisto; set by each mostrar before any script or callback answers, so scripted boxes
// count as seen too.
quint64 ultimoFalloVisto = 0;

// Pairs go first, so "a\r\nb" becomes one break rather than two; then a lone carriage return
// becomes a newline, so "a\rb" shows on two lines.
QString conSaltos(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

// Ninguno falls through to NoIcon, as would a value outside the enum.
QMessageBox::Icon iconoQt(Icono i) {
    switch (i) {
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Exclamacion: return QMessageBox::Warning;
    case Icono::Pregunta: return QMessageBox::Question;
    case Icono::Critico: return QMessageBox::Critical;
    case Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

namespace {

// Name of the dialog property that holds the answer as an int, preset by caja and overwritten by a
// clicked button.
constexpr const char* kRespuesta = "respuesta";

// The buttons of a kind, each with the answer it gives; the first is the
// default one.
std::vector<std::pair<QString, Respuesta>> botonesDe(Botones botones) {
    switch (botones) {
    case Botones::Aceptar: return {{QStringLiteral("Aceptar"), Respuesta::Aceptar}};
    case Botones::AceptarCancelar:
        return {{QStringLiteral("Aceptar"), Respuesta::Aceptar}, {QStringLiteral("Cancelar"), Respuesta::Cancelar}};
    case Botones::SiNo: return {{QStringLiteral("Sí"), Respuesta::Si}, {QStringLiteral("No"), Respuesta::No}};
    case Botones::SiNoCancelar:
        return {{QStringLiteral("Sí"), Respuesta::Si},
                {QStringLiteral("No"), Respuesta::No},
                {QStringLiteral("Cancelar"), Respuesta::Cancelar}};
    }
    // Reached only for a value outside the enum.
    return {{QStringLiteral("Aceptar"), Respuesta::Aceptar}};
}

// What closing the box without a button answers: its Cancelar where it has
// one, No for a question, Aceptar otherwise.
Respuesta alCerrar(Botones botones) {
    switch (botones) {
    case Botones::AceptarCancelar:
    case Botones::SiNoCancelar: return Respuesta::Cancelar;
    case Botones::SiNo: return Respuesta::No;
    case Botones::Aceptar: break;
    }
    return Respuesta::Aceptar;
}

// A text of more lines than this, or this long, would make a box taller
// than a small screen leaves room for (a box's lines wrap at about 60
// characters): its lines go in an area of their own that scrolls.
constexpr qsizetype kLineasDeUnaCaja = 16;
constexpr qsizetype kLargoDeUnaCaja = 1200;
// The characters of a line of that area.
constexpr int kAnchoDeUnaLinea = 90;

// Either measure is enough: 16 newlines (17 lines), or 1201 characters on any number of lines; a
// text of 1200 characters in 15 newlines stays in a short box.
bool esLargo(const QString& texto) {
    return texto.count(QLatin1Char('\n')) >= kLineasDeUnaCaja || texto.size() > kLargoDeUnaCaja;
}

QStyle::StandardPixmap iconoDeEstilo(Icono i) {
    switch (i) {
    case Icono::Exclamacion: return QStyle::SP_MessageBoxWarning;
    case Icono::Pregunta: return QStyle::SP_MessageBoxQuestion;
    case Icono::Critico: return QStyle::SP_MessageBoxCritical;
    case Icono::Informacion:
    case Icono::Ninguno: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The answer is stored on the dialog itself, so both kinds of box report the same way through
// respuestaDe; the box is the connection's context, so it ends with the box.
void conRespuesta(QAbstractButton* b, Respuesta r, QDialog* caja) {
    QObject::connect(b, &QAbstractButton::clicked, caja, [caja, r] { caja->setProperty(kRespuesta, static_cast<int>(r)); });
}

std::unique_ptr<QDialog> cajaCorta(const Mostrado& m, const QString& texto, QWidget* padre) {
    auto caja = std::make_unique<QMessageBox>(iconoQt(m.icono), m.titulo, texto, QMessageBox::NoButton, padre);
    const auto botones = botonesDe(m.botones);
    for (const auto& [rotulo, respuesta] : botones) {
        // Mapping the answers onto QMessageBox roles lets it lay the buttons out and close on a
        // click; Cancelar also becomes the Escape button, so Escape answers Cancelar through its
        // click.
        const auto rol = respuesta == Respuesta::Si ? QMessageBox::YesRole
                         : respuesta == Respuesta::No ? QMessageBox::NoRole
                         : respuesta == Respuesta::Cancelar ? QMessageBox::RejectRole
                                                            : QMessageBox::AcceptRole;
        QPushButton* b = caja->addButton(rotulo, rol);
        b->setAccessibleName(rotulo);
        conRespuesta(b, respuesta, caja.get());
        if (respuesta == Respuesta::Cancelar) caja->setEscapeButton(b);
    }
    return caja;
}

// The box of a long text: its icon, the text in a read-only area that
// scrolls (the keyboard reaches it, and it can be copied), and the buttons
// below, always in sight; no taller nor wider than the screen leaves.
std::unique_ptr<QDialog> cajaLarga(const Mostrado& m, const QString& texto, QWidget* padre) {
    auto caja = std::make_unique<QDialog>(padre);
    caja->setWindowTitle(m.titulo);
    caja->setModal(true);
    auto* filas = new QVBoxLayout(caja.get());
    auto* arriba = new QHBoxLayout;
    // Stretch 1 gives the text row all extra height, keeping the button row at its natural height
    // at the bottom.
    filas->addLayout(arriba, 1);
    if (m.icono != Icono::Ninguno) {
        auto* icono = new QLabel(caja.get());
        const int lado = icono->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, icono);
        icono->setPixmap(icono->style()->standardIcon(iconoDeEstilo(m.icono), nullptr, icono).pixmap(lado, lado));
        icono->setAlignment(Qt::AlignTop);
        icono->setAccessibleName(QStringLiteral("Icono del mensaje"));
        arriba->addWidget(icono);
    }
    auto* area = new QPlainTextEdit(caja.get());
    area->setObjectName(QStringLiteral("TextoDelMensaje"));
    area->setReadOnly(true);
    area->setPlainText(texto);
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Reached by Tab and Shift+Tab as much as by a click, so that the
    // keyboard alone scrolls the list; Tab leaves it again.
    area->setFocusPolicy(Qt::StrongFocus);
    area->setTabChangesFocus(true);
    area->setAccessibleName(QStringLiteral("Texto del mensaje"));
    // Only the first line of the text serves as the description, so a screen reader is not handed
    // the whole long text.
    area->setAccessibleDescription(texto.section(QLatin1Char('\n'), 0, 0));
    arriba->addWidget(area, 1);
    auto* pie = new QDialogButtonBox(caja.get());
    filas->addWidget(pie);
    const auto botones = botonesDe(m.botones);
    for (const auto& [rotulo, respuesta] : botones) {
        // Every button has the same role, so the button box neither accepts nor rejects by itself;
        // the explicit accept closes the box, and being connected after conRespuesta, the answer
        // is stored before the box closes.
        QPushButton* b = pie->addButton(rotulo, QDialogButtonBox::ActionRole);
        b->setAccessibleName(rotulo);
        conRespuesta(b, respuesta, caja.get());
        QObject::connect(b, &QAbstractButton::clicked, caja.get(), &QDialog::accept);
    }
    // The first listed button (Aceptar or Sí) is default and takes the focus, as in a short box.
    QPushButton* primero = pie->buttons().isEmpty() ? nullptr : qobject_cast<QPushButton*>(pie->buttons().front());
    if (primero) {
        primero->setDefault(true);
        primero->setFocus();
    }
    // As wide as a line of a box, as tall as the screen leaves room for.
    const QScreen* pantalla = padre && padre->screen() ? padre->screen() : QGuiApplication::primaryScreen();
    // Without any screen a 1024x768 area is assumed.
    const QRect libre = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics medidas(area->font());
    // Room for 90 average characters, capped at nine tenths of the screen: with 7-pixel characters
    // on a 1920-pixel screen, 630 pixels.
    const int ancho = qMin(libre.width() * 9 / 10, medidas.averageCharWidth() * kAnchoDeUnaLinea);
    // Each line of the text as the area wraps it, and the margins.
    qsizetype lineas = 3;
    for (const QString& linea : texto.split(QLatin1Char('\n')))
        lineas += qMax<qsizetype>(1, (linea.size() + kAnchoDeUnaLinea - 1) / kAnchoDeUnaLinea);
    // The count is clamped to 1000 before the int cast so a huge text cannot overflow the product;
    // the height is capped at eight tenths of the screen.
    const int alto = qMin(libre.height() * 8 / 10, medidas.lineSpacing() * static_cast<int>(qMin<qsizetype>(lineas, 1000)));
    caja->setMaximumSize(libre.size());
    caja->resize(ancho, alto);
    return caja;
}

}  // namespace

std::unique_ptr<QDialog> caja(const Mostrado& m, QWidget* padre) {
    const QString texto = conSaltos(m.texto);
    // With no parent given, the box sits over the active window, if any.
    QWidget* sobre = padre ? padre : QApplication::activeWindow();
    std::unique_ptr<QDialog> r = esLargo(texto) ? cajaLarga(m, texto, sobre) : cajaCorta(m, texto, sobre);
    r->setAccessibleName(m.titulo);
    // Preset before the box shows, so closing it from the title bar answers as alCerrar says.
    r->setProperty(kRespuesta, static_cast<int>(alCerrar(m.botones)));
    return r;
}

Respuesta respuestaDe(const QDialog& caja) { return static_cast<Respuesta>(caja.property(kRespuesta).toInt()); }

Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo, QWidget* padre) {
    const QString tituloVisto = titulo.isEmpty() ? QString::fromLatin1(kTituloAplicacion) : titulo;
    ultimoFalloVisto = ultimoFalloDelAlmacen().numero;
    const Mostrado m{texto, icono, botones, tituloVisto};
    // A live script takes precedence over the sinGuion callback, and either one over the real box.
    if (guion) return guion->atender(m);
    if (sinGuion) return sinGuion(m);
    const std::unique_ptr<QDialog> d = caja(m, padre);
    d->exec();
    return respuestaDe(*d);
}

quint64 falloVisto() { return ultimoFalloVisto; }

void atenderSinGuion(std::function<Respuesta(const Mostrado&)> atender) { sinGuion = std::move(atender); }

void informar(const QString& texto, const QString& titulo, QWidget* padre) {
    mostrar(texto, Icono::Informacion, Botones::Aceptar, titulo, padre);
}

void advertir(const QString& texto, const QString& titulo, QWidget* padre) {
    mostrar(texto, Icono::Exclamacion, Botones::Aceptar, titulo, padre);
}

void error(const QString& texto, const QString& titulo, QWidget* padre) {
    mostrar(texto, Icono::Critico, Botones::Aceptar, titulo, padre);
}

QString motivo(const ErrorBase& e) {
    return motivoDelFallo(e.codigo()) + QStringLiteral(" (") + QString::fromUtf8(e.what()) + QLatin1Char(')');
}

QString motivo(const std::exception& e) {
    // An ErrorBase seen only as std::exception still gets its Spanish reason.
    if (const auto* base = dynamic_cast<const ErrorBase*>(&e)) return motivo(*base);
    return QString::fromUtf8(e.what());
}

void errorDeBase(const QString& texto, const ErrorBase& e, const QString& titulo, QWidget* padre) {
    // The carriage return becomes a line break in caja, putting the reason on its own line.
    mostrar(texto + QLatin1Char('\r') + motivo(e), Icono::Critico, Botones::Aceptar, titulo, padre);
}

QString textoGuardadoRechazado(int codigo, const QString& detalle) {
    // Each carriage return starts a new line once shown.
    return QStringLiteral("NO SE PUDO GUARDAR EN LA BASE DE DATOS: ") + motivoDelFallo(codigo) +
           QStringLiteral("\rLOS DATOS DE LA PANTALLA SE CONSERVAN; PUEDE INTENTARLO DE NUEVO.\r(") + detalle +
           QLatin1Char(')');
}

QString motivoDelArchivo(int errorDelSistema) {
    switch (errorDelSistema) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // a file that cannot grow further on that disk
        return QStringLiteral("EL DISCO ESTA LLENO");
    case EACCES:
    case EPERM:
        return QStringLiteral("NO TIENE PERMISO DE ESCRITURA EN LA CARPETA O EN EL ARCHIVO");
    case EROFS:
        return QStringLiteral("EL ARCHIVO O SU CARPETA ES DE SOLO LECTURA");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("NO SE ENCUENTRA LA CARPETA");
    // Any other system error reads as a generic write failure.
    default:
        return QStringLiteral("EL DISCO DIO UN ERROR AL ESCRIBIR");
    }
}

bool preguntarSiNo(const QString& texto, const QString& titulo, QWidget* padre, Icono icono) {
    return mostrar(texto, icono, Botones::SiNo, titulo, padre) == Respuesta::Si;
}

// Becomes the innermost script, remembering the one it covers.
MensajesGuionados::MensajesGuionados(std::deque<Respuesta> respuestas)
    : respuestas_(std::move(respuestas)), anterior_(guion) {
    guion = this;
}

MensajesGuionados::~MensajesGuionados() { guion = anterior_; }

QStringList MensajesGuionados::textos() const {
    QStringList r;
    for (const auto& m : mostrados_) r << m.texto;
    return r;
}

// Every message is recorded whether or not a scripted answer remains; with none left, Aceptar and
// AceptarCancelar answer Aceptar, and SiNo and SiNoCancelar answer Si, their first button.
Respuesta MensajesGuionados::atender(const Mostrado& m) {
    mostrados_.push_back(m);
    if (!respuestas_.empty()) {
        const Respuesta r = respuestas_.front();
        respuestas_.pop_front();
        return r;
    }
    return (m.botones == Botones::Aceptar || m.botones == Botones::AceptarCancelar) ? Respuesta::Aceptar
                                                                                   : Respuesta::Si;
}

}  // namespace mensajes
