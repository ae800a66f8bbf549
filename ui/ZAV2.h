#pragma once

#include <QDialog>

class ProgramCore;
class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's title picture and name.
class TForm2 final : public QDialog {
    Q_OBJECT

public:
    TForm2(QWidget* parent, ProgramCore& core);

private:
    ProgramCore& core_;
    QFrame* Bevel2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
};
