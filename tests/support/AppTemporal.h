#pragma once
// A freshly installed application folder in a temporary directory, with the
// shared connection open on its Db.mdb. Every test that touches the database
// starts from one of these.

#include <QString>
#include <QTemporaryDir>
#include <optional>

class AppTemporal {
public:
    explicit AppTemporal(bool abrirDb = true, const std::optional<QString>& clave = std::nullopt);
    ~AppTemporal();
    QString carpeta() const { return dir_.path(); }
    QString ruta(const QString& archivo) const;

    // Where the report layouts are taken from: the sources' layouts folder
    // the build names, or <MORVANE_FUENTES>/layouts when that variable is set.
    static QString carpetaLayouts();

private:
    QTemporaryDir dir_;
};
