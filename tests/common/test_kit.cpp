#include "common/Controles.h"
#include "common/Dialogos.h"
#include "common/Iconos.h"
#include "common/ListaIconos.h"
#include "common/Mensajes.h"

#include "Teclas.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QLabel>
#include <QTest>
#include <algorithm>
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

    lista.clicEncabezado(0);
    EXPECT_EQ(columna(*lista.modelo(), 0), (QStringList{"A1", "b2", "c3"}));
    EXPECT_EQ(lista.modelo()->fila(0).clave.toInt(), 2);
    lista.clicEncabezado(0);
    EXPECT_EQ(columna(*lista.modelo(), 0), (QStringList{"c3", "b2", "A1"}));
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
    EXPECT_EQ(guion.ultimo().titulo, QString::fromLatin1(mensajes::kTituloAplicacion));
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
