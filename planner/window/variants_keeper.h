// The one variants window of the program, made when "Варианты…" is first
// chosen, so that the planner starts without it, its models or its chart.
#pragma once

#include <QPointer>
#include <QWidget>

namespace planner {

class PlanDocument;

class VariantsKeeper {
public:
    VariantsKeeper() = default;
    VariantsKeeper(const VariantsKeeper&) = delete;
    VariantsKeeper& operator=(const VariantsKeeper&) = delete;
    // The window goes with its keeper, that is with the planner.
    ~VariantsKeeper();

    // Makes the window on the first call, within the available area of the
    // screen `near` stands on (the primary screen without it); shows it
    // modeless, or brings the one window to the front.
    void Show(PlanDocument& plan, const QWidget* near = nullptr);
    // The window once made, or null.
    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
};

}  // namespace planner
