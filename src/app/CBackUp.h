#pragma once
// "BackUp": a copy of the farm database into a folder the user picks, and
// the farm database replaced by such a copy.

#include <QDialog>

class CBackUp : public QDialog {
    Q_OBJECT
public:
    explicit CBackUp(QWidget* padre = nullptr);

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
};
