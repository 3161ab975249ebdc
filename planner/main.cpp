#include <QApplication>

#include "common/program.h"
#include "planner/planner_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Zolvent"));
    ui::SetUpProgram(app);
    PlannerWindow window;  // starts maximised
    window.show();
    return QApplication::exec();
}
