#pragma once
// "Tipos de Muerte...": the causes of natural death, ordered by name when the
// list opens. Opened for maintenance (ElegirMotivoMuerte 0) it keeps the
// causes; opened by the natural-death dialog to choose (-1), "Aceptar" or a
// double-click writes the selected cause into that dialog's cause box and
// closes. `MuerteTiposNew` adds a cause or changes the selected one.

#include "data/Conexion.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class BotonImagen;
class ListaIconos;
class QAction;
class QLineEdit;
class QToolBar;

class MuerteTipos : public QDialog {
    Q_OBJECT
public:
    // `tipo`: the natural-death dialog's cause box, which a choice fills.
    explicit MuerteTipos(QLineEdit* tipo = nullptr, QWidget* padre = nullptr);

    // When choosing: the selected cause goes into the death dialog and the
    // list closes. In maintenance, or with no row selected, nothing happens.
    void Agrega();
    // Deletes the selected cause after a question; no recorded death changes.
    void Delete();
    // 1 "Nueva", 2 "Eliminar", 3 "Modificar".
    void Toolbar1_ButtonClick(int posicion);
    void Aceptar_Click();

    ListaIconos* lista() const { return Lista; }
    QToolBar* toolbar() const { return Toolbar1; }
    QAction* boton(int posicion) const { return botones_.value(posicion - 1); }
    BotonImagen* botonAceptar() const { return Aceptar; }

    // Icon key of every row.
    static const QString kIcono;

private:
    void Form_Load();
    void abrirDialogo();

    QPointer<QLineEdit> tipo_;
    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> botones_;
    ListaIconos* Lista = nullptr;
    BotonImagen* Aceptar = nullptr;
};

// "Nuevo Tipo de Muerte" / "Modificar Tipo de Muerte": one name, stored as
// typed (the empty one too). The changed or added cause goes to the end of
// the list, which is not sorted again.
class MuerteTiposNew : public QDialog {
    Q_OBJECT
public:
    // Reads ModoMuerteTiposNew; to modify, the list's selected cause.
    explicit MuerteTiposNew(MuerteTipos& lista);

    void Command1_Click();  // accept
    QLineEdit* tipo() const { return Tipo; }

private:
    MuerteTipos& lista_;
    QLineEdit* Tipo = nullptr;
    int filaModificada_ = -1;  // the list row of the cause being changed
    Registro fila_;            // the cause row, read at opening when modifying
};
