#pragma once
// The program speaks Spanish whatever the workstation's language: numbers,
// dates and Qt's own dialogs (file choosers, print dialog, the context menu
// of a text box) alike.

namespace idioma {

// Makes Spanish (Argentina) the default locale and installs Qt's Spanish
// catalogue in the application, with our own Spanish over it for the Qt
// texts that catalogue leaves in English. Called once the application object exists;
// calling it again changes nothing. False when the catalogue was not found
// (the standard dialogs then speak English; the program's own texts do not
// depend on it).
bool InstalarEspanol();

}  // namespace idioma
