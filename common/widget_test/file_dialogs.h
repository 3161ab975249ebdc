// Qt's own file dialog answered from a timer, as a test drives it: the
// dialog runs its own event loop while the action that opened it waits.
#pragma once

#include <functional>

class QFileDialog;

namespace common {

// Runs `open`, which shows a file dialog and returns once it is closed;
// meanwhile, every 20 ms, each file dialog in view is handed to `tick` with
// the ticks counted so far (a dialog lists its folder within the first
// few). After `most` ticks a dialog still open is rejected and the test
// fails, so that nothing waits for ever.
void AnswerFileDialogs(const std::function<void()>& open, const std::function<void(QFileDialog&, int)>& tick,
                       int most = 500);

}  // namespace common
