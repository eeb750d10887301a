#pragma once
// The file and folder choosers. They open as modal dialogs through the
// dialog seam, so that a test can pick a path in place of the user.

#include <QString>

class QWidget;

namespace selectores {

// An existing file; empty when the user cancelled. The filter is given as
// "Description (*.ext1 *.ext2)" and matches any letter case.
QString elegirArchivo(QWidget* padre, const QString& titulo, const QString& filtro, const QString& nombreObjeto = {});

// An existing folder; empty when the user cancelled.
QString elegirCarpeta(QWidget* padre, const QString& titulo);

}  // namespace selectores
