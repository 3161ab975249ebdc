#include "common/click_run.h"

#include <QLabel>
#include <QMessageBox>

namespace ui {

QString FaultName(numeric::FaultKind kind) {
    switch (kind) {
        case numeric::FaultKind::DivisionByZero: return QStringLiteral("Деление на ноль");
        case numeric::FaultKind::Overflow: return QStringLiteral("Переполнение");
        case numeric::FaultKind::TypeMismatch: return QStringLiteral("Несоответствие типов");
    }
    return {};
}

ClickRun::ClickRun(QWidget* window, QList<QLabel*> results) : window_(window), unwritten_(std::move(results)) {}

void ClickRun::Show(QLabel* result, const std::string& text) {
    result->setText(QString::fromStdString(text));
    unwritten_.removeOne(result);
}

std::string ClickRun::Caption(const QLabel* label) { return label->text().toStdString(); }

bool ClickRun::Run(const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const numeric::CalcError& e) {
        for (QLabel* label : std::as_const(unwritten_)) label->clear();
        unwritten_.clear();
        ReportFault(e.kind());
        return false;
    }
}

void ClickRun::ReportFault(numeric::FaultKind kind) {
    QString text = FaultName(kind);
    if (line_ != nullptr) text += QStringLiteral(": «%1»").arg(line_->text());
    // open() rather than exec(): the message is modal to the window, and the
    // click returns to the event loop instead of waiting inside it.
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Ошибка вычисления"), text, QMessageBox::Ok, window_);
    box->setObjectName(QString::fromLatin1(kFaultMessageName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace ui
