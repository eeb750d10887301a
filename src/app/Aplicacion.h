#pragma once
// The application object. Every event passes through it, and it is the one
// place where an error no screen handled is caught: a database error inside a
// handler is shown ("ERROR DE BASE DE DATOS: " and the engine's text) and the
// program goes on from the last good state instead of ending; a failure of
// the store that a screen caught without a word (a save on a read-only or
// full disk, a lock held by another program) while handling a click or a key
// is told to the user once the action has been handled.

#include <QApplication>

class Aplicacion : public QApplication {
    Q_OBJECT
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

    // The texts the user reads.
    static QString TextoErrorDeBase(const QString& detalle, int codigo);
    static QString TextoFalloCallado(int codigo, const QString& detalle);

private:
    void avisar(const QString& texto, bool ahora);
    // After a user's action: a failure of the store met since antes.
    void avisarFalloCallado(quint64 antes);
    quint64 falloAvisado_ = 0;
    bool avisoPendiente_ = false;
};
