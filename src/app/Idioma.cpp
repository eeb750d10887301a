#include "app/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace idioma {

bool InstalarEspanol() {
    const QLocale espanol(QLocale::Spanish, QLocale::Argentina);
    QLocale::setDefault(espanol);
    static QTranslator* catalogo = nullptr;
    if (catalogo) return true;
    auto* qt = new QTranslator(QCoreApplication::instance());
    // Qt's own catalogue, or one shipped beside the program.
    for (const QString& carpeta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (qt->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta) &&
            QCoreApplication::installTranslator(qt)) {
            catalogo = qt;
            return true;
        }
    }
    delete qt;
    return false;
}

}  // namespace idioma
