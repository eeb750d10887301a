#include "app/Splash.h"

#include "common/Dibujos.h"
#include "app/Idioma.h"
#include "common/Inicio.h"
#include "app/MDIMain.h"
#include "app/Respaldo.h"
#include "common/Cabana.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QWindow>
#include <QGuiApplication>
#include <QLockFile>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A program that cannot start says why in a box, and on its console for
// whoever started it from one.
void avisarAlTerminar(const QString& texto, const QString& titulo) {
    std::fprintf(stderr, "%s\n", qPrintable(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
    std::fflush(stderr);
    mensajes::error(texto, titulo);
}

QString rutaCierre() { return instalacion::rutaEnAplicacion(QString::fromLatin1(arranque::kCierre)); }

const QString kRevisando = QStringLiteral("Revisando la base de datos...");

// Every message of the start bears the one title.
const QString kTituloDeArranque = QStringLiteral("Atencion");

QString rutaDb() { return Modulo::RutaDeBase(QStringLiteral("db")); }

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
    return QStringLiteral("NO SE PUDO ABRIR LA BASE DE DATOS DEL CRIADERO.\r%1\rEL PROGRAMA SE CERRARA.").arg(detalle);
}

void Splash::MostrarYa() {
    show();
    raise();
    // The window system shows it in a moment; nothing else runs meanwhile.
    QElapsedTimer espera;
    espera.start();
    while (windowHandle() && !windowHandle()->isExposed() && espera.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Splash::Revisando() {
    ++pasosRevision_;
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool Splash::Form_Load() {
    contador_ = 0;
    const bool completa = !arranque::CerroBien();
    if (completa) {
        // The bar is on the screen before the first page is read, and a
        // screen reader hears what it says.
        setAccessibleDescription(kRevisando);
        pasosRevision_ = -1;
        Revisando();
    }
    const QString detalle = inicio::AbrirBaseDelCriadero(completa, [this] { Revisando(); });
    pasosRevision_ = -1;
    setAccessibleDescription(QString());
    if (!detalle.isEmpty()) {
        hide();
        avisarAlTerminar(MensajeSinBase(detalle), kTituloDeArranque);
        return false;
    }
    // Records that shared a key were separated (now, or by a run that did
    // not live to tell it): the user reads which got which key, once, and
    // the farm opens.
    if (const QString aviso = inicio::AvisoAlAbrir(); !aviso.isEmpty())
        mensajes::mostrar(aviso, mensajes::Icono::Exclamacion, mensajes::Botones::Aceptar, kTituloDeArranque, this);
    inicio::AvisoAlAbrirDado();
    // Only now: a damaged database is left exactly as it was found. From
    // here on the file may change, and only a normal close vouches for it.
    QFile::remove(rutaCierre());
    respaldo::BorrarRestos();
    RehacerRepSiHaceFalta();
    cabana::igualarCopiaEnRep();
    repaint();
    Timer1.start();
    return true;
}

void Splash::RehacerRepSiHaceFalta() {
    QString aviso;
    try {
        aviso = cabana::prepararBaseDeReportes();
    } catch (const ErrorBase&) {
        // Rep.mdb could not be read now: the print-out that needs it says why.
    }
    if (!aviso.isEmpty()) cabana::avisarBaseDeReportes(aviso, this);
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
    if (pasosRevision_ < 0) return;
    // How long the check takes is not known beforehand: a block runs along
    // the bar while it reads.
    const QRect barra(tw(600), height() - tw(700), width() - tw(1200), tw(180));
    // On the picture's dark foot, as its version line.
    g.setPen(Qt::white);
    g.drawText(barra.translated(0, -tw(260)), Qt::AlignLeft | Qt::AlignVCenter, kRevisando);
    g.setBrush(palette().color(QPalette::Base));
    g.setPen(palette().color(QPalette::WindowText));
    g.drawRect(barra);
    const int ancho = barra.width() / 5;
    const int recorrido = barra.width() - ancho;
    const int vuelta = pasosRevision_ % 40;
    const int x = recorrido * (vuelta < 20 ? vuelta : 40 - vuelta) / 20;
    g.fillRect(QRect(barra.left() + x, barra.top(), ancho, barra.height()).adjusted(1, 1, 0, 0),
               palette().color(QPalette::Highlight));
}

namespace arranque {
namespace {

std::unique_ptr<QLockFile> cerrojo;

// Whether the lock file names a process that runs (or one of another
// machine, which cannot be told).
bool duenoVivo(const QLockFile& c) {
    qint64 pid = 0;
    QString maquina, programa;
    if (!c.getLockInfo(&pid, &maquina, &programa)) return true;
    if (!maquina.isEmpty() && maquina != QSysInfo::machineHostName()) return true;
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// One program per application folder: two would write one file each
// unaware of the other, and a backup or restore of one would pull the file
// from under the other.
bool TomarCarpeta() {
    auto c = std::make_unique<QLockFile>(QDir(instalacion::carpetaAplicacion()).filePath(QString::fromLatin1(kCerrojo)));
    // A lock is stale only when the process it names no longer runs (a
    // program that ended abruptly): never by its age, as a run may last days.
    c->setStaleLockTime(0);
    if (!c->tryLock(0) && c->error() == QLockFile::LockFailedError) {
        // A lock left by a program that no longer runs could not be
        // replaced: the folder takes no writes.
        avisarAlTerminar(duenoVivo(*c) ? QString::fromLatin1(kYaAbierto)
                                       : QString::fromLatin1(kCarpetaSinEscritura) + QLatin1Char('\r') +
                                             QDir::toNativeSeparators(instalacion::carpetaAplicacion()),
                         kTituloDeArranque);
        return false;
    }
    // A folder where no lock file can be written cannot take any program's
    // writes either: the program goes on without it.
    cerrojo = std::move(c);
    return true;
}

}  // namespace

void ProtegerMemoria() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    rlimit nucleo{};
    if (::getrlimit(RLIMIT_CORE, &nucleo) == 0) {
        nucleo.rlim_cur = 0;
        ::setrlimit(RLIMIT_CORE, &nucleo);
    }
}

namespace {

// What identifies the file's state: written in place or replaced, grown or
// cut, its times changed, any of these differs.
QByteArray identidad(const QString& ruta) {
    struct stat e {};
    if (::stat(QFile::encodeName(ruta).constData(), &e) != 0) return {};
    return QByteArray::number(static_cast<qulonglong>(e.st_dev)) + ' ' +
        QByteArray::number(static_cast<qulonglong>(e.st_ino)) + ' ' + QByteArray::number(static_cast<qlonglong>(e.st_size)) +
        ' ' + QByteArray::number(static_cast<qlonglong>(e.st_mtim.tv_sec)) + ' ' +
        QByteArray::number(static_cast<qlonglong>(e.st_mtim.tv_nsec)) + ' ' +
        QByteArray::number(static_cast<qlonglong>(e.st_ctim.tv_sec)) + ' ' +
        QByteArray::number(static_cast<qlonglong>(e.st_ctim.tv_nsec));
}

}  // namespace

void AnotarCierre() {
    const QByteArray id = identidad(rutaDb());
    if (id.isEmpty()) return;
    // Unbuffered, so that a write the disk refuses fails at write() and the
    // earlier mark is never replaced by what the new one could not hold.
    QSaveFile f(rutaCierre());
    if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write(id) == id.size()) f.commit();
}

bool CerroBien() {
    QFile f(rutaCierre());
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray id = identidad(rutaDb());
    return !id.isEmpty() && f.read(4096) == id;
}

Splash* Iniciar() {
    ProtegerMemoria();
    idioma::InstalarEspanol();
    QApplication::setWindowIcon(dibujos::iconoVentana());
    if (!TomarCarpeta()) return nullptr;
    auto* splash = new Splash;
    splash->MostrarYa();
    if (!splash->Form_Load()) {
        delete splash;
        Terminar();
        return nullptr;
    }
    return splash;
}

void Terminar() { cerrojo.reset(); }

int Ejecutar() {
    if (!Iniciar()) return 1;
    const int codigo = QApplication::exec();
    delete MDIMain::actual();
    const bool enDb = Modulo::BaseDatos && Modulo::BaseDatos->ruta() == rutaDb();
    Modulo::CerrarBase();
    // Only a file the program let go of whole, and never met damaged, is
    // taken as sound next time: the next start then reads every page.
    if (enDb && !seVioDano(rutaDb())) AnotarCierre();
    Terminar();
    return codigo;
}

}  // namespace arranque
