/*
 * Puts a calculation fault into words and shows it as a message on the window. FaultText() builds
 * the sentence around the name from FaultName(), and ShowFaultMessage() hands a finished text to
 * ShowMessage() with a fixed title and object name.
 */
#include "common/click_run.h"

#include <QMessageBox>

namespace ui {

QString FaultName(numeric::FaultKind kind) {
    switch (kind) {
        case numeric::FaultKind::DivisionByZero: return QStringLiteral("Деление на ноль");
        case numeric::FaultKind::Overflow: return QStringLiteral("Переполнение");
        case numeric::FaultKind::TypeMismatch: return QStringLiteral("Несоответствие типов");
    }
    // Reached only by a value outside the three kinds, which gets an empty name.
    return {};
}

// Empty parts are left out with their punctuation. Overflow with line A, block B and boxes C and D
// gives "Переполнение: «A» (B). Проверьте: «C», «D»".
QString FaultText(numeric::FaultKind kind, const QString& line, const QString& block, const QStringList& boxes) {
    QString text = FaultName(kind);
    if (!line.isEmpty()) text += QStringLiteral(": «%1»").arg(line);
    if (!block.isEmpty()) text += QStringLiteral(" (%1)").arg(block);
    if (!boxes.isEmpty()) {
        QStringList quoted;
        for (const QString& box : boxes) quoted << QStringLiteral("«%1»").arg(box);
        text += QStringLiteral(". Проверьте: ") + quoted.join(QStringLiteral(", "));
    }
    return text;
}

void ShowFaultMessage(QWidget* window, const QString& text) {
    ShowMessage(window, QString::fromLatin1(kFaultMessageName), QStringLiteral("Ошибка вычисления"), text);
}

void ShowMessage(QWidget* window, const QString& objectName, const QString& title, const QString& text) {
    // open() rather than exec(): the message is modal to the window, and the
    // click returns to the event loop instead of waiting inside it.
    auto* box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, window);
    box->setObjectName(objectName);
    // Without this, closed messages would stay in memory as children of the window until it is
    // destroyed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace ui
