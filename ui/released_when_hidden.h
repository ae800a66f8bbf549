#pragma once

#include <QHideEvent>
#include <QTimer>

// A window (dialog, pop-up menu) that gives back its native window and the image it is drawn
// in once it has been hidden, and gets new ones the next time it is shown. The program's
// dialogs and menus are open for moments of a session, so between those moments they hold
// no window-system memory; the widget itself, with its state and position, stays.
template <class Window>
class ReleasedWhenHidden : public Window {
public:
    using Window::Window;

protected:
    void hideEvent(QHideEvent* event) override
    {
        Window::hideEvent(event);
        // Later, not while Qt is still finishing the hiding; and only if nothing showed it since.
        QTimer::singleShot(0, this, [this] {
            if (!this->isVisible()) {
                this->destroy();
            }
        });
    }
};
