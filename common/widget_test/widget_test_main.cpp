// gtest main for the window suites: one QApplication, headless unless told
// otherwise, the programs' style, and a fixed locale with "." so no test
// depends on the machine's settings; a dialog that nobody answers fails its
// test within seconds instead of keeping the suite waiting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "common/widget_test/unanswered_dialogs.h"
#include "common/window/program.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    common::SetUpProgram(app);
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale::c());
    const common::UnansweredDialogs unanswered;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
