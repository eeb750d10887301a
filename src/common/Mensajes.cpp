#include "common/Mensajes.h"

#include "data/Conexion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <cerrno>

namespace mensajes {
namespace {

MensajesGuionados* guion = nullptr;
std::function<Respuesta(const Mostrado&)> sinGuion;
quint64 ultimoFalloVisto = 0;

QString conSaltos(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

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

Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo, QWidget* padre) {
    const QString tituloVisto = titulo.isEmpty() ? QString::fromLatin1(kTituloAplicacion) : titulo;
    ultimoFalloVisto = ultimoFalloDelAlmacen().numero;
    if (guion) return guion->atender({texto, icono, botones, tituloVisto});
    if (sinGuion) return sinGuion({texto, icono, botones, tituloVisto});

    QMessageBox caja(iconoQt(icono), tituloVisto, conSaltos(texto), QMessageBox::NoButton,
                     padre ? padre : QApplication::activeWindow());
    caja.setAccessibleName(tituloVisto);
    switch (botones) {
    case Botones::Aceptar:
        caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        break;
    case Botones::AceptarCancelar:
        caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        caja.setEscapeButton(caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
        break;
    case Botones::SiNo:
        caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        caja.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        break;
    case Botones::SiNoCancelar:
        caja.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        caja.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        caja.setEscapeButton(caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
        break;
    }
    caja.exec();
    const auto rol = caja.buttonRole(caja.clickedButton());
    switch (rol) {
    case QMessageBox::YesRole: return Respuesta::Si;
    case QMessageBox::NoRole: return Respuesta::No;
    case QMessageBox::RejectRole: return Respuesta::Cancelar;
    default: return botones == Botones::SiNo ? Respuesta::No : Respuesta::Aceptar;
    }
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
    if (const auto* base = dynamic_cast<const ErrorBase*>(&e)) return motivo(*base);
    return QString::fromUtf8(e.what());
}

void errorDeBase(const QString& texto, const ErrorBase& e, const QString& titulo, QWidget* padre) {
    mostrar(texto + QLatin1Char('\r') + motivo(e), Icono::Critico, Botones::Aceptar, titulo, padre);
}

QString textoGuardadoRechazado(int codigo, const QString& detalle) {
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
    default:
        return QStringLiteral("EL DISCO DIO UN ERROR AL ESCRIBIR");
    }
}

bool preguntarSiNo(const QString& texto, const QString& titulo, QWidget* padre, Icono icono) {
    return mostrar(texto, icono, Botones::SiNo, titulo, padre) == Respuesta::Si;
}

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
