/*
 * Makes Enter in a line edit act as a click on a given button: unir installs an event filter that
 * handles both Return and Enter. The filter is parented to the box, so it lives as long as the box
 * does.
 */
#include "common/EnterBusca.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace enterBusca {
namespace {

class Enter : public QObject {
public:
    Enter(QLineEdit* caja, QAbstractButton* boton) : QObject(caja), boton_(boton) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(objeto, evento);
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return QObject::eventFilter(objeto, evento);
        evento->accept();
        // The key is the box's: a shortcut of the window does not see it.
        if (evento->type() == QEvent::ShortcutOverride) return false;
        if (boton_ && boton_->isEnabled()) boton_->click();
        return true;
    }

private:
    // Becomes null if the button is destroyed first; the key is then swallowed and nothing is
    // clicked.
    QPointer<QAbstractButton> boton_;
};

}  // namespace

void unir(QLineEdit* caja, QAbstractButton* boton) { caja->installEventFilter(new Enter(caja, boton)); }

}  // namespace enterBusca
