#include "app/Splash.h"

#include "app/Dibujos.h"
#include "app/MDIMain.h"
#include "common/Controles.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QScreen>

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
    const QString ruta = Modulo::RutaDeBase(QStringLiteral("db"));
    QString detalle;
    if (!QFileInfo(ruta).isFile()) {
        detalle = QStringLiteral("No se encuentra el archivo Db.mdb en la carpeta del programa (%1).")
                      .arg(instalacion::carpetaAplicacion());
    } else if (!instalacion::claveBase()) {
        detalle = QStringLiteral("Falta la clave de la base de datos en el archivo de configuración %1.")
                      .arg(QString::fromLatin1(instalacion::kArchivoAjustes));
    } else {
        try {
            Modulo::AbrirBase(QStringLiteral("db"));
        } catch (const ErrorBase& e) {
            detalle = e.tipo() == ErrorBase::Tipo::NoEsBase
                          ? QStringLiteral("La clave de la instalación no corresponde a Db.mdb, o el archivo está "
                                           "dañado.")
                          : QStringLiteral("Db.mdb no se puede leer (puede estar en uso o sin permiso de lectura).");
        }
    }
    if (!detalle.isEmpty()) {
        mensajes::error(MensajeSinBase(detalle));
        return false;
    }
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

Splash* Iniciar() {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QApplication::setWindowIcon(dibujos::iconoVentana());
    auto* splash = new Splash;
    if (!splash->Form_Load()) {
        delete splash;
        return nullptr;
    }
    splash->show();
    return splash;
}

int Ejecutar() {
    if (!Iniciar()) return 1;
    const int codigo = QApplication::exec();
    delete MDIMain::actual();
    return codigo;
}

}  // namespace arranque
