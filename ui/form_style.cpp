/*
 * Swaps one standard icon for an engine that puts off reading its pictures. standardIcon wraps a
 * new OverflowArrowEngine in a QIcon, and the engine's painting and size queries go through
 * Arrow(), which fills arrow_ on first use. Other icons, and this one in a right-to-left layout,
 * come from QProxyStyle.
 */
#include "form_style.h"

#include "form_look.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPixmap>
#include <QStyleOption>

namespace {

// The overflow arrow, read from the style's own files when first asked for.
class OverflowArrowEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Arrow().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Arrow().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Arrow().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Arrow().pixmap(size, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Arrow().availableSizes(mode, state);
    }

    QIconEngine* clone() const override
    {
        // The copy starts with an empty arrow_ and reads the pictures itself when first asked, so
        // cloning loads nothing.
        return new OverflowArrowEngine;
    }

private:
    const QIcon& Arrow()
    {
        // An icon without pixmaps is null, so a successful read happens once per engine; if no
        // picture could be read, the next call tries again.
        if (arrow_.isNull()) {
            for (int size : {8, 16, 32}) {
                arrow_.addPixmap(QPixmap::fromImage(ReadBuiltInImage(
                    QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(size), "png")));
            }
        }
        return arrow_;
    }

    QIcon arrow_;
};

} // namespace

QIcon FormStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    // Without an option, the application's own direction decides.
    const Qt::LayoutDirection direction = option != nullptr ? option->direction : QGuiApplication::layoutDirection();
    if (standardIcon == SP_ToolBarHorizontalExtensionButton && direction == Qt::LeftToRight) {
        // The QIcon takes ownership of the engine.
        return QIcon(new OverflowArrowEngine);
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
