#pragma once
// The state screens share for the whole run, under the names the farm's
// screens have always used. Flags follow the old convention: -1 yes, 0 no.

#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

namespace Modulo {

// The one connection, on Db.mdb except while a print-out stages its rows.
inline std::unique_ptr<Conexion> BaseDatos;
// Rows of the current query, replaced by the next one.
inline std::vector<Registro> RsCompartido;

inline QString CodigoActual;
inline QString ClaveReporte;
inline QDate FechaInicio{1899, 12, 30};
inline double ValorDolar = 0.0;

// How the animal record was opened.
inline int ModoAnew = 0;           // -1 new animal, 0 modify CodigoActual
inline int AnewDesdeBopc = 0;      // -1 opened by the cage options
inline int AnewDesdeCrias = 0;     // -1 opened by the nursing-young screen
inline int AgregadoDesdeBopc = 0;  // -1 the record stored an animal for the cage options
inline int ElegirPadre = 0;        // parent picker target: nonzero father, 0 mother

// The clicked place of the cage map.
inline QString MachoTronera;
inline int ModoTronera = 0;  // -1 opened for a row's tronera
inline int FilaTronera = 0;
inline int ColumnaElegida = 0;
inline int FilaElegida = 0;

// The animal the genetics screen shows, and its sex ("Macho", or "Hembra"
// for any other); kept after the screen closes.
inline QString CodigoGenetica;
inline QString SexoGenetica;

// Supplier and client list used as a name picker.
inline int VerClientes = 0;
inline QString FormOrigen;
inline int PielParaCliente = 0;
inline int VentaParaCliente = 0;

// The agenda and its closing dialog: the view at the double-click that
// opened the dialog, and the list of that view last clicked ("norea",
// "parahoy", "area"; empty after every choice of view).
inline QString VistaActividades;
inline QString SubListaActividades;
// The activity entry dialog's mode: -1 new, 0 modify the catalogue's row.
inline int ModoCActNew = 0;
// How the supply and the supplier-or-client entry dialogs were opened.
inline int ModoCrNew = 0;  // -1 new supply, 0 modify the stock list's selected one
inline int ModoPNew = 0;   // -1 new row, 0 modify the list's selected one
// The clinical history: the episode dialog and the disease-type catalogue.
inline int ModoEnferNew = 0;       // -1 the episode dialog adds an episode, 0 it modifies the selected one
inline int ModoEnferTiposNew = 0;  // -1 the type dialog adds a type, 0 it modifies the selected one
inline int ElegirEnfermedad = 0;   // -1 the catalogue was opened to choose a type, 0 for maintenance

// The departure entry dialogs: -1 a new pelt, death or sale, 0 modify the
// register's selected one.
inline int ModoPielNew = 0;
inline int ModoMuerteNew = 0;
inline int ModoVentasNew = 0;

// The death-cause list and its dialog.
inline int ModoMuerteTiposNew = 0;  // -1 the dialog adds a cause, 0 it modifies the selected one
inline int ElegirMotivoMuerte = 0;  // -1 opened to choose a cause for a death, 0 for maintenance

// Opens the connection on a file of the application folder: "db" (any case)
// is Db.mdb with the installation's password, "rep" is Rep.mdb with none, any
// other name that name's .mdb with none. BaseDatos is replaced only when the
// open succeeded; otherwise the ErrorBase reaches the caller.
void AbrirBase(const QString& nombre, Acceso acceso = Acceso::Escritura);
void CerrarBase();
// The connection back on Db.mdb after a switch, able to write (a file that
// now opens only for reading is refused, SQLITE_READONLY). When it does not
// open, the ErrorBase reaches the caller, and the next Bd() tries again.
void VolverADb();
// The open connection. After a way back to Db.mdb that failed, Db.mdb is
// opened again here (its ErrorBase reaches the caller when it still does not
// open); otherwise it throws when none is open.
Conexion& Bd();

// The path AbrirBase opens for a name.
QString RutaDeBase(const QString& nombre);

// For the duration of a print-out: the connection on Rep.mdb, and back on
// Db.mdb when the scope ends, whatever happened in between.
class EnBaseRep {
public:
    EnBaseRep();
    ~EnBaseRep();
    EnBaseRep(const EnBaseRep&) = delete;
    EnBaseRep& operator=(const EnBaseRep&) = delete;
    // Back on Db.mdb now; an ErrorBase when it does not open, so that the
    // caller can tell the user (the end of the scope cannot).
    void volver();

private:
    bool vuelto_ = false;
};

}  // namespace Modulo
