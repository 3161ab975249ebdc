// The loan-limit error window "Ошибка" (Form2) and the one instance of it
// the program keeps.
#pragma once

#include <QWidget>

#include "planner/window/window_keeper.h"

namespace planner {

// One fixed sentence and "OK". A top-level window of its own: the main
// window does not own it. It deletes itself when closed. Return (on OK,
// which always has the focus) and Escape close it, as OK does.
class LoanLimitWarning : public QWidget {
    Q_OBJECT

public:
    LoanLimitWarning();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// At most one error window: made on the first show, released by "OK" or the
// close box, so the next show makes it afresh.
class LoanLimitWarningKeeper : public WindowKeeper<LoanLimitWarning> {
public:
    // Shows the window modeless and returns at once. A window already open
    // stays the one window and comes to the front, so the user sees the
    // warning of the latest calculation.
    void Show();
};

}  // namespace planner
