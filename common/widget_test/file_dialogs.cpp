/*
 * Finds visible file dialogs by polling the top-level widgets from a timer, which still fires in a
 * dialog's nested loop while open() blocks.
 */
#include "common/widget_test/file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "common/widget_test/widget_test.h"

namespace common {

void AnswerFileDialogs(const std::function<void()>& open, const std::function<void(QFileDialog&, int)>& tick,
                       int most) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(top);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            // Ticks are shared by all dialogs of one call: 500 at 20 ms gives about ten seconds
            // altogether.
            if (ticks > most) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            } else {
                tick(*dialog, ticks);
            }
        }
    });
    // Must precede open(), which returns only after the dialog is closed.
    timer.start();
    open();
    timer.stop();
    Settle();
}

}  // namespace common
