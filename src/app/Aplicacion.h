#pragma once
// The application object. Every event passes through it, and it is the one
// place where an error no screen handled is caught: a database error inside a
// handler is shown ("ERROR DE BASE DE DATOS: " and the engine's text) and the
// program goes on from the last good state instead of ending; a failure of
// the store that a screen caught without a word (a save on a read-only or
// full disk, a lock held by another program) is told to the user once the
// event that met it has been handled, whatever that event was: a click, a
// key, a screen reader's press or a timer.

#include <QApplication>

class Aplicacion : public QApplication {
    Q_OBJECT
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // The text the user reads about an error no screen handled.
    static QString TextoErrorDeBase(const QString& detalle, int codigo);

private:
    void avisar(const QString& texto, bool ahora);
    // After an event: a failure of the store met since antes, while it was
    // handled, that no event inside it has told and no box has shown since.
    void avisarFalloCallado(quint64 antes, bool ahora);
    quint64 falloAvisado_ = 0;
    bool avisoPendiente_ = false;
};
