#include "animals/ACod.h"

#include "animals/Animales.h"
#include "animals/Anew.h"
#include "animals/Selector.h"
#include "common/Controles.h"
#include "common/Modulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

// The list opens under the box at the box's width, as a drop-down list
// does. The style's menu-like popup measured the text of every entry to size
// itself first, which with a farm's tens of thousands of codes took many
// times the reading of them.
class ListaBajoLaCaja : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* w,
                  QStyleHintReturn* devuelto) const override {
        if (pista == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(pista, opcion, w, devuelto);
    }
};

}  // namespace

ACod::ACod(Anew& registro) : QDialog(&registro), registro_(registro), padre_(Modulo::ElegirPadre != 0) {
    const auto cuerpo = armarSelector(*this, QStringLiteral("ACod"), QStringLiteral("Codigos"));
    QFrame* marco = cuerpo.marco;
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(3);
    auto* etiqueta = new QLabel(QStringLiteral("Seleccione una Lanvero:"), marco);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    codigo_ = nombrar(new QComboBox(marco), etiqueta->text());
    etiqueta->setBuddy(codigo_);
    codigo_->setObjectName(QStringLiteral("Codigo"));
    // A farm offers tens of thousands of codes: a plain list of texts fills
    // at once, and the box is not measured on every one of them.
    codigos_ = new QStringListModel(codigo_);
    codigo_->setModel(codigos_);
    codigo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    codigo_->setMinimumContentsLength(10);
    if (auto* v = qobject_cast<QListView*>(codigo_->view())) v->setUniformItemSizes(true);
    auto* estilo = new ListaBajoLaCaja;
    estilo->setParent(codigo_);
    codigo_->setStyle(estilo);
    check1_ = new QCheckBox(QStringLiteral("Mostrar Machos en Tronera"), marco);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setAccessibleName(check1_->text());
    check1_->setFont(negrita);
    check1_->setVisible(padre_);
    v->addWidget(etiqueta);
    v->addWidget(codigo_);
    v->addWidget(check1_);

    fijarTamanoSelector(*this, 3120, 1815);
    // The picker opens on its list: the arrows choose and Enter accepts.
    codigo_->setFocus();

    connect(check1_, &QCheckBox::toggled, this, &ACod::llenar);
    connect(cuerpo.aceptar, &QPushButton::clicked, this, &ACod::aceptar);
    llenar();
}

void ACod::llenar() {
    QStringList codigos;
    try {
        codigos = animales::candidatosPadre(padre_, padre_ && check1_->isChecked());
    } catch (const ErrorBase&) {
    }
    codigos_->setStringList(codigos);
    codigo_->setCurrentIndex(codigo_->count() > 0 ? 0 : -1);
}

void ACod::aceptar() {
    // An empty list writes an empty text: the box is cleared.
    (padre_ ? registro_.Padre() : registro_.Madre())->setText(codigo_->currentText());
    accept();
}
