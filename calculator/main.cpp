#include <QApplication>

#include "calculator/calculator_window.h"
#include "common/program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("calculate"));
    ui::SetUpProgram(app);
    CalculatorWindow window;
    window.show();
    return QApplication::exec();
}
