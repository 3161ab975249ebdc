// The one window of the actual figures, made when "Фактические данные…" is
// first chosen and kept, hidden, once closed, so that what it offers (to
// carry changed figures again) outlives its closing.
#pragma once

#include <QPointer>
#include <QWidget>

namespace planner {

class PlanDocument;

class ActualFiguresKeeper {
public:
    ActualFiguresKeeper() = default;
    ActualFiguresKeeper(const ActualFiguresKeeper&) = delete;
    ActualFiguresKeeper& operator=(const ActualFiguresKeeper&) = delete;
    // The window goes with its keeper, that is with the planner.
    ~ActualFiguresKeeper();

    // Makes the window on the first call; shows it modeless, or brings the
    // one window to the front.
    void Show(PlanDocument& plan);
    // The window once made, or null.
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
};

}  // namespace planner
