#include <QApplication>

#include "calculator/window/main_window.h"
#include "common/text/command_line.h"
#include "common/window/program.h"

int main(int argc, char* argv[]) {
    // --help and --version are answered before the toolkit starts, and need no display.
    constexpr command_line::Program kProgram{"calculate", "Калькулятор использования мощности и себестоимости единицы продукции.",
                                             false};
    const command_line::Request request = command_line::Parse(kProgram, command_line::Arguments(argc, argv));
    if (const int status = command_line::Answer(kProgram, request); status >= 0) return status;

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Calculate"));
    ui::SetUpProgram(app);
    CalculatorWindow window;
    window.show();
    return QApplication::exec();
}
