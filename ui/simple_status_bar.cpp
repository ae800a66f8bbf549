/*
 * Keeps the text in a child label, its only copy.
 */
#include "simple_status_bar.h"

#include <QLabel>

SimpleStatusBar::SimpleStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , textLabel_(new QLabel(this))
{
    setSizeGripEnabled(false);
    // Stretch 1 lets the label take the spare width.
    addWidget(textLabel_, 1);
}

void SimpleStatusBar::SetSimpleText(const QString& text)
{
    textLabel_->setText(text);
}

QString SimpleStatusBar::SimpleText() const
{
    return textLabel_->text();
}
