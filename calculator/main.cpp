/*
 * Starts the calculator as a program. The command line is parsed first, and a request it can
 * answer by itself ends the process there; otherwise the application object is created and set up,
 * and the event loop's result becomes the exit code.
 */
#include <QApplication>

#include "calculator/window/main_window.h"
#include "common/text/command_line.h"
#include "common/window/program.h"
#include "common/window/toolkit_start.h"

int main(int argc, char* argv[]) {
    common::GuardStandardStreams();
    // --help and --version are answered before the toolkit starts, and need no display.
    constexpr common::ProgramInfo kProgram{"calculate",
                                           "Калькулятор использования мощности и себестоимости единицы продукции.",
                                           false,
                                           {},
                                           "\n-h и --help печатают только справку, даже вместе с --version.\n"
                                           "\nКоды выхода: 0 \u2014 готово; 2 \u2014 неверная командная строка;\n"
                                           "3 \u2014 вывод не записан (диск полон, поток или канал закрыт);\n"
                                           "4 \u2014 окну не на чем открыться: нет дисплея.\n"};
    const common::CommandLine request = common::ParseCommandLine(kProgram, common::Arguments(argc, argv));
    // A status of zero or more is the exit code of a request already answered; a negative one lets
    // the window open.
    if (const int status = common::AnswerCommandLine(kProgram, request); status >= 0) return status;

    const std::unique_ptr<QApplication> app = common::StartToolkit(kProgram, argv, request.toolkit);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zolvent.Calculate"));
    common::SetUpProgram(*app);
    // Declared after the application object, so it is destroyed first, as Qt needs for widgets.
    calculator::MainWindow window;
    window.show();
    return QApplication::exec();
}
