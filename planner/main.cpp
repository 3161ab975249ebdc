#include <QApplication>

#include "common/text/command_line.h"
#include "common/window/program.h"
#include "common/window/toolkit_start.h"
#include "planner/text/plan_file.h"
#include "planner/text/report_text.h"
#include "planner/window/main_window.h"

namespace {

constexpr common::ProgramInfo kProgram{"zolvent", "Планировщик периода деловой игры.", true};

// --report PLAN: the report on standard output, a warning on standard
// error for each box not read whole; 1 when a fault stopped the
// calculation, 2 when the plan does not open, 3 when the report could not
// be written.
int PrintReport(const QString& path) {
    const planner::PlanFileRead plan = planner::ReadPlanFile(path);
    if (!plan.boxes) {
        common::PrintError(plan.refusal + QLatin1Char('\n'));
        return common::kStatusUsage;
    }
    common::PrintError(planner::UnreadWarnings(*plan.boxes));
    const planner::ReportText report = planner::ReportOf(*plan.boxes);
    common::Print(report.text);
    return common::FinishOutput(kProgram, report.fault ? common::kStatusFault : common::kStatusDone);
}

}  // namespace

int main(int argc, char* argv[]) {
    common::GuardStandardStreams();
    // Everything but the window is answered before the toolkit starts, and
    // needs no display.
    const common::CommandLine request = common::ParseCommandLine(kProgram, common::Arguments(argc, argv));
    if (const int status = common::AnswerCommandLine(kProgram, request); status >= 0) return status;
    if (request.kind == common::CommandLine::Kind::Report) return PrintReport(request.plan);

    const std::unique_ptr<QApplication> app = common::StartToolkit(kProgram, argv, request.toolkit);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Zolvent"));
    common::SetUpProgram(*app);
    planner::MainWindow window;  // starts maximised
    window.show();
    // A plan that does not open leaves the window empty, with a message that says why.
    if (!request.plan.isEmpty()) window.OpenPlan(request.plan);
    return QApplication::exec();
}
