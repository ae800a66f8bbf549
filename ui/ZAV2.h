#pragma once

#include <QDialog>

class ProgramCore;
class QPushButton;

// The About box: the program's title picture and name.
class TForm2 final : public QDialog {
    Q_OBJECT

public:
    TForm2(QWidget* parent, ProgramCore& core);

private:
    ProgramCore& core_;
    QPushButton* Button1 = nullptr;
};
