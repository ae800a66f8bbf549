#pragma once

#include <QDialog>

class ProgramCore;
class QCheckBox;

// The constraints dialog: whether the letters of SEND+MORE=MONEY must take different digits.
// Its check box goes to the program core, which applies the choice with OK.
class TForm3 final : public QDialog {
    Q_OBJECT

public:
    TForm3(QWidget& mainWindow, ProgramCore& core);

    // Shows CheckBox1 as the core holds it.
    void Redraw();

private:
    ProgramCore& core_;
    QCheckBox* CheckBox1 = nullptr;
};
