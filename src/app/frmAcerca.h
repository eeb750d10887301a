#pragma once
// The about box: a picture, the credits scrolling upward, and an icon that
// turns while the box is open. A click on the text, a double-click on the
// window or its close box closes it.

#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <vector>

class QLabel;

// The area where the credits scroll.
class AreaDesplazamiento : public QWidget {
    Q_OBJECT
public:
    explicit AreaDesplazamiento(QWidget* padre = nullptr);
    void fijarTexto(const QString& texto);
    // Top of the text, in pixels from the area's top.
    int arriba() const { return arriba_; }
    int altoTexto() const { return altoTexto_; }
    // Places the text just below the visible area.
    void reiniciar();
    // Moves the text one pixel up; below the area again once it has left it.
    void avanzar();

Q_SIGNALS:
    void clic();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QString texto_;
    int arriba_ = 0;
    int altoTexto_ = 0;
};

class frmAcerca : public QDialog {
    Q_OBJECT
public:
    explicit frmAcerca(QWidget* padre = nullptr);

    // Shows the about box, or brings the open one forward.
    static frmAcerca* Mostrar();

    static QString TextoCreditos();

    // One step of the icon animation.
    void Timer1_Timer();
    int indiceIcono() const { return indice_; }
    const QIcon& imagen(int numero) const;  // 1 to 24, 25 is "lt"

    // Starts the credits anew from below the visible area.
    void DesplazarTexto();
    // One step of the scrolling.
    void Desplazar();

    QLabel* Image1 = nullptr;
    AreaDesplazamiento* picScroll = nullptr;
    QTimer Timer1;

    static constexpr int kPasoMs = 40;

protected:
    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Detener();
    std::vector<QIcon> ImgIcono;
    int indice_ = 1;
    QTimer pasos_;
};
