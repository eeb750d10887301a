#pragma once
// What the fixed-size dialogs of the configuration share: a caption, a fixed
// border without minimise and maximise buttons, a size in twips, and picture
// buttons placed by twips under their control names.

#include <QDialog>
#include <QString>

class BotonImagen;

void prepararDialogoFijo(QDialog& dialogo, const char* nombre, const QString& titulo, int anchoTw, int altoTw);

// Names the button, sizes it and places it; returns it.
BotonImagen* colocar(BotonImagen* boton, const char* nombre, int izquierda, int arriba, int ancho, int alto);
