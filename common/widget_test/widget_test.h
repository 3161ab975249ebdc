// Helpers for driving the real windows headless in tests.
#pragma once

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

#include "common/text_test/text_test.h"

namespace common {

// A control by its object name; fails the test when it is missing.
template <class T>
T* Child(const QObject* root, const char* name) {
    T* child = root->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return child;
}

// Makes a window of its type into window, shows it and waits until it is
// exposed; whether it was.
template <class W>
bool ShowNew(std::unique_ptr<W>& window) {
    window = std::make_unique<W>();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

// Replaces a box's text the way a user does: select all, type.
void TypeInto(QLineEdit* box, const QString& text);

// The open fault message of a window, or null.
QMessageBox* FaultMessage(const QWidget* window);
// Presses OK on the open fault message and lets it go.
void DismissFaultMessage(const QWidget* window);

// What must hold after any click, whatever the boxes held: every box keeps
// exactly its text, the window stays open, and a fault message, if one is
// open, names one of the three faults, alone or followed by the report line
// it stopped at and the boxes to check. The message is then dismissed.
struct AfterClick {
    bool faultMessage = false;  // one was open
    QStringList problems;       // what did not hold
};
AfterClick CheckAfterClick(QWidget* window, const QList<QLineEdit*>& boxes, const QStringList& texts);

// Runs the event loop, performs the action from inside it, and tells
// whether the program's event loop ended (with exit code 0) within a few
// seconds.
bool EndsProgram(const std::function<void()>& action);

// Lets posted events (deferred deletes included) run.
void Settle();

// Counts the paint events a widget gets, for the life of the object.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace common
