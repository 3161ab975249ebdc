// The rating estimate: the accumulated profit this period will end with,
// against that of period zero, spread over the periods played.
#include "planner/rating_estimate.h"

#include <QLabel>
#include <QLineEdit>

#include "common/click_run.h"
#include "numeric/number_text.h"

using namespace numeric;

void RunRatingEstimate(QWidget* window, const PlannerControls& controls, PlannerValues& values) {
    const auto box = [&](int n) { return ParseInput(controls.text[n]->text().toStdString()); };
    QLabel* estimate = controls.label[109];
    ui::ClickRun run(window, {estimate});
    run.At(controls.label[108]);  // "РИФ"
    run.Run([&] {
        const double accumulated = box(19);
        const double periodZero = box(25);
        const double period = box(27);
        const double expectedNetProfit = box(26);
        const double r = Complete((Expr(expectedNetProfit) + accumulated) / periodZero / (Expr(period) + 1) * 50 + 40);
        values.RifValue = ToInt32(r);
        run.Show(estimate, FormatInteger(values.RifValue));
    });
}
