#pragma once
// The pickers opened from the animal record share one shape: a fixed dialog
// with one frame above the "Aceptar" and "Cancelar" picture buttons
// (Command1 and Command2). Cancelar and the close box reject the dialog.

#include <QString>

class BotonImagen;
class QDialog;
class QFrame;

struct CuerpoSelector {
    QFrame* marco;
    BotonImagen* aceptar;
};

CuerpoSelector armarSelector(QDialog& d, const QString& nombre, const QString& titulo);
// At least the size given in twips, more when the content needs it.
void fijarTamanoSelector(QDialog& d, int anchoTw, int altoTw);
