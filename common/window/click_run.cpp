#include "common/window/click_run.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "common/text/window_words.h"

namespace common {

namespace {

// Brings the fault message back to the front with the keyboard whenever its
// window is activated: a window manager may activate the window under a
// window-modal message, which would leave Return and Escape going nowhere.
class KeepInFront : public QObject {
public:
    explicit KeepInFront(QMessageBox* message) : QObject(message), message_(message) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && message_ != nullptr && message_->isVisible()) {
            // After the activation has been handled, not inside it.
            QTimer::singleShot(0, message_.data(), [message = message_] {
                message->raise();
                message->activateWindow();
            });
        }
        return false;
    }

private:
    QPointer<QMessageBox> message_;
};

}  // namespace

void ShowFaultMessage(QWidget* window, const QString& text) {
    ShowMessage(window, QString::fromLatin1(kFaultMessageName), QString::fromUtf8(kFaultTitle), text);
}

void ShowMessage(QWidget* window, const QString& objectName, const QString& title, const QString& text) {
    // open() rather than exec(): the message is modal to the window, and the
    // click returns to the event loop instead of waiting inside it.
    auto* box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, window);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Assistive technology reads the message as the dialog's description.
    box->setAccessibleName(box->windowTitle());
    box->setAccessibleDescription(text);
    // OK is both the default and the escape button: Return and Escape close.
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    window->installEventFilter(new KeepInFront(box));
    box->open();
}

}  // namespace common
