#pragma once
// "Tipos de Enfermedades...": the disease types, the reserved "Sin Asignar"
// never among them. Opened for maintenance (ElegirEnfermedad 0) it keeps
// the types; opened by the episode dialog to choose (-1), "Aceptar" or a
// double-click writes the selected type into that dialog and closes.
// `EnferTiposNew` adds a type or changes the selected one.

#include <QDialog>
#include <QList>
#include <QPointer>

class BotonImagen;
class EnferNew;
class ListaIconos;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

class EnferTipos : public QDialog {
    Q_OBJECT
public:
    // `episodio`: the episode dialog that a choice fills.
    explicit EnferTipos(EnferNew* episodio = nullptr, QWidget* padre = nullptr);

    // When choosing: the selected type's name, period and description go
    // into the episode dialog, whose discharge date becomes its start plus
    // the period; the catalogue closes. In maintenance, or with no row
    // selected, nothing happens.
    void Agrega();
    // Deletes the selected type after a question; its episodes pass to
    // "Sin Asignar".
    void Delete();
    // 1 "Nueva", 2 "Eliminar", 3 "Modificar".
    void Toolbar1_ButtonClick(int posicion);
    void Aceptar_Click();

    ListaIconos* lista() const { return Lista; }
    QToolBar* toolbar() const { return Toolbar1; }
    QAction* boton(int posicion) const { return botones_.value(posicion - 1); }
    BotonImagen* botonAceptar() const { return Aceptar; }

    static const QString kIcono;

private:
    void abrirDialogo();

    QPointer<EnferNew> episodio_;
    QToolBar* Toolbar1 = nullptr;
    QList<QAction*> botones_;
    ListaIconos* Lista = nullptr;
    BotonImagen* Aceptar = nullptr;
};

// "Tipo de Enfermedad...": a type's name, period in days and treatment.
class EnferTiposNew : public QDialog {
    Q_OBJECT
public:
    // Reads ModoEnferTiposNew; to modify, starts with the selected row's texts.
    explicit EnferTiposNew(EnferTipos& tipos);

    void Command1_Click();  // accept

    QLineEdit* Tipo() const { return Tipo_; }
    QLineEdit* Periodo() const { return Periodo_; }
    QPlainTextEdit* Detalles() const { return Detalles_; }

private:
    EnferTipos& tipos_;
    int filaModificada_ = -1;
    QLineEdit* Tipo_ = nullptr;
    QLineEdit* Periodo_ = nullptr;
    QPlainTextEdit* Detalles_ = nullptr;
};
