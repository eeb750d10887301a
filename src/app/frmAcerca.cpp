/*
 * An about box: a portrait on the left, a credits area that scrolls its text upward, and a window
 * icon that cycles through animation frames every 150 ms. Each time the box is activated, the
 * credits start again from the bottom edge and a precise timer moves them up one pixel per step. A
 * click on the credits, or a double click on the box, closes it. Mostrar keeps a single box at a
 * time and brings it to the front.
 */
#include "app/frmAcerca.h"

#include "common/Dibujos.h"
#include "common/Controles.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The colour of an active window's caption bar, which the box has always worn.
const QColor kColorFondo(153, 180, 209);

// Each "\r\n" pair becomes one "\n", so the same single breaks are measured in fijarTexto and
// drawn in paintEvent.
QString sinRetornos(QString texto) { return texto.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

}  // namespace

AreaDesplazamiento::AreaDesplazamiento(QWidget* padre) : QWidget(padre) {
    // paintEvent fills its whole rectangle itself, so Qt need not erase the background before each
    // of the frequent repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(13.5);
    setFont(f);
}

void AreaDesplazamiento::fijarTexto(const QString& texto) {
    texto_ = sinRetornos(texto);
    // Measured with the line breaks honoured and no word wrapping.
    altoTexto_ = fontMetrics().boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft, texto_).height();
}

void AreaDesplazamiento::reiniciar() {
    // The text's top starts at the bottom edge, just out of sight, and rises into view.
    arriba_ = height();
    update();
}

void AreaDesplazamiento::avanzar() {
    --arriba_;
    // Once the top is above minus the text's height, the text has fully left the top and starts
    // over from the bottom: with a height of 185 and a text of 200, it rises from 185 to -201,
    // which is 386 steps, then restarts.
    if (arriba_ < -altoTexto_) arriba_ = height();
    update();
}

void AreaDesplazamiento::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), kColorFondo);
    g.setPen(Qt::black);
    // The rectangle may lie partly above or below the widget; the painter clips whatever falls
    // outside.
    g.drawText(QRect(0, arriba_, width(), altoTexto_), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, texto_);
}

void AreaDesplazamiento::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Q_EMIT clic();
}

frmAcerca::frmAcerca(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmAcerca"));
    setWindowTitle(QStringLiteral("Sistema Criadero de Lanveros"));
    // A fixed box with only the close button, kept out of the taskbar; it
    // outlives the main window when left open.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(tw(6795), tw(3090));
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, kColorFondo);
    setPalette(paleta);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Morvane"));
    Image1->setGeometry(rectTw(30, 30, 2505, 3030));
    Image1->setPixmap(dibujos::retrato(Image1->size()));

    picScroll = new AreaDesplazamiento(this);
    picScroll->setObjectName(QStringLiteral("picScroll"));
    picScroll->setAccessibleName(QStringLiteral("Créditos"));
    // What scrolls past, for a screen reader.
    picScroll->setAccessibleDescription(sinRetornos(TextoCreditos()));
    picScroll->setGeometry(rectTw(2640, 180, 4065, 2775));
    picScroll->fijarTexto(TextoCreditos());
    picScroll->reiniciar();
    connect(picScroll, &AreaDesplazamiento::clic, this, &frmAcerca::Detener);

    // Frames are numbered from 1, and imagen maps number n to slot n-1. The extra last frame is
    // the icon shown before the first tick.
    for (int i = 1; i <= dibujos::kCuadrosAnimacion + 1; ++i) ImgIcono.push_back(dibujos::cuadroAnimacion(i));
    setWindowIcon(ImgIcono.back());

    Timer1.setInterval(150);
    connect(&Timer1, &QTimer::timeout, this, &frmAcerca::Timer1_Timer);
    Timer1.start();
    pasos_.setInterval(kPasoMs);
    // Keeps the one-pixel steps evenly spaced, so the scrolling does not stutter.
    pasos_.setTimerType(Qt::PreciseTimer);
    connect(&pasos_, &QTimer::timeout, this, &frmAcerca::Desplazar);

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

frmAcerca* frmAcerca::Mostrar() {
    // With WA_DeleteOnClose the closed box is deleted and this pointer turns null, so the next
    // call builds a new one.
    static QPointer<frmAcerca> abierto;
    if (!abierto) abierto = new frmAcerca;
    abierto->show();
    abierto->raise();
    abierto->activateWindow();
    return abierto;
}

QString frmAcerca::TextoCreditos() {
    return QStringLiteral(
        "Morvane\r\n"
        "\r\n"
        "Sistema Administrador para\r\n"
        "Criadero de Lanveros\r\n"
        "\r\n"
        "Versión 2.4\r\n"
        "\r\n"
        "Diseño y programación:\r\n"
        "Equipo de desarrollo Morvane\r\n"
        "\r\n"
        "Morvane Software\r\n"
        "\r\n"
        "Soporte técnico:\r\n"
        "www.morvane.com.ar");
}

const QIcon& frmAcerca::imagen(int numero) const { return ImgIcono.at(static_cast<size_t>(numero - 1)); }

void frmAcerca::Timer1_Timer() {
    setWindowIcon(imagen(indice_));
    // Cycles through 1 to kCuadrosAnimacion and wraps to 1, so the extra last frame is not shown
    // again after the start.
    indice_ = indice_ == dibujos::kCuadrosAnimacion ? 1 : indice_ + 1;
}

void frmAcerca::DesplazarTexto() {
    picScroll->reiniciar();
    pasos_.start();
}

void frmAcerca::Desplazar() { picScroll->avanzar(); }

bool frmAcerca::event(QEvent* e) {
    // Every activation, including a return from another window, restarts the credits from the
    // bottom.
    if (e->type() == QEvent::WindowActivate) DesplazarTexto();
    return QDialog::event(e);
}

void frmAcerca::mouseDoubleClickEvent(QMouseEvent* e) {
    Detener();
    e->accept();
}

void frmAcerca::closeEvent(QCloseEvent* e) {
    // Both timers stop before the close, so neither ticks again while the box is being deleted.
    Timer1.stop();
    pasos_.stop();
    QDialog::closeEvent(e);
}

void frmAcerca::Detener() { close(); }
