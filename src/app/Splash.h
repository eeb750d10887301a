#pragma once
// The window the program starts with: it opens the farm database while it
// loads and gives way to the main window on the second tick of its timer.

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* padre = nullptr);

    // Opens Db.mdb. When it cannot be opened the user is told why, in
    // Spanish, and false is returned; nothing is created.
    bool Form_Load();

    // One tick of Timer1: the second one closes the splash and shows the
    // main window.
    void Timer1_Timer();

    QTimer Timer1;
    qint16 ticks() const { return contador_; }

    // What the user reads when Db.mdb cannot be opened.
    static QString MensajeSinBase(const QString& detalle);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    qint16 contador_ = 0;
    QPixmap portada_;
};

namespace arranque {

// Everything before the event loop: the Spanish (Argentina) locale, and the
// splash, shown, with Db.mdb open. nullptr when the database could not be
// opened (the user has been told); then no window is left and nothing was
// created.
Splash* Iniciar();

// The whole run: Iniciar, then the event loop. Returns the exit code (1 when
// the database could not be opened).
int Ejecutar();

}  // namespace arranque
