#include "app/CBackUp.h"

#include "common/DialogoFijo.h"
#include "app/Respaldo.h"
#include "app/Selectores.h"
#include "common/Controles.h"
#include "common/Inicio.h"
#include "common/Mensajes.h"
#include "data/Conexion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <sqlite3.h>

namespace {

void avisar(const QString& texto, const QString& titulo, QWidget* padre) {
    mensajes::mostrar(texto, mensajes::Icono::Informacion, mensajes::Botones::Aceptar, titulo, padre);
}

// The failure's first line, and below it the store's reason (another
// program's lock, a read-only file, a full disk...) when the store gave one.
QString conMotivo(const QString& texto, int codigo) {
    return codigo != 0 ? texto + QLatin1Char('\r') + motivoDelFallo(codigo) : texto;
}

// The box's text and, below it, which record got which key.
QString conSeparadas(const QString& texto, const inicio::SeparacionesPorDecir& separadas) {
    const QString cuales = separadas.texto();
    return cuales.isEmpty() ? texto : texto + QStringLiteral("\r\r") + cuales;
}

// What the user reads of a live file the backup found out of order or
// damaged and could not mend (its copy is whole).
QString vivaSinReparar(int codigo) {
    if ((codigo & 0xFF) == SQLITE_CORRUPT)
        return QStringLiteral("PERO EN LA BASE DE DATOS DEL CRIADERO SE ENCONTRO UNA PAGINA DAÑADA (EL BACKUP QUEDO "
                              "SANO):\r") +
               motivoDelFallo(codigo);
    return QStringLiteral("PERO LOS INDICES DE LA BASE DE DATOS DEL CRIADERO NO SE PUDIERON REHACER AHORA:\r") +
           motivoDelFallo(codigo) +
           QStringLiteral("\rLA BASE SE REVISARA COMPLETA, Y SUS INDICES SE REHARAN, AL PROXIMO INICIO DEL PROGRAMA: "
                          "CIERRELO Y VUELVA A ABRIRLO ANTES DE SEGUIR TRABAJANDO.");
}

// What the user reads of a live file the backup could not check (its copy
// is whole): nothing is known to be wrong with it.
QString vivaSinRevisar(int codigo) {
    return QStringLiteral("PERO LA BASE DE DATOS DEL CRIADERO NO SE PUDO REVISAR AHORA (EL BACKUP QUEDO SANO):\r") +
           motivoDelFallo(codigo) +
           QStringLiteral("\rLA BASE SE REVISARA COMPLETA AL PROXIMO INICIO DEL PROGRAMA: CIERRELO Y VUELVA A "
                          "ABRIRLO ANTES DE SEGUIR TRABAJANDO.");
}

// Why a restore failed. Damage found in the chosen file's copy is the
// chosen file's: the farm's own database was not touched, and the user is
// already restoring a backup.
QString motivoDeLaRestauracion(int codigo, const QString& elegido) {
    if ((codigo & 0xFF) == SQLITE_CORRUPT || (codigo & 0xFF) == SQLITE_NOTADB)
        return QStringLiteral("EL ARCHIVO ELEGIDO (%1) ESTA DAÑADO Y NO SE PUEDE RESTAURAR. LA BASE DE DATOS DEL "
                              "CRIADERO NO SE CAMBIO.")
            .arg(QDir::toNativeSeparators(elegido));
    return motivoDelFallo(codigo);
}

// One framed row: the sentence that explains the button, and the button.
BotonImagen* fila(QWidget* marco, int arriba, const QString& texto, const QString& rotulo, const char* nombre) {
    auto* recuadro = new QGroupBox(marco);
    recuadro->setGeometry(rectTw(120, arriba, 6510, 1095));
    auto* l = new QLabel(texto, recuadro);
    l->setWordWrap(true);
    l->setGeometry(rectTw(150, 180, 3570, 735));
    return colocar(new BotonImagen(rotulo, recuadro), nombre, 3900, 240, 2445, 615);
}

// While a long operation runs: the busy cursor, and a bar that tells how far
// it went. It has no cancel button: once a file is being replaced, stopping
// half-way would only leave the work undone.
class Ocupado {
public:
    Ocupado(QWidget* padre, const QString& texto) : dialogo_(texto, QString(), 0, 100, padre) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        dialogo_.setWindowTitle(QStringLiteral("BackUp"));
        dialogo_.setAccessibleName(texto);
        dialogo_.setCancelButton(nullptr);
        dialogo_.setWindowModality(Qt::WindowModal);
        dialogo_.setMinimumDuration(0);
        dialogo_.setAutoClose(false);
        dialogo_.setAutoReset(false);
        dialogo_.setValue(0);
        dialogo_.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~Ocupado() { QGuiApplication::restoreOverrideCursor(); }
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;

    respaldo::Avance avance() {
        return [this](int porcentaje) {
            if (porcentaje >= 0 && porcentaje != dialogo_.value()) dialogo_.setValue(porcentaje);
            // The user's clicks and keys wait: the files are being worked on.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }

private:
    QProgressDialog dialogo_;
};

}  // namespace

CBackUp::CBackUp(QWidget* padre) : QDialog(padre) {
    prepararDialogoFijo(*this, "CBackUp", QStringLiteral("BackUp"), 6870, 3225);

    auto* marco = new QGroupBox(this);
    marco->setGeometry(rectTw(60, 0, 6750, 2520));
    auto* generar = fila(marco, 150, QStringLiteral("Haga Click en el boton para generar un BackUp de su Base de datos."),
                         QStringLiteral("Generar BackUp"), "Command2");
    auto* restaurar =
        fila(marco, 1290, QStringLiteral("Haga Click en el boton para Restaurar su Base de Datos desde un BackUp."),
             QStringLiteral("Restaurar BackUp"), "Command3");

    auto* aceptar = colocar(botonAceptar(this), "Command1", 5355, 2610, 1455, 555);

    connect(aceptar, &QPushButton::clicked, this, &CBackUp::Command1_Click);
    connect(generar, &QPushButton::clicked, this, &CBackUp::Command2_Click);
    connect(restaurar, &QPushButton::clicked, this, &CBackUp::Command3_Click);
}

void CBackUp::Command1_Click() { accept(); }

void CBackUp::Command2_Click() {
    const QString elegida = selectores::elegirCarpeta(this, QStringLiteral("Seleccione el destino de la Base de Datos."));
    if (elegida.isEmpty()) return;
    const QString carpeta = respaldo::rutaDeCarpeta(elegida);

    respaldo::ResultadoBackUp r;
    {
        Ocupado ocupado(this, QStringLiteral("Generando el BackUp de la Base de Datos..."));
        r = respaldo::generarBackUp(carpeta, ocupado.avance());
    }
    if (r.carpetaDelPrograma) {
        avisar(QStringLiteral("ELIJA UNA CARPETA DISTINTA A LA DEL PROGRAMA PARA EL BACKUP"), QStringLiteral("Atencion"),
               this);
        return;
    }
    if (!r.hecho) {
        // The live file's records it separated before the failure: the
        // user reads which got which key all the same.
        inicio::SeparacionesPorDecir separadas(std::vector<revision::ClaveSeparada>{});
        avisar(conSeparadas(conMotivo(QStringLiteral("ERROR AL GENERAR EL BACKUP"), r.codigo), separadas),
               QStringLiteral("Atencion"), this);
        separadas.dichas();
        return;
    }
    inicio::SeparacionesPorDecir separadas(r.separadas);
    const QString enCarpeta = carpeta + QDir::separator() + QLatin1Char(' ');
    if (r.sinConfirmarEnDisco) {
        // The copy took its name, but the folder was not flushed: a power
        // cut could still lose it.
        const QStringList lineas = {QStringLiteral("EL BACKUP SE COPIO EN: "), enCarpeta, QString(),
                                    QStringLiteral("NOMBRE DEL ARCHIVO:"), QStringLiteral("Db.mdb "), QString(),
                                    QStringLiteral("PERO NO SE PUDO CONFIRMAR QUE QUEDARA GRABADO EN EL DISCO: "
                                                   "VUELVA A GENERAR EL BACKUP.")};
        mensajes::mostrar(conSeparadas(conMotivo(lineas.join(QLatin1Char('\r')), r.codigo), separadas),
                          mensajes::Icono::Exclamacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion"),
                          this);
        separadas.dichas();
        return;
    }
    QStringList lineas = {QStringLiteral("BACK UP GENERADO CORRECTAMENTE EN: "), enCarpeta, QString(),
                          QStringLiteral("NOMBRE DEL ARCHIVO:"), QStringLiteral("Db.mdb ")};
    // The copy holds them as the live file does: the user reads which.
    if (!r.repetidas.empty()) lineas << QString() << QStringLiteral("PERO ATENCION:") << inicio::ClavesRepetidas(r.repetidas);
    const QString cuales = separadas.texto();
    if (!cuales.isEmpty()) lineas << QString() << cuales;
    if (r.vivaSinReparar == 0 && r.vivaSinRevisar == 0 && r.repetidas.empty() && cuales.isEmpty()) {
        avisar(lineas.join(QLatin1Char('\r')), QStringLiteral("Atencion!"), this);
        separadas.dichas();
        return;
    }
    // The copy is whole, but the user is about to go on working on a live
    // file the backup could not check or mend.
    if (r.vivaSinRevisar != 0) lineas << QString() << vivaSinRevisar(r.vivaSinRevisar);
    if (r.vivaSinReparar != 0) lineas << QString() << vivaSinReparar(r.vivaSinReparar);
    mensajes::mostrar(lineas.join(QLatin1Char('\r')), mensajes::Icono::Exclamacion, mensajes::Botones::Aceptar,
                      QStringLiteral("Atencion!"), this);
    separadas.dichas();
}

void CBackUp::Command3_Click() {
    const QString ruta = selectores::elegirArchivo(this, QStringLiteral("Seleccione un archivo"),
                                                   QStringLiteral("Base de Datos Access MDB (*.mdb)"),
                                                   QStringLiteral("Dialogo"));
    if (ruta.isEmpty()) return;
    if (QFileInfo(ruta).fileName() != QLatin1String("Db.mdb")) {
        avisar(QStringLiteral("BASE DE DATOS INCORRECTA"), QStringLiteral("Atencion"), this);
        return;
    }
    revision::Resultado eleccion;
    {
        Ocupado ocupado(this, QStringLiteral("Revisando la Base de Datos elegida..."));
        eleccion = respaldo::revisarEleccion(ruta, ocupado.avance());
    }
    if (!eleccion.utilizable()) {
        // A file that could not be read to its end is told with the reason
        // (a journal beside it, a disk error, a lock); what is not a farm
        // database of this system needs none.
        const int motivo = eleccion.causa == revision::Causa::NoSeLeyo ? eleccion.codigo : 0;
        avisar(conMotivo(QStringLiteral("ERROR AL CARGAR LA BASE DE DATOS"), motivo), QStringLiteral("Atencion..."),
               this);
        return;
    }
    if (mensajes::mostrar(QStringLiteral("¿CONFIRMA CONTINUAR CON LA OPERACION - RESTAURAR DESDE BACKUP?"),
                          mensajes::Icono::Pregunta, mensajes::Botones::SiNo, QStringLiteral("Atencion..."),
                          this) != mensajes::Respuesta::Si)
        return;
    respaldo::ResultadoRestauracion r;
    {
        Ocupado ocupado(this, QStringLiteral("Restaurando la Base de Datos..."));
        r = respaldo::restaurar(ruta, ocupado.avance());
    }
    // Which record of the backup got which key (and, after a failure, any
    // the live file took all the same).
    inicio::SeparacionesPorDecir separadas(r.hecha ? r.separadas : std::vector<revision::ClaveSeparada>{});
    const QString cuales = separadas.texto();
    if (r.hecha) {
        QString texto = QStringLiteral("BASE DE DATOS ACTUALIZADA CORRECTAMENTE");
        if (!cuales.isEmpty()) texto += QLatin1Char('\r') + cuales;
        avisar(texto, QStringLiteral("Atencion"), this);
    } else {
        QString texto = r.codigo != 0 ? QStringLiteral("ERROR AL INTENTAR REGENERAR LA BASE DE DATOS\r") +
                                            motivoDeLaRestauracion(r.codigo, ruta)
                                      : QStringLiteral("ERROR AL INTENTAR REGENERAR LA BASE DE DATOS");
        avisar(conSeparadas(texto, separadas), QStringLiteral("Atencion"), this);
    }
    separadas.dichas();
}
