#pragma once
// The tronera screen: the males of one battery row's tronera, a tab each,
// and for the selected male the females assigned to him with their dates,
// remarks and columns, and his colour. The list is worked on first; only
// "Aplicar Asignacion" (his whole set) and "Quitar asignacion" (one
// assignment, at once) write the tables.

#include "animals/Asignaciones.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

class MuestraColor;
class QLabel;
class QPushButton;
class QTabBar;
class ListaIconos;
class SelectorFecha;

class Bmachos : public QDialog {
    Q_OBJECT
public:
    // Creating the screen is its load: it reads the open cage map's battery
    // and FilaTronera, makes a tab for each male of that tronera (the map's
    // tronera buttons, in the map's order) and shows the first.
    explicit Bmachos(QWidget* padre = nullptr);

    // Selects the tab at a position counted from 1, as the cage options do
    // with the position of the clicked male's button.
    void seleccionarTab(int posicion);

    void Codigos_Click();   // a tab became selected
    void CargaHembras();    // the selected male's current set into Lista
    void CargaInvisible();  // the females every male of the tronera holds
    void Command2_Click();  // "Asignar Color"
    void Command4_Click();  // "Asignar fechas"
    void Command5_Click();  // "Buscar Hembras"
    void Command3_Click();  // "Quitar asignacion"
    void Command6_Click();  // "Aplicar Asignacion"
    void Command1_Click();  // close: what was not applied is dropped

    // What the female picker and the dates dialog read and change, and what
    // tests look at.
    QString B() const;
    QString F() const;
    QString LbCodigo() const;
    QDate Umov() const { return umov_; }
    QTabBar* Codigos() const { return codigos_; }
    ListaIconos* Lista() const { return lista_; }
    MuestraColor* SColor() const { return sColor_; }
    const QString& tagColor() const { return tagColor_; }
    const QStringList& ListaInvisible() const { return listaInvisible_; }
    // Whether a code is held (letter case aside, as the database compares).
    bool enListaInvisible(const QString& codigo) const;
    void agregarInvisible(const QString& codigo);
    QPushButton* boton(const char* nombreObjeto) const;

    // The list's items as the picker and the dates dialog change them.
    int filaSeleccionada() const;  // -1 when none
    asignaciones::Item item(int fila) const;
    void agregarItem(const asignaciones::Item& i);
    // The item leaves its place; its new values go last.
    void reemplazarAlFinal(int fila, const asignaciones::Item& i);

private:
    void fijarColor(const QString& tag);
    asignaciones::Conjunto conjunto() const;
    std::vector<asignaciones::Item> items() const;
    int posicionInvisible(const QString& codigo) const;  // -1 when absent
    bool hayMacho() const;

    QLabel* b_;
    QLabel* f_;
    QLabel* c_;
    QLabel* lbCodigo_;
    QTabBar* codigos_;
    SelectorFecha* umovSelector_;
    MuestraColor* sColor_;
    ListaIconos* lista_;
    QDate umov_;
    QString tagColor_;
    QStringList listaInvisible_;
};
