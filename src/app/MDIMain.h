#pragma once
// The main window: a work area where the main screens open one at a time,
// the bar of picture buttons down the left side that opens them, and the
// status line with today's date in words.

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

class BotonImagen;
class QLabel;
class QMdiSubWindow;
class QFrame;

// The work area, painted with its colour and the farm's emblem.
class AreaTrabajo : public QMdiArea {
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(QWidget* padre = nullptr);
    ~MDIMain() override;

    // The main window of the run; nullptr before the splash gives way to it.
    static MDIMain* actual();
    // Shows the window maximised.
    void Mostrar();

    // Closes whichever main screen is open (animals, batteries,
    // configuration, queries, supplies or the agenda).
    void CerrarPantallas();
    // Shows a main screen as a maximised child of the work area, where it is
    // the open main screen until CerrarPantallas or its own closing. The
    // window takes the screen.
    QMdiSubWindow* AbrirPantalla(QWidget* pantalla);
    // The open main screen, or nullptr.
    QWidget* PantallaAbierta() const;

    AreaTrabajo* area() const { return area_; }

    // The bar, top to bottom: Animales, Actividades, Configurar, Consultas,
    // Criadero, Batería; SALIR at its foot.
    BotonImagen* Command1 = nullptr;
    BotonImagen* Command2 = nullptr;
    BotonImagen* Command6 = nullptr;
    BotonImagen* Command4 = nullptr;
    BotonImagen* Command5 = nullptr;
    BotonImagen* Command3 = nullptr;
    BotonImagen* Command7 = nullptr;
    QFrame* Picture1 = nullptr;
    QFrame* Picture2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Info = nullptr;

    // The cage map needs a battery to draw: refused with a message while
    // none exists, leaving the open screen where it was.
    void Command3_Click();
    void Salir_Click();
    void Ayuda_Click();
    void Acerca_Click();

private:
    void Form_Load();
    void ArmarBarra();
    void ArmarLineaEstado();
    void ArmarMenus();

    AreaTrabajo* area_ = nullptr;
    QPointer<QMdiSubWindow> abierta_;
};
