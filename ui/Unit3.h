#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class TForm1;

// The constraints dialog: whether the letters of SEND+MORE=MONEY must take different digits.
// Only its OK button applies the choice, through the main window.
class TForm3 final : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(TForm1& mainWindow);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();

    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    TForm1& mainWindow_;
};
