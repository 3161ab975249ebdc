/*
 * Lays out the loan warning by hand, with a sign, one sentence and an OK button at fixed places on
 * a black and yellow window, and brings it up when asked. The constructor does the whole building,
 * after which the window just waits to be closed by the button or by Escape. Closing also deletes
 * it, so the keeper makes a new window when its pointer is null and otherwise raises the open one.
 */
#include "planner/window/loan_limit_warning.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/window/look.h"
#include "common/window/program_icon.h"
#include "common/window/window_parts.h"
#include "planner/text/captions.h"

namespace planner {

LoanLimitWarning::LoanLimitWarning() : QWidget(nullptr) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString::fromUtf8(kLoanLimitWarningTitle));
    setWindowIcon(common::ProgramIcon());
    // Because closing deletes the object, it has to be made with new, as the keeper does.
    setAttribute(Qt::WA_DeleteOnClose);
    common::Paint(this, common::TableColour(common::kBlack), common::TableColour(common::kYellow));
    resize(common::Px(4770), common::Px(3300));

    common::AddPicture(this, QStringLiteral("Image1"), common::TwipsRect(720, 1080, 480, 480),
                       [](int size, qreal ratio) { return common::WarningSignPixmap(size, ratio); });

    QLabel* message = common::AddLabel(this, QStringLiteral("Label1"), common::TwipsRect(1320, 1200, 2775, 375),
                                       QString::fromUtf8(kLoanLimitWarningText), common::TableColour(common::kBlack),
                                       common::TableColour(common::kYellow), Qt::AlignHCenter);
    common::SetTableFont(message, 9.75);

    QPushButton* ok = common::AddButton(this, QStringLiteral("Command1"), common::TwipsRect(1440, 2400, 1935, 375),
                                        QStringLiteral("OK"), common::TableColour(common::kOlive));
    common::SetTableFont(ok, 9.75);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // Asked for before the window is shown; Qt keeps the request and gives OK the focus once the
    // window is active.
    ok->setFocus();
}

void LoanLimitWarning::keyPressEvent(QKeyEvent* event) {
    if (!common::ClosedByEscape(this, event)) QWidget::keyPressEvent(event);
}

void LoanLimitWarningKeeper::Show() {
    if (window_ == nullptr) window_ = new LoanLimitWarning;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace planner
