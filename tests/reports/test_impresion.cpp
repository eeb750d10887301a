// The print pattern around the report host: the connection is on Rep.mdb
// while the host shows and back on Db.mdb afterwards, whatever happened; the
// host is a new modal window each time; its report prints and saves as PDF.

#include "AppTemporal.h"
#include "DiscoLleno.h"
#include "DiscoQueFalla.h"
#include "SoloLectura.h"
#include "common/Dialogos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "common/Cabana.h"
#include "reports/ClaveReporte.h"
#include "reports/Impresion.h"
#include "reports/Paginas.h"
#include "reports/frmReporte.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using mensajes::MensajesGuionados;

namespace {

bool enDb() { return Modulo::BaseDatos && Modulo::Bd().ruta().endsWith(QLatin1String("Db.mdb")); }
bool enRep() { return Modulo::BaseDatos && Modulo::Bd().ruta().endsWith(QLatin1String("Rep.mdb")); }

void insumos(Conexion& rep, int cantidad) {
    reportes::vaciarTabla(rep, QStringLiteral("paramCriadero"));
    std::vector<Parametros> filas;
    for (int i = 1; i <= cantidad; ++i)
        filas.push_back({QStringLiteral("Insumo %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i), QStringLiteral("1"),
                         QStringLiteral("Kilos"), QStringLiteral("10,00"), QStringLiteral("Proveedor %1").arg(i)});
    reportes::agregarFilas(rep, QStringLiteral("paramCriadero"), filas);
}

void escribirArchivo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Leaves a shared result open, as a screen's last query would.
void consultaAbierta() { Modulo::RsCompartido = Modulo::Bd().registros(QStringLiteral("usuario")); }

int paginasDePdf(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    if (!b.startsWith("%PDF")) return -1;
    return static_cast<int>(b.count("/Type /Page\n") + b.count("/Type /Page ") + b.count("/Type /Page>") +
                            b.count("/Type /Page/"));
}

class Impresion : public ::testing::Test {
protected:
    AppTemporal app;
    MensajesGuionados mensajes;
    dialogos::DialogosGuionados dialogos;
};

}  // namespace

TEST_F(Impresion, MuestraLoPreparadoYVuelveADb) {
    consultaAbierta();
    QString textoVisto;
    bool repDuranteElReporte = false;
    dialogos.alAbrir([&](QDialog& d) {
        auto& host = dynamic_cast<frmReporte&>(d);
        repDuranteElReporte = enRep();
        textoVisto = host.reporte().texto();
        if (qEnvironmentVariableIsSet("MORVANE_VER_PANTALLAS")) {
            host.resize(900, 700);
            host.show();
            QCoreApplication::processEvents();
            host.grab().save(QStringLiteral("/tmp/vista_previa.png"));
        }
        d.accept();
    });
    EXPECT_TRUE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 3); }));

    EXPECT_EQ(dialogos.abiertos(), QStringList{QStringLiteral("frmReporte")});
    EXPECT_TRUE(repDuranteElReporte);
    EXPECT_THAT(textoVisto.toStdString(), HasSubstr("Listado de Insumos"));
    EXPECT_THAT(textoVisto.toStdString(), HasSubstr("Insumo 003"));
    EXPECT_TRUE(enDb());
    EXPECT_TRUE(Modulo::RsCompartido.empty());
    EXPECT_EQ(Modulo::ClaveReporte, QStringLiteral("crmain"));
    EXPECT_TRUE(mensajes.vacio());
}

TEST_F(Impresion, ElHostEsModalMaximizadoYNuevoEnCadaImpresion) {
    QPointer<QDialog> primero;
    for (int vez = 0; vez < 2; ++vez) {
        dialogos.alAbrir([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Reporte"));
            EXPECT_TRUE(d.isModal());
            EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
            EXPECT_EQ(d.parentWidget(), nullptr);
            EXPECT_NE(d.findChild<QPrintPreviewWidget*>(QStringLiteral("CRViewer")), nullptr);
            if (!primero) primero = &d;
            d.reject();
        });
        reportes::imprimir(QStringLiteral("cajamain"), [](Conexion&) {});
        // Released when it closed: the next print-out gets a new one.
        EXPECT_TRUE(primero.isNull());
    }
    EXPECT_EQ(dialogos.abiertos().size(), 2);
}

TEST_F(Impresion, ClaveDesconocidaMuestraUnReporteVacioSinMensaje) {
    bool vacio = false;
    dialogos.alAbrir([&](QDialog& d) {
        vacio = dynamic_cast<frmReporte&>(d).reporte().documento->isEmpty();
        d.accept();
    });
    EXPECT_TRUE(reportes::imprimir(QStringLiteral("bmain"), [](Conexion&) {}));
    EXPECT_TRUE(vacio);
    EXPECT_TRUE(mensajes.vacio());
    EXPECT_TRUE(enDb());
}

TEST_F(Impresion, ComainSinLayoutParaElModoMuestraUnReporteVacio) {
    reportes::LeerModoConsultas = [] { return QStringLiteral("Libro de Nacimientos"); };
    bool vacio = false;
    dialogos.alAbrir([&](QDialog& d) {
        vacio = dynamic_cast<frmReporte&>(d).reporte().documento->isEmpty();
        d.accept();
    });
    reportes::imprimir(QStringLiteral("comain"), [](Conexion&) {});
    reportes::LeerModoConsultas = nullptr;
    EXPECT_TRUE(vacio);
    EXPECT_TRUE(mensajes.vacio());
}

TEST_F(Impresion, LayoutFaltanteOIlegibleAvisaYVuelveADb) {
    struct Caso {
        const char* contenido;  // nullptr: the file is missing
        const char* motivo;
    };
    const Caso casos[] = {
        {nullptr, "El archivo no está en la carpeta del programa."},
        {"esto no es un reporte", "El archivo no es un documento JSON válido"},
        {R"({"formato": "morvane-reporte-1", "secciones": [{"tipo": "tabla", "tabla": "otra", "columnas": [{"campo": "x"}]}]})",
         "La tabla \"otra\" no está en Rep.mdb."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        QFile::remove(app.ruta(QStringLiteral("Caja.rpt")));
        if (c.contenido) {
            QFile f(app.ruta(QStringLiteral("Caja.rpt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenido);
        }
        MensajesGuionados guion;
        consultaAbierta();
        EXPECT_FALSE(reportes::imprimir(QStringLiteral("cajamain"), [](Conexion&) {}));
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_THAT(guion.ultimo().texto.toStdString(), HasSubstr("NO SE PUDO ABRIR EL REPORTE Caja.rpt\r"));
        EXPECT_THAT(guion.ultimo().texto.toStdString(), HasSubstr(c.motivo));
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
        EXPECT_TRUE(enDb());
        EXPECT_TRUE(Modulo::RsCompartido.empty());
    }
    // The host was never shown.
    EXPECT_TRUE(dialogos.abiertos().isEmpty());
}

TEST_F(Impresion, UnFalloAlPrepararDeshaceLoPreparadoAvisaYVuelveADb) {
    reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 2); });
    consultaAbierta();
    EXPECT_FALSE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) {
        insumos(rep, 5);
        reportes::agregarFila(rep, QStringLiteral("noexiste"), {1});
    }));
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_THAT(mensajes.ultimo().texto.toStdString(), HasSubstr("NO SE PUDO PREPARAR EL REPORTE\r"));
    EXPECT_TRUE(enDb());
    EXPECT_TRUE(Modulo::RsCompartido.empty());
    EXPECT_EQ(dialogos.abiertos().size(), 1);  // only the first print-out's host
    // The earlier print-out's rows are still staged.
    auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT count(*) FROM paramCriadero")).toInt(), 2);
}

TEST_F(Impresion, SiDbNoVuelveAAbrirSeAvisaConElMotivo) {
    dialogos.alAbrir([](QDialog& d) { d.accept(); });
    const QString db = app.ruta(QStringLiteral("Db.mdb"));
    EXPECT_FALSE(reportes::imprimir(QStringLiteral("crmain"), [&](Conexion& rep) {
        insumos(rep, 2);
        // Db.mdb goes away while the print-out is staged.
        ASSERT_TRUE(QFile::rename(db, db + QStringLiteral(".fuera")));
    }));
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_THAT(mensajes.ultimo().texto.toStdString(),
                HasSubstr("NO SE PUDO VOLVER A ABRIR LA BASE DE DATOS Db.mdb\rCierre el programa y vuelva a iniciarlo.\r"));
    EXPECT_THAT(mensajes.ultimo().texto.toStdString(), HasSubstr("no existe"));
    EXPECT_FALSE(Modulo::BaseDatos);
    ASSERT_TRUE(QFile::rename(db + QStringLiteral(".fuera"), db));
}

TEST_F(Impresion, EncabezadoYFilasFijasSeSobrescribenEnSuLugar) {
    dialogos.alAbrir([](QDialog& d) { d.accept(); });
    reportes::imprimir(QStringLiteral("Bmain"), [](Conexion& rep) {
        reportes::fijarEncabezado(rep, QStringLiteral("B1"));
        rep.ejecutar(QStringLiteral("UPDATE ParamBateria SET col0='M1', sexo0='Macho' WHERE Fila='3'"));
    });
    auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT count(*) FROM ParamDato")).toInt(), 1);
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT dato FROM ParamDato")).toString(), QStringLiteral("B1"));
    EXPECT_EQ(rep->valor(QStringLiteral("SELECT count(*) FROM ParamBateria")).toInt(), 6);
}

TEST_F(Impresion, ConConexionPropiaLaCompartidaSigueEnDb) {
    bool dbDuranteElReporte = false;
    QString texto;
    dialogos.alAbrir([&](QDialog& d) {
        dbDuranteElReporte = enDb();
        texto = dynamic_cast<frmReporte&>(d).reporte().texto();
        d.accept();
    });
    EXPECT_TRUE(reportes::imprimir(
        QStringLiteral("Bmain"),
        [](Conexion& rep) {
            EXPECT_TRUE(enDb());
            EXPECT_TRUE(rep.ruta().endsWith(QLatin1String("Rep.mdb")));
            reportes::fijarEncabezado(rep, QStringLiteral("Bateria Norte"));
            rep.ejecutar(QStringLiteral("UPDATE ParamBateria SET col1='H7 L1', sexo1='Hembra' WHERE Fila='2'"));
        },
        nullptr, reportes::ConexionReporte::Propia));
    EXPECT_TRUE(dbDuranteElReporte);
    EXPECT_THAT(texto.toStdString(), HasSubstr("Bateria: Bateria Norte"));
    EXPECT_THAT(texto.toStdString(), HasSubstr("H7 L1"));
    EXPECT_TRUE(enDb());
}

TEST_F(Impresion, ElReporteSeGuardaComoPdfYSeImprime) {
    QTemporaryDir salida;
    const QString pdf = QDir(salida.path()).filePath(QStringLiteral("insumos.pdf"));
    const QString impreso = QDir(salida.path()).filePath(QStringLiteral("impreso.pdf"));
    int paginas = 0;
    dialogos.alAbrir([&](QDialog& d) {
        auto& host = dynamic_cast<frmReporte&>(d);
        const QSizeF a4 = reportes::paginaDe(reportes::Layout::Orientacion::Vertical).fullRectPoints().size();
        paginas = reportes::DocumentoPaginado(host.reporte(), a4).paginas();
        // "Guardar PDF": the user picks a file name.
        dialogos.alAbrir([&](QDialog& archivo) {
            auto& fd = dynamic_cast<QFileDialog&>(archivo);
            EXPECT_EQ(fd.acceptMode(), QFileDialog::AcceptSave);
            // Qt's own chooser, in Spanish whatever the desktop.
            EXPECT_TRUE(fd.testOption(QFileDialog::DontUseNativeDialog));
            QStringList leyendas;
            for (const auto* l : fd.findChildren<QLabel*>()) leyendas << l->text();
            EXPECT_TRUE(leyendas.contains(QStringLiteral("Ver en:"))) << leyendas.join(QLatin1Char('|')).toStdString();
            fd.selectFile(pdf);
            archivo.accept();
        });
        host.GuardarPdf();
        // "Imprimir": the print dialog, here printing to a file.
        dialogos.alAbrir([&](QDialog& impresion) {
            auto& pd = dynamic_cast<QPrintDialog&>(impresion);
            pd.printer()->setOutputFormat(QPrinter::PdfFormat);
            pd.printer()->setOutputFileName(impreso);
            // As if the user had chosen printing to this file.
            impresion.done(QDialog::Accepted);
        });
        host.Imprimir();
        d.accept();
    });
    reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 150); });

    EXPECT_GT(paginas, 2);
    EXPECT_EQ(paginasDePdf(pdf), paginas);
    EXPECT_EQ(paginasDePdf(impreso), paginas);
    EXPECT_TRUE(mensajes.vacio());
}

TEST_F(Impresion, UnPdfQueNoSePuedeEscribirSeAvisa) {
    const QString ruta = app.ruta(QStringLiteral("no/existe/x.pdf"));
    dialogos.alAbrir([&](QDialog& d) {
        auto& host = dynamic_cast<frmReporte&>(d);
        EXPECT_FALSE(host.guardarPdf(ruta));
        d.accept();
    });
    reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 1); });
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("NO SE PUDO GUARDAR EL ARCHIVO PDF\r") +
                                           QDir::toNativeSeparators(ruta) +
                                           QStringLiteral("\rNO SE ENCUENTRA LA CARPETA"));
}

namespace {

QByteArray contenidoDe(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The user's side of "Guardar PDF" in the report host: the button, the file
// chooser where ruta is picked, and, when a file of that name is there, the
// chooser's own question whether to replace it, answered "Sí" with a click.
// antes: armed just before the button is clicked, undone when the save is
// over (a fault fixture). The question's text, when one was asked.
QString guardarPdfComoElUsuario(dialogos::DialogosGuionados& dialogos, frmReporte& host, const QString& ruta,
                                const std::function<std::shared_ptr<void>()>& antes) {
    QString pregunta;
    dialogos.alAbrir([&](QDialog& d) {
        auto& selector = dynamic_cast<QFileDialog&>(d);
        selector.selectFile(ruta);
        QTimer::singleShot(0, &selector, [&pregunta] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            pregunta = caja->text();
            QAbstractButton* si = caja->button(QMessageBox::Yes);
            ASSERT_NE(si, nullptr);
            QTest::mouseClick(si, Qt::LeftButton);
        });
        d.accept();
    });
    auto* boton = host.findChild<QToolButton*>(QStringLiteral("GuardarPdf"));
    EXPECT_NE(boton, nullptr);
    if (!boton) return pregunta;
    const std::shared_ptr<void> falla = antes ? antes() : nullptr;
    QTest::mouseClick(boton, Qt::LeftButton);
    return pregunta;
}

}  // namespace

// A PDF saved over last month's, in a folder whose disk fails the save:
// full (at the system's write, or a file that cannot grow), a disk error at
// a write or when the file is flushed to the disk, a folder that takes no
// new file (no permission, a read-only medium), or last month's file made
// read-only. The user reads that it was not saved and why, and last
// month's file is there byte for byte, with nothing else beside it. On a
// sound disk the same steps write the new PDF in its place.
TEST_F(Impresion, UnPdfQueNoSeEscribeEnteroDiceLaCausaYDejaElArchivoQueHabia) {
    const QTemporaryDir pendrive;
    const QString carpeta = pendrive.path();
    const QString pdf = QDir(carpeta).filePath(QStringLiteral("caja.pdf"));
    const QByteArray delMesPasado = QByteArray("%PDF-1.4 el del mes pasado\n") + QByteArray(3000, 'm');
    const std::string enLaCarpeta = QFile::encodeName(carpeta).toStdString();
    struct Caso {
        const char* nombre;
        std::function<std::shared_ptr<void>()> falla;
        const char* causa;  // empty: saved
    };
    const auto enEscritura = [&](int enesima, int error, bool enAdelante) {
        return [=]() -> std::shared_ptr<void> {
            auto disco = std::make_shared<DiscoQueFalla>();
            disco->armarEscrituraDelSistema(enLaCarpeta, enesima, error, enAdelante);
            return disco;
        };
    };
    const auto alLlevarloAlDisco = [&](int error) {
        return [=]() -> std::shared_ptr<void> {
            auto disco = std::make_shared<DiscoQueFalla>();
            disco->armarSincronizacionDelSistema(enLaCarpeta, error);
            return disco;
        };
    };
    const auto alCrear = [](int error) {
        return [=]() -> std::shared_ptr<void> {
            auto disco = std::make_shared<DiscoQueFalla>();
            disco->armarCreacion(".tmp", 1, error);
            return disco;
        };
    };
    // As the farm's user, whom permissions bind.
    const auto comoUsuario = [&](QStringList soloLectura) {
        return [=]() -> std::shared_ptr<void> { return std::make_shared<SoloLectura>(carpeta, soloLectura); };
    };
    const Caso casos[] = {
        {"disco lleno en cada escritura", enEscritura(1, ENOSPC, true), "EL DISCO ESTA LLENO"},
        {"disco lleno en la segunda escritura", enEscritura(2, ENOSPC, false), "EL DISCO ESTA LLENO"},
        {"archivo que no puede crecer", [] { return std::make_shared<DiscoLleno>(2048); }, "EL DISCO ESTA LLENO"},
        {"error del disco en cada escritura", enEscritura(1, EIO, true), "EL DISCO DIO UN ERROR AL ESCRIBIR"},
        {"error del disco en la segunda escritura", enEscritura(2, EIO, false), "EL DISCO DIO UN ERROR AL ESCRIBIR"},
        {"error del disco al llevarlo al disco", alLlevarloAlDisco(EIO), "EL DISCO DIO UN ERROR AL ESCRIBIR"},
        {"disco lleno al llevarlo al disco", alLlevarloAlDisco(ENOSPC), "EL DISCO ESTA LLENO"},
        {"carpeta sin permiso", alCrear(EACCES), "NO TIENE PERMISO DE ESCRITURA EN LA CARPETA O EN EL ARCHIVO"},
        {"medio de solo lectura", alCrear(EROFS), "EL ARCHIVO O SU CARPETA ES DE SOLO LECTURA"},
        {"carpeta de solo lectura", comoUsuario({carpeta}),
         "NO TIENE PERMISO DE ESCRITURA EN LA CARPETA O EN EL ARCHIVO"},
        {"archivo de solo lectura", comoUsuario({pdf}), "NO TIENE PERMISO DE ESCRITURA EN LA CARPETA O EN EL ARCHIVO"},
        {"disco sano", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribirArchivo(pdf, delMesPasado);
        MensajesGuionados guion;
        QString pregunta;
        dialogos.alAbrir([&](QDialog& d) {
            pregunta = guardarPdfComoElUsuario(dialogos, dynamic_cast<frmReporte&>(d), pdf, c.falla);
            d.accept();
        });
        reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 40); });
        EXPECT_THAT(pregunta.toStdString(), HasSubstr("caja.pdf"));
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"caja.pdf"});
        if (*c.causa == 0) {
            EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
            EXPECT_GT(paginasDePdf(pdf), 0);
            EXPECT_TRUE(contenidoDe(pdf).trimmed().endsWith("%%EOF"));
            continue;
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto, QStringLiteral("NO SE PUDO GUARDAR EL ARCHIVO PDF\r") +
                                            QDir::toNativeSeparators(pdf) + QLatin1Char('\r') +
                                            QString::fromUtf8(c.causa));
        EXPECT_EQ(guion.ultimo().icono, mensajes::Icono::Critico);
        EXPECT_EQ(contenidoDe(pdf), delMesPasado);
    }
}

namespace {

// What a damaged Rep.mdb can be.
struct RepEstropeado {
    const char* nombre;
    QByteArray bytes;  // written over Rep.mdb; empty: its table paramCriadero is dropped instead
};

const RepEstropeado kRepsEstropeados[] = {
    {"bytes al azar", QByteArray::fromHex("5ad17ee00c3b").repeated(2000)},
    {"vacío", QByteArray()},
    {"sin sus tablas", QByteArray("-")},
};

void estropearRep(const AppTemporal& app, const RepEstropeado& c) {
    const QString rep = app.ruta(QStringLiteral("Rep.mdb"));
    if (c.bytes == "-")
        Conexion::abrir(rep, std::nullopt)->ejecutar(QStringLiteral("DROP TABLE paramCriadero"));
    else
        escribirArchivo(rep, c.bytes);
}

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegible)");
}

QStringList apartados(const AppTemporal& app) {
    return QDir(app.carpeta()).entryList({QStringLiteral("Rep-dañado-*.mdb")}, QDir::Files);
}

}  // namespace

// Rep.mdb holds only rows derived from Db.mdb: a damaged one is made anew,
// kept aside under a name that says so, and the print-out shows.
TEST(ImpresionConRepDanado, SeHaceDeNuevoYElReporteSeMuestra) {
    for (const RepEstropeado& c : kRepsEstropeados) {
        SCOPED_TRACE(c.nombre);
        AppTemporal app;
        Modulo::Bd().ejecutar(QStringLiteral("UPDATE usuario SET nombre = 'La Cabaña'"));
        estropearRep(app, c);
        const QByteArray estropeado = contenido(app.ruta(QStringLiteral("Rep.mdb")));
        MensajesGuionados guion;
        dialogos::DialogosGuionados dialogos;
        QString texto;
        dialogos.alAbrir([&](QDialog& d) {
            texto = dynamic_cast<frmReporte&>(d).reporte().texto();
            d.accept();
        });
        EXPECT_TRUE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 3); }));
        EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
        EXPECT_THAT(texto.toStdString(), HasSubstr("Listado de Insumos"));
        EXPECT_THAT(texto.toStdString(), HasSubstr("Insumo 003"));
        EXPECT_TRUE(enDb());
        // The damaged file is kept, whole, beside the new one.
        const QStringList aparte = apartados(app);
        ASSERT_EQ(aparte.size(), 1) << aparte.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(contenido(app.ruta(aparte.front())), estropeado);
        // The heading's copy came back from Db.mdb.
        auto rep = Conexion::abrir(app.ruta(QStringLiteral("Rep.mdb")), std::nullopt);
        EXPECT_EQ(rep->valor(QStringLiteral("SELECT nombre FROM usuario")).toString(), QStringLiteral("La Cabaña"));
    }
}

TEST_F(Impresion, UnRepMdbDanadoQueNoSePuedeHacerDeNuevoSeExplicaSinAconsejarElBackup) {
    escribirArchivo(app.ruta(QStringLiteral("Rep.mdb")), QByteArray(4096, 'x'));
    const QByteArray estropeado = contenido(app.ruta(QStringLiteral("Rep.mdb")));
    {
        SoloLectura soloLectura(app.carpeta(), {app.carpeta()});
        EXPECT_FALSE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 3); }));
    }
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    const QString texto = mensajes.ultimo().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "LA BASE DE REPORTES Rep.mdb ESTA DAÑADA O FALTA, Y NO SE PUDO HACER DE NUEVO.\rNO SE PUEDE ESCRIBIR EN LA "
        "CARPETA DEL PROGRAMA (")))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("): DELE PERMISO DE ESCRITURA Y VUELVA A INTENTARLO.\rRep.mdb SOLO "
                                              "GUARDA LO QUE SE IMPRIME: LOS DATOS DEL CRIADERO ESTAN EN Db.mdb Y NO "
                                              "SE PIERDEN.")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("BACKUP")));
    EXPECT_EQ(mensajes.ultimo().icono, mensajes::Icono::Critico);
    EXPECT_TRUE(dialogos.abiertos().isEmpty());
    EXPECT_TRUE(enDb());
    EXPECT_EQ(contenido(app.ruta(QStringLiteral("Rep.mdb"))), estropeado);
    EXPECT_TRUE(apartados(app).isEmpty());
}

// A damaged Rep.mdb made anew on a disk that fails, or is full, at each
// write of the new file in turn: the failure is told as what it is, and the
// damaged file stays where it was, with no file of the program's left.
TEST(ImpresionConRepDanado, UnDiscoQueFallaAlHacerloDeNuevoSeDiceComoTalYNoDejaNadaMas) {
    struct Caso {
        int codigo;
        const char* motivo;
    };
    for (const Caso c : {Caso{SQLITE_IOERR, "EL DISCO DIO UN ERROR AL ESCRIBIRLA"},
                         Caso{SQLITE_FULL, "EL DISCO ESTA LLENO"}}) {
        int contados = 0;
        for (int n = 1; n < 100; ++n) {
            SCOPED_TRACE(testing::Message() << c.motivo << ", escritura " << n);
            AppTemporal app;
            escribirArchivo(app.ruta(QStringLiteral("Rep.mdb")), QByteArray(4096, 'x'));
            const QStringList antes = QDir(app.carpeta()).entryList(QDir::Files | QDir::Hidden);
            MensajesGuionados guion;
            dialogos::DialogosGuionados dialogos;
            dialogos.alAbrir([](QDialog& d) { d.accept(); });
            {
                DiscoQueFalla disco;
                disco.armar(n, c.codigo);
                reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 3); });
            }
            if (guion.vacio() || !guion.ultimo().texto.startsWith(QStringLiteral("LA BASE DE REPORTES Rep.mdb ESTA "
                                                                                  "DAÑADA O FALTA")))
                break;  // the new file was made: what fails next is another step's
            ++contados;
            EXPECT_TRUE(guion.ultimo().texto.contains(QString::fromUtf8(c.motivo))) << guion.ultimo().texto.toStdString();
            EXPECT_EQ(contenido(app.ruta(QStringLiteral("Rep.mdb"))), QByteArray(4096, 'x'));
            EXPECT_EQ(QDir(app.carpeta()).entryList(QDir::Files | QDir::Hidden), antes);
            EXPECT_TRUE(enDb());
        }
        EXPECT_GT(contados, 0) << c.motivo;
    }
}

// The names a damaged Rep.mdb would be kept under are taken (by files of
// the user's, or earlier ones): it takes another, and none of them changes.
TEST(ImpresionConRepDanado, UnNombreParaApartarloYaTomadoNoSeToca) {
    AppTemporal app;
    escribirArchivo(app.ruta(QStringLiteral("Rep.mdb")), QByteArray(4096, 'x'));
    QStringList tomados;
    const QDateTime ahora = QDateTime::currentDateTime();
    for (int s = 0; s < 4; ++s) {
        const QString base = QStringLiteral("Rep-dañado-") + ahora.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        for (const QString& nombre : {base + QStringLiteral(".mdb"), base + QStringLiteral("-2.mdb")}) {
            escribirArchivo(app.ruta(nombre), nombre.toUtf8());
            tomados << nombre;
        }
    }
    MensajesGuionados guion;
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) { d.accept(); });
    EXPECT_TRUE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 3); }));
    EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
    for (const QString& nombre : tomados) EXPECT_EQ(contenido(app.ruta(nombre)), nombre.toUtf8()) << nombre.toStdString();
    const QStringList aparte = apartados(app);
    ASSERT_EQ(aparte.size(), tomados.size() + 1);
    for (const QString& nombre : aparte) {
        if (!tomados.contains(nombre)) {
            EXPECT_EQ(contenido(app.ruta(nombre)), QByteArray(4096, 'x'));
        }
    }
}

TEST(Paginas, CadaPaginaLlevaSuNumero) {
    EXPECT_EQ(reportes::DocumentoPaginado::piePagina(2, 3), QStringLiteral("Página 2 de 3"));
}

// A file of the new Rep.mdb (the file, its journal) cannot be created: the
// disk refuses the create, and the engine's read-only try of the same file
// then finds none. The user reads what refused it (the engine alone would
// say "cannot open", as if the folder took no writes), and the damaged file
// stays where it was.
TEST(ImpresionConRepDanado, UnArchivoNuevoQueElDiscoNoDejaCrearSeDiceComoTal) {
    struct Caso {
        const char* archivo;  // the end of its name
        int error;
        const char* causa;
    };
    const Caso casos[] = {
        {".nuevo.tmp", EIO, "EL DISCO DIO UN ERROR AL ESCRIBIRLA: REVISE EL DISCO"},
        {".nuevo.tmp", ENOSPC, "EL DISCO ESTA LLENO: LIBERE ESPACIO EN EL DISCO"},
        {".nuevo.tmp-journal", EIO, "EL DISCO DIO UN ERROR AL ESCRIBIRLA: REVISE EL DISCO"},
        {".nuevo.tmp-journal", ENOSPC, "EL DISCO ESTA LLENO: LIBERE ESPACIO EN EL DISCO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.archivo << ", " << c.causa);
        AppTemporal app;
        escribirArchivo(app.ruta(QStringLiteral("Rep.mdb")), QByteArray(4096, 'x'));
        MensajesGuionados guion;
        dialogos::DialogosGuionados dialogos;
        {
            DiscoQueFalla disco;
            disco.armarCreacion(c.archivo, 1, c.error);
            EXPECT_FALSE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 3); }));
            EXPECT_TRUE(disco.fallo());
        }
        ASSERT_EQ(guion.mostrados().size(), 1u);
        EXPECT_EQ(guion.ultimo().texto,
                  QStringLiteral("LA BASE DE REPORTES Rep.mdb ESTA DAÑADA O FALTA, Y NO SE PUDO HACER DE NUEVO.\r") +
                      QString::fromUtf8(c.causa) +
                      QStringLiteral(" Y VUELVA A INTENTARLO.\rRep.mdb SOLO GUARDA LO QUE SE IMPRIME: LOS DATOS DEL "
                                     "CRIADERO ESTAN EN Db.mdb Y NO SE PIERDEN."));
        EXPECT_EQ(contenido(app.ruta(QStringLiteral("Rep.mdb"))), QByteArray(4096, 'x'));
        EXPECT_TRUE(apartados(app).isEmpty());
        EXPECT_TRUE(enDb());
    }
}

// A read of Rep.mdb the disk failed during its check says nothing of the
// file: it is told as the disk's error, and Rep.mdb is neither set aside
// nor made anew, nor changed; the next print-out works.
TEST(ImpresionConRepDanado, UnaLecturaQueFallaAlRevisarRepMdbSeDiceComoErrorDelDiscoYNoLoRehace) {
    AppTemporal app;
    const QString rep = app.ruta(QStringLiteral("Rep.mdb"));
    int contados = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "lectura " << n);
        const QByteArray antes = contenido(rep);
        MensajesGuionados guion;
        dialogos::DialogosGuionados dialogos;
        dialogos.alAbrir([](QDialog& d) { d.accept(); });
        bool fallo = false;
        {
            DiscoQueFalla disco;
            disco.armarLectura("Rep.mdb", n);
            reportes::imprimir(QStringLiteral("crmain"), [](Conexion& r) { insumos(r, 3); });
            fallo = disco.fallo();
        }
        EXPECT_TRUE(apartados(app).isEmpty());
        EXPECT_TRUE(enDb());
        if (!fallo) break;
        if (guion.vacio()) continue;  // a read the engine tried again
        const QString texto = guion.ultimo().texto;
        EXPECT_TRUE(texto.contains(QStringLiteral("EL DISCO DIO UN ERROR AL LEER ("))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("DAÑADA"))) << texto.toStdString();
        if (texto.startsWith(QStringLiteral("NO SE PUDO ABRIR LA BASE DE REPORTES"))) {
            ++contados;
            EXPECT_EQ(contenido(rep), antes);
        }
    }
    EXPECT_GT(contados, 3);
    MensajesGuionados guion;
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) { d.accept(); });
    EXPECT_TRUE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& r) { insumos(r, 3); }));
    EXPECT_TRUE(guion.vacio());
}

// A file of the user's named as the program's new file would be, were the
// program to name it plainly, is never taken for it nor removed.
TEST(ImpresionConRepDanado, UnArchivoDelUsuarioLlamadoComoElNuevoSobrevive) {
    AppTemporal app;
    escribirArchivo(app.ruta(QStringLiteral("Rep.mdb")), QByteArray(4096, 'x'));
    for (const char* nombre : {"Rep.mdb.nuevo", "Rep.mdb.nuevo-journal", "Rep.mdb.tmp"})
        escribirArchivo(app.ruta(QString::fromLatin1(nombre)), QByteArray("del usuario ") + nombre);
    MensajesGuionados guion;
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) { d.accept(); });
    EXPECT_TRUE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& rep) { insumos(rep, 3); }));
    EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
    for (const char* nombre : {"Rep.mdb.nuevo", "Rep.mdb.nuevo-journal", "Rep.mdb.tmp"})
        EXPECT_EQ(contenido(app.ruta(QString::fromLatin1(nombre))), QByteArray("del usuario ") + nombre) << nombre;
}

namespace {

// Rep.mdb and its journal as a save cut short leaves them: the journal holds
// the pages as they were before the save, some of which the file already
// has overwritten (a hot journal, which the engine plays back into the file
// it lies beside).
void cortarUnGuardado(const QString& rep) {
    const QString copia = rep + QStringLiteral(".copia");
    {
        auto con = Conexion::abrir(rep, std::nullopt);
        con->ejecutar(QStringLiteral("PRAGMA cache_size = 10"));
        con->ejecutar(QStringLiteral("BEGIN"));
        // More pages than the cache holds: the engine writes some of them
        // into the file before the save ends.
        con->ejecutar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                     "INSERT INTO paramCriadero (detalles) SELECT hex(randomblob(300)) FROM n"));
        QFile::copy(rep, copia);
        QFile::copy(rep + QStringLiteral("-journal"), copia + QStringLiteral("-journal"));
        con->ejecutar(QStringLiteral("ROLLBACK"));
    }
    QFile::remove(rep);
    QFile::rename(copia, rep);
    QFile::rename(copia + QStringLiteral("-journal"), rep + QStringLiteral("-journal"));
}

}  // namespace

// A journal left by a save cut short belongs to the Rep.mdb it lay beside:
// when that file is gone (or found damaged) and made anew, the journal goes
// aside with it, never played into the new file.
TEST(ImpresionConRepDanado, ElDiarioDeUnGuardadoCortadoNoSeJuegaEnElRepMdbNuevo) {
    AppTemporal app;
    const QString rep = app.ruta(QStringLiteral("Rep.mdb"));
    cortarUnGuardado(rep);
    const QByteArray diario = contenido(rep + QStringLiteral("-journal"));
    ASSERT_GT(diario.size(), 4096);
    ASSERT_NE(diario.front(), '\0');
    QFile::remove(rep);
    MensajesGuionados guion;
    dialogos::DialogosGuionados dialogos;
    dialogos.alAbrir([](QDialog& d) { d.accept(); });
    EXPECT_TRUE(reportes::imprimir(QStringLiteral("crmain"), [](Conexion& r) { insumos(r, 3); }));
    EXPECT_TRUE(guion.vacio()) << guion.ultimo().texto.toStdString();
    EXPECT_FALSE(QFile::exists(rep + QStringLiteral("-journal")));
    const QStringList diarios = QDir(app.carpeta()).entryList({QStringLiteral("Rep-dañado-*.mdb-journal")}, QDir::Files);
    ASSERT_EQ(diarios.size(), 1);
    EXPECT_EQ(contenido(app.ruta(diarios.front())), diario);
    auto nuevo = Conexion::abrir(rep, std::nullopt);
    EXPECT_EQ(nuevo->valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(nuevo->valor(QStringLiteral("SELECT count(*) FROM paramCriadero")).toInt(), 3);
}
