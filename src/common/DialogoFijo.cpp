#include "common/DialogoFijo.h"

#include "common/Controles.h"

void prepararDialogoFijo(QDialog& dialogo, const char* nombre, const QString& titulo, int anchoTw, int altoTw) {
    dialogo.setObjectName(QString::fromLatin1(nombre));
    // No accessible name of its own: a window's is then its title, whatever
    // title its opener gives it later ("Tronera: 1").
    dialogo.setWindowTitle(titulo);
    dialogo.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialogo.setFixedSize(tw(anchoTw), tw(altoTw));
}

BotonImagen* colocar(BotonImagen* boton, const char* nombre, int izquierda, int arriba, int ancho, int alto) {
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->fijarTamano(tw(ancho), tw(alto));
    boton->move(tw(izquierda), tw(arriba));
    return boton;
}
