#include "app/Selectores.h"

#include "common/Dialogos.h"

#include <QDir>
#include <QFileDialog>

namespace selectores {
namespace {

// Qt's own chooser: the same on every desktop, and its name filters ignore
// letter case (a native one may not).
void preparar(QFileDialog& dlg, const QString& titulo) {
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setWindowTitle(titulo);
    dlg.setAccessibleName(titulo);
    dlg.setDirectory(QDir::homePath());
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
}

QString elegido(QFileDialog& dlg) {
    if (dialogos::ejecutar(dlg) != QDialog::Accepted) return {};
    return dlg.selectedFiles().value(0);
}

}  // namespace

QString elegirArchivo(QWidget* padre, const QString& titulo, const QString& filtro, const QString& nombreObjeto) {
    QFileDialog dlg(padre);
    if (!nombreObjeto.isEmpty()) dlg.setObjectName(nombreObjeto);
    preparar(dlg, titulo);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(filtro);
    return elegido(dlg);
}

QString elegirCarpeta(QWidget* padre, const QString& titulo) {
    QFileDialog dlg(padre);
    preparar(dlg, titulo);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    return elegido(dlg);
}

}  // namespace selectores
