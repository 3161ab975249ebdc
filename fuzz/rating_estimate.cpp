// The planner's "Рассчитать РИФ" on any texts in the four boxes it reads:
// every click ends with a whole number in the estimate or a named fault.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fuzz/window_harness.h"
#include "planner/planner_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlannerWindow* const window = fuzz::TheWindow<PlannerWindow>();
    const PlannerControls& c = window->controls();
    const QList<QLineEdit*> boxes = {c.text[19], c.text[25], c.text[26], c.text[27]};
    auto* rating = window->findChild<QPushButton*>(QStringLiteral("Command4"));
    if (!fuzz::ClickWith(window, boxes, fuzz::BoxTexts(data, size, boxes.size()), [rating] { rating->click(); })) {
        fuzz::ExpectNumberCaption(c.label[109]->text(), "Label109");
    }
    return 0;
}
