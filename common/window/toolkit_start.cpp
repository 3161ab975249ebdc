/*
 * Builds the QApplication from the program name and the chosen arguments, with a message handler
 * in place only during that construction. StartToolkit first records the program and the requested
 * platform in the file-wide start, since a Qt message handler is a plain function that gets no
 * state of its own. A fatal message ends the process with a reason drawn from that record; other
 * messages are held and replayed once the application exists.
 */
#include "common/window/toolkit_start.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <vector>

#include "common/text/window_words.h"

namespace common {

namespace {

// What the handler below needs while the toolkit starts.
struct Start {
    const ProgramInfo* program = nullptr;
    QString platform;  // asked for with -platform or QT_QPA_PLATFORM, or empty
    QtMessageHandler previous = nullptr;
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    std::vector<Held> held;
};
Start start;

// A requested platform is blamed first, then missing display variables; if both variables are set,
// the Wayland one is named.
QString NoDisplayReason() {
    if (!start.platform.isEmpty()) {
        return QString::fromUtf8(kPlatformDoesNotStart).arg(start.platform);
    }
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString x = qEnvironmentVariable("DISPLAY");
    if (wayland.isEmpty() && x.isEmpty()) return QString::fromUtf8(kNoDisplayNamed);
    return QString::fromUtf8(kDisplayDoesNotAnswer).arg(wayland.isEmpty() ? x : wayland);
}

// Qt ends a start without a display with a fatal message, which would
// abort the program; the program ends here instead, with its own words.
void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QString name = QString::fromUtf8(start.program->name);
        QString message = QString::fromUtf8(kNoWindowMessage).arg(name, NoDisplayReason());
        if (start.program->plans) message += QString::fromUtf8(kReportWithoutWindow).arg(name);
        PrintError(message);
        // Leaves without returning to Qt, whose abort would follow, and without running
        // destructors or exit handlers.
        std::_Exit(kStatusNoDisplay);
    }
    // The category is copied because the context's pointer is only borrowed for this call.
    start.held.push_back({type, QByteArray(context.category), text});
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(const ProgramInfo& program, char* argv[], const QList<int>& toolkit,
                                           ToolkitUse use) {
    // QApplication keeps argc and argv for its life, which is the program's.
    static std::vector<char*> arguments;
    static int count = 0;
    arguments.assign({argv[0]});
    for (const int index : toolkit) arguments.push_back(argv[index]);
    count = static_cast<int>(arguments.size());
    // Added after count is taken, so arguments[count] is null, as in main's argv.
    arguments.push_back(nullptr);

    start.program = &program;
    start.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The command line overrides the environment, and the last -platform wins. "--platform=xcb"
    // loses one dash, then the 10 characters of "-platform=", leaving "xcb".
    for (int i = 1; i < count; ++i) {
        QByteArray argument(arguments[static_cast<std::size_t>(i)]);
        if (argument.startsWith("--")) argument.remove(0, 1);
        if (argument == "-platform" && i + 1 < count) {
            start.platform = QString::fromLocal8Bit(arguments[static_cast<std::size_t>(i) + 1]);
        } else if (argument.startsWith("-platform=")) {
            start.platform = QString::fromLocal8Bit(argument.mid(10));
        }
    }
    if (use == ToolkitUse::Windowless && start.platform.isEmpty()) {
        start.platform = QStringLiteral("offscreen");
        // Must precede the QApplication constructor, which reads the variable; start.platform only
        // feeds the error text.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    start.previous = qInstallMessageHandler(WhileStarting);
    auto app = std::make_unique<QApplication>(count, arguments.data());
    qInstallMessageHandler(start.previous);
    for (const Start::Held& held : start.held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         held.category.isEmpty() ? nullptr : held.category.constData());
        if (start.previous != nullptr) {
            start.previous(held.type, context, held.text);
        } else {
            qt_message_output(held.type, context, held.text);
        }
    }
    start.held.clear();
    return app;
}

}  // namespace common
