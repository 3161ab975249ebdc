// The one variants window of the program, made when "Варианты…" is first
// chosen, so that the planner starts without it, its models or its chart.
#pragma once

#include <QWidget>

#include "planner/window/window_keeper.h"

namespace planner {

class PlanDocument;

class VariantsKeeper : public WindowKeeper<QWidget> {
public:
    // Makes the window on the first call, within the available area of the
    // screen `near` stands on (the primary screen without it); shows it
    // modeless, or brings the one window to the front.
    void Show(PlanDocument& plan, const QWidget* near = nullptr);
};

}  // namespace planner
