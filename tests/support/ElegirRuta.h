#pragma once
// Takes the user's place in the next file or folder chooser opened through
// the dialog seam: picks the path, or cancels when the path is empty.

#include "common/Dialogos.h"

#include <QFileDialog>
#include <gtest/gtest.h>

inline void elegirRuta(dialogos::DialogosGuionados& guion, const QString& ruta) {
    guion.alAbrir([ruta](QDialog& d) {
        auto* selector = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(selector, nullptr) << "se esperaba un selector de archivos";
        if (ruta.isEmpty()) {
            d.reject();
            return;
        }
        selector->selectFile(ruta);
        d.accept();
    });
}
