#pragma once
// The queries screen: a mode list, the input panel of the chosen mode, the
// number of animals found and one of two lists (the animal list or the
// births book). The main window's "Consultas" button opens it afresh each
// time; while it is open the report viewer reads its mode.

#include <QWidget>
#include <functional>

class BotonImagen;
class ListaIconos;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

class COMain : public QWidget {
    Q_OBJECT
public:
    explicit COMain(QWidget* padre = nullptr);
    ~COMain() override;

    // The current mode: the text of Tipos.
    QString modo() const;
    // Selects a mode as a pick in Tipos does (the mode switch runs).
    void seleccionarModo(const QString& modo);

    // The mode switch: the panel of the mode, the list it uses, and the
    // births-per-parent columns only while a births-per-parent mode is on.
    // Another mode than the one shown starts with both lists empty.
    void Tipos_Click();
    // Writes the number of rows of the list on screen into the label.
    void Cantidad();
    // "Ver Hrnos": the siblings of the code in Codigo.
    void Command1_Click();
    // "Ver Hijos": the offspring of the code in CodigoH.
    void Command2_Click();
    // A pick in the births-per-parent choices: the list of that class.
    void CHembras_Click();
    void CMachos_Click();
    // Append the breeding females (males) of a class to Lista.
    void NacxHembras(int clase);
    void NacxMachos(int clase);
    // A key in the year box: Enter lists the births book of the typed year.
    void Anio_KeyPress(int tecla);
    // The top breeders of the statistic picked in TipoEst.
    void Command3_Click();
    // A toolbar button, told by its text: "Imprimir Listado" or "Busqueda
    // General" ("Estadisticas" follows its own state).
    void Toolbar1_ButtonClick(const QString& boton);

    // Runs a query that fills a list. One that fails leaves the list empty
    // and tells the user why; false then.
    bool Consultar(ListaIconos& lista, const std::function<void()>& llenar);

    QToolBar* Toolbar1 = nullptr;
    QAction* ImprimirListado = nullptr;
    QAction* BusquedaGeneral = nullptr;
    QAction* Estadisticas = nullptr;

    QFrame* Frame4 = nullptr;
    QComboBox* Tipos = nullptr;
    QFrame* Hermanos = nullptr;
    QLineEdit* Codigo = nullptr;
    QPushButton* Command1 = nullptr;
    QFrame* Hijos = nullptr;
    QLineEdit* CodigoH = nullptr;
    QPushButton* Command2 = nullptr;
    QFrame* FrHembras = nullptr;
    QComboBox* CHembras = nullptr;
    QComboBox* CMachos = nullptr;
    QFrame* Frame2 = nullptr;
    QLineEdit* Anio = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;

    QFrame* Frame3 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* TipoEst = nullptr;
    BotonImagen* Command3 = nullptr;

    ListaIconos* Lista = nullptr;
    ListaIconos* ListNac = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ArmarBarra();
    void ArmarPanelConsulta();
    void ArmarPanelEstadisticas();
    void ArmarListas();
    // The three births-per-parent columns, when Lista has its twelve.
    void AgregarColumnasNacimientos(bool machos);
    void QuitarColumnasNacimientos();
    void Form_Resize();
    void ImprimirListado_Click();
    void BusquedaGeneral_Click();
    void Estadisticas_Click();

    bool contado_ = false;  // the label has counted a list in this opening
    // What the rows on screen answer: the mode that listed them, the code
    // of the siblings' or offspring's query, the births book's year. A print
    // is headed by these, not by what the boxes hold since.
    QString modoDeLasListas_;
    QString codigoConsultado_;
    QString anioConsultado_;
};
