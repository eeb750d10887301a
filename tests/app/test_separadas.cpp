// Records that shared a key, separated by a start, a backup or a restore:
// the user reads which record got which key once, whatever fails or dies
// after the separation was committed, in a box that fits the screen.

#include "AppTemporal.h"
#include "CodigosRepetidos.h"
#include "DerivacionBreve.h"
#include "DiscoQueFalla.h"
#include "ElegirRuta.h"
#include "EnSubproceso.h"
#include "SoloLectura.h"
#include "EnOtroPrograma.h"
#include "app/CBackUp.h"
#include "app/Respaldo.h"
#include "app/Splash.h"
#include "common/Dialogos.h"
#include "common/Inicio.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "data/Instalacion.h"
#include "data/Separaciones.h"

#include <QApplication>
#include <cerrno>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

using mensajes::MensajesGuionados;
using mensajes::Respuesta;

namespace {

// The copy of the process ended while the box with the names was up.
constexpr int kEnElAviso = 61;

const QString kModificar = QStringLiteral("PUEDE DARLE OTRO CODIGO A UN ANIMAL CON EL BOTON -ANIMALES-: ELIJALO EN LA "
                                          "LISTA Y PULSE -MODIFICAR-.");

// What the user reads of "A1" (the later row) separated from "a1".
const QString kA1 = QStringLiteral("EL ANIMAL A1 COMPARTIA EL CODIGO CON a1: AHORA SE LLAMA A1-2.");

std::unique_ptr<Conexion> abrirDb(const AppTemporal& app) {
    return Conexion::abrir(app.ruta(QStringLiteral("Db.mdb")), instalacion::claveBase());
}

// "a1" and, a later row, "A1", each with its own rows, behind a code index
// out of its order: the start after a kill, and a backup, separate them.
void dosAnimalesConUnCodigo(const AppTemporal& app) {
    auto con = abrirDb(app);
    distinguirMayusculas(*con);
    for (int i = 0; i < 5; ++i) repetidos::animalConDatos(*con, QStringLiteral("c%1").arg(i));
    repetidos::animalConDatos(*con, QStringLiteral("a1"));
    repetidos::animalConDatos(*con, QStringLiteral("A1"));
    reindexarAlRevesSinIgualar(*con);
}

void terminarArranque(QPointer<Splash>& splash) {
    delete splash;
    arranque::Terminar();
    Modulo::CerrarBase();
}

// The texts the next start shows, then those of the start after it (which
// must have nothing more to tell): the farm opens both times.
QStringList dosArranques() {
    MensajesGuionados guion;
    for (int i = 0; i < 2; ++i) {
        QPointer<Splash> splash = arranque::Iniciar();
        EXPECT_TRUE(splash) << guion.textos().join(QLatin1Char('|')).toStdString();
        if (!splash) break;
        terminarArranque(splash);
    }
    return guion.textos();
}

// How many of the texts name the line.
qsizetype vecesQueDice(const QStringList& textos, const QString& linea) {
    qsizetype r = 0;
    for (const QString& t : textos) r += t.count(linea);
    return r;
}

// A box that ends the copy of the process while it is up: a kill after
// whatever came before it, before the user could read it.
void morirEnElAviso() {
    mensajes::atenderSinGuion([](const mensajes::Mostrado&) -> Respuesta { ::_exit(kEnElAviso); });
}

// The part of a case that runs in a copy of the test program and is killed
// there (EnOtroPrograma.h): "<what>|<n>|<path>". Never returns in the copy.
void siEsLaCopiaCorrerSuParte() {
    const auto parte = parteEncargada();
    if (!parte) return;
    const DerivacionBreve rapida;
    instalacion::fijarCarpetaAplicacion(carpetaEncargada());
    const QStringList p = parte->split(QLatin1Char('|'));
    const QString que = p.value(0);
    const int n = p.value(1).toInt();
    const QString ruta = p.value(2);
    morirEnElAviso();
    DiscoQueFalla disco;
    if (n > 0) disco.armarMuerte(n);
    if (que == QLatin1String("arranque")) {
        arranque::Iniciar();
    } else if (que == QLatin1String("backup")) {
        // Killed right after the live file's check and rebuild.
        Modulo::AbrirBase(QStringLiteral("db"));
        respaldo::generarBackUp(ruta, [](int porcentaje) {
            if (porcentaje == 90) ::_exit(kEnElAviso);
        });
    } else if (que == QLatin1String("restaurar")) {
        // Killed once it is done, before its box.
        ::_exit(respaldo::restaurar(ruta).hecha ? kEnElAviso : 1);
    }
    ::_exit(kTermino);
}

QString parte(const char* que, int n = 0, const QString& ruta = {}) {
    return QStringLiteral("%1|%2|%3").arg(QLatin1String(que)).arg(n).arg(ruta);
}

bool existeAnimal(const AppTemporal& app, const char* codigo) {
    return abrirDb(app)->existe(QStringLiteral("SELECT 1 FROM animales WHERE codigo COLLATE BINARY = ?"),
                                {QString::fromUtf8(codigo)});
}

}  // namespace

// The start after a kill separates "A1" from "a1" and is killed in turn
// while its notice is up: the next start names them, once; the one after it
// says nothing more.
TEST(Separadas, UnArranqueMuertoConSuAvisoEnPantallaLasDiceAlSiguienteUnaVez) {
    if (!enSubproceso(240)) return;
    siEsLaCopiaCorrerSuParte();
    const DerivacionBreve rapida;
    AppTemporal app(false);
    dosAnimalesConUnCodigo(app);
    ASSERT_EQ(enOtroPrograma(parte("arranque"), app.carpeta()), kEnElAviso);
    ASSERT_TRUE(existeAnimal(app, "A1-2"));
    EXPECT_EQ(dosArranques().join(QLatin1Char('|')).toStdString(),
              (kA1 + "\rCADA UNO CONSERVA SUS PROPIOS DATOS.\r" + kModificar).toStdString());
    EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(separaciones::kArchivo))));
}

// The start cannot write down what it would separate (a full disk, a disk
// error at the list's create): it separates nothing, says why, and does not
// call the file damaged; the next start on a mended disk separates them and
// names them once.
TEST(Separadas, UnArranqueQueNoPuedeAnotarLasSeparadasNoSeparaNadaYDiceElMotivo) {
    if (!enSubproceso(240)) return;
    const DerivacionBreve rapida;
    struct Caso {
        int error;
        const char* motivo;
    };
    for (const Caso& c : {Caso{ENOSPC, "EL DISCO ESTA LLENO"}, Caso{EIO, "EL DISCO DIO UN ERROR"}}) {
        SCOPED_TRACE(c.motivo);
        AppTemporal app(false);
        dosAnimalesConUnCodigo(app);
        {
            MensajesGuionados guion;
            DiscoQueFalla disco;
            disco.armarCreacion(".separados.nuevo", 1, c.error);
            QPointer<Splash> splash = arranque::Iniciar();
            EXPECT_TRUE(disco.fallo());
            EXPECT_FALSE(splash);
            ASSERT_EQ(guion.mostrados().size(), 1u);
            EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromLatin1(c.motivo))) << guion.ultimo().texto.toStdString();
            EXPECT_FALSE(guion.ultimo().texto.contains(QStringLiteral("DAÑADO")));
        }
        EXPECT_FALSE(existeAnimal(app, "A1-2"));
        EXPECT_FALSE(QFile::exists(app.ruta(QString::fromLatin1(separaciones::kArchivo))));
        EXPECT_EQ(vecesQueDice(dosArranques(), kA1), 1);
        EXPECT_TRUE(existeAnimal(app, "A1-2"));
    }
}

// The start that separates them killed at each write of its separation
// (the journal, the file, their flushes): whether its transaction committed
// or not, the next start names them once and the farm is whole.
TEST(Separadas, UnArranqueMuertoEnCadaEscrituraDeSuSeparacionLasDiceUnaVezAlSiguiente) {
    if (!enSubproceso(580)) return;
    siEsLaCopiaCorrerSuParte();
    const DerivacionBreve rapida;
    std::vector<int> escrituras;
    {
        AppTemporal app(false);
        dosAnimalesConUnCodigo(app);
        MensajesGuionados guion;
        DiscoQueFalla disco;
        disco.contar();
        QPointer<Splash> splash = arranque::Iniciar();
        escrituras = pasosDistintos(disco.pasos());
        ASSERT_TRUE(splash);
        terminarArranque(splash);
        ASSERT_EQ(vecesQueDice(guion.textos(), kA1), 1);
    }
    ASSERT_FALSE(escrituras.empty());
    for (const int n : escrituras) {
        SCOPED_TRACE(n);
        AppTemporal app(false);
        dosAnimalesConUnCodigo(app);
        ASSERT_EQ(enOtroPrograma(parte("arranque", n), app.carpeta()), DiscoQueFalla::kMuerto);
        EXPECT_EQ(vecesQueDice(dosArranques(), kA1), 1);
        EXPECT_TRUE(existeAnimal(app, "A1-2"));
        EXPECT_EQ(abrirDb(app)->valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

// "Generar BackUp" on a live file whose code index is out of order and
// holds "a1" and "A1": it separates them in the live file, and is killed
// right after. The next start names them, once.
TEST(Separadas, UnBackUpMuertoTrasSepararLaBaseVivaLasDiceElSiguienteArranque) {
    if (!enSubproceso(240)) return;
    siEsLaCopiaCorrerSuParte();
    const DerivacionBreve rapida;
    AppTemporal app(false);
    dosAnimalesConUnCodigo(app);
    QTemporaryDir fuera;
    ASSERT_EQ(enOtroPrograma(parte("backup", 0, fuera.path()), app.carpeta()), kEnElAviso);
    ASSERT_TRUE(existeAnimal(app, "A1-2"));
    EXPECT_EQ(vecesQueDice(dosArranques(), kA1), 1);
}

// The same backup with the disk failing (an error, or full) once at each
// write that differs in kind: before the live file was separated, while it
// was, or after it (the copy brought to the live file's codes). Whatever
// failed, the user reads that "A1" is now "A1-2" once: in the backup's box,
// or, where the live file was not separated, from the next start.
TEST(Separadas, UnBackUpQueFallaAntesODespuesDeSepararLaBaseVivaLasDiceUnaVez) {
    if (!enSubproceso(580)) return;
    const DerivacionBreve rapida;
    const auto generar = [](const QString& carpeta) {
        dialogos::DialogosGuionados dialogos;
        CBackUp dlg;
        elegirRuta(dialogos, carpeta);
        dlg.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    };
    std::vector<int> escrituras;
    {
        AppTemporal app(false);
        dosAnimalesConUnCodigo(app);
        Modulo::AbrirBase(QStringLiteral("db"));
        QTemporaryDir fuera;
        MensajesGuionados guion;
        {
            DiscoQueFalla disco;
            disco.contar();
            generar(fuera.path());
            escrituras = pasosDistintos(disco.pasos());
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_TRUE(guion.ultimo().texto.startsWith(QStringLiteral("BACK UP GENERADO CORRECTAMENTE")))
            << guion.ultimo().texto.toStdString();
        EXPECT_EQ(vecesQueDice(guion.textos(), kA1), 1);
    }
    ASSERT_FALSE(escrituras.empty());
    int errores = 0;
    for (const int codigo : {SQLITE_IOERR, SQLITE_FULL})
        for (const int n : escrituras) {
            SCOPED_TRACE(testing::Message() << (codigo == SQLITE_FULL ? "disco lleno" : "error del disco")
                                            << " en la escritura " << n);
            AppTemporal app(false);
            dosAnimalesConUnCodigo(app);
            Modulo::AbrirBase(QStringLiteral("db"));
            QTemporaryDir fuera;
            QStringList textos;
            {
                MensajesGuionados guion;
                DiscoQueFalla disco;
                disco.armar(n, codigo);
                generar(fuera.path());
                textos = guion.textos();
            }
            ASSERT_EQ(textos.size(), 1);
            if (textos.front().startsWith(QStringLiteral("ERROR AL GENERAR EL BACKUP")) && textos.front().contains(kA1))
                ++errores;
            Modulo::CerrarBase();
            textos << dosArranques();
            EXPECT_EQ(vecesQueDice(textos, kA1), 1) << textos.join(QStringLiteral("\n|")).toStdString();
            EXPECT_TRUE(existeAnimal(app, "A1-2"));
        }
    // Failures after the live file's separation were met too: their box
    // named the records.
    EXPECT_GT(errores, 0);
}

// The same backup whose folder cannot be flushed to disk after the copy
// took its name: its box says the copy may not be on the disk, and names
// the records the live file's rebuild separated; nothing is left for the
// next start to tell.
TEST(Separadas, UnBackUpSinConfirmarEnElDiscoNombraLasSeparadasDeLaBaseViva) {
    AppTemporal app(false);
    dosAnimalesConUnCodigo(app);
    Modulo::AbrirBase(QStringLiteral("db"));
    const QString carpeta = app.ruta(QStringLiteral("copias"));
    QStringList textos;
    {
        MensajesGuionados guion;
        dialogos::DialogosGuionados dialogos;
        {
            // A folder where files can be made and renamed but that cannot
            // be opened to be flushed.
            SoloLectura comoUsuario(app.carpeta(), {});
            ASSERT_TRUE(QDir().mkdir(carpeta));
            ASSERT_TRUE(QFile::setPermissions(carpeta, QFile::WriteOwner | QFile::ExeOwner));
            CBackUp dlg;
            elegirRuta(dialogos, carpeta);
            dlg.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        textos = guion.textos();
    }
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.front().contains(QStringLiteral("PERO NO SE PUDO CONFIRMAR QUE QUEDARA GRABADO EN EL DISCO")))
        << textos.front().toStdString();
    EXPECT_EQ(vecesQueDice(textos, kA1), 1) << textos.front().toStdString();
    Modulo::CerrarBase();
    EXPECT_EQ(vecesQueDice(dosArranques(), kA1), 0);
    EXPECT_TRUE(existeAnimal(app, "A1-2"));
}

// A backup holding "K1" and "k1" restored: killed once the live file took
// it (before the user read the box), the next start names them once; killed
// at the first write of that transaction, the farm is as it was and nothing
// is told (what the restore wrote down is not what the rows hold).
TEST(Separadas, UnaRestauracionMuertaLasDiceSoloSiSuGuardadoSeHizo) {
    if (!enSubproceso(240)) return;
    siEsLaCopiaCorrerSuParte();
    const DerivacionBreve rapida;
    const auto copiaConDosCodigos = [](const AppTemporal& app, const QTemporaryDir& fuera) {
        const QString copia = QDir(fuera.path()).filePath(QStringLiteral("Db.mdb"));
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(app.ruta(QStringLiteral("Db.mdb")), copia));
        auto con = Conexion::abrir(copia, instalacion::claveBase());
        distinguirMayusculas(*con);
        repetidos::animalConDatos(*con, QStringLiteral("K1"));
        repetidos::animalConDatos(*con, QStringLiteral("k1"));
        return copia;
    };
    const QString k1 = QStringLiteral("EL ANIMAL k1 COMPARTIA EL CODIGO CON K1: AHORA SE LLAMA k1-2.");
    // The first write to the live file's journal, counted on a like restore.
    int primeraDeLaViva = 0;
    {
        AppTemporal app(false);
        QTemporaryDir fuera;
        const QString copia = copiaConDosCodigos(app, fuera);
        DiscoQueFalla disco;
        disco.contar();
        ASSERT_TRUE(respaldo::restaurar(copia).hecha);
        const auto& pasos = disco.pasos();
        for (size_t i = 0; i < pasos.size() && !primeraDeLaViva; ++i)
            if (QString::fromStdString(pasos[i].archivo) == app.ruta(QStringLiteral("Db.mdb-journal")))
                primeraDeLaViva = static_cast<int>(i) + 1;
        Modulo::CerrarBase();
    }
    ASSERT_GT(primeraDeLaViva, 0);
    {
        SCOPED_TRACE("muerta tras su guardado");
        AppTemporal app(false);
        QTemporaryDir fuera;
        const QString copia = copiaConDosCodigos(app, fuera);
        ASSERT_EQ(enOtroPrograma(parte("restaurar", 0, copia), app.carpeta()), kEnElAviso);
        ASSERT_TRUE(existeAnimal(app, "k1-2"));
        EXPECT_EQ(vecesQueDice(dosArranques(), k1), 1);
    }
    {
        SCOPED_TRACE("muerta antes de su guardado");
        AppTemporal app(false);
        QTemporaryDir fuera;
        const QString copia = copiaConDosCodigos(app, fuera);
        ASSERT_EQ(enOtroPrograma(parte("restaurar", primeraDeLaViva, copia), app.carpeta()), DiscoQueFalla::kMuerto);
        EXPECT_TRUE(QFile::exists(app.ruta(QString::fromLatin1(separaciones::kArchivo))));
        EXPECT_EQ(dosArranques().join(QLatin1Char('|')).toStdString(), "");
        EXPECT_FALSE(existeAnimal(app, "K1"));
    }
}

// The notice of 30 or of 1,000 separated pairs fits a 1024x768 screen:
// its list scrolls in a read-only area, whole, and "Aceptar" is in sight
// and takes Enter.
TEST(Separadas, ElAvisoDeMuchasSeparadasCabeEnLaPantallaYSuListaSeLeeEntera) {
    for (const int pares : {30, 1000}) {
        SCOPED_TRACE(pares);
        std::vector<revision::ClaveSeparada> separadas;
        for (int i = 0; i < pares; ++i) {
            const QString codigo = QStringLiteral("A%1").arg(i);
            separadas.push_back({"animales", codigo.toLower(), codigo, codigo + "-2", "", "codigo"});
        }
        const QString texto = inicio::ClavesSeparadas(separadas);
        const std::unique_ptr<QDialog> caja = mensajes::caja(
            {texto, mensajes::Icono::Exclamacion, mensajes::Botones::Aceptar, QStringLiteral("Atencion")});
        caja->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(caja.get()));
        const QRect marco = caja->frameGeometry();
        EXPECT_LE(marco.width(), 1024);
        EXPECT_LE(marco.height(), 768);
        // Nor beyond the screen it is on.
        ASSERT_NE(caja->screen(), nullptr);
        EXPECT_LE(marco.height(), caja->screen()->availableGeometry().height());
        EXPECT_LE(marco.width(), caja->screen()->availableGeometry().width());
        const auto* area = caja->findChild<QPlainTextEdit*>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isReadOnly());
        EXPECT_EQ(area->toPlainText(), QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        EXPECT_FALSE(area->accessibleName().isEmpty());
        EXPECT_EQ(caja->accessibleName(), QStringLiteral("Atencion"));
        QPushButton* aceptar = nullptr;
        for (QPushButton* b : caja->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Aceptar")) aceptar = b;
        ASSERT_NE(aceptar, nullptr);
        EXPECT_TRUE(aceptar->isVisible());
        EXPECT_EQ(aceptar->accessibleName(), QStringLiteral("Aceptar"));
        EXPECT_TRUE(caja->rect().contains(QRect(aceptar->mapTo(caja.get(), QPoint(0, 0)), aceptar->size())));
        // The keyboard alone: Shift+Tab from "Aceptar" reaches the list,
        // Page Down scrolls it, Tab goes back to "Aceptar".
        ASSERT_EQ(QApplication::focusWidget(), aceptar);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), area);
        const int arriba = area->verticalScrollBar()->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        EXPECT_GT(area->verticalScrollBar()->value(), arriba);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), aceptar);
        // Enter where the focus is answers "Aceptar".
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Return);
        EXPECT_FALSE(caja->isVisible());
        EXPECT_EQ(mensajes::respuestaDe(*caja), Respuesta::Aceptar);
    }
}
