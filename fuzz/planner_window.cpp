// The glue between the planner's window and its sheet, on any texts in the
// 24 boxes the report reads: a click of "Рассчитать" shows in every result
// label exactly the caption a run of the report on the same texts gives,
// opens a fault message exactly when the run faults, and leaves the boxes
// as typed. A smoke run of its own: every input goes through a real window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/text/decimal_separator.h"
#include "common/widget_test/widget_test.h"
#include "common/window/program.h"
#include "fuzz/outcome.h"
#include "fuzz/window_harness.h"
#include "planner/window/main_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planner::MainWindow* const window = fuzz::TheWindow<planner::MainWindow>();
    const planner::Controls& c = window->controls();
    QList<QLineEdit*> boxes;
    for (int n = 1; n <= 24; ++n) boxes.append(c.text[n]);
    const QStringList texts = fuzz::BoxTexts(data, size, boxes.size());

    planner::Sheet sheet;
    sheet.values = window->values();
    for (int n = 1; n <= 24; ++n) sheet.boxes[n] = texts[n - 1].toStdString();
    sheet.separator = common::DecimalSeparator();
    const planner::ReportRun run = planner::RunPeriodReport(sheet);

    auto* report = window->findChild<QPushButton*>(QStringLiteral("Command2"));
    const bool faulted = fuzz::ClickWith(window, boxes, texts, [report] { report->click(); });
    if (faulted != run.fault.has_value()) fuzz::Finding("the window's fault message and the run disagree");
    for (const planner::Figure figure : planner::kReportFigures) {
        const QString shown = c.LabelFor(figure)->text();
        if (shown.toStdString() != sheet.Shown(figure)) {
            fuzz::Finding(c.LabelFor(figure)->objectName().toStdString() + " shows \"" + shown.toStdString() +
                          "\", the run wrote \"" + sheet.Shown(figure) + "\"");
        }
    }
    if (!(window->values() == sheet.values)) fuzz::Finding("the window keeps other form-level values than the run");
    if (run.loanLimitExceeded != (window->loanLimitWarning() != nullptr)) fuzz::Finding("the loan-limit window");
    if (QWidget* loanLimit = window->loanLimitWarning()) loanLimit->close();
    common::Settle();  // the closed window is released before the next input
    return 0;
}
