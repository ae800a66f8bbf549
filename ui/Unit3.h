#pragma once

#include "released_when_hidden.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class TForm1;

// The constraints dialog: whether the letters of SEND+MORE=MONEY must take different digits.
// Only its OK button applies the choice, to the search state and to the main window's menu.
class TForm3 final : public ReleasedWhenHidden<QDialog> {
    Q_OBJECT

public:
    explicit TForm3(TForm1& mainWindow);

    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;

    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TForm1& mainWindow_;
};
