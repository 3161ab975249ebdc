#include <QApplication>

#include "common/text/command_line.h"
#include "common/text/decimal_separator.h"
#include "common/window/program.h"
#include "common/window/toolkit_start.h"
#include "planner/text/plan_file.h"
#include "planner/text/report_text.h"
#include "planner/text/trial_command.h"
#include "planner/window/main_window.h"

namespace {

constexpr common::ProgramInfo kProgram{"zolvent", "Планировщик периода деловой игры.", true};

// The requests answered without a window, each on standard output with
// its warnings on standard error, and their statuses: 0, or 1 when a fault
// stopped a calculation; 2 when the plan does not open, has nothing to
// print or the row of a sweep is wrong; 3 when the text could not be
// written.
int Print(const planner::Printout& printout) {
    common::PrintError(printout.warnings);
    common::Print(printout.text);
    return common::FinishOutput(kProgram, printout.fault ? common::kStatusFault : common::kStatusDone);
}

int Refuse(const QString& message) {
    common::PrintError(message + QLatin1Char('\n'));
    return common::kStatusUsage;
}

// --report PLAN: the report of the plan's boxes.
int PrintReport(const QString& path) {
    const planner::PlanFileRead plan = planner::ReadPlanFile(path);
    if (!plan.boxes) return Refuse(plan.refusal);
    const planner::ReportText report = planner::ReportOf(*plan.boxes);
    return Print({report.text, planner::UnreadWarnings(*plan.boxes), report.fault});
}

// --variants PLAN: the variants the plan keeps, side by side.
int PrintVariants(const QString& path) {
    const planner::PlanFileRead plan = planner::ReadPlanFile(path);
    if (!plan.boxes) return Refuse(plan.refusal);
    const std::optional<planner::Printout> variants =
        planner::VariantsPrintout(plan.trials, common::DecimalSeparator());
    if (!variants)
        return Refuse(QStringLiteral("%1: %2").arg(QString::fromUtf8(kProgram.name), planner::NoVariantsText(path)));
    return Print(*variants);
}

// --sweep ROW PLAN: the row, read before the plan, over the plan's boxes.
int PrintSweep(const QString& row, const QString& path) {
    const std::string separator = common::DecimalSeparator();
    const planner::SweepArgument sweep = planner::ParseSweepArgument(row, separator);
    if (!sweep.request) return common::RefuseCommandLine(kProgram, sweep.error);
    const planner::PlanFileRead plan = planner::ReadPlanFile(path);
    if (!plan.boxes) return Refuse(plan.refusal);
    return Print(planner::SweepPrintout(sweep.plan, *plan.boxes, separator));
}

}  // namespace

int main(int argc, char* argv[]) {
    common::GuardStandardStreams();
    // Everything but the window is answered before the toolkit starts, and
    // needs no display.
    const common::CommandLine request = common::ParseCommandLine(kProgram, common::Arguments(argc, argv));
    if (const int status = common::AnswerCommandLine(kProgram, request); status >= 0) return status;
    using Kind = common::CommandLine::Kind;
    if (request.kind == Kind::Report) return PrintReport(request.plan);
    if (request.kind == Kind::Variants) return PrintVariants(request.plan);
    if (request.kind == Kind::Sweep) return PrintSweep(request.sweep, request.plan);

    const std::unique_ptr<QApplication> app = common::StartToolkit(kProgram, argv, request.toolkit);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Zolvent"));
    common::SetUpProgram(*app);
    planner::MainWindow window;  // starts maximised
    window.show();
    // A plan that does not open leaves the window empty, with a message that says why.
    if (!request.plan.isEmpty()) window.OpenPlan(request.plan);
    return QApplication::exec();
}
