#pragma once
// The parent picker: the breeding stock ("Cria") of one sex, from which the
// record's mother or father box is filled. Modulo::ElegirPadre chooses the
// box: 0 the mother, any other value the father.

#include <QDialog>

class Anew;
class QCheckBox;
class QComboBox;
class QStringListModel;

class ACod : public QDialog {
    Q_OBJECT
public:
    explicit ACod(Anew& registro);

    QComboBox* Codigo() const { return codigo_; }
    QCheckBox* Check1() const { return check1_; }

private:
    void llenar();
    void aceptar();

    Anew& registro_;
    bool padre_;
    QComboBox* codigo_;
    QStringListModel* codigos_;
    QCheckBox* check1_;
};
