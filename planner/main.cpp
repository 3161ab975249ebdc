#include <QApplication>

#include "common/text/command_line.h"
#include "common/window/program.h"
#include "planner/text/plan_file.h"
#include "planner/window/main_window.h"
#include "planner/text/report_text.h"

namespace {

constexpr command_line::Program kProgram{"zolvent", "Планировщик периода деловой игры.", true};

// --report PLAN: the report on standard output; 1 when a fault stopped the
// calculation, 2 when the plan does not open.
int PrintReport(const QString& path) {
    const plan_file::ReadResult plan = plan_file::Read(path);
    if (!plan.boxes) {
        command_line::PrintError(plan.refusal + QLatin1Char('\n'));
        return 2;
    }
    const planner_text::Report report = planner_text::ReportOf(*plan.boxes);
    command_line::Print(report.text);
    return report.fault ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything but the window is answered before the toolkit starts, and
    // needs no display.
    const command_line::Request request = command_line::Parse(kProgram, command_line::Arguments(argc, argv));
    if (const int status = command_line::Answer(kProgram, request); status >= 0) return status;
    if (request.kind == command_line::Request::Kind::Report) return PrintReport(request.plan);

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Zolvent"));
    ui::SetUpProgram(app);
    PlannerWindow window;  // starts maximised
    window.show();
    // A plan that does not open leaves the window empty, with a message that says why.
    if (!request.plan.isEmpty()) window.OpenPlan(request.plan);
    return QApplication::exec();
}
