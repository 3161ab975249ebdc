// No window test waits for ever on a dialog nobody answers. A test that
// meets a question it did not expect (a message box, a file dialog) would
// otherwise sit in the dialog's own event loop until the test runner gives
// up on the whole suite, minutes later, without a word of what was asked.
// The window suites' main keeps one for the whole run, so that no test has
// to remember it.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

class QDialog;

namespace common {

// Looks, from whatever event loop runs, for a dialog waiting in its exec().
// Once one has waited longer than the patience, fails the running test,
// naming the dialog, and closes it with Escape (or rejects it where Escape
// does not close it), so that the run goes on. A dialog opened with open()
// returns at once and keeps nobody waiting: it is left alone. Tests that
// answer a dialog on purpose do so within a moment, well inside the
// patience.
class UnansweredDialogs {
public:
    static constexpr std::chrono::milliseconds kPatience{3000};

    explicit UnansweredDialogs(std::chrono::milliseconds patience = kPatience);
    UnansweredDialogs(const UnansweredDialogs&) = delete;
    UnansweredDialogs& operator=(const UnansweredDialogs&) = delete;

private:
    void Look();

    std::chrono::milliseconds patience_;
    QTimer timer_;
    QPointer<QDialog> waiting_;  // the dialog on top, since it came there
    QElapsedTimer since_;
};

// A dialog as a failure names it: its class, object name, title and, for a
// message box, its text.
QString DescriptionOf(const QDialog& dialog);

}  // namespace common
