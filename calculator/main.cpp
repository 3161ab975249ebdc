#include <QApplication>

#include "calculator/calculator_window.h"
#include "common/program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Calculate"));
    ui::SetUpProgram(app);
    CalculatorWindow window;
    window.show();
    return QApplication::exec();
}
