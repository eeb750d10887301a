#pragma once
// A search box beside its own search button: Enter in the box runs that
// search, as a click on the button does, and nothing else (no default button
// of the window takes the key).

class QAbstractButton;
class QLineEdit;

namespace enterBusca {

// While the box has the focus, Enter (either key) clicks the button when it
// is enabled; the key goes no further.
void unir(QLineEdit* caja, QAbstractButton* boton);

}  // namespace enterBusca
