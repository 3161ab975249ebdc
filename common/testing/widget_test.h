// Helpers for driving the real windows headless in tests.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <functional>

namespace widget_test {

// A control by its object name; fails the test when it is missing.
template <class T>
T* Child(const QObject* root, const char* name) {
    T* child = root->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return child;
}

// Replaces a box's text the way a user does: select all, type.
void TypeInto(QLineEdit* box, const QString& text);

// The open fault message of a window, or null.
QMessageBox* FaultMessage(const QWidget* window);
// Whether a fault message's text names one of the three calculation faults,
// alone or followed by the report line it stopped at.
bool NamesACalcFault(const QString& message);
// Presses OK on the open fault message and lets it go.
void DismissFaultMessage(const QWidget* window);

// Runs the event loop, performs the action from inside it, and tells
// whether the program's event loop ended (with exit code 0) within a few
// seconds.
bool EndsProgram(const std::function<void()>& action);

// Lets posted events (deferred deletes included) run.
void Settle();

// Sets the user's locale for the life of the object.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

}  // namespace widget_test
