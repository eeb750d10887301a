// A click on the header of a column of dates orders the rows by date, not by
// the text dd/mm/aaaa; any other column keeps its order by text.

#include "common/ListaIconos.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QStringList columna(const ModeloLista& m, int c) {
    QStringList r;
    for (int i = 0; i < m.cantidad(); ++i) r << m.texto(i, c);
    return r;
}

// A click of the mouse on a column's header, as the user gives it.
void clic(ListaIconos& l, int c) {
    QHeaderView* h = l.header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

struct Caso {
    const char* que;
    QStringList celdas;
    QStringList ascendente;
};

}  // namespace

TEST(OrdenDeFechas, UnaColumnaDeFechasSeOrdenaPorFechaYLasDemasPorTexto) {
    const Caso casos[] = {
        {"fechas de varios años", {"01/03/2025", "02/01/2020", "15/12/2019", "31/01/2020"},
         {"15/12/2019", "02/01/2020", "31/01/2020", "01/03/2025"}},
        // "-" (no date) and an empty cell come before every date.
        {"sin fecha", {"03/04/2021", "-", "01/01/1900", ""}, {"", "-", "01/01/1900", "03/04/2021"}},
        {"una sola fecha", {"-", "28/02/2024", "-"}, {"-", "-", "28/02/2024"}},
        // A column holding other numbers is not one of dates.
        {"fechas y códigos", {"01/02/2020", "A10", "10/01/2020"}, {"01/02/2020", "10/01/2020", "A10"}},
        {"números", {"9", "10", "100"}, {"10", "100", "9"}},
        {"textos", {"Vendido", "Cria", "-"}, {"-", "Cria", "Vendido"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ListaIconos lista;
        lista.fijarColumnas({QString(), QStringLiteral("Fecha")}, {40, 120});
        std::vector<FilaLista> filas;
        for (const QString& t : c.celdas) filas.push_back({QString(), {QString(), t}, t});
        lista.cargar(std::move(filas));
        lista.resize(300, 200);
        lista.show();
        QCoreApplication::processEvents();

        clic(lista, 1);
        EXPECT_EQ(columna(*lista.modelo(), 1), c.ascendente);
        // Each row keeps its own key.
        for (int i = 0; i < lista.modelo()->cantidad(); ++i)
            EXPECT_EQ(lista.modelo()->fila(i).clave.toString(), lista.modelo()->texto(i, 1));
        clic(lista, 1);
        QStringList descendente = c.ascendente;
        std::reverse(descendente.begin(), descendente.end());
        EXPECT_EQ(columna(*lista.modelo(), 1), descendente);
    }
}
