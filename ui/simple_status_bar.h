#pragma once

#include <QStatusBar>

class QLabel;

// A status bar that shows one text until it is replaced, unlike QStatusBar's messages,
// which menu hovering clears.
class SimpleStatusBar final : public QStatusBar {
    Q_OBJECT

public:
    explicit SimpleStatusBar(QWidget* parent = nullptr);

    void SetSimpleText(const QString& text);
    QString SimpleText() const;

private:
    QLabel* textLabel_;
};
