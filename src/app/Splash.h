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

    // Opens Db.mdb. When it cannot be opened, or is not a sound farm
    // database, the user is told why, in Spanish, and false is returned;
    // nothing is created or written. Every page of the file is read only when
    // the program last ended without a normal close or the file changed
    // since, with the progress on the splash; the farm's heading copy in
    // Rep.mdb is made equal to Db.mdb's.
    bool Form_Load();

    // Shown and drawn now, before anything reads the database.
    void MostrarYa();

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
    // Rep.mdb made anew when it is damaged, empty, missing or lacks its
    // tables; the user is told only when that cannot be done, and the
    // program goes on.
    void RehacerRepSiHaceFalta();

    // One more step of the whole-file check: the bar moves and is drawn.
    void Revisando();

    qint16 contador_ = 0;
    QPixmap portada_;
    int pasosRevision_ = -1;  // -1 while no check runs
};

namespace arranque {

// Everything before the event loop: the Spanish (Argentina) locale, the
// application folder held for this program alone (a lock file, until
// Terminar), and the splash, shown, with Db.mdb open. nullptr when another
// program holds the folder, the lock of one that ended abruptly cannot be
// replaced (a full or read-only disk), or the database could not be opened
// (the user has been told); then no window is left and nothing was created.
Splash* Iniciar();

// Keeps the database key out of crash dumps: the process cannot be dumped
// (nor read by a debugger of the same user), and its core size limit is 0.
void ProtegerMemoria();

// The stamp a normal close leaves in the application folder: Db.mdb's
// identity (device, inode, size, change times) as the program let it go.
inline constexpr const char* kCierre = "morvane.cierre";
// Records it for Db.mdb as it is now.
void AnotarCierre();
// Whether the program last ended with a normal close and Db.mdb has not
// changed since.
bool CerroBien();

// Lets the application folder go, for the next program.
void Terminar();

// The whole run: Iniciar, then the event loop, then Terminar. Returns the
// exit code (1 when the program could not start).
int Ejecutar();

// What the user reads when the folder is held by another program.
inline constexpr const char* kYaAbierto = "EL PROGRAMA YA ESTA ABIERTO";
// What the user reads, above the folder's path, when the lock a program that
// ended abruptly left there cannot be replaced.
inline constexpr const char* kCarpetaSinEscritura =
    "NO SE PUEDE ESCRIBIR EN LA CARPETA DEL PROGRAMA: EL DISCO ESTA LLENO O ES DE SOLO LECTURA";
// The lock file of the application folder.
inline constexpr const char* kCerrojo = "morvane.lock";

}  // namespace arranque
