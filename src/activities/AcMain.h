#pragma once
// "Actividades": the farm's agenda. A band of choices on top (the activity
// filter, the view, the window of dates and the show button) and five
// panels on one rectangle below, one per view, the chosen one in front. A
// double-click (or Enter) on a pending task opens the closing dialog.

#include "activities/Tareas.h"

#include <QDate>
#include <QWidget>
#include <vector>

class BotonImagen;
class ListaIconos;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class SelectorFecha;

class AcMain : public QWidget {
    Q_OBJECT
public:
    explicit AcMain(QWidget* padre = nullptr);

    // The view names, as Estados lists them.
    static const QString kPredeterminada;
    static const QString kRealizadas;
    static const QString kNoRealizadas;
    static const QString kParaHoy;
    static const QString kARealizar;

    void Form_Load();
    void Estados_Click();
    void Command1_Click();
    void Check1_Click();
    // Prints the view named by Estados from its lists as they stand.
    void Imprimir_Click();
    // Opens the activity catalogue; afterwards the activity filter lists the
    // catalogue as it stands, and the task lists wait for the show button.
    void Command3_Click();
    void ReinicioFechas();
    void Form_Resize();

    // The loaders: each replaces the rows of its list, or shows the error
    // and leaves the list empty.
    void NoRealizadas(ListaIconos* lista);
    void ParaHoy(ListaIconos* lista);
    void ARealizar();
    void Realizadas();
    void Predeterminada();

    // The list the closing dialog works on, chosen by VistaActividades and
    // SubListaActividades; nullptr for "Realizadas".
    ListaIconos* ListaOrigen() const;

    QComboBox* Actividades = nullptr;
    QComboBox* Estados = nullptr;
    QCheckBox* Check1 = nullptr;
    SelectorFecha* Dt1 = nullptr;
    SelectorFecha* Dt2 = nullptr;
    BotonImagen* Command1 = nullptr;
    BotonImagen* Imprimir = nullptr;
    BotonImagen* Command3 = nullptr;
    QLabel* LbFecha = nullptr;

    QFrame* PicPrede = nullptr;
    QFrame* PicRea = nullptr;
    QFrame* PicNoRea = nullptr;
    QFrame* PicParaHoy = nullptr;
    QFrame* PicARea = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;

    ListaIconos* ListPreNoRea = nullptr;
    ListaIconos* ListPreParaHoy = nullptr;
    ListaIconos* ListRea = nullptr;
    ListaIconos* ListNoRea = nullptr;
    ListaIconos* ListParaHoy = nullptr;
    ListaIconos* ListARea = nullptr;

    QDate FechaDesde;
    QDate FechaHasta;
    QString FiltroActividad;
    QDate FechaDesdeGuardada;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Panel {
        QFrame* panel;
        QLabel* titulo;
        ListaIconos* lista;
    };
    // The filter's entries: every activity, then those of the catalogue.
    void CargarActividades();
    QFrame* crearPanel(const QString& nombre, const QString& nombreAccesible, QColor color);
    ListaIconos* crearLista(QWidget* panel, const QString& nombre, const QString& nombreAccesible,
                            int anchoFecha, const QString& encabezadoFecha, int anchoBateria);
    QLabel* crearTitulo(QWidget* panel, const QString& texto);
    void armarBanda();
    void armarPaneles();
    void ListaActivada(ListaIconos* lista, const QString& marca);
    void AbrirCierre(ListaIconos* lista);
    // Fills a list with the tasks a query gives, each with the icon;
    // an error of the store is shown and leaves the list empty.
    void llenar(ListaIconos* lista, const QString& icono, bool realizadas,
                const std::function<std::vector<actividades::Tarea>()>& consulta);
    actividades::Ventana ventana() const;

    std::vector<Panel> paneles_;  // the one-list panels
    QLabel* tituloPreNoRea_ = nullptr;
    QLabel* tituloPreParaHoy_ = nullptr;
};
