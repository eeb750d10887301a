#pragma once
// Which layout file a report key opens. Keys are compared exactly, letter
// case included; the key "comain" takes its layout from the mode the queries
// screen shows at that moment.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace reportes {

// Reads the current text of the queries screen's mode list. The queries
// screen sets it while it is open; when it is unset the mode reads as empty.
inline std::function<QString()> LeerModoConsultas;

QString modoConsultas();

// The layout file of a key, with the given queries mode for "comain";
// nullopt for a key (or a mode) that has none.
std::optional<QString> layoutDeClave(const QString& clave, const QString& modo);
// The same, for the queries screen's current mode.
std::optional<QString> layoutDeClave(const QString& clave);

// Every layout file the program opens, for the installation's checks.
QStringList layoutsConocidos();

}  // namespace reportes
