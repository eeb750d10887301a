#include "app/Aplicacion.h"

#include "common/Controles.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"

#include <QEvent>
#include <QTimer>
#include <exception>

namespace {

const QString kTitulo = QStringLiteral("Atencion");

// The user's own actions: a box can be shown as soon as the handler is done.
// Any other event (a paint, a timer, a resize) may come again while a box is
// up, so what it has to tell waits for the event loop.
bool esAccionDelUsuario(const QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

}  // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv) {
    falloAvisado_ = ultimoFalloDelAlmacen().numero;
    reglasDeEntrada(*this);
}

QString Aplicacion::TextoErrorDeBase(const QString& detalle, int codigo) {
    QString texto = QStringLiteral("ERROR DE BASE DE DATOS: ") + detalle;
    if (esFalloDelAlmacen(codigo)) texto += QStringLiteral("\r") + motivoDelFallo(codigo);
    return texto;
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    const bool accion = esAccionDelUsuario(evento);
    const quint64 antes = ultimoFalloDelAlmacen().numero;
    try {
        const bool r = QApplication::notify(receptor, evento);
        avisarFalloCallado(antes, accion);
        return r;
    } catch (const ErrorBase& e) {
        // The error itself tells of the failure of the store behind it.
        falloAvisado_ = ultimoFalloDelAlmacen().numero;
        avisar(TextoErrorDeBase(QString::fromUtf8(e.what()), e.codigo()), accion);
    } catch (const std::exception& e) {
        avisar(QStringLiteral("ERROR INESPERADO: ") + QString::fromUtf8(e.what()), accion);
    }
    return true;
}

void Aplicacion::avisarFalloCallado(quint64 antes, bool ahora) {
    const FalloDelAlmacen& f = ultimoFalloDelAlmacen();
    // Only what this event met, and only once: the innermost event that was
    // being handled when the store failed (the click, the screen reader's
    // press, the timer) tells it, so no later action, done or not, is taken
    // for the one that failed.
    if (f.numero <= antes || f.numero <= falloAvisado_) return;
    falloAvisado_ = f.numero;
    // A box shown after the failure told the user already.
    if (f.numero <= mensajes::falloVisto()) return;
    const QString texto = mensajes::textoGuardadoRechazado(f.codigo, f.detalle);
    if (ahora) {
        mensajes::error(texto, kTitulo);
        return;
    }
    QTimer::singleShot(0, this, [numero = f.numero, texto] {
        // Unless what handled the event told it meanwhile.
        if (numero <= mensajes::falloVisto()) return;
        mensajes::error(texto, kTitulo);
    });
}

void Aplicacion::avisar(const QString& texto, bool ahora) {
    if (ahora) {
        mensajes::error(texto, kTitulo);
        return;
    }
    if (avisoPendiente_) return;  // one box for a burst of the same failure
    avisoPendiente_ = true;
    QTimer::singleShot(0, this, [this, texto] {
        avisoPendiente_ = false;
        mensajes::error(texto, kTitulo);
    });
}
