#include "app/Splash.h"

#include "common/Dibujos.h"
#include "app/Idioma.h"
#include "common/Inicio.h"
#include "app/MDIMain.h"
#include "app/Respaldo.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QPainter>
#include <QScreen>
#include <cstdio>
#include <memory>

namespace {

// A program that cannot start says why in a box, and on its console for
// whoever started it from one.
void avisarAlTerminar(const QString& texto, const QString& titulo = {}) {
    std::fprintf(stderr, "%s\n", qPrintable(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
    std::fflush(stderr);
    mensajes::error(texto, titulo);
}

}  // namespace

Splash::Splash(QWidget* padre) : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Morvane"));
    setAccessibleName(QStringLiteral("Morvane - Sistema Administrador para Criadero de Lanveros"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(tw(5985), tw(4320));
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &Splash::Timer1_Timer);
}

QString Splash::MensajeSinBase(const QString& detalle) {
    return QStringLiteral("No se pudo abrir la base de datos del criadero.\r%1\rEl programa se cerrará.").arg(detalle);
}

bool Splash::Form_Load() {
    contador_ = 0;
    const QString detalle = inicio::AbrirBaseDelCriadero();
    if (!detalle.isEmpty()) {
        avisarAlTerminar(MensajeSinBase(detalle));
        return false;
    }
    // Only now: a damaged database is left exactly as it was found.
    respaldo::BorrarRestos();
    Timer1.start();
    return true;
}

void Splash::Timer1_Timer() {
    ++contador_;
    if (contador_ != 2) return;
    Timer1.stop();
    close();
    (new MDIMain)->Mostrar();
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (portada_.size() != size()) portada_ = dibujos::portada(size());
    g.drawPixmap(0, 0, portada_);
}

namespace arranque {
namespace {

std::unique_ptr<QLockFile> cerrojo;

// One program per application folder: two would write one file each
// unaware of the other, and a backup or restore of one would pull the file
// from under the other.
bool TomarCarpeta() {
    auto c = std::make_unique<QLockFile>(QDir(instalacion::carpetaAplicacion()).filePath(QString::fromLatin1(kCerrojo)));
    // A lock is stale only when the process it names no longer runs (a
    // program that ended abruptly): never by its age, as a run may last days.
    c->setStaleLockTime(0);
    if (!c->tryLock(0) && c->error() == QLockFile::LockFailedError) {
        avisarAlTerminar(QString::fromLatin1(kYaAbierto), QStringLiteral("Atencion"));
        return false;
    }
    // A folder where no lock file can be written cannot take any program's
    // writes either: the program goes on without it.
    cerrojo = std::move(c);
    return true;
}

}  // namespace

Splash* Iniciar() {
    idioma::InstalarEspanol();
    QApplication::setWindowIcon(dibujos::iconoVentana());
    if (!TomarCarpeta()) return nullptr;
    auto* splash = new Splash;
    if (!splash->Form_Load()) {
        delete splash;
        Terminar();
        return nullptr;
    }
    splash->show();
    return splash;
}

void Terminar() { cerrojo.reset(); }

int Ejecutar() {
    if (!Iniciar()) return 1;
    const int codigo = QApplication::exec();
    delete MDIMain::actual();
    Modulo::CerrarBase();
    Terminar();
    return codigo;
}

}  // namespace arranque
