// The supplies stock and the suppliers and clients as tables: what the lists
// show and find, what a supply may name as its supplier, where a picked name
// goes.

#include "AppTemporal.h"
#include "Granja.h"

#include "economy/Insumos.h"
#include "economy/Proveedores.h"

#include <gtest/gtest.h>

namespace {

// Keeps only the detalles of each supply, in the order returned, so whole result lists can be
// compared.
QStringList nombres(const std::vector<insumos::Fila>& filas) {
    QStringList r;
    for (const auto& f : filas) r << f.detalles;
    return r;
}

// Keeps only the names of each person, in the order returned.
QStringList nombres(const std::vector<proveedores::Proveedor>& filas) {
    QStringList r;
    for (const auto& f : filas) r << f.nombre;
    return r;
}

// Three supplies of two suppliers; the search cases below read them.
class Stock : public ::testing::Test {
protected:
    AppTemporal app;
    // Ids of the two suppliers, set in SetUp and used to link supplies to them.
    qint64 acme = 0, campo = 0;
    // Quantities and prices are stored as the text typed, with decimal comma or point kept;
    // Viruta's quantity 3 is below its minimum 8.
    void SetUp() override {
        acme = granja::proveedor({.nombre = QStringLiteral("Acme Ñandú")});
        campo = granja::proveedor({.nombre = QStringLiteral("Campo Verde")});
        granja::insumo({.detalles = QStringLiteral("Alimento balanceado"), .prove = acme, .cantidad = QStringLiteral("40"),
                        .cantmin = QStringLiteral("10"), .umedida = QStringLiteral("Bolsas"),
                        .precio = QStringLiteral("12,50")});
        granja::insumo({.detalles = QStringLiteral("Viruta"), .prove = campo, .cantidad = QStringLiteral("3"),
                        .cantmin = QStringLiteral("8"), .umedida = QStringLiteral("Fardos"),
                        .precio = QStringLiteral("7,00")});
        granja::insumo({.detalles = QStringLiteral("Vacuna"), .prove = acme, .cantidad = QStringLiteral("2.5"),
                        .cantmin = QStringLiteral("1"), .umedida = QStringLiteral("Litros"),
                        .precio = QStringLiteral("300,00")});
    }
};

TEST_F(Stock, LaListaMuestraCadaInsumoConSuProveedorEnElOrdenGuardado) {
    const auto filas = insumos::listar();
    ASSERT_EQ(filas.size(), 3u);
    // A list row is an empty first column, then detalles, quantity, minimum, unit, price and
    // supplier name; the header count matches that width.
    EXPECT_EQ(insumos::textosDeLista(filas[0]),
              (QStringList{"", "Alimento balanceado", "40", "10", "Bolsas", "12,50", "Acme Ñandú"}));
    EXPECT_EQ(insumos::textosDeLista(filas[2]), (QStringList{"", "Vacuna", "2.5", "1", "Litros", "300,00", "Acme Ñandú"}));
    EXPECT_EQ(insumos::encabezados().size(), insumos::textosDeLista(filas[0]).size());
}

// A search text and the supply names it must find, in stored order.
struct CasoBusqueda {
    const char* texto;
    QStringList hallados;
};

class BusquedaStock : public Stock, public ::testing::WithParamInterface<CasoBusqueda> {};

// One search text is matched against the six text columns of each supply, the supplier's name
// included.
TEST_P(BusquedaStock, UnTextoSobreSeisColumnas) {
    EXPECT_EQ(nombres(insumos::buscar(QString::fromUtf8(GetParam().texto))), GetParam().hallados)
        << GetParam().texto;
}

// "*" stands for any run of characters and "?" for one character, so "v*a" finds Viruta and
// Vacuna; a text with quotes is matched as written and finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Insumos, BusquedaStock,
    ::testing::Values(CasoBusqueda{"", {"Alimento balanceado", "Viruta", "Vacuna"}},
                      // digits are found in the stored text of the price and the quantities
                      CasoBusqueda{"5", {"Alimento balanceado", "Vacuna"}},  // 12,50 and 2.5
                      CasoBusqueda{"8", {"Viruta"}},                          // the minimum
                      CasoBusqueda{"300", {"Vacuna"}},
                      CasoBusqueda{",00", {"Viruta", "Vacuna"}},
                      CasoBusqueda{"FARDOS", {"Viruta"}},                     // the unit, any case
                      CasoBusqueda{"ñandú", {"Alimento balanceado", "Vacuna"}},  // the supplier
                      CasoBusqueda{"verde", {"Viruta"}},
                      CasoBusqueda{"v*a", {"Viruta", "Vacuna"}},
                      CasoBusqueda{"Va?una", {"Vacuna"}},
                      CasoBusqueda{"x' OR '1'='1", {}},
                      CasoBusqueda{"zzz", {}}));

TEST_F(Stock, UnInsumoSinProveedorSigueListadoHalladoYLeidoSinProveedor) {
    // Deleting Campo Verde leaves Viruta with no supplier name, yet it is still listed in place,
    // found by search and read with its old Prove id.
    proveedores::eliminar(campo);
    const auto filas = insumos::listar();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[1].detalles, QStringLiteral("Viruta"));
    EXPECT_EQ(filas[1].proveedor, QString());
    EXPECT_EQ(nombres(insumos::buscar(QStringLiteral("viru"))), QStringList{"Viruta"});
    const auto leido = insumos::leer(filas[1].codigo);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->prove, campo);  // the id stays in the row
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM criadero")), 3);
}

TEST_F(Stock, GuardarAgregaOReescribeYEliminarQuitaSoloEseInsumo) {
    insumos::Insumo nuevo{0, QStringLiteral("Sal"), campo, QStringLiteral("1.5"), QStringLiteral("1"),
                          QStringLiteral("Kilos"), QStringLiteral("2,68")};
    // Code 0 inserts and returns a new positive code; saving again with that code rewrites the
    // same row and returns the same code.
    const qint64 codigo = insumos::guardar(nuevo);
    EXPECT_GT(codigo, 0);
    auto leido = insumos::leer(codigo);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->cantidad, QStringLiteral("1.5"));
    EXPECT_EQ(leido->precio, QStringLiteral("2,68"));
    leido->detalles = QStringLiteral("Sal gruesa");
    leido->prove = acme;
    EXPECT_EQ(insumos::guardar(*leido), codigo);
    EXPECT_EQ(insumos::listar().back().proveedor, QStringLiteral("Acme Ñandú"));
    EXPECT_EQ(insumos::listar().back().detalles, QStringLiteral("Sal gruesa"));

    insumos::eliminar(codigo);
    EXPECT_FALSE(insumos::leer(codigo).has_value());
    EXPECT_EQ(insumos::listar().size(), 3u);
    leido->codigo = codigo;
    // Once deleted, saving with the old code throws ErrorBase rather than inserting the row again.
    EXPECT_THROW(insumos::guardar(*leido), ErrorBase);  // a supply deleted meanwhile is not brought back
}

// Each test here starts from a fresh AppTemporal with no people stored.
class Personas : public ::testing::Test {
protected:
    AppTemporal app;
};

TEST_F(Personas, ProveedoresYClientesNoSeMezclan) {
    granja::proveedor({.nombre = QStringLiteral("Zeta Forrajes")});
    granja::proveedor({.nombre = QStringLiteral("Peletería Sur"), .cliente = true});
    granja::proveedor({.nombre = QStringLiteral("alfa curtidos")});
    // Any non-zero flag marks a client, as older files may hold it.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO proveedores (nombre, escliente) VALUES ('Otro cliente', 1)"));

    // Each type is listed in stored order, not alphabetically.
    EXPECT_EQ(nombres(proveedores::deUnTipo(false)), (QStringList{"Zeta Forrajes", "alfa curtidos"}));
    EXPECT_EQ(nombres(proveedores::deUnTipo(true)), (QStringList{"Peletería Sur", "Otro cliente"}));
    // A search of the suppliers skips a client even when its name matches.
    EXPECT_TRUE(proveedores::buscar(false, QStringLiteral("Nombre"), QStringLiteral("Peletería")).empty());
    EXPECT_EQ(nombres(proveedores::buscar(true, QStringLiteral("Nombre"), QStringLiteral("peleter"))),
              QStringList{"Peletería Sur"});

    // A supply is offered suppliers only, by name.
    QStringList ofrecidos;
    for (const auto& o : proveedores::paraInsumo()) ofrecidos << o.nombre;
    // The supply's choice is sorted by name without regard to case: "alfa" comes before "Zeta"
    // though lowercase letters sort after capitals by code.
    EXPECT_EQ(ofrecidos, (QStringList{"alfa curtidos", "Zeta Forrajes"}));
}

TEST_F(Personas, LaBusquedaMiraSoloLaColumnaElegida) {
    granja::proveedor({.nombre = QStringLiteral("Ana"), .tel = QStringLiteral("4455"), .direccion = QStringLiteral("Ruta 5"),
                       .email = QStringLiteral("ana@campo.ar"), .celular = QStringLiteral("15-5566")});
    granja::proveedor({.nombre = QStringLiteral("Beto Ruta")});
    // A row written without an address: its address matches no search.
    Modulo::Bd().ejecutar(QStringLiteral("INSERT INTO proveedores (nombre, escliente) VALUES ('Sin dirección', 0)"));

    struct Caso {
        const char* condicion;
        const char* texto;
        QStringList hallados;
    };
    // An unknown condition, whether a real column outside the choices or a text holding SQL, finds
    // no rows, and the table still exists afterwards.
    const Caso casos[] = {
        {"Nombre", "ruta", {"Beto Ruta"}},
        {"Direccion", "ruta", {"Ana"}},
        {"Direccion", "", {"Ana", "Beto Ruta"}},  // the empty text is a value; a missing one is not
        {"Telefono", "44", {"Ana"}},
        {"Celular", "55?6", {"Ana"}},
        {"Email", "*@campo*", {"Ana"}},
        {"Observaciones", "", {}},  // not a choice of the list
        {"nombre); DROP TABLE proveedores; --", "", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nombres(proveedores::buscar(false, QString::fromUtf8(c.condicion), QString::fromUtf8(c.texto))),
                  c.hallados)
            << c.condicion << " / " << c.texto;
    // The five conditions offered, in the order shown.
    EXPECT_EQ(proveedores::condiciones(), (QStringList{"Nombre", "Direccion", "Telefono", "Celular", "Email"}));
    EXPECT_TRUE(Modulo::Bd().tieneTabla(QStringLiteral("proveedores")));
}

TEST_F(Personas, GuardarConservaElTipoYLosTextosVacios) {
    proveedores::Proveedor p;
    p.escliente = true;
    // A default Proveedor is saved with every text empty rather than NULL and keeps its type.
    const qint64 id = proveedores::guardar(p);
    auto leido = proveedores::leer(id);
    ASSERT_TRUE(leido.has_value());
    EXPECT_TRUE(leido->escliente);
    EXPECT_EQ(granja::contar(QStringLiteral("SELECT count(*) FROM proveedores WHERE nombre = '' AND tel = '' AND "
                                            "direccion = '' AND observaciones = '' AND email = '' AND celular = ''")),
              1);
    leido->nombre = QString(300, QLatin1Char('x'));  // no length limit
    // Saving a row that already has an id rewrites it and returns the same id.
    EXPECT_EQ(proveedores::guardar(*leido), id);
    EXPECT_EQ(proveedores::leer(id)->nombre.size(), 300);
    EXPECT_TRUE(proveedores::leer(id)->escliente);
}

TEST(Eleccion, ElNombreElegidoVaALaCajaQueDicenLasVariables) {
    using proveedores::Destino;
    struct Caso {
        const char* formOrigen;
        int piel, venta;
        std::optional<Destino> destino;
    };
    // PielNew with piel -1 sends the name to Cliente and with piel 0 to CurtidoPor; VentasNew
    // needs venta -1; any other origin or combination sends it nowhere.
    const Caso casos[] = {
        {"PielNew", -1, 0, Destino{"PielNew", "Cliente"}},
        {"PielNew", 0, -1, Destino{"PielNew", "CurtidoPor"}},
        {"VentasNew", 0, -1, Destino{"VentasNew", "Cliente"}},
        {"VentasNew", -1, 0, std::nullopt},
        {"", -1, -1, std::nullopt},
        {"Otra", -1, -1, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(proveedores::destinoDelNombre(QString::fromUtf8(c.formOrigen), c.piel, c.venta), c.destino)
            << c.formOrigen << " " << c.piel << " " << c.venta;
    // The report key follows the type: clients use pmain2 and suppliers pmain, the keys seen in
    // the print test.
    EXPECT_EQ(proveedores::claveReporte(true), QStringLiteral("pmain2"));
    EXPECT_EQ(proveedores::claveReporte(false), QStringLiteral("pmain"));
}

}  // namespace
