// Starts like a program and reports when its window is first painted:
//   startup_probe planner   the planner's window, as zolvent starts it
//   startup_probe bare      a bare Qt window with as many plain widgets
// The launcher passes its CLOCK_MONOTONIC reading at launch in
// ZOLVENT_LAUNCH_NS; the probe prints the nanoseconds from then to the first
// paint and ends.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "common/window/program.h"
#include "planner/window/main_window.h"

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The same kinds and numbers of widgets as the planner's window, with the
// toolkit's default look, in a plain grid.
std::unique_ptr<QWidget> BareWindow() {
    auto window = std::make_unique<QMainWindow>();
    QMenu* menu = window->menuBar()->addMenu(QStringLiteral("File"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Exit"));
    auto* client = new QWidget;
    window->setCentralWidget(client);
    int slot = 0;
    const auto place = [&slot](QWidget* w) {
        w->setGeometry(10 + (slot % 8) * 120, 10 + (slot / 8) * 26, 110, 22), ++slot;
    };
    for (int i = 0; i < 9; ++i) place(new QGroupBox(QStringLiteral("Frame"), client));
    for (int i = 0; i < 27; ++i) place(new QLineEdit(client));
    for (int i = 0; i < 114; ++i) place(new QLabel(QStringLiteral("Label %1").arg(i + 1), client));
    for (int i = 0; i < 4; ++i) place(new QPushButton(QStringLiteral("Button"), client));
    for (int i = 0; i < 13; ++i) place(new QWidget(client));
    return window;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(long long launchNs) : launchNs_(launchNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            std::printf("%lld\n", MonotonicNs() - launchNs_);
            std::fflush(stdout);
            // Once the paint has been handled, not inside it.
            QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long launchNs_;
    bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    const char* launch = std::getenv("ZOLVENT_LAUNCH_NS");
    const bool planner = argc > 1 && std::strcmp(argv[1], "planner") == 0;
    QApplication app(argc, argv);
    FirstPaint firstPaint(launch != nullptr ? std::atoll(launch) : MonotonicNs());
    app.installEventFilter(&firstPaint);
    std::unique_ptr<QWidget> window;
    if (planner) {
        common::SetUpProgram(app);
        window = std::make_unique<planner::MainWindow>();
    } else {
        window = BareWindow();
        window->setWindowState(Qt::WindowMaximized);
    }
    window->show();
    return QApplication::exec();
}
