#include "common/widget_test/widget_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "common/window/click_run.h"

namespace common {

void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
        return;
    }
    // QTest::keyClicks takes only ASCII; other letters go in as key events
    // that carry their text, as a keyboard layout sends them.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

QMessageBox* FaultMessage(const QWidget* window) {
    return window->findChild<QMessageBox*>(QString::fromLatin1(common::kFaultMessageName));
}

void DismissFaultMessage(const QWidget* window) {
    QMessageBox* box = FaultMessage(window);
    if (box == nullptr) return;
    box->button(QMessageBox::Ok)->click();
    Settle();
}

namespace {

bool NamesACalcFault(const QString& message) {
    // Written out here rather than taken from common::FaultName, so that a wrong
    // name there cannot pass.
    for (const QString& name :
         {QStringLiteral("Деление на ноль"), QStringLiteral("Переполнение"), QStringLiteral("Несоответствие типов")}) {
        if (message == name || message.startsWith(name + QStringLiteral(": «")) ||
            message.startsWith(name + QStringLiteral(". Проверьте: «"))) {
            return true;
        }
    }
    return false;
}

}  // namespace

AfterClick CheckAfterClick(QWidget* window, const QList<QLineEdit*>& boxes, const QStringList& texts) {
    AfterClick after;
    if (const QMessageBox* message = FaultMessage(window)) {
        after.faultMessage = true;
        if (!NamesACalcFault(message->text()))
            after.problems << QStringLiteral("the fault message says ") + message->text();
        DismissFaultMessage(window);
    }
    if (!window->isVisible()) after.problems << QStringLiteral("the window closed");
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->text() != texts[i]) {
            after.problems << QStringLiteral("%1 holds \"%2\", not \"%3\"")
                                  .arg(boxes[i]->objectName(), boxes[i]->text(), texts[i]);
        }
    }
    return after;
}

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool EndsProgram(const std::function<void()>& action) {
    constexpr int kTimedOut = 99;
    // Timers of this call alone, gone when it returns: a watchdog left
    // pending would end a later test's event loop.
    QTimer start;
    QTimer watchdog;
    start.setSingleShot(true);
    watchdog.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, &start, action);
    QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [] { QCoreApplication::exit(kTimedOut); });
    start.start(0);
    watchdog.start(5000);
    const bool ended = QApplication::exec() == 0;
    Settle();
    return ended;
}

}  // namespace common
