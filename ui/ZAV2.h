#pragma once

#include <QDialog>

class ProgramCore;

// The About box: the program's title picture and name.
class TForm2 final : public QDialog {
    Q_OBJECT

public:
    TForm2(QWidget* parent, ProgramCore& core);
};
