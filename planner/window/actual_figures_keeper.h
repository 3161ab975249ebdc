// The one window of the actual figures, made when "Фактические данные…" is
// first chosen and kept, hidden, once closed, so that what it offers (to
// carry changed figures again) outlives its closing.
#pragma once

#include "planner/window/window_keeper.h"

namespace planner {

class PlanDocument;

class ActualFiguresKeeper : public WindowKeeper<QWidget> {
public:
    // Makes the window on the first call; shows it modeless, or brings the
    // one window to the front.
    void Show(PlanDocument& plan);
};

}  // namespace planner
