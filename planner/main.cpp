#include <QApplication>

#include "common/text/command_line.h"
#include "common/window/program.h"
#include "planner/text/plan_file.h"
#include "planner/text/report_text.h"
#include "planner/window/main_window.h"

namespace {

constexpr common::ProgramInfo kProgram{"zolvent", "Планировщик периода деловой игры.", true};

// --report PLAN: the report on standard output; 1 when a fault stopped the
// calculation, 2 when the plan does not open.
int PrintReport(const QString& path) {
    const planner::PlanFileRead plan = planner::ReadPlanFile(path);
    if (!plan.boxes) {
        common::PrintError(plan.refusal + QLatin1Char('\n'));
        return 2;
    }
    const planner::ReportText report = planner::ReportOf(*plan.boxes);
    common::Print(report.text);
    return report.fault ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything but the window is answered before the toolkit starts, and
    // needs no display.
    const common::CommandLine request = common::ParseCommandLine(kProgram, common::Arguments(argc, argv));
    if (const int status = common::AnswerCommandLine(kProgram, request); status >= 0) return status;
    if (request.kind == common::CommandLine::Kind::Report) return PrintReport(request.plan);

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Zolvent"));
    common::SetUpProgram(app);
    planner::MainWindow window;  // starts maximised
    window.show();
    // A plan that does not open leaves the window empty, with a message that says why.
    if (!request.plan.isEmpty()) window.OpenPlan(request.plan);
    return QApplication::exec();
}
