#include "AppTemporal.h"
#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"
#include "common/Modulo.h"
#include "common/ValoresRepetidos.h"
#include "data/Valores.h"
#include "data/Texto.h"

#include "Pegados.h"
#include "Teclas.h"

#include <QCheckBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <gtest/gtest.h>

namespace {

std::vector<FilaLista> filas(std::initializer_list<std::pair<const char*, const char*>> codigosYsexos) {
    std::vector<FilaLista> r;
    int clave = 1;
    for (const auto& [codigo, sexo] : codigosYsexos)
        r.push_back({QString::fromUtf8(sexo), {QString::fromUtf8(codigo), QString::fromUtf8(sexo)}, clave++});
    return r;
}

QStringList columna(const ModeloLista& m, int c) {
    QStringList r;
    for (int i = 0; i < m.cantidad(); ++i) r << m.texto(i, c);
    return r;
}

}  // namespace

TEST(Lista, ClicEnEncabezadoOrdenaYAlternaConservandoLaClave) {
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Sexo")});
    lista.cargar(filas({{"b2", "Macho"}, {"A1", "Hembra"}, {"c3", "Indefinido"}}));
    EXPECT_EQ(lista.filaActual(), 0);
    lista.seleccionarFila(1);  // A1: the selection follows it wherever a sort takes it

    lista.clicEncabezado(0);
    EXPECT_EQ(columna(*lista.modelo(), 0), (QStringList{"A1", "b2", "c3"}));
    EXPECT_EQ(lista.modelo()->fila(0).clave.toInt(), 2);
    EXPECT_EQ(lista.filaActual(), 0);
    EXPECT_EQ(lista.claveActual().toInt(), 2);
    lista.clicEncabezado(0);
    EXPECT_EQ(columna(*lista.modelo(), 0), (QStringList{"c3", "b2", "A1"}));
    EXPECT_EQ(lista.filaActual(), 2);
    EXPECT_EQ(lista.claveActual().toInt(), 2);
    lista.clicEncabezado(1);  // the order keeps toggling whatever the column
    EXPECT_EQ(columna(*lista.modelo(), 1), (QStringList{"Hembra", "Indefinido", "Macho"}));
    EXPECT_FALSE(lista.modelo()->data(lista.modelo()->index(0, 0), Qt::DecorationRole).isNull());
}

TEST(Lista, LosNombresSeOrdenanComoLosLeeUnHispanohablante) {
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Sexo")});
    lista.cargar(filas({{"Zorro", "Macho"}, {"Ñandú", "Hembra"}, {"Éter", "Macho"}, {"alamo", "Hembra"},
                        {"Oso", "Macho"}, {"Nube", "Hembra"}, {"Álamo", "Macho"}, {"Ema", "Hembra"}}));
    const QStringList enOrden{"alamo", "Álamo", "Ema", "Éter", "Nube", "Ñandú", "Oso", "Zorro"};
    lista.clicEncabezado(0);
    EXPECT_EQ(columna(*lista.modelo(), 0), enOrden);
    lista.clicEncabezado(0);
    QStringList alReves = enOrden;
    std::reverse(alReves.begin(), alReves.end());
    EXPECT_EQ(columna(*lista.modelo(), 0), alReves);
}

TEST(Lista, SinOrdenNoSeMueveYUnaFilaModificadaPasaAlFinal) {
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Sexo")});
    lista.fijarOrdenable(false);
    lista.cargar(filas({{"b2", "Macho"}, {"A1", "Hembra"}, {"c3", "Indefinido"}}));
    lista.clicEncabezado(0);
    EXPECT_EQ(columna(*lista.modelo(), 0), (QStringList{"b2", "A1", "c3"}));
    lista.modelo()->reemplazarAlFinal(0, {QStringLiteral("Macho"), {"b2x", "Macho"}, 1});
    EXPECT_EQ(columna(*lista.modelo(), 0), (QStringList{"A1", "c3", "b2x"}));
    EXPECT_EQ(lista.modelo()->buscarClave(1), 2);
}

// The codes a farm uses, in every shape: a header click puts them in the
// order the database sorts them (Spanish order, letter case aside), equal
// ones keeping their places, and the second click in the reverse of it.
TEST(Lista, ElOrdenDeUnaTablaDeCodigosEsElDeLaBase) {
    const QStringList codigos{"H132L1", "h2", "10", "9", "B-7", "b7", "Ñ1", "N1", "ñ0", "1/2", "A B", "AB", "ab",
                              "É3", "e3", "E3", "Z", "100", "H132L10", "h13", "", "ö1", "o2", "B7",
                              // Longer than eight letters, told apart past the eighth.
                              "ABCDEFGH12", "abcdefgh1", "abcdefgh12", "ABCDEFGH", "abcdefgh-1", "ABCDEFGHÑ",
                              "abcdefgh0z"};
    std::vector<FilaLista> filas;
    int clave = 0;
    for (const QString& c : codigos) filas.push_back({QStringLiteral("Hembra"), {c}, clave++});
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo")});
    lista.cargar(std::move(filas));

    std::vector<int> esperado(static_cast<size_t>(codigos.size()));
    for (size_t i = 0; i < esperado.size(); ++i) esperado[i] = static_cast<int>(i);
    std::stable_sort(esperado.begin(), esperado.end(), [&](int a, int b) {
        return texto::comparar(codigos[a].toStdString(), codigos[b].toStdString()) < 0;
    });
    auto claves = [&] {
        std::vector<int> r;
        for (int i = 0; i < lista.modelo()->cantidad(); ++i) r.push_back(lista.modelo()->fila(i).clave.toInt());
        return r;
    };
    lista.clicEncabezado(0);
    EXPECT_EQ(claves(), esperado);

    std::vector<int> alReves(static_cast<size_t>(codigos.size()));
    for (size_t i = 0; i < alReves.size(); ++i) alReves[i] = static_cast<int>(i);
    std::stable_sort(alReves.begin(), alReves.end(), [&](int a, int b) {
        return texto::comparar(codigos[a].toStdString(), codigos[b].toStdString()) > 0;
    });
    lista.clicEncabezado(0);
    EXPECT_EQ(claves(), alReves);
}

// A row taken out of a sorted, shown list: the others keep their order, on
// the model and on the screen, and the current row is the one the user had;
// a row added goes last and shows there.
TEST(Lista, UnaFilaQuitadaDejaLasDemasEnSuOrden) {
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Sexo")});
    lista.cargar(filas({{"d4", "Macho"}, {"b2", "Hembra"}, {"e5", "Macho"}, {"a1", "Hembra"}, {"c3", "Macho"}}));
    lista.resize(400, 300);
    lista.show();
    lista.clicEncabezado(0);
    lista.seleccionarFila(3);
    QCoreApplication::processEvents();
    auto enPantalla = [&] {
        QStringList r;
        for (int y = 1; y < lista.viewport()->height(); y += lista.rowHeight(0)) {
            const QModelIndex i = lista.indexAt(QPoint(lista.columnViewportPosition(0) + 2, y));
            if (i.isValid()) r << lista.modelo()->texto(i.row(), 0);
        }
        return r;
    };

    lista.modelo()->quitar(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(columna(*lista.modelo(), 0), (QStringList{"a1", "c3", "d4", "e5"}));
    EXPECT_EQ(enPantalla(), (QStringList{"a1", "c3", "d4", "e5"}));
    EXPECT_EQ(lista.textoActual(0), QStringLiteral("d4"));

    lista.modelo()->agregar({QStringLiteral("Hembra"), {"b2", "Hembra"}, 9});
    QCoreApplication::processEvents();
    EXPECT_EQ(enPantalla(), (QStringList{"a1", "c3", "d4", "e5", "b2"}));
}

// Many rows taken out one by one, the list sorted between: what is left
// keeps its order and its keys.
TEST(Lista, MuchasFilasQuitadasDejanLasDemasEnSuOrden) {
    std::vector<FilaLista> muchas;
    for (int i = 0; i < 3000; ++i) muchas.push_back({QStringLiteral("Hembra"), {QString::number(i)}, i});
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo")});
    lista.cargar(std::move(muchas));
    lista.clicEncabezado(0);  // "0", "1", "10", "100", "1000", "1001"...
    QStringList esperadas = columna(*lista.modelo(), 0);
    for (int k = 0; k < 2500; ++k) {
        const int fila = (k * 7) % lista.modelo()->cantidad();
        lista.modelo()->quitar(fila);
        esperadas.removeAt(fila);
    }
    lista.modelo()->agregar({QStringLiteral("Macho"), {QStringLiteral("nuevo")}, -1});
    esperadas << QStringLiteral("nuevo");
    ASSERT_EQ(columna(*lista.modelo(), 0), esperadas);
    for (int i = 0; i < lista.modelo()->cantidad(); ++i)
        EXPECT_EQ(lista.modelo()->fila(i).clave.toInt(), esperadas[i] == QLatin1String("nuevo") ? -1 : esperadas[i].toInt());
}

namespace {

// Rows kept by their owner: a code and a sex a row, the icon by the sex.
class FilasDePrueba : public FilasCompactas {
public:
    explicit FilasDePrueba(std::vector<std::pair<QString, QString>> filas) : filas_(std::move(filas)) {}
    int cantidad() const override { return static_cast<int>(filas_.size()); }
    QString texto(int fila, int columna) const override {
        const auto& f = filas_.at(static_cast<size_t>(fila));
        return columna == 0 ? f.first : columna == 1 ? f.second : QString();
    }
    QString icono(int fila) const override { return filas_.at(static_cast<size_t>(fila)).second; }

private:
    std::vector<std::pair<QString, QString>> filas_;
};

}  // namespace

// A list of rows kept compactly by their owner, with whole rows added,
// replaced, ticked and taken out among them: it reads, sorts and removes as
// a list of whole rows does.
TEST(Lista, LasFilasCompactasSeComportanComoFilasEnteras) {
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Sexo")});
    lista.cargarCompactas(std::make_shared<FilasDePrueba>(std::vector<std::pair<QString, QString>>{
        {"d4", "Macho"}, {"b2", "Hembra"}, {"e5", "Macho"}, {"a1", "Hembra"}}));
    ModeloLista& m = *lista.modelo();
    EXPECT_EQ(lista.filaActual(), 0);
    EXPECT_EQ(m.fila(1).textos, (QStringList{"b2", "Hembra"}));
    EXPECT_EQ(m.fila(1).icono, QStringLiteral("Hembra"));
    EXPECT_EQ(m.data(m.index(2, 1)).toString(), QStringLiteral("Macho"));
    EXPECT_FALSE(m.data(m.index(2, 0), ModeloLista::RolClave).isValid());

    m.agregar({QStringLiteral("Hembra"), {"c3", "Hembra"}, 7});
    m.reemplazar(0, {QStringLiteral("Macho"), {"d4", "Indefinido"}, 4});
    m.quitar(2);  // e5
    EXPECT_EQ(columna(m, 0), (QStringList{"d4", "b2", "a1", "c3"}));
    EXPECT_EQ(columna(m, 1), (QStringList{"Indefinido", "Hembra", "Hembra", "Hembra"}));
    EXPECT_EQ(m.buscarClave(7), 3);
    EXPECT_EQ(m.buscarClave(4), 0);

    lista.clicEncabezado(0);
    EXPECT_EQ(columna(m, 0), (QStringList{"a1", "b2", "c3", "d4"}));
    m.fijarClave(0, 11);
    EXPECT_EQ(m.fila(0).clave.toInt(), 11);
    EXPECT_EQ(m.texto(0, 0), QStringLiteral("a1"));

    m.insertarColumna(1, QStringLiteral("Madre"), Qt::AlignLeft);
    EXPECT_EQ(m.fila(1).textos, (QStringList{"b2", "", "Hembra"}));
    EXPECT_EQ(m.fila(0).clave.toInt(), 11);
}

// Rows taken out of a shown list (only the rows below the first of them are
// painted again): what shows is what a list loaded with the rows left shows,
// at the same scroll and current row, pixel for pixel.
struct CasoQuitadas {
    const char* nombre;
    int desplazamiento;            // first row shown
    std::vector<int> quitadas;     // rows taken out, one after another
    bool agregarUna;               // then a row added at the end
};

class ListaQuitadas : public ::testing::TestWithParam<CasoQuitadas> {};

TEST_P(ListaQuitadas, SeVeComoUnaListaCargadaConLasQueQuedan) {
    const CasoQuitadas& caso = GetParam();
    auto fila = [](int i) {
        return FilaLista{i % 2 ? QStringLiteral("Hembra") : QStringLiteral("Macho"),
                         {QStringLiteral("C%1").arg(i), i % 3 ? QStringLiteral("Cria") : QStringLiteral("Gazapo")},
                         i};
    };
    std::vector<int> quedan(200);
    std::iota(quedan.begin(), quedan.end(), 0);
    auto armar = [&](ListaIconos& lista, const std::vector<int>& numeros) {
        std::vector<FilaLista> filas;
        for (int i : numeros) filas.push_back(fila(i));
        lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Estado")});
        lista.cargar(std::move(filas));
        lista.resize(300, 240);
        lista.show();
        QCoreApplication::processEvents();
    };
    ListaIconos quitando;
    armar(quitando, quedan);
    quitando.verticalScrollBar()->setValue(caso.desplazamiento);
    quitando.seleccionarFila(caso.desplazamiento + 3);
    QCoreApplication::processEvents();
    for (int q : caso.quitadas) {
        quitando.modelo()->quitar(q);
        quedan.erase(quedan.begin() + q);
    }
    if (caso.agregarUna) {
        quitando.modelo()->agregar(fila(999));
        quedan.push_back(999);
    }
    // The rows are laid out on a timer, then painted.
    QTest::qWait(20);
    // What the window shows, as painted (not painted afresh for the picture),
    // taken while it is still the active window.
    auto enPantalla = [](ListaIconos& lista) { return lista.screen()->grabWindow(lista.winId()).toImage(); };
    const QImage vista = enPantalla(quitando);
    ASSERT_FALSE(vista.isNull());
    const int actual = quitando.filaActual();
    const int desplazamiento = quitando.verticalScrollBar()->value();
    quitando.hide();

    ListaIconos cargada;
    armar(cargada, quedan);
    cargada.seleccionarFila(actual);
    cargada.verticalScrollBar()->setValue(desplazamiento);
    QTest::qWait(20);
    EXPECT_TRUE(vista == enPantalla(cargada)) << caso.nombre;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaQuitadas,
    ::testing::Values(CasoQuitadas{"en medio de lo que se ve", 20, {25}, false},
                      CasoQuitadas{"la fila actual", 20, {23}, false},
                      CasoQuitadas{"la primera que se ve", 20, {20}, false},
                      CasoQuitadas{"por encima de lo que se ve", 20, {5}, false},
                      CasoQuitadas{"por debajo de lo que se ve", 20, {150}, false},
                      CasoQuitadas{"dos seguidas", 20, {30, 22}, false},
                      CasoQuitadas{"al final de la lista", 195, {197}, false},
                      CasoQuitadas{"la ultima fila", 195, {199}, false},
                      CasoQuitadas{"y una agregada", 190, {192}, true}),
    [](const ::testing::TestParamInfo<CasoQuitadas>& i) { return "caso" + std::to_string(i.index); });

// The keys move from row to row: the arrows up and down, Home and End to
// the first and last rows; the side arrows leave the row where it is.
TEST(Lista, LasTeclasRecorrenLasFilas) {
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Sexo")});
    lista.cargar(filas({{"a1", "Macho"}, {"b2", "Hembra"}, {"c3", "Macho"}, {"d4", "Hembra"}}));
    lista.resize(400, 300);
    lista.show();
    QApplication::setActiveWindow(&lista);
    lista.setFocus();
    QCoreApplication::processEvents();
    std::vector<int> elegidas;
    QObject::connect(&lista, &ListaIconos::filaElegida, [&](int f) { elegidas.push_back(f); });
    const std::pair<Qt::Key, int> pasos[] = {{Qt::Key_Down, 1}, {Qt::Key_End, 3},  {Qt::Key_Right, 3},
                                             {Qt::Key_Left, 3}, {Qt::Key_Up, 2},   {Qt::Key_Home, 0}};
    for (const auto& [tecla, fila] : pasos) {
        teclas::teclear(tecla);
        EXPECT_EQ(lista.filaActual(), fila) << tecla;
    }
    EXPECT_EQ(elegidas, (std::vector<int>{1, 3, 2, 0}));
}

TEST(Lista, CienMilFilasSeCarganYOrdenan) {
    std::vector<FilaLista> muchas;
    muchas.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        muchas.push_back({QStringLiteral("Hembra"),
                          {QStringLiteral("L%1").arg((i * 7919) % 100000), QStringLiteral("Hembra"), QStringLiteral("01/01/2009")},
                          i});
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Sexo"), QStringLiteral("Fecha")});
    lista.resize(800, 600);
    // How fast is measured by the benchmark program.
    lista.cargar(std::move(muchas));
    lista.show();
    QCoreApplication::processEvents();
    lista.clicEncabezado(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.modelo()->texto(0, 0), QStringLiteral("L0"));
}

TEST(Lista, UnaFilaPuedeLlevarCasillaYTextosEnNegrita) {
    ListaIconos lista;
    lista.fijarColumnas({QStringLiteral("Activa"), QStringLiteral("Nombre")});
    std::vector<FilaLista> f = filas({{"", "Macho"}, {"", "Hembra"}});
    f[0].marcada = true;
    f[0].negrita = true;
    lista.cargar(std::move(f));
    const ModeloLista& m = *lista.modelo();
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::CheckStateRole).isValid());  // a row without a box
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.data(m.index(1, 1), Qt::FontRole).isValid());
    EXPECT_FALSE(m.flags(m.index(1, 0)) & Qt::ItemIsUserCheckable);

    // The space bar on the current row flips its box and tells the screen.
    QList<std::pair<int, bool>> cambios;
    QObject::connect(lista.modelo(), &ModeloLista::marcaCambiada,
                     [&cambios](int fila, bool marcada) { cambios.append({fila, marcada}); });
    lista.show();
    QApplication::setActiveWindow(&lista);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    lista.setFocus();
    lista.seleccionarFila(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(m.fila(0).marcada, false);
    EXPECT_EQ(cambios, (QList<std::pair<int, bool>>{{0, false}}));
    lista.seleccionarFila(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(m.fila(1).marcada.has_value());
    EXPECT_EQ(cambios.size(), 1);
}

TEST(Controles, ElPuntoDeUnImporteSeVuelveComaAlSalir) {
    QWidget ventana;
    auto* importe = new CajaImporte(&ventana);
    auto* otra = new QLineEdit(&ventana);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    importe->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), importe);
    teclas::escribir(QStringLiteral("12.5"));
    EXPECT_EQ(importe->text(), QStringLiteral("12.5"));
    teclas::teclear(Qt::Key_Tab);  // the user leaves the box
    EXPECT_EQ(QApplication::focusWidget(), otra);
    EXPECT_EQ(importe->text(), QStringLiteral("12,5"));
}

TEST(Controles, ColoresGuardadosComoNumero) {
    EXPECT_EQ(colorDeNumero(255), QColor(255, 0, 0));
    EXPECT_EQ(colorDeNumero(16777215), QColor(255, 255, 255));
    EXPECT_EQ(numeroDeColor(QColor(0, 0, 255)), 16711680);
    EXPECT_EQ(colorDeTexto(QStringLiteral("x")), colorCaraBoton());
}

TEST(Mensajes, ElGuionRegistraTextoIconoYTituloYResponde) {
    mensajes::MensajesGuionados guion({mensajes::Respuesta::No});
    const bool si = mensajes::preguntarSiNo(QStringLiteral("UNO\rDOS"), QStringLiteral("Atencion"));
    EXPECT_FALSE(si);
    mensajes::informar(QStringLiteral("LISTO"));
    ASSERT_EQ(guion.mostrados().size(), 2u);
    EXPECT_EQ(guion.mostrados()[0].texto, QStringLiteral("UNO\rDOS"));
    EXPECT_EQ(guion.mostrados()[0].icono, mensajes::Icono::Pregunta);
    EXPECT_EQ(guion.mostrados()[0].titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(guion.ultimo().titulo, QStringLiteral("Morvane"));
}

TEST(Dialogos, UnaPruebaActuaSobreElDialogoYLeeSuResultado) {
    dialogos::DialogosGuionados guion;
    guion.alAbrir([](QDialog& d) {
        d.findChild<QLineEdit*>()->setText(QStringLiteral("hola"));
        d.accept();
    });
    QDialog d;
    auto* caja = new QLineEdit(&d);
    EXPECT_EQ(dialogos::ejecutar(d), QDialog::Accepted);
    EXPECT_EQ(caja->text(), QStringLiteral("hola"));
    QDialog otro;
    EXPECT_EQ(dialogos::ejecutar(otro), QDialog::Rejected);
    EXPECT_EQ(guion.abiertos().size(), 2);
}

TEST(Iconos, ElPictogramaVaALaIzquierdaYLaEtiquetaNoSeSaleDelDibujo) {
    auto oscuro = [](const QImage& imagen, int x0, int x1) {
        const QImage img = imagen.convertToFormat(QImage::Format_ARGB32);
        for (int x = x0; x <= x1; ++x)
            for (int y = 0; y < img.height(); ++y)
                if (QColor(img.pixel(x, y)).lightness() < 90 && qAlpha(img.pixel(x, y)) > 200) return true;
        return false;
    };
    QPixmap rojo(20, 20);
    rojo.fill(Qt::red);
    const QImage conDibujo =
        iconos::etiqueta(QStringLiteral("Configurar Actividades"), QSize(160, 40), QColor(236, 233, 216), {}, rojo)
            .toImage();
    EXPECT_EQ(QColor(conDibujo.pixel(20, 20)), QColor(Qt::red));
    EXPECT_FALSE(oscuro(conDibujo, conDibujo.width() - 3, conDibujo.width() - 1));

    BotonImagen boton(QStringLiteral("Animales"));
    const qint64 antes = boton.icon().cacheKey();
    boton.fijarPictograma(rojo);
    EXPECT_NE(boton.icon().cacheKey(), antes);
    EXPECT_EQ(QColor(boton.icon().pixmap(boton.iconSize()).toImage().pixel(12, boton.iconSize().height() / 2)),
              QColor(Qt::red));
}

TEST(Lista, UnaListaConCasillasSeMarcaConUnClicOConLaBarraEspaciadora) {
    ListaIconos lista;
    lista.fijarColumnas({QString(), QStringLiteral("Codigo")});
    lista.fijarMarcable(true);
    lista.cargar({{{}, {QString(), QStringLiteral("H1")}, 1}, {{}, {QString(), QStringLiteral("H2")}, 2}});
    lista.resize(300, 200);
    lista.show();
    lista.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));

    // A click on the second row's text selects it; the space bar ticks it.
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, lista.visualRect(lista.modelo()->index(1, 1)).center());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(lista.modelo()->fila(0).marcada.value_or(false));
    EXPECT_TRUE(lista.modelo()->fila(1).marcada.value_or(false));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(lista.modelo()->fila(1).marcada.value_or(false));

    // A click on the first row's box ticks it.
    QStyleOptionViewItem opcion;
    opcion.initFrom(lista.viewport());
    opcion.rect = lista.visualRect(lista.modelo()->index(0, 0));
    opcion.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect casilla = lista.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, &lista);
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, casilla.center());
    EXPECT_TRUE(lista.modelo()->fila(0).marcada.value_or(false));
    EXPECT_EQ(lista.modelo()->data(lista.modelo()->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST(Lista, UnaColumnaAgregadaOQuitadaLlevaConsigoLasCeldasYLosColoresDeCadaFila) {
    ListaIconos lista;
    lista.fijarColumnas({QString(), QStringLiteral("Codigo"), QStringLiteral("Cat")});
    FilaLista verde{QStringLiteral("Hembra"), {" ", "A1", "Negro"}, {}, {{}, {Qt::green}, {Qt::green}}};
    lista.modelo()->cargar({verde});
    const ModeloLista& m = *lista.modelo();
    auto color = [&](int c) { return m.data(m.index(0, c), Qt::ForegroundRole); };
    EXPECT_EQ(color(1).value<QBrush>().color(), QColor(Qt::green));
    EXPECT_FALSE(color(0).isValid());

    lista.modelo()->insertarColumna(2, QStringLiteral("Hijos"), Qt::AlignCenter);
    EXPECT_EQ(m.encabezados(), (QStringList{"", "Codigo", "Hijos", "Cat"}));
    EXPECT_EQ(m.alineacion(2), Qt::AlignCenter);
    EXPECT_EQ(m.texto(0, 2), QString());
    EXPECT_EQ(m.texto(0, 3), QStringLiteral("Negro"));
    EXPECT_FALSE(color(2).isValid());
    EXPECT_EQ(color(3).value<QBrush>().color(), QColor(Qt::green));

    lista.modelo()->quitarColumna(2);
    EXPECT_EQ(m.encabezados(), (QStringList{"", "Codigo", "Cat"}));
    EXPECT_EQ(m.texto(0, 2), QStringLiteral("Negro"));
    EXPECT_EQ(m.alineacion(2), Qt::AlignLeft | Qt::AlignVCenter);
}

// ---- A date typed by keys ----

namespace {

struct FechaTecleada {
    const char* nombre;
    bool clic;                // a click into the box before the keys (else the focus came with Tab)
    const char* teclas;       // typed one by one; "\n" is Enter, "\b" Backspace, "\t" Tab
    QDate queda;              // the picker's date after the keys
    const char* aviso;        // the refusal shown, or empty
    const char* pegado = "";  // what "\x16" (Ctrl+V) pastes
};

class FechaPorTeclado : public ::testing::TestWithParam<FechaTecleada> {};

TEST_P(FechaPorTeclado, LaFechaTecleadaEsLaQueQuedaOSeRehusaSinCambiarla) {
    const FechaTecleada& c = GetParam();
    mensajes::MensajesGuionados mensajes;
    QWidget ventana;
    auto* antes = new QLineEdit(&ventana);
    auto* fecha = new SelectorFecha(&ventana);
    fecha->move(0, 40);
    fecha->setDate(QDate(2020, 6, 15));
    new QLineEdit(&ventana);  // where Tab leaves the picker for
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    antes->setFocus();
    if (c.clic) {
        // The click lands on whatever part of the picker is at its centre.
        const QPoint centro = fecha->rect().center();
        QWidget* parte = fecha->childAt(centro);
        QTest::mouseClick(parte ? parte : fecha, Qt::LeftButton, {},
                          parte ? parte->mapFrom(fecha, centro) : centro);
    }
    else
        teclas::teclear(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fecha);
    teclas::teclear(Qt::Key_A, Qt::ControlModifier);
    for (const char letra : std::string(c.teclas)) {
        if (letra == '\n')
            teclas::teclear(Qt::Key_Return);
        else if (letra == '\b')
            teclas::teclear(Qt::Key_Backspace);
        else if (letra == '\t')
            teclas::teclear(Qt::Key_Tab);
        else if (letra == '\x16') {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
            teclas::teclear(Qt::Key_V, Qt::ControlModifier);
        }
        else
            teclas::escribir(QString(QLatin1Char(letra)));
    }
    EXPECT_EQ(fecha->date(), c.queda);
    EXPECT_EQ(fecha->text(), c.queda.toString("dd/MM/yyyy"));
    // A refused date keeps the focus in the box, also when Tab tried to leave it.
    if (*c.aviso) {
        EXPECT_EQ(QApplication::focusWidget(), fecha);
    }
    if (*c.aviso) {
        ASSERT_EQ(mensajes.mostrados().size(), 1u);
        EXPECT_EQ(mensajes.ultimo().texto, QString::fromUtf8(c.aviso));
        EXPECT_EQ(mensajes.ultimo().titulo, "Atencion...");
    } else {
        EXPECT_TRUE(mensajes.vacio()) << mensajes.ultimo().texto.toStdString();
    }
}

const QDate kAbre(2020, 6, 15);

// A click on the picker's own frame, around its text, gives it the focus
// and leaves the date alone.
TEST(FechaPorClic, UnClicFueraDeLaFlechaNoCambiaLaFecha) {
    QWidget ventana;
    auto* fecha = new SelectorFecha(&ventana);
    fecha->resize(140, 28);
    fecha->setDate(kAbre);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    for (const QPoint donde : {QPoint(1, 1), QPoint(1, 14), QPoint(60, 1), QPoint(60, 26)}) {
        QTest::mouseClick(fecha, Qt::LeftButton, {}, donde);
        EXPECT_EQ(fecha->date(), kAbre) << donde.x() << "," << donde.y();
    }
    EXPECT_EQ(QApplication::focusWidget(), fecha);
}

INSTANTIATE_TEST_SUITE_P(
    Fechas, FechaPorTeclado,
    ::testing::Values(
        FechaTecleada{"ConBarras", false, "31/12/2011", QDate(2011, 12, 31), ""},
        FechaTecleada{"SinSeparadores", false, "31122011", QDate(2011, 12, 31), ""},
        FechaTecleada{"UnaCifraDeDiaYMes", false, "1/2/2011", QDate(2011, 2, 1), ""},
        FechaTecleada{"GuionesYPuntos", false, "5-3.2009", QDate(2009, 3, 5), ""},
        FechaTecleada{"TrasUnClic", true, "31122011", QDate(2011, 12, 31), ""},
        FechaTecleada{"BorrarUnaCifra", true, "31/12/209\b11", QDate(2011, 12, 31), ""},
        FechaTecleada{"DiaQueNoExiste", false, "31/02/2026", kAbre, "LA FECHA 31/02/2026 NO EXISTE"},
        FechaTecleada{"NoEsBisiesto", true, "29022025", kAbre, "LA FECHA 29/02/2025 NO EXISTE"},
        FechaTecleada{"MesQueNoExiste", false, "10132020", kAbre, "LA FECHA 10/13/2020 NO EXISTE"},
        FechaTecleada{"FueraDeLimites", false, "01011700", kAbre,
                      "LA FECHA 01/01/1700 NO SE PUEDE ELEGIR AQUI:\rDEBE ESTAR ENTRE EL 01/01/1753 Y EL 31/12/9999"},
        FechaTecleada{"IncompletaConEnter", false, "3112\n", kAbre,
                      "INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)"},
        FechaTecleada{"IncompletaAlSalir", false, "3112\t", kAbre,
                      "INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)"},
        FechaTecleada{"PegadaConBlancos", false, "\x16", QDate(2023, 8, 7), "", " 7/8/2023 "},
        FechaTecleada{"PegadaConSaltoDeLinea", true, "\x16", QDate(2024, 6, 5), "", "05/06/2024\n"},
        FechaTecleada{"PegadaSinSeparadores", false, "\x16", QDate(2011, 12, 31), "", "\t31122011\r\n"},
        FechaTecleada{"PegadaTrasLoTecleado", false, "31/\x16", QDate(2011, 12, 31), "", "12/2011 "},
        FechaTecleada{"PegadaQueNoExiste", false, "\x16", kAbre, "LA FECHA 31/02/2026 NO EXISTE", "31/02/2026\r\n"},
        FechaTecleada{"PegadaAnioPrimero", false, "\x16", QDate(2026, 12, 10), "", "2026-12-10"},
        FechaTecleada{"PegadaConBlancosDentro", true, "\x16", QDate(2026, 12, 10), "", "10 / 12 /\t2026"},
        FechaTecleada{"PegadoUnTexto", false, "\x16", kAbre,
                      "INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)", "Pago de luz"}),
    [](const auto& i) { return std::string(i.param.nombre); });

namespace {

// A window shown and active, its focus in `foco`.
void mostrarConFoco(QWidget& ventana, QWidget* foco) {
    ventana.show();
    ventana.activateWindow();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    foco->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), foco);
}

}  // namespace

// One Tab leaves the date box and one Shift+Tab comes back to it, whatever
// part of the date is selected; the side arrows (the keypad's too) and the
// separators walk its day, month and year and never leave it.
TEST(FechaPorTeclado, TabSaleDeUnaVezYLasFlechasYSeparadoresRecorrenLaFecha) {
    QWidget ventana;
    auto* antes = new QLineEdit(&ventana);
    auto* fecha = new SelectorFecha(&ventana);
    auto* despues = new QLineEdit(&ventana);
    fecha->setDate(kAbre);
    mostrarConFoco(ventana, antes);
    teclas::teclear(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fecha);
    using S = QDateTimeEdit::Section;
    const std::vector<std::pair<std::function<void()>, S>> pasos = {
        {[] {}, S::DaySection},
        {[] { teclas::teclear(Qt::Key_Right); }, S::MonthSection},
        {[] { teclas::escribir("/"); }, S::YearSection},
        {[] { teclas::teclear(Qt::Key_Right); }, S::YearSection},
        {[] { teclas::escribir("-"); }, S::YearSection},
        {[] { teclas::teclear(Qt::Key_Left); }, S::MonthSection},
        {[] { teclas::teclear(Qt::Key_Left); }, S::DaySection},
        {[] { teclas::teclear(Qt::Key_Left); }, S::DaySection},
        {[] { teclas::escribir("."); }, S::MonthSection},
        // The keypad's side arrows, as the others.
        {[] { teclas::teclear(Qt::Key_Right, Qt::KeypadModifier); }, S::YearSection},
        {[] { teclas::teclear(Qt::Key_Right, Qt::KeypadModifier); }, S::YearSection},
        {[] { teclas::teclear(Qt::Key_Left, Qt::KeypadModifier); }, S::MonthSection},
        {[] { teclas::teclear(Qt::Key_Left, Qt::KeypadModifier); }, S::DaySection},
        {[] { teclas::teclear(Qt::Key_Left, Qt::KeypadModifier); }, S::DaySection},
        {[] { teclas::teclear(Qt::Key_Right, Qt::KeypadModifier); }, S::MonthSection},
    };
    for (size_t i = 0; i < pasos.size(); ++i) {
        pasos[i].first();
        EXPECT_EQ(QApplication::focusWidget(), fecha) << i;
        EXPECT_EQ(fecha->currentSection(), pasos[i].second) << i;
    }
    EXPECT_EQ(fecha->date(), kAbre);
    teclas::teclear(Qt::Key_Tab);  // from the month
    EXPECT_EQ(QApplication::focusWidget(), despues);
    teclas::teclear(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), fecha);
    teclas::teclear(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), antes);
    EXPECT_EQ(fecha->date(), kAbre);
}

namespace {

class UnaFechaPegada : public ::testing::TestWithParam<pegados::Camino> {};

}  // namespace

// A date pasted into a date box, however it is pasted, is taken as a date
// typed, the blanks and line breaks of any kind around or inside it aside
// (a page's no-break space, a sheet's line separator); a text that cannot
// be a date is refused the same way, the date kept.
TEST_P(UnaFechaPegada, SeTomaComoTecleadaOSeRehusa) {
    if (!pegados::hayCamino(GetParam())) GTEST_SKIP() << "sin seleccion en esta plataforma";
    struct Caso {
        QString pegado;
        QDate queda;
        const char* aviso;
    };
    const QDate pegada(2026, 12, 10);
    for (const Caso& c : {Caso{QStringLiteral("10/12/2026\r\n"), pegada, ""},
                          Caso{QStringLiteral("10/12/2026\u00a0"), pegada, ""},
                          Caso{QStringLiteral("\u00a010/12/2026\u2028"), pegada, ""},
                          Caso{QStringLiteral("10/12/2026\u2029"), pegada, ""},
                          Caso{QStringLiteral("\t10/12/2026\t"), pegada, ""},
                          Caso{QStringLiteral("10\u00a0/\u202f12/\u200e2026"), pegada, ""},
                          Caso{QStringLiteral("Pago de luz"), QDate(2020, 6, 15), "INGRESE LA FECHA COMPLETA"}}) {
        SCOPED_TRACE(c.pegado.toUtf8().toHex(' ').toStdString());
        mensajes::MensajesGuionados mensajes;
        QWidget ventana;
        new QVBoxLayout(&ventana);
        auto* fecha = new SelectorFecha;
        fecha->setDate(QDate(2020, 6, 15));
        ventana.layout()->addWidget(fecha);
        mostrarConFoco(ventana, fecha);
        pegados::pegar(GetParam(), c.pegado);
        EXPECT_EQ(fecha->date(), c.queda);
        EXPECT_EQ(fecha->text(), c.queda.toString("dd/MM/yyyy"));
        if (*c.aviso) {
            ASSERT_EQ(mensajes.mostrados().size(), 1u);
            EXPECT_TRUE(mensajes.ultimo().texto.startsWith(QString::fromUtf8(c.aviso)));
        } else {
            EXPECT_TRUE(mensajes.vacio()) << mensajes.ultimo().texto.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Controles, UnaFechaPegada,
                         ::testing::Values(pegados::Camino::Teclas, pegados::Camino::MenuContextual,
                                           pegados::Camino::ClicCentral),
                         [](const auto& i) { return pegados::nombre(i.param); });

namespace {

// A box of one line: a box, or the box of an editable drop-down (a lookup).
enum class DeUnaLinea { Caja, ListaEditable };

using PegadoEnUnaLinea = std::tuple<DeUnaLinea, pegados::Camino>;

class UnaCajaDeUnaLinea : public ::testing::TestWithParam<PegadoEnUnaLinea> {};

std::string nombreDePegado(const ::testing::TestParamInfo<PegadoEnUnaLinea>& i) {
    return std::string(std::get<0>(i.param) == DeUnaLinea::Caja ? "Caja_" : "ListaEditable_") +
           pegados::nombre(std::get<1>(i.param));
}

}  // namespace

// What a box of one line keeps of a pasted text, however it is pasted (its
// keys, its context menu, a middle click, a drop): a tab or a line break
// inside it becomes one space, one at either end of it is dropped, other
// control characters are dropped, and the cursor ends after what was
// pasted. One undo takes the paste back.
TEST_P(UnaCajaDeUnaLinea, PegaLosSaltosYTabulacionesComoEspacios) {
    const auto [clase, camino] = GetParam();
    if (!pegados::hayCamino(camino)) GTEST_SKIP() << "sin seleccion en esta plataforma";
    struct Caso {
        const char* nombre;
        QString pegado;
        QString queda;
    };
    const QChar nul(0);
    const std::vector<Caso> casos = {
        {"tabulacion y salto", QStringLiteral("Pago\tde\nluz"), QStringLiteral("Pago de luz")},
        {"retorno y salto juntos", QStringLiteral("Pago\r\nde\rluz"), QStringLiteral("Pago de luz")},
        {"separadores de Unicode", QStringLiteral("Pago\u2028de\u2029luz\u0085ya"), QStringLiteral("Pago de luz ya")},
        {"otros controles", QStringLiteral("Pa") + nul + QStringLiteral("go\x1b\x7f"), QStringLiteral("Pago")},
        {"retorno y salto al final", QStringLiteral("NUEVA-07\r\n"), QStringLiteral("NUEVA-07")},
        {"salto al final", QStringLiteral("NUEVA-07\n"), QStringLiteral("NUEVA-07")},
        {"tabulacion al final", QStringLiteral("NUEVA-07\t"), QStringLiteral("NUEVA-07")},
        {"saltos y tabulaciones en ambos extremos", QStringLiteral("\r\n\tGalpon\tSur\r\n\t"),
         QStringLiteral("Galpon Sur")},
        {"separadores de Unicode en los extremos", QStringLiteral("\u2029H050\u2028\u0085"), QStringLiteral("H050")},
        {"los blancos se conservan", QStringLiteral(" H050 \n"), QStringLiteral(" H050 ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget ventana;
        new QVBoxLayout(&ventana);
        QLineEdit* caja = nullptr;
        QWidget* foco = nullptr;
        if (clase == DeUnaLinea::Caja) {
            foco = caja = new QLineEdit(QStringLiteral("<>"));
        } else {
            auto* lista = new QComboBox;
            lista->setEditable(true);
            lista->addItems({QStringLiteral("H050"), QStringLiteral("M012")});
            lista->setEditText(QStringLiteral("<>"));
            foco = lista;
            caja = lista->lineEdit();
        }
        ventana.layout()->addWidget(foco);
        ventana.resize(300, 60);
        mostrarConFoco(ventana, foco);
        caja->setCursorPosition(1);
        pegados::pegar(camino, c.pegado);
        EXPECT_EQ(caja->text(), QLatin1Char('<') + c.queda + QLatin1Char('>'));
        EXPECT_EQ(caja->cursorPosition(), c.queda.size() + 1);
        EXPECT_EQ(QApplication::focusWidget(), foco);
        teclas::teclear(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(caja->text(), QStringLiteral("<>"));
    }
}

INSTANTIATE_TEST_SUITE_P(Controles, UnaCajaDeUnaLinea,
                         ::testing::Combine(::testing::Values(DeUnaLinea::Caja, DeUnaLinea::ListaEditable),
                                            pegados::kCaminos),
                         nombreDePegado);

namespace {

// The kinds of box a user pastes into.
enum class Caja { UnaLinea, ListaEditable, Notas, NotasPlanas };

const char* nombreDeCaja(Caja c) {
    switch (c) {
    case Caja::UnaLinea: return "UnaLinea";
    case Caja::ListaEditable: return "ListaEditable";
    case Caja::Notas: return "Notas";
    case Caja::NotasPlanas: return "NotasPlanas";
    }
    return "";
}

void PrintTo(Caja c, std::ostream* os) { *os << nombreDeCaja(c); }

// A box of that kind in the window, and what it shows.
struct CajaDePrueba {
    QWidget* foco;
    std::function<QString()> texto;
};

CajaDePrueba crearCaja(Caja clase, QWidget& ventana) {
    switch (clase) {
    case Caja::UnaLinea: {
        auto* c = new QLineEdit(&ventana);
        return {c, [c] { return c->text(); }};
    }
    case Caja::ListaEditable: {
        auto* l = new QComboBox(&ventana);
        l->setEditable(true);
        return {l, [l] { return l->currentText(); }};
    }
    case Caja::Notas: {
        auto* t = cajaMultilinea(&ventana);
        return {t, [t] { return t->toPlainText(); }};
    }
    case Caja::NotasPlanas: {
        auto* t = new QPlainTextEdit(&ventana);
        return {t, [t] { return t->toPlainText(); }};
    }
    }
    return {};
}

// A window holding one box of that kind, shown and active with the focus
// in the box; `nombre` marks the box as one that holds a name.
struct VentanaConCaja {
    QWidget ventana;
    CajaDePrueba caja;
    explicit VentanaConCaja(Caja clase, bool nombre = false) : caja(crearCaja(clase, ventana)) {
        (new QVBoxLayout(&ventana))->addWidget(caja.foco);
        ventana.resize(300, 120);
        if (nombre) cajaDeNombre(caja.foco);
        mostrarConFoco(ventana, caja.foco);
    }
};

// A kind of box and a way of pasting into it.
using CajaYCamino = std::tuple<Caja, pegados::Camino>;

std::string nombreDeCajaYCamino(const ::testing::TestParamInfo<CajaYCamino>& i) {
    return std::string(nombreDeCaja(std::get<0>(i.param))) + "_" + pegados::nombre(std::get<1>(i.param));
}

class UnPegadoTrasTeclear : public ::testing::TestWithParam<CajaYCamino> {};
class UnNombrePegado : public ::testing::TestWithParam<CajaYCamino> {};

}  // namespace

// A paste is an edit of its own on both sides, whatever the box and
// however the paste comes: one undo takes back what was typed after it,
// the next one the paste alone, the next one the typing before it.
TEST_P(UnPegadoTrasTeclear, SeDeshaceSolo) {
    const auto [clase, camino] = GetParam();
    if (!pegados::hayCamino(camino)) GTEST_SKIP() << "sin seleccion en esta plataforma";
    const VentanaConCaja v(clase);
    const CajaDePrueba& caja = v.caja;
    teclas::escribir(QStringLiteral("Xy"));
    pegados::pegar(camino, QStringLiteral("NUEVA-07"));
    teclas::escribir(QStringLiteral("ab"));
    ASSERT_EQ(caja.texto(), QStringLiteral("XyNUEVA-07ab"));
    teclas::teclear(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(caja.texto(), QStringLiteral("XyNUEVA-07"));
    teclas::teclear(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(caja.texto(), QStringLiteral("Xy"));
    teclas::teclear(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(caja.texto(), QString());
}

INSTANTIATE_TEST_SUITE_P(Controles, UnPegadoTrasTeclear,
                         ::testing::Combine(::testing::Values(Caja::UnaLinea, Caja::ListaEditable, Caja::Notas,
                                                              Caja::NotasPlanas),
                                            pegados::kCaminos),
                         nombreDeCajaYCamino);

// A box that holds a name, of one line or several, keeps no blank or line
// break of any kind at the ends of a paste into it empty (a sheet's cell
// ends with one); inside the name, a break or a tab becomes one space, in a
// box of several lines too: the name keeps to one line.
TEST(Controles, UnaCajaDeNombreNoGuardaBlancosNiSaltosEnLosExtremosDeUnPegado) {
    struct Caso {
        QString pegado;
        QString queda;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("Maiz partido\r\n"), QStringLiteral("Maiz partido")},
        {QStringLiteral("\u00a0 Maiz partido\u2029"), QStringLiteral("Maiz partido")},
        {QStringLiteral("\t\u2028Maiz\npartido \t\n"), QStringLiteral("Maiz partido")},
        {QStringLiteral("NomIns\r\nMedio"), QStringLiteral("NomIns Medio")},
        {QStringLiteral("Maiz\u2029partido\tfino"), QStringLiteral("Maiz partido fino")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toUtf8().toHex(' ').toStdString());
        for (Caja clase : {Caja::UnaLinea, Caja::NotasPlanas, Caja::Notas}) {
            SCOPED_TRACE(nombreDeCaja(clase));
            const VentanaConCaja v(clase, true);
            pegados::pegar(pegados::Camino::Teclas, c.pegado);
            EXPECT_EQ(v.caja.texto(), c.queda);
        }
    }
}

// A paste into a name already begun keeps the blank or the break that joins
// it to the words typed (a drag selection copies the blank before a word, a
// sheet's cell ends with a break), a break made one space; what lies at an
// end of the name is dropped. The same wherever the paste lands, however it
// comes, in a box of one line or several.
TEST_P(UnNombrePegado, GuardaElBlancoQueUneDosPalabras) {
    const auto [clase, camino] = GetParam();
    if (!pegados::hayCamino(camino)) GTEST_SKIP() << "sin seleccion en esta plataforma";
    struct Caso {
        const char* donde;
        QString tecleado;
        int izquierdas;  // side arrows pressed after typing; -1 for Home
        QString pegado;
    };
    const std::vector<Caso> casos = {
        {"al final", QStringLiteral("Curtiembre"), 0, QStringLiteral(" del Sur\u00a0\r\n")},
        {"en el medio", QStringLiteral("CurtiembreSur"), 3, QStringLiteral(" del\r\n")},
        {"al principio", QStringLiteral("Sur"), -1, QStringLiteral("\t Curtiembre del ")},
        {"en la caja vacia", QString(), 0, QStringLiteral("\u2028 Curtiembre\ndel Sur \n")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.donde);
        const VentanaConCaja v(clase, true);
        teclas::escribir(c.tecleado);
        if (c.izquierdas < 0) teclas::teclear(Qt::Key_Home);
        for (int i = 0; i < c.izquierdas; ++i) teclas::teclear(Qt::Key_Left);
        pegados::pegar(camino, c.pegado);
        EXPECT_EQ(v.caja.texto(), QStringLiteral("Curtiembre del Sur"));
    }
}

INSTANTIATE_TEST_SUITE_P(Controles, UnNombrePegado,
                         ::testing::Combine(::testing::Values(Caja::UnaLinea, Caja::Notas, Caja::NotasPlanas),
                                            pegados::kCaminos),
                         nombreDeCajaYCamino);

namespace {

class PegadoEnSoloLectura : public ::testing::TestWithParam<pegados::Camino> {};

}  // namespace

// A paste into a read-only box, however it comes, writes nothing into it:
// a box of one line, a box of remarks of either kind, a date box.
TEST_P(PegadoEnSoloLectura, NoEscribeNada) {
    const pegados::Camino camino = GetParam();
    if (!pegados::hayCamino(camino)) GTEST_SKIP() << "sin seleccion en esta plataforma";
    mensajes::MensajesGuionados mensajes;
    QWidget ventana;
    auto* capas = new QVBoxLayout(&ventana);
    auto* linea = new QLineEdit(QStringLiteral("Curtiembre Sur"));
    auto* plano = new QPlainTextEdit(QStringLiteral("Detalles"));
    auto* notas = cajaMultilinea(nullptr);
    notas->setPlainText(QStringLiteral("Azufre"));
    auto* fecha = new SelectorFecha;
    fecha->setDate(kAbre);
    for (QWidget* w : std::initializer_list<QWidget*>{linea, plano, notas, fecha}) capas->addWidget(w);
    linea->setReadOnly(true);
    plano->setReadOnly(true);
    notas->setReadOnly(true);
    fecha->setReadOnly(true);
    ventana.resize(300, 300);
    const auto textos = [&] {
        return QStringList{linea->text(), plano->toPlainText(), notas->toPlainText(), fecha->text()};
    };
    const QStringList antes = textos();
    for (QWidget* caja : std::initializer_list<QWidget*>{linea, plano, notas, fecha}) {
        SCOPED_TRACE(caja->metaObject()->className());
        mostrarConFoco(ventana, caja);
        pegados::pegarEnSoloLectura(camino, QStringLiteral("01/02/2003"));
        EXPECT_EQ(textos(), antes);
    }
    EXPECT_EQ(fecha->date(), kAbre);
    EXPECT_TRUE(mensajes.vacio()) << mensajes.ultimo().texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Controles, PegadoEnSoloLectura, pegados::kCaminos,
                         [](const auto& i) { return pegados::nombre(i.param); });

namespace {

class UnImporteConLimite : public ::testing::TestWithParam<pegados::Camino> {};

}  // namespace

// An amount box that takes at most a few characters: a paste with control
// characters goes in without them, however it comes, and one undo takes it
// back alone.
TEST_P(UnImporteConLimite, PegaSinControles) {
    const pegados::Camino camino = GetParam();
    if (!pegados::hayCamino(camino)) GTEST_SKIP() << "sin seleccion en esta plataforma";
    QWidget ventana;
    new QVBoxLayout(&ventana);
    auto* importe = new CajaImporte;
    importe->limitarTecleo(10);
    ventana.layout()->addWidget(importe);
    mostrarConFoco(ventana, importe);
    teclas::escribir(QStringLiteral("1"));
    pegados::pegar(camino, QStringLiteral("25") + QChar(0) + QStringLiteral("0\x1b,75\r\n"));
    EXPECT_EQ(importe->text(), QStringLiteral("1250,75"));
    teclas::teclear(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(importe->text(), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Controles, UnImporteConLimite, pegados::kCaminos,
                         [](const auto& i) { return pegados::nombre(i.param); });

// A box of several lines keeps the line breaks and tabs of a pasted text
// and drops its other control characters; a NEL is a line break.
TEST(Controles, UnaCajaDeVariasLineasConservaLosSaltosYQuitaLosDemasControles) {
    const QString pegado =
        QStringLiteral("uno") + QChar(0) + QStringLiteral("dos\r\ntres\tcuatro\x1b\u0085cinco") + QChar(0);
    const QString queda = QStringLiteral("unodos\ntres\tcuatro\ncinco");
    QWidget ventana;
    auto* texto = new QTextEdit(&ventana);
    texto->setAcceptRichText(false);
    auto* plano = new QPlainTextEdit(&ventana);
    ventana.show();
    for (QWidget* caja : {static_cast<QWidget*>(texto), static_cast<QWidget*>(plano)}) {
        SCOPED_TRACE(caja->metaObject()->className());
        mostrarConFoco(ventana, caja);
        QGuiApplication::clipboard()->setText(pegado);
        teclas::teclear(Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(texto->toPlainText(), queda);
    EXPECT_EQ(plano->toPlainText(), queda);
}

namespace {

class UnPegadoLargo : public ::testing::TestWithParam<pegados::Camino> {};

}  // namespace

// A long paste into a box of remarks, a NUL every few characters (a text
// read with the wrong encoding), however it is pasted: what stays is the
// text without them, and one undo takes the whole paste back, leaving what
// the box held before.
TEST_P(UnPegadoLargo, EnLasObservacionesSeDeshaceDeUnaVez) {
    if (!pegados::hayCamino(GetParam())) GTEST_SKIP() << "sin seleccion en esta plataforma";
    QString pegado;
    QString queda;
    for (int i = 0; pegado.size() < 20000; ++i) {
        const QString trozo = QStringLiteral("linea %1\n").arg(i);
        pegado += trozo + QChar(0);
        queda += trozo;
    }
    queda.chop(1);  // the box's text ends without the last break
    QWidget ventana;
    auto* texto = cajaMultilinea(&ventana);
    auto* plano = new QPlainTextEdit(&ventana);
    for (QWidget* caja : {static_cast<QWidget*>(texto), static_cast<QWidget*>(plano)}) {
        SCOPED_TRACE(caja->metaObject()->className());
        mostrarConFoco(ventana, caja);
        teclas::escribir(QStringLiteral("Antes: "));
        pegados::pegar(GetParam(), pegado);
        const auto leido = [caja] {
            auto* t = qobject_cast<QTextEdit*>(caja);
            return t ? t->toPlainText() : qobject_cast<QPlainTextEdit*>(caja)->toPlainText();
        };
        EXPECT_EQ(leido(), QStringLiteral("Antes: ") + queda + QLatin1Char('\n'));
        teclas::teclear(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(leido(), QStringLiteral("Antes: "));
    }
}

INSTANTIATE_TEST_SUITE_P(Controles, UnPegadoLargo, pegados::kCaminos,
                         [](const auto& i) { return pegados::nombre(i.param); });

// A control character that reaches a box of remarks another way than a
// paste by its keys (the program's text, a drop) is dropped as it lands.
TEST(Controles, UnTextoConControlesQueLlegaSinPegarSeLimpiaAlEntrar) {
    QWidget ventana;
    auto* plano = new QPlainTextEdit(&ventana);
    mostrarConFoco(ventana, plano);
    teclas::escribir(QStringLiteral("uno "));
    plano->insertPlainText(QStringLiteral("dos") + QChar(0) + QStringLiteral("\u0085tres\x1b"));
    EXPECT_EQ(plano->toPlainText(), QStringLiteral("uno dos\ntres"));
}

// Tab passes every read-only box by, whatever its kind, and comes to it
// again once it can be written in; a click still gives it the focus.
TEST(Controles, TabPasaDeLargoLasCajasDeSoloLectura) {
    QWidget ventana;
    auto* capas = new QVBoxLayout(&ventana);
    auto* primera = new QLineEdit;
    auto* linea = new QLineEdit(QStringLiteral("Curtiembre Sur"));
    linea->setReadOnly(true);
    auto* notas = new QPlainTextEdit(QStringLiteral("Detalles"));
    notas->setReadOnly(true);
    auto* texto = cajaMultilinea(nullptr);
    texto->setReadOnly(true);
    auto* fecha = new SelectorFecha;
    fecha->setReadOnly(true);
    auto* ultima = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{primera, linea, notas, texto, fecha, ultima}) capas->addWidget(w);
    mostrarConFoco(ventana, primera);
    teclas::teclear(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ultima);
    teclas::teclear(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), primera);
    QTest::mouseClick(linea, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), linea);
    QTest::mouseClick(notas->viewport(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), notas);

    linea->setReadOnly(false);
    primera->setFocus();
    teclas::teclear(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), linea);
}

// A window with a date box opened on kAbre above the controls, shown with
// the focus in the date box.
SelectorFecha* fechaSobre(QWidget& ventana, std::initializer_list<QWidget*> controles) {
    auto* capas = new QVBoxLayout(&ventana);
    auto* fecha = new SelectorFecha;
    fecha->setDate(kAbre);
    capas->addWidget(fecha);
    for (QWidget* w : controles) capas->addWidget(w);
    mostrarConFoco(ventana, fecha);
    return fecha;
}

// Every button of a window whose date box holds a date left half typed,
// pressed by a screen reader's action (the focus stays in the date box), a
// click or its key, refuses the date and does nothing; "Cancelar" leaves.
TEST(Controles, CadaBotonRehusaUnaFechaAMedioEscribirComoSeaQueSePulse) {
    mensajes::MensajesGuionados mensajes;
    QWidget ventana;
    auto* guardar = new QPushButton(QStringLiteral("Guardar"));
    auto* sinFoco = new QPushButton(QStringLiteral("Imprimir"));
    sinFoco->setFocusPolicy(Qt::NoFocus);
    auto* herramienta = new QToolButton;
    herramienta->setDefaultAction(new QAction(QStringLiteral("Buscar"), herramienta));
    auto* cancelar = botonCancelar(nullptr);
    SelectorFecha* fecha = fechaSobre(ventana, {guardar, sinFoco, herramienta, cancelar});
    QStringList hechos;
    QObject::connect(guardar, &QPushButton::clicked, [&] { hechos << QStringLiteral("Guardar"); });
    QObject::connect(sinFoco, &QPushButton::clicked, [&] { hechos << QStringLiteral("Imprimir"); });
    QObject::connect(herramienta->defaultAction(), &QAction::triggered, [&] { hechos << QStringLiteral("Buscar"); });
    QObject::connect(cancelar, &QPushButton::clicked, [&] { hechos << QStringLiteral("Cancelar"); });
    const QString incompleta =
        QStringLiteral("INGRESE LA FECHA COMPLETA: DIA, MES Y AÑO\r(POR EJEMPLO 31/12/2011 O 31122011)");
    enum class Como { AccionAccesible, Clic, Programa };
    for (QAbstractButton* boton : std::initializer_list<QAbstractButton*>{guardar, sinFoco, herramienta}) {
        for (Como como : {Como::AccionAccesible, Como::Clic, Como::Programa}) {
            SCOPED_TRACE(boton->text().toStdString() + " " + std::to_string(static_cast<int>(como)));
            fecha->setFocus();
            teclas::escribir(QStringLiteral("1/2/20"));
            const size_t antes = mensajes.mostrados().size();
            switch (como) {
            case Como::AccionAccesible:
                QAccessible::queryAccessibleInterface(boton)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
                break;
            case Como::Clic: QTest::mouseClick(boton, Qt::LeftButton); break;
            case Como::Programa: boton->click(); break;
            }
            // The click of a screen reader's press comes a moment after it.
            EXPECT_TRUE(QTest::qWaitFor([boton] { return !boton->isDown(); }));
            QTest::qWait(20);
            ASSERT_EQ(mensajes.mostrados().size(), antes + 1);
            EXPECT_EQ(mensajes.ultimo().texto, incompleta);
            EXPECT_EQ(QApplication::focusWidget(), fecha);
            EXPECT_EQ(fecha->date(), kAbre);
            EXPECT_TRUE(hechos.isEmpty()) << hechos.join(QLatin1Char(' ')).toStdString();
        }
        // With the date whole, the button does its work however pressed.
        QAccessible::queryAccessibleInterface(boton)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([&hechos] { return !hechos.isEmpty(); }));
        hechos.clear();
    }
    fecha->setFocus();
    teclas::escribir(QStringLiteral("1/2/20"));
    const size_t antes = mensajes.mostrados().size();
    QAccessible::queryAccessibleInterface(cancelar)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&hechos] { return !hechos.isEmpty(); }));
    EXPECT_EQ(mensajes.mostrados().size(), antes);
}

// A shortcut of the window pressed while a date is half typed is refused as
// leaving the box is: what it stands for does not act, the focus stays in
// the box. With the date whole, the shortcut acts.
TEST(Controles, UnAtajoConUnaFechaAMedioEscribirNoActua) {
    mensajes::MensajesGuionados mensajes;
    QWidget ventana;
    SelectorFecha* fecha = fechaSobre(ventana, {new QLineEdit});
    auto* guardar = new QAction(QStringLiteral("Guardar"), &ventana);
    guardar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    ventana.addAction(guardar);
    int hechos = 0;
    QObject::connect(guardar, &QAction::triggered, [&hechos] { ++hechos; });
    teclas::escribir(QStringLiteral("1/2/20"));
    teclas::teclear(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(hechos, 0);
    ASSERT_EQ(mensajes.mostrados().size(), 1u);
    EXPECT_TRUE(mensajes.ultimo().texto.startsWith(QStringLiteral("INGRESE LA FECHA COMPLETA")));
    EXPECT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(fecha->date(), kAbre);
    teclas::escribir(QStringLiteral("1/2/2020"));
    teclas::teclear(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(hechos, 1);
    EXPECT_EQ(fecha->date(), QDate(2020, 2, 1));
}

// A tick or a checkable button stores no date: toggled by a screen reader
// or by the program while a date is half typed, it changes as it tells
// (what reacts to it hears every change), and the half date stays for the
// save to refuse.
TEST(Controles, UnaCasillaMarcadaConUnaFechaAMedioEscribirAvisaSuCambio) {
    mensajes::MensajesGuionados mensajes;
    QWidget ventana;
    auto* casilla = new QCheckBox(QStringLiteral("Otra Cabaña"));
    auto* alternar = new QPushButton(QStringLiteral("Filtrar"));
    alternar->setCheckable(true);
    alternar->setFocusPolicy(Qt::NoFocus);
    SelectorFecha* fecha = fechaSobre(ventana, {casilla, alternar});
    for (QAbstractButton* boton : std::initializer_list<QAbstractButton*>{casilla, alternar}) {
        for (bool accesible : {true, false}) {
            SCOPED_TRACE(boton->text().toStdString() + (accesible ? " accesible" : " programa"));
            bool oido = boton->isChecked();
            QObject::connect(boton, &QAbstractButton::toggled, boton, [&oido](bool marcado) { oido = marcado; });
            fecha->setFocus();
            teclas::escribir(QStringLiteral("1/2/20"));
            const bool antes = boton->isChecked();
            if (accesible)
                QAccessible::queryAccessibleInterface(boton)->actionInterface()->doAction(
                    QAccessibleActionInterface::toggleAction());
            else
                boton->click();
            QTest::qWait(150);
            EXPECT_NE(boton->isChecked(), antes);
            EXPECT_EQ(oido, boton->isChecked());
            QObject::disconnect(boton, &QAbstractButton::toggled, boton, nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }
}

// The wheel over a date box or a drop-down that does not have the focus
// scrolls what holds them and changes neither, nor gives them the focus;
// once the user is in the box, the wheel changes it.
TEST(Controles, LaRuedaSoloCambiaElControlQueTieneElFoco) {
    QScrollArea area;
    area.resize(300, 200);
    auto* contenido = new QWidget;
    auto* capas = new QVBoxLayout(contenido);
    auto* caja = new QLineEdit;
    auto* fecha = new SelectorFecha;
    fecha->setDate(kAbre);
    auto* lista = new QComboBox;
    lista->addItems({QStringLiteral("Indefinido"), QStringLiteral("Macho"), QStringLiteral("Hembra")});
    capas->addWidget(caja);
    capas->addWidget(fecha);
    capas->addWidget(lista);
    capas->addSpacing(1000);
    area.setWidget(contenido);
    mostrarConFoco(area, caja);
    for (QWidget* control : {static_cast<QWidget*>(fecha), static_cast<QWidget*>(lista)}) {
        SCOPED_TRACE(control->metaObject()->className());
        area.verticalScrollBar()->setValue(0);
        teclas::rueda(control);
        EXPECT_GT(area.verticalScrollBar()->value(), 0);
        EXPECT_EQ(QApplication::focusWidget(), caja);
    }
    EXPECT_EQ(fecha->date(), kAbre);
    EXPECT_EQ(lista->currentIndex(), 0);

    area.verticalScrollBar()->setValue(0);
    QTest::mouseClick(fecha, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_EQ(QApplication::focusWidget(), fecha);
    teclas::rueda(fecha);
    EXPECT_NE(fecha->date(), kAbre);
}

}  // namespace

// ---- Values read again from a long statement ----

namespace {

// Every row reads as Consulta reads it, whether its value was met before,
// is a number or nothing, or stands in a column of too many distinct values
// to be remembered.
TEST(ValoresRepetidos, LeeCadaFilaComoLaConsulta) {
    AppTemporal app;
    Conexion& bd = Modulo::Bd();
    bd.ejecutar(QStringLiteral("CREATE TEMP TABLE v (t, f)"));
    const QVariantList textos = {QStringLiteral("vacunar"), QStringLiteral("peinar"), QStringLiteral("vacunar"), 12,
                                 1.5, QVariant(), QStringLiteral("ñandú"), QStringLiteral("12")};
    const QVariantList fechas = {QStringLiteral("2009-03-01"), QStringLiteral("2009-03-01"), QVariant(),
                                 QStringLiteral("2009-03-02"), QStringLiteral("no es fecha"), QStringLiteral("2009-03-01"),
                                 QStringLiteral("2009-03-02"), QStringLiteral("2009-03-01")};
    // The repeated values, then more distinct ones than a column keeps,
    // then the repeated ones again.
    auto repetidas = [&] {
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (int k = 0; k < textos.size(); ++k)
                bd.ejecutar(QStringLiteral("INSERT INTO v VALUES (?, ?)"), {textos[k], fechas[k]});
    };
    repetidas();
    for (int i = 0; i < 600; ++i)
        bd.ejecutar(QStringLiteral("INSERT INTO v VALUES (?, ?)"),
                    {QStringLiteral("c%1").arg(i), valores::iso(QDate(2000, 1, 1).addDays(i))});
    repetidas();
    Consulta c(bd, QStringLiteral("SELECT t, f FROM v ORDER BY rowid"));
    ValoresRepetidos repetidos;
    int filas = 0;
    while (c.siguiente()) {
        ++filas;
        ASSERT_EQ(repetidos.texto(c, 0), c.texto(0)) << filas;
        ASSERT_EQ(repetidos.fecha(c, 1), valores::fecha(c.valor(1))) << filas;
    }
    EXPECT_EQ(filas, 600 + 4 * static_cast<int>(textos.size()));
}

}  // namespace

namespace {

// Runs of one day, a day coming back and a missing date each read as their
// own short date.
TEST(ValoresRepetidos, FechasCortasComoLasDeCadaFila) {
    FechasCortas fechas;
    for (const QDate& d : {QDate(2009, 3, 1), QDate(2009, 3, 1), QDate(), QDate(), QDate(2009, 3, 2), QDate(2009, 3, 1)})
        EXPECT_EQ(fechas.de(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << qPrintable(d.toString());
}

}  // namespace
