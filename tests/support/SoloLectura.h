#pragma once
// Makes files or folders read-only for the program while alive. Permissions
// do not bind the superuser: a test run as root takes an ordinary user's
// identity meanwhile (the files pass to that user), so the file system
// refuses the writes as it would to the farm's user. Connections opened
// before do not feel it: open them again inside the scope.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>
#include <unistd.h>

class SoloLectura {
public:
    // carpetaDeTodos: the folder that holds them, passed to the ordinary user
    // too so that the files can be reached.
    // ilegibles: not even readable.
    SoloLectura(const QString& carpetaDeTodos, QStringList rutas, bool ilegibles = false)
        : carpeta_(carpetaDeTodos), rutas_(std::move(rutas)) {
        if (::geteuid() == 0) {
            comoUsuario_ = true;
            cambiarDueno(kUsuario);
            if (::seteuid(kUsuario) != 0) comoUsuario_ = false;
        }
        for (const QString& r : rutas_)
            ::chmod(QFile::encodeName(r).constData(), ilegibles ? 0 : QFileInfo(r).isDir() ? 0555 : 0444);
    }
    ~SoloLectura() {
        for (const QString& r : rutas_) ::chmod(QFile::encodeName(r).constData(), QFileInfo(r).isDir() ? 0755 : 0644);
        if (comoUsuario_) {
            if (::seteuid(0) == 0) cambiarDueno(0);
        }
    }
    SoloLectura(const SoloLectura&) = delete;
    SoloLectura& operator=(const SoloLectura&) = delete;

private:
    static constexpr uid_t kUsuario = 65534;
    void cambiarDueno(uid_t uid) {
        if (::chown(QFile::encodeName(carpeta_).constData(), uid, static_cast<gid_t>(-1)) != 0) return;
        const QStringList todos = QDir(carpeta_).entryList(QDir::Files | QDir::Hidden);
        for (const QString& n : todos)
            if (::chown(QFile::encodeName(QDir(carpeta_).filePath(n)).constData(), uid, static_cast<gid_t>(-1)) != 0)
                return;
    }
    QString carpeta_;
    QStringList rutas_;
    bool comoUsuario_ = false;
};
