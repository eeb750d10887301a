#include "app/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace idioma {

namespace {

// Our own Spanish for the texts Qt's catalogue leaves in English (the print
// dialog's options), carried inside the program. Installed after Qt's
// catalogue, so that it is asked first.
void instalarAgregado() {
    static QTranslator* agregado = nullptr;
    if (agregado) return;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(QStringLiteral(":/idioma/qt_es_agregado.qm")) && QCoreApplication::installTranslator(t))
        agregado = t;
    else
        delete t;
}

}  // namespace

bool InstalarEspanol() {
    const QLocale espanol(QLocale::Spanish, QLocale::Argentina);
    QLocale::setDefault(espanol);
    static QTranslator* catalogo = nullptr;
    if (!catalogo) {
        auto* qt = new QTranslator(QCoreApplication::instance());
        // Qt's own catalogue, or one shipped beside the program.
        for (const QString& carpeta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                       QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
            if (qt->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta) &&
                QCoreApplication::installTranslator(qt)) {
                catalogo = qt;
                break;
            }
        }
        if (!catalogo) delete qt;
    }
    instalarAgregado();
    return catalogo != nullptr;
}

}  // namespace idioma
