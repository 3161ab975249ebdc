#include "common/testing/widget_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "common/click_run.h"

namespace widget_test {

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
    return window->findChild<QMessageBox*>(QString::fromLatin1(ui::kFaultMessageName));
}

bool NamesACalcFault(const QString& message) {
    // Written out here rather than taken from ui::FaultName, so that a wrong
    // name there cannot pass.
    for (const QString& name : {QStringLiteral("Деление на ноль"), QStringLiteral("Переполнение"),
                               QStringLiteral("Несоответствие типов")}) {
        if (message == name || message.startsWith(name + QStringLiteral(": "))) return true;
    }
    return false;
}

void DismissFaultMessage(const QWidget* window) {
    QMessageBox* box = FaultMessage(window);
    if (box == nullptr) return;
    box->button(QMessageBox::Ok)->click();
    Settle();
}

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool EndsProgram(const std::function<void()>& action) {
    constexpr int kTimedOut = 99;
    QTimer::singleShot(0, action);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(kTimedOut); });
    const bool ended = QApplication::exec() == 0;
    Settle();
    return ended;
}

}  // namespace widget_test
