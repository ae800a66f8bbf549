#pragma once

#include <QProxyStyle>

// The platform's widget style, but for one picture: the arrow of the menu bar's overflow
// button, which every menu bar creates at start-up and these fixed-size windows never show.
// The style would read its PNG files there and then, asking each installed image-format
// plugin whether it knows them, which loads all of them and the PNG decoder for nothing;
// here the same files are read the first time the arrow is drawn.
class FormStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
