#pragma once
// Every refusal and confirmation of the program: a fixed Spanish text, an
// icon, a set of buttons and a title. Tests replace the real box with a
// scripted answerer (MensajesGuionados) that records what was shown.

#include <QString>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class ErrorBase;
class QDialog;
class QWidget;

namespace mensajes {

enum class Icono { Ninguno, Informacion, Exclamacion, Pregunta, Critico };
enum class Botones { Aceptar, SiNo, SiNoCancelar, AceptarCancelar };
enum class Respuesta { Aceptar, Cancelar, Si, No };

inline constexpr const char* kTituloAplicacion = "Morvane";

// Shows the box and returns the button pressed. An empty title shows the
// application's title. A carriage return alone separates lines.
Respuesta mostrar(const QString& texto, Icono icono = Icono::Ninguno, Botones botones = Botones::Aceptar,
                  const QString& titulo = {}, QWidget* padre = nullptr);

// Shorthands for the common kinds.
void informar(const QString& texto, const QString& titulo = {}, QWidget* padre = nullptr);
void advertir(const QString& texto, const QString& titulo = {}, QWidget* padre = nullptr);
void error(const QString& texto, const QString& titulo = {}, QWidget* padre = nullptr);
bool preguntarSiNo(const QString& texto, const QString& titulo = {}, QWidget* padre = nullptr,
                   Icono icono = Icono::Pregunta);

// A database error as the user reads it: the Spanish reason (locked by
// another program, read-only, disk full, damaged...), then the engine's own
// words in parentheses.
QString motivo(const ErrorBase& e);
// Any failure: a database error's reason as above, another error's own text.
QString motivo(const std::exception& e);
// The text, and the error's reason on a line of its own, as a critical box.
void errorDeBase(const QString& texto, const ErrorBase& e, const QString& titulo = {}, QWidget* padre = nullptr);
// What the user reads when the store refused a save (a failure of the store,
// data/Conexion.h): the data on the screen is kept and can be saved again.
QString textoGuardadoRechazado(int codigo, const QString& detalle);

// Why a file of the user's (a PDF) could not be written, from the system's
// error (errno): a full disk, a disk error, no permission, a read-only
// medium, a folder that is not there.
QString motivoDelArchivo(int errorDelSistema);

// The number of the last failure of the store (data/Conexion.h) that had
// happened when a box was last shown: a box shown after a failure told the
// user of it.
quint64 falloVisto();

// What a box showed, for tests.
struct Mostrado {
    QString texto;  // as given, carriage returns included
    Icono icono;
    Botones botones;
    QString titulo;  // the title the user saw (the application's when none was given)
};

// The box the user is shown, built but not yet shown: a text too long for
// a small screen has its lines in a read-only area that scrolls, the
// buttons always in sight. respuestaDe: the button pressed once it closed.
std::unique_ptr<QDialog> caja(const Mostrado& m, QWidget* padre = nullptr);
Respuesta respuestaDe(const QDialog& caja);

// What answers a box shown while no script is alive, in place of the real
// box; unset, the real box shows. The test programs set one that fails the
// running case, so that a box no case expected never waits for a click.
void atenderSinGuion(std::function<Respuesta(const Mostrado&)> atender);

// While alive, boxes are not shown: each is recorded and answered with the
// next scripted answer (or, when the script is used up, with the first
// button: Aceptar or Si).
class MensajesGuionados {
public:
    explicit MensajesGuionados(std::deque<Respuesta> respuestas = {});
    ~MensajesGuionados();
    MensajesGuionados(const MensajesGuionados&) = delete;
    MensajesGuionados& operator=(const MensajesGuionados&) = delete;

    void responder(Respuesta r) { respuestas_.push_back(r); }
    const std::vector<Mostrado>& mostrados() const { return mostrados_; }
    QStringList textos() const;
    const Mostrado& ultimo() const { return mostrados_.back(); }
    bool vacio() const { return mostrados_.empty(); }

    Respuesta atender(const Mostrado& m);

private:
    std::deque<Respuesta> respuestas_;
    std::vector<Mostrado> mostrados_;
    MensajesGuionados* anterior_;
};

}  // namespace mensajes
