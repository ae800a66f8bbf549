#pragma once

#include "released_when_hidden.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's title picture and name.
class TForm2 final : public ReleasedWhenHidden<QDialog> {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    QFrame* Bevel2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* AddLabel(const char* objectName, const QString& text, QPoint position, const QFont& font);

    bool contentLoaded_ = false;
};
