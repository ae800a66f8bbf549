#include "Unit3.h"

#include "ZAV.h"
#include "form_look.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

TForm3::TForm3(TForm1& mainWindow)
    : QDialog(&mainWindow)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Contraintes du problème S..+M..=M.."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(281, 99);

    // Created in tab order: the button first, so it has the focus at the first opening.
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(200, 72, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    CheckBox1 = new QCheckBox(QStringLiteral("Toutes les lettres  sont différentes"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(40, 16, 193, 17);
    CheckBox1->setChecked(true);

    // States the domain; the letters can take no other.
    CheckBox2 = new QCheckBox(QStringLiteral("Le domaine des lettres est [0..9]"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(40, 48, 209, 17);
    CheckBox2->setChecked(true);
    CheckBox2->setEnabled(false);

    setTabOrder(Button1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    Button1->setFocus();
    CentreOnScreen(*this);
}

void TForm3::Button1Click()
{
    mainWindow_.SetAllDifferentRequired(CheckBox1->isChecked());
    close();
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // Only the OK button applies or closes: Escape would reject the dialog, and Enter would
    // press OK from any control, so both do nothing unless OK itself has the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape || (enter && focusWidget() != Button1)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
