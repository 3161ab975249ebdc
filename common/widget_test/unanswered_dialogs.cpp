#include "common/widget_test/unanswered_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace common {

namespace {

// Polled often enough that a question fails its test soon after the
// patience runs out, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kLookEvery{100};

}  // namespace

UnansweredDialogs::UnansweredDialogs(std::chrono::milliseconds patience) : patience_(patience) {
    timer_.setInterval(kLookEvery);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Look(); });
    timer_.start();
}

QString DescriptionOf(const QDialog& dialog) {
    QString description =
        QStringLiteral("%1 \"%2\", title \"%3\"")
            .arg(QString::fromLatin1(dialog.metaObject()->className()), dialog.objectName(), dialog.windowTitle());
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
        description += QStringLiteral(", text \"%1\"").arg(box->text());
    }
    return description;
}

void UnansweredDialogs::Look() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // exec() makes a dialog modal to the whole program unless it was made
    // modal otherwise; open() makes it modal to its window and returns.
    if (dialog == nullptr || !dialog->isVisible() || dialog->windowModality() != Qt::ApplicationModal) {
        waiting_.clear();
        return;
    }
    if (dialog != waiting_) {
        waiting_ = dialog;
        since_.start();
        return;
    }
    if (since_.elapsed() < patience_.count()) return;
    waiting_.clear();
    ADD_FAILURE() << "nobody answered " << DescriptionOf(*dialog).toStdString() << " within " << patience_.count()
                  << " ms; it is closed as Escape closes it";
    // Escape presses a message box's escape button ("Отмена", "Нет") and
    // rejects any other dialog; a box that Escape does not close is rejected.
    const QPointer<QDialog> closing = dialog;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    if (closing != nullptr && closing->isVisible()) closing->reject();
}

}  // namespace common
