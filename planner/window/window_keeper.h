// What every keeper of one window of a kind shares: it owns the window
// once made (a top-level window, which nothing else deletes), so it is not
// copied, and the window goes with its keeper, that is with the planner.
#pragma once

#include <QPointer>
#include <QWidget>

namespace planner {

template <class Window>
class WindowKeeper {
public:
    WindowKeeper(const WindowKeeper&) = delete;
    WindowKeeper& operator=(const WindowKeeper&) = delete;

    // The window once made and not yet deleted, or null.
    QWidget* window() const { return window_; }

protected:
    WindowKeeper() = default;
    ~WindowKeeper() { delete window_.data(); }

    QPointer<Window> window_;
};

}  // namespace planner
