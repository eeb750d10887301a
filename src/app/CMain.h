#pragma once
// The configuration hub: one frame per setting area, each a sentence that
// explains it and a picture button that opens its dialog.

#include <QWidget>

class BotonImagen;
class QGroupBox;

class CMain : public QWidget {
    Q_OBJECT
public:
    explicit CMain(QWidget* padre = nullptr);

    // The label of the display-mode button for a screen this many pixels wide.
    static QString EtiquetaModoPantalla(int anchoPantalla);

    BotonImagen* Command4 = nullptr;  // Configurar Baterías
    BotonImagen* Command3 = nullptr;  // Configurar Actividades
    BotonImagen* Command2 = nullptr;  // Back Up
    BotonImagen* Command5 = nullptr;  // display mode, never enabled
    BotonImagen* Command6 = nullptr;  // Datos de la Cabaña
    BotonImagen* Command7 = nullptr;  // Cotización de Moneda

private:
    int anchoPantalla_ = 0;
};
