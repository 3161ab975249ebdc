// The planner's "Рассчитать" on any texts in the 24 boxes the report reads,
// through the real window: every click ends with the whole report, each line
// a number as the window writes it (the loans line may be empty when they
// exceed the ceiling), or with a named fault; the boxes keep their texts.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fuzz/window_harness.h"
#include "planner/planner_window.h"
#include "planner/report_layout.h"

namespace {

constexpr int kLoans = 39;
constexpr int kRatingEstimate = 109;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlannerWindow* const window = fuzz::TheWindow<PlannerWindow>();
    const PlannerControls& c = window->controls();
    QList<QLineEdit*> boxes;
    for (int n = 1; n <= 24; ++n) boxes.append(c.text[n]);
    auto* report = window->findChild<QPushButton*>(QStringLiteral("Command2"));
    if (!fuzz::ClickWith(window, boxes, fuzz::BoxTexts(data, size, boxes.size()), [report] { report->click(); })) {
        for (int n : planner_layout::kResetResults) {
            if (n == kRatingEstimate || (n == kLoans && window->loanLimitWindow() != nullptr)) continue;
            fuzz::ExpectNumberCaption(c.label[n]->text(), qPrintable(c.label[n]->objectName()));
        }
    }
    if (QWidget* loanLimit = window->loanLimitWindow()) loanLimit->close();
    return 0;
}
