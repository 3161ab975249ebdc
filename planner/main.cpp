#include <QApplication>

#include "common/text/command_line.h"
#include "common/window/program.h"
#include "common/window/toolkit_start.h"
#include "planner/command/request.h"
#include "planner/window/chart_file.h"
#include "planner/window/main_window.h"

int main(int argc, char* argv[]) {
    common::GuardStandardStreams();
    // Everything but the window is answered before the toolkit starts, and
    // needs no display.
    const common::ProgramInfo& program = planner::PlannerProgram();
    const common::CommandLine line = common::ParseCommandLine(program, common::Arguments(argc, argv));
    if (const int status = common::AnswerCommandLine(program, line); status >= 0) return status;
    const planner::Request request = planner::ReadRequest(line);
    if (!request.error.isEmpty()) return common::RefuseCommandLine(program, request.error);
    if (request.kind != planner::Request::Kind::Window) {
        // A chart is drawn with Qt Widgets, on no display.
        return planner::AnswerRequest(request, [&](const planner::ChartJob& job) {
            const std::unique_ptr<QApplication> app =
                common::StartToolkit(program, argv, line.toolkit, common::ToolkitUse::Windowless);
            common::SetUpProgram(*app);  // the window's font: the chart the window would save
            return planner::DrawChartFile(job);
        });
    }

    const std::unique_ptr<QApplication> app = common::StartToolkit(program, argv, line.toolkit);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Zolvent"));
    common::SetUpProgram(*app);
    planner::MainWindow window;  // starts maximised
    window.show();
    // A plan that does not open leaves the window empty, with a message that says why.
    if (!request.plan.isEmpty()) window.OpenPlan(request.plan);
    return QApplication::exec();
}
